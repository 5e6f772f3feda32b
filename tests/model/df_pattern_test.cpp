/*
 * Tests the double-face pattern: a grid of set or clear cells with one column per card, whose row
 * 0 is the bottom picture row. The tests cover the grid's addressing, its size limits, writing and
 * reading its XML, turning it into a threaded pattern, and copying it. Most tests either build a
 * pattern through its setters or read a small document into it through ReadInto and DFDocument.
 * ErrorOf catches the TGenericException that a refused input raises, so that each test can compare
 * its message. PatternXML compares two patterns by the text of their saved XML.
 */
#include <gtest/gtest.h>

#include "support/model_file_test.h"
#include "support/pick_texts.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/generic_exception.h"
#include "foundation/xml_node.h"
#include "framework/core/file_io.h"
#include "model/df_pattern.h"
#include "model/model_state.h"
#include "model/pattern_limits.h"
#include "model/threaded_pattern.h"
#include "model/twill_pattern.h"
#include "model/twist_pattern.h"
#include "model/user_settings.h"
#include "model/weaving.h"

namespace {

// Builds the pattern's element under a fresh TWData root and returns the whole tree as text, so
// two patterns can be compared field for field through what they would save.
std::string PatternXML(const TTWPatternBase& pattern)
{
    TILXMLTree tree;
    pattern.BuildXML(CreateTWDataRoot(tree));
    return tree.BuildXML(true);
}

// Reads the pattern element of the document into the pattern.
void ReadInto(TTWPatternBase& pattern, const std::string& document)
{
    TILXMLTree tree;
    tree.ParseText(document);
    // The version is never read from the document's Version tag; 0 is passed instead.
    double version = 0;
    pattern.ExtractXML(tree.FindTag("TWData/Pattern", true), version);
}

// Wraps the given elements in a version 1.17 document whose pattern type is spelled "DoubleFace";
// the writer spells it "Doubleface", and the loader test shows that both spellings are taken.
std::string DFDocument(const std::string& content)
{
    return "<TWData><Version>1.17</Version><Pattern Type=\"DoubleFace\">" + content + "</Pattern></TWData>";
}

// Runs the action and returns the TGenericException it raises; an exception of any other type
// propagates to the test.
template <class Action>
TGenericException ErrorOf(Action action)
{
    try {
        action();
    } catch (const TGenericException& error) {
        return error;
    }
    // With no error, the test gets a non-fatal failure and an empty exception, so the caller's
    // checks on its message fail rather than crash.
    ADD_FAILURE() << "no error raised";
    return TGenericException("", nullptr, "", "");
}

// Appends count four-hole cards whose holes 0 and 1 take colour 1 and holes 2 and 3 take colour 2,
// as the golden file shows; release hands each card to the list.
void AddCards(TTWCardList& cards, int count)
{
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<TTWCardBase> card = CreateCard(4);
        for (int hole = 0; hole < 4; ++hole) {
            card->SetHoleColour(hole, hole < 2 ? 1 : 2);
        }
        cards.Add(card.release());
    }
}

class DFPatternTest : public ModelFileTest {};

} // namespace

TEST_F(DFPatternTest, GridIsAddressedFromTheBottomAndIgnoresCellsOutside)
{
    TTWDFPattern pattern;
    pattern.SetSize(3, 2);
    // Of these five cells only (0,0) and (2,1) lie inside the 3 by 2 grid; the other three are
    // dropped without error.
    pattern.SetCell(0, 0, true);
    pattern.SetCell(2, 1, true);
    pattern.SetCell(3, 0, true);
    pattern.SetCell(-1, 1, true);
    pattern.SetCell(0, 2, true);
    // Row 0 is the bottom picture row.
    EXPECT_EQ(fw::Bitmap::Black, pattern.Grid().Pixel(0, 1));
    EXPECT_EQ(fw::Bitmap::Black, pattern.Grid().Pixel(2, 0));
    EXPECT_TRUE(pattern.GetCell(0, 0));
    EXPECT_FALSE(pattern.GetCell(0, 1));
    EXPECT_FALSE(pattern.GetCell(-1, 0));
    EXPECT_FALSE(pattern.GetCell(3, 0));
    EXPECT_FALSE(pattern.GetCell(0, 2));

    // On both rows the first card starts a run, and so does the set cell (2,1) after two clear
    // ones; a coordinate outside the grid never does.
    EXPECT_TRUE(pattern.IsRunStart(0, 0));
    EXPECT_TRUE(pattern.IsRunStart(0, 1));
    EXPECT_FALSE(pattern.IsRunStart(1, 0));
    EXPECT_FALSE(pattern.IsRunStart(1, 1));
    EXPECT_TRUE(pattern.IsRunStart(2, 1));
    EXPECT_FALSE(pattern.IsRunStart(0, -1));
    EXPECT_FALSE(pattern.IsRunStart(0, 2));
    EXPECT_FALSE(pattern.IsRunStart(3, 0));

    // The card count is the width, 3; the pick count is two per row, 2 x 2 = 4, and it stays 4
    // with six colours.
    EXPECT_EQ(3, pattern.GetCardCount());
    EXPECT_EQ(4, pattern.GetPickCount());
    pattern.SetColourCount(6);
    EXPECT_EQ(4, pattern.GetPickCount());
    // A colour count the pattern does not take becomes 2 rather than keeping the previous 6; a 3
    // read from a file does the same.
    pattern.SetColourCount(5);
    EXPECT_EQ(2, pattern.ColourCount());
}

TEST_F(DFPatternTest, SizesBeyondAnyBandAreRefusedBeforeAllocating)
{
    TTWDFPattern pattern;
    pattern.SetSize(4, 5);
    pattern.SetCell(1, 4, true);

    // Each refusal names the class and method in its first info entry and gives the limit in its
    // message.
    TGenericException wide = ErrorOf([&] { pattern.SetWidth(1'001); });
    EXPECT_EQ("Invalid pattern width (1001).\r\nA pattern has at most 1000 cards.", wide.Message());
    EXPECT_EQ("TTWDFPattern", wide.GetInfo(0)->SenderName);
    EXPECT_EQ("SetWidth", wide.GetInfo(0)->MethodName);
    EXPECT_EQ("Invalid pattern length (1000001).\r\nA pattern has at most 1000000 rows.",
              ErrorOf([&] { pattern.SetLength(1'000'001); }).Message());
    // No more cells than a file may hold, so that whatever is made opens again once saved.
    EXPECT_EQ("Pattern too large (1000 x 1000000 cells).\r\nA pattern has at most " + std::to_string(MaxDesignCells)
                  + " cells.",
              ErrorOf([&] { pattern.SetSize(1'000, 1'000'000); }).Message());
    // A refused size leaves the pattern as it was.
    EXPECT_EQ(4, pattern.Width());
    EXPECT_EQ(5, pattern.Length());
    EXPECT_TRUE(pattern.GetCell(1, 4));

    // A negative width is not refused but becomes 0, which empties the grid.
    pattern.SetWidth(-3);
    EXPECT_EQ(0, pattern.Width());
    EXPECT_EQ(0, pattern.Grid().Width());
    EXPECT_FALSE(pattern.GetCell(0, 0));
}

TEST_F(DFPatternTest, ResizingKeepsThePictureAnchoredAtItsTopLeftCorner)
{
    TTWDFPattern pattern;
    pattern.SetSize(2, 2);
    pattern.SetCell(1, 1, true);
    // Growing from 2 to 3 rows adds the new row at the bottom, so the top row's cell at (1,1) is
    // now found at (1,2).
    pattern.SetLength(3);
    // The picture's top row stays on top, so the set cell moves up one design row.
    EXPECT_TRUE(pattern.GetCell(1, 2));
    EXPECT_FALSE(pattern.GetCell(1, 1));
    EXPECT_FALSE(pattern.GetCell(1, 0));
    // Narrowing to one card drops column 1, so widening again brings that column back clear.
    pattern.SetWidth(1);
    pattern.SetWidth(2);
    EXPECT_FALSE(pattern.GetCell(1, 2));
}

TEST_F(DFPatternTest, WritesRowsTopFirstAndSavesTheGoldenFile)
{
    TTWDFPattern pattern;
    pattern.SetName("Diamonds");
    pattern.SetSize(3, 2);
    pattern.SetCell(0, 0, true);
    pattern.SetCell(2, 1, true);
    pattern.SetColourCount(4);
    AddCards(pattern.Cards(), 1);
    pattern.Palette().SetSize(2);
    // Palette entry 1 is saved with Index 2 and the colour's bits as a signed 32-bit number:
    // 0x80000010 is -2147483648 + 16 = -2147483632.
    pattern.Palette().SetColour(1, 0x80000010);

    const std::string file = File("golden.tvl");
    // Rows are written top first, so P2 holds design row 1 ("..X", from cell (2,1)) and P1 holds
    // row 0 ("X..").
    pattern.SaveToFile(file);
    const std::string golden =
        "<TWData>\r\n"
        "  <Source>Tavelin</Source>\r\n"
        "  <Version>1.17</Version>\r\n"
        "  <Release/>\r\n"
        "  <Pattern Type=\"Doubleface\">\r\n"
        "    <Name><![CDATA[Diamonds]]></Name>\r\n"
        "    <Notes/>\r\n"
        "    <Selvedges>\r\n"
        "      <Left>\r\n"
        "        <Cards Count=\"0\"/>\r\n"
        "      </Left>\r\n"
        "      <Right>\r\n"
        "        <Cards Count=\"0\"/>\r\n"
        "      </Right>\r\n"
        "    </Selvedges>\r\n"
        "    <Width>3</Width>\r\n"
        "    <Length>2</Length>\r\n"
        "    <ColourCount>4</ColourCount>\r\n"
        "    <Cards Count=\"1\">\r\n"
        "      <Card Holes=\"4\" Number=\"1\">\r\n"
        "        <Holes Count=\"4\">\r\n"
        "          <Colour>1</Colour>\r\n"
        "          <Colour>1</Colour>\r\n"
        "          <Colour>2</Colour>\r\n"
        "          <Colour>2</Colour>\r\n"
        "        </Holes>\r\n"
        "        <Threading>S</Threading>\r\n"
        "      </Card>\r\n"
        "    </Cards>\r\n"
        "    <Palette Name=\"\" Size=\"2\">\r\n"
        "      <Colour Index=\"1\">0</Colour>\r\n"
        "      <Colour Index=\"2\">-2147483632</Colour>\r\n"
        "    </Palette>\r\n"
        "    <Data>\r\n"
        "      <P2>..X</P2>\r\n"
        "      <P1>X..</P1>\r\n"
        "    </Data>\r\n"
        "  </Pattern>\r\n"
        "</TWData>\r\n";
    EXPECT_EQ(golden, fw::ReadFileBytes(file));

    // Without cards and palette the size is followed directly by the rows.
    pattern.SetSaveCardsAndPalette(false);
    TILXMLTree tree;
    // BuildXML returns the pattern element it added, which is the element searched here.
    const TILXMLNode* element = pattern.BuildXML(CreateTWDataRoot(tree));
    EXPECT_EQ(nullptr, element->FindChild("Cards"));
    EXPECT_EQ(nullptr, element->FindChild("Palette"));
    EXPECT_EQ("Data", element->GetChild(element->ChildCount() - 1)->Tag());

    // The flag is turned back on so that the saved pattern's XML again holds its cards and
    // palette, as the loaded pattern's does.
    pattern.SetSaveCardsAndPalette(true);
    TTWDFPattern loaded;
    loaded.LoadFromFile(file);
    EXPECT_EQ(PatternXML(pattern), PatternXML(loaded));
}

TEST_F(DFPatternTest, ReadsRowsByTheirNumberAndSkipsWhatLiesOutside)
{
    TTWDFPattern pattern;
    pattern.SetSize(2, 2);
    pattern.SetCell(1, 1, true);
    AddCards(pattern.Cards(), 2);
    pattern.Palette().SetColour(0, 0x123456);
    // P0 and Px name no row; P9 lies beyond the length; the long P1 sets nothing beyond the
    // last column (none of them sets a cell there). P3 is missing: the top row keeps the old
    // top row's cell.
    ReadInto(pattern, DFDocument("<Width>3</Width><Length>3</Length><ColourCount>3</ColourCount><Data>"
                                 "<P0>...</P0><Px>.x.</Px><P9>...</P9><P2>F.x</P2><P1>.XX......</P1></Data>"));
    EXPECT_EQ(3, pattern.Width());
    EXPECT_EQ(3, pattern.Length());
    EXPECT_EQ(2, pattern.ColourCount());
    const std::vector<std::vector<bool>> rows{{false, true, true}, {true, false, false}, {false, true, false}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(rows[static_cast<size_t>(y)][static_cast<size_t>(x)], pattern.GetCell(x, y)) << x << "," << y;
        }
    }
    // Shortening drops the bottom row; the others keep their picture rows.
    ReadInto(pattern, DFDocument("<Width>3</Width><Length>2</Length><Data/>"));
    EXPECT_TRUE(pattern.GetCell(1, 1));
    EXPECT_TRUE(pattern.GetCell(0, 0));
    EXPECT_FALSE(pattern.GetCell(1, 0));
    // Without "Cards" and "Palette" the pattern keeps its own.
    EXPECT_EQ(2, pattern.Cards().Count());
    EXPECT_EQ(0x123456u, pattern.Palette().GetColour(0));

    // A size that is no number, or a negative one, would lose the file's cells and is refused;
    // a size left out is 0.
    EXPECT_EQ("Invalid count or size (-4) in <Length>.\r\nA count or size is never negative.",
              ErrorOf([&] { ReadInto(pattern, DFDocument("<Width>1</Width><Length>-4</Length>")); }).Message());
    EXPECT_EQ("Invalid count or size (x) in <Width>.\r\nA count or size is a whole number.",
              ErrorOf([&] { ReadInto(pattern, DFDocument("<Width>x</Width><Length>1</Length>")); }).Message());
    EXPECT_EQ("Invalid count or size () in <Length>.\r\nA count or size is a whole number.",
              ErrorOf([&] { ReadInto(pattern, DFDocument("<Length></Length>")); }).Message());
    // Width and Length left out read as 0, so the grid is emptied.
    ReadInto(pattern, DFDocument("<ColourCount>6</ColourCount>"));
    EXPECT_EQ(0, pattern.Width());
    EXPECT_EQ(0, pattern.Length());
    EXPECT_EQ(6, pattern.ColourCount());
    // With no ColourCount element the count goes back to 2, although the previous read set it to
    // 6. The cards read are six-hole cards that use the pattern's own palette.
    ReadInto(pattern, DFDocument("<Width>1</Width><Cards Count=\"1\"><Card Holes=\"6\"><Holes Count=\"6\"/></Card></Cards>"));
    EXPECT_EQ(2, pattern.ColourCount());
    EXPECT_EQ(6, pattern.Cards().HoleCount());
    EXPECT_EQ(&pattern.Palette(), pattern.Cards().Palette());

    const std::string absurd = DFDocument("<Width>4</Width><Length>2147483647</Length><Data><P2147483647>X</P2147483647>"
                                          "<P-2147483648>X</P-2147483648></Data>");
    // The length limit is checked before any row is read, so the rows named at the int extremes
    // are never reached.
    EXPECT_EQ("Invalid pattern length (2147483647).\r\nA pattern has at most 1000000 rows.",
              ErrorOf([&] { ReadInto(pattern, absurd); }).Message());
    // Rows whose number lies outside the grid are skipped when they set no cell, even at the int
    // minimum and maximum.
    ReadInto(pattern, DFDocument("<Width>1</Width><Length>1</Length><Data><P-2147483648>.</P-2147483648>"
                                 "<P2147483647>.</P2147483647></Data>"));
    EXPECT_FALSE(pattern.GetCell(0, 0));
}

TEST_F(DFPatternTest, RowsThatSetCellsOutsideTheGridAreRefused)
{
    // Such a cell could not be shown, and the next save would drop it.
    TTWDFPattern pattern;
    // A set cell in a row beyond the length is refused, and so is a set cell past the last card:
    // the F in the ninth place of a three-card row.
    EXPECT_EQ("Invalid row P9 of Data.\r\nThe design's rows are P1 to P3: a cell set in another row would be lost.",
              ErrorOf([&] {
                  ReadInto(pattern, DFDocument("<Width>3</Width><Length>3</Length><Data><P9>..X</P9></Data>"));
              }).Message());
    EXPECT_EQ("Invalid row P1 of Data (9 cells).\r\nThe design's cards are 1 to 3: a cell set beyond them would be lost.",
              ErrorOf([&] {
                  ReadInto(pattern, DFDocument("<Width>3</Width><Length>3</Length><Data><P1>.XX.....F</P1></Data>"));
              }).Message());
    // Each of these rows sets a cell where no row exists in a 1 by 1 grid: at row 0, at a name
    // with no number or no digits, at the int extremes, or at row 2.
    for (const char* row : {"<P0>X</P0>", "<Px>X</Px>", "<P>F</P>", "<P-2147483648>X</P-2147483648>",
                            "<P2147483647>X</P2147483647>", "<P2>X</P2>"}) {
        EXPECT_THROW(ReadInto(pattern, DFDocument("<Width>1</Width><Length>1</Length><Data>" + std::string(row)
                                                  + "</Data>")),
                     TGenericException)
            << row;
    }
}

// The editors keep one card for each column: a file with as many cards as the width, or
// fewer, opens; a single card beyond the width is refused, at every width.
TEST_F(DFPatternTest, ACardBeyondTheWidthIsRefusedAndAsManyCardsAsTheWidthOpen)
{
    // Builds a Cards element of count four-hole cards, each coloured like the ones AddCards makes.
    const auto cards = [](int count) {
        std::string text = "<Cards Count=\"" + std::to_string(count) + "\">";
        for (int i = 0; i < count; ++i) {
            text += "<Card Holes=\"4\"><Holes Count=\"4\"><Colour>1</Colour><Colour>1</Colour><Colour>2</Colour>"
                    "<Colour>2</Colour></Holes></Card>";
        }
        return text + "</Cards>";
    };
    // Width 0 is included, so that a lone card is refused even when the design has no columns.
    for (int width : {0, 1, 2, 5}) {
        SCOPED_TRACE(width);
        const std::string size = "<Width>" + std::to_string(width) + "</Width><Length>1</Length>";
        for (int count = 0; count <= width; ++count) {
            TTWDFPattern pattern;
            ReadInto(pattern, DFDocument(size + cards(count)));
            EXPECT_EQ(count, pattern.Cards().Count());
        }
        // One or two cards past the width give the same message, naming the count read and the
        // width.
        for (int count : {width + 1, width + 2}) {
            TTWDFPattern pattern;
            EXPECT_EQ("Invalid count (" + std::to_string(count) + ") in <Cards Count>.\r\nThe design is "
                          + std::to_string(width) + " cards wide: the cards beyond it would be lost.",
                      ErrorOf([&] { ReadInto(pattern, DFDocument(size + cards(count))); }).Message());
        }
    }
}

TEST_F(DFPatternTest, AFileDesignLargerThanTheEditorsShowIsRefusedBeforeAnythingIsMade)
{
    // A file gives its size in two numbers: 1,000 cards by 2,001 rows asked the design view
    // for gigabytes before the band was found too large to weave. Every kind that reads its
    // grid this way (and a font's letters) holds at the same limit.
    const auto document = [](int width, std::int64_t length) {
        return DFDocument("<Width>" + std::to_string(width) + "</Width><Length>" + std::to_string(length)
                          + "</Length><ColourCount>6</ColourCount>");
    };
    // With the limit of 1000 cards from the messages, this is the greatest length that keeps 1000
    // x length within MaxDesignCells.
    const std::int64_t longest = MaxDesignCells / MaxPatternCards;
    std::vector<std::unique_ptr<TTWDFPattern>> kinds;
    // The twill and warp-twined patterns are held as TTWDFPattern and read their grid the same
    // way, so each of the three kinds is checked against the same limits.
    kinds.push_back(std::make_unique<TTWDFPattern>());
    kinds.push_back(std::make_unique<TTW31TwillPattern>());
    kinds.push_back(std::make_unique<TTWWarpTwinedPattern>());
    for (const auto& pattern : kinds) {
        ReadInto(*pattern, document(MaxPatternCards, longest));
        EXPECT_EQ(pattern->Width(), MaxPatternCards);
        EXPECT_EQ(pattern->Length(), longest);
        const TGenericException large = ErrorOf([&] { ReadInto(*pattern, document(MaxPatternCards, longest + 1)); });
        EXPECT_EQ("Pattern too large (1000 x " + std::to_string(longest + 1) + " cells).\r\nA pattern has at most "
                      + std::to_string(MaxDesignCells) + " cells.",
                  large.Message());
        // The refusal comes from ExtractXML itself, before the grid is resized.
        EXPECT_EQ("ExtractXML", large.GetInfo(0)->MethodName);
        // Two cards, one row beyond, each side within its own limit: the product counts.
        const std::int64_t halfway = MaxDesignCells / 2;
        // The check ensures that halfway + 1 is within the length limit, so the refusal that
        // follows can only come from the product.
        ASSERT_LE(halfway + 1, TTWDFPattern::MaxLength);
        EXPECT_THROW(ReadInto(*pattern, document(2, halfway + 1)), TGenericException);
        ReadInto(*pattern, document(2, halfway));
        EXPECT_EQ(pattern->Length(), halfway);
    }
}

TEST_F(DFPatternTest, ConvertsEachRowIntoTwoOrThreeEqualPicks)
{
    TTWDFPattern pattern;
    pattern.SetSize(3, 2);
    pattern.SetCell(0, 0, true);
    pattern.SetCell(2, 1, true);
    AddCards(pattern.Cards(), 3);

    TTWPattern target;
    target.SetName("Kept");
    target.Palette().SetColour(3, 0xABCDEF);
    target.Packs().Add(new TTWPack);
    AddCards(target.SelvedgeLeft(), 1);
    target.Picks().Add();
    // Row 0 gives two picks in which set card 1 turns B and clear cards 2 and 3 turn F. On row 1
    // the sense flips: set card 3 turns F and clear cards 1 and 2 turn B.
    pattern.ConvertToThreaded(target);
    // Odd rows turn the other way: a clear cell there turns backwards.
    EXPECT_EQ((std::vector<std::string>{"1B 2F 3F", "1B 2F 3F", "1B 2B 3F", "1B 2B 3F"}), PickTexts(target));
    EXPECT_EQ(3, target.Cards().Count());
    // The target gets copies of the cards, not the pattern's own card objects. Its packs and its
    // earlier pick are replaced, while its name, left selvedge and palette are kept.
    EXPECT_NE(pattern.Cards().GetCard(0), target.Cards().GetCard(0));
    EXPECT_EQ(0, target.Packs().Count());
    EXPECT_EQ("Kept", target.Name());
    EXPECT_EQ(1, target.SelvedgeLeft().Count());
    EXPECT_EQ(0xABCDEFu, target.Palette().GetColour(3));

    pattern.SetColourCount(6);
    pattern.SetCell(0, 0, false);
    pattern.SetCell(2, 1, false);
    // With six colours each row gives three picks: row 0, all clear, turns every card F, and row 1
    // turns every card B.
    pattern.ConvertToThreaded(target);
    EXPECT_EQ((std::vector<std::string>{"1F 2F 3F", "1F 2F 3F", "1F 2F 3F", "1B 2B 3B", "1B 2B 3B", "1B 2B 3B"}),
              PickTexts(target));
    // GetPickCount still reports two picks per row here, although the conversion just made three.
    EXPECT_EQ(4, pattern.GetPickCount());
}

TEST_F(DFPatternTest, ConvertedPatternWeavesOneRowPerPick)
{
    TTWDFPattern pattern;
    pattern.SetSize(3, 2);
    pattern.SetCell(1, 0, true);
    AddCards(pattern.Cards(), 3);
    AddCards(pattern.SelvedgeLeft(), 1);
    TTWPattern threaded;
    pattern.ConvertToThreaded(threaded);
    TTWWeaving weaving;
    // The pattern's own palette is passed to the weaving; the threaded copy carries none of it.
    threaded.BuildWeaving(weaving, &pattern.Palette(), false, 1);
    EXPECT_EQ(3, weaving.Width());
    EXPECT_EQ(8, weaving.PickCount());
    // The set cell turns its card backwards where the others go forwards.
    EXPECT_EQ(TurnForwards, weaving.Cell(0, 0)->TurnDir);
    EXPECT_EQ(TurnBackwards, weaving.Cell(1, 0)->TurnDir);
    EXPECT_EQ(TurnBackwards, weaving.Cell(0, 2)->TurnDir);
}

TEST_F(DFPatternTest, AssignCopiesTheDesignButKeepsPaletteAndSaveFlag)
{
    TTWDFPattern source;
    source.SetName("Source");
    source.SetSize(2, 3);
    source.SetCell(1, 2, true);
    source.SetColourCount(4);
    AddCards(source.Cards(), 2);
    source.Palette().SetColour(0, 0x010203);
    source.SetSaveCardsAndPalette(false);

    TTWDFPattern copy;
    copy.Palette().SetColour(0, 0x0A0B0C);
    // Assign copies the name, size, cells, colour count and cards, the cards as new objects. The
    // target keeps its own palette and its save flag, which is true here after the source set its
    // own to false.
    copy.Assign(&source);
    EXPECT_EQ("Source", copy.Name());
    EXPECT_EQ(2, copy.Width());
    EXPECT_EQ(3, copy.Length());
    EXPECT_TRUE(copy.GetCell(1, 2));
    EXPECT_EQ(4, copy.ColourCount());
    ASSERT_EQ(2, copy.Cards().Count());
    EXPECT_NE(source.Cards().GetCard(0), copy.Cards().GetCard(0));
    EXPECT_EQ(0x0A0B0Cu, copy.Palette().GetColour(0));
    EXPECT_TRUE(copy.SaveCardsAndPalette());
    // The copied grid is not shared, so clearing the source cell leaves the copy's cell set.
    source.SetCell(1, 2, false);
    EXPECT_TRUE(copy.GetCell(1, 2));

    std::unique_ptr<fw::Object> made(source.NewInstance());
    EXPECT_EQ("TTWDFPattern", made->className());
    TTWPalette notAPattern;
    // Assigning from an object that is not a pattern raises fw::EConvertError, not
    // TGenericException.
    EXPECT_THROW(copy.Assign(&notAPattern), fw::EConvertError);
}

TEST_F(DFPatternTest, LoaderMakesDoubleFaceFromEitherSpelling)
{
    // The Type attribute is matched regardless of case, and each spelling makes a TTWDFPattern.
    for (const char* type : {"Doubleface", "DoubleFace", "DOUBLEFACE"}) {
        SCOPED_TRACE(type);
        const std::string file = File("df.tvl");
        std::ofstream(file, std::ios::binary) << "<TWData><Version>1.17</Version><Pattern Type=\"" << type
                                              << "\"><Name>Read</Name><Width>2</Width><Length>1</Length>"
                                                 "<Data><P1>.X</P1></Data></Pattern></TWData>";
        std::unique_ptr<TTWPatternBase> loaded = LoadAndCreatePattern(file);
        ASSERT_NE(nullptr, loaded);
        ASSERT_EQ("TTWDFPattern", loaded->className());
        EXPECT_EQ(PatternTypeDoubleFace, loaded->GetPatternType());
        EXPECT_EQ("Read", loaded->Name());
        EXPECT_TRUE(static_cast<TTWDFPattern&>(*loaded).GetCell(1, 0));
        // One row gives two picks.
        EXPECT_EQ(2, loaded->GetPickCount());
    }
    const std::string huge = File("huge.tvl");
    std::ofstream(huge, std::ios::binary)
        << "<TWData><Pattern Type=\"Doubleface\"><Width>99999</Width></Pattern></TWData>";
    // An error raised while loading has the file's name appended to its message.
    EXPECT_EQ("Invalid pattern width (99999).\r\nA pattern has at most 1000 cards.\r\nFilename: " + huge,
              ErrorOf([&] { LoadAndCreatePattern(huge); }).Message());
}
