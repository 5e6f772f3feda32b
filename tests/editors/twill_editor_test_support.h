/*
 * Support for the 3/1 broken twill editor's tests. The fixture builds on the double-face editor
 * fixture: it snapshots four groups of the program's user settings in SetUp and writes them back
 * in TearDown. The free functions build twill designs from per-cell rules, convert a design to
 * threaded-in form either through the editor or through the model so both results can be compared,
 * and click cells at their centres. The file helpers load and save as the program does and read
 * saved files back as raw bytes.
 */
#pragma once

// What the 3/1 broken twill editor's tests share: the program with its settings kept, twill
// designs made to rule, the editor's and the model's conversions, clicks on the staggered grid,
// and files read and saved as the program does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "df_editor_test_support.h"
#include "editors/twill_editor.h"
#include "framework/gui/dialogs.h"
#include "model/action.h"
#include "model/pattern_base.h"
#include "model/pick.h"
#include "model/threaded_pattern.h"
#include "model/turning_codes.h"
#include "model/twill_pattern.h"
#include "model/user_settings.h"
#include "shell/tool_actions.h"

namespace twill_editor_test {


using df_editor_test::HoleIndexes;
using TwillEditor = TfrmTWDoubleFaceTwillNonMDI;

// The two values RepeatHoles places in a card's four holes when the design has two colours.
inline constexpr int Primary = 3;
inline constexpr int Secondary = 7;

class TwillEditorTest : public df_editor_test::DFEditorTest {
protected:
    void SetUp() override
    {
        DFEditorTest::SetUp();
        // The snapshot is taken after the base SetUp, so it records the settings as the base
        // fixture leaves them.
        const TTWUserSettings& settings = UserSettings();
        saved_ = SavedSettings{settings.DoubleFace, settings.BrokenTwill, settings.ImageSizeRatios,
                               settings.DefaultRotations};
    }

    void TearDown() override
    {
        // The settings the tests change are the program's: the next test starts from the same.
        TTWUserSettings& settings = UserSettings();
        settings.DoubleFace = saved_.DoubleFace;
        settings.BrokenTwill = saved_.BrokenTwill;
        settings.ImageSizeRatios = saved_.ImageSizeRatios;
        settings.DefaultRotations = saved_.DefaultRotations;
        DFEditorTest::TearDown();
    }

    // The cast gives null when no child is active or the active child is another kind of window.
    TwillEditor* ActiveTwill() { return dynamic_cast<TwillEditor*>(Main().ActiveMDIChild()); }

    TwillEditor& NewTwill()
    {
        EXPECT_TRUE(OpenWindowOfKind(Main(), TTWWindowKind::BrokenTwillEditor));
        TwillEditor* editor = ActiveTwill();
        EXPECT_NE(editor, nullptr);
        return *editor;
    }

    TwillEditor& OpenTwill(const std::filesystem::path& file)
    {
        // Loading goes through the main window, so the editor returned is whichever child is
        // active once LoadFile returns.
        Main().LoadFile(file.string());
        TwillEditor* editor = ActiveTwill();
        EXPECT_NE(editor, nullptr) << file;
        return *editor;
    }

private:
    struct SavedSettings {
        TTWDoubleFaceSettings DoubleFace;
        TTWBrokenTwillSettings BrokenTwill;
        TTWImageSizeRatios ImageSizeRatios;
        TTWDefaultRotations DefaultRotations;
    };
    // Value-initialised here and filled in each SetUp.
    SavedSettings saved_{};
};

// The holes of the two-colour twill's repeat: primary where the card's place puts it.
inline std::vector<int> RepeatHoles(int column)
{
    const int P = Primary;
    const int B = Secondary;
    // Rows are picked by column modulo 4: column 5 gives row 1, {B, P, P, B}. Rows 1 and 3 are the
    // same.
    const std::vector<int> table[4] = {{P, P, B, B}, {B, P, P, B}, {B, B, P, P}, {B, P, P, B}};
    return table[column % 4];
}

// A twill design whose cells and long floats follow the rules; two colours: cards by the
// repeat, four colours: holes 1 to 4 on every card.
template <class CellRule, class FloatRule>
std::unique_ptr<TTW31TwillPattern> MakeTwill(int width, int length, CellRule set, FloatRule floats,
                                             TTWTwillDirection background = TTWTwillDirection::S,
                                             int colourCount = 2)
{
    auto pattern = std::make_unique<TTW31TwillPattern>();
    pattern->SetName("Twill");
    pattern->SetSize(width, length);
    pattern->SetColourCount(colourCount);
    pattern->SetBackgroundTwill(background);
    for (int x = 0; x < width; ++x) {
        // x % 4 < 2 threads columns 0 and 1 S and columns 2 and 3 Z, then repeats, so column 6 is
        // Z.
        sample_patterns::AddCard(pattern->Cards(), x % 4 < 2 ? ThreadingS : ThreadingZ,
                                 colourCount == 2 ? RepeatHoles(x) : std::vector<int>{1, 2, 3, 4});
    }
    for (int y = 0; y < length; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each rule is called once per cell with the column first and the row second.
            pattern->SetCell(x, y, set(x, y));
            pattern->SetLongFloat(x, y, floats(x, y));
        }
    }
    return pattern;
}

// Fits either rule slot and leaves every cell and every long float false.
inline bool None(int, int)
{
    return false;
}

// What one card does pick by pick: "F" or "B" for its turn, "V" before it for a twist; the
// picks separated by blanks.
inline std::string CardRun(const TTWPattern& pattern, int column)
{
    std::string run;
    for (const auto& pick : pattern.Picks()) {
        std::string step;
        for (int i = 0; i < pick->Actions().Count(); ++i) {
            const TTWAction& action = *pick->Actions().Items(i);
            // Card numbers in actions are 1-based, so column 0 matches card 1. When one pick has
            // several actions for the card, their letters join in action order.
            if (action.CardNumber() != column + 1) {
                continue;
            }
            step += action.IsTwist() ? "V" : action.TurnDir() == TurnForwards ? "F" : "B";
        }
        // The blank goes between picks even when a step is empty, so positions stay aligned. A
        // card that acts only in the first of three picks gives "F" followed by two blanks.
        run += (run.empty() ? "" : " ") + step;
    }
    return run;
}

inline std::unique_ptr<TTWPattern> EditorConversion(TwillEditor& editor)
{
    auto threaded = std::make_unique<TTWPattern>();
    editor.BuildThreadedPattern(*threaded);
    return threaded;
}

inline std::unique_ptr<TTWPattern> ModelConversion(TTW31TwillPattern& design)
{
    auto threaded = std::make_unique<TTWPattern>();
    design.ConvertToThreaded(*threaded);
    // The palette is assigned after conversion, so the threaded result carries the design's
    // colours.
    threaded->Palette().Assign(&design.Palette());
    return threaded;
}

inline fw::Point CellCentre(const TwillEditor& editor, int x, int y)
{
    const fw::Rect cell = editor.framePattern->Geometry().CellRect(x, y);
    // Integer midpoint: Left 10 and Right 21 give 15.
    return fw::Point{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
}

inline void ClickCell(TwillEditor& editor, int x, int y, fw::MouseButton button = fw::MouseButton::Left)
{
    const fw::Point at = CellCentre(editor, x, y);
    // A press and a release at the same point with no modifiers form one click on the cell.
    editor.framePattern->ImageMouseDown(button, fw::ShiftState{}, at.X, at.Y);
    editor.framePattern->ImageMouseUp(button, fw::ShiftState{}, at.X, at.Y);
}

inline void DragInto(TwillEditor& editor, int x, int y, fw::ShiftFlag held)
{
    const fw::Point at = CellCentre(editor, x, y);
    // Only a move is sent, with held as the shift state. No press or release goes with it.
    editor.framePattern->ImageMouseMove(fw::ShiftState{held}, at.X, at.Y);
}

inline std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // Binary mode keeps line endings as written. An unreadable file yields an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::unique_ptr<TTW31TwillPattern> ReadTwill(const std::filesystem::path& file)
{
    std::unique_ptr<TTWPatternBase> read = LoadAndCreatePattern(file.string());
    auto* twill = dynamic_cast<TTW31TwillPattern*>(read.get());
    if (twill == nullptr) {
        ADD_FAILURE() << file << " holds no 3/1 broken twill";
        return nullptr;
    }
    // Ownership passes only after the cast succeeds. On failure, read still owns the loaded
    // pattern and deletes it.
    read.release();
    return std::unique_ptr<TTW31TwillPattern>(twill);
}

inline void SaveAs(TwillEditor& editor, const std::filesystem::path& file)
{
    // The handler stays installed only for this scope. It answers the save dialog with the file
    // and filter 1 and accepts it.
    const fw::ScopedHandler handler(&fw::FileDialog::SetHandler, [&file](fw::FileDialog& dialog) {
        dialog.SetFileName(file.string());
        dialog.SetFilterIndex(1);
        return true;
    });
    EXPECT_TRUE(editor.PerformAction(TWAction::Save, false, nullptr));
}


} // namespace twill_editor_test
