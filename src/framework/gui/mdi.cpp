/*
 * Manages the MDI client area: it keeps the MDI child forms in stacking order, tracks the active
 * one through a weak reference and places children by window state. The form reports events
 * through the private notifications (ChildShown, ChildHidden, ChildGoing, ChangeWindowState,
 * PlaceNewChild). These go through Activate, SetActive and ActivateNext, which run DoDeactivate on
 * the old child before DoActivate on the new one and can move keyboard focus. ApplyWindowState
 * saves normal bounds and hands out icon slots, and AlignControls re-places maximised and
 * minimised children on resize. Removing the active child takes two steps: ChildGoing records it,
 * and Dispatch activates the next one once the list-change message shows the child has left.
 */
#include "framework/gui/mdi.h"

#include <algorithm>

namespace fw {

namespace {

// floor(sqrt(n)) for the grid of more than three tiled children.
int GridLines(int n)
{
    int lines = 1;
    // Grows while the next square still fits. For n = 10: 4 <= 10 gives 2, 9 <= 10 gives 3, and 16
    // > 10 stops, so the result is 3.
    while ((lines + 1) * (lines + 1) <= n) {
        ++lines;
    }
    return lines;
}

// Of n cascaded windows of this size, how many fit along the diagonal before the next one
// would stick out of the area.
int CascadeSlots(const Rect& area, int width, int height)
{
    // Counts whole steps of spare room in each direction. For example, an area 500x400, a window
    // 400x300 and a step of 25 give 4 across and 4 down.
    const int across = (area.Width() - width) / MdiClient::CascadeStep;
    const int down = (area.Height() - height) / MdiClient::CascadeStep;
    // The smaller direction decides. The window at offset 0 always counts, and a window larger
    // than the area clamps to one slot, so callers' modulo by this value never divides by zero.
    return 1 + std::max(0, std::min(across, down));
}

} // namespace

MdiClient::MdiClient(Form& form) : WinControl(nullptr), form_(form)
{
    SetColor(clAppWorkSpace);
    SetParent(&form);
    SetAlign(fw::Align::Client);
}

MdiClient::~MdiClient()
{
    // Set before the children are deleted, so BeingDestroyed is true while their destructors
    // report leaving, and Dispatch does not activate a child that is about to be deleted.
    closing_ = true;
    // The children go while this part still exists: their destructors tell it they leave.
    while (ControlCount() > 0) {
        // Deletes the topmost first. The loop ends only because each child's destructor takes it
        // out of ControlList.
        Control* last = ControlList().back();
        delete last;
    }
}

bool MdiClient::BeingDestroyed() const
{
    // closing_ covers this destructor; the Destroying flag covers a teardown started from the base
    // class or the parent.
    return closing_ || ControlState().Contains(ControlStateFlag::Destroying);
}

std::vector<Form*> MdiClient::Children() const
{
    std::vector<Form*> children;
    const std::vector<Control*>& list = ControlList();
    // Walks backwards because the last control is on top. Children marked going are left out, so
    // they are never re-activated, tiled or counted for icon slots.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        auto* form = dynamic_cast<Form*>(*it);
        if (form != nullptr && form->IsMdiChild() && !form->mdiGoing_) {
            children.push_back(form);
        }
    }
    return children;
}

std::vector<Form*> MdiClient::ShownChildren() const
{
    std::vector<Form*> shown = Children();
    shown.erase(std::remove_if(shown.begin(), shown.end(), [](const Form* form) { return !form->Visible(); }),
                shown.end());
    return shown;
}

// --- Activation --------------------------------------------------------------------------------

void MdiClient::Activate(Form& child, bool moveFocus)
{
    if (child.mdiGoing_ || child.Parent() != this) {
        return;
    }
    // Qualified call: Control's own BringToFront runs, bypassing any override in Form.
    child.Control::BringToFront();
    if (child.Visible()) {
        SetActive(&child, moveFocus);
    }
}

void MdiClient::SetActive(Form* child, bool moveFocus)
{
    // The old reference is kept so each later step re-reads it. A child freed by an earlier
    // handler then reads as null and is skipped.
    WeakRef<Form> old = active_;
    WeakRef<Form> next(child);
    if (old.Get() != child) {
        active_ = next;
        Form* previous = old.Get();
        // One maximised child at a time: a maximised active child hands its state on.
        if (previous != nullptr && child != nullptr && previous->windowState_ == WindowState::Maximized
            && child->windowState_ != WindowState::Minimized) {
            ApplyWindowState(*child, WindowState::Maximized);
            ApplyWindowState(*previous, WindowState::Normal);
        }
        if (previous != nullptr && !previous->mdiGoing_) {
            previous->Invalidate();
        }
        if (child != nullptr) {
            child->Invalidate();
        }
        // DoDeactivate on the leaving child runs before DoActivate on the arriving one.
        if (Form* leaving = old.Get(); leaving != nullptr && !leaving->mdiGoing_) {
            leaving->DoDeactivate();
        }
        // If the deactivate handler activated some other child, active_ no longer matches and this
        // child's activation is skipped.
        if (Form* arriving = next.Get(); arriving != nullptr && active_.Get() == arriving) {
            arriving->DoActivate();
        }
    }
    // Runs even when the child was already active, so activating the current child still brings
    // focus back to it.
    Form* focused = next.Get();
    if (!moveFocus || focused == nullptr || active_.Get() != focused) {
        return;
    }
    WinControl* target = focused->ActiveControl();
    // Falls back to the form itself when its ActiveControl is missing, is the form, lies outside
    // it or cannot take focus.
    if (target == nullptr || target == focused || !focused->ContainsControl(target) || !target->CanFocus()) {
        if (focused->CanFocus() && !focused->Focused()) {
            focused->WinControl::SetFocus();
        }
    } else if (!target->Focused()) {
        target->SetFocus();
    }
}

void MdiClient::ActivateNext(const Form* leaving, bool skipMinimized, bool moveFocus)
{
    // Topmost first, so the next child in stacking order wins.
    for (Form* candidate : ShownChildren()) {
        if (candidate != leaving && !(skipMinimized && candidate->windowState_ == WindowState::Minimized)) {
            SetActive(candidate, moveFocus);
            return;
        }
    }
    // Minimising the last child that is not minimised leaves it active, as the window
    // system does; a child that went leaves none.
    if (!skipMinimized) {
        SetActive(nullptr, false);
    }
}

// --- What the children tell -----------------------------------------------------------------------

void MdiClient::ChildShown(Form& child)
{
    Activate(child, true);
}

void MdiClient::ChildHidden(Form& child)
{
    if (active_.Get() == &child) {
        // Minimised children may take over here. If no shown child is left, none is active.
        ActivateNext(&child, false, true);
    }
}

void MdiClient::ChildGoing(Form& child)
{
    // Marked first, so Children() and ShownChildren() drop the child at once.
    child.mdiGoing_ = true;
    if (active_.Get() != &child) {
        return;
    }
    // Cleared without calling SetActive, so no DoDeactivate runs on a child that is being torn
    // down.
    active_.Reset();
    // The next child becomes active once this one is gone: until it has left the list of
    // children, whatever the next child's activation sets off (a re-layout of the parent)
    // could still reach the child going, whose own class's part is gone already.
    activeGoing_ = &child;
}

void MdiClient::Dispatch(Message& message)
{
    // Base handling runs first, so the control list is already updated when the next child is
    // chosen.
    WinControl::Dispatch(message);
    // Waits for the change notice whose LParam is 0 and whose WParam equals the recorded pointer.
    // The pointer is only compared as an integer.
    if (message.Msg == CM_CONTROLLISTCHANGE && message.LParam == 0 && activeGoing_ != nullptr
        && message.WParam == reinterpret_cast<std::intptr_t>(activeGoing_)) {
        activeGoing_ = nullptr;
        // No focus moves: the control that had it went with the child.
        if (!BeingDestroyed()) {
            ActivateNext(nullptr, false, false);
        }
    }
}

void MdiClient::ChangeWindowState(Form& child, WindowState state)
{
    // An unchanged state returns early, so a repeated request neither re-applies bounds nor
    // re-activates.
    if (child.windowState_ == state) {
        return;
    }
    ApplyWindowState(child, state);
    // A hidden or going child still gets its new state and bounds, but the active child stays as
    // it is.
    if (!child.Visible() || child.mdiGoing_) {
        return;
    }
    if (state == WindowState::Minimized) {
        if (active_.Get() == &child) {
            // Skips minimised candidates. If none is left, the minimised child stays active.
            ActivateNext(&child, true, true);
        }
    } else {
        // Restoring or maximising also brings the child to the front and activates it.
        Activate(child, true);
    }
}

void MdiClient::ApplyWindowState(Form& child, WindowState state)
{
    const WindowState old = child.windowState_;
    if (old == state) {
        return;
    }
    if (old == WindowState::Normal) {
        // Only Normal bounds are saved. Normal, then Maximized, then Minimized, then Normal
        // returns to the bounds from before maximising.
        child.restoreBounds_ = child.BoundsRect();
    }
    if (old == WindowState::Minimized) {
        // Frees the slot so FreeIconSlot can hand it out again.
        child.iconSlot_ = -1;
    }
    child.windowState_ = state;
    switch (state) {
    case WindowState::Normal: child.SetBoundsRect(child.restoreBounds_); break;
    case WindowState::Maximized: child.SetBoundsRect(ClientRect()); break;
    case WindowState::Minimized:
        // The lowest slot no other minimised child holds.
        child.iconSlot_ = FreeIconSlot();
        child.SetBoundsRect(IconSlotBounds(child.iconSlot_));
        break;
    }
    // The frame's size changes with the state even where the bounds do not.
    child.Realign();
    child.Invalidate();
}

void MdiClient::PlaceNewChild(Form& child, FormPosition position)
{
    switch (position) {
    case FormPosition::Default:
    case FormPosition::DefaultPosOnly: {
        int others = 0;
        for (const Form* shown : ShownChildren()) {
            others += shown != &child ? 1 : 0;
        }
        // Counts shown children other than this one. For example, 7 others with 5 slots give slot
        // 2, two steps right and down from the client area's top-left corner.
        const int slot = others % CascadeSlots(ClientRect(), child.Width(), child.Height());
        child.SetBounds(slot * CascadeStep, slot * CascadeStep, child.Width(), child.Height());
        break;
    }
    case FormPosition::ScreenCenter:
    case FormPosition::DesktopCenter:
    case FormPosition::MainFormCenter:
    case FormPosition::OwnerFormCenter:
        // Every centred position is centred within the client area. The clamp at 0 keeps the
        // top-left corner of an oversized child inside.
        child.SetBounds(std::max(0, (ClientWidth() - child.Width()) / 2),
                        std::max(0, (ClientHeight() - child.Height()) / 2), child.Width(), child.Height());
        break;
    case FormPosition::Designed:
    // These keep the child's own bounds.
    case FormPosition::DefaultSizeOnly: break;
    }
}

// --- Arranging ---------------------------------------------------------------------------------

Rect MdiClient::IconSlotBounds(int slot) const
{
    // At least one per row, so a very narrow client area neither divides by zero nor loses icons.
    const int perRow = std::max(1, ClientWidth() / MinimizedMdiWidth);
    const int left = (slot % perRow) * MinimizedMdiWidth;
    // Slots fill left to right, then upwards. With 4 per row, slot 5 sits in column 1 of the
    // second row from the bottom.
    const int top = ClientHeight() - (slot / perRow + 1) * MinimizedMdiHeight;
    return Rect{left, top, left + MinimizedMdiWidth, top + MinimizedMdiHeight};
}

Rect MdiClient::ArrangeArea() const
{
    const int perRow = std::max(1, ClientWidth() / MinimizedMdiWidth);
    int rows = 0;
    for (const Form* child : ShownChildren()) {
        if (child->windowState_ == WindowState::Minimized && child->iconSlot_ >= 0) {
            // Rows come from the highest slot in use, not the number of icons, so a row with gaps
            // below a used slot is still reserved.
            rows = std::max(rows, child->iconSlot_ / perRow + 1);
        }
    }
    Rect area = ClientRect();
    // Clamped so the area never gets a negative height.
    area.Bottom = std::max(area.Top, area.Bottom - rows * MinimizedMdiHeight);
    return area;
}

int MdiClient::FreeIconSlot() const
{
    const std::vector<Form*> children = Children();
    // Ends because each minimised child holds one slot, so at most children.size() + 1 values are
    // tried.
    for (int slot = 0;; ++slot) {
        const bool taken = std::any_of(children.begin(), children.end(), [slot](const Form* child) {
            return child->windowState_ == WindowState::Minimized && child->iconSlot_ == slot;
        });
        if (!taken) {
            return slot;
        }
    }
}

void MdiClient::Tile(TileMode mode)
{
    std::vector<Form*> tiled;
    for (Form* child : ShownChildren()) {
        if (child->windowState_ != WindowState::Minimized) {
            tiled.push_back(child);
        }
    }
    if (tiled.empty()) {
        return;
    }
    for (Form* child : tiled) {
        // Restored first; otherwise AlignControls would stretch a maximised child back over the
        // whole client area.
        ApplyWindowState(*child, WindowState::Normal);
    }
    const Rect area = ArrangeArea();
    const int n = static_cast<int>(tiled.size());
    // Columns for Vertical, rows for Horizontal; each is split the other way.
    const int groups = n <= 3 ? n : GridLines(n);
    const int perGroup = n / groups;
    const int longer = n % groups;
    const bool vertical = mode == TileMode::Vertical;
    const int across = vertical ? area.Width() : area.Height();
    const int along = vertical ? area.Height() : area.Width();
    std::size_t next = 0;
    for (int group = 0; group < groups; ++group) {
        // The last `longer` groups each take one extra child.
        const int count = perGroup + (group >= groups - longer ? 1 : 0);
        // Edges come from cumulative products, so pieces abut without gaps and the last edge lands
        // exactly on `across`. For example, 1000 over 3 gives 0, 333, 666 and 1000.
        const int from = group * across / groups;
        const int to = (group + 1) * across / groups;
        for (int i = 0; i < count; ++i) {
            const int start = i * along / count;
            const int end = (i + 1) * along / count;
            const Rect place = vertical ? Rect{area.Left + from, area.Top + start, area.Left + to, area.Top + end}
                                        : Rect{area.Left + start, area.Top + from, area.Left + end, area.Top + to};
            tiled[next++]->SetBoundsRect(place);
        }
    }
}

void MdiClient::Cascade()
{
    std::vector<Form*> cascaded;
    for (Form* child : ShownChildren()) {
        if (child->windowState_ != WindowState::Minimized) {
            cascaded.push_back(child);
        }
    }
    if (cascaded.empty()) {
        return;
    }
    // The bottom one first, so the topmost ends furthest down and stays on top.
    std::reverse(cascaded.begin(), cascaded.end());
    for (Form* child : cascaded) {
        ApplyWindowState(*child, WindowState::Normal);
    }
    const Rect area = ArrangeArea();
    const int steps = static_cast<int>(cascaded.size()) - 1;
    // For example, with a width of 800, four children and a step of 25, the width is max(725, 400)
    // = 725.
    const int width = std::max(area.Width() - steps * CascadeStep, area.Width() / 2);
    const int height = std::max(area.Height() - steps * CascadeStep, area.Height() / 2);
    // Slots come from the final size, and offsets wrap back to the corner through k % slots. With
    // 3 slots, k = 0 to 4 gives offsets of 0, 1, 2, 0 and 1 steps.
    const int slots = CascadeSlots(area, width, height);
    for (std::size_t k = 0; k < cascaded.size(); ++k) {
        const int offset = static_cast<int>(k) % slots * CascadeStep;
        cascaded[k]->SetBounds(area.Left + offset, area.Top + offset, width, height);
    }
}

void MdiClient::ArrangeIcons()
{
    std::vector<Form*> icons;
    // Children() includes hidden ones, so hidden minimised children are compacted too, unlike in
    // Tile and Cascade.
    for (Form* child : Children()) {
        if (child->windowState_ == WindowState::Minimized) {
            icons.push_back(child);
        }
    }
    // A stable sort by old slot keeps left-to-right order. Slots 0, 3 and 5 become 0, 1 and 2, and
    // equal slots keep stacking order.
    std::stable_sort(icons.begin(), icons.end(),
                     [](const Form* a, const Form* b) { return a->iconSlot_ < b->iconSlot_; });
    for (std::size_t slot = 0; slot < icons.size(); ++slot) {
        icons[slot]->iconSlot_ = static_cast<int>(slot);
        icons[slot]->SetBoundsRect(IconSlotBounds(static_cast<int>(slot)));
    }
}

void MdiClient::AlignControls(Rect& rect)
{
    // Base alignment first, then the maximised and minimised children are placed over it, hidden
    // ones included.
    WinControl::AlignControls(rect);
    // Maximised and minimised children keep their places relative to the client area.
    for (Form* child : Children()) {
        if (child->windowState_ == WindowState::Maximized) {
            child->SetBoundsRect(ClientRect());
        } else if (child->windowState_ == WindowState::Minimized && child->iconSlot_ >= 0) {
            child->SetBoundsRect(IconSlotBounds(child->iconSlot_));
        }
    }
}

} // namespace fw
