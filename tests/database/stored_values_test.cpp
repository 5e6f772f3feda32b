#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/core/datetime.h"
#include "framework/core/encoding.h"
#include "framework/core/strings.h"
#include "record_support.h"

// What the layer writes comes back as it was given, on both engines: texts with any run
// of delimiters, texts longer than their column (cut by characters), date-times in the
// default date format.

namespace {

constexpr int NoteType = 7;

// The first `count` characters (code points) of a UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t count)
{
    std::string result;
    std::size_t pos = 0;
    for (std::size_t taken = 0; taken < count && pos < text.size(); ++taken) {
        fw::AppendUtf8(result, fw::DecodeUtf8(text, pos));
    }
    return result;
}

class StoredValuesTest : public RecordEngineTest {
protected:
    void SetUp() override
    {
        RecordEngineTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // Notes: a tag of three characters and a body of 400.
        Db().Execute({"CREATE TABLE Notes (ID INT PRIMARY KEY, Tag VARCHAR(3) NOT NULL DEFAULT '', "
                      "Body VARCHAR(400) NOT NULL DEFAULT '')"});
        alice->AddRecordTable(NoteType, "Notes", "ID");
    }

    std::unique_ptr<TDBGenericAccessInternal> Note() { return alice->Make<TDBGenericAccessInternal>(NoteType); }

    // Saves a note of the key with the texts, then reads it back in a record of its own.
    std::unique_ptr<TDBGenericAccessInternal> SavedAndLoaded(int key, const std::string& tag, const std::string& body)
    {
        auto note = Note();
        note->SetKeyValue(key);
        note->SetText("Tag", tag);
        note->SetText("Body", body);
        EXPECT_TRUE(note->Save()) << body;
        auto loaded = Note();
        EXPECT_TRUE(loaded->Load(key)) << body;
        return loaded;
    }
};

} // namespace

TEST_P(StoredValuesTest, RunsOfDelimitersComeBackByteForByteWhereverTheLayerWritesThem)
{
    // Field values.
    const std::vector<std::string> names{"a''b", "O''Brien", "5''", "''", "'", "x'''y", "''''", "it's"};
    int key = 0;
    for (const std::string& name : names) {
        auto loom = alice->Loom();
        loom->SetKeyValue(++key);
        loom->SetText("Name", name);
        ASSERT_TRUE(loom->Save()) << name;
        auto loaded = alice->Loom();
        ASSERT_TRUE(loaded->Load(key)) << name;
        EXPECT_EQ(loaded->AsText("Name"), name);
        EXPECT_EQ(Db().Scalar("SELECT Name FROM Looms WHERE ID = " + std::to_string(key)), name);
    }

    // Key names: stored upper-cased, found again by the next draw.
    EXPECT_EQ(alice->info.RecordKey().GetKey("a''b"), 1);
    EXPECT_EQ(alice->info.RecordKey().GetKey("a''b"), 2);
    EXPECT_EQ(Db().Scalar("SELECT KeyName FROM Key_Registry WHERE LastValue = 2"), "A''B");

    // Lock key texts.
    EXPECT_EQ(alice->info.LockRecord("Looms", "k''1"), 1);
    EXPECT_EQ(Db().Scalar("SELECT Keys FROM Data_Locks"), "k''1");
    EXPECT_EQ(alice->info.UnlockRecord("Looms", "k''1"), 0);
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM Data_Locks"), "0");

    // Exception-log texts.
    alice->RegisterExceptionLog();
    FailureOf([&] { alice->info.GetTableByName("Ma''am"); });
    EXPECT_TRUE(Db().Scalar("SELECT Comment FROM Exception_Log").starts_with("No information for table Ma''am found."))
        << Db().Scalar("SELECT Comment FROM Exception_Log");
}

TEST_P(StoredValuesTest, ATextLongerThanItsColumnIsCutByCharacters)
{
    auto loaded = SavedAndLoaded(1, "Grüße", "Grüße");
    EXPECT_EQ(loaded->AsText("Tag"), "Grü");
    EXPECT_EQ(loaded->AsText("Body"), "Grüße");
    EXPECT_EQ(Db().Scalar("SELECT Tag FROM Notes"), "Grü");
    // Characters of four bytes, and a cut right behind a character of three.
    EXPECT_EQ(SavedAndLoaded(2, "😀😀😀😀", "")->AsText("Tag"), "😀😀😀");
    EXPECT_EQ(SavedAndLoaded(3, "a€bc", "")->AsText("Tag"), "a€b");
}

TEST_P(StoredValuesTest, RandomTextsComeBackAsTheyWereOrCutByCharacters)
{
    // Pieces that have broken quoting, escaping and cutting before: delimiters alone and
    // in runs, backslashes (escapes on some engines), SQL punctuation, and characters of
    // two, three and four bytes.
    const std::vector<std::string> pieces{"'",  "''", "'''", "\\", "\\'", "\"", "a",  "Z", " ",  "ü",
                                          "ß",  "€",  "😀", "%",  "_",   ";",  "--", "/*", "\t", "0"};
    unsigned seed = 20240615;
    if (const char* given = std::getenv("TAVELIN_SEED")) {
        seed = static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    }
    SCOPED_TRACE("seed " + std::to_string(seed) + " (TAVELIN_SEED repeats a run)");
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 60);
    for (int key = 1; key <= 40; ++key) {
        std::string text;
        for (int n = length(random); n > 0; --n) {
            text += pieces[piece(random)];
        }
        // Text values are stored trimmed, and so is the part a cut leaves.
        const std::string expected = fw::Trim(text);
        auto loaded = SavedAndLoaded(key, text, text);
        EXPECT_EQ(loaded->AsText("Body"), expected) << "text " << key << ": " << text;
        EXPECT_EQ(loaded->AsText("Tag"), fw::Trim(FirstCharacters(expected, 3))) << "text " << key << ": " << text;
        EXPECT_EQ(Db().Scalar("SELECT Body FROM Notes WHERE ID = " + std::to_string(key)), expected);
    }
}

TEST_P(StoredValuesTest, DateTimesInTheDefaultFormatReadBackCompareAndSort)
{
    alice->info.SetDBDateFormat(TDBGenericInfo().DBDateFormat());
    ASSERT_EQ(alice->info.DBDateFormat(), "MM/DD/YYYY");
    SetToday(2025, 6, 30);
    const fw::DateTime newYearsEve = fw::ComposeDateTime(fw::EncodeDate(2024, 12, 31), fw::EncodeTime(23, 59, 58));
    const fw::DateTime newYear = fw::EncodeDate(2025, 1, 1);
    const fw::DateTime secondNoon = fw::ComposeDateTime(fw::EncodeDate(2025, 1, 2), fw::EncodeTime(12, 0, 0));
    const std::vector<std::pair<std::string, fw::DateTime>> looms{
        {"Eve", newYearsEve}, {"Second", secondNoon}, {"First", newYear}};
    int key = 0;
    for (const auto& [name, made] : looms) {
        auto loom = alice->Loom();
        loom->SetKeyValue(++key);
        loom->SetText("Name", name);
        loom->SetVariant("Made", fw::Variant(fw::varDate, made));
        ASSERT_TRUE(loom->Save()) << name;
        ASSERT_TRUE(loom->Handler().SaveToHistory("20250101")) << name;
    }

    // Read back.
    for (int id = 1; id <= 3; ++id) {
        auto loaded = alice->Loom();
        ASSERT_TRUE(loaded->Load(id));
        EXPECT_DOUBLE_EQ(loaded->Fields().FieldByName("Made")->AsDateTime(), looms[id - 1].second);
    }
    // On both engines the literal runs from year to second, whatever the format says.
    EXPECT_EQ(alice->info.DateTimeToSQL(newYearsEve), "'2024-12-31 23:59:58'");
    // Compared and ordered by time, in the engine.
    const std::string afterNewYear = "Made > " + alice->info.DateTimeToSQL(newYear);
    EXPECT_EQ(Rows("SELECT Name FROM Looms WHERE " + afterNewYear), std::vector<std::string>{"Second"});
    EXPECT_EQ(Rows("SELECT Name FROM Looms ORDER BY Made"), (std::vector<std::string>{"Eve", "First", "Second"}));
    // A history load by date and a condition on the date-time finds the one period it means.
    auto loom = alice->Loom();
    ASSERT_TRUE(loom->Handler().LoadFromHistoryCondition(afterNewYear, "20250101"));
    EXPECT_EQ(loom->AsText("Name"), "Second");
    EXPECT_DOUBLE_EQ(loom->Fields().FieldByName("Made")->AsDateTime(), secondNoon);
}

TEST_P(StoredValuesTest, ATextEndsAtItsFirstNulAndIsSavedAndLoadedSo)
{
    using namespace std::string_literals;
    const std::vector<std::pair<std::string, std::string>> texts{
        {"ab\0cd"s, "ab"}, {"ab \0cd"s, "ab"}, {"\0cd"s, ""}, {"x\0\0"s, "x"}, {"\xC3\xA4\0\xC3\xB6"s, "\xC3\xA4"}};
    int key = 0;
    for (const auto& [given, held] : texts) {
        ++key;
        SCOPED_TRACE("text " + std::to_string(key));
        auto loom = alice->Loom();
        loom->SetKeyValue(key);
        if (key % 2 == 0) {
            loom->SetVariant("Name", fw::Variant(given));
        } else {
            loom->SetText("Name", given);
        }
        EXPECT_EQ(loom->AsText("Name"), held);
        ASSERT_TRUE(loom->Save());
        auto loaded = alice->Loom();
        ASSERT_TRUE(loaded->Load(key));
        EXPECT_EQ(loaded->AsText("Name"), held);
        EXPECT_EQ(Db().Scalar("SELECT Name FROM Looms WHERE ID = " + std::to_string(key)), held);
        // Written again over the loaded text, it is no change.
        loaded->SetText("Name", given);
        EXPECT_FALSE(loaded->Fields().FieldByName("Name")->Modified());
    }
    // A changed text with a NUL updates the row to the part before it.
    auto loom = alice->Loom();
    ASSERT_TRUE(loom->Load(1));
    loom->SetText("Name", "Weft\0Warp"s);
    ASSERT_TRUE(loom->Save());
    EXPECT_EQ(Db().Scalar("SELECT Name FROM Looms WHERE ID = 1"), "Weft");
}

TAVELIN_ON_BOTH_ENGINES(StoredValuesTest);
