/*
 * Draws a scroll bar as a graphic control, with two separate arrow buttons that sit as siblings on
 * its parent over the bar's first and last ButtonSize pixels. The position is kept between the
 * minimum and MaxPosition. RecomputeSlider derives the slider's length and a pixels-per-position
 * ratio from the track, the count and the slider range. PlaceSliderForPosition maps a position to
 * a pixel offset, and PixelToPosition maps a dragged offset back. A press beside the slider pages
 * once, then a timer repeats the page after the long pause and every short pause while the pointer
 * stays on that side. Layout waits for constructed_, and calls that can run handlers keep a weak
 * reference because a handler may free the bar.
 */
#include "controls/scroll_bar.h"

#include <algorithm>
#include <cmath>

#include "framework/core/strings.h"

namespace {

// Fill of the track's background brush; the constructor also turns the outer bevel off.
constexpr fw::Color TrackColour = 0x00E4E4E4;
// Colour the arrow buttons treat as see-through in their pictures.
constexpr fw::Color ArrowTransparent = 0x00FF00FF;
// Floor for SetButtonSize, so the arrows keep at least this many pixels along the axis.
constexpr int MinButtonSize = 5;
// Floor, in milliseconds, for both the long and the short repeat pause.
constexpr int MinPause = 25;

// Every button picture kind, so the constructor and SetKind can give each one its default name.
constexpr TILButtonImage AllImages[TILButtonImageCount] = {TILButtonImage::Active, TILButtonImage::Disabled,
                                                           TILButtonImage::Down, TILButtonImage::Inactive,
                                                           TILButtonImage::Repeat};

// Halves go to the even neighbour, as the platform's rounding does.
long long RoundHalfEven(long double value)
{
    // Examples: 2.5 gives floor 2 with fraction 0.5 and stays 2 because 2 is even; 3.5 becomes 4;
    // -1.5 gives floor -2, which is even, so it stays -2.
    const long double lower = std::floor(value);
    const long double fraction = value - lower;
    auto result = static_cast<long long>(lower);
    if (fraction > 0.5L || (fraction == 0.5L && result % 2 != 0)) {
        ++result;
    }
    return result;
}

// The buttons take 16-bit pauses, so larger values are capped: 70000 becomes 65535.
std::uint16_t PauseForButton(int ms)
{
    return static_cast<std::uint16_t>(std::min(ms, 0xFFFF));
}

// Rects here are inclusive, with Right and Bottom the last pixel inside. A rect with Right below
// Left, as an empty page area has, contains no point.
bool Contains(const fw::Rect& inclusive, fw::Point point)
{
    return point.X >= inclusive.Left && point.X <= inclusive.Right && point.Y >= inclusive.Top
           && point.Y <= inclusive.Bottom;
}

// Turns an inclusive rect into the framework's exclusive form for fill and copy calls:
// {16,0,83,15} becomes {16,0,84,16}.
fw::Rect Exclusive(const fw::Rect& inclusive)
{
    return fw::Rect{inclusive.Left, inclusive.Top, inclusive.Right + 1, inclusive.Bottom + 1};
}

} // namespace

TILScrollBar::TILScrollBar(fw::Component* owner)
    : fw::GraphicControl(owner),
      background_(std::make_unique<TILBrushBevel>(this)),
      leftUp_(std::make_unique<TILButtonLocalProperties>()),
      rightDown_(std::make_unique<TILButtonLocalProperties>()),
      slider_(std::make_unique<TILScrollbarSlider>(this))
{
    background_->SetBevelOuter(TBevelCut::None);
    background_->FillBrush().SetSimple(TrackColour, fw::BrushStyle::Solid);
    // Each arrow's pictures are named after the current kind, so SetKind can later tell these
    // defaults from names set by hand.
    for (TILButtonLocalProperties* arrow : {leftUp_.get(), rightDown_.get()}) {
        arrow->SetTransparent(ArrowTransparent);
        for (const TILButtonImage image : AllImages) {
            arrow->Image(image).SetImageName(DefaultImageName(arrow == leftUp_.get(), image, kind_));
        }
    }
    // A change to the slider's properties only repaints; its length and place are not recomputed
    // here.
    slider_->SetOnChange([this](fw::Object*) { Invalidate(); });

    // Keeps the position and makes the bar 100 wide and 16 high.
    SetBounds(Left(), Top(), 100, 16);
    // Only a windowed owner becomes the parent; otherwise the bar stays without one until
    // SetParent is called.
    if (auto* windowed = dynamic_cast<fw::WinControl*>(owner)) {
        SetParent(windowed);
    }

    // The arrows belong to the bar but sit beside it on its parent.
    auto* leftUpButton = new TILButton(this);
    auto* rightDownButton = new TILButton(this);
    // Held weakly because the parent may free the buttons before the bar does; every later use
    // checks Get() for null.
    leftUpButton_ = fw::WeakRef<TILButton>(leftUpButton);
    rightDownButton_ = fw::WeakRef<TILButton>(rightDownButton);
    for (TILButton* button : {leftUpButton, rightDownButton}) {
        // -1 steps toward the minimum, +1 toward the maximum.
        const int direction = button == leftUpButton ? -1 : 1;
        button->SetAllowRepeat(true);
        button->SetRepeatInitial(PauseForButton(longPause_));
        button->SetRepeatInterval(PauseForButton(shortPause_));
        // The click and each repeat both step by SmallChange in the button's direction.
        button->SetOnClick([this, direction](fw::Object*) { ArrowStep(direction); });
        button->SetOnRepeatDown([this, direction](fw::Object*) { ArrowStep(direction); });
        // The same parent as the bar, or none, so the buttons share the bar's coordinate space.
        button->SetParent(Parent());
    }
    // Edits to the arrow properties are copied onto the live buttons.
    leftUp_->SetOnChange([this](fw::Object*) { ApplyArrowProperties(); });
    rightDown_->SetOnChange([this](fw::Object*) { ApplyArrowProperties(); });
    ApplyArrowProperties();
    // Layout returns early until this is set, so the SetBounds and SetParent calls above did not
    // lay out a bar whose arrows did not exist yet.
    constructed_ = true;
    Layout();
}

TILScrollBar::~TILScrollBar()
{
    // The page timer goes first, so no tick reaches a bar being torn down.
    FreePageTimer();
    // Handlers are cleared so the teardown steps below cannot call out to user code.
    onScroll_ = nullptr;
    onChangeMin_ = nullptr;
    onChangeMax_ = nullptr;
    // Their callbacks capture this, so they are unhooked before the members holding them are
    // destroyed.
    leftUp_->SetOnChange(nullptr);
    rightDown_->SetOnChange(nullptr);
    slider_->SetOnChange(nullptr);
    // The parent may have freed the arrows already (it frees its children, the newest
    // first); those still here go with the bar.
    delete leftUpButton_.Get();
    delete rightDownButton_.Get();
}

// --- Kind and size ------------------------------------------------------------------------

std::string TILScrollBar::DefaultImageName(bool leftUp, TILButtonImage image, TScrollBarKind kind) const
{
    // Examples: horizontal, left/up, Down gives "ILSCRBAR_IMG_L_DOWN"; vertical, right/down,
    // Repeat gives "ILSCRBAR_IMG_D_REPEAT".
    std::string name = "ILSCRBAR_IMG_";
    if (kind == TScrollBarKind::Horizontal) {
        name += leftUp ? "L" : "R";
    } else {
        name += leftUp ? "U" : "D";
    }
    switch (image) {
    case TILButtonImage::Active: name += "_ACTIVE"; break;
    case TILButtonImage::Inactive: name += "_INACTIVE"; break;
    case TILButtonImage::Down: name += "_DOWN"; break;
    case TILButtonImage::Disabled: name += "_DISABLED"; break;
    case TILButtonImage::Repeat: name += "_REPEAT"; break;
    }
    return name;
}

void TILScrollBar::SetKind(TScrollBarKind kind)
{
    if (kind == kind_) {
        return;
    }
    const TScrollBarKind old = kind_;
    kind_ = kind;
    for (TILButtonLocalProperties* arrow : {leftUp_.get(), rightDown_.get()}) {
        const bool leftUp = arrow == leftUp_.get();
        for (const TILButtonImage image : AllImages) {
            TILImageReference& reference = arrow->Image(image);
            // A name counts as default when it is empty or still matches the old kind's default,
            // compared case-insensitively.
            const bool atDefault =
                reference.ImageName().empty() || fw::SameText(reference.ImageName(), DefaultImageName(leftUp, image, old));
            // Only default names with no loaded picture are renamed, so names and pictures chosen
            // by hand stay.
            if (atDefault && reference.Image() == nullptr) {
                reference.SetImageName(DefaultImageName(leftUp, image, kind));
            }
        }
    }
    ApplyArrowProperties();
    // Width and height swap, so a 100×16 horizontal bar becomes a 16×100 vertical one.
    SetBounds(Left(), Top(), Height(), Width());
    Layout();
}

void TILScrollBar::SetButtonSize(int size)
{
    // A request for 3 gives 5.
    buttonSize_ = std::max(size, MinButtonSize);
    Layout();
}

// --- Looks --------------------------------------------------------------------------------

void TILScrollBar::SetBackground(const TILBrushBevel& background)
{
    background_->Assign(&background);
}

void TILScrollBar::SetLeftUp(const TILButtonLocalProperties& properties)
{
    leftUp_->Assign(&properties);
}

void TILScrollBar::SetRightDown(const TILButtonLocalProperties& properties)
{
    rightDown_->Assign(&properties);
}

void TILScrollBar::SetSlider(const TILScrollbarSlider& slider)
{
    slider_->Assign(&slider);
}

// Copies the properties onto whichever arrow buttons still exist.
void TILScrollBar::ApplyArrowProperties()
{
    if (TILButton* button = leftUpButton_.Get()) {
        button->Assign(leftUp_.get());
    }
    if (TILButton* button = rightDownButton_.Get()) {
        button->Assign(rightDown_.get());
    }
}

// --- Range and steps ------------------------------------------------------------------------

int TILScrollBar::Count() const
{
    // Both ends count: a range of 0 to 9 gives 10.
    return maximum_ - minimum_ + 1;
}

int TILScrollBar::MaxPosition() const
{
    // With a proportional slider, the last position is where the slider's range ends exactly at
    // the maximum: minimum 0, maximum 99 and range 10 give 90. It is never below the minimum, even
    // when the range exceeds the count.
    const int last = slider_->range_ > 1 ? maximum_ - slider_->range_ + 1 : maximum_;
    return std::max(last, minimum_);
}

void TILScrollBar::SetMinimum(int minimum)
{
    // Never above the maximum. The position is raised directly, so no OnScroll fires for that
    // change.
    minimum_ = std::min(minimum, maximum_);
    if (position_ < minimum_) {
        position_ = minimum_;
    }
    RecomputeSlider();
    Invalidate();
    const fw::NotifyEvent handler = onChangeMin_.Get();
    if (handler) {
        handler(this);
    }
}

void TILScrollBar::SetMaximum(int maximum)
{
    maximum_ = std::max(maximum, minimum_);
    // Past the last place the slider can take, not only past the maximum: a proportional
    // slider would otherwise stand for positions beyond the range.
    if (position_ > MaxPosition()) {
        // SetPosition may fire OnScroll, whose handler may free the bar; the weak reference
        // detects that before any member is touched.
        const fw::WeakRef<TILScrollBar> self(this);
        SetPosition(MaxPosition());
        if (!self) {
            return;
        }
    }
    RecomputeSlider();
    Invalidate();
    const fw::NotifyEvent handler = onChangeMax_.Get();
    if (handler) {
        handler(this);
    }
}

void TILScrollBar::SetPosition(int position)
{
    position = std::max(position, minimum_);
    position = std::min(position, MaxPosition());
    // An unchanged position does nothing and fires nothing.
    if (position == position_) {
        return;
    }
    const int old = position_;
    position_ = position;
    PlaceSliderForPosition();
    RepaintTrack();
    // Inside MoveBy, OnScroll is left to MoveBy so that it is reported once, with the clamped
    // step.
    if (!moving_) {
        FireScroll(position - old);
    }
}

void TILScrollBar::SetLongPause(int ms)
{
    longPause_ = std::max(ms, MinPause);
    for (TILButton* button : {leftUpButton_.Get(), rightDownButton_.Get()}) {
        if (button != nullptr) {
            button->SetRepeatInitial(PauseForButton(longPause_));
        }
    }
}

void TILScrollBar::SetShortPause(int ms)
{
    shortPause_ = std::max(ms, MinPause);
    for (TILButton* button : {leftUpButton_.Get(), rightDownButton_.Get()}) {
        if (button != nullptr) {
            button->SetRepeatInterval(PauseForButton(shortPause_));
        }
    }
}

void TILScrollBar::FireScroll(int scrolledBy)
{
    const TILScrollEvent handler = onScroll_.Get();
    if (handler) {
        handler(this, scrolledBy);
    }
}

// --- Moving -------------------------------------------------------------------------------

void TILScrollBar::ArrowStep(int direction)
{
    MoveBy(direction * smallChange_);
}

void TILScrollBar::MoveBy(int positions)
{
    // In pixel mode the amount is taken as pixels and goes through the drag path.
    if (scrollByPixel_) {
        DragBy(positions);
        return;
    }
    // The step is limited to the room left in each direction. At position 5 with minimum 0 and
    // MaxPosition 90, it lies between -5 and 85. The max() keeps the upper bound from falling
    // below the lower one, which std::clamp requires.
    const int step = std::clamp(positions, minimum_ - position_, std::max(MaxPosition() - position_, minimum_ - position_));
    if (step == 0) {
        return;
    }
    // The move reports itself, with the step it made.
    moving_ = true;
    SetPosition(position_ + step);
    RepaintTrack();
    moving_ = false;
    FireScroll(step);
}

void TILScrollBar::DragBy(int pixels)
{
    // How far the slider's leading edge can travel: a 68-pixel track and a 10-pixel slider allow
    // offsets 0 to 58.
    const int room = std::max(TrackLength() - slider_->length_, 0);
    const int offset = std::clamp(SliderOffset() + pixels, 0, room);
    // PixelToPosition clamps only to the maximum, so a proportional slider is pulled back until
    // its range ends at the maximum.
    int position = PixelToPosition(offset);
    if (slider_->range_ > 1 && position + slider_->range_ - 1 > maximum_) {
        position = maximum_ - slider_->range_ + 1;
    }
    const int moved = position - position_;
    // Set directly, skipping SetPosition's clamp and event, so the single event below carries the
    // whole move.
    position_ = position;
    // Pixel-exact: the slider stays where the mouse put it, not where its position would.
    PlaceSliderAtOffset(offset);
    RepaintTrack();
    // In pixel mode every drag step is reported, even when the position does not change.
    if (scrollByPixel_ || moved != 0) {
        FireScroll(moved);
    }
}

int TILScrollBar::PixelToPosition(int pixels) const
{
    // The ratio is 0 when the slider has only one place, so every offset maps to the minimum.
    if (ratio_ == 0) {
        return minimum_;
    }
    // A hair above the quotient, so an offset that a position maps to exactly maps back to
    // it even when the ratio is not exact in binary.
    const long double positions = static_cast<long double>(pixels) / ratio_ + 1e-9L;
    // Truncates toward the lower position. With ratio 62/90, offset 31 gives 45.000…1 and so
    // position 45, while offset 30 gives 43.5 and so 43.
    const auto whole = static_cast<long long>(positions);
    return static_cast<int>(std::clamp<long long>(minimum_ + whole, minimum_, maximum_));
}

// --- Geometry ------------------------------------------------------------------------------

int TILScrollBar::TrackLength() const
{
    // Inclusive length along the axis, held at 0 when the arrows overlap.
    const int length = kind_ == TScrollBarKind::Horizontal ? track_.Right - track_.Left + 1 : track_.Bottom - track_.Top + 1;
    return std::max(length, 0);
}

int TILScrollBar::SliderOffset() const
{
    const fw::Rect& slider = slider_->rect_;
    // Distance of the slider's leading edge from the track start; a drag adds its pixels to this.
    return kind_ == TScrollBarKind::Horizontal ? slider.Left - track_.Left : slider.Top - track_.Top;
}

void TILScrollBar::Layout()
{
    if (!constructed_) {
        return;
    }
    // Order matters: the track depends on the arrow size, and the slider depends on the track.
    PlaceArrows();
    ComputeTrack();
    RecomputeSlider();
    Invalidate();
}

void TILScrollBar::PlaceArrows()
{
    TILButton* first = leftUpButton_.Get();
    TILButton* second = rightDownButton_.Get();
    if (kind_ == TScrollBarKind::Horizontal) {
        if (first != nullptr) {
            // Arrow bounds use the parent's coordinates, as the bar's Left and Top do, so the
            // arrows cover the bar's two ends.
            first->SetBounds(Left(), Top(), buttonSize_, Height());
        }
        if (second != nullptr) {
            second->SetBounds(Left() + Width() - buttonSize_, Top(), buttonSize_, Height());
        }
    } else {
        if (first != nullptr) {
            first->SetBounds(Left(), Top(), Width(), buttonSize_);
        }
        if (second != nullptr) {
            second->SetBounds(Left(), Top() + Height() - buttonSize_, Width(), buttonSize_);
        }
    }
}

void TILScrollBar::ComputeTrack()
{
    if (kind_ == TScrollBarKind::Horizontal) {
        // Inclusive, in the bar's own coordinates. A 100×16 horizontal bar with 16-pixel buttons
        // gives columns 16 to 83, which is 68 pixels.
        track_ = fw::Rect{buttonSize_, 0, Width() - buttonSize_ - 1, Height() - 1};
    } else {
        track_ = fw::Rect{0, buttonSize_, Width() - 1, Height() - buttonSize_ - 1};
    }
}

void TILScrollBar::RecomputeSlider()
{
    const int trackLength = TrackLength();
    const int count = Count();
    const int range = slider_->range_;
    int length = 0;
    if (range > 1) {
        // Proportional to the share of the range: 68 × 10 / 100 gives 6, which is then raised to
        // minSize_ if that is larger.
        length = static_cast<int>(static_cast<long long>(trackLength) * range / std::max(count, 1));
        length = std::max(length, slider_->minSize_);
    } else {
        length = slider_->fixedSize_;
    }
    // Never longer than the track and never negative.
    length = std::max(std::min(length, trackLength), 0);
    slider_->length_ = length;

    // The room the slider moves in is what its actual length leaves of the track (a fixed
    // size longer than a shrunken track would otherwise give a negative ratio).
    const int steps = range > 1 ? count - range : count - 1;
    // Pixels per position: (68 - 6) / 90 is about 0.689. It is zero when there is only one place.
    ratio_ = steps != 0 ? static_cast<long double>(trackLength - length) / steps : 0;
    PlaceSliderForPosition();
}

void TILScrollBar::PlaceSliderForPosition()
{
    const int trackLength = TrackLength();
    const int length = slider_->length_;
    // Position 45 with ratio 62/90 gives 31.0, so offset 31; an exact half goes to the even pixel.
    long long offset = RoundHalfEven(static_cast<long double>(position_ - minimum_) * ratio_);
    // Pulled back so the slider ends on the track, then never placed before the track's start.
    if (offset + length > trackLength) {
        offset = trackLength - length;
    }
    offset = std::max<long long>(offset, 0);
    PlaceSliderAtOffset(static_cast<int>(offset));
}

void TILScrollBar::PlaceSliderAtOffset(int offset)
{
    const int length = slider_->length_;
    fw::Rect& slider = slider_->rect_;
    if (kind_ == TScrollBarKind::Horizontal) {
        // The page areas are rebuilt with the slider. At offset 0 the area before the slider has
        // Right below Left, so it matches no point.
        slider = fw::Rect{track_.Left + offset, track_.Top, track_.Left + offset + length - 1, track_.Bottom};
        pageBefore_ = fw::Rect{track_.Left, track_.Top, slider.Left - 1, track_.Bottom};
        pageAfter_ = fw::Rect{slider.Right + 1, track_.Top, track_.Right, track_.Bottom};
    } else {
        slider = fw::Rect{track_.Left, track_.Top + offset, track_.Right, track_.Top + offset + length - 1};
        pageBefore_ = fw::Rect{track_.Left, track_.Top, track_.Right, slider.Top - 1};
        pageAfter_ = fw::Rect{track_.Left, slider.Bottom + 1, track_.Right, track_.Bottom};
    }
}

bool TILScrollBar::InPageArea(const fw::Rect& area, fw::Point point) const
{
    return Contains(area, point);
}

bool TILScrollBar::OnSlider(fw::Point point) const
{
    return Contains(slider_->rect_, point);
}

// --- Paging -------------------------------------------------------------------------------

int TILScrollBar::PageStep() const
{
    // The press and every repeat page by the same step: a fixed slider pages by
    // LargeChange all the way, not by one position after the first page.
    return slider_->range_ != 1 ? slider_->range_ : largeChange_;
}

void TILScrollBar::PageBy(int direction)
{
    // A press on the other side while paging only stops the running timer and does not page.
    if (pageTimer_ != nullptr && direction != pageDirection_) {
        FreePageTimer();
        return;
    }
    const fw::WeakRef<TILScrollBar> self(this);
    // MoveBy can fire OnScroll, which may free the bar.
    MoveBy(PageStep() * direction);
    if (!self) {
        return;
    }
    // Created on the first page and kept until mouse-up, moving onto the slider, or destruction
    // frees it.
    if (pageTimer_ == nullptr) {
        pageTimer_ = std::make_unique<fw::Timer>();
        pageTimer_->SetEnabled(false);
        pageTimer_->SetOnTimer([this](fw::Object*) { PageTick(); });
    }
    pageDirection_ = direction;
    // The first repeat waits the long pause; PageTick switches to the short one.
    pageTimer_->SetInterval(longPause_);
    pageTimer_->SetEnabled(true);
}

void TILScrollBar::PageTick()
{
    const fw::WeakRef<TILScrollBar> self(this);
    fw::Timer* timer = pageTimer_.get();
    // Paused while the step runs, and switched to the short pause for all later ticks.
    timer->SetEnabled(false);
    timer->SetInterval(shortPause_);
    // Only while the mouse is still on the side of the slider it pages towards: once the
    // slider has passed the mouse, paging stands still.
    const fw::Rect& area = pageDirection_ < 0 ? pageBefore_ : pageAfter_;
    // lastMouse_ is updated by mouse moves and presses, so the test follows the pointer.
    if (InPageArea(area, lastMouse_)) {
        MoveBy(PageStep() * pageDirection_);
        if (!self) {
            return;
        }
    }
    // Re-enabled only if the handler neither freed nor replaced the timer; for example, a release
    // during OnScroll frees it.
    if (pageTimer_.get() == timer) {
        timer->SetEnabled(true);
    }
}

void TILScrollBar::FreePageTimer()
{
    pageTimer_.reset();
}

// --- Slider state ---------------------------------------------------------------------------

void TILScrollBar::SetSliderState(TILSliderState state, bool force)
{
    // A disabled slider ignores state changes unless forced, which SetEnabled does.
    if (!force && slider_->state_ == TILSliderState::Disabled) {
        return;
    }
    if (state == slider_->state_) {
        return;
    }
    slider_->state_ = state;
    RepaintTrack();
}

// --- Control overrides ----------------------------------------------------------------------

void TILScrollBar::Dispatch(fw::Message& message)
{
    const fw::WeakRef<TILScrollBar> self(this);
    fw::GraphicControl::Dispatch(message);
    // After the framework's handling: its resize event may have freed the bar.
    if (self && (message.Msg == fw::WM_SIZE || message.Msg == fw::WM_MOVE)) {
        Layout();
    }
}

void TILScrollBar::SetEnabled(bool enabled)
{
    fw::GraphicControl::SetEnabled(enabled);
    // The arrows follow the bar's enabled state.
    for (TILButton* button : {leftUpButton_.Get(), rightDownButton_.Get()}) {
        if (button != nullptr) {
            button->SetEnabled(enabled);
        }
    }
    // Forced, so enabling can take the slider out of the Disabled state.
    SetSliderState(enabled ? TILSliderState::Inactive : TILSliderState::Disabled, true);
    Invalidate();
}

void TILScrollBar::SetVisible(bool visible)
{
    fw::GraphicControl::SetVisible(visible);
    // The arrows are shown and hidden with the bar.
    for (TILButton* button : {leftUpButton_.Get(), rightDownButton_.Get()}) {
        if (button != nullptr) {
            button->SetVisible(visible);
        }
    }
}

void TILScrollBar::SetParent(fw::WinControl* parent)
{
    fw::GraphicControl::SetParent(parent);
    for (TILButton* button : {leftUpButton_.Get(), rightDownButton_.Get()}) {
        if (button != nullptr) {
            // The arrows follow the bar to its new parent, then everything is laid out again.
            button->SetParent(parent);
        }
    }
    Layout();
}

void TILScrollBar::Loaded()
{
    fw::GraphicControl::Loaded();
    // Re-applies the enabled state, so the arrows and the slider's state match the values loaded
    // after construction.
    SetEnabled(Enabled());
    Layout();
}

TILBrushControl* TILScrollBar::ParentControl() const
{
    // Null when the parent is not a TILBrushControl.
    return dynamic_cast<TILBrushControl*>(Parent());
}

// --- Mouse --------------------------------------------------------------------------------

void TILScrollBar::MouseDown(fw::MouseButton button, fw::ShiftState shift, int x, int y)
{
    const fw::WeakRef<TILScrollBar> self(this);
    fw::GraphicControl::MouseDown(button, shift, x, y);
    if (!self || button != fw::MouseButton::Left) {
        return;
    }
    const fw::Point point{x, y};
    // PageTick checks this point to tell whether the pointer still lies on the paged side.
    lastMouse_ = point;
    // The slider is tested first: a press on it enters the Down state, which drags, rather than
    // paging.
    if (OnSlider(point)) {
        SetSliderState(TILSliderState::Down);
    } else if (InPageArea(pageBefore_, point)) {
        PageBy(-1);
    } else if (InPageArea(pageAfter_, point)) {
        PageBy(1);
    }
}

void TILScrollBar::MouseMove(fw::ShiftState shift, int x, int y)
{
    const fw::WeakRef<TILScrollBar> self(this);
    fw::GraphicControl::MouseMove(shift, x, y);
    if (!self) {
        return;
    }
    const fw::Point point{x, y};
    if (slider_->state_ == TILSliderState::Down) {
        // Travel along the bar's axis since the last event: x going from 40 to 47 drags by 7
        // pixels.
        const int travel = kind_ == TScrollBarKind::Horizontal ? x - lastMouse_.X : y - lastMouse_.Y;
        lastMouse_ = point;
        DragBy(travel);
        return;
    }
    if (OnSlider(point)) {
        // Reaching the slider stops paging; with the left button held it enters Down and so starts
        // a drag.
        FreePageTimer();
        SetSliderState(shift.Contains(fw::ShiftFlag::Left) ? TILSliderState::Down : TILSliderState::Active);
    } else {
        SetSliderState(TILSliderState::Inactive);
    }
    lastMouse_ = point;
}

void TILScrollBar::MouseUp(fw::MouseButton button, fw::ShiftState shift, int x, int y)
{
    const fw::WeakRef<TILScrollBar> self(this);
    fw::GraphicControl::MouseUp(button, shift, x, y);
    if (!self || button != fw::MouseButton::Left) {
        return;
    }
    if (slider_->state_ == TILSliderState::Down) {
        // A drag may end away from the bar, where no mouse-leave will follow any more.
        const bool inside = x >= 0 && y >= 0 && x < Width() && y < Height();
        SetSliderState(inside ? TILSliderState::Active : TILSliderState::Inactive);
    }
    // Releasing the button always ends paging.
    FreePageTimer();
}

void TILScrollBar::CMMouseLeave(fw::Message& message)
{
    // A dragged slider keeps the mouse: the drag goes on when the pointer strays off the
    // bar and ends with the release.
    if (slider_->state_ != TILSliderState::Down) {
        SetSliderState(TILSliderState::Inactive);
    }
    fw::GraphicControl::CMMouseLeave(message);
}

// --- Painting -----------------------------------------------------------------------------

void TILScrollBar::Paint()
{
    fw::Canvas& canvas = Canvas();
    // Draws the whole bar, although the arrow buttons cover its two ends.
    background_->DrawSquare(canvas, fw::Rect{0, 0, Width() - 1, Height() - 1}, false, 0, TILBevelGap{},
                            background_->BevelWidth());
    PaintSlider(canvas);
}

void TILScrollBar::RepaintTrack()
{
    // Nothing is drawn without a parent, a size or a track.
    if (Parent() == nullptr || Width() <= 0 || Height() <= 0 || TrackLength() <= 0) {
        return;
    }
    // Drawn off screen first, as the whole bar, so that only the finished track goes onto
    // the bar: no flicker of a background without its slider.
    fw::Bitmap picture(Width(), Height());
    fw::Canvas offScreen(picture, EffectivePaintBackend());
    background_->DrawSquare(offScreen, fw::Rect{0, 0, Width() - 1, Height() - 1}, false, 0, TILBevelGap{},
                            background_->BevelWidth());
    PaintSlider(offScreen);
    // Only the track is copied onto the bar, so the areas under the arrows are left alone.
    const fw::Rect track = Exclusive(track_);
    Canvas().CopyRect(track, picture, track);
}

void TILScrollBar::PaintSlider(fw::Canvas& canvas)
{
    const fw::Rect& inclusive = slider_->rect_;
    // A slider of length 0 has Right below Left and is not drawn.
    if (inclusive.Right < inclusive.Left || inclusive.Bottom < inclusive.Top) {
        return;
    }
    const fw::Rect area = Exclusive(inclusive);
    slider_->Brush().PaintTo(canvas);
    canvas.FillRect(area);

    const bool framed = slider_->Framed();
    if (const fw::Bitmap* image = slider_->ImageForState(slider_->state_)) {
        // A framed slider keeps its picture one pixel inside the frame.
        const fw::Rect inside =
            framed ? fw::Rect{area.Left + 1, area.Top + 1, area.Right - 1, area.Bottom - 1} : area;
        // Centred in the slider. A larger picture gets a negative margin and is cut off by the
        // clip below.
        const int x = inside.Left + (inside.Width() - image->Width()) / 2;
        const int y = inside.Top + (inside.Height() - image->Height()) / 2;
        // A copy: the picture belongs to the image library and others draw it too.
        fw::Bitmap drawn = *image;
        const fw::Color transparent = slider_->Transparent();
        drawn.SetTransparent(transparent != fw::clNone);
        if (transparent != fw::clNone) {
            drawn.SetTransparentColor(fw::ColorToRGB(transparent));
        }
        // The clip is saved and restored so that later drawing on the same canvas is not confined
        // to the slider.
        const std::optional<fw::Region> savedClip = canvas.ClipRegion();
        canvas.IntersectClipRect(inside);
        canvas.Draw(x, y, drawn);
        canvas.SetClipRegion(savedClip);
    }
    if (framed) {
        // The edge is sunken only while the slider is pressed and Invert is set; otherwise it is
        // raised.
        const bool sunken = slider_->state_ == TILSliderState::Down && slider_->Invert();
        canvas.DrawEdge(area, sunken ? fw::BDR_SUNKENOUTER : fw::BDR_RAISEDINNER, fw::BF_RECT);
    }
}
