#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/core/strings.h"
#include "record_support.h"

// Numbers come back from both engines as the very values the record held: floats in the
// digits that read back as the same double, currency as its count of 1/10000, integers
// whole; a value the engine's column cannot keep (infinity, NaN, an integer beyond the
// column's range, currency a SQLite double does not give back) is refused, naming its
// field, before anything is written.

namespace {

constexpr int MeasureType = 8;

class FloatValuesTest : public RecordEngineTest {
protected:
    void SetUp() override
    {
        RecordEngineTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        Db().Execute({"CREATE TABLE Measures (ID INT PRIMARY KEY, Reading DOUBLE PRECISION, Price NUMERIC(19,4), "
                      "Tally INT, Small SMALLINT, Total BIGINT, Fee NUMERIC(10,4))"});
        alice->AddRecordTable(MeasureType, "Measures", "ID");
    }

    std::unique_ptr<TDBGenericAccessInternal> Measure() { return alice->Make<TDBGenericAccessInternal>(MeasureType); }

    // What the engine itself holds for the reading of a measure, read back as a double.
    double StoredReading(int key)
    {
        double value = 0;
        const std::string text = Db().Scalar("SELECT Reading FROM Measures WHERE ID = " + std::to_string(key));
        EXPECT_TRUE(fw::TryStrToFloat(text, value)) << text;
        return value;
    }
};

std::string Bits(double value)
{
    return fw::FloatToStrExact(value) + " (bits " + std::to_string(std::bit_cast<std::uint64_t>(value)) + ")";
}

// The value a float column keeps of what it is given: one within 1e-16 of 0 is 0.
double Kept(double value)
{
    return std::fabs(value) < 9e-17 ? 0.0 : value;
}

// The edge values of the doubles, those that 15 digits do not tell apart from their
// neighbours, and seeded random bit patterns (finite ones) of every magnitude.
std::vector<double> EdgeAndRandomDoubles(unsigned seed)
{
    using limits = std::numeric_limits<double>;
    std::vector<double> values{limits::max(),
                               -limits::max(),
                               std::nextafter(limits::max(), 0.0),
                               limits::min(),
                               -limits::min(),
                               limits::denorm_min(),
                               -0.0,
                               0.0,
                               0.1,
                               0.2 + 0.1,
                               1.0 / 3.0,
                               -2.0 / 3.0,
                               1e15,
                               1e15 + 0.125,
                               999999999999999.9,
                               1e16,
                               1e16 + 2,
                               9007199254740993.0,
                               123456789012345.67,
                               1.5e-16,
                               1e-15,
                               std::nextafter(1.0, 2.0),
                               1e22,
                               1e300 / 7};
    std::mt19937_64 random(seed);
    while (values.size() < 160) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value) && (std::fabs(value) >= 1e-15 || std::fabs(value) < 1e-17)) {
            values.push_back(value);
        }
    }
    return values;
}

} // namespace

TEST_P(FloatValuesTest, EveryFiniteDoubleComesBackBitForBitWhenInsertedAndWhenUpdated)
{
    const std::vector<double> values = EdgeAndRandomDoubles(20250101);
    int key = 0;
    for (const double value : values) {
        ++key;
        SCOPED_TRACE("value " + Bits(value));
        auto measure = Measure();
        measure->SetKeyValue(key);
        measure->SetVariant("Reading", fw::Variant(value));
        ASSERT_TRUE(measure->Save());
        const double kept = Kept(value);
        auto loaded = Measure();
        ASSERT_TRUE(loaded->Load(key));
        EXPECT_EQ(Bits(loaded->Fields().FieldByName("Reading")->AsFloat()), Bits(kept));
        EXPECT_EQ(Bits(StoredReading(key)), Bits(kept));
    }
    // Updated: each measure takes the value of the next.
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        const double value = values[(static_cast<std::size_t>(i) + 1) % values.size()];
        SCOPED_TRACE("value " + Bits(value));
        auto measure = Measure();
        ASSERT_TRUE(measure->Load(i + 1));
        measure->SetVariant("Reading", fw::Variant(value));
        ASSERT_TRUE(measure->Save());
        auto loaded = Measure();
        ASSERT_TRUE(loaded->Load(i + 1));
        EXPECT_EQ(Bits(loaded->Fields().FieldByName("Reading")->AsFloat()), Bits(Kept(value)));
    }
}

TEST_P(FloatValuesTest, CurrencyAndIntegersComeBackExactlyOrAreRefusedNamingTheFieldBeforeAnythingIsWritten)
{
    using limits = std::numeric_limits<std::int64_t>;
    constexpr std::int64_t twoTo53 = std::int64_t{1} << 53;
    // Currency in units of 1/10000. SQLite's column keeps a whole amount as an integer and
    // any other as a double: amounts the nearest double does not give back are refused
    // there. PostgreSQL's NUMERIC(19,4) holds every one; a NUMERIC(10,4) six whole digits.
    struct Edge {
        const char* Column;
        std::int64_t Value;
        bool KeptOnSqlite;
        bool KeptOnPostgres;
    };
    const std::vector<Edge> edges{
        {"Price", 0, true, true},
        {"Price", 1, true, true},
        {"Price", -1, true, true},
        {"Price", 5, true, true},
        {"Price", 123456789012, true, true},
        {"Price", 3999999999999999, true, true},
        {"Price", -3999999999999999, true, true},
        {"Price", twoTo53 - 1, true, true},
        {"Price", twoTo53, true, true},
        {"Price", twoTo53 + 1, false, true},
        {"Price", 123456789012345678, false, true},
        {"Price", limits::max() / 10000 * 10000, true, true},
        {"Price", limits::min() / 10000 * 10000, true, true},
        {"Price", limits::max(), false, true},
        {"Price", limits::min(), false, true},
        {"Tally", 2147483647, true, true},
        {"Tally", -2147483647 - 1, true, true},
        {"Tally", 2147483648, false, false},
        {"Tally", -2147483649, false, false},
        {"Tally", 3000000000, false, false},
        {"Small", 32767, true, true},
        {"Small", -32768, true, true},
        {"Small", 32768, false, false},
        {"Small", -32769, false, false},
        {"Total", limits::max(), true, true},
        {"Total", limits::min(), true, true},
        {"Fee", 9999999999, true, true},
        {"Fee", -10000000000, false, false},
    };
    const auto set = [](TDBGenericAccessInternal& measure, const Edge& edge) {
        TDBGenericField& field = *measure.Fields().FieldByName(edge.Column);
        field.DataType() == dbfCurrency ? field.SetAsCurrency(edge.Value) : field.SetAsInteger(edge.Value);
    };
    const auto value = [](const TDBGenericAccessInternal& measure, const char* column) {
        const TDBGenericField& field = *measure.Fields().FieldByName(column);
        return field.DataType() == dbfCurrency ? field.AsCurrency() : field.AsInteger();
    };
    auto first = Measure();
    first->SetKeyValue(1);
    ASSERT_TRUE(first->Save());
    // Measure 1 is updated to every value; each edge also inserts a measure of its own.
    std::map<std::string, std::int64_t> updated{{"Price", 0}, {"Tally", 0}, {"Small", 0}, {"Total", 0}, {"Fee", 0}};
    std::map<int, Edge> inserted;
    int key = 1;
    for (const Edge& edge : edges) {
        ++key;
        const bool kept = IsPostgres() ? edge.KeptOnPostgres : edge.KeptOnSqlite;
        SCOPED_TRACE(std::string(edge.Column) + " " + std::to_string(edge.Value));
        auto measure = Measure();
        measure->SetKeyValue(key);
        set(*measure, edge);
        auto again = Measure();
        ASSERT_TRUE(again->Load(1));
        set(*again, edge);
        if (kept) {
            EXPECT_TRUE(measure->Save());
            EXPECT_TRUE(again->Save());
            inserted.emplace(key, edge);
            updated[edge.Column] = edge.Value;
            continue;
        }
        for (auto* refused : {measure.get(), again.get()}) {
            const FirstRecord failure = FailureOf([&] { refused->Save(); });
            EXPECT_EQ(failure.Code, 20);
            // PostgreSQL's catalog names the column in lower case.
            EXPECT_NE(fw::LowerCase(failure.All).find("<" + fw::LowerCase(edge.Column) + ">"), std::string::npos)
                << failure.All;
        }
        // Nor is it written as a named column, reported as any failure of that write is.
        const FirstRecord alone = FailureOf([&] { again->Handler().UpdateFields({edge.Column}); });
        EXPECT_EQ(alone.Code, 66);
        EXPECT_NE(fw::LowerCase(alone.All).find("<" + fw::LowerCase(edge.Column) + ">"), std::string::npos);
        // Nor can a duplicate test look for it: the value does not fit its column.
        const std::string text = again->Fields().FieldByName(edge.Column)->AsString();
        EXPECT_EQ(FailureOf([&] { again->Handler().CheckDuplicate({edge.Column}, {text}, false); }).Code, 60);
        EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM Measures WHERE ID = " + std::to_string(key)), "0");
    }

    // Every kept value comes back, loaded one by one and in a list of the table.
    auto loaded = Measure();
    ASSERT_TRUE(loaded->Load(1));
    for (const auto& [column, expected] : updated) {
        EXPECT_EQ(value(*loaded, column.c_str()), expected) << column;
    }
    for (const auto& [id, edge] : inserted) {
        ASSERT_TRUE(loaded->Load(id));
        EXPECT_EQ(value(*loaded, edge.Column), edge.Value) << edge.Column;
        // Found again by its text, as a duplicate test writes it.
        const std::string text = loaded->Fields().FieldByName(edge.Column)->AsString();
        EXPECT_EQ(loaded->Handler().CheckDuplicate({"ID", edge.Column}, {std::to_string(id), text}, false), 1) << text;
    }
    LoomList list(alice->info.DefaultSession(), MeasureType);
    list.order = "ID";
    ASSERT_TRUE(list.LoadCondition(""));
    ASSERT_EQ(list.Count(), static_cast<int>(inserted.size()) + 1);
    int item = 1;
    for (const auto& [id, edge] : inserted) {
        const auto& measure = dynamic_cast<const TDBGenericAccessInternal&>(*list.Items(item++));
        EXPECT_EQ(measure.KeyValue(), id);
        EXPECT_EQ(value(measure, edge.Column), edge.Value) << edge.Column << " " << edge.Value;
    }
}

TEST_P(FloatValuesTest, InfinityAndNaNAreRefusedNamingTheFieldAndNothingIsWritten)
{
    for (const double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(fw::FloatToStr(value));
        auto measure = Measure();
        measure->SetKeyValue(1);
        measure->SetVariant("Reading", fw::Variant(value));
        std::string messages;
        int code = -1;
        try {
            measure->Save();
        } catch (const TGenericException& error) {
            code = error.GetInfo(0)->Code;
            for (int i = 0; i < error.InfoCount(); ++i) {
                messages += error.GetInfo(i)->Message + "\n";
            }
        }
        EXPECT_EQ(code, 20);
        // PostgreSQL's catalog names the column in lower case.
        EXPECT_NE(fw::LowerCase(messages).find("<reading>"), std::string::npos) << messages;
        EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM Measures"), "0");
    }
    // A stored measure keeps its value when a later save is refused.
    auto measure = Measure();
    measure->SetKeyValue(2);
    measure->SetVariant("Reading", fw::Variant(2.5));
    ASSERT_TRUE(measure->Save());
    measure->SetVariant("Reading", fw::Variant(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(FailureOf([&] { measure->Save(); }).Code, 20);
    EXPECT_EQ(StoredReading(2), 2.5);
}

TAVELIN_ON_BOTH_ENGINES(FloatValuesTest);
