/*
 * Shows one card as a column: a number label, a threading label, and one circle per hole painted
 * from a palette. The hole colours are kept as palette indexes in holeColourIndexes_. The circles
 * are found again by their names "shpHole1" and up. Weaver edits go through SetHoleColourIndex and
 * SetThreading, which respect the option flags and fire the change events. Loading a palette, a
 * card or a saved state paints directly, with no events. Clicks on a hole ask the primary or
 * secondary colour handler for an index, or open the colour dialog, and store the answer.
 */
#include "editors/card_setup_card.h"

#include <algorithm>
#include <string>

#include "controls/brush_panel.h"
#include "forms/form_kit.h"
#include "editors/card_frame_circle.h"
#include "foundation/generic_exception.h"
#include "framework/gui/std_label.h"
#include "model/card.h"
#include "model/turning_codes.h"
#include "shell/palette_colour_select_dialog.h"

namespace {

constexpr int LabelWidth = 15;
constexpr int LabelHeight = 12;

constexpr fw::Color SelectedBack = 0x0000FF;
constexpr fw::Color SelectedText = fw::clWhite;

// A borderless brush panel fills the frame and parents the labels and circles.
TILBrushPanel* NewPanel(TfrmCardCompactBase& frame)
{
    auto* panel = new TILBrushPanel(&frame);
    panel->SetName("ILBrushPanel1");
    panel->SetParent(&frame);
    panel->SetAlign(fw::Align::Client);
    panel->DrawData().SetBevelOuter(TBevelCut::None);
    panel->SetCaption(std::string());
    return panel;
}

} // namespace

TfrmCardCompactBase::TfrmCardCompactBase(fw::Component* owner, int holes)
    : fw::Frame(owner),
      ILBrushPanel1(NewPanel(*this)),
      lblNumber(NewCentredLabel(*this, ILBrushPanel1, "lblNumber", "", FormBounds{0, 0, LabelWidth, LabelHeight})),
      lblThread(NewCentredLabel(*this, ILBrushPanel1, "lblThread", "S",
                                FormBounds{0, LabelHeight, LabelWidth, LabelHeight})),
      holeColourIndexes_(static_cast<std::size_t>(holes > 0 ? holes : 0), 0)
{
    // Height fits all circles. For example, 4 holes gives 25 + 4 * 11 + 2 = 71.
    SetBounds(0, 0, FrameWidth, FirstHoleTop + holes * CircleSize + 2);
    for (int hole = 0; hole < holes; ++hole) {
        auto* circle = new TTWCircleShape(this);
        circle->SetName("shpHole" + std::to_string(hole + 1));
        circle->SetParent(ILBrushPanel1);
        // The zero-based hole index, read back in the mouse-up handler.
        circle->SetTag(hole);
        // Centred across the frame: (16 - 11) / 2 = 2 pixels from the left.
        circle->SetBounds((FrameWidth - CircleSize) / 2, FirstHoleTop + hole * CircleSize, CircleSize, CircleSize);
        circle->SetOnMouseUp([this, circle](fw::Object*, fw::MouseButton button, fw::ShiftState, int x, int y) {
            // Only a release over the circle itself counts.
            if (x >= 0 && y >= 0 && x < circle->Width() && y < circle->Height()) {
                HoleMouseUp(static_cast<int>(circle->Tag()), button);
            }
        });
        // Circles start blank, before any palette or colour has been set.
        circle->ShowNothing();
    }
    lblNumber->SetTransparent(false);
    SetSelected(false);
    lblThread->SetOnClick([this](fw::Object*) { lblThreadClick(); });
    lblNumber->SetOnClick([this](fw::Object*) { lblNumberClick(); });
    // Built in code: nothing waits for a form to finish loading it.
    FinishLoading();
}

TfrmCardCompactBase::~TfrmCardCompactBase() = default;

// Returns null for counts outside 2 to 8, so callers must check the result.
TfrmCardCompactBase* CreateCardCompactFrame(int holes, fw::Component* owner)
{
    switch (holes) {
    case 2: return new TfrmCard2Compact(owner);
    case 3: return new TfrmCard3Compact(owner);
    case 4: return new TfrmCard4Compact(owner);
    case 5: return new TfrmCard5Compact(owner);
    case 6: return new TfrmCard6Compact(owner);
    case 7: return new TfrmCard7Compact(owner);
    case 8: return new TfrmCard8Compact(owner);
    default: return nullptr;
    }
}

// --- Holes -------------------------------------------------------------------------------------

TTWCircleShape* TfrmCardCompactBase::HoleShape(int hole) const
{
    // The dynamic_cast gives null when the named component is missing or is not a circle.
    return dynamic_cast<TTWCircleShape*>(FindComponent("shpHole" + std::to_string(hole + 1)));
}

void TfrmCardCompactBase::SetPalette(TTWPalette* palette)
{
    palette_ = palette;
    for (int hole = 0; hole < static_cast<int>(holeColourIndexes_.size()); ++hole) {
        // Paints directly, so changing the palette fires no OnHoleColourChanged.
        PaintHole(hole);
    }
}

void TfrmCardCompactBase::SetHoleColour(int hole, TTWColour colour)
{
    if (TTWCircleShape* circle = HoleShape(hole)) {
        circle->ShowColour(colour);
    }
    // Fires even when no circle is found for the hole.
    if (onHoleColourChanged_) {
        onHoleColourChanged_(this, hole);
    }
}

TTWColour TfrmCardCompactBase::GetHoleColour(int hole) const
{
    // The palette is not owned, and without one every hole reads as NoColour.
    if (hole < 0 || hole >= static_cast<int>(holeColourIndexes_.size()) || palette_ == nullptr) {
        return NoColour;
    }
    return palette_->GetColour(holeColourIndexes_[static_cast<std::size_t>(hole)]);
}

int TfrmCardCompactBase::GetHoleColourIndex(int hole) const
{
    if (hole < 0 || hole >= static_cast<int>(holeColourIndexes_.size())) {
        return -1;
    }
    return holeColourIndexes_[static_cast<std::size_t>(hole)];
}

void TfrmCardCompactBase::SetHoleColourIndex(int hole, int index)
{
    // Ignored while colours are locked. The index is stored as given, and its colour comes from
    // the palette.
    if (hole < 0 || hole >= static_cast<int>(holeColourIndexes_.size()) || !mayChangeColours_) {
        return;
    }
    holeColourIndexes_[static_cast<std::size_t>(hole)] = index;
    SetHoleColour(hole, GetHoleColour(hole));
}

void TfrmCardCompactBase::PaintHole(int hole)
{
    if (TTWCircleShape* circle = HoleShape(hole)) {
        circle->ShowColour(GetHoleColour(hole));
    }
}

// --- Threading, number, selection ---------------------------------------------------------------

void TfrmCardCompactBase::ShowThreading()
{
    lblThread->SetCaption(std::string(ThreadingText(threading_)));
}

void TfrmCardCompactBase::SetThreading(std::uint8_t threading)
{
    // Returns early when the value is unchanged, so setting the same threading fires no event.
    if (!mayChangeThreading_ || threading == threading_) {
        return;
    }
    threading_ = threading;
    ShowThreading();
    if (onThreadingChanged_) {
        onThreadingChanged_(this);
    }
}

void TfrmCardCompactBase::SetNumber(int number)
{
    // Zero or a negative number blanks the label and stores 0.
    if (number > 0) {
        number_ = number;
        lblNumber->SetCaption(std::to_string(number));
    } else {
        number_ = 0;
        lblNumber->SetCaption(std::string());
    }
}

void TfrmCardCompactBase::SetSelected(bool selected)
{
    selected_ = selected;
    fw::Font font = lblNumber->Font();
    if (selected_) {
        lblNumber->SetColor(SelectedBack);
        font.Color = SelectedText;
        lblNumber->SetTransparent(false);
    } else {
        lblNumber->SetColor(fw::clBtnFace);
        font.Color = fw::clWindowText;
        lblNumber->SetTransparent(true);
    }
    lblNumber->SetFont(font);
}

// --- Cards ---------------------------------------------------------------------------------------

void TfrmCardCompactBase::CopyFromCard(const TTWCardBase& card)
{
    // Checks the hole count before anything changes, so a mismatch leaves the frame as it was.
    if (card.GetHoleCount() != HoleCount()) {
        throw TGenericException::CreateFromSender("Unable to copy card details - number of holes differs.", nullptr,
                                                  this, "CopyFromCard");
    }
    LoadCard(card);
}

void TfrmCardCompactBase::LoadCard(const TTWCardBase& card)
{
    threading_ = card.Threading();
    ShowThreading();
    // Copies only the holes both have. For example, a 6-hole card loaded into a 4-hole frame
    // copies holes 0 to 3 and drops the rest.
    const int holes = std::min(card.GetHoleCount(), static_cast<int>(holeColourIndexes_.size()));
    for (int hole = 0; hole < holes; ++hole) {
        holeColourIndexes_[static_cast<std::size_t>(hole)] = card.HoleColour(hole);
        PaintHole(hole);
    }
}

void TfrmCardCompactBase::LoadState(const TCardFrameState& state)
{
    threading_ = state.Threading;
    ShowThreading();
    const std::size_t holes = std::min(state.HoleColourIndexes.size(), holeColourIndexes_.size());
    for (std::size_t hole = 0; hole < holes; ++hole) {
        holeColourIndexes_[hole] = state.HoleColourIndexes[hole];
        PaintHole(static_cast<int>(hole));
    }
}

// --- Clicks ---------------------------------------------------------------------------------------

void TfrmCardCompactBase::lblThreadClick()
{
    if (!mayChangeThreading_) {
        return;
    }
    // SetThreading checks the option again and fires OnThreadingChanged.
    SetThreading(FlippedThreading(threading_));
}

void TfrmCardCompactBase::lblNumberClick()
{
    if (maySelect_) {
        SetSelected(!selected_);
    }
}

void TfrmCardCompactBase::HoleMouseUp(int hole, fw::MouseButton button)
{
    int index = -1;
    // The handler or the modal colour dialog can run for some time. self is checked afterwards, so
    // the index is written only while this frame still exists.
    const fw::WeakRef<TfrmCardCompactBase> self(this);
    if (button == fw::MouseButton::Left) {
        if (onGetPrimaryColour_) {
            index = onGetPrimaryColour_(this);
        } else {
            index = TfrmColourSel::Execute(palette_, GetHoleColourIndex(hole), this, false, false);
        }
    } else if (button == fw::MouseButton::Right) {
        if (onGetSecondaryColour_) {
            index = onGetSecondaryColour_(this);
        }
    }
    // A negative index means no colour was given. The middle button never sets one, so it always
    // lands here.
    if (self && index >= 0) {
        SetHoleColourIndex(hole, index);
    }
}
