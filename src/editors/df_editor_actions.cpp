// The double-face editor's commands from the main window (name, save, threading diagram,
// notes, size, print, card row, selvedges), its colour buttons and palette, and its life as
// a child window of the main window.

#include <memory>
#include <string>

#include "controls/brush_page.h"
#include "controls/tabbed_pages.h"
#include "editors/block_frame.h"
#include "editors/card_setup_card.h"
#include "editors/card_setup_row.h"
#include "editors/df_editor.h"
#include "editors/df_three_colour_dialog.h"
#include "editors/selvedge_generator.h"
#include "editors/turning_actions_display.h"
#include "editors/weaving_image_frame.h"
#include "framework/core/system_colours.h"
#include "framework/gui/application.h"
#include "framework/gui/dialogs.h"
#include "framework/gui/std_panel.h"
#include "model/card_list.h"
#include "model/df_pattern.h"
#include "model/display_profile.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/pattern_base.h"
#include "model/pattern_limits.h"
#include "model/threaded_pattern.h"
#include "shell/editor_host.h"
#include "shell/main_window_messages.h"
#include "shell/palette_colour_select_dialog.h"
#include "shell/palette_edit_dialog.h"
#include "shell/palette_frame.h"
#include "shell/palette_list_window.h"
#include "shell/report_threading_dialog.h"
#include "shell/size_dialog.h"
#include "shell/tool_actions.h"

namespace {

// Dispatches the main window's tool commands for the double-face editor. PerformAction handles
// pattern details, save, threading diagram, notes, size, print, card list and selvedges itself;
// any other action goes to the weaving image frame when the image page is shown, otherwise to the
// block pattern frame, and GetToolActions reports enabled states along the same split. The colour
// handlers read the Tag of the two colour panels as palette indices, where a negative Tag means
// none chosen. They recolour card holes through frameCards between BeginUpdate and EndUpdate on
// framePattern. Palette changes all end in ApplyPalette, which pushes the threaded pattern's
// palette to the cards, panels, palette frame and weaving image.
constexpr const char* SaveFilter = "Pattern (*.tvl)|*.tvl|Threaded-in Pattern (*.tvl)|*.tvl|Text (*.txt)|*.txt";
// The filter index SaveDesign both preselects in the save dialog and tests afterwards; only this
// choice writes a double-face pattern and takes the chosen name as the editor's file.
constexpr int DoubleFaceFilter = 1;

} // namespace

// Returns true for every action, so the caller never looks elsewhere; unknown actions are
// forwarded with their down state and data unchanged.
bool TfrmTWDoublefaceNonMDI::PerformAction(std::int32_t actionId, bool down, fw::Object* data)
{
    switch (actionId) {
    case TWAction::PatternDetails:
        RenamePattern();
        return true;
    case TWAction::Save:
        SaveDesign();
        return true;
    case TWAction::ThreadingDiagram:
        PrintThreadingDiagram();
        return true;
    case TWAction::Notes:
        // Without a host the Notes command does nothing.
        if (ITWEditorHost* host = EditorHost()) {
            host->ToggleNotes();
        }
        return true;
    case TWAction::PatternSize:
        EditSize();
        return true;
    case TWAction::Print:
        PrintActions();
        return true;
    case TWAction::CardList:
        // down is the pressed state of the card list button; SetCardListShown ignores a state it
        // already has.
        SetCardListShown(down);
        return true;
    case TWAction::Selvedges:
        RunSelvedgeGenerator();
        return true;
    default:
        // The page on show decides which frame receives the action, matching the frame
        // GetToolActions asked.
        if (ImageShown()) {
            frameWeaving->PerformAction(actionId, down, data);
        } else {
            framePattern->PerformAction(actionId, down, data);
        }
        return true;
    }
}

void TfrmTWDoublefaceNonMDI::GetToolActions(TTWToolActionList& list)
{
    list.EnableActions({TWAction::PatternDetails, TWAction::PatternSize, TWAction::Save, TWAction::ThreadingDiagram,
                        TWAction::Notes, TWAction::Print, TWAction::Selvedges});
    // Card list is always enabled; its checked state mirrors cardListShown_.
    list.SetAction(TWAction::CardList, true, cardListShown_);
    if (ImageShown()) {
        frameWeaving->GetToolActions(list);
    } else {
        framePattern->GetToolActions(list);
    }
    // This runs after the frame's own GetToolActions, so it overrides whatever the frame set for
    // ShowUnderlyingBlockPattern in six-colour designs.
    if (colourCount_ == 6) {
        list.DisableActions({TWAction::ShowUnderlyingBlockPattern});
    }
}

void TfrmTWDoublefaceNonMDI::PasteClip(fw::Object* source)
{
    // Pasting goes only to the pattern grid; on any other page the clip is ignored.
    if (pcMain->ActivePage() == pgPattern) {
        framePattern->PasteClip(source);
    }
}

void TfrmTWDoublefaceNonMDI::SetCardListShown(bool show)
{
    // An unchanged state returns before the main form is notified again.
    if (show == cardListShown_) {
        return;
    }
    cardListShown_ = show;
    frameCards->SetVisible(show);
    ::NotifyMainForm(TWAction::CardList, true, true, show);
}

void TfrmTWDoublefaceNonMDI::RenamePattern()
{
    // The dialog starts from the current name; Cancel leaves the name untouched.
    std::string name = patternName_;
    if (fw::InputQuery("Pattern Name", "Enter Name:", name)) {
        SetPatternName(name);
    }
}

void TfrmTWDoublefaceNonMDI::SaveDesign()
{
    ITWEditorHost* host = EditorHost();
    // Without a host there is no save dialog and nothing is written.
    if (host == nullptr) {
        return;
    }
    std::string fileName = fileName_;
    int filterIndex = DoubleFaceFilter;
    // fileName and filterIndex are both in/out; Cancel returns before any file is touched.
    if (!host->ExecuteSaveDialog(fileName, "tvl", SaveFilter, "Pattern", filterIndex)) {
        return;
    }
    if (filterIndex == DoubleFaceFilter) {
        WriteNamingFile(fileName, [&] {
            // A fresh pattern is built on each save and filled from the editor by GetDFPattern.
            const std::unique_ptr<TTWDFPattern> pattern = NewPattern();
            GetDFPattern(*pattern);
            pattern->SaveToFile(fileName);
        });
        // Only the native save changes the editor's file name.
        fileName_ = fileName;
    } else {
        // The threaded-in form (or its turning sequence, for a ".txt" name) is an export: the
        // design still lives in the file it came from.
        WriteNamingFile(fileName, [&] {
            TTWPattern pattern;
            BuildThreadedPattern(pattern);
            // The export carries the editor's palette so its colours match the design.
            pattern.Palette().Assign(&threaded_->Palette());
            pattern.SetName(patternName_);
            pattern.SaveToFile(fileName);
        });
    }
    // Sent after either branch, so the main window re-reads the editor's name.
    TellMain(WM_TW_EDITORNAMECHANGED, PatternKind());
}

void TfrmTWDoublefaceNonMDI::PrintThreadingDiagram()
{
    // The cards are built from the current design into a local list for the diagram dialog only.
    TTWCardList cards;
    BuildCards(cards);
    const std::unique_ptr<TfrmTWPrintCards> diagram(new TfrmTWPrintCards(DialogOwner()));
    diagram->Execute(&cards, &threaded_->Palette(), patternName_);
}

void TfrmTWDoublefaceNonMDI::EditSize()
{
    // Width is the grid's column count and length its row count; the dialog edits both in place.
    int width = framePattern->GridWidth();
    int length = framePattern->GridHeight();
    if (TfrmSize::Execute(DialogOwner(), width, length)) {
        // A design larger than a file may hold would not open again once saved.
        CheckDesignCells(width, length, this, "EditSize");
        const fw::ScopedCursor busy;
        // Fewer cards or rows drop cells: the size is a step Undo takes back.
        framePattern->PushUndo();
        // PushUndo comes first so Undo brings back the grid at its old size.
        SetPatternSize(width, length);
    }
}

void TfrmTWDoublefaceNonMDI::PrintActions()
{
    TTWPattern pattern;
    BuildThreadedPattern(pattern);
    pattern.SetName(patternName_);
    // The picture comes from the page on show: the rendered weaving image, or else the grid's main
    // image.
    const fw::Bitmap picture = ImageShown() ? frameWeaving->RenderPicture(false) : framePattern->MainImage();
    TfrmActionDisplay::Execute(DialogOwner(), pattern, !framePattern->Staggered(),
                               picture.Empty() ? nullptr : &picture);
}

void TfrmTWDoublefaceNonMDI::RunSelvedgeGenerator()
{
    // Any colour count other than 6 is given to the generator as 4. The image is refreshed only
    // when the dialog reports a change while the image page is shown.
    if (TfrmTWSelvedgeGenerator::Execute(*threaded_, colourCount_ == 6 ? 6 : 4, DialogOwner()) && ImageShown()) {
        RefreshWeavingImage();
    }
}

// --- Colours -----------------------------------------------------------------------------------------

void TfrmTWDoublefaceNonMDI::SetColourPanel(fw::Panel* panel, int index)
{
    // The Tag keeps the index so the handlers below can read it back.
    panel->SetTag(index);
    const TTWColour colour = index >= 0 ? threaded_->Palette().GetColour(index) : NoColour;
    // A negative index or a palette entry of NoColour both show the button face colour; for
    // example index -1 gives clBtnFace.
    panel->SetColor(index >= 0 && colour != NoColour ? static_cast<fw::Color>(colour) : fw::clBtnFace);
}

void TfrmTWDoublefaceNonMDI::ColourPanelClick(fw::Panel* panel)
{
    // The panel's current index preselects the dialog; a negative result means Cancel and leaves
    // the panel as it was.
    const int index = TfrmColourSel::Execute(&threaded_->Palette(), static_cast<int>(panel->Tag()), this, false, false);
    if (index >= 0) {
        SetColourPanel(panel, index);
    }
}

void TfrmTWDoublefaceNonMDI::ApplyPalette()
{
    frameCards->SetPalette(&threaded_->Palette());
    frameCards->SetAllCardsOption();
    // Each panel is set again from its own Tag, so it repaints with the changed palette.
    SetColourPanel(pnlPatternCol, static_cast<int>(pnlPatternCol->Tag()));
    SetColourPanel(pnlBackCol, static_cast<int>(pnlBackCol->Tag()));
    framePalette->SetPalette(&threaded_->Palette());
    SyncColumnColours();
    if (ImageShown()) {
        RefreshWeavingImage();
    }
}

void TfrmTWDoublefaceNonMDI::SetHoleOfAllCards(bool primary)
{
    const int index = static_cast<int>((primary ? pnlPatternCol : pnlBackCol)->Tag());
    // With no colour chosen on that panel nothing changes.
    if (index < 0) {
        return;
    }
    const fw::ScopedCursor busy;
    // The holes split into halves: with 4 colours the primary colour fills holes 0 and 1 and the
    // background holes 2 and 3; with 6 it fills 0 to 2 and 3 to 5.
    const int half = colourCount_ / 2;
    // The update bracket holds back grid redraws until every card is done.
    framePattern->BeginUpdate();
    for (int i = 0; i < frameCards->CardCount(); ++i) {
        TfrmCardCompactBase* frame = frameCards->GetCardFrame(i);
        for (int hole = primary ? 0 : half; hole < (primary ? half : colourCount_); ++hole) {
            frame->SetHoleColourIndex(hole, index);
        }
    }
    framePattern->EndUpdate();
}

void TfrmTWDoublefaceNonMDI::btnSetPatternColClick()
{
    SetHoleOfAllCards(true);
}

void TfrmTWDoublefaceNonMDI::btnSetBackColClick()
{
    SetHoleOfAllCards(false);
}

void TfrmTWDoublefaceNonMDI::btnSwapColoursClick()
{
    const int primary = static_cast<int>(pnlPatternCol->Tag());
    const int secondary = static_cast<int>(pnlBackCol->Tag());
    // Both panels must hold a colour, or nothing is swapped.
    if (primary >= 0 && secondary >= 0) {
        framePattern->BeginUpdate();
        frameCards->SwapColoursSelected(primary, secondary);
        framePattern->EndUpdate();
    }
}

void TfrmTWDoublefaceNonMDI::btnReplaceColoursClick()
{
    const int primary = static_cast<int>(pnlPatternCol->Tag());
    const int secondary = static_cast<int>(pnlBackCol->Tag());
    if (primary >= 0 && secondary >= 0) {
        framePattern->BeginUpdate();
        // The arguments run the opposite way to btnReplaceCol2Click, so the two buttons replace in
        // opposite directions.
        frameCards->ReplaceColourSelected(secondary, primary);
        framePattern->EndUpdate();
    }
}

void TfrmTWDoublefaceNonMDI::btnReplaceCol2Click()
{
    const int primary = static_cast<int>(pnlPatternCol->Tag());
    const int secondary = static_cast<int>(pnlBackCol->Tag());
    if (primary >= 0 && secondary >= 0) {
        framePattern->BeginUpdate();
        frameCards->ReplaceColourSelected(primary, secondary);
        framePattern->EndUpdate();
    }
}

void TfrmTWDoublefaceNonMDI::btnSelectPaletteClick()
{
    // Cancel yields null and keeps the palette, but ApplyPalette still runs.
    if (const TTWPalette* chosen = TfrmTWPaletteList::Execute(PaletteList(), this)) {
        threaded_->Palette().CopyFrom(chosen);
    }
    ApplyPalette();
}

void TfrmTWDoublefaceNonMDI::btnEditPaletteClick()
{
    // The palette is edited in place; ApplyPalette runs whatever the dialog returns.
    TfrmTWEditPalette::Execute(threaded_->Palette(), this, false);
    ApplyPalette();
}

void TfrmTWDoublefaceNonMDI::btnConfig3ColourClick()
{
    // Indices 0, 1 and 2 preselect the dialog and receive its choice.
    int pattern = 0;
    int background1 = 1;
    int background2 = 2;
    if (TfrmTWDF3ColourSetup::Execute(DialogOwner(), threaded_->Palette(), pattern, background1, background2)) {
        ApplyThreeColourSetup(pattern, background1, background2);
    }
}

void TfrmTWDoublefaceNonMDI::ApplyThreeColourSetup(int pattern, int background1, int background2)
{
    // Only four-colour designs take the three-colour setup; any other count is ignored.
    if (colourCount_ != 4) {
        return;
    }
    framePattern->BeginUpdate();
    for (int i = 0; i < frameCards->CardCount(); ++i) {
        TfrmCardCompactBase* frame = frameCards->GetCardFrame(i);
        // Cards repeat in groups of four: positions 0 and 3 are outer, 1 and 2 inner. Card 5 (5 %
        // 4 = 1) is inner and gets pattern, background2, background1, background2 with S
        // threading. Card 7 (position 3) is outer and gets background2, pattern, background2,
        // background1 with Z.
        const bool outer = i % 4 == 0 || i % 4 == 3;
        const int holes[4] = {outer ? background2 : pattern, outer ? pattern : background2,
                              outer ? background2 : background1, outer ? background1 : background2};
        for (int hole = 0; hole < 4; ++hole) {
            frame->SetHoleColourIndex(hole, holes[hole]);
        }
        // The first two cards of each four are threaded S, the last two Z.
        frame->SetThreading(i % 4 >= 2 ? ThreadingZ : ThreadingS);
    }
    framePattern->EndUpdate();
}

// --- The window's life -----------------------------------------------------------------------------------

void TfrmTWDoublefaceNonMDI::FormCreate()
{
    // The base form is set up before the host adds the window's menu entry and shows the notes.
    TfrmTWPatternBaseForm::FormCreate();
    if (ITWEditorHost* host = EditorHost()) {
        host->AddWindowMenuEntry(*this);
        host->ShowNotesAsConfigured();
    }
}

void TfrmTWDoublefaceNonMDI::DoActivate()
{
    TfrmTWPatternBaseForm::DoActivate();
    // Activation is announced with the pattern kind before the host builds the block profile menu.
    AnnounceActivation(PatternKind());
    if (ITWEditorHost* host = EditorHost()) {
        host->BuildProfileMenu(static_cast<int>(TTWProfileKind::Block));
    }
}
