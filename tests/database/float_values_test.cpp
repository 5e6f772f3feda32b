#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/core/strings.h"
#include "record_support.h"

// Floating-point and currency values come back from both engines as the very values the
// record held: the statements carry the digits that read back as the same double, and a
// value no engine can keep (infinity, NaN) is refused, naming its field, before anything
// is written.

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
        Db().Execute({"CREATE TABLE Measures (ID INT PRIMARY KEY, Reading DOUBLE PRECISION, Price NUMERIC(19,4))"});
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

TEST_P(FloatValuesTest, CurrencyComesBackToTheLastOfItsFourDecimals)
{
    const std::vector<std::int64_t> units{1, -1, 10000, 123456789012, -123456789012, 3999999999999999,
                                          -3999999999999999, 999999999999999, 5};
    int key = 0;
    for (const std::int64_t amount : units) {
        ++key;
        SCOPED_TRACE("units " + std::to_string(amount));
        auto measure = Measure();
        measure->SetKeyValue(key);
        measure->Fields().FieldByName("Price")->SetAsCurrency(amount);
        ASSERT_TRUE(measure->Save());
        auto loaded = Measure();
        ASSERT_TRUE(loaded->Load(key));
        EXPECT_EQ(loaded->Fields().FieldByName("Price")->AsCurrency(), amount);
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
