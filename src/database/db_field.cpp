/*
 * Holds one column value of one of six types, with currency kept as a whole count of 1/10000
 * units, and converts it on every read and write. Each setter builds a fresh Stored value for the
 * field's own type and passes it to Store. Store compares it with the current value and, on a
 * change, marks the field modified, saving the old value first. Text forms depend on a
 * process-wide boolean switch and on the FixedFloatText setting of the table list that owns the
 * field's info. TDBGenericFieldList finds fields by name and passes its change handler to fields
 * added without one.
 */
#include "database/db_field.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/string_utils.h"
#include "framework/core/encoding.h"
#include "framework/core/exceptions.h"
#include "framework/core/strings.h"
#include "framework/db/db_currency.h"
#include "framework/db/db_field_value.h"

namespace {

// One switch shared by every field in the process. It is atomic so threads can set and read it
// without a data race, and it starts false, so booleans are written as words or as "T"/"F".
std::atomic<bool>& DigitBooleans()
{
    static std::atomic<bool> digits{false};
    return digits;
}

// Nearest integer, halves to the even neighbour; values beyond 64 bits raise.
std::int64_t Rounded(double value)
{
    // With the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // The upper test uses >= because the int64 maximum converts to 2^63 as a double, which no
    // longer fits. The minimum, -2^63, converts exactly and does fit. NaN and infinities fail the
    // isfinite test.
    if (!std::isfinite(rounded) || rounded < static_cast<double>(std::numeric_limits<std::int64_t>::min())
        || rounded >= static_cast<double>(std::numeric_limits<std::int64_t>::max())) {
        throw fw::EConvertError("Value out of range: " + fw::FloatToStr(value));
    }
    return static_cast<std::int64_t>(rounded);
}

// Whole amounts in units of 1/10000; beyond 64 bits raises.
std::int64_t WholeUnits(std::int64_t amount)
{
    // largest is 922337203685477. The bound is symmetric, so both signs can be multiplied without
    // overflow; for example, 5 becomes 50000.
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max() / 10000;
    if (amount > largest || amount < -largest) {
        throw fw::EConvertError("Value out of range: " + fw::IntToStr(amount));
    }
    return amount * 10000;
}

// The fixed form of the value with the fewest decimals that read back as the very same
// double.
std::string ShortestFixedText(double value)
{
    char buffer[400];
    // Fixed format without a precision writes the shortest digits that round-trip. 400 bytes hold
    // the longest fixed double, about 309 integer digits plus decimals; on failure the exact float
    // text is used instead.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) {
        return fw::FloatToStrExact(value);
    }
    return std::string(buffer, result.ptr);
}

// A currency amount, exactly as its units of 1/10000 say: the decimals that are not 0, or
// `decimals` of them (at least four).
std::string CurrencyText(std::int64_t units, int decimals)
{
    const bool negative = units < 0;
    // The magnitude in unsigned arithmetic: the smallest amount has no positive twin.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    // Example with decimals -1: units -12345 gives magnitude 12345, fraction "2345" and text
    // "-1.2345". Units 50 pad to "0050" and trim to "005", giving "0.005". Units 10000 trim to an
    // empty fraction (npos + 1 is 0), giving "1" with no point.
    std::string fraction = std::to_string(magnitude % 10000);
    fraction.insert(0, 4 - fraction.size(), '0');
    if (decimals < 0) {
        fraction.erase(fraction.find_last_not_of('0') + 1);
    } else {
        // Decimals from 0 to 4 still keep all four places. Decimals 18 add 14 zeros.
        fraction.append(static_cast<std::size_t>(std::max(decimals - 4, 0)), '0');
    }
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / 10000);
    if (!fraction.empty()) {
        text += '.' + fraction;
    }
    return text;
}

std::string FixedText(double value, int digits)
{
    char buffer[400];
    // Writes exactly `digits` decimals, rounded from the double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
    if (result.ec != std::errc()) {
        return fw::FloatToStr(value);
    }
    return std::string(buffer, result.ptr);
}

// Only the first character counts: "Yes", "true" and "1" are true, while "", "0" and " T" are
// false, so callers trim first.
bool StartsTrue(std::string_view text)
{
    if (text.empty()) {
        return false;
    }
    const char c = text.front();
    return c == '1' || c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

} // namespace

TDBGenericField::TDBGenericField(TDBGenericFieldType type, const TDBGenericFieldInfo* info)
    : type_(type), info_(info)
{
}

// Flags and the old value are copied too, so the copy reports the same modified state. Any other
// source goes to the base class's Assign.
void TDBGenericField::Assign(const fw::Persistent* source)
{
    if (auto* other = dynamic_cast<const TDBGenericField*>(source)) {
        type_ = other->type_;
        info_ = other->info_;
        flags_ = other->flags_;
        value_ = other->value_;
        old_ = other->old_;
        return;
    }
    fw::Persistent::Assign(source);
}

std::string TDBGenericField::Name() const
{
    return info_ != nullptr ? info_->FieldName : std::string();
}

int TDBGenericField::Precision() const
{
    return info_ != nullptr ? info_->Precision : 0;
}

// Without field info the size is 0, which SetAsString treats as no length limit.
int TDBGenericField::Size() const
{
    return info_ != nullptr ? info_->Size : 0;
}

bool TDBGenericField::Required() const
{
    return info_ != nullptr && info_->Required;
}

bool TDBGenericField::IsKey() const
{
    return info_ != nullptr && info_->IsKeyField();
}

// The value is reset to its defaults, because members filled for the old type mean nothing under
// the new one. The modified flag is left as it is.
void TDBGenericField::SetDataType(TDBGenericFieldType type)
{
    if (type != type_) {
        type_ = type;
        value_ = Stored();
        old_.reset();
    }
}

// Only the modified and read-only bits are taken from `flags`; any other bits are ignored.
void TDBGenericField::SetFlags(int flags)
{
    SetModified((flags & FlagModified) != 0);
    SetReadOnly((flags & FlagReadOnly) != 0);
}

// The old value is saved only on the change from unmodified to modified, so it keeps the value
// from before the first of several edits. Clearing the flag drops it.
void TDBGenericField::SetModified(bool modified)
{
    if (modified) {
        if (!Modified()) {
            old_ = value_;
        }
        flags_ |= FlagModified;
    } else {
        flags_ &= ~FlagModified;
        old_.reset();
    }
}

void TDBGenericField::SetReadOnly(bool readOnly)
{
    flags_ = readOnly ? (flags_ | FlagReadOnly) : (flags_ & ~FlagReadOnly);
}

// Empty while the field is unmodified.
std::optional<std::string> TDBGenericField::OldValueText() const
{
    if (!old_) {
        return std::nullopt;
    }
    return TextOf(*old_);
}

void TDBGenericField::SetBooleansAsDigits(bool digits)
{
    DigitBooleans() = digits;
}

bool TDBGenericField::BooleansAsDigits()
{
    return DigitBooleans();
}

std::string TDBGenericField::FloatText(double value) const
{
    const TDBGenericTableInfo* table = info_ != nullptr ? info_->Table() : nullptr;
    const TDBGenericTableInfoList* tables = table != nullptr ? table->Collection() : nullptr;
    // Example: 0.1 at 18 decimals is "0.100000000000000006", which reads back as 0.1 and is kept.
    // 1e-20 becomes all zeros, reads back as 0, and falls through to the shortest fixed form.
    // Infinities and NaN keep their text.
    if (tables != nullptr && tables->FixedFloatText()) {
        // Eighteen decimals, unless they read back as another double (small values keep
        // too few digits): then as many as it takes.
        std::string text = FixedText(value, 18);
        double back = 0;
        if (!std::isfinite(value) || (fw::TryStrToFloat(text, back) && back == value)) {
            return text;
        }
        return ShortestFixedText(value);
    }
    // The digits that read back as the very same double: the text goes into statements,
    // and a value rounded to fifteen digits may not even be a double any more.
    return fw::FloatToStrExact(value);
}

std::string TDBGenericField::CurrencyAsText(std::int64_t units) const
{
    const TDBGenericTableInfo* table = info_ != nullptr ? info_->Table() : nullptr;
    const TDBGenericTableInfoList* tables = table != nullptr ? table->Collection() : nullptr;
    // 18 pads the currency decimals to eighteen places; -1 drops trailing zeros.
    return CurrencyText(units, tables != nullptr && tables->FixedFloatText() ? 18 : -1);
}

std::string TDBGenericField::TextOf(const Stored& value) const
{
    switch (type_) {
    case dbfInteger:
        return fw::IntToStr(value.Integer);
    case dbfString:
        return value.Text;
    case dbfFloat:
        return FloatText(value.Real);
    case dbfCurrency:
        return CurrencyAsText(value.Integer);
    case dbfBoolean:
        if (BooleansAsDigits()) {
            return value.Boolean ? "1" : "0";
        }
        return value.Boolean ? "True" : "False";
    case dbfDateTime:
        return fw::db::StandardDateTimeText(value.Real);
    // An unknown type has no text.
    default:
        return {};
    }
}

std::string TDBGenericField::AsString() const
{
    return TextOf(value_);
}

std::string TDBGenericField::AsStringWithDigits(int digits) const
{
    if (type_ == dbfFloat) {
        return FixedText(value_.Real, digits);
    }
    if (type_ == dbfCurrency) {
        // Currency goes through a double so it can be rounded to `digits`; for example, units
        // 12345 with digits 2 gives "1.23".
        return FixedText(static_cast<double>(value_.Integer) / 10000.0, digits);
    }
    return AsString();
}

std::int64_t TDBGenericField::AsInteger() const
{
    switch (type_) {
    case dbfInteger:
        return value_.Integer;
    case dbfString: {
        // Blank or all-blank text is 0, and any other non-integer text raises.
        const std::string text = fw::Trim(value_.Text);
        std::int64_t result = 0;
        if (text.empty()) {
            return 0;
        }
        if (!fw::TryStrToInt64(text, result)) {
            throw fw::EConvertError("'" + value_.Text + "' is not a valid integer value");
        }
        return result;
    }
    case dbfFloat:
        return Rounded(value_.Real);
    case dbfCurrency:
        // Rounds half to even: 25000 units (2.5) gives 2.
        return Rounded(static_cast<double>(value_.Integer) / 10000.0);
    case dbfBoolean:
        return value_.Boolean ? 1 : 0;
    case dbfDateTime:
        // Date-times keep only whole days, truncated toward zero.
        return static_cast<std::int64_t>(std::trunc(value_.Real));
    default:
        return 0;
    }
}

double TDBGenericField::AsFloat() const
{
    switch (type_) {
    case dbfInteger:
        return static_cast<double>(value_.Integer);
    case dbfString:
        return SafeStrToFloat(value_.Text);
    case dbfFloat:
    case dbfDateTime:
        return value_.Real;
    case dbfCurrency:
        return static_cast<double>(value_.Integer) / 10000.0;
    case dbfBoolean:
        return value_.Boolean ? 1.0 : 0.0;
    default:
        return 0;
    }
}

std::int64_t TDBGenericField::AsCurrency() const
{
    switch (type_) {
    case dbfCurrency:
        return value_.Integer;
    case dbfInteger:
        // Integers convert exactly; other types go through a double. For example, float 1.23456
        // gives 12346 units.
        return WholeUnits(value_.Integer);
    default:
        return Rounded(AsFloat() * 10000.0);
    }
}

bool TDBGenericField::AsBoolean() const
{
    switch (type_) {
    case dbfInteger:
    case dbfCurrency:
        return value_.Integer != 0;
    case dbfString:
        return StartsTrue(value_.Text);
    case dbfFloat:
    case dbfDateTime:
        return value_.Real != 0;
    case dbfBoolean:
        return value_.Boolean;
    default:
        return false;
    }
}

fw::DateTime TDBGenericField::AsDateTime() const
{
    if (type_ == dbfString) {
        fw::DateTime value = 0;
        // Unparseable text reads as 0 instead of raising, unlike SetAsString on a date-time field.
        return fw::db::TryParseStandardDateTime(value_.Text, value) ? value : 0;
    }
    return AsFloat();
}

fw::Variant TDBGenericField::AsVariant() const
{
    switch (type_) {
    case dbfInteger:
        return fw::Variant(fw::varInteger, value_.Integer);
    case dbfString:
        return fw::Variant(value_.Text);
    case dbfFloat:
        return fw::Variant(value_.Real);
    case dbfCurrency:
        return fw::Variant(fw::varCurrency, static_cast<double>(value_.Integer) / 10000.0);
    case dbfBoolean:
        return fw::Variant(value_.Boolean);
    case dbfDateTime:
        return fw::Variant(fw::varDate, value_.Real);
    default:
        return fw::Variant::Null();
    }
}

// Each type compares only the member it uses, and an unknown type always counts as the same.
bool TDBGenericField::SameAs(const Stored& value) const
{
    switch (type_) {
    case dbfInteger:
    case dbfCurrency:
        return value.Integer == value_.Integer;
    case dbfString:
        return value.Text == value_.Text;
    case dbfFloat:
    case dbfDateTime:
        return value.Real == value_.Real;
    case dbfBoolean:
        return value.Boolean == value_.Boolean;
    default:
        return true;
    }
}

void TDBGenericField::Store(Stored value)
{
    // A field of unknown type ignores the value and fires no change event.
    if (type_ == dbfUnknown) {
        return;
    }
    if (!SameAs(value)) {
        // Modified is set before the assignment, so the saved old value is the one being replaced.
        SetModified(true);
        value_ = std::move(value);
    }
    // The handler runs on every store, even when the value did not change.
    if (onChange_) {
        onChange_(*this);
    }
}

void TDBGenericField::SetAsString(std::string_view text)
{
    // A text value is zero-terminated: it ends at the first NUL, whatever follows.
    text = text.substr(0, text.find('\0'));
    Stored value;
    // Every type parses the trimmed text, but error messages quote the text as given. Blank text
    // for integers and date-times stores the default Stored value.
    const std::string trimmed = fw::Trim(text);
    switch (type_) {
    case dbfInteger:
        if (!trimmed.empty() && !fw::TryStrToInt64(trimmed, value.Integer)) {
            throw fw::EConvertError("'" + std::string(text) + "' is not a valid integer value");
        }
        break;
    case dbfString:
        value.Text = trimmed;
        // Example with Size 3: "ab cd" is cut to "ab " and trimmed to "ab".
        if (Size() > 0 && value.Text.size() > static_cast<std::size_t>(Size())) {
            // The column's size counts characters; a cut by bytes would store a broken one.
            value.Text.resize(fw::Utf8PrefixBytes(value.Text, static_cast<std::size_t>(Size())));
            // A cut that ends on a blank keeps none, as the text reads back trimmed.
            value.Text = fw::TrimRight(value.Text);
        }
        break;
    case dbfFloat:
        value.Real = SafeStrToFloat(trimmed);
        break;
    case dbfCurrency:
        // A plain decimal by its digits; anything else as the safe reader takes it.
        if (!fw::db::TryCurrencyOfDecimal(trimmed, value.Integer)) {
            // The value is rounded half to even to whole units of 1/10000.
            value.Integer = Rounded(SafeStrToFloat(trimmed) * 10000.0);
        }
        break;
    case dbfBoolean:
        value.Boolean = StartsTrue(trimmed);
        break;
    case dbfDateTime:
        if (!trimmed.empty() && !fw::db::TryParseStandardDateTime(trimmed, value.Real)) {
            throw fw::EConvertError("'" + std::string(text) + "' is not a valid date and time");
        }
        break;
    default:
        break;
    }
    Store(std::move(value));
}

void TDBGenericField::SetAsInteger(std::int64_t integer)
{
    Stored value;
    switch (type_) {
    case dbfInteger:
        value.Integer = integer;
        break;
    case dbfString:
        value.Text = fw::IntToStr(integer);
        break;
    case dbfFloat:
    case dbfDateTime:
        value.Real = static_cast<double>(integer);
        break;
    case dbfCurrency:
        value.Integer = WholeUnits(integer);
        break;
    case dbfBoolean:
        value.Boolean = integer != 0;
        break;
    default:
        break;
    }
    Store(std::move(value));
}

void TDBGenericField::SetAsFloat(double real)
{
    Stored value;
    switch (type_) {
    case dbfInteger:
        value.Integer = Rounded(real);
        break;
    case dbfString:
        // Goes through FloatText, so this text matches what AsString would give for a float field
        // holding the same value.
        value.Text = FloatText(real);
        break;
    case dbfFloat:
        // Equal to 0 at 16 decimals is 0, so that a difference of rounding is no change.
        value.Real = FloatEquals(real, 0.0, 16) ? 0.0 : real;
        break;
    case dbfCurrency:
        value.Integer = Rounded(real * 10000.0);
        break;
    case dbfBoolean:
        value.Boolean = real != 0;
        break;
    case dbfDateTime:
        value.Real = real;
        break;
    default:
        break;
    }
    Store(std::move(value));
}

void TDBGenericField::SetAsCurrency(std::int64_t units)
{
    Stored value;
    const double real = static_cast<double>(units) / 10000.0;
    switch (type_) {
    case dbfInteger:
        value.Integer = Rounded(real);
        break;
    case dbfString:
        // The digits come straight from the units, so no double rounding enters the text.
        value.Text = CurrencyAsText(units);
        break;
    case dbfFloat:
    case dbfDateTime:
        value.Real = real;
        break;
    case dbfCurrency:
        value.Integer = units;
        break;
    case dbfBoolean:
        value.Boolean = units != 0;
        break;
    default:
        break;
    }
    Store(std::move(value));
}

void TDBGenericField::SetAsBoolean(bool flag)
{
    Stored value;
    switch (type_) {
    case dbfInteger:
        value.Integer = flag ? 1 : 0;
        break;
    case dbfString:
        // Unlike TextOf, which writes "True"/"False", this writes one letter; StartsTrue reads
        // back both forms.
        value.Text = BooleansAsDigits() ? (flag ? "1" : "0") : (flag ? "T" : "F");
        break;
    case dbfFloat:
    case dbfDateTime:
        value.Real = flag ? 1.0 : 0.0;
        break;
    case dbfCurrency:
        // True is one whole currency unit.
        value.Integer = flag ? 10000 : 0;
        break;
    case dbfBoolean:
        value.Boolean = flag;
        break;
    default:
        break;
    }
    Store(std::move(value));
}

void TDBGenericField::SetAsDateTime(fw::DateTime dateTime)
{
    Stored value;
    switch (type_) {
    case dbfInteger: {
        // Only whole days are kept, and they must fit 32 bits; for example, 45000.75 becomes
        // 45000.
        const double days = std::trunc(dateTime);
        if (days < std::numeric_limits<std::int32_t>::min() || days > std::numeric_limits<std::int32_t>::max()) {
            throw fw::EConvertError("Value out of range: " + fw::FloatToStr(dateTime));
        }
        value.Integer = static_cast<std::int32_t>(days);
        break;
    }
    case dbfString:
        value.Text = fw::db::StandardDateTimeText(dateTime);
        break;
    case dbfFloat:
    case dbfDateTime:
        value.Real = dateTime;
        break;
    case dbfCurrency:
        value.Integer = Rounded(dateTime * 10000.0);
        break;
    case dbfBoolean:
        value.Boolean = dateTime != 0;
        break;
    default:
        break;
    }
    Store(std::move(value));
}

void TDBGenericField::SetAsVariant(const fw::Variant& variant)
{
    // Null and empty both store the default Stored value, so they count as a change only when the
    // current value differs.
    if (variant.IsNull() || variant.IsEmpty()) {
        Store(Stored());
        return;
    }
    const auto& held = variant.GetValue();
    // Used only for non-string targets and non-string branches; string variants are parsed with
    // StrToFloat.
    const auto real = [&held]() -> double {
        if (const auto* i = std::get_if<std::int64_t>(&held)) {
            return static_cast<double>(*i);
        }
        if (const auto* d = std::get_if<double>(&held)) {
            return *d;
        }
        if (const auto* b = std::get_if<bool>(&held)) {
            return *b ? 1.0 : 0.0;
        }
        if (const auto* s = std::get_if<std::string>(&held)) {
            return fw::StrToFloat(*s);
        }
        return 0.0;
    };
    switch (type_) {
    case dbfInteger:
        SetAsInteger(Rounded(real()));
        break;
    case dbfString:
        if (const auto* s = std::get_if<std::string>(&held)) {
            SetAsString(*s);
        } else if (const auto* b = std::get_if<bool>(&held)) {
            SetAsString(*b ? "True" : "False");
        } else if (const auto* i = std::get_if<std::int64_t>(&held)) {
            SetAsString(fw::IntToStr(*i));
        } else if ((variant.VarType() & fw::varTypeMask) == fw::varDate) {
            SetAsString(fw::db::StandardDateTimeText(real()));
        } else {
            SetAsString(fw::FloatToStr(real()));
        }
        break;
    case dbfFloat:
        SetAsFloat(real());
        break;
    case dbfCurrency:
        // Converts to units here because SetAsCurrency takes units, not amounts.
        SetAsCurrency(Rounded(real() * 10000.0));
        break;
    case dbfBoolean:
        if (const auto* s = std::get_if<std::string>(&held)) {
            SetAsBoolean(StrToBoolText(*s));
        } else {
            SetAsBoolean(real() != 0);
        }
        break;
    case dbfDateTime:
        if (const auto* s = std::get_if<std::string>(&held)) {
            SetAsString(*s);
        } else {
            SetAsDateTime(real());
        }
        break;
    default:
        break;
    }
}

// Unlike Store, this neither fires the change handler nor marks the field modified.
void TDBGenericField::Clear()
{
    value_ = Stored();
    flags_ &= ~FlagModified;
    old_.reset();
}

int TDBGenericFieldList::Add(fw::Object* item)
{
    // A field that already has a handler keeps it. Fields added before the list's handler is set
    // never receive it.
    if (auto* field = dynamic_cast<TDBGenericField*>(item); field != nullptr && !field->OnChange() && onChange_) {
        field->SetOnChange(onChange_);
    }
    return TEnhancedList::Add(item);
}

// Linear search that returns the first match, or -1 when no field has the name.
int TDBGenericFieldList::IndexOfName(std::string_view name) const
{
    for (int i = 0; i < Count(); ++i) {
        if (fw::SameText(Items(i)->Name(), name)) {
            return i;
        }
    }
    return -1;
}

TDBGenericField* TDBGenericFieldList::FieldByName(std::string_view name) const
{
    const int index = IndexOfName(name);
    return index >= 0 ? Items(index) : nullptr;
}

bool TDBGenericFieldList::IsModified() const
{
    for (int i = 0; i < Count(); ++i) {
        if (Items(i)->Modified()) {
            return true;
        }
    }
    return false;
}
