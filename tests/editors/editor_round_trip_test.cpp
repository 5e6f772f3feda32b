// What an editor opens it saves back as it was, and what it saves after an edit opens again
// as it showed it. For every kind: random valid designs, written by the model, are opened
// as the Load command opens them (the main window's loader and the kind's editor) and saved
// by the editor's Save command: the file is the model's own, byte for byte. Then each edit
// command the editor offers (mirror, rotate, invert, shift, size) and the main window's join
// and conversion tools are applied, the result saved and opened again: the file opens, the
// band it weaves is the one the editor showed, and saving it again changes nothing. An edit
// that takes or gives columns, undone (with a save between or not), saves the file's bytes.
//
// The designs are seeded. A failure names the kind, the seed and the smallest size of design
// that still fails, with that design's file, so that it can be made again.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "controls/check_box.h"
#include "controls/radio_button.h"
#include "editors/block_frame.h"
#include "editors/brocade_editor.h"
#include "editors/brocade_pattern_frame.h"
#include "editors/df_editor.h"
#include "editors/font_generator.h"
#include "editors/threaded_editor.h"
#include "editors/twist_editor.h"
#include "foundation/generic_exception.h"
#include "framework/core/exceptions.h"
#include "framework/gui/dialogs.h"
#include "framework/gui/form.h"
#include "framework/gui/std_button.h"
#include "framework/gui/std_edit.h"
#include "model/pattern_base.h"
#include "model/weaving.h"
#include "shell/convert_dialog.h"
#include "shell/join_dialogs.h"
#include "shell/size_dialog.h"
#include "shell/tool_actions.h"
#include "support/random_designs.h"
#include "support/same_band.h"
#include "threaded_editor_test_support.h"
#include "treegrid/tree_grid.h"
#include "treegrid/tree_node.h"

namespace {

namespace fs = std::filesystem;
using random_designs::Random;
using random_designs::RandomDesign;

// Seeds per kind and the largest size of design: enough for every colour count, hole count
// and edge to come up, few enough for seconds per kind under the sanitizers.
constexpr std::uint32_t OpenSaveSeeds = 10;
constexpr std::uint32_t EditSeeds = 4;
constexpr int LargestSize = 9;

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first line in which the texts differ, with its number, from both.
std::string FirstDifference(const std::string& expected, const std::string& saved)
{
    std::istringstream a(expected);
    std::istringstream b(saved);
    std::string lineA;
    std::string lineB;
    for (int number = 1;; ++number) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) {
            return "the texts differ in their line ends";
        }
        if (!moreA || !moreB || lineA != lineB) {
            return "line " + std::to_string(number) + ": the model wrote [" + (moreA ? lineA : "end of file")
                   + "], the editor [" + (moreB ? lineB : "end of file") + "]";
        }
    }
}

// The first cell in which the bands differ; "" when they are the same.
std::string BandDifference(const TTWWeaving& shown, const TTWWeaving& reopened)
{
    if (shown.Width() != reopened.Width() || shown.PickCount() != reopened.PickCount()) {
        return "the band shown is " + std::to_string(shown.Width()) + " x " + std::to_string(shown.PickCount())
               + ", reopened " + std::to_string(reopened.Width()) + " x " + std::to_string(reopened.PickCount());
    }
    int differing = 0;
    std::string first;
    for (int pick = 0; pick < shown.PickCount(); ++pick) {
        for (int column = 0; column < shown.Width(); ++column) {
            const std::string a = same_band::Describe(shown, *shown.Cell(column, pick));
            const std::string b = same_band::Describe(reopened, *reopened.Cell(column, pick));
            if (a != b) {
                if (differing++ == 0) {
                    first = "shown [" + a + "], reopened [" + b + "]";
                }
            }
        }
    }
    return differing == 0 ? std::string()
                          : std::to_string(differing) + " cells of the band differ; the first: " + first;
}

const char* KindName(int kind)
{
    switch (kind) {
    case PatternTypeFont:
        return "font";
    case PatternTypeThreaded:
        return "threaded-in";
    case PatternTypeDoubleFace:
        return "double-face";
    case PatternTypeBrokenTwill:
        return "twill";
    case PatternTypeLetteredBand:
        return "lettered band";
    case PatternTypeBrocade:
        return "brocade";
    default:
        return "twist-patterned";
    }
}

// An edit: run on the editor showing the design, it answers the editor that shows the result
// (the tools of the main window open a new one).
struct Edit {
    std::string Name;
    std::function<fw::Form*(fw::Form& editor, Random& random)> Run;
};

class EditorRoundTripTest : public threaded_editor_test::EditorProgramTest {
protected:
    void SetUp() override
    {
        EditorProgramTest::SetUp();
        // A file dialog answers with the next name of the test's choice, as a pattern (or font) file.
        previousDialogs_ = fw::FileDialog::SetHandler([this](fw::FileDialog& dialog) {
            if (nextFile_.empty()) {
                return false;
            }
            dialog.SetFileName(nextFile_.string());
            dialog.SetFilterIndex(1);
            nextFile_.clear();
            return true;
        });
    }
    void TearDown() override
    {
        CloseEditors();
        fw::FileDialog::SetHandler(std::move(previousDialogs_));
        EditorProgramTest::TearDown();
    }

    static const char* Extension(int kind) { return kind == PatternTypeFont ? ".tvf" : ".tvl"; }

    fs::path FileFor(const std::string& name, int kind) const { return Folder() / (name + Extension(kind)); }

    // The model's own file of the design.
    fs::path WriteDesign(int kind, std::uint32_t seed, int size, const std::string& name)
    {
        const std::unique_ptr<TTWPatternBase> design = RandomDesign(kind, seed, size);
        const fs::path file = FileFor(name, kind);
        design->SaveToFile(file.string());
        return file;
    }

    // Opens the file as the Load command does; the editor that shows it, or none with the
    // reason in error.
    fw::Form* Open(const fs::path& file, std::string& error)
    {
        try {
            Main().LoadFile(file.string());
        } catch (const fw::Exception& raised) {
            error = "the file is refused: " + raised.Message();
            return nullptr;
        }
        fw::Form* editor = Main().ActiveMDIChild();
        if (editor == nullptr) {
            error = "no editor shows the file";
        }
        return editor;
    }

    // The editor's Save command, the file dialog choosing the file; the reason when it fails.
    std::string Save(fw::Form& editor, const fs::path& file)
    {
        auto* actions = dynamic_cast<ITWActions*>(&editor);
        if (actions == nullptr) {
            return "the window has no commands";
        }
        nextFile_ = file;
        try {
            actions->PerformAction(TWAction::Save, false, nullptr);
        } catch (const fw::Exception& raised) {
            return "saving raised: " + raised.Message();
        }
        if (!fs::exists(file)) {
            return "the editor saved no file";
        }
        return "";
    }

    // The band the editor shows, woven afresh from what it holds; none for the kinds that
    // show no band of the whole design.
    static const TTWWeaving* Shown(fw::Form& editor)
    {
        if (auto* grid = dynamic_cast<TfrmTWDoublefaceNonMDI*>(&editor)) {
            grid->RefreshWeavingImage();
            return &grid->FrontWeaving();
        }
        if (auto* twist = dynamic_cast<TfrmTWWarpTwinedPatternNonMDI*>(&editor)) {
            twist->RefreshWeavingImage();
            return &twist->FrontWeaving();
        }
        if (auto* brocade = dynamic_cast<TfrmBrocade*>(&editor)) {
            brocade->ShowImagePage();
            return &brocade->FrontWeaving();
        }
        if (auto* threaded = dynamic_cast<TfrmTWThreadedPattern*>(&editor)) {
            return &threaded->FrontWeaving();
        }
        return nullptr;
    }

    void CloseEditors()
    {
        while (Main().MDIChildCount() > 0) {
            delete Main().MDIChildren(0);
        }
        fw::ProcessPostedMessages();
    }

    // --- the properties ---------------------------------------------------------------------

    // The model's file opened in its editor and saved: the same bytes. "" when it holds.
    std::string OpensAndSavesBack(int kind, std::uint32_t seed, int size)
    {
        const fs::path model = WriteDesign(kind, seed, size, "model");
        std::string error;
        fw::Form* editor = Open(model, error);
        if (editor == nullptr) {
            return error;
        }
        // The font generator's letters are looked at one by one, none of them edited.
        if (auto* fonts = dynamic_cast<TfrmTWFontGenerator*>(editor)) {
            for (TILTreeNode* row : fonts->lstFont->Root()->Children()) {
                fonts->lstFont->SelectOnly(row);
            }
        }
        const fs::path saved = FileFor("saved", kind);
        fs::remove(saved);
        error = Save(*editor, saved);
        CloseEditors();
        if (!error.empty()) {
            return error;
        }
        const std::string expected = ReadBytes(model);
        const std::string written = ReadBytes(saved);
        return expected == written ? std::string() : "the editor's save is not the model's: " + FirstDifference(expected, written);
    }

    // The design opened, edited, saved and opened again: the file opens, weaves as the editor
    // showed, and saves back unchanged. "" when it holds.
    std::string EditOpensAsShown(int kind, std::uint32_t seed, int size, const Edit& edit)
    {
        const fs::path model = WriteDesign(kind, seed, size, "model");
        std::string error;
        fw::Form* editor = Open(model, error);
        if (editor == nullptr) {
            return "before the edit, " + error;
        }
        Random random(seed * 7919u + static_cast<std::uint32_t>(size));
        joinedFile_.clear();
        fw::Form* edited = nullptr;
        try {
            edited = edit.Run(*editor, random);
        } catch (const fw::Exception& raised) {
            CloseEditors();
            return "the edit raised: " + raised.Message();
        }
        if (edited == nullptr) {
            CloseEditors();
            return ""; // the edit does not apply to this design
        }
        applied_.insert(edit.Name);
        // The band as the editor shows it before the save, which must not be what makes it right.
        const TTWWeaving* shown = Shown(*edited);
        const fs::path saved = FileFor("edited", kind);
        fs::remove(saved);
        error = Save(*edited, saved);
        if (!error.empty()) {
            CloseEditors();
            return error;
        }
        if (!joinedFile_.empty()) {
            const std::string joined = ReadBytes(joinedFile_);
            joinedFile_.clear();
            if (joined != ReadBytes(saved)) {
                CloseEditors();
                return "the joined file, opened and saved, changes: " + FirstDifference(joined, ReadBytes(saved));
            }
        }
        fw::Form* reopened = Open(saved, error);
        if (reopened == nullptr) {
            CloseEditors();
            return "saved after the edit, " + error;
        }
        std::string difference;
        if (shown != nullptr) {
            const TTWWeaving* again = Shown(*reopened);
            difference = again == nullptr ? "the reopened file shows no band" : BandDifference(*shown, *again);
        }
        const fs::path savedAgain = FileFor("again", kind);
        fs::remove(savedAgain);
        if (difference.empty()) {
            error = Save(*reopened, savedAgain);
            if (!error.empty()) {
                difference = "reopened, " + error;
            } else if (ReadBytes(saved) != ReadBytes(savedAgain)) {
                difference = "reopened and saved, the file changes: " + FirstDifference(ReadBytes(saved), ReadBytes(savedAgain));
            }
        }
        CloseEditors();
        return difference.empty() ? std::string() : "the edited file does not open as the editor showed it: " + difference;
    }

    // The design opened, edited (saved or not), the edit undone and the design saved: the file
    // holds the bytes it held, cards and threading included. "" when it holds.
    std::string UndoneSavesBack(int kind, std::uint32_t seed, int size, const Edit& edit, bool saveBetween)
    {
        const fs::path model = WriteDesign(kind, seed, size, "model");
        std::string error;
        fw::Form* editor = Open(model, error);
        if (editor == nullptr) {
            return error;
        }
        Random random(seed * 7919u + static_cast<std::uint32_t>(size));
        try {
            if (edit.Run(*editor, random) == nullptr) {
                CloseEditors();
                return "";
            }
        } catch (const fw::Exception& raised) {
            CloseEditors();
            return "the edit raised: " + raised.Message();
        }
        applied_.insert(edit.Name);
        if (saveBetween) {
            error = Save(*editor, FileFor("between", kind));
        }
        // An edit of two steps takes two; one more Undo than there are steps does nothing.
        for (int step = 0; step < 2 && error.empty(); ++step) {
            dynamic_cast<ITWActions&>(*editor).PerformAction(TWAction::Undo, false, nullptr);
        }
        const fs::path saved = FileFor("undone", kind);
        fs::remove(saved);
        if (error.empty()) {
            error = Save(*editor, saved);
        }
        CloseEditors();
        if (!error.empty()) {
            return error;
        }
        const std::string expected = ReadBytes(model);
        const std::string written = ReadBytes(saved);
        return expected == written ? std::string()
                                   : std::string(saveBetween ? "saved, " : "") + "undone, the file is not what it was: "
                                         + FirstDifference(expected, written);
    }

    // Runs the property over the seeds; a failure is reported with its seed and the smallest
    // size that still fails, and that design's file.
    void ForEverySeed(int kind, std::uint32_t seeds, const std::string& what,
                      const std::function<std::string(std::uint32_t seed, int size)>& property)
    {
        // TAVELIN_ROUND_TRIP_SEEDS runs more seeds (or fewer) than the suite's few.
        if (const char* count = std::getenv("TAVELIN_ROUND_TRIP_SEEDS"); count != nullptr && std::atoi(count) > 0) {
            seeds = static_cast<std::uint32_t>(std::atoi(count));
        }
        for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
            const int size = 1 + static_cast<int>(seed % LargestSize);
            std::string failure = property(seed, size);
            if (failure.empty()) {
                continue;
            }
            int smallest = size;
            for (int smaller = 1; smaller < size; ++smaller) {
                if (std::string again = property(seed, smaller); !again.empty()) {
                    smallest = smaller;
                    failure = std::move(again);
                    break;
                }
            }
            const fs::path file = WriteDesign(kind, seed, smallest, "smallest");
            ADD_FAILURE() << KindName(kind) << ", " << what << ", seed " << seed << ", smallest failing size "
                          << smallest << ": " << failure << "\nThe model's file of that design:\n"
                          << ReadBytes(file);
        }
    }

    void ExpectOpensAndSavesBack(int kind)
    {
        ForEverySeed(kind, OpenSaveSeeds, "opened and saved",
                     [&](std::uint32_t seed, int size) { return OpensAndSavesBack(kind, seed, size); });
    }

    // Every edit named is applied to some design: a check of edits that never ran proves nothing.
    void ExpectEditsOpenAsShown(int kind, const std::set<std::string>& applied)
    {
        applied_.clear();
        for (const Edit& edit : EditsOf(kind)) {
            ForEverySeed(kind, EditSeeds, edit.Name,
                         [&](std::uint32_t seed, int size) { return EditOpensAsShown(kind, seed, size, edit); });
        }
        EXPECT_EQ(applied_, applied) << KindName(kind);
    }

    // --- the edits ------------------------------------------------------------------------------

    // A command of the editor, when the editor offers it.
    static Edit Command(const std::string& name, int id)
    {
        return {name, [id](fw::Form& editor, Random&) -> fw::Form* {
                    auto& actions = dynamic_cast<ITWActions&>(editor);
                    TTWToolActionList offered;
                    actions.GetToolActions(offered);
                    const TTWToolAction* action = offered.Find(id);
                    if (action == nullptr || !action->Enabled) {
                        return nullptr;
                    }
                    actions.PerformAction(id, false, nullptr);
                    return &editor;
                }};
    }

    // The Size command, answered with a size up to three cards and rows larger or smaller
    // (the cards' change from fewest to most).
    Edit Size(const std::string& name = "size", int fewest = -3, int most = 3)
    {
        return {name, [this, fewest, most](fw::Form& editor, Random& random) -> fw::Form* {
                    modalScript = [&random, fewest, most](fw::Form& form) {
                        auto& size = dynamic_cast<TfrmSize&>(form);
                        const auto change = [&](fw::Edit& edit, int low, int high) {
                            const int now = std::stoi(edit.Text());
                            edit.SetText(std::to_string(std::max(1, now + random_designs::Between(random, low, high))));
                        };
                        change(*size.edWidth, fewest, most);
                        change(*size.edLength, -3, 3);
                        size.btnAccept->Click();
                    };
                    fw::Form* result = nullptr;
                    try {
                        result = Command("size", TWAction::PatternSize).Run(editor, random);
                    } catch (...) {
                        modalScript = nullptr;
                        throw;
                    }
                    modalScript = nullptr;
                    return result;
                }};
    }

    // The grid of an editor that draws its design on one; none.
    static TfrmBlockPattern* GridOf(fw::Form& editor)
    {
        if (auto* grid = dynamic_cast<TfrmTWDoublefaceNonMDI*>(&editor)) {
            return grid->framePattern;
        }
        if (auto* twist = dynamic_cast<TfrmTWWarpTwinedPatternNonMDI*>(&editor)) {
            return twist->framePattern;
        }
        if (auto* brocade = dynamic_cast<TfrmBrocade*>(&editor)) {
            return brocade->framePattern;
        }
        return nullptr;
    }

    // Design > Import of a picture one to three columns wider (or narrower) than the design.
    static Edit Picture(const std::string& name, int sign)
    {
        return {name, [sign](fw::Form& editor, Random& random) -> fw::Form* {
                    TfrmBlockPattern* grid = GridOf(editor);
                    const int width = grid != nullptr ? grid->GridWidth() + sign * random_designs::Between(random, 1, 3) : 0;
                    if (width < 1) {
                        return nullptr;
                    }
                    // Two rows at least: the twill grid takes every other one.
                    const int rows = random_designs::Between(random, 2, LargestSize);
                    return grid->ImportPicture(random_designs::RandomPicture(random, width, rows)) ? &editor : nullptr;
                }};
    }

    // Two Size commands: one to fewer cards, one back to more.
    Edit SizeNarrowerThenWider()
    {
        return {"size narrower then wider", [this](fw::Form& editor, Random& random) -> fw::Form* {
                    TfrmBlockPattern* grid = GridOf(editor);
                    if (grid == nullptr || grid->GridWidth() < 2 || Size("narrower", -3, -1).Run(editor, random) == nullptr) {
                        return nullptr;
                    }
                    return Size("wider", 1, 3).Run(editor, random);
                }};
    }

    // Edits of the grid kinds, each undone.
    std::vector<Edit> UndoneEdits()
    {
        return {Picture("picture wider", 1), Picture("picture narrower", -1), SizeNarrowerThenWider()};
    }

    void ExpectUndoneEditsSaveBack(int kind)
    {
        applied_.clear();
        std::set<std::string> expected;
        for (const Edit& edit : UndoneEdits()) {
            expected.insert(edit.Name);
            for (const bool saveBetween : {false, true}) {
                ForEverySeed(kind, EditSeeds, edit.Name, [&](std::uint32_t seed, int size) {
                    return UndoneSavesBack(kind, seed, size, edit, saveBetween);
                });
            }
        }
        EXPECT_EQ(applied_, expected) << KindName(kind);
    }

    // The join tool: the design and a second random design of its kind, joined and opened.
    template <class Dialog>
    Edit Join(const std::string& name, int kind)
    {
        return {name, [this, kind](fw::Form& editor, Random& random) -> fw::Form* {
                    const fs::path first = fs::path(dynamic_cast<ITWFormActions&>(editor).GetFileName());
                    const fs::path second = WriteDesign(kind, 1000 + static_cast<std::uint32_t>(random.Below(1000)),
                                                        1 + random.Below(LargestSize), "second");
                    Dialog dialog(Main());
                    dialog.FinishLoading();
                    // A brocade's ground weave is not joined: the user agrees to lose it.
                    answers.assign({fw::mrYes, fw::mrYes});
                    const bool firstFirst = random.Below(2) == 0;
                    if (!dialog.AddPatternFile((firstFirst ? first : second).string())
                        || !dialog.AddPatternFile((firstFirst ? second : first).string())) {
                        boxes.clear();
                        answers.clear();
                        return nullptr; // designs the dialog does not join (twills of two twill directions)
                    }
                    answers.clear();
                    // Saved by the join and opened from there: the editor must save the joined
                    // file back as the join wrote it.
                    joinedFile_ = Folder() / "joined.tvl";
                    fs::remove(joinedFile_);
                    dialog.chkSave->SetChecked(true);
                    dialog.SetOutFileName(joinedFile_.string());
                    dialog.chkOpen->SetChecked(true);
                    const int before = Main().MDIChildCount();
                    dialog.btnJoin->Click();
                    return Main().MDIChildCount() > before ? Main().ActiveMDIChild() : nullptr;
                }};
    }

    // The conversion tool: the design's file to a brocade, opened.
    Edit Convert()
    {
        return {"converted to brocade", [this](fw::Form& editor, Random& random) -> fw::Form* {
                    const std::string file = dynamic_cast<ITWFormActions&>(editor).GetFileName();
                    TfrmTWCvtDFToBrocade dialog(Main());
                    dialog.FinishLoading();
                    if (!dialog.SelectSource(file)) {
                        boxes.clear();
                        return nullptr; // four and six colours are not converted
                    }
                    dialog.chkCompress->SetChecked(random.Below(2) == 0);
                    dialog.rbCvtToPattern->SetChecked(true);
                    dialog.OnChangeTargetType();
                    const int before = Main().MDIChildCount();
                    dialog.btnConvertClick();
                    return Main().MDIChildCount() > before ? Main().ActiveMDIChild() : nullptr;
                }};
    }

    std::vector<Edit> EditsOf(int kind)
    {
        std::vector<Edit> edits = {Command("mirrored left to right", TWAction::MirrorHorizontal),
                                   Command("mirrored top to bottom", TWAction::MirrorVertical),
                                   Command("inverted", TWAction::Invert),
                                   Command("rotated", TWAction::Rotate),
                                   Command("shifted left", TWAction::ShiftLeft),
                                   Command("shifted up", TWAction::ShiftUp),
                                   Size()};
        if (kind != PatternTypeFont && kind != PatternTypeLetteredBand) {
            edits.push_back(Join<TfrmTWJoinSideBySide>("joined side by side", kind));
        }
        if (kind != PatternTypeFont && kind != PatternTypeLetteredBand && kind != PatternTypeThreaded) {
            edits.push_back(Join<TfrmTWJoinEndToEnd>("joined end to end", kind));
        }
        if (kind == PatternTypeDoubleFace || kind == PatternTypeBrokenTwill) {
            edits.push_back(Convert());
        }
        if (kind == PatternTypeDoubleFace || kind == PatternTypeBrokenTwill || kind == PatternTypeTwistPatterned
            || kind == PatternTypeBrocade) {
            edits.push_back(Picture("picture wider", 1));
            edits.push_back(Picture("picture narrower", -1));
        }
        return edits;
    }

private:
    fs::path nextFile_;
    fs::path joinedFile_;
    std::set<std::string> applied_;
    fw::FileDialog::Handler previousDialogs_;
};

TEST_F(EditorRoundTripTest, ThreadedInDesignsOpenAndSaveBackAsTheModelWritesThem)
{
    ExpectOpensAndSavesBack(PatternTypeThreaded);
}

TEST_F(EditorRoundTripTest, DoubleFaceDesignsOpenAndSaveBackAsTheModelWritesThem)
{
    ExpectOpensAndSavesBack(PatternTypeDoubleFace);
}

TEST_F(EditorRoundTripTest, TwillDesignsOpenAndSaveBackAsTheModelWritesThem)
{
    ExpectOpensAndSavesBack(PatternTypeBrokenTwill);
}

TEST_F(EditorRoundTripTest, TwistPatternedDesignsOpenAndSaveBackAsTheModelWritesThem)
{
    ExpectOpensAndSavesBack(PatternTypeTwistPatterned);
}

TEST_F(EditorRoundTripTest, BrocadesOpenAndSaveBackAsTheModelWritesThem)
{
    ExpectOpensAndSavesBack(PatternTypeBrocade);
}

TEST_F(EditorRoundTripTest, FontsOpenAndSaveBackAsTheModelWritesThem)
{
    ExpectOpensAndSavesBack(PatternTypeFont);
}

TEST_F(EditorRoundTripTest, LetteredBandsOpenAndSaveBackAsTheModelWritesThem)
{
    ExpectOpensAndSavesBack(PatternTypeLetteredBand);
}

TEST_F(EditorRoundTripTest, EditedThreadedInDesignsOpenAgainAsTheEditorShowedThem)
{
    ExpectEditsOpenAsShown(PatternTypeThreaded, {"rotated", "joined side by side"});
}

TEST_F(EditorRoundTripTest, EditedDoubleFaceDesignsOpenAgainAsTheEditorShowedThem)
{
    ExpectEditsOpenAsShown(PatternTypeDoubleFace, {"mirrored left to right", "mirrored top to bottom", "inverted", "rotated", "shifted left", "shifted up", "size",
                             "joined side by side", "joined end to end", "converted to brocade", "picture wider", "picture narrower"});
}

TEST_F(EditorRoundTripTest, EditedTwillDesignsOpenAgainAsTheEditorShowedThem)
{
    ExpectEditsOpenAsShown(PatternTypeBrokenTwill, {"mirrored left to right", "mirrored top to bottom", "inverted", "rotated", "shifted left", "shifted up", "size",
                             "joined side by side", "joined end to end", "converted to brocade", "picture wider", "picture narrower"});
}

TEST_F(EditorRoundTripTest, EditedTwistPatternedDesignsOpenAgainAsTheEditorShowedThem)
{
    ExpectEditsOpenAsShown(PatternTypeTwistPatterned, {"mirrored left to right", "mirrored top to bottom", "inverted", "rotated", "shifted left", "shifted up", "size",
                             "joined side by side", "joined end to end", "picture wider", "picture narrower"});
}

TEST_F(EditorRoundTripTest, EditedBrocadesOpenAgainAsTheEditorShowedThem)
{
    ExpectEditsOpenAsShown(PatternTypeBrocade, {"mirrored left to right", "mirrored top to bottom", "inverted", "rotated", "shifted left", "shifted up", "size",
                             "joined side by side", "joined end to end", "picture wider", "picture narrower"});
}

// An edit undone gives the design back as it was, the cards of the columns it took or gave
// included, on every grid kind.
TEST_F(EditorRoundTripTest, EditsUndoneSaveTheDesignBackAsTheFileHeldIt)
{
    for (const int kind : {PatternTypeDoubleFace, PatternTypeBrokenTwill, PatternTypeTwistPatterned, PatternTypeBrocade}) {
        ExpectUndoneEditsSaveBack(kind);
    }
}

} // namespace
