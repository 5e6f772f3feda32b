/*
 * Shows a row of compact card frames in a horizontal scroll strip, above a row of glyph buttons.
 * frames_ holds the frames in row order, and each frame's number and position follow that order.
 * The row keeps the option flags, the palette and the four handlers. It passes them to each new
 * frame in GiveOptions and to every existing frame whenever one changes. The button actions work
 * on TargetFrames: the selected frames when selection is allowed and any are selected, otherwise
 * every frame. The hole count must be set before frames are added, because changing it removes all
 * frames.
 */
#include "editors/card_setup_row.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "controls/brush_panel.h"
#include "forms/form_kit.h"
#include "controls/scroll_control.h"
#include "editors/card_setup_glyphs.h"
#include "foundation/generic_exception.h"
#include "framework/gui/std_speed_button.h"
#include "model/card_list.h"
#include "model/model_state.h"
#include "model/turning_codes.h"

namespace {

constexpr int StripArrowWidth = 16;
// Adds a 2-pixel margin above and below the buttons, matching the top of 2 in ButtonPlace.
constexpr int ButtonPanelHeight = TfrmCardSetupCompact::ButtonSize + 4;
// The strip's lowered ring, above and below the frames.
constexpr int StripRings = 2;

// The place of the button in the row of buttons, counted from the left.
FormBounds ButtonPlace(int place)
{
    // For example, place 3 sits at 2 + 3 * ButtonSize from the panel's left.
    return FormBounds{2 + place * TfrmCardSetupCompact::ButtonSize, 2, TfrmCardSetupCompact::ButtonSize,
                      TfrmCardSetupCompact::ButtonSize};
}

TILBrushPanel* NewButtonPanel(TfrmCardSetupCompact& row)
{
    auto* panel = new TILBrushPanel(&row);
    panel->SetName("pnlButtons");
    panel->SetParent(&row);
    panel->SetAlign(fw::Align::Bottom);
    panel->SetHeight(ButtonPanelHeight);
    panel->DrawData().SetBevelOuter(TBevelCut::None);
    panel->SetCaption(std::string());
    return panel;
}

TILScrollControl* NewStrip(TfrmCardSetupCompact& row)
{
    auto* strip = new TILScrollControl(&row);
    strip->SetName("scrCards");
    strip->SetParent(&row);
    strip->SetAlign(fw::Align::Client);
    strip->SetButtonWidth(StripArrowWidth);
    return strip;
}

} // namespace

TfrmCardSetupCompact::TfrmCardSetupCompact(fw::Component* owner)
    : fw::Frame(owner),
      scrCards(NewStrip(*this)),
      pnlButtons(NewButtonPanel(*this)),
      btnAllS(NewGlyphButton(*this, pnlButtons, "btnAllS", "All cards S-threaded",
                             CardSetupGlyph(TTWCardSetupGlyph::AllS), ButtonPlace(0))),
      btnAllZ(NewGlyphButton(*this, pnlButtons, "btnAllZ", "All cards Z-threaded",
                             CardSetupGlyph(TTWCardSetupGlyph::AllZ), ButtonPlace(1))),
      btnAltSZ(NewGlyphButton(*this, pnlButtons, "btnAltSZ", "Alternate S/Z threading",
                              CardSetupGlyph(TTWCardSetupGlyph::AlternateSZ), ButtonPlace(2))),
      btnAltZS(NewGlyphButton(*this, pnlButtons, "btnAltZS", "Alternate Z/S threading",
                              CardSetupGlyph(TTWCardSetupGlyph::AlternateZS), ButtonPlace(3))),
      btnInvertThread(NewGlyphButton(*this, pnlButtons, "btnInvertThread", "Swap threading",
                                     CardSetupGlyph(TTWCardSetupGlyph::SwapThreading), ButtonPlace(4))),
      btnMoveLeft(NewGlyphButton(*this, pnlButtons, "btnMoveLeft", "Move selected cards left",
                                 CardSetupGlyph(TTWCardSetupGlyph::MoveLeft), ButtonPlace(5))),
      btnMoveRight(NewGlyphButton(*this, pnlButtons, "btnMoveRight", "Move selected cards right",
                                  CardSetupGlyph(TTWCardSetupGlyph::MoveRight), ButtonPlace(6))),
      btnRotateColFwd(NewGlyphButton(*this, pnlButtons, "btnRotateColFwd", "Rotate colours forwards",
                                     CardSetupGlyph(TTWCardSetupGlyph::RotateForwards), ButtonPlace(7))),
      btnRotateColBack(NewGlyphButton(*this, pnlButtons, "btnRotateColBack", "Rotate colours backwards",
                                      CardSetupGlyph(TTWCardSetupGlyph::RotateBackwards), ButtonPlace(8)))
{
    SetBounds(0, 0, 400, PreferredHeight());
    // Without an initialised model there is no default palette, and new frames paint every hole as
    // no colour.
    if (ModelInitialised()) {
        palette_ = PaletteList().DefaultPalette();
    }
    // Every scroll step is clipped by LimitScroll, so the frames cannot be dragged past either
    // end.
    scrCards->SetOnCanScroll([this](TILScrollControl*, int& dX) { LimitScroll(dX); });
    // A resize only refits the frames' tops and heights. Their left edges stay where scrolling put
    // them.
    scrCards->SetOnResize([this](fw::Object*) { FitFramesToStrip(); });

    btnAllS->SetOnClick([this](fw::Object*) { btnAllSClick(); });
    btnAllZ->SetOnClick([this](fw::Object*) { btnAllZClick(); });
    btnAltSZ->SetOnClick([this](fw::Object*) { btnAltSZClick(); });
    btnAltZS->SetOnClick([this](fw::Object*) { btnAltZSClick(); });
    btnInvertThread->SetOnClick([this](fw::Object*) { btnInvertThreadClick(); });
    btnMoveLeft->SetOnClick([this](fw::Object*) { btnMoveLeftClick(); });
    btnMoveRight->SetOnClick([this](fw::Object*) { btnMoveRightClick(); });
    btnRotateColFwd->SetOnClick([this](fw::Object*) { btnRotateColFwdClick(); });
    btnRotateColBack->SetOnClick([this](fw::Object*) { btnRotateColBackClick(); });
    // Built in code: nothing waits for a form to finish loading it.
    FinishLoading();
}

TfrmCardSetupCompact::~TfrmCardSetupCompact()
{
    // The strip goes with the row's children, after this body: nothing may reach back here.
    scrCards->SetOnCanScroll(nullptr);
    scrCards->SetOnResize(nullptr);
    ClearFrames();
}

// --- Frames ----------------------------------------------------------------------------------------

int TfrmCardSetupCompact::PreferredHeight() const
{
    // For example, 4 holes gives 25 + 44 + 2 + 2 + ButtonSize + 4. That is one frame's height plus
    // the strip's ring and the button panel.
    return TfrmCardCompactBase::FirstHoleTop + holeCount_ * TfrmCardCompactBase::CircleSize + 2 + StripRings
           + ButtonPanelHeight;
}

int TfrmCardSetupCompact::InnerLeft() const
{
    // The home position of the first frame when the strip is unscrolled.
    return scrCards->ScrollArea().Left;
}

void TfrmCardSetupCompact::SetHoleCount(int holes)
{
    if (holes == holeCount_) {
        return;
    }
    // Existing frames have the old hole count, so all are removed. The caller adds new ones with
    // SetCardCount.
    ClearFrames();
    holeCount_ = holes;
}

void TfrmCardSetupCompact::ClearFrames()
{
    // The strip owns the frames; each leaves the row before it goes.
    while (!frames_.empty()) {
        // Each frame is taken off the list before it is deleted, so frames_ never holds a deleted
        // frame.
        TfrmCardCompactBase* frame = frames_.back();
        frames_.pop_back();
        delete frame;
    }
}

void TfrmCardSetupCompact::SetCardCount(int count)
{
    // A negative count is ignored. Extra frames are removed from the right end.
    if (count < 0) {
        return;
    }
    while (CardCount() > count) {
        TfrmCardCompactBase* frame = frames_.back();
        frames_.pop_back();
        delete frame;
    }
    while (CardCount() < count) {
        // Stops when no frame class exists for the hole count. The row then holds fewer frames
        // than asked.
        if (AddCardFrame() == nullptr) {
            return;
        }
    }
}

TfrmCardCompactBase* TfrmCardSetupCompact::AddCardFrame()
{
    TfrmCardCompactBase* frame = CreateCardCompactFrame(holeCount_, scrCards);
    if (frame == nullptr) {
        return nullptr;
    }
    frame->SetParent(scrCards);
    const fw::Rect inner = scrCards->GetInnerClientRect();
    // Placed one pixel past the last frame. For example, a last frame at left 10 and width 16 puts
    // the new one at 27.
    const int left = frames_.empty() ? InnerLeft() : frames_.back()->Left() + frames_.back()->Width() + 1;
    frame->SetBounds(left, inner.Top, TfrmCardCompactBase::FrameWidth, inner.Height());
    // Numbered before it joins the list, so numbering is one-based: the third frame gets 3.
    frame->SetNumber(CardCount() + 1);
    GiveOptions(*frame);
    frames_.push_back(frame);
    // The arrows stay above the frames that scroll under them.
    scrCards->LeftPanel().BringToFront();
    scrCards->RightPanel().BringToFront();
    // Fired after the frame is in the list and has its options, so the handler can find it and use
    // it.
    if (onCardFrameAdded_) {
        onCardFrameAdded_(this, frame);
    }
    return frame;
}

void TfrmCardSetupCompact::GiveOptions(TfrmCardCompactBase& frame) const
{
    frame.SetCanChangeThreading(mayChangeThreading_);
    frame.SetCanChangeColours(mayChangeColours_);
    frame.SetCanSelect(maySelect_);
    frame.SetPalette(palette_);
    // Each frame gets the row's current handlers. Later handler changes reach frames through the
    // row's setters.
    frame.SetOnThreadingChanged(onThreadingChanged_.Get());
    frame.SetOnHoleColourChanged(onHoleColourChanged_.Get());
    frame.SetOnGetPrimaryColour(onGetPrimaryColour_.Get());
    frame.SetOnGetSecondaryColour(onGetSecondaryColour_.Get());
}

TfrmCardCompactBase* TfrmCardSetupCompact::GetCardFrame(int index) const
{
    if (index < 0 || index >= CardCount()) {
        return nullptr;
    }
    return frames_[static_cast<std::size_t>(index)];
}

// Returns a copy in row order, so callers may reorder frames_ while walking it.
std::vector<TfrmCardCompactBase*> TfrmCardSetupCompact::TargetFrames() const
{
    if (maySelect_) {
        std::vector<TfrmCardCompactBase*> selected;
        for (TfrmCardCompactBase* frame : frames_) {
            if (frame->Selected()) {
                selected.push_back(frame);
            }
        }
        if (!selected.empty()) {
            return selected;
        }
    }
    return frames_;
}

void TfrmCardSetupCompact::LayOutFrames()
{
    const fw::Rect inner = scrCards->GetInnerClientRect();
    // Repacks from the home position, which also undoes any scrolling. Numbers are renewed to
    // follow the new order.
    int left = InnerLeft();
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        TfrmCardCompactBase* frame = frames_[i];
        frame->SetNumber(static_cast<int>(i) + 1);
        frame->SetBounds(left, inner.Top, frame->Width(), inner.Height());
        left = frame->Left() + frame->Width() + 1;
    }
}

void TfrmCardSetupCompact::FitFramesToStrip()
{
    const fw::Rect inner = scrCards->GetInnerClientRect();
    for (TfrmCardCompactBase* frame : frames_) {
        frame->SetBounds(frame->Left(), inner.Top, frame->Width(), inner.Height());
    }
}

void TfrmCardSetupCompact::LimitScroll(int& dX) const
{
    // With no frames there is nothing to scroll.
    if (frames_.empty()) {
        dX = 0;
        return;
    }
    if (dX > 0) {
        // Positive dX moves the frames right, up to the first frame's home. For example, a first
        // frame at -40 with home 16 allows 56, so dX 100 becomes 56.
        const int room = InnerLeft() - frames_.front()->Left();
        dX = std::min(dX, std::max(0, room));
    } else if (dX < 0) {
        // Negative dX stops once the last frame's right edge meets the area's right edge. For
        // example, 500 against 384 allows -116. When the last frame already fits, dX becomes 0.
        const int lastRight = frames_.back()->Left() + frames_.back()->Width();
        const int room = scrCards->ScrollArea().Right - lastRight;
        dX = std::max(dX, std::min(0, room));
    }
}

// --- Options and events ------------------------------------------------------------------------

void TfrmCardSetupCompact::SetPalette(TTWPalette* palette)
{
    palette_ = palette;
    SetAllCardsOption();
}

// Despite the name, only the palette is passed on here.
void TfrmCardSetupCompact::SetAllCardsOption()
{
    for (TfrmCardCompactBase* frame : frames_) {
        frame->SetPalette(palette_);
    }
}

void TfrmCardSetupCompact::SetCanChangeThreading(bool may)
{
    mayChangeThreading_ = may;
    for (TfrmCardCompactBase* frame : frames_) {
        frame->SetCanChangeThreading(may);
    }
}

void TfrmCardSetupCompact::SetCanChangeColours(bool may)
{
    mayChangeColours_ = may;
    for (TfrmCardCompactBase* frame : frames_) {
        frame->SetCanChangeColours(may);
    }
}

void TfrmCardSetupCompact::SetCanSelect(bool may)
{
    maySelect_ = may;
    for (TfrmCardCompactBase* frame : frames_) {
        frame->SetCanSelect(may);
    }
}

void TfrmCardSetupCompact::SetOnGetPrimaryColour(TTWCardColourQuery handler)
{
    onGetPrimaryColour_ = std::move(handler);
    for (TfrmCardCompactBase* frame : frames_) {
        frame->SetOnGetPrimaryColour(onGetPrimaryColour_.Get());
    }
}

void TfrmCardSetupCompact::SetOnGetSecondaryColour(TTWCardColourQuery handler)
{
    onGetSecondaryColour_ = std::move(handler);
    for (TfrmCardCompactBase* frame : frames_) {
        frame->SetOnGetSecondaryColour(onGetSecondaryColour_.Get());
    }
}

void TfrmCardSetupCompact::SetOnThreadingChanged(TTWCardFrameEvent handler)
{
    onThreadingChanged_ = std::move(handler);
    for (TfrmCardCompactBase* frame : frames_) {
        frame->SetOnThreadingChanged(onThreadingChanged_.Get());
    }
}

void TfrmCardSetupCompact::SetOnHoleColourChanged(TTWCardHoleEvent handler)
{
    onHoleColourChanged_ = std::move(handler);
    for (TfrmCardCompactBase* frame : frames_) {
        frame->SetOnHoleColourChanged(onHoleColourChanged_.Get());
    }
}

void TfrmCardSetupCompact::SetColourIndexSources(ColourIndexSource primary, ColourIndexSource secondary)
{
    // Wraps each index source, which takes no arguments, so it can serve as a handler that ignores
    // the frame. An empty source clears the handler.
    SetOnGetPrimaryColour(primary ? TTWCardColourQuery([primary](TfrmCardCompactBase*) { return primary(); })
                                  : TTWCardColourQuery());
    SetOnGetSecondaryColour(secondary ? TTWCardColourQuery([secondary](TfrmCardCompactBase*) { return secondary(); })
                                      : TTWCardColourQuery());
}

// --- Cards --------------------------------------------------------------------------------------

void TfrmCardSetupCompact::LoadFromCardList(const TTWCardList& cards)
{
    SetCardCount(cards.Count());
    // Also bounded by CardCount, because SetCardCount can fall short when the hole count has no
    // frame class.
    for (int i = 0; i < cards.Count() && i < CardCount(); ++i) {
        frames_[static_cast<std::size_t>(i)]->LoadCard(*cards.GetCard(i));
    }
}

void TfrmCardSetupCompact::CopyToList(TTWCardList& cards) const
{
    // Throws before the list is cleared, so the caller's list is untouched for an unsupported hole
    // count.
    if (CardClassOf(holeCount_) == nullptr) {
        throw TGenericException::CreateFromSender("Unable to generate card list.\r\nCard class for "
                                                      + std::to_string(holeCount_) + " holes not found.",
                                                  nullptr, this, "CopyToList");
    }
    cards.Clear();
    for (const TfrmCardCompactBase* frame : frames_) {
        std::unique_ptr<TTWCardBase> card = CreateCard(holeCount_);
        for (int hole = 0; hole < holeCount_; ++hole) {
            card->SetHoleColour(hole, frame->GetHoleColourIndex(hole));
        }
        card->SetThreading(frame->Threading());
        // The list takes each card from the unique_ptr.
        cards.Add(card.release());
    }
    cards.ResetAll();
}

std::vector<TCardFrameState> TfrmCardSetupCompact::FrameStates() const
{
    std::vector<TCardFrameState> states;
    states.reserve(frames_.size());
    for (const TfrmCardCompactBase* frame : frames_) {
        states.push_back(frame->State());
    }
    return states;
}

void TfrmCardSetupCompact::LoadFrameStates(const std::vector<TCardFrameState>& states, int first)
{
    // Reloads from position first onward. Position i of states goes to frame i, a negative first
    // counts as 0, and the loop stops at whichever runs out first.
    for (int i = std::max(first, 0); i < CardCount() && i < static_cast<int>(states.size()); ++i) {
        frames_[static_cast<std::size_t>(i)]->LoadState(states[static_cast<std::size_t>(i)]);
    }
}

// --- Colours ----------------------------------------------------------------------------------------

void TfrmCardSetupCompact::SwapColoursSelected(int colour1, int colour2)
{
    for (TfrmCardCompactBase* frame : TargetFrames()) {
        for (int hole = 0; hole < frame->HoleCount(); ++hole) {
            const int index = frame->GetHoleColourIndex(hole);
            // The else keeps a hole from being swapped twice. For example, swapping 1 and 3 turns
            // [1,3,2] into [3,1,2]. Each frame's own colour lock still applies.
            if (index == colour1) {
                frame->SetHoleColourIndex(hole, colour2);
            } else if (index == colour2) {
                frame->SetHoleColourIndex(hole, colour1);
            }
        }
    }
}

void TfrmCardSetupCompact::ReplaceColourSelected(int oldColour, int newColour)
{
    for (TfrmCardCompactBase* frame : TargetFrames()) {
        for (int hole = 0; hole < frame->HoleCount(); ++hole) {
            if (frame->GetHoleColourIndex(hole) == oldColour) {
                frame->SetHoleColourIndex(hole, newColour);
            }
        }
    }
}

void TfrmCardSetupCompact::SetHoleColourSelected(int hole, int index)
{
    for (TfrmCardCompactBase* frame : TargetFrames()) {
        // A hole past a frame's count is ignored by the frame.
        frame->SetHoleColourIndex(hole, index);
    }
}

void TfrmCardSetupCompact::RotateTargets(bool forwards)
{
    for (TfrmCardCompactBase* frame : TargetFrames()) {
        const int holes = frame->HoleCount();
        if (holes < 2) {
            continue;
        }
        // A copy is taken first because writing in place would read values already overwritten.
        // Each write fires OnHoleColourChanged.
        std::vector<int> before(static_cast<std::size_t>(holes));
        for (int hole = 0; hole < holes; ++hole) {
            before[static_cast<std::size_t>(hole)] = frame->GetHoleColourIndex(hole);
        }
        for (int hole = 0; hole < holes; ++hole) {
            // Forwards, each hole takes the next hole's colour: [1,2,3,4] becomes [2,3,4,1].
            // Backwards gives [4,1,2,3].
            const int from = forwards ? (hole + 1) % holes : (hole + holes - 1) % holes;
            frame->SetHoleColourIndex(hole, before[static_cast<std::size_t>(from)]);
        }
    }
}

void TfrmCardSetupCompact::btnRotateColFwdClick()
{
    RotateTargets(true);
}

void TfrmCardSetupCompact::btnRotateColBackClick()
{
    RotateTargets(false);
}

// --- Threading ---------------------------------------------------------------------------------------

void TfrmCardSetupCompact::ThreadTargets(
    const std::function<std::uint8_t(int position, const TfrmCardCompactBase& frame)>& threading)
{
    if (!mayChangeThreading_) {
        return;
    }
    const std::vector<TfrmCardCompactBase*> targets = TargetFrames();
    // The position counts among the targets, not the row. For example, with cards 2, 5 and 6
    // selected, alternate S/Z gives them S, Z and S.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        targets[i]->SetThreading(threading(static_cast<int>(i), *targets[i]));
    }
}

void TfrmCardSetupCompact::btnAllSClick()
{
    ThreadTargets([](int, const TfrmCardCompactBase&) { return ThreadingS; });
}

void TfrmCardSetupCompact::btnAllZClick()
{
    ThreadTargets([](int, const TfrmCardCompactBase&) { return ThreadingZ; });
}

void TfrmCardSetupCompact::btnAltSZClick()
{
    ThreadTargets([](int position, const TfrmCardCompactBase&) { return position % 2 == 0 ? ThreadingS : ThreadingZ; });
}

void TfrmCardSetupCompact::btnAltZSClick()
{
    ThreadTargets([](int position, const TfrmCardCompactBase&) { return position % 2 == 0 ? ThreadingZ : ThreadingS; });
}

void TfrmCardSetupCompact::btnInvertThreadClick()
{
    ThreadTargets([](int, const TfrmCardCompactBase& frame) { return FlippedThreading(frame.Threading()); });
}

// --- Moving -------------------------------------------------------------------------------------------

void TfrmCardSetupCompact::btnMoveLeftClick()
{
    const std::vector<TfrmCardCompactBase*> targets = TargetFrames();
    // Nothing moves when the leftmost target is already first, which also keeps at - 1 inside the
    // list.
    if (targets.empty() || targets.front() == frames_.front()) {
        return;
    }
    // Targets go left to right, so a block shifts together. For example, with [a,b,c,d] and
    // targets b and c, the result is [b,c,a,d].
    for (TfrmCardCompactBase* target : targets) {
        const auto at = std::find(frames_.begin(), frames_.end(), target);
        std::iter_swap(at, at - 1);
    }
    LayOutFrames();
}

void TfrmCardSetupCompact::btnMoveRightClick()
{
    const std::vector<TfrmCardCompactBase*> targets = TargetFrames();
    if (targets.empty() || targets.back() == frames_.back()) {
        return;
    }
    // Goes right to left for the same reason, so the rightmost target moves first and at + 1 stays
    // inside the list.
    for (auto target = targets.rbegin(); target != targets.rend(); ++target) {
        const auto at = std::find(frames_.begin(), frames_.end(), *target);
        std::iter_swap(at, at + 1);
    }
    // Renumbers and repacks the frames in their new order.
    LayOutFrames();
}
