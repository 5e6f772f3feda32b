// The 3/1 broken twill editor in the program: its staggered grid and long-float layer, the
// conversion of the design into turning actions column by column, realigning and importing,
// the cards in and out, and a twill file from the command line edited, saved and woven.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controls/brush_panel.h"
#include "controls/radio_button.h"
#include "editors/twill_editor.h"
#include "foundation/generic_exception.h"
#include "framework/gui/dialogs.h"
#include "framework/gui/std_speed_button.h"
#include "model/action.h"
#include "model/palette.h"
#include "model/pattern_base.h"
#include "model/pick.h"
#include "model/threaded_pattern.h"
#include "model/turning_codes.h"
#include "model/twill_pattern.h"
#include "model/user_settings.h"
#include "shell/tool_actions.h"
#include "support/pick_texts.h"
#include "twill_editor_test_support.h"

namespace {

using namespace twill_editor_test;

// --- A new window ---------------------------------------------------------------------------------

using TwillEditorNewTest = TwillEditorTest;

// Checks a fresh window against the settings: all eight cards threaded S despite the double-face
// default thread of 1, an 8 by 12 staggered grid, and the broken-twill direction, cell ratio and
// orientation taken over.
TEST_F(TwillEditorNewTest, ANewDesignIsStaggeredThreadedSAndTakesTheTwillSettings)
{
    // Settings a double-face window would read otherwise.
    UserSettings().DoubleFace.DefaultThread = 1;
    // With Z as the default twill the window reports a Z background and leaves the S radio button
    // unchecked.
    UserSettings().BrokenTwill.DefaultTwill = TTWTwillDirection::Z;
    // The ratio 3 to 5 comes back as a base width of 3.0 and a base height of 5.0.
    UserSettings().ImageSizeRatios.Twill31 = TTWCellRatio{3, 5};
    UserSettings().DefaultRotations.Twill31 = TTWOrientation::Horizontal;
    TwillEditor& editor = NewTwill();
    EXPECT_EQ(editor.Caption(), "3/1 Broken Twill");
    EXPECT_TRUE(editor.framePattern->Staggered());
    EXPECT_EQ(editor.framePattern->GridWidth(), 8);
    EXPECT_EQ(editor.framePattern->GridHeight(), 12);
    ASSERT_EQ(editor.frameCards->CardCount(), 8);
    for (int i = 0; i < 8; ++i) {
        // Every card is checked, and its index is printed with a failure.
        EXPECT_EQ(editor.frameCards->GetCardFrame(i)->Threading(), ThreadingS) << i;
    }
    EXPECT_TRUE(editor.ZTwillBackground());
    EXPECT_FALSE(editor.rbBackgroundSTwill->Checked());
    EXPECT_EQ(editor.framePattern->GetBaseWidth(), 3.0);
    EXPECT_EQ(editor.framePattern->GetBaseHeight(), 5.0);
    EXPECT_EQ(editor.framePattern->GetOrientation(), TTWOrientation::Horizontal);
    // The basic-pattern and area-mode buttons are hidden, and both long-float switches start off.
    EXPECT_FALSE(editor.framePattern->btnShowBasicPattern->Visible());
    EXPECT_FALSE(editor.framePattern->btnModeArea->Visible());
    EXPECT_FALSE(editor.LongFloatMode());
    EXPECT_FALSE(editor.MarkLongFloats());

    // The setting changes after the first window exists, so only the second window shows S.
    UserSettings().BrokenTwill.DefaultTwill = TTWTwillDirection::S;
    TwillEditor& second = NewTwill();
    EXPECT_TRUE(second.rbBackgroundSTwill->Checked());
    EXPECT_FALSE(second.ZTwillBackground());
}

// The clip panel is made visible first, so the expectation shows that creating and activating the
// twill window hid it.
TEST_F(TwillEditorNewTest, ActivatedItTellsTheMainWindowItsOwnKindWhichHasNoClips)
{
    Main().SetClipPanelVisible(true);
    TwillEditor& editor = NewTwill();
    (void)editor;
    // A twill grid is staggered: no areas to copy, so the main window puts its clips away.
    EXPECT_FALSE(Main().pnlBitmapClips->Visible());
}

// Realign is offered and enabled. Six actions for areas, underlying block patterns or twining are
// left out, while the common Save and Invert remain.
TEST_F(TwillEditorNewTest, TheToolStatesAddRealignAndDropWhatAStaggeredGridCannotDo)
{
    TwillEditor& editor = NewTwill();
    TTWToolActionList list;
    editor.GetToolActions(list);
    // Asserted rather than expected, so the next line never reads through a null entry.
    ASSERT_NE(list.Find(TWAction::RealignPattern), nullptr);
    EXPECT_TRUE(list.Find(TWAction::RealignPattern)->Enabled);
    for (const int id : {TWAction::ShowUnderlyingBlockPattern, TWAction::ShowTwining, TWAction::ClipPanel,
                         TWAction::CopySelection, TWAction::CutSelection, TWAction::UndoArea}) {
        // Each id goes into the failure message, so a wrongly present action can be named.
        EXPECT_EQ(list.Find(id), nullptr) << id;
    }
    // The double-face window's own and the grid's commands stay.
    EXPECT_NE(list.Find(TWAction::Save), nullptr);
    EXPECT_NE(list.Find(TWAction::Invert), nullptr);
}

// --- The staggered grid and the long floats --------------------------------------------------------

using TwillEditorGridTest = TwillEditorTest;

// Row 0 of an odd column refuses both cells and long-float marks, whether they come from a click
// or from a direct call.
TEST_F(TwillEditorGridTest, RowZeroOfAnOddColumnTakesNeitherCellNorMark)
{
    TwillEditor& editor = NewTwill();
    TfrmBlockPattern& grid = *editor.framePattern;
    // Confirms that the helper's centre point maps back to cell (1, 0); otherwise the refused
    // click could pass by hitting another cell.
    ASSERT_EQ(grid.Geometry().CellAt(CellCentre(editor, 1, 0).X, CellCentre(editor, 1, 0).Y), (fw::Point{1, 0}));

    ClickCell(editor, 1, 0);
    EXPECT_FALSE(grid.IsCellSet(1, 0));
    // A direct SetCell is refused as well, so the rule holds below the mouse handling.
    grid.SetCell(3, 0, true);
    EXPECT_FALSE(grid.IsCellSet(3, 0));
    // The even columns and the odd columns' other rows are drawn as ever.
    ClickCell(editor, 2, 0);
    EXPECT_TRUE(grid.IsCellSet(2, 0));
    ClickCell(editor, 1, 1);
    EXPECT_TRUE(grid.IsCellSet(1, 1));

    // In long-float mode the same cell stays blank, while (1, 2) in the same column takes a mark
    // but no cell.
    editor.SetLongFloatMode(true);
    ClickCell(editor, 1, 0);
    EXPECT_FALSE(editor.IsLongFloat(1, 0));
    EXPECT_FALSE(grid.IsCellSet(1, 0));
    editor.SetLongFloat(1, 0, true);
    EXPECT_FALSE(editor.IsLongFloat(1, 0));
    ClickCell(editor, 1, 2);
    EXPECT_TRUE(editor.IsLongFloat(1, 2));
    EXPECT_FALSE(grid.IsCellSet(1, 2));
}

TEST_F(TwillEditorGridTest, LongFloatModeEditsTheMarksAndLeavesTheCells)
{
    TwillEditor& editor = NewTwill();
    TfrmBlockPattern& grid = *editor.framePattern;
    // The cell is set beforehand, so the checks show that toggling marks leaves cells alone.
    grid.SetCell(4, 4, true);

    // The button switches the mode.
    editor.btnSetLongFloats->SetDown(true);
    editor.btnSetLongFloats->Click();
    ASSERT_TRUE(editor.LongFloatMode());

    // A press toggles the mark under the pointer and is one undo step.
    ClickCell(editor, 4, 4);
    EXPECT_TRUE(editor.IsLongFloat(4, 4));
    EXPECT_TRUE(grid.IsCellSet(4, 4));
    // Three presses leave the mark on. A single Undo turns it off again, which shows the third
    // press was an undo step of its own.
    ClickCell(editor, 4, 4);
    EXPECT_FALSE(editor.IsLongFloat(4, 4));
    ClickCell(editor, 4, 4);
    ASSERT_TRUE(editor.IsLongFloat(4, 4));
    grid.Undo();
    EXPECT_FALSE(editor.IsLongFloat(4, 4));
    EXPECT_TRUE(grid.IsCellSet(4, 4));

    // Dragged with the left button the marks are set, with the right one cleared; the cells
    // stay as they were. A right press changes nothing.
    const fw::Point start = CellCentre(editor, 2, 2);
    // A right press at (2, 2) sets neither a mark nor a cell.
    grid.ImageMouseDown(fw::MouseButton::Right, fw::ShiftState{}, start.X, start.Y);
    EXPECT_FALSE(editor.IsLongFloat(2, 2));
    EXPECT_FALSE(grid.IsCellSet(2, 2));
    // Left drags into (2, 3) and (2, 4) mark both cells; the right drag back into (2, 3) clears
    // only that one.
    DragInto(editor, 2, 3, fw::ShiftFlag::Left);
    DragInto(editor, 2, 4, fw::ShiftFlag::Left);
    EXPECT_TRUE(editor.IsLongFloat(2, 3));
    EXPECT_TRUE(editor.IsLongFloat(2, 4));
    EXPECT_FALSE(grid.IsCellSet(2, 3));
    DragInto(editor, 2, 3, fw::ShiftFlag::Right);
    EXPECT_FALSE(editor.IsLongFloat(2, 3));
    EXPECT_TRUE(editor.IsLongFloat(2, 4));

    // With the mode off the mouse draws cells again.
    editor.SetLongFloatMode(false);
    // Turning the mode off in code also raises its button.
    EXPECT_FALSE(editor.btnSetLongFloats->Down());
    ClickCell(editor, 6, 6);
    EXPECT_TRUE(grid.IsCellSet(6, 6));
    EXPECT_FALSE(editor.IsLongFloat(6, 6));
}

// A shown mark is drawn as two one-pixel red frames, 2 and 3 pixels inside the cell; while marking
// is off, marks draw nothing.
TEST_F(TwillEditorGridTest, TheMarksAreDrawnAsTwoRedFramesWhenShown)
{
    TwillEditor& editor = NewTwill();
    TfrmBlockPattern& grid = *editor.framePattern;
    // At the largest zoom the cell is over 8 pixels each way, which leaves room for both frames
    // and a plain centre.
    grid.SetZoom(TfrmBlockPattern::MaxZoom);
    editor.SetLongFloat(2, 3, true);
    grid.Refresh();
    const fw::Rect cell = grid.Geometry().CellRect(2, 3);
    ASSERT_GT(cell.Width(), 8);
    ASSERT_GT(cell.Height(), 8);
    const fw::Point middle{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
    const auto pixel = [&grid](int x, int y) { return grid.MainImage().Pixel(x, y); };
    const std::uint32_t red = 0x0000FF;
    // The mark exists but marking is still off, so nothing red is drawn yet.
    EXPECT_NE(pixel(middle.X, cell.Top + 2), red);

    editor.btnMarkLongFloats->SetDown(true);
    editor.btnMarkLongFloats->Click();
    ASSERT_TRUE(editor.MarkLongFloats());
    // The frames 2 and 3 pixels in, on every side; the cell's own colour inside and outside.
    for (const int inset : {2, 3}) {
        // Each side is probed at its middle; the right and bottom probes mirror the top and left
        // ones from Right and Bottom.
        EXPECT_EQ(pixel(middle.X, cell.Top + inset), red) << inset;
        EXPECT_EQ(pixel(middle.X, cell.Bottom - 1 - inset), red) << inset;
        EXPECT_EQ(pixel(cell.Left + inset, middle.Y), red) << inset;
        EXPECT_EQ(pixel(cell.Right - 1 - inset, middle.Y), red) << inset;
    }
    // The centre and insets 1 and 4 are not red, so each frame is exactly one pixel and the pair
    // spans insets 2 and 3 only.
    EXPECT_NE(pixel(middle.X, middle.Y), red);
    EXPECT_NE(pixel(middle.X, cell.Top + 4), red);
    EXPECT_NE(pixel(middle.X, cell.Top + 1), red);
    // A cell without a mark has none.
    const fw::Rect plain = grid.Geometry().CellRect(4, 3);
    // Cell (4, 3) has no mark, so its inset-2 pixel is not red.
    EXPECT_NE(pixel((plain.Left + plain.Right) / 2, plain.Top + 2), red);

    // A mark set by the mouse is drawn at once.
    editor.SetLongFloatMode(true);
    // No Refresh follows the click, so the red frame must come from the editor redrawing on the
    // click itself.
    ClickCell(editor, 4, 3);
    EXPECT_EQ(pixel((plain.Left + plain.Right) / 2, plain.Top + 2), red);

    // Turning marking off removes the frames again without a Refresh.
    editor.SetMarkLongFloats(false);
    EXPECT_NE(pixel(middle.X, cell.Top + 2), red);
}

TEST_F(TwillEditorGridTest, ClearingAsksForAllMarksAndFollowsTheClearedCells)
{
    TwillEditor& editor = NewTwill();
    editor.SetLongFloat(0, 1, true);
    editor.SetLongFloat(5, 7, true);

    // Each queued answer is used by the next message box, and boxes records the text shown.
    // Answering No keeps both marks.
    answers.push_back(fw::mrNo);
    editor.btnClearLongFloats->Click();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().Text, "Clear all long float markers?");
    EXPECT_TRUE(editor.IsLongFloat(0, 1));
    EXPECT_TRUE(editor.IsLongFloat(5, 7));

    answers.push_back(fw::mrYes);
    editor.btnClearLongFloats->Click();
    EXPECT_FALSE(editor.IsLongFloat(0, 1));
    EXPECT_FALSE(editor.IsLongFloat(5, 7));

    // Clearing the design clears its marks too.
    editor.SetLongFloat(5, 7, true);
    // ClearDesign, confirmed with Yes, clears the cell at (5, 7) and its mark together.
    editor.framePattern->SetCell(5, 7, true);
    answers.push_back(fw::mrYes);
    editor.PerformAction(TWAction::ClearDesign, false, nullptr);
    EXPECT_FALSE(editor.framePattern->IsCellSet(5, 7));
    EXPECT_FALSE(editor.IsLongFloat(5, 7));
}

// Realign shifts each even column by one row while the odd columns stay put. In column 0 the cells
// go from {T, F, T} to {F, T, F} and the mark moves from row 1 to row 0. So row y takes the old
// row y + 1, the old row 0 is dropped and the top row is left empty; column 1 is unchanged.
TEST_F(TwillEditorGridTest, RealignMovesTheEvenColumnsDownOneRowAsOneUndoStep)
{
    TwillEditor& editor = NewTwill();
    TfrmBlockPattern& grid = *editor.framePattern;
    editor.SetPatternSize(4, 3);
    // Column 0: rows 0 and 2 set, a mark on row 1; column 2: row 1 set, a mark on row 2;
    // column 1: row 2 set, a mark on row 1.
    grid.SetCell(0, 0, true);
    grid.SetCell(0, 2, true);
    editor.SetLongFloat(0, 1, true);
    grid.SetCell(2, 1, true);
    editor.SetLongFloat(2, 2, true);
    grid.SetCell(1, 2, true);
    editor.SetLongFloat(1, 1, true);

    ASSERT_TRUE(editor.PerformAction(TWAction::RealignPattern, false, nullptr));
    const auto cells = [&grid](int x) {
        return std::vector<bool>{grid.IsCellSet(x, 0), grid.IsCellSet(x, 1), grid.IsCellSet(x, 2)};
    };
    const auto marks = [&editor](int x) {
        return std::vector<bool>{editor.IsLongFloat(x, 0), editor.IsLongFloat(x, 1), editor.IsLongFloat(x, 2)};
    };
    EXPECT_EQ(cells(0), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(marks(0), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(cells(2), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(marks(2), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(cells(1), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(marks(1), (std::vector<bool>{false, true, false}));

    // One Undo restores both even columns, cells and marks alike.
    grid.Undo();
    EXPECT_EQ(cells(0), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(marks(0), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(marks(2), (std::vector<bool>{false, false, true}));

    // One row: the even columns are emptied.
    editor.SetPatternSize(4, 1);
    // With a single row there is no row above to take from, so every even column ends up empty,
    // marks included.
    grid.SetCell(0, 0, true);
    grid.SetCell(2, 0, true);
    editor.SetLongFloat(2, 0, true);
    editor.PerformAction(TWAction::RealignPattern, false, nullptr);
    EXPECT_FALSE(grid.IsCellSet(0, 0));
    EXPECT_FALSE(grid.IsCellSet(2, 0));
    EXPECT_FALSE(editor.IsLongFloat(2, 0));
}

// The height is halved and rounded down, so 5 picture rows give 2 design rows, while the width and
// the card count stay at 10.
TEST_F(TwillEditorGridTest, AnImportedPictureIsHalvedInHeight)
{
    TwillEditor& editor = NewTwill();
    // Five rows, top row first; row r has its one black pixel in column 2r.
    fw::Bitmap picture(10, 5, true);
    for (int r = 0; r < 5; ++r) {
        // The column of the black pixel, 2r, tells which picture row each design row came from.
        picture.SetPixel(2 * r, r, fw::Bitmap::Black);
    }
    ASSERT_TRUE(editor.framePattern->ImportPicture(picture));
    ASSERT_EQ(editor.framePattern->GridWidth(), 10);
    ASSERT_EQ(editor.framePattern->GridHeight(), 2);
    EXPECT_EQ(editor.frameCards->CardCount(), 10);
    // Each design row took the second row of its pair: the top row picture row 1, the
    // bottom row picture row 3; rows 0, 2 and 4 are gone.
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(editor.framePattern->IsCellSet(x, 1), x == 2) << x;
        EXPECT_EQ(editor.framePattern->IsCellSet(x, 0), x == 6) << x;
    }
}

// --- The conversion ----------------------------------------------------------------------------------

using TwillEditorPicksTest = TwillEditorTest;

// Four columns and three rows with no cells and no marks give two picks per row, six in all.
TEST_F(TwillEditorPicksTest, WithoutColourChangesEachColumnRunsItsPlaceInTheTwill)
{
    TwillEditor& editor = NewTwill();
    // Three rows, six picks: every card reverses at every row, two picks each way; the odd
    // columns half a row later, closing with the cycle's next step.
    editor.SetPattern(*MakeTwill(4, 3, None, None));
    std::unique_ptr<TTWPattern> s = EditorConversion(editor);
    ASSERT_EQ(s->Picks().Count(), 6);
    // Column 2 is column 0 reversed, and column 3 is column 1 reversed. Column 1 leads column 0 by
    // one pick: its pick k equals column 0's pick k + 1, and its last pick is new.
    EXPECT_EQ(CardRun(*s, 0), "F F B B F F");
    EXPECT_EQ(CardRun(*s, 1), "F B B F F B");
    EXPECT_EQ(CardRun(*s, 2), "B B F F B B");
    EXPECT_EQ(CardRun(*s, 3), "B F F B B F");

    // A Z twill exchanges the second and fourth columns of the repeat.
    editor.SetZTwillBackground(true);
    // Only the order of the runs changes: columns 0 and 2 keep theirs, while columns 1 and 3 swap.
    std::unique_ptr<TTWPattern> z = EditorConversion(editor);
    EXPECT_EQ(CardRun(*z, 0), CardRun(*s, 0));
    EXPECT_EQ(CardRun(*z, 1), CardRun(*s, 3));
    EXPECT_EQ(CardRun(*z, 2), CardRun(*s, 2));
    EXPECT_EQ(CardRun(*z, 3), CardRun(*s, 1));
}

TEST_F(TwillEditorPicksTest, TheOddColumnsCloseOnTheStepTheirCycleTakesNext)
{
    TwillEditor& editor = NewTwill();
    const struct {
        int Length;
        std::string Column1;
        std::string Column3;
    } cases[] = {
        {1, "F B", "B F"},
        {2, "F B B F", "B F F B"},
        {4, "F B B F F B B F", "B F F B B F F B"},
        {5, "F B B F F B B F F B", "B F F B B F F B B F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Length);
        editor.SetPattern(*MakeTwill(8, c.Length, None, None));
        std::unique_ptr<TTWPattern> threaded = EditorConversion(editor);
        EXPECT_EQ(threaded->Picks().Count(), 2 * c.Length);
        // In every case each run has 2 × Length picks, and column 3's letters are column 1's
        // reversed. Columns 5 and 7 then show that the cycle repeats every four columns.
        EXPECT_EQ(CardRun(*threaded, 1), c.Column1);
        EXPECT_EQ(CardRun(*threaded, 3), c.Column3);
        // The next repeat runs the same.
        EXPECT_EQ(CardRun(*threaded, 5), c.Column1);
        EXPECT_EQ(CardRun(*threaded, 7), c.Column3);
    }
}

// Compared with the plain four-row runs F F B B F F B B for column 0 and F B B F F B B F for
// column 1, both settings change only some picks.
TEST_F(TwillEditorPicksTest, AColourChangeTurnsOnOrTwistsAsTheSettingSays)
{
    TwillEditor& editor = NewTwill();
    // Column 0 set in rows 1 and 2 of four; column 1 set in row 1 of four.
    editor.SetPattern(*MakeTwill(
        2, 4, [](int x, int y) { return x == 0 ? y == 1 || y == 2 : y == 1; }, None));

    UserSettings().BrokenTwill.ColourInterchange = TTWColourInterchange::Turn;
    std::unique_ptr<TTWPattern> turned = EditorConversion(editor);
    // Turn changes column 0 at picks 2 to 5, which cover set rows 1 and 2, and changes column 1 at
    // picks 1 and 2.
    EXPECT_EQ(CardRun(*turned, 0), "F F F F B B B B");
    EXPECT_EQ(CardRun(*turned, 1), "F F F F F B B F");

    UserSettings().BrokenTwill.ColourInterchange = TTWColourInterchange::Twist;
    std::unique_ptr<TTWPattern> twisted = EditorConversion(editor);
    // Twist keeps the plain letters but prefixes V to column 0 at picks 2 and 6 and to column 1 at
    // picks 1 and 3.
    EXPECT_EQ(CardRun(*twisted, 0), "F F VB B F F VB B");
    EXPECT_EQ(CardRun(*twisted, 1), "F VB B VF F B B F");
}

// Against the plain runs F F B B F F B B and B B F F B B F F, column 0 is reversed from pick 3 to
// the end, while column 2 differs only at pick 2.
TEST_F(TwillEditorPicksTest, ALongFloatReversesTheCardWithinItsRow)
{
    TwillEditor& editor = NewTwill();
    // Column 0: a long float in a run (row 1); column 2: one where the colour changes (row 1,
    // set from there up).
    editor.SetPattern(*MakeTwill(
        3, 4, [](int x, int y) { return x == 2 && y >= 1; },
        [](int x, int y) { return (x == 0 || x == 2) && y == 1; }));
    // Confirms that the helper's long-float layer reached the editor before the conversion.
    ASSERT_TRUE(editor.IsLongFloat(0, 1));
    std::unique_ptr<TTWPattern> threaded = EditorConversion(editor);
    EXPECT_EQ(CardRun(*threaded, 0), "F F B F B B F F");
    EXPECT_EQ(CardRun(*threaded, 2), "B B B F B B F F");
    // Twisting at colour changes leaves the long float's own reversal alone.
    UserSettings().BrokenTwill.ColourInterchange = TTWColourInterchange::Twist;
    EXPECT_EQ(CardRun(*EditorConversion(editor), 2), "B B B F B B F F");
}

// For each background and interchange setting, the editor's picks must equal the model's
// conversion of the same design, and the card holes and threadings must follow the repeat.
TEST_F(TwillEditorPicksTest, TheEditorWeavesAsTheModelConvertsTheSavedDesign)
{
    TwillEditor& editor = NewTwill();
    // Both lambdas leave row 0 of the odd columns empty, which the grid would refuse anyway, so
    // the editor holds exactly the design the model converts.
    const auto cells = [](int x, int y) { return (x * 7 + y * 3) % 5 < 2 && !(y == 0 && x % 2 != 0); };
    const auto floats = [](int x, int y) { return (x + 2 * y) % 7 == 3 && !(y == 0 && x % 2 != 0); };
    for (const TTWTwillDirection background : {TTWTwillDirection::S, TTWTwillDirection::Z}) {
        for (const TTWColourInterchange interchange : {TTWColourInterchange::Turn, TTWColourInterchange::Twist}) {
            // The trace number runs from 0 to 3, one value per pairing of background and
            // interchange.
            SCOPED_TRACE(static_cast<int>(background) * 2 + static_cast<int>(interchange));
            UserSettings().BrokenTwill.ColourInterchange = interchange;
            const std::unique_ptr<TTW31TwillPattern> design = MakeTwill(9, 7, cells, floats, background);
            editor.SetPattern(*design);
            std::unique_ptr<TTWPattern> ours = EditorConversion(editor);
            std::unique_ptr<TTWPattern> model = ModelConversion(*design);
            EXPECT_EQ(PickTexts(*ours), PickTexts(*model));
            ASSERT_EQ(ours->Cards().Count(), 9);
            for (int i = 0; i < 9; ++i) {
                EXPECT_EQ(HoleIndexes(*ours->Cards().GetCard(i)), RepeatHoles(i)) << i;
                // Threading follows the position in a four-card repeat: cards 0, 1, 4, 5 and 8 are
                // S and cards 2, 3, 6 and 7 are Z, under both backgrounds.
                EXPECT_EQ(ours->Cards().GetCard(i)->Threading(), i % 4 < 2 ? ThreadingS : ThreadingZ) << i;
            }
        }
    }
}

// --- The design in and out ------------------------------------------------------------------------------

using TwillEditorPatternTest = TwillEditorTest;

// A two-colour design shows Primary and Secondary holes on every card frame. A four-colour design
// keeps holes 1 to 4, and GetDFPattern writes those back out.
TEST_F(TwillEditorPatternTest, TwoColourFramesTakeTheRepeatsHolesAndFourColourCardsKeepTheirs)
{
    TwillEditor& editor = NewTwill();
    editor.SetPattern(*MakeTwill(6, 4, None, None));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(HoleIndexes(*editor.frameCards->GetCardFrame(i)), (std::vector<int>{Primary, Secondary})) << i;
    }

    editor.SetPattern(*MakeTwill(6, 4, None, None, TTWTwillDirection::S, 4));
    EXPECT_EQ(editor.ColourCount(), 4);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(HoleIndexes(*editor.frameCards->GetCardFrame(i)), (std::vector<int>{1, 2, 3, 4})) << i;
    }
    TTW31TwillPattern out;
    editor.GetDFPattern(out);
    ASSERT_EQ(out.Cards().Count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(HoleIndexes(*out.Cards().GetCard(i)), (std::vector<int>{1, 2, 3, 4})) << i;
    }
}

// Cells on the diagonal x == y and marks on x + y == 4 must come back at the same places with the
// Z background, and the caption carries the design's name.
TEST_F(TwillEditorPatternTest, TheMarksAndTheBackgroundGoInAndOut)
{
    TwillEditor& editor = NewTwill();
    const std::unique_ptr<TTW31TwillPattern> design = MakeTwill(
        5, 4, [](int x, int y) { return x == y; }, [](int x, int y) { return x + y == 4; }, TTWTwillDirection::Z);
    editor.SetPattern(*design);
    EXPECT_EQ(editor.Caption(), "3/1 Broken Twill: Twill");
    EXPECT_TRUE(editor.rbBackgroundZTwill->Checked());
    TTW31TwillPattern out;
    editor.GetDFPattern(out);
    EXPECT_EQ(out.BackgroundTwill(), TTWTwillDirection::Z);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(editor.IsLongFloat(x, y), x + y == 4) << x << "," << y;
            EXPECT_EQ(out.GetLongFloat(x, y), x + y == 4) << x << "," << y;
            EXPECT_EQ(out.GetCell(x, y), x == y) << x << "," << y;
        }
    }
    // The same output object is filled again, and its background now follows the S choice.
    editor.SetZTwillBackground(false);
    editor.GetDFPattern(out);
    EXPECT_EQ(out.BackgroundTwill(), TTWTwillDirection::S);
}

// A plain double-face pattern is refused in both directions with a TGenericException naming the
// method, and neither side is changed.
TEST_F(TwillEditorPatternTest, OnlyATwillGoesInOrComesOut)
{
    TwillEditor& editor = NewTwill();
    TTWDFPattern plain;
    plain.SetSize(3, 3);
    try {
        editor.SetPattern(plain);
        ADD_FAILURE() << "a double-face design was shown";
    } catch (const TGenericException& error) {
        EXPECT_EQ(error.Message(), "Unable to display pattern.\r\nThe pattern provided is not a 3/1 broken twill.");
        ASSERT_GT(error.InfoCount(), 0);
        EXPECT_EQ(error.GetInfo(0)->MethodName, "SetPattern");
    }
    // The failed SetPattern left the default width of 8.
    EXPECT_EQ(editor.framePattern->GridWidth(), 8);

    try {
        editor.GetDFPattern(plain);
        ADD_FAILURE() << "a double-face design was filled";
    } catch (const TGenericException& error) {
        EXPECT_EQ(error.Message(),
                  "Unable to generate pattern.\r\nThe instance provided is not a 3/1 broken twill pattern object.");
        ASSERT_GT(error.InfoCount(), 0);
        EXPECT_EQ(error.GetInfo(0)->MethodName, "GetDFPattern");
    }
    // The failed GetDFPattern left the 3 by 3 pattern at its width.
    EXPECT_EQ(plain.Width(), 3);
}

// --- The program started with a twill file -----------------------------------------------------------

constexpr const char* SampleFile = "twill_small.tvl";

// Starts the program with the sample twill file as its one argument.
class TwillEditorStartTest : public TwillEditorTest {
protected:
    void SetUp() override
    {
        // The command line is set before the base SetUp runs, so the program starts with it.
        commandLine = {"tavelin", sample_patterns::SamplePath(SampleFile).string()};
        TwillEditorTest::SetUp();
    }
};

TEST_F(TwillEditorStartTest, ACellClickedIsSavedReadBackAlikeAndWovenAsTheModelWeavesIt)
{
    // Handles messages posted during start-up, so that the file's window exists before ActiveTwill
    // is read.
    fw::ProcessPostedMessages();
    TwillEditor* editor = ActiveTwill();
    ASSERT_NE(editor, nullptr);
    const std::filesystem::path sample = sample_patterns::SamplePath(SampleFile);
    EXPECT_EQ(editor->Caption(), "3/1 Broken Twill: Small Twill");
    EXPECT_EQ(editor->GetFileName(), sample.string());
    const std::unique_ptr<TTW31TwillPattern> design = ReadTwill(sample);
    ASSERT_NE(design, nullptr);
    ASSERT_EQ(editor->framePattern->GridWidth(), design->Width());
    ASSERT_EQ(editor->framePattern->GridHeight(), design->Length());
    EXPECT_TRUE(editor->ZTwillBackground());
    int marks = 0;
    for (int y = 0; y < design->Length(); ++y) {
        for (int x = 0; x < design->Width(); ++x) {
            EXPECT_EQ(editor->IsLongFloat(x, y), design->GetLongFloat(x, y)) << x << "," << y;
            marks += design->GetLongFloat(x, y) ? 1 : 0;
        }
    }
    // At least one mark exists, so the loop above compared something.
    EXPECT_GT(marks, 0);

    // A click in the middle of cell (3, 5) toggles it.
    const bool before = editor->framePattern->IsCellSet(3, 5);
    // The editor's cell is checked against the file's cell before toggling, so the flipped value
    // is known.
    ASSERT_EQ(before, design->GetCell(3, 5));
    ClickCell(*editor, 3, 5);
    ASSERT_NE(editor->framePattern->IsCellSet(3, 5), before);

    // Saved, it is the sample with that cell changed, as the model writes it.
    const std::filesystem::path saved = Folder() / "saved.tvl";
    // The byte comparison shows that the editor writes exactly what the model writes for the
    // design with that one cell flipped.
    SaveAs(*editor, saved);
    design->SetCell(3, 5, !before);
    const std::filesystem::path expected = Folder() / "expected.tvl";
    design->SaveToFile(expected.string());
    EXPECT_EQ(ReadBytes(saved), ReadBytes(expected));

    // Opened again and saved again: the same bytes.
    TwillEditor& again = OpenTwill(saved);
    // Opening the saved file gives a second window rather than reusing the first.
    ASSERT_NE(&again, editor);
    const std::filesystem::path resaved = Folder() / "resaved.tvl";
    SaveAs(again, resaved);
    EXPECT_EQ(ReadBytes(resaved), ReadBytes(saved));

    // The band shown is the model's weaving of the design converted to threaded-in.
    again.ShowPage(again.pgImage);
    // The reference is the model's own conversion and weaving of the changed design, compared with
    // what the editor builds after showing its image page.
    const std::unique_ptr<TTWPattern> threaded = ModelConversion(*design);
    TTWWeaving woven;
    threaded->BuildWeaving(woven, &threaded->Palette(), false, 0);
    const TTWWeaving* shown = again.frameWeaving->Weaving();
    ASSERT_EQ(shown, &again.FrontWeaving());
    ASSERT_EQ(shown->Width(), woven.Width());
    ASSERT_EQ(shown->PickCount(), woven.PickCount());
    // Two picks per design row, as in the conversion checks.
    ASSERT_EQ(woven.PickCount(), design->Length() * 2);
    // ASSERT stops at the first mismatching cell and reports its column and pick.
    for (int pick = 0; pick < woven.PickCount(); ++pick) {
        for (int column = 0; column < woven.Width(); ++column) {
            const TTWWeavingCell& want = *woven.Cell(column, pick);
            const TTWWeavingCell& got = *shown->Cell(column, pick);
            ASSERT_EQ(got.Colour, want.Colour) << column << "," << pick;
            ASSERT_EQ(got.Slant, want.Slant) << column << "," << pick;
            ASSERT_EQ(got.Hole, want.Hole) << column << "," << pick;
            ASSERT_EQ(got.TurnDir, want.TurnDir) << column << "," << pick;
        }
    }
}


// A 3 by 2 layer is smaller than the 8 by 10 design, and a 16 by 14 layer is larger. Either way,
// opening and saving must keep exactly the three marks at their places and leave every other cell
// unmarked.
TEST_F(TwillEditorTest, ALongFloatLayerSmallerThanItsDesignKeepsEveryMarkThroughTheEditor)
{
    // An 8 x 10 twill whose long-float layer holds only 3 x 2 cells, and one whose layer is
    // 16 x 14 but marks nothing outside the design.
    const std::vector<std::pair<int, int>> marks{{0, 0}, {2, 1}, {1, 0}};
    for (const auto& [width, rows] : {std::pair{3, 2}, std::pair{16, 14}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(rows));
        std::string layer;
        // Rows are written top first, with tag P(y + 1) for row y. For the 3 by 2 layer the text
        // is <P2>..X</P2><P1>XX.</P1>.
        for (int y = rows - 1; y >= 0; --y) {
            std::string row(static_cast<std::size_t>(width), '.');
            for (const auto& [x, markRow] : marks) {
                if (markRow == y) {
                    row[static_cast<std::size_t>(x)] = 'X';
                }
            }
            layer += "<P" + std::to_string(y + 1) + ">" + row + "</P" + std::to_string(y + 1) + ">";
        }
        const std::filesystem::path file = Folder() / "layer.tvl";
        // The data holds a single cell, in tag P3 at column 1, which is read back below as cell
        // (1, 2).
        std::ofstream(file) << "<TWData><Version>1.17</Version><Pattern Type=\"BrokenTwill\"><Name>Layer</Name>"
                               "<Width>8</Width><Length>10</Length><Data><P3>.X......</P3></Data><LongFloats>"
                            << layer << "</LongFloats></Pattern></TWData>";
        TwillEditor& editor = OpenTwill(file);
        const std::filesystem::path saved = Folder() / "layer_saved.tvl";
        SaveAs(editor, saved);
        const std::unique_ptr<TTW31TwillPattern> read = ReadTwill(saved);
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->Width(), 8);
        ASSERT_EQ(read->Length(), 10);
        EXPECT_TRUE(read->GetCell(1, 2));
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The marks are listed as (x, row), the same order as the pair searched for.
                const bool marked = std::find(marks.begin(), marks.end(), std::pair{x, y}) != marks.end();
                EXPECT_EQ(read->GetLongFloat(x, y), marked) << x << "," << y;
            }
        }
        // Saved again from the file it wrote, the same bytes.
        TwillEditor& again = OpenTwill(saved);
        const std::filesystem::path resaved = Folder() / "layer_resaved.tvl";
        SaveAs(again, resaved);
        // Saved again from its own output, the file does not change.
        EXPECT_EQ(ReadBytes(resaved), ReadBytes(saved));
    }
}

} // namespace
