// Converting double-face and twill designs to brocade: the picks, colours and refusals, and
// the conversion dialog from the Edit menu to the opened or saved brocade.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/check_box.h"
#include "controls/radio_button.h"
#include "framework/gui/std_button.h"
#include "framework/gui/std_speed_button.h"
#include "model/brocade_pattern.h"
#include "model/card.h"
#include "model/df_pattern.h"
#include "model/threaded_pattern.h"
#include "model/twill_pattern.h"
#include "shell/brocade_conversion.h"
#include "shell/convert_dialog.h"
#include "shell_tools_support.h"

using namespace shell_test;

namespace {

// A design from rows of 'X' and '.', the first row the bottom one; four-hole cards with holes
// A to D in colours 1 to 4.
template <class Design = TTWDFPattern>
std::unique_ptr<Design> MakeDesign(const std::vector<std::string>& rows, int colours = 2)
{
    auto design = std::make_unique<Design>();
    design->SetName("Source");
    design->SetNotes("Source notes");
    design->SetColourCount(colours);
    // The width comes from the first row and the height from the number of rows, so rows must be
    // non-empty and each at least as long as the first.
    const int width = static_cast<int>(rows.front().size());
    design->SetSize(width, static_cast<int>(rows.size()));
    for (int x = 0; x < width; ++x) {
        // Every column gets its own four-hole card whose hole n has colour n + 1: hole A is colour
        // 1 and hole D colour 4, which the colour test below relies on.
        std::unique_ptr<TTWCardBase> card = CreateCard(4);
        for (int hole = 0; hole < 4; ++hole) {
            card->SetHoleColour(hole, hole + 1);
        }
        // release hands the card to the design's card list, so the unique_ptr no longer holds it
        // when it leaves scope.
        design->Cards().Add(card.release());
        for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
            // Row y of the vector is design row y, so {"X..", ".X.", "..X"} sets cells (0,0),
            // (1,1) and (2,2).
            design->SetCell(x, y, rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == 'X');
        }
    }
    return design;
}

// Each pick as one character per card: '-' a tie-down, else the weft digit.
std::vector<std::string> Picks(const TTWBrocadePattern& brocade)
{
    std::vector<std::string> picks;
    for (const auto& pick : brocade.BrocadePicks()) {
        std::string text;
        for (int card = 0; card < brocade.Width(); ++card) {
            // The digit is '0' plus the weft number, so weft 1 reads "1"; the text reads right
            // only for weft numbers 0 to 9.
            text += pick->IsTieDown(card) ? '-' : static_cast<char>('0' + pick->GetWeft(card));
        }
        picks.push_back(text);
    }
    return picks;
}

class BrocadeConversionTest : public ShellToolsTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first; the conversion dialog is then registered so that the Edit
        // menu entry used further down can show it.
        ShellToolsTest::SetUp();
        RegisterConversionDialog();
    }
};

TEST_F(BrocadeConversionTest, ADoubleFaceRowIsOnePickCompressedAndTwoWithout)
{
    const auto design = MakeDesign({"X..", ".X.", "..X"});
    TTWBrocadePattern compressed;
    ConvertToBrocade(*design, true, compressed);
    // The brocade has one card per design column.
    EXPECT_EQ(compressed.Width(), 3);
    // Compressed, each design row becomes one pick: row 0 "X.." gives "1--", a weft on card 0 and
    // tie-downs on the others.
    EXPECT_EQ(Picks(compressed), (std::vector<std::string>{"1--", "-1-", "--1"}));
    TTWBrocadePattern doubled;
    ConvertToBrocade(*design, false, doubled);
    // Uncompressed, each row is repeated, so three rows give six picks in pairs.
    EXPECT_EQ(Picks(doubled), (std::vector<std::string>{"1--", "1--", "-1-", "-1-", "--1", "--1"}));
    // Pick 1, the repeat of row 0, ties down cards 1 and 2, hence two tie-downs.
    EXPECT_EQ(doubled.BrocadePicks().Items(1)->TieDowns().Count(), 2);
}

TEST_F(BrocadeConversionTest, TwillOddColumnsArePutOnePickEarlier)
{
    const auto twill = MakeDesign<TTW31TwillPattern>({"XX", "XX"});
    TTWBrocadePattern brocade;
    // Each twill row spans two picks, so two rows give four; column 0 fills picks 0 to 3, and
    // column 1, starting one pick earlier, is cut to picks 0 to 2.
    ConvertToBrocade(*twill, true, brocade);
    // Column 1 lands in picks 0 to 2; its last pick stays a tie-down.
    EXPECT_EQ(Picks(brocade), (std::vector<std::string>{"11", "11", "11", "1-"}));
    const auto lower = MakeDesign<TTW31TwillPattern>({"XX", ".."});
    TTWBrocadePattern half;
    ConvertToBrocade(*lower, true, half);
    // With only row 0 marked, column 0 fills picks 0 and 1, and column 1, one pick earlier, keeps
    // only pick 0.
    EXPECT_EQ(Picks(half), (std::vector<std::string>{"11", "1-", "--", "--"}));
}

TEST_F(BrocadeConversionTest, TheGroundTakesHoleDAndTheFirstWeftHoleA)
{
    auto design = MakeDesign({"X.", ".X"});
    // Palette index 1 is the colour number of hole A on every card MakeDesign builds.
    design->Palette().SetColour(1, 0x0000C0);
    // Card 1's hole D becomes colour 9, yet the checks below still expect 4: the ground follows
    // hole D of the first card only.
    design->Cards().GetCard(1)->SetHoleColour(3, 9);
    TTWBrocadePattern brocade;
    ConvertToBrocade(*design, true, brocade);
    ASSERT_EQ(brocade.Cards().Count(), 2);
    for (int card = 0; card < 2; ++card) {
        for (int hole = 0; hole < 4; ++hole) {
            // Every hole of every brocade card takes that one ground colour.
            EXPECT_EQ(brocade.Cards().GetCard(card)->HoleColour(hole), 4) << "hole D of the first card";
        }
    }
    // Weft 0 takes the palette colour of hole A's colour number, here the value set at index 1.
    EXPECT_EQ(brocade.Wefts().Items(0)->Colour, 0x0000C0u) << "the colour of hole A";
    EXPECT_EQ(brocade.Palette().GetColour(1), 0x0000C0u);
    EXPECT_EQ(brocade.Name(), "Source");
    EXPECT_EQ(brocade.Notes(), "Source notes");
}

TEST_F(BrocadeConversionTest, OnlyTwoColourDoubleFaceAndTwillWithFourHoledCardsAreConverted)
{
    // An empty refusal text means the design can be converted.
    EXPECT_EQ(BrocadeConversionRefusal(*MakeDesign({"X."})), "");
    EXPECT_EQ(BrocadeConversionRefusal(*MakeDesign<TTW31TwillPattern>({"X."})), "");
    // A four-colour double-face design is refused although its cards have four holes.
    EXPECT_EQ(BrocadeConversionRefusal(*MakeDesign({"X."}, 4)), "Only basic 2-colour doubleface patterns can be converted.");
    EXPECT_EQ(BrocadeConversionRefusal(TTWPattern()), "Only doubleface or twill patterns can be converted.");
    // A design whose file holds no cards has those its editor gives its columns.
    TTWDFPattern noCards;
    noCards.SetSize(3, 3);
    // At 3 x 3 with no cards added, the design still counts as having cards.
    EXPECT_EQ(BrocadeConversionRefusal(noCards), "");
    noCards.SetSize(0, 3);
    // Width 0 leaves no columns and so no cards.
    EXPECT_EQ(BrocadeConversionRefusal(noCards), "The source pattern has no cards.");
    auto threeHoles = MakeDesign({"X"});
    threeHoles->Cards().Clear();
    // The only card now has three holes, too few for holes A to D.
    threeHoles->Cards().Add(CreateCard(3).release());
    EXPECT_EQ(BrocadeConversionRefusal(*threeHoles), "The cards of the source pattern have fewer than four holes.");
}

TEST_F(BrocadeConversionTest, ARefusedSourceLeavesTheChosenOneAndCompressShowsForDoubleFaceOnly)
{
    TfrmTWCvtDFToBrocade dialog(Main());
    // FinishLoading runs before any of the dialog's controls are used.
    dialog.FinishLoading();
    const std::string twill = Save(*MakeDesign<TTW31TwillPattern>({"X."}), "twill.tvl");
    const std::string four = Save(*MakeDesign({"X."}, 4), "four.tvl");
    EXPECT_TRUE(dialog.SelectSource(twill));
    // The compress option applies only to double-face sources, so it is hidden for twill.
    EXPECT_FALSE(dialog.chkCompress->Visible());
    // A refused file returns false and shows its refusal in a message box.
    EXPECT_FALSE(dialog.SelectSource(four));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Only basic 2-colour doubleface patterns can be converted."}));
    // The source accepted before stays chosen after the refusal.
    EXPECT_EQ(dialog.SourceFileName(), twill);
    EXPECT_TRUE(dialog.SelectSource(Save(*MakeDesign({"X."}), "two.tvl")));
    EXPECT_TRUE(dialog.chkCompress->Visible());
}

TEST_F(BrocadeConversionTest, ConvertAsksForWhatIsMissingAndChecksTheFileAgain)
{
    TfrmTWCvtDFToBrocade dialog(Main());
    dialog.FinishLoading();
    // The target button stays disabled until the convert-to-file option is checked.
    EXPECT_FALSE(dialog.btnSelTarget->Enabled());
    // With no source chosen, Convert only asks for one: the first box text below.
    dialog.btnConvert->Click();
    const std::string source = Save(*MakeDesign({"X."}), "source.tvl");
    ASSERT_TRUE(dialog.SelectSource(source));
    dialog.rbCvtToFile->SetChecked(true);
    EXPECT_TRUE(dialog.btnSelTarget->Enabled());
    EXPECT_TRUE(dialog.chkAutoOpen->Enabled());
    // With a source but no target file, Convert asks for the target: the second box text.
    dialog.btnConvert->Click();
    // The file changed after it was chosen: Convert reads it again.
    Save(*MakeDesign({"X."}, 4), "source.tvl");
    dialog.SetTargetFileName((Folder() / "out.tvl").string());
    // The source now holds four colours, so Convert refuses it on reading it again and writes
    // nothing.
    dialog.btnConvert->Click();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Please select the source pattern.", "Please select the target file.",
                                                     "Only basic 2-colour doubleface patterns can be converted."}));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "out.tvl"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(BrocadeConversionTest, ConvertedIntoTheDesignerFromTheEditMenu)
{
    const std::string source = Save(*MakeDesign({"X..", "..X"}), "source.tvl");
    // fileChoices answers the file dialog that btnSelSource opens; modalScript drives the dialog
    // while it is shown modally.
    fileChoices = {source};
    modalScript = [](fw::Form& form) {
        auto& dialog = dynamic_cast<TfrmTWCvtDFToBrocade&>(form);
        EXPECT_EQ(dialog.Caption(), "Convert Double-Face/Twill to Brocade");
        dialog.btnSelSource->Click();
        // Unchecking compress doubles every row, so the two rows give four picks.
        dialog.chkCompress->SetChecked(false);
        dialog.btnConvert->Click();
    };
    Item("mnuCvtDFtoBrocade").Click();
    EXPECT_EQ(modalForms, (std::vector<std::string>{"TfrmTWCvtDFToBrocade"}));
    ASSERT_EQ(opened.size(), 1u);
    // An empty file name: the brocade opens in the designer without having been saved.
    EXPECT_EQ(opened[0]->fileName, "");
    const auto& brocade = dynamic_cast<const TTWBrocadePattern&>(*opened[0]->pattern);
    EXPECT_EQ(Picks(brocade), (std::vector<std::string>{"1--", "1--", "--1", "--1"}));
}

TEST_F(BrocadeConversionTest, SavedWithoutOpeningTheDialogStaysAndForgetsBothFiles)
{
    TfrmTWCvtDFToBrocade dialog(Main());
    dialog.FinishLoading();
    const std::string target = (Folder() / "brocade.tvl").string();
    ASSERT_TRUE(dialog.SelectSource(Save(*MakeDesign({"X.", ".X", "XX"}), "source.tvl")));
    dialog.rbCvtToFile->SetChecked(true);
    // The target file dialog answers with this path.
    fileChoices = {target};
    dialog.btnSelTarget->Click();
    EXPECT_EQ(dialog.TargetFileName(), target);
    dialog.chkAutoOpen->SetChecked(false);
    dialog.btnConvert->Click();
    // Saving without opening reports success in a box and clears both names, leaving the dialog
    // ready for another conversion.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Pattern has been converted."}));
    EXPECT_EQ(dialog.SourceFileName(), "");
    EXPECT_EQ(dialog.TargetFileName(), "");
    EXPECT_TRUE(opened.empty());
    const std::unique_ptr<TTWPatternBase> saved = LoadAndCreatePattern(target);
    // Compress is left as the dialog sets it, and three rows give three picks, row 2 "XX" weaving
    // on both cards.
    EXPECT_EQ(Picks(dynamic_cast<const TTWBrocadePattern&>(*saved)), (std::vector<std::string>{"1-", "-1", "11"}));

    // With "Open converted pattern" the saved file is what opens.
    ASSERT_TRUE(dialog.SelectSource(Save(*MakeDesign({"X."}), "again.tvl")));
    dialog.SetTargetFileName(target);
    dialog.chkAutoOpen->SetChecked(true);
    // With auto-open checked the saved file opens, under the target path.
    dialog.btnConvert->Click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->fileName, target);
    EXPECT_EQ(opened[0]->pattern->GetPatternType(), PatternTypeBrocade);
}

TEST_F(BrocadeConversionTest, ASaveThatFailsRaisesAndLeavesTheDialogAsItWas)
{
    TfrmTWCvtDFToBrocade dialog(Main());
    dialog.FinishLoading();
    const std::string source = Save(*MakeDesign({"X.", ".X"}), "source.tvl");
    ASSERT_TRUE(dialog.SelectSource(source));
    dialog.rbCvtToFile->SetChecked(true);
    // A folder that is not there: the file cannot be made.
    const std::string target = (Folder() / "missing" / "brocade.tvl").string();
    dialog.SetTargetFileName(target);
    dialog.chkAutoOpen->SetChecked(true);
    // The save throws out of the click, before the success message is shown and before anything
    // opens.
    EXPECT_ANY_THROW(dialog.btnConvert->Click());
    EXPECT_TRUE(BoxTexts().empty()) << "nothing said it was converted";
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(std::filesystem::exists(target));
    // The choices stay for another try.
    EXPECT_EQ(dialog.SourceFileName(), source);
    EXPECT_EQ(dialog.TargetFileName(), target);
}

} // namespace
