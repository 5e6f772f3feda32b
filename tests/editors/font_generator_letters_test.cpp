// The letters of a font as the font generator keeps them: a row selected and left without an
// edit changes nothing, whatever its letter is (a blank, a letter with blanks about it, a
// character the stored files' code page lacks), so that every band spelled with those letters
// still finds them; a letter typed into the edit loses the blanks about it, but a blank typed
// alone stays the letter.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editors/letter_tile.h"
#include "font_editor_test_support.h"
#include "framework/gui/std_edit.h"
#include "model/font.h"
#include "shell/tool_actions.h"
#include "support/test_data.h"
#include "treegrid/tree_node.h"

namespace {

using font_editor_test::AddLetter;
using font_editor_test::Choose;
using font_editor_test::FileScript;
using font_editor_test::FontEditorTest;
using font_editor_test::ReadBytes;
using font_editor_test::ScriptedFileDialogs;

// Omega, which Windows-1252 has no byte for: the file keeps it as a numeric reference.
const std::string Omega = "\xCE\xA9";

// Saves the font generator's font to the file through its Save command.
void SaveThroughEditor(TfrmTWFontGenerator& editor, const std::filesystem::path& file)
{
    FileScript script = Choose(file);
    const ScriptedFileDialogs dialogs(script);
    editor.PerformAction(TWAction::Save, false, nullptr);
    EXPECT_EQ(script.Runs, 1);
}

// Selects every row of the list in turn, the last one left again for no row at all, as a
// user clicks down the list and away: each letter is edited and stored back without an edit.
void SelectAndLeaveEveryRow(TfrmTWFontGenerator& editor)
{
    const std::vector<TILTreeNode*> rows = editor.lstFont->Root()->Children();
    ASSERT_FALSE(rows.empty());
    for (TILTreeNode* row : rows) {
        editor.lstFont->SelectOnly(row);
        ASSERT_NE(editor.EditedLetter(), nullptr);
    }
    editor.lstFont->DeselectAll();
    EXPECT_EQ(editor.EditedLetter(), nullptr);
}

// Where two files' bytes part, with the lines about it: a font file is long to show whole.
std::string Difference(const std::filesystem::path& got, const std::filesystem::path& want)
{
    const std::string a = ReadBytes(got);
    const std::string b = ReadBytes(want);
    if (a == b) {
        return {};
    }
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) {
        ++at;
    }
    const std::size_t from = at > 80 ? at - 80 : 0;
    return "differs at byte " + std::to_string(at) + ":\n" + a.substr(from, 160) + "\n--- expected ---\n"
           + b.substr(from, 160);
}

std::vector<std::string> LettersOf(const TTWFont& font)
{
    std::vector<std::string> letters;
    for (int i = 0; i < font.GetCharCount(); ++i) {
        letters.push_back(font.GetChar(i)->Letter);
    }
    return letters;
}

// A band of the text in the font, in the lettered-band editor: every tile shows the font's
// own letter, none a stand-in for a letter the font lacks.
void ExpectBandFindsEveryLetter(TfrmTWLetteredBand& band, const std::vector<std::string>& text)
{
    ASSERT_EQ(band.TileCount(), static_cast<int>(text.size()));
    for (int i = 0; i < band.TileCount(); ++i) {
        const TTWFontChar* found = band.Font().FindChar(text[static_cast<std::size_t>(i)]);
        EXPECT_NE(found, nullptr) << "'" << text[static_cast<std::size_t>(i)] << "'";
        EXPECT_EQ(band.Tile(i)->Char(), found) << "'" << text[static_cast<std::size_t>(i)] << "'";
    }
}

TEST_F(FontEditorTest, TheSampleFontWithItsBlankIsSavedAsItCameWhenEveryRowIsLeftWithoutAnEdit)
{
    const std::filesystem::path sample = TestDataFolder() / "font_capitals.tvf";
    Main().LoadFile(sample.string());
    TfrmTWFontGenerator* editor = ActiveFontGenerator();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->Font().FindChar(" "), nullptr);
    SelectAndLeaveEveryRow(*editor);
    EXPECT_NE(editor->Font().FindChar(" "), nullptr);

    const std::filesystem::path saved = Folder() / "capitals_saved.tvf";
    SaveThroughEditor(*editor, saved);
    EXPECT_EQ(Difference(saved, sample), "");

    // Opened again, the blank is still the letter of a blank, and a band spelled with it
    // finds it.
    Main().LoadFile(saved.string());
    TfrmTWFontGenerator* reopened = ActiveFontGenerator();
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened, editor);
    EXPECT_NE(reopened->Font().FindChar(" "), nullptr);
    TTWFont font;
    font.LoadFromFile(saved.string());
    TfrmTWLetteredBand& band = ShowBand(font, "A B");
    ExpectBandFindsEveryLetter(band, {"A", " ", "B"});
}

TEST_F(FontEditorTest, LettersThatTrimmingWouldChangeAreKeptWhenTheirRowsAreLeftWithoutAnEdit)
{
    // A blank, two blanks, a letter with a blank before or after it, a letter of the code
    // page's gap, and a name with a blank after it.
    const std::vector<std::string> letters = {" ", "  ", " a", "b ", Omega, " " + Omega + " ", "c"};
    TTWFont font;
    font.SetName("Blanks");
    font.SetHeight(3);
    for (const std::string& letter : letters) {
        AddLetter(font, letter, {"#.", ".#", "#."});
    }
    font.GetChar(2)->Name = "named ";
    const std::filesystem::path file = Folder() / "blanks.tvf";
    font.SaveToFile(file.string());

    Main().LoadFile(file.string());
    TfrmTWFontGenerator* editor = ActiveFontGenerator();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(LettersOf(editor->Font()), letters);
    SelectAndLeaveEveryRow(*editor);
    EXPECT_EQ(LettersOf(editor->Font()), letters);
    EXPECT_EQ(editor->Font().GetChar(2)->Name, "named ");
    // The rows show the letters as they are.
    const std::vector<TILTreeNode*> rows = editor->lstFont->Root()->Children();
    ASSERT_EQ(rows.size(), letters.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->GetCellText(TfrmTWFontGenerator::LetterColumn), letters[i]);
    }

    const std::filesystem::path saved = Folder() / "blanks_saved.tvf";
    SaveThroughEditor(*editor, saved);
    EXPECT_EQ(Difference(saved, file), "");

    TTWFont reopened;
    reopened.LoadFromFile(saved.string());
    EXPECT_EQ(LettersOf(reopened), letters);
    TfrmTWLetteredBand& band = ShowBand(reopened, "c c" + Omega);
    ExpectBandFindsEveryLetter(band, {"c", " ", "c", Omega});
}

TEST_F(FontEditorTest, ATypedLetterLosesTheBlanksAboutItButABlankTypedAloneStaysTheLetter)
{
    auto font = std::make_unique<TTWFont>();
    font->SetHeight(3);
    AddLetter(*font, "x", {"#", "#", "#"});
    AddLetter(*font, "y", {"#", "#", "#"});
    AddLetter(*font, "z", {"#", "#", "#"});
    TfrmTWFontGenerator& editor = ShowFont(std::move(font));
    const struct {
        std::string Typed;
        std::string Stored;
    } cases[] = {{" ", " "}, {"  ", "  "}, {" q ", "q"}, {"\t" + Omega + " ", Omega}, {" ", " "}};
    for (const auto& typed : cases) {
        SCOPED_TRACE("'" + typed.Typed + "'");
        editor.lstFont->SelectOnly(editor.lstFont->Root()->Children()[1]);
        ASSERT_NE(editor.EditedLetter(), nullptr);
        TTWFontChar* letter = editor.EditedLetter();
        editor.edLetter->SetText(typed.Typed);
        editor.lstFont->SelectOnly(editor.lstFont->Root()->Children()[0]);
        EXPECT_EQ(letter->Letter, typed.Stored);
        EXPECT_EQ(editor.lstFont->Root()->Children()[1]->GetCellText(TfrmTWFontGenerator::LetterColumn),
                  typed.Stored);
    }
}

} // namespace
