/*
 * Converts the cells of a result row to whatever type a caller asks for, and reads and writes the
 * one fixed date-time text. A FieldValue holds only a pointer to a CellValue it does not own, so
 * each As method visits the alternative the cell holds at the moment of the call; a null pointer
 * and a monostate both read as NULL. Integer reads go through AsLargeInt, which rounds floats and
 * decimals with RoundedToInt. AsCurrency tries the exact paths by digits before falling back to
 * AsFloat, and AsDateTime parses texts with TryParseStandardDateTime and reads every other
 * alternative through AsFloat.
 */
#include "framework/db/db_field_value.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "framework/core/exceptions.h"
#include "framework/core/strings.h"
#include "framework/db/db_currency.h"

namespace fw::db {

namespace {

// Lets std::visit take one lambda per alternative of CellValue; the deduction guide below builds
// it from the lambdas without naming their types.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Reads a run of exactly `digits` decimal digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t digits, int& value)
{
    // Too few characters left fails at once. Because pos advances only after every digit has been
    // read, a failed read leaves pos where it was.
    if (pos + digits > text.size()) {
        return false;
    }
    value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    // Example: reading 2 digits of "12:30" at 0 gives 12 and moves pos to 2.
    pos += digits;
    return true;
}

// Consumes the character only when it is next, so a chain of Expect and ReadDigits calls walks the
// text in step.
bool Expect(std::string_view text, std::size_t& pos, char c)
{
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

std::int64_t RoundedToInt(double value)
{
    // The range test has >= at the top because the largest int64 becomes 2^63 as a double, which
    // no longer fits, while the lowest, -2^63, is exact and fits; NaN and infinities are refused
    // too.
    const double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || rounded < static_cast<double>(std::numeric_limits<std::int64_t>::min())
        || rounded >= static_cast<double>(std::numeric_limits<std::int64_t>::max())) {
        throw EConvertError("Value out of range: " + FloatToStr(value));
    }
    return static_cast<std::int64_t>(rounded);
}

// A decimal's text without the zeros that end its fraction: "12.3400" is "12.34", "5.0000"
// is "5", as the same number read as a float would be written.
std::string ShortDecimal(std::string text)
{
    // Only a text with a point is trimmed, so "100" keeps its zeros. In "12.3400" the last
    // non-zero is '4' at index 4, and erasing from 5 leaves "12.34"; "-0.000" becomes "-0." and
    // then "-0", which is written "0".
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') {
            text.pop_back();
        }
    }
    return text == "-0" ? "0" : text;
}

std::int64_t DecimalAsInt(const DecimalCell& decimal)
{
    const std::string text = ShortDecimal(decimal.Text);
    std::int64_t result = 0;
    // Exact when no fraction is left and the digits fit in 64 bits. Otherwise the value goes
    // through a float: "2.5000" becomes "2.5", then 2.5, which rounds to 2, and a value too large
    // for 64 bits raises EConvertError in RoundedToInt.
    if (text.find('.') == std::string::npos && TryStrToInt64(text, result)) {
        return result;
    }
    return RoundedToInt(StrToFloat(text));
}

} // namespace

std::string StandardDateTimeText(DateTime value)
{
    // Milliseconds are not written, so a value with a fraction of a second does not read back
    // exactly.
    return FormatDate(value, "yyyy-mm-dd hh:nn:ss");
}

bool TryParseStandardDateTime(std::string_view text, DateTime& value)
{
    // Blanks at either end are dropped before parsing.
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    std::size_t pos = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    // The date part is required and has exactly four, two and two digits; "2024-1-05" fails.
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month)
        || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day)) {
        return false;
    }
    DateTime date = 0;
    if (!TryEncodeDate(year, month, day, date)) {
        return false;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    // With nothing after the date, the time stays 00:00:00.000.
    if (pos < text.size()) {
        if (!Expect(text, pos, ' ') && !Expect(text, pos, 'T')) {
            return false;
        }
        if (!ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute)) {
            return false;
        }
        if (Expect(text, pos, ':')) {
            if (!ReadDigits(text, pos, 2, second)) {
                return false;
            }
            if (Expect(text, pos, '.')) {
                // Fractions of any length; milliseconds are kept.
                int scale = 100;
                std::size_t digits = 0;
                // The scale goes 100, 10, 1 and then 0, so digits past the third add nothing: ".5"
                // gives 500 and ".123456" gives 123.
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                    millisecond += (text[pos] - '0') * scale;
                    scale /= 10;
                    ++pos;
                    ++digits;
                }
                // A point with no digits after it is refused.
                if (digits == 0) {
                    return false;
                }
            }
        }
        // Anything left after the time, such as a zone suffix, refuses the whole text.
        if (pos != text.size()) {
            return false;
        }
    }
    DateTime time = 0;
    // Values out of range, such as hour 25 or second 61, fail here even though their digits read.
    if (!TryEncodeTime(hour, minute, second, millisecond, time)) {
        return false;
    }
    value = ComposeDateTime(date, time);
    return true;
}

bool FieldValue::IsNull() const
{
    // The query sets a null pointer past its last row, so fields there read as NULL.
    return cell_ == nullptr || std::holds_alternative<std::monostate>(*cell_);
}

std::string FieldValue::AsString() const
{
    if (IsNull()) {
        return {};
    }
    // Doubles use FloatToStrExact, and texts come back byte for byte.
    return std::visit(Overloaded{
                          [](std::monostate) { return std::string(); },
                          [](std::int64_t v) { return IntToStr(v); },
                          [](double v) { return FloatToStrExact(v); },
                          [](const std::string& v) { return v; },
                          [](bool v) { return std::string(v ? "True" : "False"); },
                          [](DateTimeCell v) { return StandardDateTimeText(v.Value); },
                          [](const DecimalCell& v) { return ShortDecimal(v.Text); },
                      },
                      *cell_);
}

std::int64_t FieldValue::AsLargeInt() const
{
    if (IsNull()) {
        return 0;
    }
    return std::visit(Overloaded{
                          [](std::monostate) -> std::int64_t { return 0; },
                          [](std::int64_t v) { return v; },
                          [](double v) { return RoundedToInt(v); },
                          [](const std::string& v) {
                              std::int64_t result = 0;
                              // The text is trimmed before the strict parse, while the error
                              // message quotes it untrimmed.
                              if (!TryStrToInt64(Trim(v), result)) {
                                  throw EConvertError("'" + v + "' is not a valid integer value");
                              }
                              return result;
                          },
                          [](bool v) -> std::int64_t { return v ? 1 : 0; },
                          [](DateTimeCell v) { return static_cast<std::int64_t>(std::trunc(v.Value)); },
                          [](const DecimalCell& v) { return DecimalAsInt(v); },
                      },
                      *cell_);
}

int FieldValue::AsInteger() const
{
    const std::int64_t value = AsLargeInt();
    // A value that fits in 64 bits but not in int, such as 3000000000, is refused rather than cut.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        throw EConvertError(IntToStr(value) + " is not a valid integer value");
    }
    return static_cast<int>(value);
}

double FieldValue::AsFloat() const
{
    if (IsNull()) {
        return 0;
    }
    return std::visit(Overloaded{
                          [](std::monostate) { return 0.0; },
                          [](std::int64_t v) { return static_cast<double>(v); },
                          [](double v) { return v; },
                          [](const std::string& v) { return StrToFloat(v); },
                          [](bool v) { return v ? 1.0 : 0.0; },
                          [](DateTimeCell v) { return v.Value; },
                          [](const DecimalCell& v) { return StrToFloat(v.Text); },
                      },
                      *cell_);
}

std::int64_t FieldValue::AsCurrency() const
{
    if (IsNull()) {
        return 0;
    }
    std::int64_t units = 0;
    if (const auto* integer = std::get_if<std::int64_t>(cell_)) {
        // largest is 922337203685477, so multiplying by 10000 cannot overflow; the bound is
        // symmetric.
        constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max() / 10000;
        if (*integer > largest || *integer < -largest) {
            throw EConvertError("Value out of range: " + IntToStr(*integer));
        }
        return *integer * 10000;
    }
    if (const auto* decimal = std::get_if<DecimalCell>(cell_)) {
        // A decimal must convert by its digits; there is no float fallback, so a failure here is
        // an error.
        if (!TryCurrencyOfDecimal(decimal->Text, units)) {
            throw EConvertError("Value out of range: " + decimal->Text);
        }
        return units;
    }
    // A text that TryCurrencyOfDecimal accepts is taken exactly; any other text falls through to
    // AsFloat and StrToFloat.
    if (const auto* text = std::get_if<std::string>(cell_); text != nullptr && TryCurrencyOfDecimal(*text, units)) {
        return units;
    }
    // Floats, Booleans, date-times and unconverted texts end here, rounded to the nearest
    // four-decimal amount.
    const double real = AsFloat();
    if (!TryCurrencyOfDouble(real, units)) {
        throw EConvertError("Value out of range: " + FloatToStr(real));
    }
    return units;
}

bool FieldValue::AsBoolean() const
{
    if (IsNull()) {
        return false;
    }
    return std::visit(Overloaded{
                          [](std::monostate) { return false; },
                          [](std::int64_t v) { return v != 0; },
                          [](double v) { return v != 0; },
                          [](const std::string& v) {
                              const std::string text = Trim(v);
                              if (text.empty()) {
                                  return false;
                              }
                              // Only the first character counts: "yes" and "true" are true, while
                              // "0", "no" and "2" are false.
                              const char c = text.front();
                              return c == '1' || c == 'T' || c == 't' || c == 'Y' || c == 'y';
                          },
                          [](bool v) { return v; },
                          [](DateTimeCell v) { return v.Value != 0; },
                          [](const DecimalCell& v) { return StrToFloat(v.Text) != 0; },
                      },
                      *cell_);
}

DateTime FieldValue::AsDateTime() const
{
    if (IsNull()) {
        return 0;
    }
    // Only texts are parsed; every other alternative, a Boolean included, is read as a day count
    // through AsFloat.
    if (const auto* text = std::get_if<std::string>(cell_)) {
        DateTime value = 0;
        if (!TryParseStandardDateTime(*text, value)) {
            throw EConvertError("'" + *text + "' is not a valid date and time");
        }
        return value;
    }
    return AsFloat();
}

Variant FieldValue::AsVariant() const
{
    if (IsNull()) {
        return Variant::Null();
    }
    // A decimal becomes a double here, so digits beyond double precision are lost, unlike in
    // AsCurrency.
    return std::visit(Overloaded{
                          [](std::monostate) { return Variant::Null(); },
                          [](std::int64_t v) { return Variant(varInteger, v); },
                          [](double v) { return Variant(v); },
                          [](const std::string& v) { return Variant(v); },
                          [](bool v) { return Variant(v); },
                          [](DateTimeCell v) { return Variant(varDate, v.Value); },
                          [](const DecimalCell& v) { return Variant(StrToFloat(v.Text)); },
                      },
                      *cell_);
}

} // namespace fw::db
