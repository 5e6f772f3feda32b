/*
 * Turns a column, as an engine's catalog describes it, into a FieldDef: its field type, size and
 * precision, whether it is required or read-only, and the engine's own type text. For SQLite the
 * declared type is free text, so it is upper-cased, its parenthesised numbers are read by
 * TypeArguments, and it is matched by substring. For PostgreSQL the catalog gives an exact type
 * name plus a type modifier that encodes a length, or a precision and scale. Both map a numeric
 * scale of exactly four to ftCurrency.
 */
#include "framework/db/db_field_defs.h"

#include <charconv>

#include "framework/core/strings.h"

namespace fw::db {

namespace {

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// The numbers in "NAME(a)" or "NAME(a, b)"; -1 for those that are not there.
void TypeArguments(std::string_view type, int& first, int& second)
{
    first = -1;
    second = -1;
    const std::size_t open = type.find('(');
    if (open == std::string_view::npos) {
        return;
    }
    std::string_view rest = type.substr(open + 1);
    const auto readNumber = [&rest](int& value) {
        while (!rest.empty() && rest.front() == ' ') {
            rest.remove_prefix(1);
        }
        // A failed read leaves rest unmoved, so a non-number also stops the comma check:
        // "DECIMAL(X,2)" gives -1 and -1.
        const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (result.ec != std::errc()) {
            value = -1;
            return;
        }
        rest.remove_prefix(static_cast<std::size_t>(result.ptr - rest.data()));
        while (!rest.empty() && rest.front() == ' ') {
            rest.remove_prefix(1);
        }
    };
    readNumber(first);
    // "DECIMAL(10, 2)" gives 10 and 2; the blanks around each number are skipped.
    if (!rest.empty() && rest.front() == ',') {
        rest.remove_prefix(1);
        readNumber(second);
    }
}

} // namespace

FieldDef SqliteFieldDef(std::string name, std::string_view declaredType, bool notNull, bool onlyPrimaryKey)
{
    FieldDef def;
    def.Name = std::move(name);
    def.NativeType = std::string(declaredType);
    def.Required = notNull;
    const std::string type = UpperCase(Trim(declaredType));
    int first = -1;
    int second = -1;
    TypeArguments(type, first, second);

    // Only the exact type INTEGER as the table's only primary-key column aliases SQLite's rowid,
    // which the engine assigns; "INT PRIMARY KEY" falls through to ftInteger.
    if (type == "INTEGER" && onlyPrimaryKey) {
        def.DataType = FieldType::ftAutoInc;
        def.ReadOnly = true;
        def.Required = false;
    } else if (Contains(type, "SMALLINT") || Contains(type, "INT2")) {
        def.DataType = FieldType::ftSmallint;
    } else if (Contains(type, "BIGINT") || Contains(type, "INT8")) {
        def.DataType = FieldType::ftLargeint;
    } else if (Contains(type, "INT")) {
        def.DataType = FieldType::ftInteger;
    } else if (Contains(type, "BOOL")) {
        def.DataType = FieldType::ftBoolean;
    } else if (Contains(type, "VARCHAR") || Contains(type, "VARYING")) {
        def.DataType = FieldType::ftString;
        def.Size = first > 0 ? first : 0;
    } else if (Contains(type, "CHAR")) {
        def.DataType = FieldType::ftFixedChar;
        // CHAR without a length is one character wide, whereas VARCHAR without one gets size 0.
        def.Size = first > 0 ? first : 1;
    } else if (Contains(type, "TEXT") || Contains(type, "CLOB")) {
        def.DataType = FieldType::ftMemo;
    } else if (Contains(type, "REAL") || Contains(type, "DOUBLE") || Contains(type, "FLOA")) {
        def.DataType = FieldType::ftFloat;
        def.Precision = 15;
    } else if (Contains(type, "MONEY")) {
        def.DataType = FieldType::ftCurrency;
        def.Precision = 19;
        def.Size = 4;
    } else if (Contains(type, "NUMERIC") || Contains(type, "DECIMAL")) {
        // NUMERIC(18,4) becomes ftCurrency with precision 18 and size 4; any other scale, or none,
        // is ftBCD.
        def.DataType = second == 4 ? FieldType::ftCurrency : FieldType::ftBCD;
        def.Precision = first > 0 ? first : 0;
        def.Size = second > 0 ? second : 0;
    } else if (Contains(type, "DATETIME") || Contains(type, "TIMESTAMP")) {
        def.DataType = FieldType::ftDateTime;
    } else if (Contains(type, "DATE")) {
        def.DataType = FieldType::ftDate;
    } else if (Contains(type, "TIME")) {
        def.DataType = FieldType::ftTime;
    } else if (Contains(type, "BLOB")) {
        def.DataType = FieldType::ftBlob;
    }
    // A declared type matching no pattern, an empty one included, keeps FieldDef's default
    // DataType.
    return def;
}

FieldDef PostgresFieldDef(std::string name, std::string_view typeName, int typeModifier, bool notNull,
                          bool identity, bool generated, std::string_view defaultExpression)
{
    FieldDef def;
    def.Name = std::move(name);
    def.NativeType = std::string(typeName);
    def.Required = notNull;
    def.ReadOnly = generated;
    // A serial column's default is a nextval(...) call, so such an int4 or int8 counts as AutoInc
    // just as an identity column does.
    const bool serial = defaultExpression.starts_with("nextval(");

    if (typeName == "int2") {
        def.DataType = FieldType::ftSmallint;
    } else if (typeName == "int4" || typeName == "int8") {
        const FieldType plain = typeName == "int8" ? FieldType::ftLargeint : FieldType::ftInteger;
        def.DataType = identity || serial ? FieldType::ftAutoInc : plain;
    } else if (typeName == "varchar") {
        def.DataType = FieldType::ftString;
        // The modifier holds the length plus 4, so varchar(30) arrives as 34; a modifier of -1 (no
        // length) gives size 0.
        def.Size = typeModifier > 4 ? typeModifier - 4 : 0;
    } else if (typeName == "bpchar") {
        def.DataType = FieldType::ftFixedChar;
        def.Size = typeModifier > 4 ? typeModifier - 4 : 1;
    } else if (typeName == "text") {
        def.DataType = FieldType::ftMemo;
    } else if (typeName == "bool") {
        def.DataType = FieldType::ftBoolean;
    } else if (typeName == "float4" || typeName == "float8") {
        def.DataType = FieldType::ftFloat;
        // Decimal digits the type carries: 7 for float4, 15 for float8.
        def.Precision = typeName == "float4" ? 7 : 15;
    } else if (typeName == "money") {
        def.DataType = FieldType::ftCurrency;
        def.Precision = 19;
        def.Size = 2;
    } else if (typeName == "numeric") {
        // The modifier holds (precision << 16 | scale) + 4; -1 for a bare NUMERIC.
        const int packed = typeModifier >= 4 ? typeModifier - 4 : -1;
        // numeric(12,4) arrives as 786440: packed is 786436, precision 786436 >> 16 = 12 and scale
        // 4, hence ftCurrency.
        def.Precision = packed >= 0 ? (packed >> 16) & 0xFFFF : 0;
        def.Size = packed >= 0 ? packed & 0xFFFF : 0;
        def.DataType = def.Size == 4 ? FieldType::ftCurrency : FieldType::ftBCD;
    } else if (typeName == "date") {
        def.DataType = FieldType::ftDate;
    } else if (typeName == "timestamp" || typeName == "timestamptz") {
        def.DataType = FieldType::ftDateTime;
    } else if (typeName == "time" || typeName == "timetz") {
        def.DataType = FieldType::ftTime;
    } else if (typeName == "bytea") {
        def.DataType = FieldType::ftBlob;
    } else if (typeName == "uuid") {
        def.DataType = FieldType::ftGuid;
    }
    // The engine supplies an AutoInc value through the identity or default, so the field is
    // read-only and not required, whatever notNull said.
    if (def.DataType == FieldType::ftAutoInc) {
        def.ReadOnly = true;
        def.Required = false;
    }
    return def;
}

} // namespace fw::db
