// The double-face editor window: its parts, the colour count, the design's size and colours,
// the pattern in and out, and the conversion into a threaded-in pattern that the band, the
// print-out and the threaded-in save share.

#include "editors/df_editor.h"

#include <algorithm>
#include <utility>

#include "controls/brush_page.h"
#include "controls/brush_panel.h"
#include "controls/tabbed_pages.h"
#include "editors/block_frame.h"
#include "editors/card_setup_card.h"
#include "editors/card_setup_row.h"
#include "editors/threaded_editor_glyphs.h"
#include "editors/weaving_image_frame.h"
#include "forms/form_kit.h"
#include "framework/core/exceptions.h"
#include "framework/core/strings.h"
#include "framework/core/system_colours.h"
#include "framework/gui/application.h"
#include "framework/gui/std_button.h"
#include "framework/gui/std_panel.h"
#include "framework/gui/std_speed_button.h"
#include "model/action.h"
#include "model/card.h"
#include "model/card_list.h"
#include "model/df_pattern.h"
#include "model/display_profile.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/pattern_base.h"
#include "model/pick.h"
#include "model/threaded_pattern.h"
#include "model/turning_codes.h"
#include "model/user_settings.h"
#include "shell/editor_host.h"
#include "shell/main_window_messages.h"
#include "shell/palette_frame.h"

namespace {

// Pixel sizes of the design page's tool column: square command buttons 23 wide with 2 between them
// in a column 96 wide. A new design is 8 columns by 12 rows, the size the constructor gives it
// last.
constexpr int ButtonSize = 23;
constexpr int ButtonGap = 2;
constexpr int ToolPanelWidth = 96;
constexpr int NewDesignWidth = 8;
constexpr int NewDesignLength = 12;

TILBrushPanel* NewBrushPanel(fw::Component* owner, const char* name)
{
    auto* panel = new TILBrushPanel(owner);
    panel->SetName(name);
    panel->SetCaption(std::string());
    return panel;
}

// The tag holds the panel's palette index, which ApplyColourSetup and the card row's colour
// queries read. It stays -1 until SetColourPanel gives it an index, and the constructor does that
// before the first card frame is made.
fw::Panel* NewColourPanel(fw::Component* owner, const char* name, const char* hint)
{
    auto* panel = new fw::Panel(owner);
    panel->SetName(name);
    panel->SetCaption(std::string());
    panel->SetBevelOuter(fw::PanelBevel::Lowered);
    panel->SetShowHint(true);
    panel->SetHint(hint);
    panel->SetTag(-1);
    panel->SetColor(fw::clBtnFace);
    return panel;
}

TILBrushPage* NewPage(fw::Component* owner, const char* name, const char* caption)
{
    auto* page = new TILBrushPage(owner);
    page->SetName(name);
    page->SetPageName(caption);
    return page;
}

// Takes the owner by reference, so every caption button has an owner.
fw::Button* NewCaptionButton(fw::Component& owner, const char* name, const char* caption, const char* hint)
{
    auto* button = new fw::Button(&owner);
    button->SetName(name);
    button->SetCaption(caption);
    button->SetHint(hint);
    button->SetShowHint(true);
    return button;
}

} // namespace

// Each part is made in the initializer list, but nothing is placed or bound until the body runs. A
// colour count other than 2, 4 or 6 passes the caption step and then raises in SetColourCount.
TfrmTWDoublefaceNonMDI::TfrmTWDoublefaceNonMDI(fw::Component* owner, int colourCount)
    : TfrmTWPatternBaseForm(owner),
      pcMain(new TILBrushPageControl(this)),
      pgPattern(NewPage(this, "pgPattern", "Pattern")),
      pgImage(NewPage(this, "pgImage", "Image")),
      pnlImageTools(NewBrushPanel(this, "pnlImageTools")),
      btnImageRecreate(NewCaptionButton(*this, "btnImageRecreate", "Create", "Weave the band again")),
      pnlTools(NewBrushPanel(this, "pnlTools")),
      btnSetPatternCol(NewCaptionButton(*this, "btnSetPatternCol", "Pattern", "Set pattern colour for all cards")),
      btnSetBackCol(NewCaptionButton(*this, "btnSetBackCol", "Back", "Set background colour for all cards")),
      btnSelectPalette(NewToolButton(*this, "btnSelectPalette", "Select new palette",
                                     ThreadedEditorGlyph(TTWThreadedGlyph::SelectPalette))),
      btnEditPalette(NewToolButton(*this, "btnEditPalette", "Edit palette colours",
                                   ThreadedEditorGlyph(TTWThreadedGlyph::EditPalette))),
      btnSwapColours(NewToolButton(*this, "btnSwapColours", "Swap primary and secondary colours",
                                   ThreadedEditorGlyph(TTWThreadedGlyph::SwapColours))),
      btnReplaceColours(NewToolButton(*this, "btnReplaceColours", "Replace secondary with primary colour",
                                      ThreadedEditorGlyph(TTWThreadedGlyph::ReplaceSecondary))),
      btnReplaceCol2(NewToolButton(*this, "btnReplaceCol2", "Replace primary with secondary colour",
                                   ThreadedEditorGlyph(TTWThreadedGlyph::ReplacePrimary))),
      btnConfig3Colour(NewToolButton(*this, "btnConfig3Colour", "Set up cards for 3-colour doubleface",
                                     ThreadedEditorGlyph(TTWThreadedGlyph::ColourMode))),
      pnlPatternCol(NewColourPanel(this, "pnlPatternCol", "Pattern colour")),
      pnlBackCol(NewColourPanel(this, "pnlBackCol", "Background colour")),
      framePalette(new TfrmTWPalette4x4(this)),
      frameCards(new TfrmCardSetupCompact(this)),
      framePattern(new TfrmBlockPattern(this)),
      frameWeaving(new TfrmWeavingImage(this)),
      frontWeaving_(std::make_unique<TTWWeaving>()),
      reverseWeaving_(std::make_unique<TTWWeaving>()),
      threaded_(std::make_unique<TTWPattern>())
{
    // The colour count only picks the caption here. UpdateCaption later replaces it with the kind
    // name and the pattern name.
    const std::string kindName = GetPatternKindName();
    if (colourCount == 4) {
        SetCaption("Multi-Colour " + kindName);
    } else if (colourCount == 6) {
        SetCaption("6-Hole " + kindName);
    } else {
        SetCaption(kindName);
    }
    SetPosition(fw::FormPosition::Default);
    SetBounds(0, 0, 900, 640);
    SetWindowState(fw::WindowState::Maximized);
    pnlTBottom->SetVisible(false);
    pcMain->SetName("pcMain");
    framePalette->SetName("framePalette");
    frameCards->SetName("frameCards");
    framePattern->SetName("framePattern");
    frameWeaving->SetName("frameWeaving");
    // New designs start with the user's default notes; SetPattern overwrites them with the
    // pattern's own.
    notes_ = UserSettings().DefaultNotes;

    // BuildLayout must run before BindEvents, because BindEvents wraps the click handlers that the
    // card row's buttons already carry. It must run only once, or those handlers would be wrapped
    // twice.
    BuildLayout();
    BindEvents();
    btnConfig3Colour->SetVisible(colourCount == 4);
    // The colours of a new card, which the colour panels give every card made.
    SetColourPanel(pnlBackCol, NewCardBackgroundColour);
    SetColourPanel(pnlPatternCol, NewCardPatternColour);
    ApplyPalette();
    framePattern->SetPicksPerRow(2);
    // A staggered grid also makes DefaultThreading give every new card S threading.
    if (IsTwill()) {
        framePattern->SetStaggered(true);
    }
    // Validates the count, sets the frames' hole count and empties the design through
    // SetPatternSize(0, 0). The row stays empty until the last line gives it its first columns.
    SetColourCount(colourCount);

    // The reverse band is only handed over here; it is woven lazily through the reverse-showing
    // callback, which calls WeaveStaleReverse.
    frameWeaving->SetReverseAvailable(reverseWeaving_.get());
    frameWeaving->SetOnReverseShowing([this] { WeaveStaleReverse(); });
    frameWeaving->SetWeaving(frontWeaving_.get());
    // Picks the main cards or one selvedge list by kind, and points the chosen list at the
    // threaded-in pattern's palette each time it is asked, so selvedges and cards share one
    // palette.
    frameWeaving->SetCardListProvider([this](TWeavingCardListKind kind) -> TTWCardList* {
        TTWCardList* cards = &threaded_->Cards();
        if (kind == TWeavingCardListKind::LeftSelvedge) {
            cards = &threaded_->SelvedgeLeft();
        } else if (kind == TWeavingCardListKind::RightSelvedge) {
            cards = &threaded_->SelvedgeRight();
        }
        cards->SetPalette(&threaded_->Palette());
        return cards;
    });
    const TTWUserSettings& settings = UserSettings();
    framePattern->SetBaseWidth(settings.ImageSizeRatios.DoubleFace.Width);
    framePattern->SetBaseHeight(settings.ImageSizeRatios.DoubleFace.Height);
    framePattern->SetOrientation(settings.DefaultRotations.DoubleFace);
    // Set directly: the changing-page handler would only weave the band for the image page, so
    // nothing is woven here.
    pcMain->SetActivePage(pgPattern);
    SetPatternSize(NewDesignWidth, NewDesignLength);
}

// frontWeaving_, reverseWeaving_ and threaded_ are unique_ptr members, destroyed right after this
// body. So every pointer into them, and every lambda capturing this, is dropped here while the
// parts still exist.
TfrmTWDoublefaceNonMDI::~TfrmTWDoublefaceNonMDI()
{
    if (ITWEditorHost* host = EditorHost()) {
        host->UnbindNotes(*this);
        host->RemoveWindowMenuEntry(*this);
    }
    // The parts that point into the threaded-in pattern and the bands let go first.
    frameWeaving->SetSilent(true);
    frameWeaving->SetOnReverseShowing({});
    frameWeaving->SetCardListProvider({});
    frameWeaving->SetWeaving(nullptr);
    frameWeaving->SetReverseAvailable(nullptr);
    framePattern->OnGetCellInfo = nullptr;
    framePattern->OnAdjustCellInfo = nullptr;
    framePattern->OnCellChanged = nullptr;
    framePattern->OnImportSize = nullptr;
    framePattern->OnTakeSideState = nullptr;
    frameCards->SetOnHoleColourChanged({});
    frameCards->SetOnThreadingChanged({});
    // The frames go before the row's palette is cleared, so no frame is left with a palette
    // pointer the row no longer holds.
    frameCards->ClearFrames();
    frameCards->SetPalette(nullptr);
    framePalette->SetPalette(nullptr);
}

// Worked positions: the first two buttons are 88 wide at y 4 and 29, coloursTop = 4 + 2 × 25 + 4 =
// 58. The back panel sits 12 right and 12 down of the pattern panel, overlapping it.
void TfrmTWDoublefaceNonMDI::BuildLayout()
{
    pcMain->SetParent(pnlTTop);
    pcMain->SetAlign(fw::Align::Client);
    for (TILBrushPage* page : {pgPattern, pgImage}) {
        page->SetParent(pcMain);
    }

    // The design page: the tool column at the left, the card row on top of the grid.
    pnlTools->SetParent(pgPattern);
    pnlTools->SetAlign(fw::Align::Left);
    pnlTools->SetWidth(ToolPanelWidth);
    btnSetPatternCol->SetParent(pnlTools);
    btnSetPatternCol->SetBounds(4, 4, ToolPanelWidth - 8, ButtonSize);
    btnSetBackCol->SetParent(pnlTools);
    btnSetBackCol->SetBounds(4, 4 + ButtonSize + ButtonGap, ToolPanelWidth - 8, ButtonSize);
    const int coloursTop = 4 + 2 * (ButtonSize + ButtonGap) + 4;
    pnlPatternCol->SetParent(pnlTools);
    pnlPatternCol->SetBounds(6, coloursTop, 24, 24);
    pnlBackCol->SetParent(pnlTools);
    pnlBackCol->SetBounds(18, coloursTop + 12, 24, 24);
    // Six buttons in two rows of three. Index i goes to column i % 3 and row i / 3, so
    // btnEditPalette (i = 4) lands at x = 29, y = 127 with commandsTop = 58 + 44 = 102.
    fw::SpeedButton* const commands[] = {btnSwapColours, btnReplaceColours, btnReplaceCol2,
                                         btnSelectPalette, btnEditPalette,    btnConfig3Colour};
    const int commandsTop = coloursTop + 44;
    // The bound of 6 matches the array's length.
    for (int i = 0; i < 6; ++i) {
        commands[i]->SetParent(pnlTools);
        commands[i]->SetBounds(4 + (i % 3) * (ButtonSize + ButtonGap), commandsTop + (i / 3) * (ButtonSize + ButtonGap),
                               ButtonSize, ButtonSize);
    }
    framePalette->SetParent(pnlTools);
    framePalette->SetLeft(2);
    // Below the second command row: 102 + 50 + 4 = 156.
    framePalette->SetTop(commandsTop + 2 * (ButtonSize + ButtonGap) + 4);

    // The cards stand right above the columns they weave.
    auto* design = new fw::Panel(this);
    design->SetName("pnlDesign");
    design->SetCaption(std::string());
    design->SetBevelOuter(fw::PanelBevel::None);
    design->SetParent(pgPattern);
    design->SetAlign(fw::Align::Client);
    frameCards->SetParent(design);
    // Top-aligned, with the grid filling the rest, so card i stands over grid column i only as
    // long as the row and the grid share their left edge and column width.
    frameCards->SetAlign(fw::Align::Top);
    framePattern->SetParent(design);
    framePattern->SetAlign(fw::Align::Client);

    // The image page: the band, and a strip with the button that weaves it again.
    pnlImageTools->SetParent(pgImage);
    pnlImageTools->SetAlign(fw::Align::Top);
    pnlImageTools->SetHeight(ButtonSize + 8);
    btnImageRecreate->SetParent(pnlImageTools);
    btnImageRecreate->SetBounds(4, 4, 60, ButtonSize);
    frameWeaving->SetParent(pgImage);
    frameWeaving->SetAlign(fw::Align::Client);
}

void TfrmTWDoublefaceNonMDI::BindEvents()
{
    framePattern->OnImportSize = [this](int width, int length) { SetPatternSize(width, length); };
    // The cards go with their columns: an undone import or size gives the columns it took
    // their own cards again, not new ones.
    framePattern->OnTakeSideState = [this]() -> TTWBlockDesignUndoList::SideState {
        return [this, states = frameCards->FrameStates()](int columnsBefore) {
            frameCards->LoadFrameStates(states, columnsBefore);
            SyncColumnColours();
        };
    };
    // Cells are read only when the band is built, so a changed cell needs no work here.
    framePattern->OnCellChanged = [this](int x, int y, bool value) { CellChanged(x, y, value); };
    // A left pick in the palette sets the pattern colour, an alternate pick the background colour.
    // Both only change the panels, which later new cards and the set-all buttons use.
    framePalette->SetOnSelectColour(
        [this](TfrmTWPalette4x4*, TTWColour, int index) { SetColourPanel(pnlPatternCol, index); });
    framePalette->SetOnSelectAltColour(
        [this](TfrmTWPalette4x4*, TTWColour, int index) { SetColourPanel(pnlBackCol, index); });
    // The card row asks for colours through these queries; the answer is always the panel's
    // current tag, whatever frame asks.
    frameCards->SetOnGetPrimaryColour([this](TfrmCardCompactBase*) { return static_cast<int>(pnlPatternCol->Tag()); });
    frameCards->SetOnGetSecondaryColour([this](TfrmCardCompactBase*) { return static_cast<int>(pnlBackCol->Tag()); });
    frameCards->SetOnHoleColourChanged([this](TfrmCardCompactBase* frame, int hole) { HoleColourChanged(frame, hole); });
    // The twining marks follow the threading.
    frameCards->SetOnThreadingChanged([this](TfrmCardCompactBase*) { framePattern->Refresh(); });
    // Moving and rotating change many columns at once: the grid is drawn once afterwards.
    for (fw::SpeedButton* button : {frameCards->btnMoveLeft, frameCards->btnMoveRight, frameCards->btnRotateColFwd,
                                    frameCards->btnRotateColBack}) {
        // The handler the row itself installed is kept and called inside the new one.
        const fw::NotifyEvent inner = button->OnClick();
        button->SetOnClick([this, inner](fw::Object* sender) {
            const fw::ScopedCursor busy;
            framePattern->BeginUpdate();
            // The catch pairs EndUpdate with BeginUpdate when the row's own handler raises, then
            // passes the exception on. Without it the grid would stay in update mode and stop
            // drawing.
            try {
                if (inner) {
                    inner(sender);
                }
            } catch (...) {
                framePattern->EndUpdate();
                throw;
            }
            framePattern->EndUpdate();
        });
    }

    btnImageRecreate->SetOnClick([this](fw::Object*) { RefreshWeavingImage(); });
    pnlPatternCol->SetOnClick([this](fw::Object*) { ColourPanelClick(pnlPatternCol); });
    pnlBackCol->SetOnClick([this](fw::Object*) { ColourPanelClick(pnlBackCol); });
    btnSetPatternCol->SetOnClick([this](fw::Object*) { btnSetPatternColClick(); });
    btnSetBackCol->SetOnClick([this](fw::Object*) { btnSetBackColClick(); });
    btnSwapColours->SetOnClick([this](fw::Object*) { btnSwapColoursClick(); });
    btnReplaceColours->SetOnClick([this](fw::Object*) { btnReplaceColoursClick(); });
    btnReplaceCol2->SetOnClick([this](fw::Object*) { btnReplaceCol2Click(); });
    btnSelectPalette->SetOnClick([this](fw::Object*) { btnSelectPaletteClick(); });
    btnEditPalette->SetOnClick([this](fw::Object*) { btnEditPaletteClick(); });
    btnConfig3Colour->SetOnClick([this](fw::Object*) { btnConfig3ColourClick(); });

    // Always allows the change. Moving to the image page first rebuilds and weaves the band, so
    // the page never shows a stale band.
    pcMain->SetOnChangingPage([this](TILBrushPageControl*, TILBrushPage* page) {
        if (page == pgImage) {
            RefreshWeavingImage();
        }
        return true;
    });
    // After the change the main window re-reads the tool states, and the profile menu is rebuilt
    // for the page now shown.
    pcMain->SetOnPageChanged([this](fw::Object*) {
        TellMain(WM_TW_TOOLSTATESCHANGED);
        ProfileMenuForPage();
    });
}

TTWPalette& TfrmTWDoublefaceNonMDI::Palette()
{
    return threaded_->Palette();
}

// --- Colour count and size ----------------------------------------------------------------------

void TfrmTWDoublefaceNonMDI::SetColourCount(int count)
{
    if (count != 2 && count != 4 && count != 6) {
        throw fw::Exception("Unable to set colour count to " + fw::IntToStr(count) + ".\r\n"
                            + "The count must be either 2, 4, or 6.");
    }
    colourCount_ = count;
    // Two colours draw plain on and off cells. More colours get per-cell colours from
    // GetMultiColourCellInfo, and six colours also show the basic pattern.
    const bool multiColour = count != 2;
    framePattern->BeginUpdate();
    try {
        framePattern->SetSimpleDraw(!multiColour);
        if (multiColour) {
            framePattern->OnGetCellInfo = [this](TBlockCellInfo& info) { GetMultiColourCellInfo(info); };
            framePattern->SetShowBasicPattern(count == 6);
        } else {
            framePattern->OnGetCellInfo = nullptr;
        }
        // Moving and rotating the cards' colours are offered only in the multi-colour modes.
        for (fw::SpeedButton* button : {frameCards->btnMoveLeft, frameCards->btnMoveRight, frameCards->btnRotateColFwd,
                                        frameCards->btnRotateColBack}) {
            button->SetVisible(multiColour);
        }
        framePattern->OnAdjustCellInfo = [this](TBlockCellInfo& info) { GetCellDrawInfo(info); };
        // Frames get one hole per colour: 2, 4 or 6.
        frameCards->SetHoleCount(count);
        // The row's own buttons sit below the frames: the strip of holes alone (11 pixels a
        // hole and 27 more) would hide them.
        frameCards->SetHeight(std::max(count * 11 + 27, frameCards->PreferredHeight()));
        SetPatternSize(0, 0);
    } catch (...) {
        framePattern->EndUpdate();
        throw;
    }
    framePattern->EndUpdate();
}

std::uint8_t TfrmTWDoublefaceNonMDI::DefaultThreading(int column) const
{
    return framePattern->Staggered() ? ThreadingS : DoubleFaceThreading(column);
}

// Existing frames keep their colours and threading. Only the frames added at the end get the
// panels' colours and the default threading. Example: growing from 8 to 10 columns sets up frames
// 8 and 9 only, and shrinking drops frames from the end.
void TfrmTWDoublefaceNonMDI::SetPatternSize(int width, int length)
{
    framePattern->BeginUpdate();
    try {
        framePattern->SetGridSize(width, length);
        const int before = frameCards->CardCount();
        frameCards->SetCardCount(width);
        for (int i = before; i < frameCards->CardCount(); ++i) {
            TfrmCardCompactBase* frame = frameCards->GetCardFrame(i);
            ApplyColourSetup(*frame);
            frame->SetThreading(DefaultThreading(i));
        }
        // Every column's grid colours are set again, since removed and added frames change which
        // column each colour belongs to.
        SyncColumnColours();
    } catch (...) {
        framePattern->EndUpdate();
        throw;
    }
    framePattern->EndUpdate();
}

// The first half of the holes takes the pattern colour and the rest the background colour. With 2
// colours that is hole 0 and hole 1, with 4 it is holes 0–1 and 2–3, and with 6 it is holes 0–2
// and 3–5.
void TfrmTWDoublefaceNonMDI::ApplyColourSetup(TfrmCardCompactBase& frame)
{
    const int primary = static_cast<int>(pnlPatternCol->Tag());
    const int secondary = static_cast<int>(pnlBackCol->Tag());
    const int half = colourCount_ / 2;
    for (int hole = 0; hole < colourCount_; ++hole) {
        frame.SetHoleColourIndex(hole, hole < half ? primary : secondary);
    }
}

void TfrmTWDoublefaceNonMDI::HoleColourChanged(TfrmCardCompactBase* frame, int hole)
{
    // Frames are numbered from 1 by the row's layout. A frame numbered 0, not yet laid out,
    // belongs to no column and is ignored.
    const int column = frame->Number() - 1;
    if (column < 0) {
        return;
    }
    // With two colours the grid column shows the card's own colours, hole 1 as the clear cell and
    // any other hole as the set cell, and no colour shown as white.
    if (colourCount_ == 2) {
        const TTWColour colour = frame->GetHoleColour(hole);
        const fw::Color shown = colour == NoColour ? fw::clWhite : static_cast<fw::Color>(colour);
        if (hole == 1) {
            framePattern->SetColumnOffColour(column, shown);
        } else {
            framePattern->SetColumnOnColour(column, shown);
        }
    } else if (hole == 1) {
        // In the multi-colour modes the columns keep plain white and black, because the cells'
        // colours come from GetMultiColourCellInfo.
        framePattern->SetColumnOffColour(column, 0xFFFFFF);
    } else {
        framePattern->SetColumnOnColour(column, 0x000000);
    }
    framePattern->Refresh();
}

void TfrmTWDoublefaceNonMDI::SyncColumnColours()
{
    framePattern->BeginUpdate();
    // Holes 0 and 1 are the two that HoleColourChanged maps to column colours. The update bracket
    // keeps the many Refresh calls from redrawing the grid each time.
    for (int i = 0; i < frameCards->CardCount(); ++i) {
        TfrmCardCompactBase* frame = frameCards->GetCardFrame(i);
        HoleColourChanged(frame, 0);
        HoleColourChanged(frame, 1);
    }
    framePattern->EndUpdate();
}

void TfrmTWDoublefaceNonMDI::CellChanged(int, int, bool) {}

// --- Drawing the cells ---------------------------------------------------------------------------

void TfrmTWDoublefaceNonMDI::GetMultiColourCellInfo(TBlockCellInfo& info)
{
    // A cell shows the holes that face up for its state and row. A set cell in an even row shows
    // holes 0 then 1, in an odd row 1 then 0. A clear cell shows 3 then 2 in an even row and 2
    // then 3 in an odd one, so six-hole cards show only their first four holes here.
    const bool set = framePattern->IsCellSet(info.Column, info.Row);
    const bool odd = info.Row % 2 != 0;
    // A column without a frame keeps the colours it came with; only the twining marks below are
    // skipped.
    if (TfrmCardCompactBase* frame = frameCards->GetCardFrame(info.Column)) {
        const int first = set ? (odd ? 1 : 0) : (odd ? 2 : 3);
        const int second = set ? (odd ? 0 : 1) : (odd ? 3 : 2);
        const auto shown = [frame](int hole) {
            const TTWColour colour = frame->GetHoleColour(hole);
            return colour == NoColour ? fw::clWhite : static_cast<fw::Color>(colour);
        };
        info.FirstColour = shown(first);
        info.SecondColour = shown(second);
    }
    GetCellDrawInfo(info);
}

void TfrmTWDoublefaceNonMDI::GetCellDrawInfo(TBlockCellInfo& info)
{
    TfrmCardCompactBase* frame = frameCards->GetCardFrame(info.Column);
    if (frame == nullptr) {
        return;
    }
    // A card turns backwards where the cell is set in an even row or clear in an odd row, the same
    // rule BuildRowPicks weaves with. Example: row 0 set gives backwards, row 1 set gives
    // forwards.
    const bool backwards = framePattern->IsCellSet(info.Column, info.Row) != (info.Row % 2 != 0);
    // The twining mark shows the threading flipped for a card that turns backwards.
    const std::uint8_t threading = backwards ? FlippedThreading(frame->Threading()) : frame->Threading();
    info.Twine1 = threading;
    info.Twine2 = threading;
}

// --- The pattern in and out -----------------------------------------------------------------------

std::unique_ptr<TTWDFPattern> TfrmTWDoublefaceNonMDI::NewPattern() const
{
    return std::make_unique<TTWDFPattern>();
}

void TfrmTWDoublefaceNonMDI::SetPattern(const TTWDFPattern& pattern)
{
    const fw::ScopedCursor busy;
    framePattern->BeginUpdate();
    try {
        // Only a different count resets the editor, since SetColourCount empties the design.
        // Frames kept from before are overwritten column by column below.
        if (pattern.ColourCount() != colourCount_) {
            SetColourCount(pattern.ColourCount());
        }
        framePattern->SetGridSize(pattern.Width(), pattern.Length());
        // The palette is copied and applied before any frame takes colour indices from the file.
        threaded_->Palette().Assign(&pattern.Palette());
        ApplyPalette();
        frameCards->SetCardCount(pattern.Width());
        // A column the file holds no card for gets the pattern's card of a new column, the
        // one the join tool joins it with.
        for (int i = 0; i < pattern.Width(); ++i) {
            TfrmCardCompactBase* frame = frameCards->GetCardFrame(i);
            const std::unique_ptr<TTWCardBase> columnCard = pattern.ColumnCard(i);
            const TTWCardBase& card = *columnCard;
            // The two-colour frame's holes come from card holes 0 and 2, the inverse of
            // BuildCards, which writes the frame's two colours to holes 0–1 and 2–3.
            if (colourCount_ == 2) {
                frame->SetHoleColourIndex(0, card.HoleColour(0));
                frame->SetHoleColourIndex(1, card.HoleColour(2));
            } else {
                // Only the holes both the frame and the card have are copied; any others keep what
                // they held.
                for (int hole = 0; hole < colourCount_ && hole < card.GetHoleCount(); ++hole) {
                    frame->SetHoleColourIndex(hole, card.HoleColour(hole));
                }
            }
            frame->SetThreading(card.Threading());
        }
        for (int y = 0; y < pattern.Length(); ++y) {
            for (int x = 0; x < pattern.Width(); ++x) {
                // As the file holds it: the twill's grid refuses clicks on cells it weaves
                // only as the colour its cards start from, but a design read keeps them.
                framePattern->PutCell(x, y, pattern.GetCell(x, y));
            }
        }
        threaded_->SelvedgeLeft().Assign(pattern.SelvedgeLeft());
        threaded_->SelvedgeRight().Assign(pattern.SelvedgeRight());
        SyncColumnColours();
    } catch (...) {
        framePattern->EndUpdate();
        throw;
    }
    // Name, notes and caption follow only once the design and grid are complete and drawing has
    // resumed.
    framePattern->EndUpdate();
    patternName_ = pattern.Name();
    notes_ = pattern.Notes();
    UpdateCaption();
    if (ITWEditorHost* host = EditorHost()) {
        host->RefreshNotes(*this);
    }
    TellMain(WM_TW_EDITORNAMECHANGED, PatternKind());
}

// The cards come from BuildCards, so they are saved in their start position with the frames'
// threading and colours.
void TfrmTWDoublefaceNonMDI::GetDFPattern(TTWDFPattern& pattern)
{
    pattern.SetName(patternName_);
    pattern.SetNotes(notes_);
    // Both at once, whatever size the pattern had: one side changed before the other could
    // pass the cell limit on the way.
    pattern.SetSize(framePattern->GridWidth(), framePattern->GridHeight());
    pattern.SetColourCount(colourCount_);
    BuildCards(pattern.Cards());
    pattern.Palette().Assign(&threaded_->Palette());
    pattern.SelvedgeLeft().Assign(threaded_->SelvedgeLeft());
    pattern.SelvedgeRight().Assign(threaded_->SelvedgeRight());
    // Every cell is written, set or clear, so the pattern holds the grid exactly.
    for (int y = 0; y < framePattern->GridHeight(); ++y) {
        for (int x = 0; x < framePattern->GridWidth(); ++x) {
            pattern.SetCell(x, y, framePattern->IsCellSet(x, y));
        }
    }
}

// With no pattern the window opens on the design it has, captioned with the kind name alone, and
// the file name is kept either way.
void TfrmTWDoublefaceNonMDI::OpenPattern(const TTWDFPattern* pattern, const std::string& fileName)
{
    fileName_ = fileName;
    if (pattern != nullptr) {
        SetPattern(*pattern);
    } else {
        SetCaption(GetPatternKindName());
        if (ITWEditorHost* host = EditorHost()) {
            host->UpdateWindowMenuCaption(*this);
        }
    }
    Show();
}

void TfrmTWDoublefaceNonMDI::UpdateCaption()
{
    // Replaces the constructor's caption, which named the colour mode, with kind and pattern name.
    SetCaption(GetPatternKindName() + ": " + patternName_);
    if (ITWEditorHost* host = EditorHost()) {
        host->UpdateWindowMenuCaption(*this);
    }
}

void TfrmTWDoublefaceNonMDI::SetPatternName(const std::string& name)
{
    patternName_ = name;
    UpdateCaption();
    TellMain(WM_TW_EDITORNAMECHANGED, PatternKind());
}

// --- The conversion ------------------------------------------------------------------------------------

void TfrmTWDoublefaceNonMDI::BuildCards(TTWCardList& cards)
{
    // The list is emptied, then gets exactly one new card per grid column, in column order.
    cards.Clear();
    // Two colours still weave with four-hole cards: six holes only for six colours.
    const int holes = colourCount_ == 6 ? 6 : 4;
    for (int i = 0; i < framePattern->GridWidth(); ++i) {
        std::unique_ptr<TTWCardBase> card = CreateCard(holes);
        if (TfrmCardCompactBase* frame = frameCards->GetCardFrame(i)) {
            // Example: a two-colour frame with indices 3 and 7 gives a card whose holes hold 3, 3,
            // 7, 7.
            if (colourCount_ == 2) {
                const int first = frame->GetHoleColourIndex(0);
                const int second = frame->GetHoleColourIndex(1);
                card->SetHoleColour(0, first);
                card->SetHoleColour(1, first);
                card->SetHoleColour(2, second);
                card->SetHoleColour(3, second);
            } else {
                for (int hole = 0; hole < holes; ++hole) {
                    card->SetHoleColour(hole, frame->GetHoleColourIndex(hole));
                }
            }
            card->SetThreading(frame->Threading());
        }
        // Reset puts the card in its start position before it is released to the list.
        card->Reset();
        cards.Add(card.release());
    }
}

void TfrmTWDoublefaceNonMDI::BuildRowPicks(int row, TTWPattern& pattern)
{
    // One pick per row is built here and then copied, giving two picks per row, or three with six
    // colours.
    TTWPick* pick = pattern.Picks().Add();
    // Every card turns the other way in odd rows, so that a clear cell alternates with the
    // card's own direction and the two faces change places where a cell is set.
    const bool odd = row % 2 != 0;
    for (int i = 0; i < framePattern->GridWidth(); ++i) {
        // Each card, numbered from 1, turns one hole. Clear cells turn forwards in even rows and
        // backwards in odd ones, and a set cell reverses that.
        const std::uint8_t direction = framePattern->IsCellSet(i, row) != odd ? TurnBackwards : TurnForwards;
        pick->Actions().Add(TTWAction::CreateCardTurn(i + 1, direction, DistanceOneHole).release());
    }
    // The pick counts here must match picksPerRow in TurnDirectionsAgain and the factor in the
    // size check, or the fast path would never recognise the pattern's shape.
    const int copies = colourCount_ == 6 ? 2 : 1;
    for (int copy = 0; copy < copies; ++copy) {
        pattern.Picks().Add()->Assign(pick);
    }
}

int TfrmTWDoublefaceNonMDI::BuildThreadedPattern(TTWPattern& pattern)
{
    // Checks width by rows × picks per row, the count of turns the conversion would make. The
    // product is taken in 64 bits so a huge grid cannot overflow before the check.
    TTWPattern::CheckConversionSize(framePattern->GridWidth(),
                                    static_cast<std::int64_t>(framePattern->GridHeight()) * (colourCount_ == 6 ? 3 : 2),
                                    this);
    // The fast path returns the first changed pick; only a pattern of another shape is rebuilt
    // from scratch.
    if (const std::optional<int> firstChanged = TurnDirectionsAgain(pattern)) {
        return *firstChanged;
    }
    // Built anew: rows added at the end still leave the picks before them as they were.
    return pattern.Rebuild([this](TTWPattern& fresh) {
        fresh.Clear();
        BuildCards(fresh.Cards());
        for (int row = 0; row < framePattern->GridHeight(); ++row) {
            BuildRowPicks(row, fresh);
        }
    });
}

std::optional<int> TfrmTWDoublefaceNonMDI::TurnDirectionsAgain(TTWPattern& pattern)
{
    // The band is built again after every change of a cell, and a large design holds
    // hundreds of thousands of actions: when the pattern already has this design's shape
    // (one turn per card in each pick, the picks of every row) only the directions and the
    // cards are set again, which gives the same pattern as building it anew.
    const int width = framePattern->GridWidth();
    const int height = framePattern->GridHeight();
    const int picksPerRow = colourCount_ == 6 ? 3 : 2;
    if (pattern.Picks().Count() != height * picksPerRow || pattern.Packs().Count() != 0 || width == 0) {
        return std::nullopt;
    }
    for (int p = 0; p < pattern.Picks().Count(); ++p) {
        const TTWActionList& actions = pattern.Picks().Items(p)->Actions();
        if (actions.Count() != width) {
            return std::nullopt;
        }
        for (int i = 0; i < width; ++i) {
            const TTWAction* action = actions.Items(i);
            if (!action->IsCardAction() || !action->IsTurn() || action->CardNumber() != i + 1) {
                return std::nullopt;
            }
        }
    }
    BuildCards(pattern.Cards());
    // The picks before the first one changed weave as they did: the band can be woven on
    // from there. With none changed the last one is woven again, which costs one row.
    int firstChanged = std::max(pattern.Picks().Count(), 1);
    for (int row = 0; row < height; ++row) {
        const bool odd = row % 2 != 0;
        for (int copy = 0; copy < picksPerRow; ++copy) {
            const int pick = row * picksPerRow + copy;
            TTWActionList& actions = pattern.Picks().Items(pick)->Actions();
            for (int i = 0; i < width; ++i) {
                TTWAction& action = *actions.Items(i);
                const std::uint8_t direction = framePattern->IsCellSet(i, row) != odd ? TurnBackwards : TurnForwards;
                if (action.TurnDir() != direction) {
                    action.SetTurnDir(direction);
                    firstChanged = std::min(firstChanged, pick + 1);
                }
            }
        }
    }
    return firstChanged;
}

void TfrmTWDoublefaceNonMDI::RefreshWeavingImage()
{
    const fw::ScopedCursor busy;
    // A changed cell changes the picks of its row on: the band is woven on from the first of
    // them (the loom weaves whole when the cards or colours changed too).
    const int firstPick = BuildThreadedPattern(*threaded_);
    threaded_->UpdateWeaving(*frontWeaving_, &threaded_->Palette(), false, firstPick);
    // The reverse side is woven when it is shown: most of the time nobody looks at it.
    reverseStaleFrom_ = reverseStaleFrom_ == 0 ? firstPick : std::min(reverseStaleFrom_, firstPick);
    if (frameWeaving->GetShowReverse()) {
        WeaveStaleReverse();
    }
    frameWeaving->Redraw();
}

void TfrmTWDoublefaceNonMDI::WeaveStaleReverse()
{
    // Nothing to weave while no change has reached the front since the reverse was last woven.
    if (reverseStaleFrom_ == 0) {
        return;
    }
    const int firstPick = reverseStaleFrom_;
    // Cleared before weaving, so a raise while weaving does not leave the same start marked stale.
    reverseStaleFrom_ = 0;
    threaded_->UpdateWeaving(*reverseWeaving_, &threaded_->Palette(), true, firstPick);
}

// --- Pages -----------------------------------------------------------------------------------------------

bool TfrmTWDoublefaceNonMDI::ImageShown() const
{
    return pcMain->ActivePage() == pgImage;
}

void TfrmTWDoublefaceNonMDI::ShowPage(TILBrushPage* page)
{
    // Nothing happens for the page already shown, so the band is not rebuilt.
    if (page == pcMain->ActivePage()) {
        return;
    }
    // The changing-page handler runs here too, so switching to the image page from code also
    // weaves the band first, and a false answer keeps the current page.
    if (const TILBrushPageControl::ChangingPageEvent& changing = pcMain->OnChangingPage()) {
        if (!changing(pcMain, page)) {
            return;
        }
    }
    pcMain->SetActivePage(page);
}

void TfrmTWDoublefaceNonMDI::ProfileMenuForPage()
{
    if (ITWEditorHost* host = EditorHost()) {
        // The menu follows the page: weaving-image profiles on the image page, block profiles on
        // the design page.
        host->BuildProfileMenu(static_cast<int>(ImageShown() ? TTWProfileKind::WeavingImage : TTWProfileKind::Block));
    }
}
