#include "database/db_sql_literals.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "database/db_field.h"
#include "database/db_generic_info.h"
#include "database/db_variants.h"
#include "framework/core/exceptions.h"
#include "framework/core/strings.h"
#include "framework/db/db_alias.h"
#include "framework/db/db_connection.h"
#include "framework/db/db_currency.h"
#include "framework/db/db_field_value.h"

namespace {

std::optional<fw::db::Engine> EngineOf(const TDBGenericInfo& info)
{
    if (const fw::db::Connection* connection = info.Database()) {
        return connection->GetEngine();
    }
    if (const auto alias = fw::db::FindAlias(info.DBAlias())) {
        return alias->Kind;
    }
    return std::nullopt;
}

// The integers a column of the engine's type holds; none for 64 bits or an unknown type.
std::optional<std::pair<std::int64_t, std::int64_t>> IntegerRange(fw::db::FieldType type)
{
    switch (type) {
    case fw::db::FieldType::ftSmallint:
        return std::pair<std::int64_t, std::int64_t>{std::numeric_limits<std::int16_t>::min(),
                                                     std::numeric_limits<std::int16_t>::max()};
    case fw::db::FieldType::ftWord:
        return std::pair<std::int64_t, std::int64_t>{0, std::numeric_limits<std::uint16_t>::max()};
    case fw::db::FieldType::ftInteger:
        return std::pair<std::int64_t, std::int64_t>{std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()};
    default:
        return std::nullopt;
    }
}

// SQLite would store it anyway (its integers have 64 bits), PostgreSQL refuse it: refused
// on both before anything is written.
void CheckIntegerRange(const TDBGenericField& field)
{
    const TDBGenericFieldInfo* column = field.Info();
    const auto range = column != nullptr ? IntegerRange(column->DBFieldType) : std::nullopt;
    const std::int64_t value = field.AsInteger();
    if (range && (value < range->first || value > range->second)) {
        throw fw::EConvertError("The value " + fw::IntToStr(value) + " of field <" + field.Name()
                                + "> is beyond the range of its column: " + fw::IntToStr(range->first) + " to "
                                + fw::IntToStr(range->second) + ".");
    }
}

// A currency value goes to the column as its exact decimal text. Refused where the column
// would not give back the same count of 1/10000: past its digits or decimals, or, on
// SQLite, an amount with decimals that its double (a NUMERIC column's value with a
// fraction always becomes one) does not give back. A whole amount is stored as an integer
// there, exactly.
void CheckCurrencyKept(const TDBGenericInfo& info, const TDBGenericField& field)
{
    const std::int64_t units = field.AsCurrency();
    const std::string text = field.AsString();
    const auto refuse = [&](const std::string& why) {
        throw fw::EConvertError("The value " + text + " of field <" + field.Name() + "> cannot be kept exactly: "
                                + why);
    };
    const std::uint64_t magnitude =
        units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    const TDBGenericFieldInfo* column = field.Info();
    if (column != nullptr && column->DBFieldType == fw::db::FieldType::ftCurrency && column->Precision > 0
        && column->Size <= 4) {
        std::uint64_t step = 1;
        for (int i = column->Size; i < 4; ++i) {
            step *= 10;
        }
        const int wholeDigits = column->Precision - column->Size;
        std::uint64_t limit = 10000;
        for (int i = 0; i < wholeDigits && limit <= std::numeric_limits<std::uint64_t>::max() / 10; ++i) {
            limit *= 10;
        }
        if (magnitude % step != 0 || (wholeDigits < 15 && magnitude >= limit)) {
            refuse("its column holds " + fw::IntToStr(column->Precision) + " digits, " + fw::IntToStr(column->Size)
                   + " of them decimals.");
        }
    }
    if (units % 10000 != 0 && EngineOf(info) == fw::db::Engine::Sqlite) {
        double stored = 0;
        std::int64_t back = 0;
        // A double at the very edge of the range reads back as the limit, whichever amount
        // it was written for.
        if (!fw::TryStrToFloat(text, stored) || std::fabs(stored) * 10000.0 >= 9223372036854775808.0
            || !fw::db::TryCurrencyOfDouble(stored, back) || back != units) {
            refuse("SQLite keeps an amount with decimals as a double, which gives back "
                   + fw::FloatToStrExact(stored) + ".");
        }
    }
}

} // namespace

std::string FieldLiteral(const TDBGenericInfo& info, const TDBGenericField& field)
{
    switch (field.DataType()) {
    case dbfInteger:
        CheckIntegerRange(field);
        return field.AsString();
    case dbfCurrency:
        CheckCurrencyKept(info, field);
        return field.AsString();
    case dbfString: {
        const std::string text = field.AsString();
        return info.QuoteValue(text.empty() && info.DBType() == dbgDBType_Oracle ? " " : text);
    }
    case dbfDateTime:
        return info.DateTimeToSQL(field.AsDateTime());
    case dbfFloat:
        // No engine keeps these alike (one stores NaN as NULL, the other needs them quoted):
        // refused before any statement runs.
        if (!std::isfinite(field.AsFloat())) {
            throw fw::EConvertError("The value " + field.AsString() + " of field <" + field.Name()
                                    + "> cannot be stored: only finite numbers can.");
        }
        return field.AsString();
    default:
        return field.AsString();
    }
}

std::string VariantLiteral(const TDBGenericInfo& info, const TDBGenericFieldInfo* column, const fw::Variant& value)
{
    if (column != nullptr && column->DataType != dbfUnknown) {
        TDBGenericField field(column->DataType, column);
        field.SetAsVariant(value);
        return FieldLiteral(info, field);
    }
    const auto& held = value.GetValue();
    if (std::holds_alternative<std::int64_t>(held) || std::holds_alternative<double>(held)) {
        return VariantText(value);
    }
    return info.QuoteValue(VariantText(value));
}

bool TextLiteral(const TDBGenericInfo& info, const TDBGenericFieldInfo& column, const std::string& text,
                 std::string& literal)
{
    const std::string trimmed = fw::Trim(text);
    TDBGenericField field(column.DataType, &column);
    switch (column.DataType) {
    case dbfString:
        field.SetAsString(text);
        break;
    case dbfInteger: {
        std::int64_t number = 0;
        if (!fw::TryStrToInt64(trimmed, number)) {
            return false;
        }
        field.SetAsInteger(number);
        break;
    }
    case dbfCurrency: {
        std::int64_t units = 0;
        double number = 0;
        if (fw::db::TryCurrencyOfDecimal(trimmed, units)) {
            field.SetAsCurrency(units);
        } else if (fw::TryStrToFloat(trimmed, number)) {
            field.SetAsFloat(number);
        } else {
            return false;
        }
        break;
    }
    case dbfFloat: {
        double number = 0;
        if (!fw::TryStrToFloat(trimmed, number)) {
            return false;
        }
        field.SetAsFloat(number);
        break;
    }
    case dbfBoolean: {
        const std::string upper = fw::UpperCase(trimmed);
        if (upper == "TRUE" || upper == "T" || upper == "1") {
            field.SetAsBoolean(true);
        } else if (upper == "FALSE" || upper == "F" || upper == "0") {
            field.SetAsBoolean(false);
        } else {
            return false;
        }
        break;
    }
    case dbfDateTime: {
        fw::DateTime moment = 0;
        if (!fw::db::TryParseStandardDateTime(trimmed, moment)) {
            return false;
        }
        field.SetAsDateTime(moment);
        break;
    }
    default:
        return false;
    }
    try {
        literal = FieldLiteral(info, field);
    } catch (const fw::EConvertError&) {
        // A value its column could not hold.
        return false;
    }
    return true;
}
