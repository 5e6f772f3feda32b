/*
 * Tests the twist-patterned design model. They read its threading and stored cards from XML, turn
 * its rows into the picks of a threaded pattern, save a golden file and load it back under each
 * accepted type name, and check that random designs come back whole. The helpers add four-hole
 * cards with a chosen threading, feed Pattern content straight into a pattern's reader, and spell
 * a card list as one letter per card. Tests that go through files use LoadAndCreatePattern and
 * compare saved bytes, so any change in what the writer emits shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include "support/model_file_test.h"
#include "support/pick_texts.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/generic_exception.h"
#include "foundation/xml_node.h"
#include "framework/core/file_io.h"
#include "model/model_state.h"
#include "model/threaded_pattern.h"
#include "model/twist_pattern.h"
#include "model/user_settings.h"
#include "model/weaving.h"
#include "support/raised_message.h"

namespace {

// Spells the cards as one letter each from ThreadingText, so cards S, Z, S give "SZS"; a card that
// does not have four holes still gives its letter but fails the check.
std::string Threadings(const TTWCardList& cards)
{
    std::string letters;
    for (int i = 0; i < cards.Count(); ++i) {
        EXPECT_EQ(4, cards.GetCard(i)->GetHoleCount());
        letters += ThreadingText(cards.GetCard(i)->Threading());
    }
    return letters;
}

// The card is made with four holes and its threading set before the raw pointer is handed to the
// list; release keeps the unique_ptr from freeing it.
void AddCard(TTWCardList& cards, std::uint8_t threading)
{
    std::unique_ptr<TTWCardBase> card = CreateCard(4);
    card->SetThreading(threading);
    cards.Add(card.release());
}

// The content is wrapped in a version 1.17 TwistPatterned Pattern element; the pattern is reused
// across calls, so each read must replace what an earlier read left.
void ReadInto(TTWPatternBase& pattern, const std::string& content)
{
    TILXMLTree tree;
    tree.ParseText("<TWData><Version>1.17</Version><Pattern Type=\"TwistPatterned\">" + content + "</Pattern></TWData>");
    double version = 0;
    pattern.ExtractXML(tree.FindTag("TWData/Pattern", true), version);
}

class TwistPatternTest : public ModelFileTest {};

} // namespace

TEST_F(TwistPatternTest, ThreadingMakesTheCardsAndStoredCardsGiveThemTheirHoleColours)
{
    TTWWarpTwinedPattern pattern;
    // Width 5 with three entries: the entries may be split by commas and blanks and may be lower
    // case, and cards past them are S up to the width. Only card 1 is stored, with colours 1 to 4.
    ReadInto(pattern, "<Width>5</Width><Length>1</Length>"
                      "<Cards Count=\"1\"><Card Holes=\"4\"><Holes Count=\"4\"><Colour>1</Colour>"
                      "<Colour>2</Colour><Colour>3</Colour><Colour>4</Colour></Holes></Card></Cards>"
                      "<Threading>S, Z,s</Threading>");
    EXPECT_EQ("SZSSS", Threadings(pattern.Cards()));
    // The text form writes every card to the width, each entry separated by a comma and a blank.
    EXPECT_EQ("S, Z, S, S, S", pattern.CardThreadingText());
    for (int hole = 0; hole < 4; ++hole) {
        EXPECT_EQ(hole + 1, pattern.Cards().GetCard(0)->HoleColour(hole));
        // Card 2 is not stored, so its holes read as colour 0.
        EXPECT_EQ(0, pattern.Cards().GetCard(1)->HoleColour(hole));
    }

    // With neither Threading nor Cards, the width alone makes the cards, all S: width 3 gives
    // "SSS".
    ReadInto(pattern, "<Width>3</Width><Length>1</Length>");
    EXPECT_EQ("SSS", Threadings(pattern.Cards()));

    // An entry that is neither S nor Z would read as Z, and entries beyond the width would be
    // lost by the editor: both are refused.
    ReadInto(pattern, "<Width>3</Width><Length>1</Length><Threading>z   S</Threading>");
    // Blanks alone separate entries too: "z" and "S" give Z and S, and the third card is S.
    EXPECT_EQ("ZSS", Threadings(pattern.Cards()));
    // Returns the message raised by reading the text into the same pattern, or an empty string
    // when nothing is raised.
    const auto refusal = [&](const std::string& text) { return RaisedMessage([&] { ReadInto(pattern, text); }); };
    // Q is reported before the -1 that follows it; the width of 8 leaves room for every entry, so
    // only the letter is at fault.
    EXPECT_EQ(refusal("<Width>8</Width><Length>1</Length><Threading>S, Q, -1</Threading>"),
              "Invalid letter (Q) in <Threading>.\r\nThe letters allowed are S or Z.");
    EXPECT_EQ(refusal("<Width>1</Width><Length>1</Length><Threading>Z, S</Threading>"),
              "Invalid threading (2 cards) in <Threading>.\r\nThe design is 1 cards wide: the cards beyond it would "
              "be lost.");
    // A stored card the threading would save otherwise: one of six holes, or one threaded
    // other than the threading (or its S cards up to the width) makes it.
    EXPECT_EQ(refusal("<Width>5</Width><Length>1</Length>"
                      "<Cards Count=\"1\"><Card Holes=\"6\"><Holes Count=\"6\"/></Card></Cards>"
                      "<Threading>S, Z,s</Threading>"),
              "Invalid card (6 holes) in <Cards>.\r\nThe design is woven with four-hole cards: card 1 would be "
              "saved with four.");
    // Card 2 is stored as Z, but with no Threading element the threading makes every card S, so
    // the stored card disagrees.
    EXPECT_EQ(refusal("<Width>2</Width><Length>1</Length><Cards Count=\"2\"><Card Holes=\"4\"><Holes Count=\"4\"/>"
                      "</Card><Card Holes=\"4\"><Holes Count=\"4\"/><Threading>Z</Threading></Card></Cards>"),
              "Invalid threading (Z of card 2) in <Cards>.\r\nThe threading makes it S: it would be saved so.");

    // The loop runs from 0 to MaxWidth inclusive, so the threading has MaxWidth plus one entries;
    // the message below shows this is 1001 against a limit of 1000.
    std::string many = "<Width>1000</Width><Length>1</Length><Threading>";
    for (int i = 0; i <= TTWDFPattern::MaxWidth; ++i) {
        many += "S,";
    }
    // The error is made up front so that its message can be checked after the try; if nothing is
    // raised, its empty message fails the check as well.
    TGenericException error("", nullptr, "", "");
    try {
        ReadInto(pattern, many + "</Threading>");
        ADD_FAILURE() << "no error raised";
    } catch (const TGenericException& raised) {
        error = raised;
    }
    EXPECT_EQ("Invalid threading (1001 cards).\r\nA pattern has at most 1000 cards.", error.Message());
}

TEST_F(TwistPatternTest, ConvertsEachRowIntoOnePickTurnedByThreadingAndCell)
{
    TTWWarpTwinedPattern pattern;
    // The design is three columns wide and two rows long, but only two cards are added below, so
    // column 3 has no card.
    pattern.SetSize(3, 2);
    AddCard(pattern.Cards(), ThreadingS);
    AddCard(pattern.Cards(), ThreadingZ);
    pattern.SetCell(0, 1, true);
    pattern.SetCell(1, 1, true);
    pattern.SetCell(2, 1, true);
    // Each row gives one pick.
    EXPECT_EQ(2, pattern.GetPickCount());

    TTWPattern target;
    target.Packs().Add(new TTWPack);
    // Row 0 has no cells set, so S card 1 turns forwards and Z card 2 turns back; the set cells of
    // row 1 flip both, giving 1B 2F.
    pattern.ConvertToThreaded(target);
    // Card 3 does not exist: its column turns forwards whatever the cell.
    EXPECT_EQ((std::vector<std::string>{"1F 2B 3F", "1B 2F 3F"}), PickTexts(target));
    EXPECT_EQ("SZ", Threadings(target.Cards()));
    // The pack added before the conversion is gone afterwards.
    EXPECT_EQ(0, target.Packs().Count());

    TTWWeaving weaving;
    target.BuildWeaving(weaving, nullptr, false, 0);
    // The weaving is as wide as the two cards, not the three columns.
    EXPECT_EQ(2, weaving.Width());
    EXPECT_EQ(2, weaving.PickCount());
}

TEST_F(TwistPatternTest, SavesTheGoldenFileAndLoadsByEitherName)
{
    TTWWarpTwinedPattern pattern;
    pattern.SetName("Twists");
    // With the cards and palette left out, the golden text has no Cards element and no palette,
    // only the Threading.
    pattern.SetSaveCardsAndPalette(false);
    pattern.SetSize(2, 1);
    // Cell (1, 0) set gives the single row P1 the text ".X".
    pattern.SetCell(1, 0, true);
    AddCard(pattern.Cards(), ThreadingS);
    AddCard(pattern.Cards(), ThreadingZ);
    const std::string file = File("twist.tvl");
    pattern.SaveToFile(file);
    const std::string golden =
        "<TWData>\r\n"
        "  <Source>Tavelin</Source>\r\n"
        "  <Version>1.17</Version>\r\n"
        "  <Release/>\r\n"
        "  <Pattern Type=\"TwistPatterned\">\r\n"
        "    <Name><![CDATA[Twists]]></Name>\r\n"
        "    <Notes/>\r\n"
        "    <Selvedges>\r\n"
        "      <Left>\r\n"
        "        <Cards Count=\"0\"/>\r\n"
        "      </Left>\r\n"
        "      <Right>\r\n"
        "        <Cards Count=\"0\"/>\r\n"
        "      </Right>\r\n"
        "    </Selvedges>\r\n"
        "    <Width>2</Width>\r\n"
        "    <Length>1</Length>\r\n"
        "    <ColourCount>2</ColourCount>\r\n"
        "    <Data>\r\n"
        "      <P1>.X</P1>\r\n"
        "    </Data>\r\n"
        "    <Threading>S, Z</Threading>\r\n"
        "  </Pattern>\r\n"
        "</TWData>\r\n";
    EXPECT_EQ(golden, fw::ReadFileBytes(file));

    for (const char* type : {"TwistPatterned", "WarpTwined", "warptwined"}) {
        SCOPED_TRACE(type);
        std::string text = fw::ReadFileBytes(file);
        // 14 is the length of "TwistPatterned"; the first match is the type attribute of Pattern.
        text.replace(text.find("TwistPatterned"), 14, type);
        const std::string renamed = File("renamed.tvl");
        std::ofstream(renamed, std::ios::binary) << text;
        std::unique_ptr<TTWPatternBase> loaded = LoadAndCreatePattern(renamed);
        // Each spelling, lower case included, makes the same class and kind.
        ASSERT_EQ("TTWWarpTwinedPattern", loaded->className());
        EXPECT_EQ(PatternTypeTwistPatterned, loaded->GetPatternType());
        auto& read = static_cast<TTWWarpTwinedPattern&>(*loaded);
        EXPECT_EQ("SZ", Threadings(read.Cards()));
        EXPECT_TRUE(read.GetCell(1, 0));
        EXPECT_EQ(1, read.GetPickCount());
    }

    TTWWarpTwinedPattern empty;
    TILXMLTree tree;
    // A pattern with no cards still writes a Threading element, with an empty value.
    EXPECT_EQ("", empty.BuildXML(CreateTWDataRoot(tree))->FindChild("Threading")->Value());
}

namespace {

// A design of random size, cells, threading and hole colours, every card stored.
std::unique_ptr<TTWWarpTwinedPattern> RandomDesign(std::mt19937& random)
{
    auto pattern = std::make_unique<TTWWarpTwinedPattern>();
    pattern->SetName("Random");
    // random() % 9 runs from 0 to 8, so widths are 1 to 9; lengths are likewise 1 to 5, and hole
    // colours 0 to 15.
    const int width = 1 + static_cast<int>(random() % 9);
    const int length = 1 + static_cast<int>(random() % 5);
    pattern->SetSize(width, length);
    for (int y = 0; y < length; ++y) {
        for (int x = 0; x < width; ++x) {
            pattern->SetCell(x, y, random() % 2 == 0);
        }
    }
    for (int x = 0; x < width; ++x) {
        AddCard(pattern->Cards(), random() % 2 == 0 ? ThreadingS : ThreadingZ);
        for (int hole = 0; hole < 4; ++hole) {
            pattern->Cards().GetCard(x)->SetHoleColour(hole, static_cast<int>(random() % 16));
        }
    }
    return pattern;
}

} // namespace

// The cards a twist-patterned file holds come back whole: their threading from "Threading"
// and their hole colours from "Cards", so that a file opened and saved again is the same,
// byte for byte.
TEST_F(TwistPatternTest, TheStoredCardsComeBackWholeWithTheirHoleColours)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto design = RandomDesign(random);
        const std::string file = File("random.tvl");
        // Saving and loading again must give back the same number of cards, every hole colour and
        // the threading text.
        design->SaveToFile(file);
        std::unique_ptr<TTWPatternBase> read = LoadAndCreatePattern(file);
        auto* twist = dynamic_cast<TTWWarpTwinedPattern*>(read.get());
        ASSERT_NE(twist, nullptr);
        ASSERT_EQ(twist->Cards().Count(), design->Cards().Count());
        for (int card = 0; card < design->Cards().Count(); ++card) {
            for (int hole = 0; hole < 4; ++hole) {
                EXPECT_EQ(twist->Cards().GetCard(card)->HoleColour(hole),
                          design->Cards().GetCard(card)->HoleColour(hole))
                    << card << "/" << hole;
            }
        }
        EXPECT_EQ(twist->CardThreadingText(), design->CardThreadingText());
        const std::string again = File("again.tvl");
        twist->SaveToFile(again);
        // Saving what was read must reproduce the first file byte for byte.
        EXPECT_EQ(fw::ReadFileBytes(again), fw::ReadFileBytes(file));
    }
}

// A "Threading" of fewer entries than the stored cards makes the cards beyond it S: where
// the stored cards say Z, the file is refused with the element, the value and the file;
// where they say S, it opens, and a file with fewer stored cards than the width gets S
// cards without colours beyond them.
TEST_F(TwistPatternTest, StoredCardsThatTheThreadingWouldSaveOtherwiseRefuseTheFile)
{
    std::mt19937 random(7);
    auto design = RandomDesign(random);
    // Only the size and cells come from the random design; the cards are replaced by eight with a
    // known threading.
    design->SetSize(8, 2);
    design->Cards().Clear();
    for (const char letter : std::string("SZSZSSZZ")) {
        AddCard(design->Cards(), letter == 'Z' ? ThreadingZ : ThreadingS);
        // Giving hole 3 colour 5 makes each card differ from a default one, so every card is
        // stored in the file.
        design->Cards().GetCard(design->Cards().Count() - 1)->SetHoleColour(2, 5);
    }
    const std::string full = File("full.tvl");
    design->SaveToFile(full);
    std::string text = fw::ReadFileBytes(full);
    const std::string threading = "<Threading>S, Z, S, Z, S, S, Z, Z</Threading>";
    ASSERT_NE(text.find(threading), std::string::npos);
    const std::string shortened = File("six.tvl");
    {
        std::string six = text;
        // Cut to six entries, the threading makes cards 7 and 8 S, while card 7 is stored as Z;
        // the message names the first such card and ends with the file's name.
        six.replace(six.find(threading), threading.size(), "<Threading>S, Z, S, Z, S, S</Threading>");
        std::ofstream(shortened, std::ios::binary) << six;
    }
    EXPECT_EQ(RaisedMessage([&] { LoadAndCreatePattern(shortened); }),
              "Invalid threading (Z of card 7) in <Cards>.\r\nThe threading makes it S: it would be saved so."
              "\r\nFilename: "
                  + shortened);

    // The same over cards that are S where the threading ends opens and is saved with the
    // whole threading.
    design->Cards().GetCard(6)->SetThreading(ThreadingS);
    // With cards 7 and 8 now S, the six-entry threading agrees with every stored card.
    design->Cards().GetCard(7)->SetThreading(ThreadingS);
    design->SaveToFile(full);
    text = fw::ReadFileBytes(full);
    const std::string allS = "<Threading>S, Z, S, Z, S, S, S, S</Threading>";
    ASSERT_NE(text.find(allS), std::string::npos);
    {
        std::string six = text;
        six.replace(six.find(allS), allS.size(), "<Threading>S, Z, S, Z, S, S</Threading>");
        std::ofstream(shortened, std::ios::binary) << six;
    }
    std::unique_ptr<TTWPatternBase> read = LoadAndCreatePattern(shortened);
    const std::string saved = File("saved.tvl");
    read->SaveToFile(saved);
    // Saving what was read writes the whole eight-entry threading again, the same bytes as the
    // full save.
    EXPECT_EQ(fw::ReadFileBytes(saved), text);
}
