/*
 * Draws a small strip of two arrow buttons, split side by side or one above the other, and turns a
 * left press on either half into its previous or next event. nextForward_ decides which half
 * counts as Next, and ButtonAt, Paint and the press handling all follow that choice. SetCanScroll
 * greys out the arrow whose side cannot scroll, and the pressed half is drawn sunken until the
 * mouse is released.
 */
#include "controls/tab_scroll_arrows.h"

#include <array>

TILTabScrollArrows::TILTabScrollArrows(fw::Component* owner) : fw::CustomControl(owner)
{
    // Only the size changes here; the position stays where it is.
    SetBounds(Left(), Top(), 31, 16);
    SetColor(fw::clBtnFace);
}

void TILTabScrollArrows::SetVertical(bool vertical)
{
    vertical_ = vertical;
    Invalidate();
}

void TILTabScrollArrows::SetNextForward(bool forward)
{
    nextForward_ = forward;
    Invalidate();
}

void TILTabScrollArrows::SetCanScroll(bool previous, bool next)
{
    // Repaints only when either flag actually changes, so calling this on every tab change stays
    // cheap.
    if (previous != canPrevious_ || next != canNext_) {
        canPrevious_ = previous;
        canNext_ = next;
        Invalidate();
    }
}

fw::Rect TILTabScrollArrows::FirstButtonRect() const
{
    if (vertical_) {
        return fw::Rect{0, 0, Width(), Height() / 2};
    }
    // With an odd size the second half gets the extra pixel: a width of 31 gives the first half 0
    // to 15 and the second 15 to 31.
    return fw::Rect{0, 0, Width() / 2, Height()};
}

fw::Rect TILTabScrollArrows::SecondButtonRect() const
{
    if (vertical_) {
        return fw::Rect{0, Height() / 2, Width(), Height()};
    }
    return fw::Rect{Width() / 2, 0, Width(), Height()};
}

TILTabScrollArrows::Button TILTabScrollArrows::ButtonAt(fw::Point point) const
{
    const auto inside = [&point](const fw::Rect& rect) {
        // Right and Bottom are exclusive here, so the pixel at X = 15 of a 31-wide strip belongs
        // to the second half only.
        return point.X >= rect.Left && point.X < rect.Right && point.Y >= rect.Top && point.Y < rect.Bottom;
    };
    // The second button points forward (right or down).
    if (inside(SecondButtonRect())) {
        return nextForward_ ? Button::Next : Button::Previous;
    }
    if (inside(FirstButtonRect())) {
        return nextForward_ ? Button::Previous : Button::Next;
    }
    return Button::None;
}

void TILTabScrollArrows::MouseDown(fw::MouseButton button, fw::ShiftState shift, int x, int y)
{
    fw::WeakRef<TILTabScrollArrows> self(this);
    fw::CustomControl::MouseDown(button, shift, x, y);
    // The base handler may free this control, so the weak reference is checked before any member
    // is touched.
    if (!self || button != fw::MouseButton::Left) {
        return;
    }
    pressed_ = ButtonAt(fw::Point{x, y});
    Invalidate();
    // The handler may free this control (or its page control) before it returns.
    fw::NotifyEvent handler;
    if (pressed_ == Button::Next) {
        handler = onNext_.Get();
    } else if (pressed_ == Button::Previous) {
        handler = onPrevious_.Get();
    }
    if (handler) {
        handler(this);
    }
}

void TILTabScrollArrows::MouseUp(fw::MouseButton button, fw::ShiftState shift, int x, int y)
{
    // The pressed look is cleared before the base handler runs.
    if (pressed_ != Button::None) {
        pressed_ = Button::None;
        Invalidate();
    }
    fw::CustomControl::MouseUp(button, shift, x, y);
}

void TILTabScrollArrows::Paint()
{
    const bool secondIsNext = nextForward_;
    const Button first = secondIsNext ? Button::Previous : Button::Next;
    const Button second = secondIsNext ? Button::Next : Button::Previous;
    const auto active = [this](Button button) { return button == Button::Next ? canNext_ : canPrevious_; };
    PaintButton(FirstButtonRect(), false, pressed_ == first, active(first));
    PaintButton(SecondButtonRect(), true, pressed_ == second, active(second));
}

void TILTabScrollArrows::PaintButton(const fw::Rect& rect, bool pointsForward, bool pressed, bool active)
{
    fw::Canvas& canvas = Canvas();
    canvas.Brush() = fw::Brush{fw::clBtnFace, fw::BrushStyle::Solid, nullptr};
    canvas.FillRect(rect);
    canvas.DrawEdge(rect, pressed ? fw::EDGE_SUNKEN : fw::EDGE_RAISED, fw::BF_RECT);

    // A small solid triangle in the middle, pointing along the strip.
    const int shift = pressed ? 1 : 0;
    // A pressed button moves its triangle one pixel down and right, so it seems to sink with the
    // edge.
    const int cx = (rect.Left + rect.Right) / 2 + shift;
    const int cy = (rect.Top + rect.Bottom) / 2 + shift;
    std::array<fw::Point, 3> points;
    if (vertical_) {
        const int tip = pointsForward ? cy + 2 : cy - 2;
        const int base = pointsForward ? cy - 1 : cy + 1;
        points = {fw::Point{cx - 3, base}, fw::Point{cx + 3, base}, fw::Point{cx, tip}};
    } else {
        // For the rectangle 0 to 15, cx is 7: a forward triangle has its base at 6 and its tip at
        // 9.
        const int tip = pointsForward ? cx + 2 : cx - 2;
        const int base = pointsForward ? cx - 1 : cx + 1;
        points = {fw::Point{base, cy - 3}, fw::Point{base, cy + 3}, fw::Point{tip, cy}};
    }
    // An arrow that cannot scroll is drawn in the shadow colour instead of the text colour.
    const fw::Color ink = active ? fw::clBtnText : fw::clBtnShadow;
    canvas.Pen() = fw::Pen{ink, 1, fw::PenStyle::Solid, fw::PenMode::Copy};
    canvas.Brush() = fw::Brush{ink, fw::BrushStyle::Solid, nullptr};
    canvas.Polygon(points);
}
