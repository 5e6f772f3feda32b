/*
 * Converts between text and numbers and handles ASCII-only text chores: trimming, case folding,
 * case-blind comparison, 1-based search and copy, and a small printf-like Format. The integer
 * readers share ParseInteger, which yields a 64-bit pattern that each caller narrows to its own
 * width. FloatToStr and FloatToStrExact share GeneralFloatText, which reshapes std::to_chars
 * scientific output. TryStrToFloat checks the text's form itself before handing it to
 * std::from_chars. Failures make the Try functions return false, make the Def functions return
 * their default, or raise EConvertError; no function keeps state between calls.
 */
#include "framework/core/strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "framework/core/exceptions.h"

namespace fw {

namespace {

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

size_t FirstNonBlank(std::string_view text)
{
    size_t start = 0;
    // For a text made only of blanks this returns text.size() while EndOfNonBlank returns 0, so
    // callers must compare the two rather than assume start <= end.
    while (start < text.size() && IsBlank(text[start])) {
        ++start;
    }
    return start;
}

size_t EndOfNonBlank(std::string_view text)
{
    size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1])) {
        --end;
    }
    return end;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits map to 0..9 and a-f in either case to 10..15 through AsciiUpper; anything else gives -1,
// which the caller reads as an invalid digit.
int HexDigitValue(char c)
{
    if (IsDigit(c)) {
        return c - '0';
    }
    const char upper = AsciiUpper(c);
    if (upper >= 'A' && upper <= 'F') {
        return upper - 'A' + 10;
    }
    return -1;
}

// Reads an integer text as the integer conversions describe it. maxDecimal is the largest
// positive decimal value, maxHex the largest hexadecimal one (the full unsigned width of
// the target). The result is the bit pattern, to be narrowed by the caller.
bool ParseInteger(std::string_view text, std::uint64_t maxDecimal, std::uint64_t maxHex, std::uint64_t& bits)
{
    // Only leading blanks are skipped: a blank after the digits is rejected by the digit loop like
    // any other character.
    size_t i = FirstNonBlank(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    // The sign comes before the prefix, so "-$10" and "+0x1F" read but "$-10" does not. "0x" needs
    // a character after the '0' to count as a prefix, so "0" alone stays decimal.
    if (i < text.size() && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    const std::uint64_t base = hex ? 16 : 10;
    // A negative decimal may reach one beyond the positive maximum (the lowest value).
    const std::uint64_t limit = hex ? maxHex : maxDecimal + (negative ? 1 : 0);
    std::uint64_t magnitude = 0;
    const size_t firstDigit = i;
    for (; i < text.size(); ++i) {
        const int digit = hex ? HexDigitValue(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
        if (digit < 0) {
            return false;
        }
        // Checked before multiplying, so magnitude never wraps. For a 32-bit target, "2147483648"
        // fails at its last digit because 214748364 > (2147483647 - 8) / 10 = 214748363.
        // "-2147483648" passes with limit 2147483648, since (2147483648 - 8) / 10 = 214748364.
        if (magnitude > (limit - static_cast<std::uint64_t>(digit)) / base) {
            return false;
        }
        magnitude = magnitude * base + static_cast<std::uint64_t>(digit);
    }
    // An empty text, or a sign or prefix with no digits after it, reaches here with i unchanged
    // and fails.
    if (i == firstDigit) {
        return false;
    }
    // Unsigned negation gives the two's-complement pattern: "-5" yields 2^64 - 5, which narrows to
    // -5 at either width.
    bits = negative ? 0 - magnitude : magnitude;
    return true;
}

// Every Format failure goes through here, so the message always quotes the whole format, not the
// faulty directive.
[[noreturn]] void RaiseFormatError(std::string_view format)
{
    throw EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

// The width of a text as the reader sees it: UTF-8 continuation bytes take no room.
size_t DisplayLength(std::string_view text)
{
    // Bytes of the form 10xxxxxx continue a UTF-8 sequence; counting only the others counts code
    // points, so "é" (two bytes) has length 1.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

std::string Trim(std::string_view text)
{
    const size_t start = FirstNonBlank(text);
    const size_t end = EndOfNonBlank(text);
    // An empty or all-blank input leaves start >= end and gives an empty string instead of a
    // substr with a wrapped length.
    return start < end ? std::string(text.substr(start, end - start)) : std::string();
}

std::string TrimLeft(std::string_view text)
{
    return std::string(text.substr(FirstNonBlank(text)));
}

std::string TrimRight(std::string_view text)
{
    return std::string(text.substr(0, EndOfNonBlank(text)));
}

std::string UpperCase(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), AsciiUpper);
    return result;
}

std::string LowerCase(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), AsciiLower);
    return result;
}

bool SameText(std::string_view a, std::string_view b)
{
    // Texts of different lengths never compare equal: most comparisons end here.
    return a.size() == b.size() && CompareText(a, b) == 0;
}

int CompareText(std::string_view a, std::string_view b)
{
    // Bytes are compared as unsigned after upper-casing, so non-ASCII bytes sort after all ASCII.
    // When one text is a prefix of the other, the shorter sorts first: "ab" before "ABC".
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const auto ca = static_cast<unsigned char>(AsciiUpper(a[i]));
        const auto cb = static_cast<unsigned char>(AsciiUpper(b[i]));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

int Pos(std::string_view sub, std::string_view text)
{
    if (sub.empty()) {
        return 0;
    }
    // find gives a 0-based offset, shifted to 1-based: Pos("lo", "hello") finds 3 and returns 4.
    const size_t found = text.find(sub);
    return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

std::string Copy(std::string_view text, int index, int count)
{
    // Computed in 64 bits so that index - 1 and size - start cannot overflow int. Copy("hello", 2,
    // 10) has start 1 and length min(10, 5 - 1) = 4, giving "ello".
    const std::int64_t start = index < 1 ? 0 : static_cast<std::int64_t>(index) - 1;
    const auto size = static_cast<std::int64_t>(text.size());
    if (count <= 0 || start >= size) {
        return {};
    }
    const std::int64_t length = std::min<std::int64_t>(count, size - start);
    return std::string(text.substr(static_cast<size_t>(start), static_cast<size_t>(length)));
}

std::string IntToStr(std::int64_t value)
{
    // 24 bytes hold the longest int64 text, the 20 characters of the lowest value. to_chars writes
    // no terminator, so the string is built from the range it reports.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool TryStrToInt(std::string_view text, int& value)
{
    std::uint64_t bits = 0;
    // Decimal texts must fit int32; hexadecimal ones may use all 32 bits.
    if (!ParseInteger(text, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::uint32_t>::max(),
                      bits)) {
        return false;
    }
    // Narrowing keeps the low 32 bits: "$FFFFFFFF" becomes -1, "-5" stays -5.
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    return true;
}

int StrToIntDef(std::string_view text, int defaultValue)
{
    int value = 0;
    // Every failure, whether of form or of range, falls back to defaultValue.
    return TryStrToInt(text, value) ? value : defaultValue;
}

int StrToInt(std::string_view text)
{
    int value = 0;
    if (!TryStrToInt(text, value)) {
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    }
    return value;
}

bool TryStrToInt64(std::string_view text, std::int64_t& value)
{
    std::uint64_t bits = 0;
    // The hexadecimal limit here is the full 64 bits, so "$FFFFFFFFFFFFFFFF" reads as -1 through
    // the cast below.
    if (!ParseInteger(text, std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::uint64_t>::max(),
                      bits)) {
        return false;
    }
    value = static_cast<std::int64_t>(bits);
    return true;
}

std::int64_t StrToInt64Def(std::string_view text, std::int64_t defaultValue)
{
    std::int64_t value = 0;
    return TryStrToInt64(text, value) ? value : defaultValue;
}

namespace {

// The general format of FloatToStr around digits that to_chars gave in scientific form.
std::string GeneralFloatText(double value, bool shortest)
{
    // NaN and the infinities have no digits to reshape. Zero would give "0e+00", whose zero
    // trimming below would leave no digit at all.
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    if (value == 0) {
        return "0";
    }
    // "[-]d.ddd...e[+-]xx": fifteen significant digits rounded once, or the fewest digits
    // that read back as the same value (seventeen at most).
    char buffer[48];
    // A precision of 14 after the point gives 15 significant digits, rounded by to_chars itself.
    // Without a precision, the scientific form is the shortest that reads back unchanged.
    const auto converted = shortest
        ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific)
        : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    std::string_view text(buffer, static_cast<size_t>(converted.ptr - buffer));
    const bool negative = text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    // For 1234.5 at fifteen digits the text is "1.23450000000000e+03". The lead digit and the
    // fraction up to 'e' form the digit string; the exponent follows 'e', with its '+' removed
    // because from_chars takes no plus sign.
    const size_t e = text.find('e');
    std::string digits(1, text[0]);
    // A one-digit shortest form such as "5e-324" has no point, which puts 'e' at index 1, so there
    // is no fraction to append.
    if (e > 2) {
        digits += text.substr(2, e - 2);
    }
    std::string_view exponentText = text.substr(e + 1);
    if (exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // Trailing zeros go. A nonzero value never has 0 as its first digit, so at least one digit
    // remains: "1.23450000000000e+03" becomes "12345" with exponent 3.
    digits.erase(digits.find_last_not_of('0') + 1);

    // The number of digits before the decimal point; zero or less for values below 1.
    const int pointPosition = exponent + 1;
    const int digitCount = static_cast<int>(digits.size());
    std::string result = negative ? "-" : "";
    // Continuing 1234.5: pointPosition 4 lies within -3..15 and below digitCount 5, so the last
    // branch splits the digits into "1234" and "5". For 0.00012 the exponent is -4 and
    // pointPosition -3, so the zero-padded branch writes "0." + "000" + "12".
    if (pointPosition > 15 || pointPosition < -3) {
        result += digits[0];
        if (digitCount > 1) {
            result += DecimalSeparator;
            result += digits.substr(1);
        }
        result += 'E';
        result += IntToStr(exponent);
    } else if (pointPosition <= 0) {
        result += '0';
        result += DecimalSeparator;
        result.append(static_cast<size_t>(-pointPosition), '0');
        result += digits;
    } else if (pointPosition >= digitCount) {
        result += digits;
        result.append(static_cast<size_t>(pointPosition - digitCount), '0');
    } else {
        result += digits.substr(0, static_cast<size_t>(pointPosition));
        result += DecimalSeparator;
        result += digits.substr(static_cast<size_t>(pointPosition));
    }
    return result;
}

} // namespace

std::string FloatToStr(double value)
{
    return GeneralFloatText(value, false);
}

std::string FloatToStrExact(double value)
{
    return GeneralFloatText(value, true);
}

bool TryStrToFloat(std::string_view text, double& value)
{
    // Blanks are trimmed at both ends here, unlike the integer readers, which allow only leading
    // ones.
    const size_t start = FirstNonBlank(text);
    const size_t end = EndOfNonBlank(text);
    if (start >= end) {
        return false;
    }
    std::string_view body = text.substr(start, end - start);
    bool negative = false;
    // The sign is stripped because std::from_chars rejects a leading '+'. It is applied to the
    // result at the end, so "-0" yields negative zero.
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // Check the whole form first: from_chars alone would accept "inf", "nan" and hex
    // digits, and stop silently before trailing garbage.
    size_t i = 0;
    size_t integerStart = i;
    while (i < body.size() && IsDigit(body[i])) {
        ++i;
    }
    const size_t integerDigits = i - integerStart;
    size_t fractionDigits = 0;
    size_t fractionLeadingZeros = 0;
    // Only DecimalSeparator may open a fraction. The fraction's leading zeros are counted for the
    // out-of-range estimate below.
    if (i < body.size() && body[i] == DecimalSeparator) {
        ++i;
        const size_t fractionStart = i;
        while (i < body.size() && IsDigit(body[i])) {
            ++i;
        }
        fractionDigits = i - fractionStart;
        while (fractionLeadingZeros < fractionDigits && body[fractionStart + fractionLeadingZeros] == '0') {
            ++fractionLeadingZeros;
        }
    }
    // An empty body or a lone point fails here. ".5" and "5." pass, since each has digits on one
    // side.
    if (integerDigits + fractionDigits == 0) {
        return false;
    }
    std::int64_t exponent = 0;
    if (i < body.size() && (body[i] == 'E' || body[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
            negativeExponent = body[i] == '-';
            ++i;
        }
        const size_t exponentStart = i;
        while (i < body.size() && IsDigit(body[i])) {
            // Saturates: beyond this the value is zero or infinite anyway.
            exponent = std::min<std::int64_t>(exponent * 10 + (body[i] - '0'), 1'000'000);
            ++i;
        }
        if (i == exponentStart) {
            return false;
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    // Anything left over, such as a thousands separator or a second point, rejects the whole text.
    if (i != body.size()) {
        return false;
    }

    double parsed = 0;
    const auto result = std::from_chars(body.data(), body.data() + body.size(), parsed, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range either way: below the smallest value it reads as zero, above the
        // largest it does not convert. The decimal magnitude tells which.
        size_t integerLeadingZeros = 0;
        while (integerLeadingZeros < integerDigits && body[integerLeadingZeros] == '0') {
            ++integerLeadingZeros;
        }
        const auto significantIntegerDigits = static_cast<std::int64_t>(integerDigits - integerLeadingZeros);
        // The power of ten of the leading significant digit, plus one: "1e400" gives 1 + 400 = 401
        // and fails. "0.001e-400" gives -2 - 400 = -402 and becomes zero.
        const std::int64_t magnitude = (significantIntegerDigits > 0 ? significantIntegerDigits
                                                                    : -static_cast<std::int64_t>(fractionLeadingZeros))
                                       + exponent;
        if (magnitude > 0) {
            return false;
        }
        parsed = 0;
    } else if (result.ec != std::errc() || result.ptr != body.data() + body.size()) {
        return false;
    }
    value = negative ? -parsed : parsed;
    return true;
}

double StrToFloat(std::string_view text)
{
    double value = 0;
    if (!TryStrToFloat(text, value)) {
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    }
    return value;
}

std::string Format(std::string_view format, std::initializer_list<FormatArg> args)
{
    // Wider fields than this are certainly a mistake in the format, not a wish.
    constexpr size_t maxWidth = 4096;
    std::string result;
    size_t nextArg = 0;
    size_t i = 0;
    // A single pass over the format; each directive takes the next argument, so arguments are
    // matched by position only.
    while (i < format.size()) {
        const char c = format[i++];
        if (c != '%') {
            result += c;
            continue;
        }
        // "%%" writes one percent sign and takes no argument.
        if (i < format.size() && format[i] == '%') {
            result += '%';
            ++i;
            continue;
        }
        bool leftAligned = false;
        if (i < format.size() && format[i] == '-') {
            leftAligned = true;
            ++i;
        }
        size_t width = 0;
        // The width is checked as each digit is added, so a long digit run raises before the width
        // could overflow size_t.
        while (i < format.size() && IsDigit(format[i])) {
            width = width * 10 + static_cast<size_t>(format[i] - '0');
            if (width > maxWidth) {
                RaiseFormatError(format);
            }
            ++i;
        }
        // Running out of format after '%' or its width, or running out of arguments, raises rather
        // than returning a partial result.
        if (i >= format.size() || nextArg >= args.size()) {
            RaiseFormatError(format);
        }
        // Lowercased, so "%D" and "%S" act as "%d" and "%s". An integer given to %s, or a text
        // given to %d, raises; there is no conversion between the two kinds.
        const char directive = AsciiLower(format[i++]);
        const FormatArg& arg = args.begin()[nextArg++];
        std::string piece;
        if (directive == 'd' && arg.Integer() != nullptr) {
            piece = IntToStr(*arg.Integer());
        } else if (directive == 's' && arg.Text() != nullptr) {
            piece = *arg.Text();
        } else {
            RaiseFormatError(format);
        }
        // Padding counts code points through DisplayLength: Format("%-4s|", {"é"}) gives "é"
        // followed by three spaces and "|", since two bytes form one character.
        const size_t length = DisplayLength(piece);
        const size_t padding = width > length ? width - length : 0;
        if (!leftAligned) {
            result.append(padding, ' ');
        }
        result += piece;
        if (leftAligned) {
            result.append(padding, ' ');
        }
    }
    return result;
}

} // namespace fw
