/*
 * Tests reading values through Query and FieldValue: the standard date-time text, conversions of
 * each kind of cell, and currency held in ten-thousandths as a 64-bit integer. It then writes and
 * reads rows on each engine and checks affected-row counts, the last inserted key and how failures
 * are reported. The engine fixture binds one Query to a fresh Connection before each test and
 * closes it before the connection goes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/core/datetime.h"
#include "framework/core/strings.h"
#include "framework/db/db_error.h"
#include "framework/db/db_field_value.h"
#include "framework/db/db_query.h"
#include "support/test_databases.h"

using fw::db::Query;

TEST(FieldValue, TheStandardDateTimeTextReadsBackWhateverTheEngineAddsToIt)
{
    const fw::DateTime value = fw::ComposeDateTime(fw::EncodeDate(2024, 1, 31), fw::EncodeTime(23, 59, 58));
    // The written form is date and time separated by a space, to the second.
    EXPECT_EQ(fw::db::StandardDateTimeText(value), "2024-01-31 23:59:58");
    fw::DateTime read = 0;
    ASSERT_TRUE(fw::db::TryParseStandardDateTime("2024-01-31 23:59:58", read));
    EXPECT_DOUBLE_EQ(read, value);
    // Reading also accepts a T separator, fractional seconds and surrounding spaces, and a bare
    // date reads as midnight of that day.
    ASSERT_TRUE(fw::db::TryParseStandardDateTime("2024-01-31T23:59:58.000", read));
    EXPECT_DOUBLE_EQ(read, value);
    ASSERT_TRUE(fw::db::TryParseStandardDateTime(" 2024-01-31 ", read));
    EXPECT_DOUBLE_EQ(read, fw::EncodeDate(2024, 1, 31));
    // Rejected: a day that does not exist, another field order, hour 25, and trailing characters.
    EXPECT_FALSE(fw::db::TryParseStandardDateTime("2024-02-30", read));
    EXPECT_FALSE(fw::db::TryParseStandardDateTime("31/01/2024", read));
    EXPECT_FALSE(fw::db::TryParseStandardDateTime("2024-01-31 25:00", read));
    EXPECT_FALSE(fw::db::TryParseStandardDateTime("2024-01-31 10:00x", read));
}

TEST(FieldValue, ConversionsOfEachKindOfCell)
{
    const fw::db::CellValue text = std::string("12");
    const fw::db::CellValue real = 2.5;
    const fw::db::CellValue flag = true;
    const fw::db::CellValue none;
    const fw::db::CellValue word = std::string("Yes");
    EXPECT_EQ(fw::db::FieldValue("A", &text).AsLargeInt(), 12);
    // 2.5 to an integer rounds half to even, giving 2.
    EXPECT_EQ(fw::db::FieldValue("A", &real).AsLargeInt(), 2); // halves go to the even neighbour
    // Currency counts ten-thousandths: 2.5 gives 25000.
    EXPECT_EQ(fw::db::FieldValue("A", &real).AsCurrency(), 25000);
    EXPECT_EQ(fw::db::FieldValue("A", &real).AsString(), "2.5");
    EXPECT_EQ(fw::db::FieldValue("A", &flag).AsString(), "True");
    // The text "Yes" reads as true.
    EXPECT_TRUE(fw::db::FieldValue("A", &word).AsBoolean());
    EXPECT_TRUE(fw::db::FieldValue("A", &none).IsNull());
    // A null cell reads as the empty string and as a null variant.
    EXPECT_EQ(fw::db::FieldValue("A", &none).AsString(), "");
    EXPECT_TRUE(fw::db::FieldValue("A", &none).AsVariant().IsNull());
    // Text that is not a number throws EConvertError instead of reading as 0.
    EXPECT_THROW(fw::db::FieldValue("A", &word).AsLargeInt(), fw::EConvertError);
}

TEST(FieldValue, CurrencyReadsToTheLastUnitFromEveryFormAnEngineGives)
{
    using limits = std::numeric_limits<std::int64_t>;
    const auto units = [](const fw::db::CellValue& cell) { return fw::db::FieldValue("P", &cell).AsCurrency(); };
    // Decimal text reaches both ends of int64 exactly: 922337203685477.5807 times 10000 is
    // 9223372036854775807.
    EXPECT_EQ(units(fw::db::DecimalCell{"922337203685477.5807"}), limits::max());
    EXPECT_EQ(units(fw::db::DecimalCell{"-922337203685477.5808"}), limits::min());
    // 9007199254740993 is 2^53 + 1, which no double holds, so this result comes only from reading
    // the text exactly.
    EXPECT_EQ(units(std::string("900719925474.0993")), 9007199254740993);
    // Half a unit rounds to even: 0.5 units give 0, 1.5 give 2.
    EXPECT_EQ(units(std::string("0.00005")), 0) << "half to even";
    EXPECT_EQ(units(std::string("0.00015")), 2);
    // An integer is scaled by 10000: 922337203685477 gives 9223372036854770000; one more would
    // pass the int64 maximum, so 922337203685478 throws.
    EXPECT_EQ(units(std::int64_t{922337203685477}), 9223372036854770000);
    EXPECT_EQ(units(900719925474.0992), 9007199254740992);
    // The limits as a double holds them, as rows saved before were given them.
    EXPECT_EQ(units(922337203685477.5807), limits::max());
    EXPECT_EQ(units(-922337203685477.5808), limits::min());
    EXPECT_THROW(units(std::int64_t{922337203685478}), fw::EConvertError);
    EXPECT_THROW(units(fw::db::DecimalCell{"922337203685477.5808"}), fw::EConvertError);
    // 1e16 scaled by 10000 overflows int64 and throws, as does decimal text one unit past the
    // maximum.
    EXPECT_THROW(units(1e16), fw::EConvertError);
    const fw::db::CellValue decimal = fw::db::DecimalCell{"12.3400"};
    // Trailing zeros of a decimal are dropped in its text.
    EXPECT_EQ(fw::db::FieldValue("P", &decimal).AsString(), "12.34");
    EXPECT_DOUBLE_EQ(fw::db::FieldValue("P", &decimal).AsFloat(), 12.34);
}

class QueryOnEngine : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // If the base setup failed fatally, no connection is made; gtest then skips the test body.
        if (HasFatalFailure()) {
            return;
        }
        connection_ = Db().Connect();
        query.SetConnection(connection_.get());
    }
    void TearDown() override
    {
        // query holds a pointer to connection_, so it is closed before the connection is released;
        // members alone would be destroyed in reverse order, connection_ first.
        query.Close();
        connection_.reset();
        EngineTest::TearDown();
    }
    void Exec(const std::string& statement)
    {
        query.SetText(statement);
        query.ExecSQL();
    }
    void Open(const std::string& statement)
    {
        query.SetText(statement);
        query.Open();
    }

    Query query;

private:
    std::unique_ptr<fw::db::Connection> connection_;
};

TEST_P(QueryOnEngine, ValuesOfEveryKindReadBackAsWritten)
{
    Exec("CREATE TABLE Items (ID INT, Name VARCHAR(20), Weight DOUBLE PRECISION, Price NUMERIC(19,4), Woven "
         "BOOLEAN, Changed TIMESTAMP, Notes TEXT)");
    // The doubled quote in the literal stores Band 'S'; the notes keep their CR LF.
    Exec("INSERT INTO Items (ID, Name, Weight, Price, Woven, Changed, Notes) VALUES (7, 'Band ''S''', 0.25, "
         "1234.5678, TRUE, '2024-01-31 23:59:58', 'many\r\nlines')");
    Open("SELECT * FROM Items");
    ASSERT_FALSE(query.Eof());
    EXPECT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.FieldCount(), 7);
    // FieldByName ignores case.
    EXPECT_EQ(query.FieldByName("ID").AsInteger(), 7);
    EXPECT_EQ(query.FieldByName("id").AsString(), "7");
    EXPECT_EQ(query.FieldByName("NAME").AsString(), "Band 'S'");
    EXPECT_DOUBLE_EQ(query.FieldByName("Weight").AsFloat(), 0.25);
    // 1234.5678 is 12345678 ten-thousandths.
    EXPECT_EQ(query.FieldByName("Price").AsCurrency(), 12345678);
    EXPECT_TRUE(query.FieldByName("Woven").AsBoolean());
    EXPECT_DOUBLE_EQ(query.FieldByName("Changed").AsDateTime(),
                     fw::ComposeDateTime(fw::EncodeDate(2024, 1, 31), fw::EncodeTime(23, 59, 58)));
    EXPECT_EQ(query.FieldByName("Changed").AsString(), "2024-01-31 23:59:58");
    EXPECT_EQ(query.FieldByName("Notes").AsString(), "many\r\nlines");
    EXPECT_EQ(query.FindField("Missing"), nullptr);
    // FindField answers nullptr for a missing column, while FieldByName throws; Fields(7) is past
    // the last of the 7 columns and throws.
    EXPECT_THROW(query.FieldByName("Missing"), fw::db::EDatabaseError);
    EXPECT_THROW(query.Fields(7), fw::db::EDatabaseError);
    query.Next();
    EXPECT_TRUE(query.Eof());
}

TEST_P(QueryOnEngine, AggregatesOverNoRowsAreNull)
{
    Exec("CREATE TABLE Items (ID INT)");
    Open("SELECT MAX(ID), MIN(ID), COUNT(*) FROM Items");
    ASSERT_FALSE(query.Eof());
    // MAX and MIN over an empty table give null, which AsInteger reads as 0; COUNT gives a real 0.
    EXPECT_TRUE(query.Fields(0).IsNull());
    EXPECT_TRUE(query.Fields(1).IsNull());
    EXPECT_EQ(query.Fields(0).AsInteger(), 0);
    EXPECT_EQ(query.Fields(2).AsInteger(), 0);
}

TEST_P(QueryOnEngine, RowsAreReadForwardAndCounted)
{
    Exec("CREATE TABLE Items (ID INT)");
    for (int id = 1; id <= 3; ++id) {
        Exec("INSERT INTO Items (ID) VALUES (" + std::to_string(id) + ")");
        EXPECT_EQ(query.RowsAffected(), 1);
    }
    // Rows 2 and 3 become 12 and 13, so two rows are affected.
    Exec("UPDATE Items SET ID = ID + 10 WHERE ID > 1");
    EXPECT_EQ(query.RowsAffected(), 2);
    // A statement that changes no row counts none, not the rows of the one before it.
    Exec("CREATE INDEX Items_ID ON Items (ID)");
    EXPECT_EQ(query.RowsAffected(), 0);
    Open("SELECT ID FROM Items ORDER BY ID");
    EXPECT_EQ(query.RecordCount(), 3);
    std::vector<int> ids;
    for (; !query.Eof(); query.Next()) {
        ids.push_back(query.Fields(0).AsInteger());
    }
    // Ordering by ID gives 1, 12, 13.
    EXPECT_EQ(ids, (std::vector<int>{1, 12, 13}));
    Open("SELECT ID FROM Items WHERE ID > 99");
    // A query with no rows is at Eof at once and IsEmpty.
    EXPECT_TRUE(query.Eof());
    EXPECT_TRUE(query.IsEmpty());
    query.Close();
    EXPECT_FALSE(query.Active());
}

TEST_P(QueryOnEngine, TheEngineGivesTheKeyOfTheRowJustInserted)
{
    if (IsPostgres()) {
        Exec("CREATE TABLE Items (ID SERIAL PRIMARY KEY, Name VARCHAR(20))");
    } else {
        Exec("CREATE TABLE Items (ID INTEGER PRIMARY KEY, Name VARCHAR(20))");
    }
    Exec("INSERT INTO Items (Name) VALUES ('a')");
    Exec("INSERT INTO Items (Name) VALUES ('b')");
    // Both engines number a fresh key column from 1, so the second insert gives 2.
    EXPECT_EQ(query.LastInsertId(), 2);
}

TEST_P(QueryOnEngine, AFailureCarriesTheEnginesCode)
{
    Exec("CREATE TABLE Items (ID INT PRIMARY KEY)");
    Exec("INSERT INTO Items (ID) VALUES (1)");
    try {
        Exec("INSERT INTO Items (ID) VALUES (1)");
        FAIL() << "inserted twice";
    } catch (const fw::db::EDatabaseError& error) {
        EXPECT_EQ(error.Kind(), fw::db::ErrorKind::UniqueViolation);
        // The native code is the engine's own code as text, which differs by engine.
        EXPECT_EQ(error.NativeCode(), IsPostgres() ? "23505" : "1555");
        EXPECT_FALSE(error.Message().empty());
    }
    try {
        Open("SELECT * FROM NoSuchTable");
        FAIL() << "opened";
    } catch (const fw::db::EDatabaseError& error) {
        EXPECT_EQ(error.Kind(), fw::db::ErrorKind::Other);
        // Lower-casing the message lets one check match both engines, since PostgreSQL folds the
        // unquoted name.
        EXPECT_NE(fw::LowerCase(error.Message()).find("nosuchtable"), std::string::npos);
    }
    // A failed Open leaves the query inactive.
    EXPECT_FALSE(query.Active());
}

TAVELIN_ON_BOTH_ENGINES(QueryOnEngine);
