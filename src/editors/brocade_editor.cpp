// The brocade editor window: its parts, a pattern in and out of the grid, weaving the band,
// its name and notes, and its life as a child window of the main window.

#include "editors/brocade_editor.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controls/brush_page.h"
#include "controls/brush_panel.h"
#include "controls/tabbed_pages.h"
#include "editors/brocade_image_frame.h"
#include "editors/brocade_pattern_frame.h"
#include "editors/card_setup_card.h"
#include "editors/card_setup_row.h"
#include "forms/form_kit.h"
#include "foundation/generic_exception.h"
#include "framework/core/strings.h"
#include "framework/gui/application.h"
#include "framework/gui/std_label.h"
#include "framework/gui/std_panel.h"
#include "framework/gui/std_speed_button.h"
#include "model/brocade_pattern.h"
#include "model/card_list.h"
#include "model/display_profile.h"
#include "model/model_state.h"
#include "model/pattern_base.h"
#include "model/thread.h"
#include "model/user_settings.h"
#include "model/weaving.h"
#include "shell/editor_host.h"
#include "shell/main_window_messages.h"
#include "shell/palette_functions_frame.h"
#include "shell/tool_actions.h"

namespace {

// Window caption with no pattern name; CaptionFor appends ": " and the name to it.
constexpr const char* CaptionBase = "Brocade Pattern";
// Index i captions the weft panel whose tag is i + 1; the array is sized by WeftPanels, so that
// constant and these five names must match.
constexpr const char* WeftNames[TfrmBrocade::WeftPanels] = {"Weft A", "Weft B", "Weft C", "Weft D", "Weft E"};
constexpr int Margin = 6;
constexpr int WeftPanelSize = 22;
constexpr int WeftCaptionWidth = 64;
// Vertical pitch of the weft rows: 22 + 4 = 26 pixels, so the five rows take 130 pixels below the
// first row's top.
constexpr int WeftRowStep = WeftPanelSize + 4;
// A twist-patterned ground shows its design by the slant of its threads alone.
constexpr TTWColour SlantOneColour = 0x000000;
// ColourBySlant gives every slant value other than 1 this colour.
constexpr TTWColour OtherSlantColour = 0xFFFFFF;

// For the name "Rose" this gives "Brocade Pattern: Rose"; an empty name still leaves the ": "
// suffix.
std::string CaptionFor(const std::string& name)
{
    return std::string(CaptionBase) + ": " + name;
}

// The name identifies the component and the caption is the tab's text; BuildLayout gives the page
// its parent.
TILBrushPage* NewPage(fw::Component* owner, const char* name, const char* caption)
{
    auto* page = new TILBrushPage(owner);
    page->SetName(name);
    page->SetPageName(caption);
    return page;
}

// Captionless panel with no outer bevel; its parent is set by BuildLayout.
TILBrushPanel* NewBrushPanel(fw::Component* owner, const char* name)
{
    auto* panel = new TILBrushPanel(owner);
    panel->SetName(name);
    panel->SetCaption(std::string());
    panel->DrawData().SetBevelOuter(TBevelCut::None);
    return panel;
}

// The tag carries the weft number, 1 to 5; ShowWefts later paints the panel in that weft's colour.
fw::Panel* NewWeftPanel(fw::Component* owner, const std::string& name, int tag)
{
    auto* panel = new fw::Panel(owner);
    panel->SetName(name);
    panel->SetCaption(std::string());
    panel->SetTag(tag);
    panel->SetBevelOuter(fw::PanelBevel::Lowered);
    return panel;
}

// StoreGrid reads this caption back as the weft thread's name, so renaming the caption renames the
// thread.
fw::Panel* NewWeftCaption(fw::Component* owner, const std::string& name, const char* caption)
{
    auto* panel = new fw::Panel(owner);
    panel->SetName(name);
    panel->SetCaption(caption);
    panel->SetBevelOuter(fw::PanelBevel::None);
    return panel;
}

} // namespace

// The members are all created in the initialiser list; the body then lays them out, wires the
// weaving frame, binds events and palette, sizes the grid and finally stores it, so the pattern
// matches the grid from the start.
TfrmBrocade::TfrmBrocade(fw::Component* owner)
    : TfrmTWPatternBaseForm(owner),
      pcMain(new TILBrushPageControl(this)),
      pgPattern(NewPage(this, "pgPattern", "Pattern")),
      framePattern(new TfrmBrocadePatternFrame(this)),
      pgImage(NewPage(this, "pgImage", "Real Image")),
      frameWeaving(new TfrmTWBrocadeImage(this)),
      pnlOptions(NewBrushPanel(this, "pnlOptions")),
      lblWefts(NewFormLabel(*this, pnlOptions, "lblWefts", "Wefts", Margin, Margin)),
      pnlWeftA(NewWeftPanel(this, "pnlWeftA", 1)),
      pnlWeftB(NewWeftPanel(this, "pnlWeftB", 2)),
      pnlWeftC(NewWeftPanel(this, "pnlWeftC", 3)),
      pnlWeftD(NewWeftPanel(this, "pnlWeftD", 4)),
      pnlWeftE(NewWeftPanel(this, "pnlWeftE", 5)),
      pnlWeftACap(NewWeftCaption(this, "pnlWeftACap", WeftNames[0])),
      pnlWeftBCap(NewWeftCaption(this, "pnlWeftBCap", WeftNames[1])),
      pnlWeftCCap(NewWeftCaption(this, "pnlWeftCCap", WeftNames[2])),
      pnlWeftDCap(NewWeftCaption(this, "pnlWeftDCap", WeftNames[3])),
      pnlWeftECap(NewWeftCaption(this, "pnlWeftECap", WeftNames[4])),
      lblWarp(NewFormLabel(*this, pnlOptions, "lblWarp", "Warp", Margin, Margin)),
      pnlColours(NewBrushPanel(this, "pnlColours")),
      frameColours(new TfrmTWPaletteFunctions(this)),
      pattern_(std::make_unique<TTWBrocadePattern>()),
      frontWeaving_(std::make_unique<TTWWeaving>()),
      reverseWeaving_(std::make_unique<TTWWeaving>())
{
    // No name: the main window owns any number of these windows.
    SetCaption(CaptionBase);
    // A 900 by 640 default bounds is set before maximising, giving the window a size to return to
    // when restored.
    SetPosition(fw::FormPosition::Default);
    SetBounds(0, 0, 900, 640);
    SetWindowState(fw::WindowState::Maximized);
    pnlTBottom->SetVisible(false);
    // Index 0 to 4 of both arrays stands for wefts 1 to 5; BuildLayout and StoreGrid rely on that
    // order, and BuildLayout needs them filled first.
    weftPanels_ = {pnlWeftA, pnlWeftB, pnlWeftC, pnlWeftD, pnlWeftE};
    weftCaptions_ = {pnlWeftACap, pnlWeftBCap, pnlWeftCCap, pnlWeftDCap, pnlWeftECap};
    BuildLayout();

    const TTWUserSettings& settings = UserSettings();
    // Base cell ratio and rotation come from the user's settings when the window is built; later
    // changes to the settings do not reach an open window.
    framePattern->SetBaseWidth(settings.ImageSizeRatios.Brocade.Width);
    framePattern->SetBaseHeight(settings.ImageSizeRatios.Brocade.Height);
    framePattern->SetOrientation(settings.DefaultRotations.Brocade);

    // Set up quietly: the window is not the active editor yet.
    frameWeaving->SetSilent(true);
    // The weaving frame keeps raw pointers to the pattern and both weavings owned here;
    // UnbindEvents clears every one of them before those objects go.
    frameWeaving->SetBrocadePattern(pattern_.get());
    frameWeaving->SetWeaving(frontWeaving_.get());
    frameWeaving->SetReverseAvailable(reverseWeaving_.get());
    // The main cards are the default; each call rebinds the chosen list to the pattern's palette,
    // so a selvedge list is never handed out without it.
    frameWeaving->SetCardListProvider([this](TWeavingCardListKind kind) -> TTWCardList* {
        TTWCardList* cards = &pattern_->Cards();
        if (kind == TWeavingCardListKind::LeftSelvedge) {
            cards = &pattern_->SelvedgeLeft();
        } else if (kind == TWeavingCardListKind::RightSelvedge) {
            cards = &pattern_->SelvedgeRight();
        }
        cards->SetPalette(&pattern_->Palette());
        return cards;
    });
    // Silence ends only after every pointer and the provider are in place.
    frameWeaving->SetSilent(false);

    BindEvents();
    BindPalette();
    ShowWefts();
    // Weft A starts as the selected weft.
    SelectWeftPanel(pnlWeftA);
    {
        // The update scope batches the resize's redraws and ends before StoreGrid reads the grid
        // back.
        const TBlockPatternUpdate update(*framePattern);
        // SetDesignSize checks the limits first and throws before the grid changes if they are
        // exceeded.
        SetDesignSize(NewDesignWidth, NewDesignPicks);
    }
    // Writes the fresh grid into the pattern so that both start equal.
    StoreGrid();
    pcMain->SetActivePage(pgPattern);
}

TfrmBrocade::~TfrmBrocade()
{
    // The notes go into the pattern while both are still here.
    if (ITWEditorHost* host = EditorHost()) {
        // Notes are unbound while the pattern still exists, and the window menu entry added in
        // FormCreate is removed here.
        host->UnbindNotes(*this);
        host->RemoveWindowMenuEntry(*this);
    }
    // Unbinding comes last, after the host no longer reaches this window.
    UnbindEvents();
}

void TfrmBrocade::BuildLayout()
{
    pcMain->SetName("pcMain");
    pcMain->SetParent(pnlTTop);
    pcMain->SetAlign(fw::Align::Client);
    // Both pages join the page control; the image page holds the weaving frame, the pattern page
    // the options and the grid.
    for (TILBrushPage* page : {pgPattern, pgImage}) {
        page->SetParent(pcMain);
    }
    frameWeaving->SetName("frameWeaving");
    frameWeaving->SetParent(pgImage);
    frameWeaving->SetAlign(fw::Align::Client);

    // The pattern page: the wefts and the warp's palette at the left, the grid beside them.
    pnlOptions->SetParent(pgPattern);
    pnlOptions->SetAlign(fw::Align::Left);
    lblWefts->SetParent(pnlOptions);
    // The first weft row starts 18 pixels below the top margin, under the Wefts label: 6 + 18 =
    // 24.
    int top = Margin + 18;
    // Row i puts its panel at the left margin and its caption 4 pixels to the right; row 0 is at
    // top 24 with the caption at left 32, row 1 at top 50.
    for (int i = 0; i < WeftPanels; ++i) {
        weftPanels_[static_cast<std::size_t>(i)]->SetParent(pnlOptions);
        weftPanels_[static_cast<std::size_t>(i)]->SetBounds(Margin, top, WeftPanelSize, WeftPanelSize);
        weftCaptions_[static_cast<std::size_t>(i)]->SetParent(pnlOptions);
        weftCaptions_[static_cast<std::size_t>(i)]->SetBounds(Margin + WeftPanelSize + 4, top, WeftCaptionWidth,
                                                              WeftPanelSize);
        top += WeftRowStep;
    }
    // After the five rows top is 24 + 5 × 26 = 154; the extra margin puts the Warp label at 160
    // and the palette at 178.
    top += Margin;
    lblWarp->SetParent(pnlOptions);
    lblWarp->SetTop(top);
    top += 18;
    frameColours->SetName("frameColours");
    pnlColours->SetParent(pnlOptions);
    frameColours->SetParent(pnlColours);
    frameColours->SetLeft(0);
    frameColours->SetTop(0);
    // The holder panel takes exactly the palette frame's own size, with the frame at its top left
    // corner.
    pnlColours->SetBounds(Margin, top, frameColours->Width(), frameColours->Height());
    // The options panel is the wider of the palette frame and a weft row (22 + 4 + 64 = 90), plus
    // a margin each side; a palette 80 wide gives 102.
    pnlOptions->SetWidth(std::max(frameColours->Width(), WeftPanelSize + 4 + WeftCaptionWidth) + 2 * Margin);

    framePattern->SetName("framePattern");
    framePattern->SetParent(pgPattern);
    framePattern->SetAlign(fw::Align::Client);
}

void TfrmBrocade::BindEvents()
{
    // Grid edits go to CellChanged; the new cell state passed in is not used.
    framePattern->OnCellChanged = [this](int x, int y, bool) { CellChanged(x, y); };
    framePattern->OnRebuilding = [this] { RecomputeRuns(); };
    // The grid takes each cell's colour from LongFloatColour.
    framePattern->OnCellColour = [this](TfrmBrocadePatternFrame*, int x, int y) { return LongFloatColour(x, y); };
    // The cards go with their columns: an undone import or size gives the columns it took
    // their own cards again, not new ones.
    framePattern->OnTakeSideState = [this]() -> TTWBlockDesignUndoList::SideState {
        // The card frames' states are captured when the undo step is taken; going back reloads
        // them with the column count from before, then refreshes the grid.
        return [this, states = framePattern->frameCards->FrameStates()](int columnsBefore) {
            framePattern->frameCards->LoadFrameStates(states, columnsBefore);
            framePattern->Refresh();
        };
    };
    TfrmCardSetupCompact* cards = framePattern->frameCards;
    cards->SetOnHoleColourChanged([this](TfrmCardCompactBase* frame, int hole) { HoleColourChanged(frame, hole); });
    // The card row takes its primary and secondary colours from the palette frame's two
    // colour panels.
    frameColours->SetCardSetup(cards);
    frameColours->SetCardList(&pattern_->Cards());
    frameColours->SetOnPaletteChanged([this](TfrmTWPaletteFunctions*) { framePattern->Refresh(); });
    // These change many cards at once: the grid is drawn once afterwards.
    for (fw::SpeedButton* button :
         {cards->btnMoveLeft, cards->btnMoveRight, cards->btnRotateColFwd, cards->btnRotateColBack,
          frameColours->btnSwapColours, frameColours->btnReplaceColours, frameColours->btnReplaceCol2}) {
        // The button's existing handler is captured by value and run inside a busy cursor and an
        // update scope, so the grid redraws once after it; a button with no handler only gets the
        // cursor.
        const fw::NotifyEvent inner = button->OnClick();
        button->SetOnClick([this, inner](fw::Object* sender) {
            const fw::ScopedCursor busy;
            const TBlockPatternUpdate update(*framePattern);
            if (inner) {
                inner(sender);
            }
        });
    }
    // One click selects the weft; a double click edits its colour.
    for (fw::Panel* panel : weftPanels_) {
        panel->SetOnClick([this, panel](fw::Object*) { SelectWeftPanel(panel); });
        panel->SetOnDblClick([this, panel](fw::Object*) { EditWeftColour(panel); });
    }

    // Entering the image page stores and weaves before it shows; the handler returns true, so no
    // page change is ever refused.
    pcMain->SetOnChangingPage([this](TILBrushPageControl*, TILBrushPage* page) {
        if (page == pgImage) {
            RefreshPicture();
        }
        return true;
    });
    pcMain->SetOnPageChanged([this](fw::Object*) { PageChanged(); });
}

// Clears every hook set in BindEvents and the constructor; replacing the button handlers with null
// also drops the handlers they wrapped.
void TfrmBrocade::UnbindEvents()
{
    // The frames outlive the pattern and the bands (they go with the window's components):
    // nothing of theirs may point into them, nor call back into this window, by then.
    pcMain->SetOnChangingPage(nullptr);
    pcMain->SetOnPageChanged(nullptr);
    framePattern->OnCellChanged = nullptr;
    framePattern->OnRebuilding = nullptr;
    framePattern->OnCellColour = nullptr;
    framePattern->OnTakeSideState = nullptr;
    TfrmCardSetupCompact* cards = framePattern->frameCards;
    // An empty function object clears the hole colour callback.
    cards->SetOnHoleColourChanged({});
    for (fw::SpeedButton* button :
         {cards->btnMoveLeft, cards->btnMoveRight, cards->btnRotateColFwd, cards->btnRotateColBack}) {
        button->SetOnClick(nullptr);
    }
    frameColours->SetCardSetup(nullptr);
    frameColours->SetCardList(nullptr);
    frameColours->SetOnPaletteChanged({});
    for (fw::SpeedButton* button :
         {frameColours->btnSwapColours, frameColours->btnReplaceColours, frameColours->btnReplaceCol2}) {
        button->SetOnClick(nullptr);
    }
    // The card frames are cleared before the row loses its palette.
    cards->ClearFrames();
    cards->SetPalette(nullptr);
    // The weaving frame goes silent before its pointers are cleared, as when the constructor set
    // them.
    frameWeaving->SetSilent(true);
    frameWeaving->SetBrocadePattern(nullptr);
    frameWeaving->SetCardListProvider({});
    frameWeaving->SetWeaving(nullptr);
    frameWeaving->SetReverseAvailable(nullptr);
}

// The base form's creation runs first; the window menu entry added here is removed by the
// destructor.
void TfrmBrocade::FormCreate()
{
    TfrmTWPatternBaseForm::FormCreate();
    if (ITWEditorHost* host = EditorHost()) {
        host->AddWindowMenuEntry(*this);
    }
    pcMain->SetActivePage(pgPattern);
}

// --- Showing a pattern -------------------------------------------------------------------------

void TfrmBrocade::OpenPattern(const TTWBrocadePattern* pattern, const std::string& fileName)
{
    // The file name is kept even when no pattern is given; the window then shows what it already
    // holds.
    fileName_ = fileName;
    if (pattern != nullptr) {
        LoadPattern(*pattern);
    }
    fw::App().ProcessMessages();
    Show();
}

// Negative sizes and sizes above any single limit are rejected; the cell count is multiplied in 64
// bits, so a product beyond int's range cannot wrap below MaxCells and pass.
void TfrmBrocade::CheckDesignSize(int cards, int picks) const
{
    if (cards < 0 || picks < 0 || cards > TTWBrocadePattern::MaxWidth || picks > TTWBrocadePickList::MaxPicks
        || static_cast<std::int64_t>(cards) * picks > TTWBrocadePattern::MaxCells) {
        throw TGenericException::CreateFromSender("Brocade size " + fw::IntToStr(cards) + " x " + fw::IntToStr(picks)
                                                      + " is too large.\r\nA brocade holds at most "
                                                      + fw::IntToStr(TTWBrocadePattern::MaxCells) + " cells of up to "
                                                      + fw::IntToStr(TTWBrocadePattern::MaxWidth) + " cards and "
                                                      + fw::IntToStr(TTWBrocadePickList::MaxPicks) + " picks.",
                                                  nullptr, this, "SetSize");
    }
}

// The size is checked before anything changes; the card count from before lets TakeGroundCards
// tell which columns are new.
void TfrmBrocade::SetDesignSize(int cards, int picks)
{
    CheckDesignSize(cards, picks);
    const TBlockPatternUpdate update(*framePattern);
    const int before = framePattern->frameCards->CardCount();
    framePattern->SetGridSize(cards, picks);
    TakeGroundCards(before);
    RecomputeRuns();
}

// The incoming size is checked before the copy, so a pattern too large leaves the window
// unchanged.
void TfrmBrocade::LoadPattern(const TTWBrocadePattern& pattern)
{
    CheckDesignSize(pattern.Width(), pattern.BrocadePicks().Count());
    const fw::ScopedCursor busy;
    const TBlockPatternUpdate update(*framePattern);
    // Loading the window's own pattern skips the copy and only refills the grid from it.
    if (&pattern != pattern_.get()) {
        pattern_->Assign(&pattern);
        // The copy takes the palette's colours; the window keeps its name too, so that saving
        // writes back what the file held.
        pattern_->Palette().Assign(&pattern.Palette());
    }
    SetCaption(CaptionFor(pattern_->Name()));
    if (ITWEditorHost* host = EditorHost()) {
        host->UpdateWindowMenuCaption(*this);
        host->RefreshNotes(*this);
    }
    const int width = pattern_->Width();
    const int picks = pattern_->BrocadePicks().Count();
    // fillingGrid_ is true while the grid is filled; the catch resets it before rethrowing, so a
    // failure never leaves it set.
    fillingGrid_ = true;
    try {
        // The hole count is adjusted before the grid is resized to the pattern's width.
        LoadCards(pattern_->Cards());
        framePattern->SetGridSize(width, picks);
        // The file's cards (as many as the width, or fewer) stay as they are.
        framePattern->frameCards->LoadFromCardList(pattern_->Cards());
        BindPalette();
        ShowWefts();
        for (int y = 0; y < picks; ++y) {
            const TTWBrocadePick& pick = *pattern_->BrocadePicks().Items(y);
            for (int x = 0; x < width; ++x) {
                // A tie-down at a column clears its cell; every other column is set and keeps its
                // weft number.
                const bool set = !pick.IsTieDown(x);
                framePattern->SetCell(x, y, set);
                framePattern->SetWeft(x, y, pick.GetWeft(x));
            }
        }
    } catch (...) {
        fillingGrid_ = false;
        throw;
    }
    fillingGrid_ = false;
    // After filling: threaded picks, the front band, the ground weave report and the runs are
    // rebuilt, then the main window hears of the new name.
    BuildThreadedPicks();
    WeaveFront();
    ReportGroundWeave();
    RecomputeRuns();
    TellMain(WM_TW_EDITORNAMECHANGED, PatternTypeBrocade);
}

// The row takes the largest hole count of the list, or 4 for an empty list; it is only resized
// when that count changes, and never below CardRowHeight.
void TfrmBrocade::LoadCards(const TTWCardList& cards)
{
    TfrmCardSetupCompact* row = framePattern->frameCards;
    const int holes = cards.Count() > 0 ? cards.MaxHoleCount() : 4;
    if (holes != row->HoleCount()) {
        row->SetHoleCount(holes);
        row->SetHeight(std::max(TfrmBrocadePatternFrame::CardRowHeight, row->PreferredHeight()));
    }
}

// One palette is shared by the pattern's cards, the card row and the palette frame, so a colour
// edit in one shows in all.
void TfrmBrocade::BindPalette()
{
    TTWPalette* palette = &pattern_->Palette();
    pattern_->Cards().SetPalette(palette);
    TfrmCardSetupCompact* row = framePattern->frameCards;
    row->SetPalette(palette);
    row->SetAllCardsOption();
    frameColours->SetPalette(palette);
}

// Weft numbers start at 1 and the thread list at 0, so weft w reads item w − 1; a missing thread
// shows colour 0, and only wefts with a panel get one painted.
void TfrmBrocade::ShowWefts()
{
    const TTWThreadList& wefts = pattern_->Wefts();
    for (int weft = 1; weft <= TfrmBrocadePatternFrame::MaxWefts; ++weft) {
        const TTWThread* thread = wefts.GetItem(weft - 1);
        const TTWColour colour = thread != nullptr ? thread->Colour : 0;
        framePattern->SetWeftColour(weft, colour);
        if (fw::Panel* panel = WeftPanel(weft)) {
            panel->SetColor(static_cast<fw::Color>(colour));
        }
    }
}

// The pick list is rebuilt from scratch, one pick per grid row, after the size is checked.
void TfrmBrocade::StoreGrid()
{
    const int width = framePattern->GridWidth();
    const int picks = framePattern->GridHeight();
    CheckDesignSize(width, picks);
    pattern_->SetWidth(width);
    TTWBrocadePickList& list = pattern_->BrocadePicks();
    list.Clear();
    // The buffer is reused for each row; every position is overwritten before SetWefts, so nothing
    // carries over from the row before.
    std::string wefts(static_cast<std::size_t>(width), '0');
    for (int y = 0; y < picks; ++y) {
        TTWBrocadePick* pick = list.Add();
        for (int x = 0; x < width; ++x) {
            const int weft = framePattern->GetWeft(x, y);
            // Each weft is one digit character: weft 3 becomes '3', while a value outside 0 to 9,
            // such as 12, is stored as '0'.
            wefts[static_cast<std::size_t>(x)] = static_cast<char>('0' + (weft >= 0 && weft <= 9 ? weft : 0));
            // An unset cell is stored as a tie-down named by its column number as text, the
            // inverse of LoadPattern's reading.
            if (!framePattern->IsCellSet(x, y)) {
                pick->TieDowns().Add(fw::IntToStr(x));
            }
        }
        pick->SetWefts(wefts);
    }
    // The five wefts the panels show, named by their captions; a file's further wefts (and
    // the descriptions of all of them) stay as they were.
    TTWThreadList& threads = pattern_->Wefts();
    // Missing threads among the first five are appended, the list taking ownership through
    // release.
    for (int i = 0; i < WeftPanels; ++i) {
        TTWThread* thread = threads.GetItem(i);
        if (thread == nullptr) {
            auto made = std::make_unique<TTWThread>();
            thread = made.get();
            threads.Add(made.release());
        }
        thread->Name = weftCaptions_[static_cast<std::size_t>(i)]->Caption();
        thread->Colour = framePattern->WeftColour(i + 1);
    }
    // Cards are copied back from the row and rebound to the palette before the threaded picks are
    // built from the fresh picks.
    framePattern->frameCards->CopyToList(pattern_->Cards());
    pattern_->Cards().SetPalette(&pattern_->Palette());
    BuildThreadedPicks();
}

void TfrmBrocade::BuildThreadedPicks()
{
    pattern_->BuildThreadedPicks();
}

// Only a twist-patterned ground weave is recoloured; slant 1 takes one fixed colour and any other
// slant the second, replacing the colours BuildWeaving gave.
void TfrmBrocade::ColourBySlant(TTWWeaving& weaving) const
{
    if (!pattern_->HasGroundWeave() || pattern_->GroundWeave()->GetPatternType() != PatternTypeTwistPatterned) {
        return;
    }
    for (TTWWeavingCell& cell : weaving.AllCells()) {
        cell.Colour = cell.Slant == 1 ? SlantOneColour : OtherSlantColour;
    }
}

// Only the front is woven here, and the frame redraws only when the image page is showing.
void TfrmBrocade::WeaveFront()
{
    pattern_->BuildWeaving(*frontWeaving_, nullptr, false, 0);
    ColourBySlant(*frontWeaving_);
    if (ImagePageShown()) {
        frameWeaving->Redraw();
    }
}

// Weaves both faces without redrawing; RefreshPicture redraws afterwards.
void TfrmBrocade::WeaveBoth()
{
    pattern_->BuildWeaving(*frontWeaving_, nullptr, false, 0);
    pattern_->BuildWeaving(*reverseWeaving_, nullptr, true, 0);
    ColourBySlant(*frontWeaving_);
    ColourBySlant(*reverseWeaving_);
}

// The grid is stored first, so the band shows the latest edits.
void TfrmBrocade::RefreshPicture()
{
    const fw::ScopedCursor busy;
    StoreGrid();
    WeaveBoth();
    frameWeaving->Redraw();
}

bool TfrmBrocade::ImagePageShown() const
{
    return pcMain->ActivePage() == pgImage;
}

void TfrmBrocade::ShowPatternPage()
{
    pcMain->SetActivePage(pgPattern);
}

void TfrmBrocade::ShowImagePage()
{
    // A tab click weaves through the page control's question; asked in code, the page
    // control does not ask, so the band is woven here.
    if (!ImagePageShown()) {
        RefreshPicture();
    }
    pcMain->SetActivePage(pgImage);
}

void TfrmBrocade::HoleColourChanged(TfrmCardCompactBase* frame, int hole)
{
    // Card numbers start at 1; the column skips the left selvedge, so card 1 with two selvedge
    // cards is column 2. With a twist-patterned ground the slant colours stand, so no hole colour
    // is set.
    const int card = frame->Number() - 1;
    if (card >= 0 && !(pattern_->HasGroundWeave()
                       && pattern_->GroundWeave()->GetPatternType() == PatternTypeTwistPatterned)) {
        const int column = card + pattern_->SelvedgeLeft().Count();
        frontWeaving_->SetHoleColour(column, hole, frame->GetHoleColour(hole));
    }
    // The grid is refreshed whether or not the weaving changed.
    framePattern->Refresh();
}

// --- Name and notes ------------------------------------------------------------------------------

std::string TfrmBrocade::GetNotes()
{
    // Notes are read from and written to the pattern directly.
    return pattern_->Notes();
}

void TfrmBrocade::SetNotes(const std::string& notes)
{
    pattern_->SetNotes(notes);
}

std::string TfrmBrocade::GetPatternName()
{
    return pattern_->Name();
}

void TfrmBrocade::SetPatternName(const std::string& name)
{
    // Renaming updates the caption and tells the main window, as loading a pattern does.
    pattern_->SetName(name);
    SetCaption(CaptionFor(name));
    TellMain(WM_TW_EDITORNAMECHANGED, PatternTypeBrocade);
}

// --- The window's life ---------------------------------------------------------------------------

void TfrmBrocade::DoActivate()
{
    // The base activation runs first; the profile menu starts as the block kind.
    TfrmTWPatternBaseForm::DoActivate();
    AnnounceActivation(PatternTypeBrocade);
    BuildProfileMenu(false);
}

// Page changes update the tool states and switch the profile menu between the weaving image and
// block kinds.
void TfrmBrocade::PageChanged()
{
    TellMain(WM_TW_TOOLSTATESCHANGED);
    BuildProfileMenu(ImagePageShown());
}

void TfrmBrocade::BuildProfileMenu(bool image) const
{
    // Without a host no profile menu is built.
    if (ITWEditorHost* host = EditorHost()) {
        host->BuildProfileMenu(static_cast<int>(image ? TTWProfileKind::WeavingImage : TTWProfileKind::Block));
    }
}
