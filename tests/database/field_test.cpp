/*
 * Tests TDBGenericField on its own, without a database: how assignments set the modified flag and
 * the remembered old value, how texts, numbers, booleans and dates convert into each field kind,
 * and how floats are written as text under a comma-decimal locale. Fields made with a column from
 * Column follow that column's size and its table list's fixed-float setting. One test changes the
 * process locale and the global booleans-as-digits setting, and puts both back before it checks
 * anything, so later tests see the defaults.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>

#include "database/db_field.h"
#include "database/db_table_info.h"
#include "framework/core/datetime.h"
#include "framework/core/exceptions.h"
#include "framework/core/strings.h"

namespace {

// Adds a column description to the table and answers it, so a field made with it follows the
// column; the size is 0 when none is given.
TDBGenericFieldInfo* Column(TDBGenericTableInfo& table, const char* name, TDBGenericFieldType type,
                            std::uint16_t size = 0)
{
    TDBGenericFieldInfo* info = table.Fields().AddItem();
    info->FieldName = name;
    info->DataType = type;
    info->Size = size;
    return info;
}

} // namespace

TEST(Field, AssigningTheSameValueLeavesItUnmodified)
{
    TDBGenericField field(dbfString);
    field.SetAsString("Band");
    EXPECT_TRUE(field.Modified());
    EXPECT_EQ(field.OldValueText(), "");
    // Clearing the modified flag drops the remembered old value, so the next real change records
    // the value it replaces.
    field.SetModified(false);
    EXPECT_EQ(field.OldValueText(), std::nullopt);
    field.SetAsString("Band");
    EXPECT_FALSE(field.Modified());
    field.SetAsString("band");
    EXPECT_TRUE(field.Modified());
    EXPECT_EQ(field.OldValueText(), "Band");
    field.SetAsString("Weft");
    EXPECT_EQ(field.OldValueText(), "Band"); // the value before the first change

    int changes = 0;
    TDBGenericField counted(dbfInteger);
    counted.SetOnChange([&changes](TDBGenericField&) { ++changes; });
    // A new integer field already holds 0, so assigning 0 is no change, though the change handler
    // still runs.
    counted.SetAsInteger(0);
    EXPECT_FALSE(counted.Modified());
    counted.SetAsInteger(5);
    EXPECT_EQ(changes, 2); // every assignment, changed or not
    EXPECT_EQ(counted.Flags(), TDBGenericField::FlagModified);
    // SetFlags replaces the whole set, so making the field read-only alone also clears its
    // modified flag.
    counted.SetFlags(TDBGenericField::FlagReadOnly);
    EXPECT_TRUE(counted.ReadOnly());
    EXPECT_FALSE(counted.Modified());
}

TEST(Field, TextsConvertIntoEachKind)
{
    TDBGenericTableInfo table;
    TDBGenericField name(dbfString, Column(table, "Name", dbfString, 5));
    name.SetAsString("  Tablet weave ");
    EXPECT_EQ(name.AsString(), "Table"); // trimmed, cut to the column's size

    TDBGenericField count(dbfInteger);
    count.SetAsString(" 42 ");
    EXPECT_EQ(count.AsInteger(), 42);
    // A stray character raises a conversion error, while an empty text gives 0.
    EXPECT_THROW(count.SetAsString("4x"), fw::EConvertError);
    count.SetAsString("");
    EXPECT_EQ(count.AsInteger(), 0);

    TDBGenericField weight(dbfFloat);
    weight.SetAsString("2.5");
    EXPECT_DOUBLE_EQ(weight.AsFloat(), 2.5);
    weight.SetAsString("heavy"); // the safe reader gives 0
    EXPECT_DOUBLE_EQ(weight.AsFloat(), 0);

    TDBGenericField price(dbfCurrency);
    // Currency counts units of 1/10000, so "12.3456" is 123456 units and is written back with four
    // decimals.
    price.SetAsString("12.3456");
    EXPECT_EQ(price.AsCurrency(), 123456);
    EXPECT_EQ(price.AsString(), "12.3456");
    // By its digits, to the last unit: a double would change it.
    price.SetAsString("922337203685477.5807");
    EXPECT_EQ(price.AsCurrency(), std::numeric_limits<std::int64_t>::max());
    // This is 9007199254740993 units, one more than 2 to the 53rd, which the nearest double could
    // not hold.
    price.SetAsString("-900719925474.0993");
    EXPECT_EQ(price.AsCurrency(), -9007199254740993);

    TDBGenericField woven(dbfBoolean);
    for (const char* yes : {"1", "T", "true", "Y", "yes"}) {
        woven.SetAsString(yes);
        EXPECT_TRUE(woven.AsBoolean()) << yes;
    }
    // Any other text reads as false, and the field writes false as "False".
    woven.SetAsString("no");
    EXPECT_FALSE(woven.AsBoolean());
    EXPECT_EQ(woven.AsString(), "False");

    TDBGenericField changed(dbfDateTime);
    changed.SetAsString("2024-01-31 12:30:00");
    EXPECT_DOUBLE_EQ(changed.AsDateTime(),
                     fw::ComposeDateTime(fw::EncodeDate(2024, 1, 31), fw::EncodeTime(12, 30, 0)));
    EXPECT_EQ(changed.AsString(), "2024-01-31 12:30:00");
    // A date in day.month.year order is not read and raises a conversion error.
    EXPECT_THROW(changed.SetAsString("31.01.2024"), fw::EConvertError);
}

TEST(Field, NumbersAndBooleansWrittenIntoOtherKinds)
{
    TDBGenericField text(dbfString);
    text.SetAsBoolean(true);
    EXPECT_EQ(text.AsString(), "T");
    text.SetAsInteger(-7);
    EXPECT_EQ(text.AsString(), "-7");
    text.SetAsFloat(0.25);
    EXPECT_EQ(text.AsString(), "0.25");

    TDBGenericField money(dbfCurrency);
    // True is one whole unit, 10000; 1.23456 rounds to 12346 units.
    money.SetAsBoolean(true);
    EXPECT_EQ(money.AsCurrency(), 10000);
    money.SetAsFloat(1.23456);
    EXPECT_EQ(money.AsCurrency(), 12346);

    TDBGenericField count(dbfInteger);
    // 2.5 gives 2 and 3.5 gives 4, so a half goes to the even neighbour; a date-time 45000.75 is
    // cut to 45000, not rounded.
    count.SetAsFloat(2.5);
    EXPECT_EQ(count.AsInteger(), 2);
    count.SetAsFloat(3.5);
    EXPECT_EQ(count.AsInteger(), 4);
    count.SetAsDateTime(45000.75);
    EXPECT_EQ(count.AsInteger(), 45000);

    TDBGenericField tiny(dbfFloat);
    // 1e-20 is kept as 0, which a new float field already holds, so the field stays unmodified.
    tiny.SetAsFloat(1e-20);
    EXPECT_EQ(tiny.AsFloat(), 0.0);
    EXPECT_FALSE(tiny.Modified());

    TDBGenericField fromNull(dbfInteger);
    fromNull.SetAsInteger(9);
    // A Null variant gives 0; the float 7.6 then rounds to 8.
    fromNull.SetAsVariant(fw::Variant::Null());
    EXPECT_EQ(fromNull.AsInteger(), 0);
    fromNull.SetAsVariant(fw::Variant(7.6));
    EXPECT_EQ(fromNull.AsInteger(), 8);

    // The setting is global to every field, so both texts are read and the setting turned off
    // before they are checked.
    TDBGenericField::SetBooleansAsDigits(true);
    TDBGenericField flag(dbfBoolean);
    flag.SetAsBoolean(true);
    const std::string digits = flag.AsString();
    text.SetAsBoolean(false);
    const std::string digitText = text.AsString();
    TDBGenericField::SetBooleansAsDigits(false);
    EXPECT_EQ(digits, "1");
    EXPECT_EQ(digitText, "0");
}

TEST(Field, FloatsAreWrittenWithAPointInEveryLocaleAndFixedWhenTheTablesAskForIt)
{
    TDBGenericTableInfoList tables;
    TDBGenericTableInfo* table = tables.AddItem();
    TDBGenericField weight(dbfFloat, Column(*table, "Weight", dbfFloat));
    weight.SetAsFloat(1234.5);

    // A German locale writes a comma as its decimal mark; the field must still write and read a
    // point.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the de_DE.UTF-8 locale is not installed";
    const std::string general = weight.AsString();
    const std::string digits = weight.AsStringWithDigits(2);
    // Fixed float text, set on the table list, writes eighteen decimals.
    tables.SetFixedFloatText(true);
    const std::string fixed = weight.AsString();
    // Eighteen decimals keep fifteen of its digits only.
    const double third = 1.0 / 3000.0;
    weight.SetAsFloat(third);
    const std::string tiny = weight.AsString();
    TDBGenericField read(dbfFloat);
    read.SetAsString("0.5");
    const double half = read.AsFloat();
    std::setlocale(LC_ALL, saved.c_str());

    EXPECT_EQ(general, "1234.5");
    EXPECT_EQ(digits, "1234.50");
    EXPECT_EQ(fixed, "1234.500000000000000000");
    double back = 0;
    // The fixed text of 1/3000 must read back as the very same double.
    EXPECT_TRUE(fw::TryStrToFloat(tiny, back) && back == third) << tiny;
    EXPECT_DOUBLE_EQ(half, 0.5);
}
