// A brocade over a ground weave, as a user makes it in the program: the ground imported from
// its file, the brocade sized wider or narrower than the ground, saved; the file opens again
// through the Load command, and saved from there it is the same file byte for byte, weaving
// the same band. So too a brocade converted from a double-face or twill design, and a join of
// brocades that had grounds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "brocade_editor_test_support.h"
#include "controls/check_box.h"
#include "controls/radio_button.h"
#include "editors/brocade_print_dialog.h"
#include "framework/core/object.h"
#include "framework/gui/std_button.h"
#include "framework/gui/std_edit.h"
#include "framework/report/report_output.h"
#include "framework/report/report_paper.h"
#include "model/brocade_pattern.h"
#include "model/card.h"
#include "model/df_pattern.h"
#include "model/threaded_pattern.h"
#include "model/twill_pattern.h"
#include "model/twist_pattern.h"
#include "model/user_settings.h"
#include "model/weaving.h"
#include "shell/convert_dialog.h"
#include "shell/brocade_conversion.h"
#include "shell/join_dialogs.h"
#include "shell/pattern_joining.h"
#include "shell/size_dialog.h"
#include "shell/tool_actions.h"
#include "support/raised_message.h"
#include "support/same_band.h"

namespace {

using brocade_editor_test::BrocadeEditorTest;

std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A ground of the kind `width` cards wide and `rows` long, its cells set along diagonals.
// Its four-hole cards have the holes A and B in colour 9 and C and D in colour 11 (the
// twist-patterned kind keeps only their threading), threaded S and Z by turns.
std::unique_ptr<TTWPatternBase> MakeGround(int kind, int width, int rows)
{
    if (kind == PatternTypeThreaded) {
        auto threaded = std::make_unique<TTWPattern>();
        for (int card = 0; card < width; ++card) {
            sample_patterns::AddCard(threaded->Cards(), card % 2 == 0 ? ThreadingS : ThreadingZ, {9, 9, 11, 11});
        }
        for (int row = 0; row < rows; ++row) {
            TTWPick* pick = threaded->Picks().Add();
            for (int card = 1; card <= width; ++card) {
                const std::uint8_t direction = (card + row) % 4 < 2 ? TurnForwards : TurnBackwards;
                pick->Actions().Add(TTWAction::CreateCardTurn(card, direction, DistanceOneHole).release());
            }
        }
        threaded->SetName("Threaded Ground");
        return threaded;
    }
    std::unique_ptr<TTWPatternBase> made = CreatePatternOfType(kind);
    auto& grid = dynamic_cast<TTWDFPattern&>(*made);
    grid.SetName("Grid Ground");
    grid.SetSize(width, rows);
    for (int card = 0; card < width; ++card) {
        sample_patterns::AddCard(grid.Cards(), card % 2 == 0 ? ThreadingS : ThreadingZ, {9, 9, 11, 11});
    }
    for (int row = 0; row < rows; ++row) {
        grid.SetCell(row % width, row, true);
        grid.SetCell((row + 3) % width, row, true);
    }
    return made;
}

// One way a user sizes a brocade over a ground: the ground, then each size given in turn.
struct Sizing {
    std::string Name;
    int Kind = PatternTypeDoubleFace;
    int GroundWidth = 8;
    std::vector<std::pair<int, int>> Sizes;
};

class BrocadeGroundFilesTest : public BrocadeEditorTest {
protected:
    // The design saved as a file of the folder, and imported as the editor's ground.
    void ImportGround(TfrmBrocade& editor, TTWPatternBase& ground, const std::string& name)
    {
        const std::filesystem::path file = Folder() / name;
        ground.SaveToFile(file.string());
        ChooseFile(file);
        editor.PerformAction(TWAction::ImportGroundWeave, false, nullptr);
        ASSERT_TRUE(editor.Pattern().HasGroundWeave());
    }

    // The Size command, answered with the size.
    void Size(TfrmBrocade& editor, int width, int picks)
    {
        modalScript = [width, picks](fw::Form& form) {
            auto& size = dynamic_cast<TfrmSize&>(form);
            size.edWidth->SetText(std::to_string(width));
            size.edLength->SetText(std::to_string(picks));
            size.btnAcceptClick();
        };
        editor.PerformAction(TWAction::PatternSize, false, nullptr);
        modalScript = nullptr;
        ASSERT_EQ(editor.framePattern->GridWidth(), width);
        ASSERT_EQ(editor.framePattern->GridHeight(), picks);
    }

    void Save(TfrmBrocade& editor, const std::filesystem::path& file)
    {
        ChooseFile(file);
        editor.PerformAction(TWAction::Save, false, nullptr);
        ASSERT_TRUE(std::filesystem::exists(file));
    }

    // The band the editor's pattern weaves, as the model weaves it.
    static std::unique_ptr<TTWWeaving> Band(const TfrmBrocade& editor)
    {
        auto band = std::make_unique<TTWWeaving>();
        fw::CloneOf(editor.Pattern())->BuildWeaving(*band, nullptr, false, 0);
        return band;
    }

    // The file opens through the Load command, in an editor of its own; saved from there it
    // is the file byte for byte, and it weaves the band the editor that saved it wove.
    void ExpectOpensAndSavesBackWhole(const TfrmBrocade& saver, const std::filesystem::path& file)
    {
        const int windows = Main().MDIChildCount();
        EXPECT_EQ(RaisedMessage([&] { Main().LoadFile(file.string()); }), "") << file;
        ASSERT_EQ(Main().MDIChildCount(), windows + 1) << file;
        TfrmBrocade* reopened = ActiveBrocade();
        ASSERT_NE(reopened, nullptr);
        ASSERT_NE(reopened, &saver);
        const std::filesystem::path again = file.parent_path() / ("again_" + file.filename().string());
        Save(*reopened, again);
        EXPECT_EQ(ReadBytes(again), ReadBytes(file)) << file;
        same_band::ExpectSameBand(*Band(saver), *Band(*reopened));
    }

    // A new brocade over the ground, sized as the user sized it, saved and opened again.
    void ExpectSizingSavesWhatOpens(const Sizing& sizing)
    {
        SCOPED_TRACE(sizing.Name);
        const std::unique_ptr<TTWPatternBase> ground = MakeGround(sizing.Kind, sizing.GroundWidth, 12);
        TfrmBrocade& editor = NewBrocade();
        ImportGround(editor, *ground, "ground.tvl");
        ASSERT_EQ(editor.framePattern->GridWidth(), sizing.GroundWidth);
        for (const auto& [width, picks] : sizing.Sizes) {
            Size(editor, width, picks);
        }
        const std::filesystem::path file = Folder() / "b.tvl";
        Save(editor, file);
        // The ground in the file is the design imported, a card for each of its columns.
        const std::unique_ptr<TTWPatternBase> read = LoadAndCreatePattern(file.string());
        const auto& brocade = dynamic_cast<const TTWBrocadePattern&>(*read);
        ASSERT_TRUE(brocade.HasGroundWeave());
        EXPECT_EQ(brocade.GroundWeave()->GetCardCount(), sizing.GroundWidth);
        EXPECT_EQ(brocade.GroundWeave()->GetCards()->Count(), sizing.GroundWidth);
        EXPECT_EQ(brocade.Cards().Count(), sizing.Sizes.back().first);
        ExpectOpensAndSavesBackWhole(editor, file);
    }
};

TEST_F(BrocadeGroundFilesTest, ABrocadeWiderThanItsGroundIsSavedAsAFileThatOpensAndComesBackWhole)
{
    // Double-face 8 x 12 woven in 24 picks, sized to 10 x 24 as the user did; the twill
    // alike; a twist-patterned ground of 6 cards under 8.
    ExpectSizingSavesWhatOpens({"double-face", PatternTypeDoubleFace, 8, {{10, 24}}});
    ExpectSizingSavesWhatOpens({"twill", PatternTypeBrokenTwill, 8, {{10, 24}}});
    ExpectSizingSavesWhatOpens({"twist-patterned", PatternTypeTwistPatterned, 6, {{8, 12}}});
    ExpectSizingSavesWhatOpens({"threaded-in", PatternTypeThreaded, 8, {{10, 12}}});
}

TEST_F(BrocadeGroundFilesTest, ABrocadeNoWiderOrNarrowerThanItsGroundIsSavedAsAFileThatOpensAndComesBackWhole)
{
    ExpectSizingSavesWhatOpens({"double-face, as wide and longer", PatternTypeDoubleFace, 8, {{8, 30}}});
    ExpectSizingSavesWhatOpens({"double-face, narrower", PatternTypeDoubleFace, 8, {{6, 24}}});
    ExpectSizingSavesWhatOpens({"twill, narrower", PatternTypeBrokenTwill, 8, {{5, 20}}});
    ExpectSizingSavesWhatOpens({"twist-patterned, narrower", PatternTypeTwistPatterned, 6, {{4, 12}}});
    ExpectSizingSavesWhatOpens({"threaded-in, narrower", PatternTypeThreaded, 8, {{6, 12}}});
    ExpectSizingSavesWhatOpens({"double-face, narrower then wider", PatternTypeDoubleFace, 8, {{5, 24}, {11, 24}}});
    ExpectSizingSavesWhatOpens({"twist-patterned, wider then narrower", PatternTypeTwistPatterned, 6,
                                {{9, 12}, {3, 12}}});
}

TEST_F(BrocadeGroundFilesTest, ABrocadeNarrowedAndWidenedAgainTakesTheGroundsOwnCardsBack)
{
    // The kind, the ground's width and the narrower width; the grounds' cards differ from a
    // new brocade card in colours and threading.
    const std::vector<std::tuple<std::string, int, int, int>> rows = {
        {"double-face", PatternTypeDoubleFace, 8, 5},
        {"twill", PatternTypeBrokenTwill, 8, 5},
        {"twist-patterned", PatternTypeTwistPatterned, 6, 3},
        {"threaded-in", PatternTypeThreaded, 8, 6},
    };
    for (const auto& [name, kind, width, narrower] : rows) {
        SCOPED_TRACE(name);
        const std::unique_ptr<TTWPatternBase> ground = MakeGround(kind, width, 12);
        TfrmBrocade& editor = NewBrocade();
        ImportGround(editor, *ground, "ground.tvl");
        const int picks = editor.framePattern->GridHeight();
        const std::filesystem::path imported = Folder() / "imported.tvl";
        Save(editor, imported);
        Size(editor, narrower, picks);
        Size(editor, width, picks);
        const std::filesystem::path widened = Folder() / "widened.tvl";
        Save(editor, widened);
        EXPECT_EQ(ReadBytes(widened), ReadBytes(imported));
    }
}

// A design file written by hand without <Cards>: its rows, the top row first.
struct CardlessGround {
    std::string Type;
    int Colours = 2;
    std::vector<std::string> Rows;
};

std::string CardlessFile(const CardlessGround& ground)
{
    std::string data;
    for (std::size_t i = 0; i < ground.Rows.size(); ++i) {
        const std::string tag = "P" + std::to_string(ground.Rows.size() - i);
        data += "<" + tag + ">" + ground.Rows[i] + "</" + tag + ">";
    }
    return "<TWData><Source>Tavelin</Source><Version>1.17</Version><Release/><Pattern Type=\"" + ground.Type
           + "\"><Width>" + std::to_string(ground.Rows.front().size()) + "</Width><Length>"
           + std::to_string(ground.Rows.size()) + "</Length><ColourCount>" + std::to_string(ground.Colours)
           + "</ColourCount><Data>" + data + "</Data></Pattern></TWData>";
}

TEST_F(BrocadeGroundFilesTest, AFileWithoutCardsBecomesTheBrocadeItsEditorShows)
{
    // Threaded S and Z by turns, so that the threading shows as well as the colours.
    const int threading = UserSettings().DoubleFace.DefaultThread;
    UserSettings().DoubleFace.DefaultThread = 2;
    const std::vector<CardlessGround> grounds = {
        {"DoubleFace", 2, {"X..X..X", ".X.X.X."}},
        {"DoubleFace", 6, {"X.X", ".X."}},
        {"BrokenTwill", 2, {"X.X.X.X", ".XX....", "...XX..", "XXXXXXX"}},
        {"TwistPatterned", 2, {"X.X..", ".X..X"}},
    };
    for (const CardlessGround& ground : grounds) {
        SCOPED_TRACE(ground.Type + ", " + std::to_string(ground.Colours) + " colours");
        const std::filesystem::path written = Folder() / "cardless.tvl";
        std::ofstream(written, std::ios::binary) << CardlessFile(ground);
        // Opened in its editor and saved from there: with the cards the editor gave it.
        const std::filesystem::path shown = Folder() / "shown.tvl";
        EXPECT_EQ(RaisedMessage([&] { Main().LoadFile(written.string()); }), "");
        auto* own = dynamic_cast<ITWActions*>(Main().ActiveMDIChild());
        ASSERT_NE(own, nullptr);
        ChooseFile(shown);
        own->PerformAction(TWAction::Save, false, nullptr);
        // Each file as a new brocade's ground, and converted to a brocade where it can be.
        std::vector<std::string> grounded;
        std::vector<std::string> converted;
        for (const std::filesystem::path& source : {written, shown}) {
            TfrmBrocade& editor = NewBrocade();
            ChooseFile(source);
            editor.PerformAction(TWAction::ImportGroundWeave, false, nullptr);
            const std::filesystem::path brocade = Folder() / "grounded.tvl";
            Save(editor, brocade);
            grounded.push_back(ReadBytes(brocade));
            const std::unique_ptr<TTWPatternBase> design = LoadAndCreatePattern(source.string());
            if (BrocadeConversionRefusal(*design).empty()) {
                TTWBrocadePattern conversion;
                ConvertToBrocade(dynamic_cast<const TTWDFPattern&>(*design), true, conversion);
                conversion.SaveToFile((Folder() / "converted.tvl").string());
                converted.push_back(ReadBytes(Folder() / "converted.tvl"));
            }
        }
        EXPECT_EQ(grounded[0], grounded[1]);
        EXPECT_EQ(converted.size(), ground.Type == "TwistPatterned" || ground.Colours != 2 ? 0u : 2u);
        if (converted.size() == 2) {
            EXPECT_EQ(converted[0], converted[1]);
        }
    }
    UserSettings().DoubleFace.DefaultThread = threading;
}

TEST_F(BrocadeGroundFilesTest, APrintWithTheGroundLeavesTheBrocadeItsOwnCards)
{
    const std::unique_ptr<TTWPatternBase> ground = MakeGround(PatternTypeDoubleFace, 8, 12);
    TfrmBrocade& editor = NewBrocade();
    ImportGround(editor, *ground, "ground.tvl");
    Size(editor, 10, 24);
    const fw::ScopedHandler preview(&fw::SetReportPreviewHandler, [](fw::Report&) {});
    const fw::ScopedHandler printers(&fw::SetPrinterListProvider, [] { return fw::PrinterList{}; });
    modalScript = [](fw::Form& form) {
        auto& dialog = dynamic_cast<TfrmGenerateBrocade&>(form);
        ASSERT_TRUE(dialog.chkIncludeGround->Checked());
        dialog.btnPrintClick();
        dialog.SetModalResult(fw::mrCancel);
    };
    editor.PerformAction(TWAction::Print, false, nullptr);
    modalScript = nullptr;
    ASSERT_EQ(modalForms.back(), "TfrmGenerateBrocade");
    // The ground's turns on the brocade's ten cards, the last two turned by none of them.
    EXPECT_EQ(editor.Pattern().Cards().Count(), 10);
    EXPECT_EQ(editor.Pattern().Picks().Count(), 24);
    EXPECT_EQ(editor.Pattern().GroundWeave()->GetCards()->Count(), 8);
    const std::filesystem::path file = Folder() / "printed.tvl";
    Save(editor, file);
    ExpectOpensAndSavesBackWhole(editor, file);
}

TEST_F(BrocadeGroundFilesTest, ADesignConvertedToBrocadeThenGivenAWiderGroundOpensAndComesBackWhole)
{
    for (const int kind : {PatternTypeDoubleFace, PatternTypeBrokenTwill}) {
        SCOPED_TRACE(kind);
        const std::unique_ptr<TTWPatternBase> design = MakeGround(kind, 8, 12);
        const std::filesystem::path source = Folder() / "source.tvl";
        design->SaveToFile(source.string());
        const int windows = Main().MDIChildCount();
        TfrmTWCvtDFToBrocade dialog(Main());
        dialog.FinishLoading();
        ASSERT_TRUE(dialog.SelectSource(source.string()));
        dialog.rbCvtToPattern->SetChecked(true);
        dialog.btnConvert->Click();
        ASSERT_EQ(Main().MDIChildCount(), windows + 1);
        TfrmBrocade* converted = ActiveBrocade();
        ASSERT_NE(converted, nullptr);
        EXPECT_FALSE(converted->Pattern().HasGroundWeave());

        // Saved as converted, it opens and comes back whole.
        const std::filesystem::path plain = Folder() / "converted.tvl";
        Save(*converted, plain);
        ExpectOpensAndSavesBackWhole(*converted, plain);

        // Given the design as its ground, then made wider than it.
        ImportGround(*converted, *design, "ground.tvl");
        Size(*converted, 11, converted->framePattern->GridHeight());
        const std::filesystem::path grounded = Folder() / "grounded.tvl";
        Save(*converted, grounded);
        ExpectOpensAndSavesBackWhole(*converted, grounded);
    }
}

TEST_F(BrocadeGroundFilesTest, BrocadesSavedWiderThanTheirGroundsJoinIntoAFileThatOpensAndComesBackWhole)
{
    // Two brocades, each made wider than its ground and saved by the editor.
    std::vector<std::filesystem::path> parts;
    const std::vector<std::pair<int, int>> grounds = {{PatternTypeDoubleFace, 12}, {PatternTypeBrokenTwill, 14}};
    for (const auto& [kind, width] : grounds) {
        const std::unique_ptr<TTWPatternBase> ground = MakeGround(kind, 8, 12);
        TfrmBrocade& editor = NewBrocade();
        ImportGround(editor, *ground, "ground.tvl");
        Size(editor, width, editor.framePattern->GridHeight() - 2 * static_cast<int>(parts.size()));
        brocade_editor_test::ClickCell(editor, width - 1, 0);
        parts.push_back(Folder() / ("part" + std::to_string(parts.size()) + ".tvl"));
        Save(editor, parts.back());
    }
    for (const TTWJoinDirection direction : {TTWJoinDirection::SideBySide, TTWJoinDirection::EndToEnd}) {
        const bool sideBySide = direction == TTWJoinDirection::SideBySide;
        SCOPED_TRACE(sideBySide ? "side by side" : "end to end");
        std::unique_ptr<TfrmTWJoinPatternsBase> dialog;
        if (sideBySide) {
            dialog = std::make_unique<TfrmTWJoinSideBySide>(Main());
        } else {
            dialog = std::make_unique<TfrmTWJoinEndToEnd>(Main());
        }
        dialog->FinishLoading();
        // Each part is asked about, its ground to be lost, and taken.
        boxes.clear();
        for (const std::filesystem::path& part : parts) {
            answers.push_back(fw::mrYes);
            EXPECT_EQ(RaisedMessage([&] { EXPECT_TRUE(dialog->AddPatternFile(part.string())); }), "") << part;
        }
        EXPECT_EQ(boxes.size(), parts.size());
        const std::filesystem::path joined = Folder() / (sideBySide ? "side.tvl" : "end.tvl");
        dialog->chkSave->SetChecked(true);
        dialog->chkOpen->SetChecked(false);
        dialog->SetOutFileName(joined.string());
        dialog->btnJoin->Click();
        ASSERT_TRUE(std::filesystem::exists(joined));
        const std::unique_ptr<TTWPatternBase> read = LoadAndCreatePattern(joined.string());
        EXPECT_EQ(read->GetCardCount(), sideBySide ? 26 : 14);
        EXPECT_FALSE(dynamic_cast<const TTWBrocadePattern&>(*read).HasGroundWeave());

        // Opened and saved by the editor: the join's file byte for byte; and again.
        EXPECT_EQ(RaisedMessage([&] { Main().LoadFile(joined.string()); }), "");
        TfrmBrocade* editor = ActiveBrocade();
        ASSERT_NE(editor, nullptr);
        const std::filesystem::path saved = Folder() / ("saved_" + joined.filename().string());
        Save(*editor, saved);
        EXPECT_EQ(ReadBytes(saved), ReadBytes(joined));
        ExpectOpensAndSavesBackWhole(*editor, saved);
    }
}

} // namespace
