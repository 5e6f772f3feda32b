/*
 * Drives a control tree with synthetic mouse and key input through an InputRouter on a virtual
 * clock. The constructor installs the clock scope, a fake paint backend when none is set, and the
 * router, and makes a window surface active. Each input method updates the tracked pointer, held
 * buttons or modifiers, passes the event on with their combined state, then calls Settle to
 * deliver posted messages and pending paints. The destructor drops the router first and removes
 * the backend only if it is still the default.
 */
#include "framework/gui/test_driver.h"

#include <algorithm>
#include <cstdlib>

#include "framework/core/encoding.h"

namespace fw {

namespace {

// SetModifiers masks with this set, so mouse button flags never enter modifiers_.
const ShiftState ModifierKeys{ShiftFlag::Shift, ShiftFlag::Alt, ShiftFlag::Ctrl};

ShiftFlag FlagOf(MouseButton button)
{
    switch (button) {
    case MouseButton::Right: return ShiftFlag::Right;
    case MouseButton::Middle: return ShiftFlag::Middle;
    // Any other button is tracked as the left one.
    default: return ShiftFlag::Left;
    }
}

// One step from `from` towards `to`, at most `step` along each axis.
int StepTowards(int from, int to, int step)
{
    // From 0 towards 10 in steps of 3 gives 3; from 9 it gives 10.
    return from + std::clamp(to - from, -step, step);
}

} // namespace

TestDriver::TestDriver(Control& surface, std::int64_t startTime)
    : surface_(&surface), clock_(startTime), clockScope_(std::make_unique<ScopedClock>(clock_))
{
    if (DefaultPaintBackend() == nullptr) {
        backend_ = std::make_unique<FakePaintBackend>();
        SetDefaultPaintBackend(backend_.get());
    }
    router_ = std::make_unique<InputRouter>();
    if (auto* window = dynamic_cast<WinControl*>(&surface)) {
        router_->ActivateSurface(window);
    }
}

TestDriver::~TestDriver()
{
    router_.reset();
    // The default is cleared only while it is still this driver's backend, so one installed by
    // someone else in the meantime stays.
    if (backend_ != nullptr && DefaultPaintBackend() == backend_.get()) {
        SetDefaultPaintBackend(nullptr);
    }
}

void TestDriver::SetSurface(Control& surface)
{
    surface_ = &surface;
    // (-1, -1) is off the surface, so the next press or wheel first sends a move to its point.
    pointer_ = Point{-1, -1};
    buttons_ = ShiftState{};
    if (auto* window = dynamic_cast<WinControl*>(&surface)) {
        router_->ActivateSurface(window);
    }
}

void TestDriver::Settle()
{
    ProcessPostedMessages();
    PaintPendingControls();
}

void TestDriver::Advance(std::int64_t ms)
{
    clock_.Advance(ms);
    Settle();
}

// --- Mouse --------------------------------------------------------------------------------------

void TestDriver::MoveTo(Point point)
{
    pointer_ = point;
    router_->MouseMove(*surface_, point, State());
    Settle();
}

void TestDriver::Press(Point point, MouseButton button)
{
    if (point != pointer_) {
        MoveTo(point);
    }
    // The button joins the held set before MouseDown, so the event reports it held; Release
    // removes it before MouseUp.
    buttons_.Include(FlagOf(button));
    router_->MouseDown(*surface_, point, button, State());
    Settle();
}

void TestDriver::Release(Point point, MouseButton button)
{
    if (point != pointer_) {
        MoveTo(point);
    }
    buttons_.Exclude(FlagOf(button));
    router_->MouseUp(*surface_, point, button, State());
    Settle();
}

void TestDriver::Click(Point point, MouseButton button)
{
    Press(point, button);
    Release(point, button);
}

void TestDriver::DoubleClick(Point point, MouseButton button)
{
    // The virtual clock does not move, so both clicks happen at the same time.
    Click(point, button);
    Click(point, button);
}

void TestDriver::DragMouse(Point from, Point to, int step, MouseButton button)
{
    // A step below 1 would never reach `to`. From (0, 0) to (5, 2) with step 2 the moves go to (2,
    // 2), (4, 2) and (5, 2).
    step = std::max(step, 1);
    Press(from, button);
    Point at = from;
    while (at != to) {
        at = Point{StepTowards(at.X, to.X, step), StepTowards(at.Y, to.Y, step)};
        MoveTo(at);
    }
    Release(to, button);
}

bool TestDriver::Wheel(Point point, int notches)
{
    if (point != pointer_) {
        MoveTo(point);
    }
    // Each notch is 120 units: 2 notches send 240, -1 sends -120.
    const bool handled = router_->MouseWheel(*surface_, point, notches * 120, State());
    Settle();
    return handled;
}

void TestDriver::Leave()
{
    pointer_ = Point{-1, -1};
    router_->MouseExit(*surface_);
    Settle();
}

Point TestDriver::PointOf(const Control& control, Point clientPoint) const
{
    // Goes through screen coordinates, so the control may sit anywhere below the surface.
    return surface_->ScreenToClient(control.ClientToScreen(clientPoint));
}

Point TestDriver::CentreOf(const Control& control) const
{
    return PointOf(control, Point{control.Width() / 2, control.Height() / 2});
}

// --- Keys ---------------------------------------------------------------------------------------

void TestDriver::SetModifiers(ShiftState modifiers)
{
    modifiers_ = modifiers & ModifierKeys;
}

void TestDriver::KeyDown(int key)
{
    KeyDown(key, CharacterOf(key, modifiers_));
}

void TestDriver::KeyDown(int key, char32_t character)
{
    router_->KeyDown(key, State(), character);
    Settle();
}

void TestDriver::KeyUp(int key)
{
    router_->KeyUp(key, State());
    Settle();
}

void TestDriver::PressKey(int key)
{
    KeyDown(key);
    KeyUp(key);
}

void TestDriver::PressKey(int key, ShiftState modifiers)
{
    // The previous modifiers come back after this one key.
    const ShiftState held = modifiers_;
    SetModifiers(modifiers);
    PressKey(key);
    modifiers_ = held;
}

void TestDriver::Type(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t character = DecodeUtf8(text, pos);
        int key = VK_PACKET;
        ShiftState modifiers;
        // Letters use the upper-case letter's key code, 'c' giving key 'C'; capitals add Shift.
        // The modifiers held so far are replaced for this key, so a held Ctrl does not turn typed
        // text into control characters.
        if (character >= U'a' && character <= U'z') {
            key = static_cast<int>(character - U'a') + 'A';
        } else if (character >= U'A' && character <= U'Z') {
            key = static_cast<int>(character);
            modifiers = ShiftFlag::Shift;
        } else if ((character >= U'0' && character <= U'9') || character == U' ') {
            key = static_cast<int>(character);
        }
        const ShiftState held = modifiers_;
        modifiers_ = modifiers;
        KeyDown(key, character);
        KeyUp(key);
        modifiers_ = held;
    }
}

char32_t TestDriver::CharacterOf(int key, ShiftState modifiers)
{
    if (key >= 'A' && key <= 'Z') {
        // Ctrl with a letter types control characters 1 to 26: Ctrl+C gives 3.
        if (modifiers.Contains(ShiftFlag::Ctrl)) {
            return static_cast<char32_t>(key - 'A' + 1);
        }
        return static_cast<char32_t>(modifiers.Contains(ShiftFlag::Shift) ? key : key - 'A' + 'a');
    }
    // With Ctrl, keys other than letters type nothing.
    if (modifiers.Contains(ShiftFlag::Ctrl)) {
        return 0;
    }
    if ((key >= '0' && key <= '9') || key == VK_SPACE) {
        return static_cast<char32_t>(key);
    }
    switch (key) {
    case VK_RETURN: return U'\r';
    case VK_ESCAPE: return U'\x1b';
    case VK_TAB: return U'\t';
    case VK_BACK: return U'\b';
    default: return 0;
    }
}

} // namespace fw
