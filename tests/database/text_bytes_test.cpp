#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/encoding.h"
#include "record_support.h"

// Texts come back from both engines byte for byte, also those that begin with a byte-order
// mark (U+FEFF), which a UTF-8 decoder may take for an encoding sign and drop.

namespace {

const std::string Mark = "\xEF\xBB\xBF";

class TextBytesTest : public RecordEngineTest {};

// Every noncharacter (U+FDD0 to U+FDEF, and the last two code points of each plane), the
// edges of each length of UTF-8 and of the surrogate range (the code points beside it),
// characters of four bytes and the replacement character itself.
std::vector<char32_t> AwkwardCodePoints()
{
    std::vector<char32_t> points;
    for (char32_t c = 0xFDD0; c <= 0xFDEF; ++c) {
        points.push_back(c);
    }
    for (char32_t plane = 0; plane <= 0x10; ++plane) {
        points.push_back(plane * 0x10000 + 0xFFFE);
        points.push_back(plane * 0x10000 + 0xFFFF);
    }
    for (const char32_t c : {0x7FU, 0x80U, 0x7FFU, 0x800U, 0xD7FFU, 0xE000U, 0xFFFDU, 0xFEFFU, 0x10000U, 0x1F600U,
                             0x10FFFDU}) {
        points.push_back(c);
    }
    return points;
}

} // namespace

TEST_P(TextBytesTest, EveryValidCodePointComesBackAsItsBytesInVarcharAndTextColumns)
{
    Db().Execute({"CREATE TABLE Memos (ID INT PRIMARY KEY, Body TEXT NOT NULL DEFAULT '')"});
    alice->AddRecordTable(9, "Memos", "ID");
    std::string all = Mark;
    int key = 0;
    for (const char32_t point : AwkwardCodePoints()) {
        std::string character;
        fw::AppendUtf8(character, point);
        all += character;
        const std::string name = Mark + "a" + character + "b";
        SCOPED_TRACE("U+" + std::to_string(static_cast<unsigned>(point)));
        auto loom = alice->Loom();
        loom->SetKeyValue(++key);
        loom->SetText("Name", name);
        ASSERT_TRUE(loom->Save());
        auto loaded = alice->Loom();
        ASSERT_TRUE(loaded->Load(key));
        EXPECT_EQ(loaded->AsText("Name"), name);
        EXPECT_FALSE(loaded->IsModified());
        EXPECT_EQ(Db().Scalar("SELECT Name FROM Looms WHERE ID = " + std::to_string(key)), name);
    }
    auto memo = alice->Make<TDBGenericAccessInternal>(9);
    memo->SetKeyValue(1);
    memo->SetText("Body", all);
    ASSERT_TRUE(memo->Save());
    auto loadedMemo = alice->Make<TDBGenericAccessInternal>(9);
    ASSERT_TRUE(loadedMemo->Load(1));
    EXPECT_EQ(loadedMemo->AsText("Body"), all);
    // A condition on the bytes finds the row: the engine holds them, not a stand-in.
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM Memos WHERE Body = '" + all + "'"), "1");

    // A list reads every row of one result.
    LoomList list(alice->info.DefaultSession());
    list.order = "ID";
    ASSERT_TRUE(list.LoadCondition(""));
    const std::vector<std::string> names = list.Names();
    ASSERT_EQ(static_cast<int>(names.size()), key);
    int index = 0;
    for (const char32_t point : AwkwardCodePoints()) {
        std::string character;
        fw::AppendUtf8(character, point);
        EXPECT_EQ(names[static_cast<std::size_t>(index++)], Mark + "a" + character + "b");
    }
}

TEST_P(TextBytesTest, ATextBeginningWithAByteOrderMarkComesBackWhole)
{
    auto loom = alice->Loom();
    loom->SetText("Name", Mark + "Warp");
    ASSERT_TRUE(loom->Save());
    // The plain query of our database interface reads it as written.
    EXPECT_EQ(Db().Scalar("SELECT Name FROM Looms"), Mark + "Warp");
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM Looms WHERE Name = '" + Mark + "Warp'"), "1");

    auto again = alice->Loom();
    ASSERT_TRUE(again->Load(loom->KeyValue()));
    EXPECT_EQ(again->AsText("Name"), Mark + "Warp");
    // Reading it did not change it: a save sends nothing, and the row keeps the mark.
    EXPECT_FALSE(again->IsModified());
    again->SetInteger("Qty", 2);
    ASSERT_TRUE(again->Save());
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM Looms WHERE Name = '" + Mark + "Warp'"), "1");

    LoomList list(alice->info.DefaultSession());
    list.order = "ID";
    ASSERT_TRUE(list.LoadCondition(""));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(dynamic_cast<TDBGenericAccessInternal&>(*list.Items(0)).AsText("Name"), Mark + "Warp");
}

TEST_P(TextBytesTest, EveryRowOfAListKeepsTheMark)
{
    Db().Execute({"INSERT INTO Looms (ID, Name) VALUES (1, '" + Mark + "One')",
                  "INSERT INTO Looms (ID, Name) VALUES (2, '" + Mark + "Two')",
                  "INSERT INTO Looms (ID, Name) VALUES (3, '" + Mark + "Three')"});
    LoomList list(alice->info.DefaultSession());
    list.order = "ID";
    ASSERT_TRUE(list.LoadCondition(""));
    EXPECT_EQ(list.Names(), (std::vector<std::string>{Mark + "One", Mark + "Two", Mark + "Three"}));
    EXPECT_EQ(Rows("SELECT Name FROM Looms ORDER BY ID"),
              (std::vector<std::string>{Mark + "One", Mark + "Two", Mark + "Three"}));
}

TEST_P(TextBytesTest, UpdateFieldsAndLoadFieldsKeepTheMark)
{
    Db().Execute({"INSERT INTO Looms (ID, Name, Qty) VALUES (1, 'Warp', 1)"});
    auto loom = alice->Loom();
    ASSERT_TRUE(loom->Load(1));
    loom->SetText("Name", Mark + Mark + "Weft");
    ASSERT_TRUE(loom->Handler().UpdateFields({"Name"}));
    EXPECT_EQ(Db().Scalar("SELECT Name FROM Looms"), Mark + Mark + "Weft");
    ASSERT_TRUE(loom->Handler().LoadFields({"Name"}, {}));
    EXPECT_EQ(loom->AsText("Name"), Mark + Mark + "Weft");
}

TEST_P(TextBytesTest, ARecordKeyedByAMarkedTextIsFoundAndChangedInItsOwnRow)
{
    Db().Execute({"INSERT INTO Threads (LoomID, Hole, Colour) VALUES (1, '" + Mark + "A', 'red')"});
    auto thread = alice->Thread();
    ASSERT_TRUE(thread->Handler().Load(fw::Variant::Array({fw::Variant(1), fw::Variant(Mark + "A")}), {}));
    EXPECT_EQ(thread->AsText("Hole"), Mark + "A");
    thread->SetText("Colour", "blue");
    ASSERT_TRUE(thread->Save());
    EXPECT_EQ(Rows("SELECT Hole, Colour FROM Threads"), std::vector<std::string>{Mark + "A|blue"});
}

TEST_P(TextBytesTest, LocksOfAMarkedKeyAndOfAMarkedUserCountAndGoAway)
{
    EXPECT_EQ(alice->info.LockRecord("Looms", Mark + "7"), 1);
    EXPECT_EQ(alice->info.LockRecord("Looms", Mark + "7"), 2);
    EXPECT_EQ(alice->info.UnlockRecord("Looms", Mark + "7"), 1);
    EXPECT_EQ(alice->info.UnlockRecord("Looms", Mark + "7"), 0);
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM Data_Locks"), "0");

    // The holder's name is read back and compared with the one who asks.
    EXPECT_EQ(alice->info.LockRecord("Looms", "8", Mark + "carol"), 1);
    EXPECT_EQ(alice->info.LockRecord("Looms", "8", Mark + "carol"), 2);
    EXPECT_TRUE(alice->info.CanWriteRecord("Looms", "8", Mark + "carol"));
    EXPECT_EQ(alice->info.UnlockRecord("Looms", "8", false, Mark + "carol"), 1);
    EXPECT_EQ(alice->info.UnlockRecord("Looms", "8", false, Mark + "carol"), 0);
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM Data_Locks"), "0");
}

TEST_P(TextBytesTest, AKeyNameBeginningWithTheMarkKeepsItsOneRow)
{
    TDBGenericRecordKey& keys = alice->info.RecordKey();
    EXPECT_EQ(keys.GetKey(Mark + "\xC3\xB6se"), 1);
    EXPECT_EQ(keys.GetKey(Mark + "\xC3\x96SE"), 2);
    EXPECT_EQ(keys.GetKey("\xC3\x96SE"), 1);
    EXPECT_EQ(Db().Scalar("SELECT KeyName FROM Key_Registry WHERE LastValue = 1"), "\xC3\x96SE");
    EXPECT_EQ(Db().Scalar("SELECT KeyName FROM Key_Registry WHERE LastValue = 2"), Mark + "\xC3\x96SE");
}

TAVELIN_ON_BOTH_ENGINES(TextBytesTest);
