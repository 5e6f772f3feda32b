// The 3/1 broken twill editor saves back what it opened: row 0 of the odd columns as a file,
// a mirror or a clear leaves it, and twills joined side by side, byte for byte and woven as
// their parts were.

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/palette.h"
#include "model/weaving.h"
#include "shell/pattern_joining.h"
#include "support/pick_texts.h"
#include "twill_editor_test_support.h"

namespace {

using namespace twill_editor_test;

// --- Row 0 of the odd columns --------------------------------------------------------------------------
//
// An odd column starts half a row late: its row 0 is not woven as a row, but it is the colour
// the card holds before its first half row, so the file, the model and the editor all read it.
// A click may not change it; whatever else puts a cell there (a file, a mirror, a join) is kept.

using TwillEditorRowZeroTest = TwillEditorTest;

// The rows of the grid from the top, "X" set and "." not.
std::vector<std::string> GridRows(const TfrmBlockPattern& grid)
{
    std::vector<std::string> rows;
    for (int y = grid.GridHeight() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < grid.GridWidth(); ++x) {
            row += grid.IsCellSet(x, y) ? 'X' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> DesignRows(const TTW31TwillPattern& design)
{
    std::vector<std::string> rows;
    for (int y = design.Length() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < design.Width(); ++x) {
            row += design.GetCell(x, y) ? 'X' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST_F(TwillEditorRowZeroTest, AFileWithRowZeroSetIsShownSavedAndWovenAsItIsRead)
{
    const std::filesystem::path file = Folder() / "row_zero.tvl";
    std::ofstream(file) << "<TWData><Source>Tavelin</Source><Version>1.17</Version><Release/>"
                           "<Pattern Type=\"BrokenTwill\"><Width>2</Width><Length>2</Length>"
                           "<Data><P2>..</P2><P1>XX</P1></Data></Pattern></TWData>";
    const std::unique_ptr<TTW31TwillPattern> read = ReadTwill(file);
    ASSERT_NE(read, nullptr);
    TwillEditor& editor = OpenTwill(file);
    EXPECT_EQ(GridRows(*editor.framePattern), (std::vector<std::string>{"..", "XX"}));
    EXPECT_EQ(PickTexts(*EditorConversion(editor)), PickTexts(*ModelConversion(*read)));

    const std::filesystem::path saved = Folder() / "row_zero_saved.tvl";
    SaveAs(editor, saved);
    const std::unique_ptr<TTW31TwillPattern> written = ReadTwill(saved);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(DesignRows(*written), DesignRows(*read));
    EXPECT_EQ(PickTexts(*ModelConversion(*written)), PickTexts(*ModelConversion(*read)));
    TwillEditor& again = OpenTwill(saved);
    const std::filesystem::path resaved = Folder() / "row_zero_resaved.tvl";
    SaveAs(again, resaved);
    EXPECT_EQ(ReadBytes(resaved), ReadBytes(saved));

    // A click there still changes nothing.
    ClickCell(again, 1, 0);
    EXPECT_TRUE(again.framePattern->IsCellSet(1, 0));
}

TEST_F(TwillEditorRowZeroTest, ATopRowMirroredToTheBottomIsSavedReopenedAndWovenAlike)
{
    TwillEditor& editor = NewTwill();
    editor.SetPatternSize(10, 5);
    TfrmBlockPattern& grid = *editor.framePattern;
    grid.SetOrientation(TTWOrientation::Vertical);
    for (int x = 0; x < 10; ++x) {
        grid.SetCell(x, 4, true);
    }
    editor.PerformAction(TWAction::MirrorHorizontal, false, nullptr);
    ASSERT_EQ(GridRows(grid).back(), "XXXXXXXXXX") << "the mirror puts the top row at the bottom, odd columns too";
    const std::vector<std::string> woven = PickTexts(*EditorConversion(editor));

    const std::filesystem::path saved = Folder() / "mirrored.tvl";
    SaveAs(editor, saved);
    TwillEditor& again = OpenTwill(saved);
    ASSERT_NE(&again, &editor);
    EXPECT_EQ(GridRows(*again.framePattern), GridRows(grid));
    EXPECT_EQ(PickTexts(*EditorConversion(again)), woven);
    const std::unique_ptr<TTW31TwillPattern> read = ReadTwill(saved);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(PickTexts(*ModelConversion(*read)), woven);
    const std::filesystem::path resaved = Folder() / "mirrored_resaved.tvl";
    SaveAs(again, resaved);
    EXPECT_EQ(ReadBytes(resaved), ReadBytes(saved));
}

TEST_F(TwillEditorRowZeroTest, ClearingEmptiesRowZeroAndInvertingSwapsEveryColourOfTheBand)
{
    // A design with row 0 of its odd columns set, as a file or a mirror makes it.
    const auto cells = [](int x, int y) { return (x * 5 + y * 3) % 7 < 3 || y == 0; };
    const std::unique_ptr<TTW31TwillPattern> design = MakeTwill(9, 6, cells, None);
    const std::filesystem::path file = Folder() / "row_zero_design.tvl";
    design->SaveToFile(file.string());
    TwillEditor& editor = OpenTwill(file);
    TfrmBlockPattern& grid = *editor.framePattern;
    ASSERT_EQ(GridRows(grid), DesignRows(*design));

    // Inverted, the band shows the other colour in every cell of the design, the odd columns
    // too: the colour a card holds before its first half row is no cell of the design, and
    // stays (turned over with the rest, it would leave the odd columns' colours as they were).
    editor.RefreshWeavingImage();
    std::vector<TTWColour> before;
    for (int pick = 0; pick < editor.FrontWeaving().PickCount(); ++pick) {
        for (int column = 0; column < editor.FrontWeaving().Width(); ++column) {
            before.push_back(editor.FrontWeaving().Cell(column, pick)->Colour);
        }
    }
    editor.PerformAction(TWAction::Invert, false, nullptr);
    for (int x = 1; x < 9; x += 2) {
        EXPECT_TRUE(grid.IsCellSet(x, 0)) << x;
    }
    editor.RefreshWeavingImage();
    const TTWWeaving& after = editor.FrontWeaving();
    ASSERT_EQ(static_cast<std::size_t>(after.PickCount() * after.Width()), before.size());
    const TTWColour primary = editor.Palette().GetColour(Primary);
    const TTWColour secondary = editor.Palette().GetColour(Secondary);
    ASSERT_NE(primary, secondary);
    for (int pick = 0; pick < after.PickCount(); ++pick) {
        for (int column = 0; column < after.Width(); ++column) {
            // The half picks that open and close an odd column are no cell of the design.
            if (column % 2 != 0 && (pick == 0 || pick == after.PickCount() - 1)) {
                continue;
            }
            const TTWColour was = before[static_cast<std::size_t>(pick * after.Width() + column)];
            EXPECT_EQ(after.Cell(column, pick)->Colour, was == primary ? secondary : primary)
                << column << "," << pick;
        }
    }

    // Cleared, the design is empty, row 0 of the odd columns too.
    answers.push_back(fw::mrYes);
    editor.PerformAction(TWAction::ClearDesign, false, nullptr);
    EXPECT_EQ(GridRows(grid), std::vector<std::string>(6, std::string(9, '.')));
}

// --- Joined side by side -----------------------------------------------------------------------------

using TwillEditorJoinTest = TwillEditorTest;

// A two-colour twill of random cells and long floats (one in seven), its cards laid out for
// their columns in the part's own two colours and threaded at random. Row 0 of the odd columns
// is set at random only with `rowZero`, as a file or a mirror may have it; else it is clear,
// as clicks leave it.
std::unique_ptr<TTW31TwillPattern> RandomTwill(std::mt19937& random, int width, int length, int primary,
                                               int secondary, bool rowZero)
{
    auto pattern = std::make_unique<TTW31TwillPattern>();
    pattern->SetName("Part");
    pattern->SetSize(width, length);
    std::uniform_int_distribution<int> coin(0, 1);
    std::uniform_int_distribution<int> seventh(0, 6);
    for (int x = 0; x < width; ++x) {
        std::vector<int> holes;
        for (int hole = 0; hole < 4; ++hole) {
            holes.push_back(TwillHoleIsPrimary(x, hole) ? primary : secondary);
        }
        sample_patterns::AddCard(pattern->Cards(), coin(random) == 0 ? ThreadingS : ThreadingZ, holes);
        for (int y = 0; y < length; ++y) {
            const bool woven = y > 0 || x % 2 == 0;
            pattern->SetCell(x, y, coin(random) == 1 && (woven || rowZero));
            pattern->SetLongFloat(x, y, seventh(random) == 0 && woven);
        }
    }
    return pattern;
}

std::unique_ptr<TTWWeaving> Woven(TTW31TwillPattern& design)
{
    const std::unique_ptr<TTWPattern> threaded = ModelConversion(design);
    auto band = std::make_unique<TTWWeaving>();
    threaded->BuildWeaving(*band, &threaded->Palette(), false, 0);
    return band;
}

TEST_F(TwillEditorJoinTest, ASideBySideJoinOpensSavesBackWholeAndWeavesAsItsPartsDid)
{
    std::mt19937 random(44);
    for (const int leftWidth : {5, 6, 7, 8}) {
        for (const int rightWidth : {4, 5}) {
            for (const bool rightLonger : {false, true}) {
                SCOPED_TRACE(std::to_string(leftWidth) + " + " + std::to_string(rightWidth)
                             + (rightLonger ? ", the right part longer" : ", the left part longer"));
                const std::unique_ptr<TTW31TwillPattern> left =
                    RandomTwill(random, leftWidth, rightLonger ? 5 : 7, Primary, Secondary, false);
                const std::unique_ptr<TTW31TwillPattern> right =
                    RandomTwill(random, rightWidth, rightLonger ? 8 : 4, 1, 14, rightLonger);
                TTW31TwillPattern joined;
                JoinTwill(TTWJoinDirection::SideBySide, {left.get(), right.get()}, joined);
                joined.SetName("Joined");
                const std::filesystem::path file = Folder() / "joined.tvl";
                joined.SaveToFile(file.string());

                // Opened in the editor and saved: the same bytes, woven as the model weaves them.
                TwillEditor& editor = OpenTwill(file);
                EXPECT_EQ(PickTexts(*EditorConversion(editor)), PickTexts(*ModelConversion(joined)));
                const std::filesystem::path saved = Folder() / "joined_saved.tvl";
                SaveAs(editor, saved);
                EXPECT_EQ(ReadBytes(saved), ReadBytes(file));

                // Each part's cards show, pick by pick, the colours the part showed alone; a part
                // whose columns change parity (the odd columns start half a row late) one pick
                // later, as the staggered grid draws it.
                const std::unique_ptr<TTWWeaving> band = Woven(joined);
                int offset = 0;
                for (TTW31TwillPattern* part : {left.get(), right.get()}) {
                    const std::unique_ptr<TTWWeaving> alone = Woven(*part);
                    const int later = offset % 2;
                    ASSERT_GE(band->PickCount(), alone->PickCount() + later);
                    // The half pick that closes an odd column ends the part's band; where the
                    // joined band goes on, the column goes on into its next row instead.
                    const bool goesOn = band->PickCount() > alone->PickCount() + later;
                    for (int x = 0; x < part->Width(); ++x) {
                        const int picks = alone->PickCount() - (x % 2 != 0 && goesOn ? 1 : 0);
                        for (int pick = 0; pick < picks; ++pick) {
                            EXPECT_EQ(band->Cell(offset + x, pick + later)->Colour, alone->Cell(x, pick)->Colour)
                                << "card " << x + 1 << " of the part at " << offset << ", pick " << pick;
                        }
                    }
                    offset += part->Width();
                }
            }
        }
    }
}

} // namespace
