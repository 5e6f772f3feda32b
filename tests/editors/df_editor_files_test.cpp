// The double-face editor in the program: its commands and tool states, its pages, closing,
// saving under each of the three filters, and double-face files opened by the Load command
// and from the command line.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/brush_page.h"
#include "df_editor_test_support.h"
#include "editors/weaving_image_frame.h"
#include "framework/gui/dialogs.h"
#include "framework/gui/std_edit.h"
#include "model/palette.h"
#include "model/pattern_limits.h"
#include "model/pattern_base.h"
#include "model/pick.h"
#include "model/threaded_pattern.h"
#include "model/twill_pattern.h"
#include "model/user_settings.h"
#include "shell/pattern_joining.h"
#include "shell/size_dialog.h"
#include "shell/tool_actions.h"
#include "support/one_bit_bmp.h"
#include "support/pick_texts.h"

namespace {

using df_editor_test::DFEditorTest;
using df_editor_test::MakeDesign;

// Reads the whole file so that files can be compared byte for byte; binary mode keeps line endings
// as written, and a file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the save dialog was asked, and the answer it gives (none: cancelled).
struct SaveScript {
    // Empty means the dialog is cancelled. Otherwise this is the name the dialog answers with.
    std::optional<std::string> Choice;
    // Counts from 1 in the order of the editor's filter string: 1 is the double-face pattern, 2
    // the threaded-in pattern, 3 text.
    int FilterIndex = 1;
    // Title, Filter, DefaultExt and Proposed start empty; Save fills them with what the editor set
    // on the dialog before it was shown.
    std::string Title;
    std::string Filter;
    std::string DefaultExt;
    std::string Proposed;
};

// Builds a script that answers with `file` under the filter `filterIndex`; the recorded fields
// stay empty until Save runs it.
SaveScript Choose(const std::filesystem::path& file, int filterIndex)
{
    SaveScript script;
    script.Choice = file.string();
    script.FilterIndex = filterIndex;
    return script;
}

// Runs the editor's Save command with a file dialog handler installed only for the length of this
// call. The script is passed by reference so that the caller can read back what the dialog was
// asked.
void Save(TfrmTWDoublefaceNonMDI& editor, SaveScript& script)
{
    // The dialog's settings are recorded before the cancel check, so a cancelled save still
    // reports its title, filter, default extension and proposed name.
    const fw::ScopedHandler handler(&fw::FileDialog::SetHandler, [&script](fw::FileDialog& dialog) {
        script.Title = dialog.Title();
        script.Filter = dialog.Filter();
        script.DefaultExt = dialog.DefaultExt();
        script.Proposed = dialog.FileName();
        // Returning false stands for the user cancelling, and the editor is left to write nothing.
        if (!script.Choice) {
            return false;
        }
        // The answer is the chosen name and the filter index; the editor decides what to write
        // from these two.
        dialog.SetFileName(*script.Choice);
        dialog.SetFilterIndex(script.FilterIndex);
        return true;
    });
    // The command reports itself handled even when the dialog was cancelled, because the cancelled
    // case also passes through this check.
    EXPECT_TRUE(editor.PerformAction(TWAction::Save, false, nullptr));
}

// The threaded-in pattern the model makes of a design, with its palette and name.
std::unique_ptr<TTWPattern> ModelConversion(TTWDFPattern& design)
{
    // The expected export, built by the model itself: the design is converted to threaded-in, then
    // given the design's palette and name so that it can be compared with what filters 2 and 3
    // write.
    auto threaded = std::make_unique<TTWPattern>();
    design.ConvertToThreaded(*threaded);
    threaded->Palette().Assign(&design.Palette());
    threaded->SetName(design.Name());
    return threaded;
}

// Loads `file` and hands back the double-face design it holds. On any other content it records a
// test failure and returns null, so callers must ASSERT_NE before using the result.
std::unique_ptr<TTWDFPattern> ReadDesign(const std::filesystem::path& file)
{
    std::unique_ptr<TTWPatternBase> read = LoadAndCreatePattern(file.string());
    auto* design = dynamic_cast<TTWDFPattern*>(read.get());
    // The cast alone is not enough: other kinds, such as the broken twill, are also TTWDFPattern
    // objects, so the pattern type is checked as well.
    if (design == nullptr || read->GetPatternType() != PatternTypeDoubleFace) {
        ADD_FAILURE() << file << " holds no double-face pattern";
        return nullptr;
    }
    // The object moves from the base-typed owner to the derived-typed one. The release comes first
    // so that it is deleted once, by the returned pointer only.
    read.release();
    return std::unique_ptr<TTWDFPattern>(design);
}

using DFEditorSaveTest = DFEditorTest;

TEST_F(DFEditorSaveTest, TheFiltersSaveTheDesignTheThreadedInPatternOrItsTurningSequence)
{
    // A 4 by 3 design with cells set on the diagonal (0,0), (1,1), (2,2) and at (3,0), so that a
    // transposed or shifted save would show.
    const std::unique_ptr<TTWDFPattern> design =
        MakeDesign(4, 3, 2, [](int x, int y) { return x == y || (x == 3 && y == 0); });
    design->SetName("Saved");
    TfrmTWDoublefaceNonMDI& editor = NewDF();
    editor.SetPattern(*design);

    // Cancelled: nothing is written.
    SaveScript cancelled;
    // A cancelled save still shows the dialog as the editor sets it up, and the window keeps no
    // file name.
    Save(editor, cancelled);
    EXPECT_EQ(cancelled.Title, "Save Pattern");
    EXPECT_EQ(cancelled.Filter, "Pattern (*.tvl)|*.tvl|Threaded-in Pattern (*.tvl)|*.tvl|Text (*.txt)|*.txt");
    EXPECT_EQ(cancelled.DefaultExt, "tvl");
    EXPECT_TRUE(editor.GetFileName().empty());

    // 1: the double-face design, which the window now lives in.
    const std::filesystem::path own = Folder() / "own.tvl";
    // Filter 1 writes the double-face design itself, and the window takes the chosen name as its
    // own.
    SaveScript first = Choose(own, 1);
    Save(editor, first);
    const std::unique_ptr<TTWDFPattern> read = ReadDesign(own);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Name(), "Saved");
    EXPECT_EQ(read->Width(), 4);
    EXPECT_EQ(read->Length(), 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(read->GetCell(x, y), design->GetCell(x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(editor.GetFileName(), own.string());

    // 2: the threaded-in pattern, as the model converts the design; an export only.
    const std::unique_ptr<TTWPattern> expected = ModelConversion(*design);
    const std::filesystem::path threadedFile = Folder() / "threaded.tvl";
    SaveScript second = Choose(threadedFile, 2);
    Save(editor, second);
    // The dialog proposes the file the window lives in, not the name of the last export.
    EXPECT_EQ(second.Proposed, own.string());
    std::unique_ptr<TTWPatternBase> threaded = LoadAndCreatePattern(threadedFile.string());
    ASSERT_NE(threaded, nullptr);
    ASSERT_EQ(threaded->GetPatternType(), PatternTypeThreaded);
    auto& asThreaded = dynamic_cast<TTWPattern&>(*threaded);
    EXPECT_EQ(asThreaded.Name(), "Saved");
    // Six picks from three design rows: each row of the design is woven as two picks, 3 × 2 = 6.
    EXPECT_EQ(asThreaded.Picks().Count(), 6);
    EXPECT_EQ(PickTexts(asThreaded), PickTexts(*expected));
    EXPECT_EQ(asThreaded.Cards().Count(), 4);
    // The window still lives in own.tvl, because filters 2 and 3 only export.
    EXPECT_EQ(editor.GetFileName(), own.string());

    // 3 with a text name: the turning sequence the model writes for that pattern.
    const std::filesystem::path text = Folder() / "band.txt";
    // Filter 3 with a .txt name. The expectation below is written by the model's own SaveToFile to
    // a .txt name, so both files go through the same writer.
    SaveScript third = Choose(text, 3);
    Save(editor, third);
    const std::filesystem::path expectedText = Folder() / "expected.txt";
    expected->SaveToFile(expectedText.string());
    ASSERT_TRUE(std::filesystem::exists(text));
    // Guards the byte comparison below: two files that were never written would both read as empty
    // strings and compare equal.
    EXPECT_FALSE(ReadBytes(text).empty());
    EXPECT_EQ(ReadBytes(text), ReadBytes(expectedText));

    // 3 with a pattern name: a threaded-in pattern file.
    const std::filesystem::path textAsPattern = Folder() / "band.tvl";
    // Under filter 3 the extension of the name decides the format: a .tvl name gives the same
    // bytes as filter 2.
    SaveScript fourth = Choose(textAsPattern, 3);
    Save(editor, fourth);
    threaded = LoadAndCreatePattern(textAsPattern.string());
    ASSERT_NE(threaded, nullptr);
    EXPECT_EQ(threaded->GetPatternType(), PatternTypeThreaded);
    EXPECT_EQ(ReadBytes(textAsPattern), ReadBytes(threadedFile));
}

using DFEditorOpenTest = DFEditorTest;

TEST_F(DFEditorOpenTest, AFourColourFileSwitchesTheWindowToFourColoursBeforeTheCellsCome)
{
    // A 5 wide, 4 long design in four colours, cells set where (x + y) % 3 == 0, e.g. (0,0), (2,1)
    // and (4,2).
    const std::unique_ptr<TTWDFPattern> design = MakeDesign(5, 4, 4, [](int x, int y) { return (x + y) % 3 == 0; });
    const std::filesystem::path file = Folder() / "four.tvl";
    design->SaveToFile(file.string());

    TfrmTWDoublefaceNonMDI& editor = OpenDF(file);
    // The window's colour count and the holes of its card frames come from the file, not from the
    // new window's defaults.
    EXPECT_EQ(editor.ColourCount(), 4);
    EXPECT_EQ(editor.frameCards->HoleCount(), 4);
    EXPECT_FALSE(editor.framePattern->GetSimpleDraw());
    EXPECT_EQ(editor.GetFileName(), file.string());
    EXPECT_EQ(editor.Caption(), "Double-Face: Made");
    ASSERT_EQ(editor.framePattern->GridWidth(), 5);
    ASSERT_EQ(editor.framePattern->GridHeight(), 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(editor.framePattern->IsCellSet(x, y), design->GetCell(x, y)) << x << "," << y;
        }
    }
    // Each card frame shows the file's cards: four holes, numbered 1 to 4, with cards 0 and 3
    // threaded Z and cards 1, 2 and 4 threaded S.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(df_editor_test::HoleIndexes(*editor.frameCards->GetCardFrame(i)), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(editor.frameCards->GetCardFrame(i)->Threading(), i % 3 == 0 ? ThreadingZ : ThreadingS);
    }
}

// Files of a kind written by hand without <Cards>: each part as its rows, the top row first.
struct CardlessParts {
    // Written as the Type attribute of <Pattern>, e.g. "BrokenTwill" or "DoubleFace".
    std::string Type;
    // Written as <ColourCount>.
    int Colours = 2;
    // One entry per file, each a list of equal-length rows of 'X' and '.'.
    std::vector<std::vector<std::string>> Parts;
};

// Builds one cardless file from `rows`. Width is the length of the first row, so `rows` must not
// be empty; e.g. {"X.X", ".X."} gives Width 3 and Length 2.
std::string CardlessFile(const CardlessParts& kind, const std::vector<std::string>& rows)
{
    std::string data;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows are tagged from the bottom: with three rows the first, the top one, becomes <P3>
        // and the last <P1>.
        const std::string tag = "P" + std::to_string(rows.size() - i);
        data += "<" + tag + ">" + rows[i] + "</" + tag + ">";
    }
    return "<TWData><Source>Tavelin</Source><Version>1.17</Version><Release/><Pattern Type=\"" + kind.Type
           + "\"><Width>" + std::to_string(rows.front().size()) + "</Width><Length>" + std::to_string(rows.size())
           + "</Length><ColourCount>" + std::to_string(kind.Colours) + "</ColourCount><Data>" + data
           + "</Data></Pattern></TWData>";
}

// The files read and joined as the join tool joins them, saved as `out`: its bytes.
std::string JoinedBytes(TTWJoinDirection direction, const std::vector<std::filesystem::path>& files,
                        const std::filesystem::path& out)
{
    // `parts` owns the loaded patterns, while `patterns` only points into them, so `parts` must
    // outlive the join below.
    std::vector<std::unique_ptr<TTWPatternBase>> parts;
    TTWJoinPatterns patterns;
    for (const std::filesystem::path& file : files) {
        parts.push_back(LoadAndCreatePattern(file.string()));
        patterns.push_back(parts.back().get());
    }
    // The result takes the kind of the first file; all the files of one call are of one kind.
    const std::unique_ptr<TTWPatternBase> joined = CreatePatternOfType(parts.front()->GetPatternType());
    // The twill is tested first; any other kind goes to the double-face join, where the reference
    // cast throws std::bad_cast if the kind does not fit.
    if (auto* twill = dynamic_cast<TTW31TwillPattern*>(joined.get())) {
        JoinTwill(direction, patterns, *twill);
    } else {
        JoinDoubleFace(direction, patterns, dynamic_cast<TTWDFPattern&>(*joined));
    }
    // Written through the model's own SaveToFile, so the two joins differ in bytes only if their
    // inputs differ.
    joined->SaveToFile(out.string());
    return ReadBytes(out);
}

TEST_F(DFEditorOpenTest, FilesWithoutCardsJoinWithTheCardsTheirEditorGivesThem)
{
    // Threaded S and Z by turns, so that the threading shows as well as the colours.
    UserSettings().DoubleFace.DefaultThread = 2;
    // Each kind has two files of different sizes: twill 7 and 8 wide, double-face 7 by 2 and 10 by
    // 3, six-colour 3 by 2 and 5 by 2.
    const std::vector<CardlessParts> kinds = {
        {"BrokenTwill", 2, {{"X.X.X.X", ".XX....", "...XX..", "XXXXXXX"}, {"XX....XX", "..X..X..", ".X.XX.X.", "XXXXXXXX"}}},
        // Wider than a new window's eight cards.
        {"DoubleFace", 2, {{"X..X..X", ".X.X.X."}, {"X........X", ".XX..XX...", "XXXXXXXXXX"}}},
        {"DoubleFace", 6, {{"X.X", ".X."}, {"..XXX", "X...."}}},
    };
    for (const CardlessParts& kind : kinds) {
        SCOPED_TRACE(kind.Type + ", " + std::to_string(kind.Colours) + " colours");
        std::vector<std::filesystem::path> written;
        std::vector<std::filesystem::path> saved;
        for (const std::vector<std::string>& rows : kind.Parts) {
            // The number is taken before the push, so part0 pairs with saved0 and part1 with
            // saved1.
            const std::string number = std::to_string(written.size());
            written.push_back(Folder() / ("part" + number + ".tvl"));
            // The temporary stream is flushed and closed at the end of this statement, before
            // OpenDF reads the file.
            std::ofstream(written.back(), std::ios::binary) << CardlessFile(kind, rows);
            // Opened in its editor and saved from there: with the cards the editor gave it.
            saved.push_back(Folder() / ("saved" + number + ".tvl"));
            SaveScript script = Choose(saved.back(), 1);
            // Each hand-written file opens in a window of its own and is saved from there under
            // filter 1.
            Save(OpenDF(written.back()), script);
        }
        for (const TTWJoinDirection direction : {TTWJoinDirection::SideBySide, TTWJoinDirection::EndToEnd}) {
            // The hand-written files and the files the editor saved must join to the same bytes,
            // in both directions.
            EXPECT_EQ(JoinedBytes(direction, written, Folder() / "joined.tvl"),
                      JoinedBytes(direction, saved, Folder() / "joined_saved.tvl"))
                << (direction == TTWJoinDirection::SideBySide ? "side by side" : "end to end");
        }
    }
}

using DFEditorCommandsTest = DFEditorTest;

TEST_F(DFEditorCommandsTest, TheToolStatesFollowThePageShown)
{
    TfrmTWDoublefaceNonMDI& editor = NewDF();
    TTWToolActionList list;
    editor.GetToolActions(list);
    // On a new window all eight commands are offered and enabled.
    for (const int id : {TWAction::PatternDetails, TWAction::PatternSize, TWAction::Save, TWAction::ThreadingDiagram,
                         TWAction::Notes, TWAction::Print, TWAction::Selvedges, TWAction::CardList}) {
        ASSERT_NE(list.Find(id), nullptr) << id;
        EXPECT_TRUE(list.Find(id)->Enabled) << id;
    }
    // The card list shows by default, so its button is down; card setup is not offered at all.
    EXPECT_TRUE(list.Find(TWAction::CardList)->Down);
    EXPECT_EQ(list.Find(TWAction::CardSetup), nullptr);
    // The grid's own commands while the design shows.
    EXPECT_NE(list.Find(TWAction::Invert), nullptr);

    // Showing the image page swaps the grid's commands for the image's, so the list is asked for
    // again.
    editor.ShowPage(editor.pgImage);
    ASSERT_TRUE(editor.ImageShown());
    TTWToolActionList image;
    editor.GetToolActions(image);
    EXPECT_EQ(image.Find(TWAction::Invert), nullptr);
    EXPECT_NE(image.Find(TWAction::ShowReverse), nullptr);

    // The six-hole kind has no block-pattern view, while the multi-colour kind has one.
    NewDF(TTWWindowKind::SixHoleDoubleFaceEditor);
    TTWToolActionList six;
    ActiveDF()->GetToolActions(six);
    EXPECT_EQ(six.Find(TWAction::ShowUnderlyingBlockPattern), nullptr);
    TfrmTWDoublefaceNonMDI& four = NewDF(TTWWindowKind::MultiColourDoubleFaceEditor);
    TTWToolActionList fourList;
    four.GetToolActions(fourList);
    EXPECT_NE(fourList.Find(TWAction::ShowUnderlyingBlockPattern), nullptr);
}

TEST_F(DFEditorCommandsTest, OtherCommandsGoToTheFrameOfThePageShown)
{
    TfrmTWDoublefaceNonMDI& editor = NewDF();
    // The queued answer Yes goes to the question Invert asks.
    answers.push_back(fw::mrYes);
    EXPECT_TRUE(editor.PerformAction(TWAction::Invert, false, nullptr));
    // A new window is 8 by 12, so (0,0) and (7,11) are its opposite corners; both are set once the
    // empty design is inverted.
    EXPECT_TRUE(editor.framePattern->IsCellSet(0, 0));
    EXPECT_TRUE(editor.framePattern->IsCellSet(7, 11));

    editor.ShowPage(editor.pgImage);
    const bool grid = editor.frameWeaving->GetShowGrid();
    // With the image page shown, ShowGrid reaches the weaving frame, and passing the opposite of
    // its state toggles it.
    EXPECT_TRUE(editor.PerformAction(TWAction::ShowGrid, !grid, nullptr));
    EXPECT_EQ(editor.frameWeaving->GetShowGrid(), !grid);
    // The design did not hear it.
    EXPECT_TRUE(editor.framePattern->IsCellSet(3, 3));

    // Unknown ids are handled too.
    EXPECT_TRUE(editor.PerformAction(9999, false, nullptr));
}

TEST_F(DFEditorCommandsTest, TheSizeAndCardRowCommands)
{
    TfrmTWDoublefaceNonMDI& editor = NewDF();
    modalScript = [](fw::Form& form) {
        auto& size = dynamic_cast<TfrmSize&>(form);
        // The size dialog opens on the new window's 8 by 12.
        EXPECT_EQ(size.edWidth->Text(), "8");
        EXPECT_EQ(size.edLength->Text(), "12");
        size.edWidth->SetText("5");
        size.edLength->SetText("20");
        size.btnAcceptClick();
    };
    editor.PerformAction(TWAction::PatternSize, false, nullptr);
    EXPECT_EQ(editor.framePattern->GridWidth(), 5);
    EXPECT_EQ(editor.framePattern->GridHeight(), 20);
    // The card row follows the new width: 5 columns, 5 cards.
    EXPECT_EQ(editor.frameCards->CardCount(), 5);

    // With no script the dialog is not accepted, so the width stays 5.
    modalScript = nullptr;
    editor.PerformAction(TWAction::PatternSize, false, nullptr);
    EXPECT_EQ(editor.framePattern->GridWidth(), 5);

    // The CardList command takes its state from the second argument: false hides the card frame,
    // true shows it.
    editor.PerformAction(TWAction::CardList, false, nullptr);
    EXPECT_FALSE(editor.CardListShown());
    EXPECT_FALSE(editor.frameCards->Visible());
    editor.PerformAction(TWAction::CardList, true, nullptr);
    EXPECT_TRUE(editor.frameCards->Visible());
}

TEST_F(DFEditorCommandsTest, AnUndoAfterAnImportBringsBackTheCardsOfTheOldSize)
{
    TfrmTWDoublefaceNonMDI& editor = NewDF();
    const std::filesystem::path picture = Folder() / "narrow.bmp";
    {
        // A 5 by 2 picture, narrower than the new window's 8 cards, so the card count has to
        // change on import.
        const std::vector<std::uint8_t> bytes = test_bmp::OneBitBmp({"#.#.#", ".#.#."}, 0xFFFFFF, 0x000000, false);
        std::ofstream out(picture, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The open dialog answers with the picture for the rest of the test.
    const fw::ScopedHandler script(&fw::OpenDialog::SetHandler, [&](fw::FileDialog& dialog) {
        dialog.SetFileName(picture.string());
        return true;
    });
    ASSERT_EQ(editor.frameCards->CardCount(), 8);
    editor.PerformAction(TWAction::ImportBitmap, false, nullptr);
    EXPECT_EQ(editor.framePattern->GridWidth(), 5);
    EXPECT_EQ(editor.frameCards->CardCount(), 5) << "one card a column";

    // The undo brings back the 8 by 12 design, and the card row returns to 8.
    editor.PerformAction(TWAction::Undo, false, nullptr);
    EXPECT_EQ(editor.framePattern->GridWidth(), 8);
    EXPECT_EQ(editor.framePattern->GridHeight(), 12);
    EXPECT_EQ(editor.frameCards->CardCount(), 8) << "the card row follows the design the undo brought back";
}

// A card a column: a picture that would give more cards than a pattern may have is refused
// with the width error before a single card frame is made, the design and its steps as
// they were.
TEST_F(DFEditorCommandsTest, APictureOfMoreColumnsThanAPatternMayHaveCardsIsRefused)
{
    TfrmTWDoublefaceNonMDI& editor = NewDF();
    const std::string tooWide = "Invalid pattern width (" + std::to_string(MaxPatternCards + 1)
                                + ").\r\nA pattern has at most " + std::to_string(MaxPatternCards) + " cards.";
    // Writes `rows` as a one-bit BMP under `name` in the folder and returns its path.
    const auto write = [&](const std::string& name, const std::vector<std::string>& rows) {
        const std::filesystem::path picture = Folder() / name;
        const std::vector<std::uint8_t> bytes = test_bmp::OneBitBmp(rows, 0xFFFFFF, 0x000000, false);
        std::ofstream out(picture, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return picture;
    };
    // One column over the limit, in two rows.
    const std::filesystem::path wide =
        write("wide.bmp", {std::string(MaxPatternCards + 1, '#'), std::string(MaxPatternCards + 1, '.')});
    std::filesystem::path chosen;
    // `chosen` is captured by reference and read on each call, so setting it before each import
    // selects that import's picture.
    const fw::ScopedHandler script(&fw::OpenDialog::SetHandler, [&](fw::FileDialog& dialog) {
        dialog.SetFileName(chosen.string());
        return true;
    });
    ASSERT_EQ(editor.frameCards->CardCount(), 8);
    // The undo step count and the number of message boxes, taken before the refused import, show
    // that it added none.
    const int steps = editor.framePattern->UndoList().Count();
    const std::size_t shown = boxes.size();

    chosen = wide;
    editor.PerformAction(TWAction::ImportBitmap, false, nullptr);
    // Exactly one message: the width error, with the stop icon.
    ASSERT_EQ(boxes.size(), shown + 1);
    EXPECT_EQ(boxes.back().Text, tooWide);
    EXPECT_EQ(boxes.back().Icon, fw::MessageBoxIcon::Stop);
    EXPECT_EQ(editor.framePattern->GridWidth(), 8);
    EXPECT_EQ(editor.framePattern->GridHeight(), 12);
    EXPECT_EQ(editor.frameCards->CardCount(), 8);
    // The refusal left no undo step behind.
    EXPECT_EQ(editor.framePattern->UndoList().Count(), steps);

    // At the limit the picture is taken, a card a column.
    chosen = write("at_limit.bmp", {std::string(MaxPatternCards, '#'), std::string(MaxPatternCards, '.')});
    editor.PerformAction(TWAction::ImportBitmap, false, nullptr);
    // Still only the one box from the refusal: the picture at the limit is taken without a
    // message.
    EXPECT_EQ(boxes.size(), shown + 1);
    EXPECT_EQ(editor.framePattern->GridWidth(), MaxPatternCards);
    EXPECT_EQ(editor.frameCards->CardCount(), MaxPatternCards);
}

TEST_F(DFEditorCommandsTest, ClosingAsksAndOnlyYesCloses)
{
    TfrmTWDoublefaceNonMDI& editor = NewDF();
    // The weak reference turns false once the window is destroyed, so the test can check for that
    // without touching a freed form.
    const fw::WeakRef<fw::Form> alive(&editor);
    answers.push_back(fw::mrNo);
    editor.Close();
    // Posted messages are run before checking, so a close that had gone ahead would already show.
    fw::ProcessPostedMessages();
    ASSERT_TRUE(alive);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().Text, "Close form and lose changes?");

    answers.push_back(fw::mrYes);
    editor.Close();
    fw::ProcessPostedMessages();
    EXPECT_FALSE(alive);
    // The Yes answer closes the window, and the main form has no child left.
    EXPECT_EQ(Main().MDIChildCount(), 0);
}

TEST_F(DFEditorCommandsTest, RenamingSetsTheCaptionAndTheName)
{
    TfrmTWDoublefaceNonMDI& editor = NewDF();
    editor.SetPatternName("Chevrons");
    EXPECT_EQ(editor.Caption(), "Double-Face: Chevrons");
    EXPECT_EQ(editor.GetPatternName(), "Chevrons");
    TTWDFPattern saved;
    // The copy of the design taken from the window carries the new name as well.
    editor.GetDFPattern(saved);
    EXPECT_EQ(saved.Name(), "Chevrons");
}

// --- The program started with a double-face file ---------------------------------------------------

constexpr const char* SampleFile = "doubleface_small.tvl";

class DFEditorStartTest : public DFEditorTest {
protected:
    void SetUp() override
    {
        // The command line must be in place before the base SetUp runs, so that the program starts
        // with the sample file.
        commandLine = {"tavelin", sample_patterns::SamplePath(SampleFile).string()};
        DFEditorTest::SetUp();
    }
};

TEST_F(DFEditorStartTest, ACellClickedIsSavedReadBackAlikeAndWovenAsTheModelWeavesIt)
{
    // Posted messages are run before looking for the window that the command line opened.
    fw::ProcessPostedMessages();
    TfrmTWDoublefaceNonMDI* editor = ActiveDF();
    ASSERT_NE(editor, nullptr);
    const std::filesystem::path sample = sample_patterns::SamplePath(SampleFile);
    EXPECT_EQ(editor->Caption(), "Double-Face: Small Arrows");
    EXPECT_EQ(editor->GetFileName(), sample.string());
    const std::unique_ptr<TTWDFPattern> design = ReadDesign(sample);
    ASSERT_NE(design, nullptr);
    ASSERT_EQ(editor->framePattern->GridWidth(), design->Width());
    ASSERT_EQ(editor->framePattern->GridHeight(), design->Length());

    // A click in the middle of cell (3, 5) toggles it.
    const fw::Rect cell = editor->framePattern->Geometry().CellRect(3, 5);
    // The midpoint of the cell's rectangle, e.g. Left 30 and Right 40 give x = 35, keeps the click
    // well inside cell (3, 5).
    const int x = (cell.Left + cell.Right) / 2;
    const int y = (cell.Top + cell.Bottom) / 2;
    const bool before = editor->framePattern->IsCellSet(3, 5);
    ASSERT_EQ(before, design->GetCell(3, 5));
    // Down and up at one point make a click rather than a drag, and toggle exactly that cell.
    editor->framePattern->ImageMouseDown(fw::MouseButton::Left, fw::ShiftState{}, x, y);
    editor->framePattern->ImageMouseUp(fw::MouseButton::Left, fw::ShiftState{}, x, y);
    ASSERT_NE(editor->framePattern->IsCellSet(3, 5), before);

    // Saved, it is the sample with that cell changed, as the model writes it.
    const std::filesystem::path saved = Folder() / "saved.tvl";
    SaveScript script = Choose(saved, 1);
    Save(*editor, script);
    // The expectation is the sample with the same cell changed, written by the model rather than
    // by the editor.
    design->SetCell(3, 5, !before);
    const std::filesystem::path expected = Folder() / "expected.tvl";
    design->SaveToFile(expected.string());
    EXPECT_EQ(ReadBytes(saved), ReadBytes(expected));

    // Opened again and saved again: the same bytes.
    TfrmTWDoublefaceNonMDI& again = OpenDF(saved);
    ASSERT_NE(&again, editor);
    const std::filesystem::path resaved = Folder() / "resaved.tvl";
    SaveScript second = Choose(resaved, 1);
    Save(again, second);
    EXPECT_EQ(ReadBytes(resaved), ReadBytes(saved));

    // The band shown is the model's weaving of the design converted to threaded-in.
    again.ShowPage(again.pgImage);
    const std::unique_ptr<TTWPattern> threaded = ModelConversion(*design);
    TTWWeaving woven;
    threaded->BuildWeaving(woven, &threaded->Palette(), false, 0);
    const TTWWeaving* shown = again.frameWeaving->Weaving();
    ASSERT_EQ(shown, &again.FrontWeaving());
    ASSERT_EQ(shown->Width(), woven.Width());
    ASSERT_EQ(shown->PickCount(), woven.PickCount());
    // Two picks per design row, as the threaded-in export also gives.
    ASSERT_EQ(woven.PickCount(), design->Length() * 2);
    // Each cell is compared in colour, slant, hole and turning direction; ASSERT stops at the
    // first difference, so a wrong band reports one cell rather than all of them.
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

} // namespace
