/*
 * Docks forms into windowed controls that act as dock sites, and runs the one dock drag the
 * program can have at a time. BeginDockDrag records the form, where it was grabbed and a
 * DragDockObject. DockDragMove updates that object's position and dock rectangle, finds the
 * deepest dock site under the pointer, and tells the old and new sites Leave, Enter and Move
 * through DockOver. EndDockDrag clears the drag state first, asks the last site once more, and
 * then docks the form with ManualDock or floats it with ManualFloat. A generation counter,
 * together with weak references to the form and the sites, lets each step notice when a handler
 * has freed something or ended or restarted the drag.
 */
#include "framework/gui/dock.h"

#include <memory>

#include "framework/gui/application.h"
#include "framework/gui/form.h"

namespace fw {

namespace {

// The one dock drag of the program.
struct DockDrag {
    // Weak, so a form freed during the drag reads as null; DockDragMove then ends the drag.
    WeakRef<Form> Dragged;
    // Non-null exactly while a drag runs; every function here tests it to know whether one does.
    std::unique_ptr<DragDockObject> Object;
    // The pointer less the form's top-left corner when it took hold.
    Point GrabOffset;
    // The site that was last told Enter; weak, so a freed site is simply not told Leave.
    WeakRef<WinControl> Target;
    // Counts drags, so that a handler that ends one (and maybe starts another) is noticed.
    unsigned Generation = 0;
};

// A function-local static: built on first use and shared by every function in this file.
DockDrag& Drag()
{
    static DockDrag drag;
    return drag;
}

// A half-open test. With a client origin of (10,10) and a width of 100, x = 109 is inside and x =
// 110 is not.
bool Contains(const Control& control, Point screen)
{
    const Point origin = control.ClientOrigin();
    return screen.X >= origin.X && screen.X < origin.X + control.Width() && screen.Y >= origin.Y
           && screen.Y < origin.Y + control.Height();
}

// A depth-first search. A visible windowed control under the point first asks its children for a
// site, and otherwise answers itself if it is a dock site. The dragged form and everything inside
// it are skipped, so a form cannot dock into itself.
WinControl* DeepestSiteAt(Control& control, Point screen, const Control* dragged)
{
    auto* windowed = dynamic_cast<WinControl*>(&control);
    if (windowed == nullptr || &control == dragged || !control.Visible() || !Contains(control, screen)) {
        return nullptr;
    }
    const std::vector<Control*>& children = windowed->ControlList();
    // The list is walked from the end, so where children overlap, one later in ControlList wins
    // over an earlier one.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (WinControl* site = DeepestSiteAt(**it, screen, dragged)) {
            return site;
        }
    }
    // A windowed control that is not a dock site still lets its children be found, but is never
    // returned itself.
    return windowed->DockSite() ? windowed : nullptr;
}

// DockOver to the site with the pointer in its client coordinates; answers Accept.
bool AskSite(WinControl& site, DragDockObject& source, DragState state, Point screen)
{
    const Point at = site.ScreenToClient(screen);
    // Starts true, so a site with no OnDockOver handler accepts the drag.
    bool accept = true;
    site.DockOver(&source, at.X, at.Y, state, accept);
    return accept;
}

// The drag still the one with this generation: a handler may have ended it.
bool StillDragging(unsigned generation)
{
    // Generation changes on every begin and end. A drag that a handler ended and then started
    // again therefore fails this test, even though Object is set once more.
    return Drag().Object != nullptr && Drag().Generation == generation;
}

} // namespace

// --- Dock sites ----------------------------------------------------------------------------------

int WinControl::DockClientCount() const
{
    // Counts only Form children whose HostDockSite is this control; plain controls, and forms
    // merely parented here without docking, are not counted.
    int count = 0;
    for (const Control* child : ControlList()) {
        const auto* form = dynamic_cast<const Form*>(child);
        count += form != nullptr && form->HostDockSite() == this ? 1 : 0;
    }
    return count;
}

Control* WinControl::DockClients(int index) const
{
    int seen = 0;
    for (Control* child : ControlList()) {
        const auto* form = dynamic_cast<const Form*>(child);
        // seen++ advances only on docked forms, so index 1 returns the second docked form even
        // when plain controls lie between the two.
        if (form != nullptr && form->HostDockSite() == this && seen++ == index) {
            return child;
        }
    }
    // Reached for a negative index and for one at or past the count.
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

void WinControl::DockOver(DragDockObject* source, int x, int y, DragState state, bool& accept)
{
    if (onDockOver_) {
        // The handler is called through a local copy, so the call still works if the handler
        // replaces itself.
        const DockOverEvent handler = onDockOver_.Get();
        handler(this, source, x, y, state, accept);
    }
}

void WinControl::DockDrop(DragDockObject* source, int x, int y)
{
    if (onDockDrop_) {
        const DockDropEvent handler = onDockDrop_.Get();
        handler(this, source, x, y);
    }
}

bool WinControl::DoUnDock(WinControl* newTarget, Control* client)
{
    // With no OnUnDock handler, the undock is allowed.
    bool allow = true;
    if (onUnDock_) {
        const UnDockEvent handler = onUnDock_.Get();
        handler(this, client, newTarget, allow);
    }
    return allow;
}

// --- Forms in and out of sites --------------------------------------------------------------------

WinControl* Form::HostDockSite() const
{
    // hostDockSite_ can outlive the docking: once the form is reparented elsewhere, it reports no
    // host.
    WinControl* host = hostDockSite_.Get();
    return host != nullptr && Parent() == host ? host : nullptr;
}

bool Form::ManualDock(WinControl* site, Point dropPoint)
{
    // Refuses a null site, a site inside this form, an MDI child, and an MDI parent (a form with a
    // client area).
    if (site == nullptr || ContainsControl(site) || IsMdiChild() || clientArea_ != nullptr) {
        return false;
    }
    WinControl* host = HostDockSite();
    if (host == site) {
        // Already docked at this site: nothing to do, and it counts as success.
        return true;
    }
    WeakRef<Form> self(this);
    WeakRef<WinControl> siteRef(site);
    if (host != nullptr) {
        // The old host may refuse, or its OnUnDock handler may free this form or the new site.
        if (!host->DoUnDock(site, this) || !self || !siteRef) {
            return false;
        }
    } else if (Parent() == nullptr) {
        // A top-level form remembers its floating bounds, so that a later drag can float it at
        // that size.
        floatingBounds_ = BoundsRect();
        // No longer a window of its own: another one becomes the active form.
        Screen::Instance().FormHidden(this);
    }
    hostDockSite_ = siteRef;
    // Where the site's layout puts it; a hidden form keeps that until it shows and is laid
    // out with the site's other children.
    Rect area = site->ClientRect();
    site->AdjustClientRect(area);
    SetParent(site);
    SetBoundsRect(area);
    SetAlign(fw::Align::Client);
    // The grabber takes the top rows whatever the bounds did.
    Realign();
    Invalidate();
    DragDockObject source(*this);
    site->DockDrop(&source, dropPoint.X, dropPoint.Y);
    // DockDrop's handler may free the form or move it elsewhere, so success means it is still
    // alive and hosted by this site.
    return self && HostDockSite() == site;
}

bool Form::ManualFloat(const Rect& screenRect)
{
    // Only top-level forms and docked forms can float; an MDI child, or a form placed in a control
    // without docking, cannot.
    if (IsMdiChild() || (Parent() != nullptr && HostDockSite() == nullptr)) {
        return false;
    }
    WeakRef<Form> self(this);
    if (WinControl* host = HostDockSite()) {
        if (!host->DoUnDock(nullptr, this) || !self) {
            return false;
        }
        hostDockSite_.Reset();
        SetParent(nullptr);
        SetAlign(fw::Align::None);
    }
    floatingBounds_ = screenRect;
    SetBoundsRect(screenRect);
    Realign();
    Invalidate();
    // Success needs the form to survive the undock and end up floating.
    return self && Floating();
}

// --- The dock drag --------------------------------------------------------------------------------

void BeginDockDrag(Form& form, Point screen)
{
    // Only one drag can run at a time, so a running one is ended without a drop.
    if (Drag().Object != nullptr) {
        EndDockDrag(screen, false);
    }
    DockDrag& drag = Drag();
    drag.Dragged = WeakRef<Form>(&form);
    drag.Object = std::make_unique<DragDockObject>(form);
    const Point origin = form.ClientOrigin();
    // Example: a pointer at (300,200) over a form whose client origin is (250,180) gives an offset
    // of (50,20). Each later move keeps that point of the form under the pointer.
    drag.GrabOffset = Point{screen.X - origin.X, screen.Y - origin.Y};
    drag.Target.Reset();
    ++drag.Generation;
    drag.Object->dragPos_ = screen;
    // The dock rectangle starts as the form's current screen rectangle.
    drag.Object->dockRect_ = Rect{origin.X, origin.Y, origin.X + form.Width(), origin.Y + form.Height()};
}

void DockDragMove(Point screen)
{
    DockDrag& drag = Drag();
    Form* form = drag.Dragged.Get();
    if (drag.Object == nullptr) {
        return;
    }
    if (form == nullptr) {
        // The form went away: the drag cannot go on.
        EndDockDrag(screen, false);
        return;
    }
    // Remembered so that the drag can be checked again after each site's handler has run.
    const unsigned generation = drag.Generation;
    DragDockObject& object = *drag.Object;
    object.dragPos_ = screen;
    // A floating form is where its window was moved; a docked one would float at its
    // floating size, held where it was grabbed.
    const Rect floating = form->Floating() ? form->BoundsRect() : form->FloatingBounds();
    // Floating bounds of zero width or height (a form that has never floated) fall back to the
    // form's current size.
    const int width = floating.Width() > 0 ? floating.Width() : form->Width();
    const int height = floating.Height() > 0 ? floating.Height() : form->Height();
    const Point topLeft{screen.X - drag.GrabOffset.X, screen.Y - drag.GrabOffset.Y};
    // Example: with a grab offset of (50,20), a pointer at (400,300) and a floating size of
    // 200x150, the rectangle is (350,280)-(550,430). A floating form's own bounds are used as they
    // are.
    object.dockRect_ = form->Floating() ? floating : Rect{topLeft.X, topLeft.Y, topLeft.X + width, topLeft.Y + height};

    WinControl* site = FindDockSiteAt(screen, form);
    WinControl* old = drag.Target.Get();
    if (site != old) {
        // Weak, because the old site's Leave handler may free the new site.
        WeakRef<WinControl> siteRef(site);
        if (old != nullptr) {
            AskSite(*old, object, DragState::Leave, screen);
            // If a handler ended the drag, this move stops and no further site is told.
            if (!StillDragging(generation)) {
                return;
            }
        }
        drag.Target = siteRef;
        if (WinControl* entered = siteRef.Get()) {
            AskSite(*entered, object, DragState::Enter, screen);
            if (!StillDragging(generation)) {
                return;
            }
        }
    }
    // Move follows Enter within the same call, so a site that was just entered hears both.
    if (WinControl* over = drag.Target.Get()) {
        AskSite(*over, object, DragState::Move, screen);
    }
}

bool EndDockDrag(Point screen, bool drop)
{
    if (Drag().Object == nullptr) {
        return false;
    }
    if (drop) {
        // The drop position first goes through one last move, so the target matches the point of
        // the drop.
        const unsigned generation = Drag().Generation;
        DockDragMove(screen);
        if (!StillDragging(generation)) {
            return false;
        }
    }
    // The drag is over before its end is told, so the handlers may start another.
    DockDrag& drag = Drag();
    // The object is owned locally until the return, so AskSite below can still use it after the
    // shared state is cleared.
    std::unique_ptr<DragDockObject> object = std::move(drag.Object);
    WeakRef<Form> dragged = drag.Dragged;
    WeakRef<WinControl> target = drag.Target;
    drag.Dragged.Reset();
    drag.Target.Reset();
    // Bumped so that any StillDragging check made in the handlers below sees the old drag as
    // ended.
    ++drag.Generation;

    bool accepted = false;
    if (WinControl* site = target.Get()) {
        // Acceptance counts only for a drop; a cancelled drag still tells the site Leave.
        accepted = AskSite(*site, *object, DragState::Leave, screen) && drop;
    }
    Form* form = dragged.Get();
    if (form == nullptr || !drop) {
        return false;
    }
    if (accepted) {
        WinControl* site = target.Get();
        // Dropping the form back on its own host does nothing.
        if (site == nullptr || form->HostDockSite() == site) {
            return false;
        }
        // The site receives the drop point in its own client coordinates.
        return form->ManualDock(site, site->ScreenToClient(screen));
    }
    // Dropped where no site accepts: a docked form floats at the drag's dock rectangle, and a
    // floating form stays where it was moved.
    if (!form->Floating()) {
        return form->ManualFloat(object->DockRect());
    }
    return false;
}

Form* DockDragForm()
{
    return Drag().Object != nullptr ? Drag().Dragged.Get() : nullptr;
}

DragDockObject* CurrentDockObject()
{
    return Drag().Object.get();
}

WinControl* FindDockSiteAt(Point screen, const Control* dragged)
{
    Screen& shown = GetScreen();
    // The screen's forms are searched from last to first, looking only at visible top-level forms
    // other than the dragged one.
    for (int i = shown.FormCount() - 1; i >= 0; --i) {
        Form* window = shown.Forms(i);
        if (window->Parent() != nullptr || !window->Visible() || window == dragged) {
            continue;
        }
        if (WinControl* site = DeepestSiteAt(*window, screen, dragged)) {
            return site;
        }
    }
    return nullptr;
}

} // namespace fw
