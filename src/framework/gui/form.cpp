/*
 * Implements forms and frames: loading, showing and hiding, modal runs, closing and release, the
 * memory of the focused control, the MDI parent and child styles, main-menu shortcuts, and the
 * default and cancel buttons. A form is built hidden with the loading flag set; FinishLoading
 * calls Loaded on its owned controls and on itself, then fires OnCreate. Showing and hiding go
 * through the client area for an MDI child, and through the Screen's active-form tracking for a
 * top-level form. ShowModal hands the form to the installed ModalRunner; SetModalResult calls
 * modalWakeUp_, and ModalLoopDone decides whether the run may end. Many steps hold a WeakRef to
 * the form itself, because event handlers may free it.
 */
#include "framework/gui/form.h"

#include <algorithm>

#include "framework/gui/application.h"
#include "framework/gui/mdi.h"
#include "framework/gui/menu.h"

namespace fw {

namespace {

// Shared by every form; empty until SetModalRunner installs a runner, and ShowModal throws while
// it is empty.
ModalRunner& Runner()
{
    static ModalRunner runner;
    return runner;
}

// Loaded() on every control the root owns, in creation order.
void LoadOwnedControls(Component& root)
{
    // ComponentCount is read again on each pass, so components added by a Loaded call are reached
    // too.
    for (int i = 0; i < root.ComponentCount(); ++i) {
        if (auto* control = dynamic_cast<Control*>(root.Components(i))) {
            control->Loaded();
        }
    }
}

// The centre position of a width x height window over the area, never above or left of the
// screen's top-left corner.
Point CentredOver(const Rect& area, int width, int height)
{
    // Example: an area of 0,0-1024x768 and a 400x300 window give (312,234); a window 1200 wide
    // gives X = max(0, -88) = 0.
    return Point{std::max(0, area.Left + (area.Width() - width) / 2), std::max(0, area.Top + (area.Height() - height) / 2)};
}

} // namespace

// --- Form ---------------------------------------------------------------------------------

Form::Form(Component* owner) : WinControl(owner)
{
    // Forms are built hidden and shown when ready; the loading flag holds layout back
    // until FinishLoading.
    WinControl::SetVisible(false);
    SetControlState(ControlState().Include(ControlStateFlag::Loading));
    SetColor(clBtnFace);
    // Registered with the Screen so that it appears among FormCount and Forms; the destructor
    // removes it.
    Screen::Instance().AddForm(this);
}

void Form::SetIcon(std::vector<ArgbImage> sizes)
{
    icon_ = std::move(sizes);
    if (Peer() != nullptr) {
        // A form with no peer yet only stores the sizes.
        Peer()->IconChanged();
    }
}

void Form::BeforeDestruction()
{
    // BeginGoing runs before the base class's teardown, so the MDI client hears of the going while
    // the form is still whole.
    BeginGoing();
    WinControl::BeforeDestruction();
}

void Form::BeginGoing()
{
    // Both BeforeDestruction and the destructor call this; the second call does nothing.
    if (going_) {
        return;
    }
    going_ = true;
    if (MdiClient* client = ParentClient()) {
        client->ChildGoing(*this);
    }
    CutOwnedHandlers();
}

Form::~Form()
{
    BeginGoing();
    if (onDestroy_) {
        const NotifyEvent handler = onDestroy_;
        GuardedCall([&] { handler(this); });
    }
    if (modal_) {
        // The loop must not wait for a form that is gone.
        modal_ = false;
        // Cleared before the wake-up, so a runner that was waiting for this form stops waiting.
        WakeModalLoop();
    }
    // The children of an MDI parent go while it is still a form.
    if (MdiClient* client = std::exchange(clientArea_, nullptr)) {
        // The MDI client is deleted before RemoveForm, so the children still find a complete
        // parent form.
        delete client;
    }
    Screen::Instance().RemoveForm(this);
}

void Form::FinishLoading()
{
    // Runs only once; later calls do nothing.
    if (loaded_) {
        return;
    }
    loaded_ = true;
    // The owned controls get Loaded first, then the form itself, then OnCreate, so the handler
    // sees everything loaded.
    LoadOwnedControls(*this);
    Loaded();
    DoCreate();
}

void Form::DoCreate()
{
    if (onCreate_) {
        onCreate_(this);
    }
}

void Form::DoShow()
{
    if (onShow_) {
        onShow_(this);
    }
}

void Form::DoHide()
{
    if (onHide_) {
        onHide_(this);
    }
}

void Form::DoClose(CloseAction& action)
{
    if (onClose_) {
        onClose_(this, action);
    }
}

void Form::DoActivate()
{
    if (onActivate_) {
        const NotifyEvent handler = onActivate_.Get();
        handler(this);
    }
}

void Form::DoDeactivate()
{
    if (onDeactivate_) {
        const NotifyEvent handler = onDeactivate_.Get();
        handler(this);
    }
}

void Form::PlaceForShowing()
{
    const Screen& screen = Screen::Instance();
    const Rect whole{0, 0, screen.Width(), screen.Height()};
    const Form* centre = nullptr;
    // The designed and default positions keep the current bounds; only the centring positions move
    // the form.
    switch (position_) {
    case FormPosition::Designed:
    case FormPosition::Default:
    case FormPosition::DefaultPosOnly:
    case FormPosition::DefaultSizeOnly: return;
    case FormPosition::ScreenCenter:
    case FormPosition::DesktopCenter: break;
    // MainForm may be null, and then the whole screen is used.
    case FormPosition::MainFormCenter: centre = App().MainForm(); break;
    case FormPosition::OwnerFormCenter:
        centre = dynamic_cast<const Form*>(Owner());
        if (centre == nullptr) {
            centre = App().MainForm();
        }
        break;
    }
    // A form that would be centred over itself, such as the main form with MainFormCenter, is
    // centred on the screen instead.
    if (centre == this) {
        centre = nullptr;
    }
    const Point place = CentredOver(centre != nullptr ? centre->BoundsRect() : whole, Width(), Height());
    SetBounds(place.X, place.Y, Width(), Height());
}

void Form::SetVisible(bool visible)
{
    // Nothing happens when the form is already in that state, so OnShow and OnHide fire only on a
    // real change.
    if (visible == Visible()) {
        return;
    }
    WeakRef<Form> self(this);
    if (visible) {
        // Only windows of their own are placed by Position and become the active form; an
        // MDI child is placed in its client area, a docked form where its site puts it.
        if (MdiClient* client = ParentClient()) {
            // Only a child in the Normal state is placed by its client area.
            if (windowState_ == fw::WindowState::Normal) {
                client->PlaceNewChild(*this, position_);
            }
        } else if (Parent() == nullptr) {
            PlaceForShowing();
        }
        // OnShow runs before the window becomes visible, and it may free the form.
        DoShow();
        if (!self) {
            return;
        }
        WinControl::SetVisible(true);
        // The form may not have become visible, or it may have been freed during the base call.
        if (!self || !Visible()) {
            return;
        }
        if (MdiClient* client = ParentClient()) {
            client->ChildShown(*this);
        } else if (Parent() == nullptr) {
            Screen::Instance().SetActiveForm(this);
        }
    } else {
        // Hiding runs in the reverse order: the window goes first and OnHide comes after.
        WinControl::SetVisible(false);
        if (!self) {
            return;
        }
        DoHide();
        if (!self) {
            return;
        }
        if (MdiClient* client = ParentClient()) {
            client->ChildHidden(*this);
        } else {
            Screen::Instance().FormHidden(this);
        }
    }
}

ModalRunner Form::SetModalRunner(ModalRunner runner)
{
    // Returns the previous runner, so a caller can put it back.
    return std::exchange(Runner(), std::move(runner));
}

void Form::SetModalResult(ModalResult result)
{
    modalResult_ = result;
    // A new result reopens the close, so ModalLoopDone runs CloseModal again for it.
    modalClosed_ = false;
    // mrNone never wakes the loop, and neither does a result set while the form is not modal.
    if (modal_ && result != mrNone) {
        WakeModalLoop();
    }
}

void Form::WakeModalLoop()
{
    if (modalWakeUp_) {
        const std::function<void()> wakeUp = modalWakeUp_;
        wakeUp();
    }
}

void Form::CloseModal()
{
    CloseAction action = CloseAction::None;
    // When CloseQuery refuses, the action stays None, which clears the result so the modal run
    // goes on.
    if (CloseQuery()) {
        action = CloseAction::Hide;
        DoClose(action);
    }
    modalCloseAction_ = action;
    if (action == CloseAction::None) {
        modalResult_ = mrNone;
    }
}

// Answers true once closed and false while there is no result. Otherwise it runs the close once
// per result: for example, mrOk with a refusing CloseQuery resets the result to mrNone and answers
// false.
bool Form::ModalLoopDone()
{
    if (modalClosed_) {
        return true;
    }
    if (modalResult_ == mrNone) {
        return false;
    }
    CloseModal();
    modalClosed_ = modalResult_ != mrNone;
    return modalClosed_;
}

ModalResult Form::ShowModal()
{
    // A visible, disabled or already modal form cannot start a modal run; each case throws the
    // same message.
    if (Visible() || !Enabled() || modal_) {
        throw EInvalidOperation("Cannot make a visible window modal");
    }
    const ModalRunner runner = Runner();
    if (!runner) {
        throw EInvalidOperation("No modal loop is installed to show " + SenderText());
    }
    WeakRef<Form> self(this);
    // Weak, so a previous form that is freed during the run is not activated again.
    WeakRef<Form> previousActive(Screen::Instance().ActiveForm());
    SetCaptureControl(nullptr);
    modal_ = true;
    modalClosed_ = false;
    modalResult_ = mrNone;
    // The action is Hide unless OnClose chooses another.
    modalCloseAction_ = CloseAction::Hide;

    // Whatever way the loop ends, the form is hidden again and the form that was active
    // before becomes active again.
    auto finish = [&] {
        if (!self) {
            return;
        }
        modal_ = false;
        Hide();
        // The previous form is activated again only if it is still visible.
        if (previousActive && previousActive->Visible()) {
            Screen::Instance().SetActiveForm(previousActive.Get());
        }
    };
    try {
        Show();
        if (self) {
            // The runner returns when the run ends, in its own way; the form may be freed while it
            // runs.
            runner(*this);
        }
        if (self && !ModalLoopDone()) {
            // The runner gave up (a script that set no result, or one the close query
            // refused): that counts as Cancel.
            modalResult_ = mrCancel;
        }
    } catch (...) {
        // On an exception, the form is hidden and the previous form reactivated before the
        // exception is rethrown.
        finish();
        throw;
    }
    if (!self) {
        // A form freed during the run answers Cancel.
        return mrCancel;
    }
    const ModalResult result = modalResult_;
    const CloseAction action = modalCloseAction_;
    finish();
    // Free is carried out by a posted release, after the form has been hidden.
    if (self && action == CloseAction::Free) {
        Release();
    }
    return result;
}

bool Form::CloseQuery()
{
    if (clientArea_ != nullptr) {
        const std::vector<Form*> children = clientArea_->Children();
        // The children are held by weak references, because one child's handler may free others or
        // this form.
        const std::vector<WeakRef<Form>> guarded(children.begin(), children.end());
        WeakRef<Form> self(this);
        for (const auto& child : guarded) {
            // Any child that refuses stops the close; children that were freed are skipped.
            if (Form* alive = child.Get(); alive != nullptr && !alive->CloseQuery()) {
                return false;
            }
            if (!self) {
                return false;
            }
        }
    }
    bool canClose = true;
    if (onCloseQuery_) {
        // With no handler, the form may close.
        onCloseQuery_(this, canClose);
    }
    return canClose;
}

void Form::Close()
{
    if (modal_) {
        // A modal form closes through its loop: Cancel wakes the loop, and ModalLoopDone then runs
        // the close query.
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery()) {
        return;
    }
    // An MDI child cannot vanish from its parent by default: it is minimised instead.
    CloseAction action = IsMdiChild() ? CloseAction::Minimize : CloseAction::Hide;
    WeakRef<Form> self(this);
    DoClose(action);
    // OnClose may free the form or choose None.
    if (!self || action == CloseAction::None) {
        return;
    }
    if (App().MainForm() == this) {
        // Closing the main form ends the application, whatever action other than None was chosen.
        App().Terminate();
        return;
    }
    switch (action) {
    case CloseAction::Hide: Hide(); break;
    // Free is deferred through CM_RELEASE, so the form outlives the current call.
    case CloseAction::Free: Release(); break;
    case CloseAction::Minimize:
        // Top-level windows are the window system's to minimise; hiding is the nearest thing.
        if (IsMdiChild()) {
            SetWindowState(fw::WindowState::Minimized);
        } else {
            Hide();
        }
        break;
    case CloseAction::None: break;
    }
}

void Form::Release()
{
    // The deletion comes later in Dispatch, so the caller can still return through the form's
    // code.
    PostMessage(this, CM_RELEASE);
}

bool Form::ClickDefaultButton()
{
    Control* button = defaultButton_.Get();
    // A button that is missing, not showing or disabled is not clicked; answering false lets the
    // key go on.
    if (button == nullptr || !button->Showing() || !button->Enabled()) {
        return false;
    }
    button->Click();
    return true;
}

bool Form::ClickCancelButton()
{
    Control* button = cancelButton_.Get();
    if (button == nullptr || !button->Showing() || !button->Enabled()) {
        return false;
    }
    button->Click();
    return true;
}

void Form::SetActiveControl(WinControl* control)
{
    activeControl_ = control;
}

void Form::FocusMovedTo(WinControl* control)
{
    activeControl_ = control;
    // Each form inside this one (docked forms, MDI children) remembers the control too, and
    // an MDI child that holds it becomes the active child.
    Form* child = nullptr;
    // Walks up from the focused control to this form. Example: for a memo in a docked form D
    // inside MDI child C of this form, both D and C store the memo, and C becomes the active
    // child.
    for (Control* up = control; up != nullptr && up != this; up = up->Parent()) {
        if (auto* inner = dynamic_cast<Form*>(up)) {
            // A form that has the focus itself is not made its own active control.
            if (inner != control) {
                inner->activeControl_ = control;
            }
            if (child == nullptr && inner->IsMdiChild()) {
                child = inner;
            }
        }
    }
    if (child != nullptr) {
        if (MdiClient* client = child->ParentClient()) {
            client->Activate(*child, false);
        }
    }
}

// --- MDI --------------------------------------------------------------------------------------

MdiClient* Form::ParentClient() const
{
    // Null for any form that is not an MDI child, and also once mdiGoing_ is set.
    return IsMdiChild() && !mdiGoing_ ? dynamic_cast<MdiClient*>(Parent()) : nullptr;
}

void Form::SetFormStyle(fw::FormStyle style)
{
    if (style == formStyle_) {
        return;
    }
    // Checked before the old style is left, so a failure leaves the form as it was.
    if (style == fw::FormStyle::MDIChild) {
        Form* mdiParent = dynamic_cast<Form*>(Owner());
        if (mdiParent == nullptr || mdiParent->clientArea_ == nullptr) {
            mdiParent = App().MainForm();
        }
        if (mdiParent == nullptr || mdiParent->clientArea_ == nullptr || mdiParent == this) {
            throw EInvalidOperation("Cannot create form. No MDI forms are currently active");
        }
    }
    // Leave the old style.
    if (formStyle_ == fw::FormStyle::MDIForm) {
        // An MDI parent that has children keeps its style.
        if (!clientArea_->Children().empty()) {
            throw EInvalidOperation("Cannot change the style of an MDI parent that has children");
        }
        delete std::exchange(clientArea_, nullptr);
    } else if (MdiClient* client = ParentClient()) {
        client->ApplyWindowState(*this, fw::WindowState::Normal);
        if (client->ActiveChild() == this) {
            client->ActivateNext(this, false, false);
        }
        // The style is set to Normal while the form leaves its client area.
        formStyle_ = fw::FormStyle::Normal;
        SetParent(nullptr);
    }
    formStyle_ = style;
    switch (style) {
    case fw::FormStyle::MDIForm: clientArea_ = new MdiClient(*this); break;
    case fw::FormStyle::MDIChild: {
        Form* mdiParent = dynamic_cast<Form*>(Owner());
        if (mdiParent == nullptr || mdiParent->clientArea_ == nullptr) {
            mdiParent = App().MainForm();
        }
        // Becoming an MDI child ends the form's life as a top-level or docked window: it leaves
        // the Screen's active-form tracking and any dock site.
        Screen::Instance().FormHidden(this);
        hostDockSite_.Reset();
        SetAlign(fw::Align::None);
        SetParent(mdiParent->clientArea_);
        if (Visible()) {
            mdiParent->clientArea_->ChildShown(*this);
        }
        break;
    }
    case fw::FormStyle::Normal: break;
    }
}

void Form::SetWindowState(fw::WindowState state)
{
    if (MdiClient* client = ParentClient()) {
        // The client area handles the state of an MDI child.
        client->ChangeWindowState(*this, state);
        return;
    }
    windowState_ = state;
}

Rect Form::RestoreBounds() const
{
    // Only a maximised or minimised MDI child keeps separate restore bounds; otherwise the current
    // bounds are returned.
    return IsMdiChild() && windowState_ != fw::WindowState::Normal ? restoreBounds_ : BoundsRect();
}

Form* Form::MDIParent() const
{
    const MdiClient* client = ParentClient();
    return client != nullptr ? &client->ParentForm() : nullptr;
}

Form* Form::ActiveMDIChild() const
{
    return clientArea_ != nullptr ? clientArea_->ActiveChild() : nullptr;
}

int Form::MDIChildCount() const
{
    return clientArea_ != nullptr ? static_cast<int>(clientArea_->Children().size()) : 0;
}

Form* Form::MDIChildren(int index) const
{
    // The children list is copied on every call, so walking all indexes costs one copy per index.
    const std::vector<Form*> children = clientArea_ != nullptr ? clientArea_->Children() : std::vector<Form*>{};
    if (index < 0 || index >= static_cast<int>(children.size())) {
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    }
    return children[static_cast<std::size_t>(index)];
}

void Form::Tile()
{
    if (clientArea_ != nullptr) {
        clientArea_->Tile(tileMode_);
    }
}

void Form::Cascade()
{
    if (clientArea_ != nullptr) {
        clientArea_->Cascade();
    }
}

void Form::ArrangeIcons()
{
    if (clientArea_ != nullptr) {
        clientArea_->ArrangeIcons();
    }
}

void Form::BringToFront()
{
    if (MdiClient* client = ParentClient()) {
        // An MDI child is brought forward by activating it in its client area instead of raising a
        // window.
        client->Activate(*this, true);
        return;
    }
    WinControl::BringToFront();
}

void Form::SetFocus()
{
    if (MdiClient* client = ParentClient()) {
        client->Activate(*this, true);
        return;
    }
    WinControl::SetFocus();
}

// --- Main menu -------------------------------------------------------------------------------

void Form::SetMenu(MainMenu* menu)
{
    if (menu == menu_) {
        return;
    }
    if (menu_ != nullptr) {
        // The free notification moves with the menu, so Notification clears menu_ if the menu is
        // freed.
        RemoveFreeNotification(menu_);
    }
    menu_ = menu;
    if (menu != nullptr) {
        FreeNotification(menu);
    }
}

bool Form::IsShortCut(int key, ShiftState shift)
{
    // The form's own menu is asked first, then the active MDI child.
    if (menu_ != nullptr && menu_->IsShortCut(key, shift)) {
        return true;
    }
    if (Form* child = ActiveMDIChild()) {
        return child->IsShortCut(key, shift);
    }
    return false;
}

void Form::Notification(Component* component, Operation operation)
{
    WinControl::Notification(component, operation);
    if (operation == Operation::Remove && component == menu_) {
        menu_ = nullptr;
    }
}

void Form::Dispatch(Message& message)
{
    switch (message.Msg) {
    case CM_DIALOGKEY: {
        const ShiftState shift = ShiftState::FromBits(static_cast<std::uint32_t>(message.LParam));
        // Only Enter or Esc pressed without Shift, Alt or Ctrl is handled; a handled key sets
        // Result to 1 and stops there.
        const bool plain = (shift & ShiftState{ShiftFlag::Shift, ShiftFlag::Alt, ShiftFlag::Ctrl}).Empty();
        if (plain && message.WParam == VK_RETURN && ClickDefaultButton()) {
            message.Result = 1;
            return;
        }
        if (plain && message.WParam == VK_ESCAPE && ClickCancelButton()) {
            message.Result = 1;
            return;
        }
        break;
    }
    case CM_FOCUSCHANGED:
        // LParam carries the newly focused control; a control that is not windowed gives null.
        FocusMovedTo(dynamic_cast<WinControl*>(reinterpret_cast<Control*>(message.LParam)));
        break;
    case WM_MOUSEACTIVATE:
        if (MdiClient* client = ParentClient()) {
            client->Activate(*this, true);
            // The message is handled here once the client area has activated the child.
            message.Result = 1;
            return;
        }
        break;
    case CM_ACTIVATE:
        // The window system's activation reaches top-level forms; MDI children hear of
        // theirs from their client area.
        if (Parent() == nullptr) {
            DoActivate();
        }
        break;
    case CM_DEACTIVATE:
        if (Parent() == nullptr) {
            DoDeactivate();
        }
        break;
    case WM_CAPTURECHANGED:
        // Another control took the mouse: whatever the caption was doing ends. (The release
        // of the mouse comes with no new capture and ends it in MouseUp.)
        if (message.LParam != 0) {
            EndFrameDrag();
        }
        break;
    case WM_CLOSE:
        // WM_CLOSE is not passed on to the base class.
        Close();
        return;
    case CM_RELEASE:
        // The last thing this form does: nothing of it may be touched afterwards.
        delete this;
        return;
    default: break;
    }
    WinControl::Dispatch(message);
}

// --- Frame --------------------------------------------------------------------------------

Frame::Frame(Component* owner) : WinControl(owner)
{
    // A frame loads like a form but is not hidden, not registered with the Screen and has no
    // OnCreate.
    SetControlState(ControlState().Include(ControlStateFlag::Loading));
}

void Frame::FinishLoading()
{
    // The same run-once guard as in Form::FinishLoading, without DoCreate.
    if (loaded_) {
        return;
    }
    loaded_ = true;
    LoadOwnedControls(*this);
    Loaded();
}

} // namespace fw
