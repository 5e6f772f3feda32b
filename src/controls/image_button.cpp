/*
 * Runs the image button: choosing a picture when some are empty, state changes, hit tests against
 * the drawn picture, press, release and move handling, the repeat timer and painting. Left-button
 * messages go through Dispatch to PressLeft and ReleaseLeft, which set the state and start or stop
 * the repeat. RepeatTick clicks once and then fires OnRepeatDown, and Click skips the click the
 * repeat already gave. Paint records the shown picture and its origin, which HitTest reads, so
 * hits follow the last paint. repeatGeneration_ lets a tick see whether its handlers stopped,
 * restarted or freed the timer.
 */
#include "controls/image_button.h"

#include "foundation/text_drawing.h"

// Example with only the inactive picture set and state Repeat: no repeat picture, so downChoice;
// no down picture, so activeChoice; no active picture, so Inactive, which is present and returned.
std::optional<TILButtonState> ButtonPictureFor(TILButtonState state,
                                               const std::function<bool(TILButtonState)>& present)
{
    // Yields the asked state itself only when its picture is present.
    const auto own = [&](TILButtonState which) -> std::optional<TILButtonState> {
        if (present(which)) {
            return which;
        }
        return std::nullopt;
    };
    // activeChoice never calls back into inactiveChoice or downChoice, so the fall-back chains
    // always end.
    const auto activeChoice = [&]() -> std::optional<TILButtonState> {
        if (auto active = own(TILButtonState::Active)) {
            return active;
        }
        return own(TILButtonState::Inactive);
    };
    const auto inactiveChoice = [&]() -> std::optional<TILButtonState> {
        if (auto inactive = own(TILButtonState::Inactive)) {
            return inactive;
        }
        return activeChoice();
    };
    const auto downChoice = [&]() -> std::optional<TILButtonState> {
        if (auto down = own(TILButtonState::Down)) {
            return down;
        }
        return activeChoice();
    };
    switch (state) {
    case TILButtonState::Inactive: return inactiveChoice();
    case TILButtonState::Active: return activeChoice();
    case TILButtonState::Down: return downChoice();
    case TILButtonState::Disabled:
        if (auto disabled = own(TILButtonState::Disabled)) {
            return disabled;
        }
        return inactiveChoice();
    case TILButtonState::Repeat:
        if (auto repeat = own(TILButtonState::Repeat)) {
            return repeat;
        }
        return downChoice();
    }
    // Reached only for a value outside the enumerators.
    return std::nullopt;
}

TILButton::TILButton(fw::Component* owner) : fw::GraphicControl(owner)
{
    brush_.SetColour(fw::clBtnFace);
    // Any change of the fill brush repaints the button.
    brush_.SetOnBrushChange([this](fw::Object*) { Invalidate(); });
    fw::ControlStyle style = ControlStyle();
    style.Exclude(fw::ControlStyleFlag::DoubleClicks);
    SetControlStyle(style);
    SetBounds(Left(), Top(), 21, 21);
    // Only a windowed owner can be the parent; with any other owner the button stays without a
    // parent until one is set.
    if (auto* windowed = dynamic_cast<fw::WinControl*>(owner)) {
        SetParent(windowed);
    }
}

TILButton::~TILButton()
{
    // Cleared first, so a brush change while the members are destroyed does not call Invalidate on
    // a button being torn down.
    brush_.SetOnBrushChange(nullptr);
    // May run inside the timer's own tick (a click handler that frees the button): the
    // clock notices the timer is gone.
    repeatTimer_.reset();
}

// --- State --------------------------------------------------------------------------------

void TILButton::SetState(TILButtonState state)
{
    if (!Enabled()) {
        state = TILButtonState::Disabled;
    }
    if (state == state_) {
        return;
    }
    state_ = state;
    // StopRepeat advances the generation, so a tick whose handlers changed the state does not
    // re-arm the timer.
    if (state != TILButtonState::Down && state != TILButtonState::Repeat) {
        StopRepeat();
    }
    Invalidate();
}

void TILButton::SetEnabled(bool enabled)
{
    if (enabled == Enabled()) {
        return;
    }
    fw::GraphicControl::SetEnabled(enabled);
    // Runs after the base call so SetState already sees the new Enabled; in the other order,
    // enabling would be forced back to Disabled.
    SetState(enabled ? TILButtonState::Inactive : TILButtonState::Disabled);
    Invalidate();
}

// --- Looks --------------------------------------------------------------------------------

void TILButton::SetFramed(bool framed)
{
    framed_ = framed;
    Invalidate();
}

void TILButton::SetAutoFrame(bool autoFrame)
{
    autoFrame_ = autoFrame;
    Invalidate();
}

void TILButton::SetBrush(const TILBrush& brush)
{
    brush_.Assign(&brush);
    Invalidate();
}

void TILButton::SetWrapCaption(bool wrap)
{
    wrapCaption_ = wrap;
    Invalidate();
}

void TILButton::SetAlignHorz(THCanvasTextPosition align)
{
    alignHorz_ = align;
    Invalidate();
}

void TILButton::SetAlignVert(TVCanvasTextPosition align)
{
    alignVert_ = align;
    Invalidate();
}

void TILButton::SetHorzMargin(int margin)
{
    horzMargin_ = margin;
    Invalidate();
}

void TILButton::SetVertMargin(int margin)
{
    vertMargin_ = margin;
    Invalidate();
}

void TILButton::SetImgShiftDownX(int shift)
{
    imgShiftDownX_ = shift;
    Invalidate();
}

void TILButton::SetImgShiftDownY(int shift)
{
    imgShiftDownY_ = shift;
    Invalidate();
}

void TILButton::SetPicture(fw::Bitmap& picture, const fw::Bitmap& image)
{
    // Guards against assigning a bitmap to itself, as in SetImageDown(ImageDown()).
    if (&picture != &image) {
        picture.Assign(image);
    }
    Invalidate();
}

void TILButton::SetImageInactive(const fw::Bitmap& image)
{
    SetPicture(imageInactive_, image);
}

void TILButton::SetImageActive(const fw::Bitmap& image)
{
    SetPicture(imageActive_, image);
}

void TILButton::SetImageDown(const fw::Bitmap& image)
{
    SetPicture(imageDown_, image);
}

void TILButton::SetImageDisabled(const fw::Bitmap& image)
{
    SetPicture(imageDisabled_, image);
}

void TILButton::SetImageRepeat(const fw::Bitmap& image)
{
    SetPicture(imageRepeat_, image);
}

void TILButton::SetTransparent(fw::Color colour)
{
    transparent_ = colour;
    Invalidate();
}

void TILButton::SetReactTransparent(bool react)
{
    // Affects only hit tests, so nothing is repainted.
    reactTransparent_ = react;
}

void TILButton::SetKeepDown(bool keepDown)
{
    keepDown_ = keepDown;
}

// --- Pictures and hits ----------------------------------------------------------------------

fw::Bitmap* TILButton::PictureFor(TILButtonState state)
{
    const auto picture = [this](TILButtonState which) -> fw::Bitmap& {
        switch (which) {
        case TILButtonState::Inactive: return imageInactive_;
        case TILButtonState::Active: return imageActive_;
        case TILButtonState::Down: return imageDown_;
        case TILButtonState::Disabled: return imageDisabled_;
        case TILButtonState::Repeat: return imageRepeat_;
        }
        // Reached only for a value outside the enumerators.
        return imageInactive_;
    };
    const std::optional<TILButtonState> source =
        ButtonPictureFor(state, [&](TILButtonState which) { return !picture(which).Empty(); });
    return source ? &picture(*source) : nullptr;
}

const fw::Bitmap* TILButton::ImageForState(TILButtonState state) const
{
    // Choosing a picture changes nothing; the non-const form exists for painting, which
    // sets the chosen picture's transparency.
    return const_cast<TILButton*>(this)->PictureFor(state);
}

bool TILButton::HitTest(int x, int y) const
{
    // Uses the picture and origin of the last paint; before any paint, or when none was drawn, the
    // whole client area counts.
    if (shownImage_ != nullptr && transparent_ != fw::clNone && !reactTransparent_) {
        const int imageX = x - shownOrigin_.X;
        const int imageY = y - shownOrigin_.Y;
        // A point inside the client area but beside the picture misses.
        if (!shownImage_->Contains(imageX, imageY)) {
            return false;
        }
        return shownImage_->Pixel(imageX, imageY) != (fw::ColorToRGB(transparent_) & fw::Bitmap::White);
    }
    // Half-open bounds: a button 21 wide reacts for x from 0 to 20.
    return x >= 0 && y >= 0 && x < Width() && y < Height();
}

// --- Repeat -------------------------------------------------------------------------------

bool TILButton::Repeating() const
{
    return repeatTimer_ != nullptr && repeatTimer_->Enabled();
}

void TILButton::StartRepeat()
{
    if (repeatTimer_ == nullptr) {
        // Made on first use and kept disabled until the interval below is set.
        repeatTimer_ = std::make_unique<fw::Timer>();
        repeatTimer_->SetEnabled(false);
        repeatTimer_->SetOnTimer([this](fw::Object*) { RepeatTick(); });
    }
    // Any tick already running sees a new generation and leaves the restart to this call.
    ++repeatGeneration_;
    repeatTimer_->SetInterval(repeatInitial_);
    // Makes the first tick deliver the click rather than OnRepeatDown.
    firstTick_ = true;
    repeatTimer_->SetEnabled(true);
}

void TILButton::StopRepeat()
{
    if (repeatTimer_ != nullptr) {
        ++repeatGeneration_;
        repeatTimer_->SetEnabled(false);
    }
}

void TILButton::FreeRepeatTimer()
{
    if (repeatTimer_ != nullptr) {
        ++repeatGeneration_;
        // Resetting also makes Click's repeat check see no timer.
        repeatTimer_.reset();
    }
}

void TILButton::RepeatTick()
{
    // Handlers may free the button; the weak reference tells so before any member is touched
    // again.
    const fw::WeakRef<TILButton> self(this);
    // Stopped while handlers run, so no tick comes in again meanwhile.
    repeatTimer_->SetEnabled(false);
    // On the first tick, a plain button turns Down into Repeat; a KeepDown button stays Down.
    // Repeat keeps the timer, as SetState stops it only outside Down and Repeat.
    if (!keepDown_ && state_ == TILButtonState::Down) {
        SetState(TILButtonState::Repeat);
    }
    // Whatever the handlers do to the repeat (stop it by a change of state, free it by
    // the mouse leaving, start it anew) wins over the restart below.
    const std::uint64_t generation = repeatGeneration_;
    if (firstTick_) {
        if (state_ == TILButtonState::Down || state_ == TILButtonState::Repeat) {
            // Cleared first, so a release handled while the click runs finds the click
            // delivered and adds none of its own.
            firstTick_ = false;
            FireClick();
            if (!self) {
                return;
            }
        }
    } else if (state_ == TILButtonState::Repeat) {
        FireRepeatDown();
        if (!self) {
            return;
        }
    }
    // Re-arms only when no handler touched the repeat and the timer still exists.
    if (generation != repeatGeneration_ || repeatTimer_ == nullptr) {
        return;
    }
    // Later ticks use the shorter interval: with 500 and 200, the click comes at 500 ms and
    // OnRepeatDown at 700, 900 and so on.
    repeatTimer_->SetInterval(repeatInterval_);
    repeatTimer_->SetEnabled(true);
}

void TILButton::FireClick()
{
    // A copy: the handler may free the button, and with it the event it runs from.
    const fw::NotifyEvent handler = OnClick();
    if (handler) {
        handler(this);
    }
}

void TILButton::FireRepeatDown()
{
    // Copied for the same reason as in FireClick.
    const fw::NotifyEvent handler = onRepeatDown_.Get();
    if (handler) {
        handler(this);
    }
}

// --- Input --------------------------------------------------------------------------------

void TILButton::Dispatch(fw::Message& message)
{
    switch (message.Msg) {
    case fw::WM_LBUTTONDOWN:
    // A quick second press is handled as an ordinary press.
    case fw::WM_LBUTTONDBLCLK:
        PressLeft(message);
        return;
    case fw::WM_LBUTTONUP:
        ReleaseLeft(message);
        return;
    default:
        fw::GraphicControl::Dispatch(message);
        return;
    }
}

void TILButton::PressLeft(fw::Message& message)
{
    const fw::Point at = fw::UnpackPoint(message.LParam);
    // Stored for Click, which tests the last known mouse position.
    lastMouse_ = at;
    if (!HitTest(at.X, at.Y)) {
        // A press on a transparent pixel or outside the picture goes to the framework with the
        // state unchanged.
        fw::GraphicControl::Dispatch(message);
        return;
    }
    // Lets Click tell whether a KeepDown button was already down before this press.
    stateBeforePress_ = state_;
    SetState(TILButtonState::Down);
    const fw::WeakRef<TILButton> self(this);
    fw::GraphicControl::Dispatch(message);
    if (!self) {
        return;
    }
    // The framework's handlers may have changed the state or started a repeat; the repeat starts
    // only if the button is still Down and none runs.
    if (state_ == TILButtonState::Down && allowRepeat_ && !Repeating()) {
        StartRepeat();
    }
}

void TILButton::ReleaseLeft(fw::Message& message)
{
    const fw::Point at = fw::UnpackPoint(message.LParam);
    lastMouse_ = at;
    StopRepeat();
    // A KeepDown button released over itself while Down stays Down. On its next press
    // stateBeforePress_ is Down, so Click brings it up.
    if (!(HitTest(at.X, at.Y) && keepDown_ && state_ == TILButtonState::Down)) {
        SetState(TILButtonState::Inactive);
    }
    // The framework's release: Click (which may free the button), then MouseUp.
    fw::GraphicControl::Dispatch(message);
}

void TILButton::MouseMove(fw::ShiftState shift, int x, int y)
{
    lastMouse_ = fw::Point{x, y};
    // A kept-down button ignores mouse movement.
    if (!(keepDown_ && state_ == TILButtonState::Down)) {
        if (!HitTest(x, y)) {
            SetState(TILButtonState::Inactive);
        } else if (state_ == TILButtonState::Inactive) {
            // Only from Inactive: entering with the left button held presses, entering without it
            // highlights, and a button already Active or Down keeps its state.
            SetState(shift.Contains(fw::ShiftFlag::Left) ? TILButtonState::Down : TILButtonState::Active);
        }
    }
    fw::GraphicControl::MouseMove(shift, x, y);
}

void TILButton::CMMouseLeave(fw::Message& message)
{
    if (!(keepDown_ && state_ == TILButtonState::Down)) {
        SetState(TILButtonState::Inactive);
    }
    // Freeing the timer advances the generation, so a tick running now does not re-arm it.
    FreeRepeatTimer();
    fw::GraphicControl::CMMouseLeave(message);
}

void TILButton::Click()
{
    StopRepeat();
    // A timer that exists with firstTick_ cleared means the repeat's first tick already fired
    // OnClick.
    if (repeatTimer_ != nullptr && !firstTick_) {
        return; // the repeat's first tick clicked already
    }
    // A release off the reacting area gives no click.
    if (!HitTest(lastMouse_.X, lastMouse_.Y)) {
        return;
    }
    const bool wasDown = stateBeforePress_ == TILButtonState::Down;
    const fw::WeakRef<TILButton> self(this);
    FireClick();
    if (!self) {
        return;
    }
    // A KeepDown button that was down before this press comes up after its click.
    if (keepDown_ && wasDown) {
        SetState(TILButtonState::Inactive);
    }
}

// --- Painting -----------------------------------------------------------------------------

void TILButton::Paint()
{
    fw::Canvas& canvas = Canvas();
    const fw::Rect client = ClientRect();
    // The brush covers the whole client area first, since the picture and caption may leave parts
    // of it bare.
    brush_.PaintTo(canvas);
    canvas.FillRect(client);

    fw::Bitmap* image = PictureFor(state_);
    // Recorded for HitTest, even when no picture is drawn.
    shownImage_ = image;
    if (image != nullptr) {
        image->SetTransparent(transparent_ != fw::clNone);
        if (transparent_ != fw::clNone) {
            image->SetTransparentColor(fw::ColorToRGB(transparent_));
        }
        // Centred by integer division: a 16-pixel picture on a 21-pixel button starts at x 2, and
        // at x 3 with the default down shift of 1.
        int x = (Width() - image->Width()) / 2;
        int y = (Height() - image->Height()) / 2;
        if (state_ == TILButtonState::Down || state_ == TILButtonState::Repeat) {
            x += imgShiftDownX_;
            y += imgShiftDownY_;
        }
        shownOrigin_ = fw::Point{x, y};
        canvas.Draw(x, y, *image);
    }

    if (!Caption().empty()) {
        PaintCaption(canvas);
    }

    const bool pressed = state_ == TILButtonState::Down || state_ == TILButtonState::Repeat;
    if (framed_ || (autoFrame_ && (pressed || state_ == TILButtonState::Active))) {
        // Sunken while down or repeating, raised when framed by hover or by Framed.
        canvas.DrawEdge(client, pressed ? fw::BDR_SUNKENOUTER : fw::BDR_RAISEDINNER, fw::BF_RECT);
    }
}

void TILButton::PaintCaption(fw::Canvas& canvas)
{
    canvas.Font() = Font();
    // A clear brush so the caption does not paint a background over the picture.
    canvas.Brush().Style = fw::BrushStyle::Clear;
    canvas.Brush().Bitmap = nullptr;
    // The frame takes one pixel: a framed button 21 wide with margin 2 gets text between x 3 and
    // 18.
    const int frame = framed_ ? 1 : 0;
    const int left = frame + horzMargin_;
    const int top = frame + vertMargin_;
    const int right = Width() - frame - horzMargin_;
    const int bottom = Height() - frame - vertMargin_;
    const auto vertical = static_cast<TextAlignment>(alignVert_);
    const auto horizontal = static_cast<TextAlignment>(alignHorz_);
    if (!Enabled()) {
        // Embossed: a light copy one pixel down and right under the shadow-coloured text.
        canvas.Font().Color = fw::clBtnHighlight;
        DrawWrappedTextAt(canvas, left, top, right, bottom, 1, 1, wrapCaption_, vertical, horizontal, Caption());
        // The shadow-coloured copy drawn next goes on top of the light one; when enabled, that
        // draw uses the font's own colour.
        canvas.Font().Color = fw::clBtnShadow;
    }
    DrawWrappedTextAt(canvas, left, top, right, bottom, 0, 0, wrapCaption_, vertical, horizontal, Caption());
}
