/*
 * Builds and tears down the MDI main window. The constructor creates every child control, sets the
 * caption, icon, bounds and MDI style, then builds the menu, the right dock site, the tool bar,
 * the hidden clip panel and the hidden pattern-info strip. It also hooks the close query, the
 * application's exception handler and the model's tool-state notifications. The destructor unhooks
 * those handlers before freeing the remaining editor children. File loading, the browser and the
 * clip list come from ShellFactories hooks; when a hook is unset, an information box says so
 * instead.
 */
#include "shell/main_window.h"

#include <cstdint>

#include "controls/brush_panel.h"
#include "forms/exception_dialog.h"
#include "controls/position.h"
#include "framework/gui/application.h"
#include "framework/gui/dialogs.h"
#include "framework/gui/dock.h"
#include "framework/gui/image_list.h"
#include "framework/gui/menu.h"
#include "framework/gui/menu_item.h"
#include "framework/gui/std_control_bar.h"
#include "framework/gui/std_edit.h"
#include "framework/gui/std_label.h"
#include "framework/gui/std_panel.h"
#include "framework/gui/std_speed_button.h"
#include "framework/gui/std_splitter.h"
#include "model/model_hooks.h"
#include "model/model_state.h"
#include "model/user_settings.h"
#include "shell/data_module_base.h"
#include "shell/main_editor_host.h"
#include "shell/main_window_messages.h"
#include "shell/program_icon.h"
#include "shell/window_factory.h"

// Set by the constructor and cleared by the destructor only while it still points at that window.
TfrmTWMain* frmTWMain = nullptr;

namespace {

// The docked width of the right-hand panel when the notes window arrives.
constexpr int DockedWidth = 150;
// Its width while nothing is docked: a thin strip to drop onto.
constexpr int EmptyDockWidth = 3;

} // namespace

TfrmTWMain::TfrmTWMain(fw::Component* owner)
    : fw::Form(owner),
      mnuMain(new fw::MainMenu(this)),
      pmDisplayProfiles(new fw::PopupMenu(this)),
      imgToolIcons(new fw::ImageList(this)),
      pnlDockRight(new fw::Panel(this)),
      spltRight(new fw::Splitter(this)),
      ctrlTools(new fw::ControlBar(this)),
      pnlBtnsFile(new fw::Panel(this)),
      pnlBtnsGeneral(new fw::Panel(this)),
      pnlBtnsDisplay(new fw::Panel(this)),
      pnlBtnsDisplayFlags(new fw::Panel(this)),
      pnlBtnsBlockPattern(new fw::Panel(this)),
      btnLoad(new fw::SpeedButton(this)),
      pnlBitmapClips(new TILBrushPanel(this)),
      pnlPatternInfo(new TILBrushPanel(this)),
      lblPatternName(new fw::Label(this)),
      lblPatternFile(new fw::Label(this)),
      pnlPatternFileName(new TILBrushPanel(this)),
      edPatternName(new fw::Edit(this))
{
    // Published before any building step runs, so code reached from the build calls below that
    // reads frmTWMain already finds this window.
    frmTWMain = this;
    editorHost_ = std::make_unique<TTWMainEditorHost>(*this);
    SetCaption("Tavelin");
    SetIcon(ProgramIconImages());
    // The window system places the window; these bounds keep its menu bar and caption on the
    // screen where it does not.
    SetBounds(40, 60, 720, 557);
    SetPosition(fw::FormPosition::Default);
    // As MDI parent, this window owns the editor child windows that the destructor later walks
    // through MDIChildCount and MDIChildren.
    SetFormStyle(fw::FormStyle::MDIForm);

    mnuMain->SetName("mnuMain");
    pmDisplayProfiles->SetName("pmDisplayProfiles");
    // The menu is filled before it is attached, so the named item pointers are set by the time
    // SetMenu runs.
    BuildMainMenu();
    SetMenu(mnuMain);

    BuildDocking();
    BuildToolBar();

    pnlBitmapClips->SetName("pnlBitmapClips");
    pnlBitmapClips->SetParent(this);
    pnlBitmapClips->SetAlign(fw::Align::Bottom);
    pnlBitmapClips->SetHeight(120);
    pnlBitmapClips->SetCaption(std::string());
    // Starts hidden; SetClipPanelVisible and ToggleClipPanel show it and update the ClipPanel tool
    // state to match.
    pnlBitmapClips->SetVisible(false);

    BuildPatternInfo();

    // Without a registered CreateClipList factory clipList_ stays empty and ClipList() answers
    // none.
    if (const auto& createClipList = ShellFactories().CreateClipList) {
        clipList_ = createClipList(*this, *pnlBitmapClips);
    }

    SetOnCloseQuery([this](fw::Object*, bool& canClose) { FormCloseQuery(canClose); });
    fw::App().SetOnException([this](const std::exception& error) { AppEventsException(error); });
    model_hooks::SetNotifyHandler([this](int actionId, bool enabled, bool enabled2, bool pressed) {
        // Each flag gets its own byte of the message parameter: enabled in bit 0, enabled2 in bit
        // 8, pressed in bit 16; for example enabled and pressed with enabled2 false give 0x10001 =
        // 65537.
        const std::intptr_t packed =
            (enabled ? 1 : 0) | ((enabled2 ? 1 : 0) << 8) | ((pressed ? 1 : 0) << 16);
        Perform(WM_TW_TOOLSTATE, actionId, packed);
    });
}

TfrmTWMain::~TfrmTWMain()
{
    // Set first, so editors freed further down see IsBeingDestroyed() as true and do not call
    // back.
    beingDestroyed_ = true;
    // Nothing may reach the window any more: not the editors it frees, not the model, not
    // a message posted to it.
    EndLiveness();
    // An empty handler is installed, so model notifications and application exceptions no longer
    // reach a window that is going away.
    model_hooks::SetNotifyHandler({});
    fw::App().SetOnException({});
    // The check keeps the global intact if it already names some other main window.
    if (frmTWMain == this) {
        frmTWMain = nullptr;
    }
    // The editors go while the window's own parts still exist.
    while (MDIChildCount() > 0) {
        delete MDIChildren(0);
    }
}

void TfrmTWMain::BuildDocking()
{
    pnlDockRight->SetName("pnlDockRight");
    pnlDockRight->SetParent(this);
    pnlDockRight->SetAlign(fw::Align::Right);
    pnlDockRight->SetWidth(EmptyDockWidth);
    pnlDockRight->SetBevelOuter(fw::PanelBevel::None);
    pnlDockRight->SetCaption(std::string());
    pnlDockRight->SetDockSite(true);
    // Only the notes window may dock here; a missing source, or any other control, is refused.
    pnlDockRight->SetOnDockOver([this](fw::Object*, fw::DragDockObject* source, int, int, fw::DragState, bool& accept) {
        accept = source != nullptr && NotesWindow() != nullptr && source->GetControl() == NotesWindow();
    });
    // Docking widens the panel to 150 and shows the splitter; undocking below shrinks it back to
    // the 3-pixel drop strip and hides the splitter.
    pnlDockRight->SetOnDockDrop([this](fw::Object*, fw::DragDockObject*, int, int) {
        spltRight->Show();
        pnlDockRight->SetWidth(DockedWidth);
    });
    pnlDockRight->SetOnUnDock([this](fw::Object*, fw::Control*, fw::WinControl*, bool&) {
        spltRight->Hide();
        pnlDockRight->SetWidth(EmptyDockWidth);
    });

    spltRight->SetName("spltRight");
    spltRight->SetParent(this);
    spltRight->SetAlign(fw::Align::Right);
    spltRight->SetWidth(3);
    // The splitter will not drag the docked panel narrower than 20 pixels.
    spltRight->SetMinSize(20);
    spltRight->SetVisible(false);
}

void TfrmTWMain::BuildPatternInfo()
{
    pnlPatternInfo->SetName("pnlPatternInfo");
    pnlPatternInfo->SetParent(this);
    pnlPatternInfo->SetAlign(fw::Align::Top);
    pnlPatternInfo->SetHeight(30);
    pnlPatternInfo->SetCaption(std::string());
    pnlPatternInfo->SetVisible(false);

    lblPatternName->SetName("lblPatternName");
    lblPatternName->SetParent(pnlPatternInfo);
    lblPatternName->SetCaption("Name");
    lblPatternName->SetLeft(8);
    lblPatternName->SetTop(8);

    edPatternName->SetName("edPatternName");
    edPatternName->SetParent(pnlPatternInfo);
    // The name edit spans x 44 to 205; the File label sits at 220 and the file-name panel at 248,
    // 480 wide.
    edPatternName->SetBounds(44, 4, 161, 21);
    // Each key release calls edPatternNameKeyUp; the key and the shift state are ignored.
    edPatternName->SetOnKeyUp([this](fw::Object*, int&, fw::ShiftState) { edPatternNameKeyUp(); });

    lblPatternFile->SetName("lblPatternFile");
    lblPatternFile->SetParent(pnlPatternInfo);
    lblPatternFile->SetCaption("File");
    lblPatternFile->SetLeft(220);
    lblPatternFile->SetTop(8);

    pnlPatternFileName->SetName("pnlPatternFileName");
    pnlPatternFileName->SetParent(pnlPatternInfo);
    pnlPatternFileName->SetBounds(248, 4, 480, 21);
    pnlPatternFileName->CaptionPos().SetAlignHorz(THCanvasTextPosition::Left);
    pnlPatternFileName->CaptionPos().SetHorzMargin(4);
    pnlPatternFileName->SetCaption(std::string());
}

// Moves the free-notification registration to the new module, so only the current module's
// destruction clears dataModule_ through Notification; passing none just drops the old
// registration.
void TfrmTWMain::SetDataModule(TTWDataModuleBase* dataModule)
{
    if (dataModule_ != nullptr) {
        RemoveFreeNotification(dataModule_);
    }
    dataModule_ = dataModule;
    if (dataModule_ != nullptr) {
        FreeNotification(dataModule_);
    }
}

void TfrmTWMain::SetNotesWindow(fw::Form* notes)
{
    notesWindow_ = notes;
}

// The base runs first; on Remove each raw pointer is checked on its own, so a component held in
// both places clears both.
void TfrmTWMain::Notification(fw::Component* component, fw::Operation operation)
{
    fw::Form::Notification(component, operation);
    if (operation != fw::Operation::Remove) {
        return;
    }
    if (component == dataModule_) {
        dataModule_ = nullptr;
    }
    if (component == lastCommandControl_) {
        lastCommandControl_ = nullptr;
    }
}

void TfrmTWMain::AppEventsException(const std::exception& error)
{
    RouteException(error, this);
}

// Without a LoadFile factory, shows an information box naming the file and loads nothing.
void TfrmTWMain::LoadFile(const std::string& fileName)
{
    const auto& load = ShellFactories().LoadFile;
    if (!load) {
        fw::MessageDlg("Opening pattern and font files is not available yet.\r\n" + fileName,
                       fw::MsgDlgType::Information, fw::MsgDlgButtons{fw::MsgDlgBtn::OK});
        return;
    }
    // A copy: loading may register other handlers.
    const auto loader = load;
    loader(*this, fileName);
}

void TfrmTWMain::mnuLoadClick()
{
    // The open dialog belongs to the data module, so without one there is only an information box;
    // a cancelled dialog returns without loading.
    if (dataModule_ == nullptr) {
        fw::MessageDlg("Opening pattern and font files is not available yet.", fw::MsgDlgType::Information,
                       fw::MsgDlgButtons{fw::MsgDlgBtn::OK});
        return;
    }
    std::string fileName;
    if (!dataModule_->ExecuteOpenAnyDialog(fileName)) {
        return;
    }
    // Let the dialog vanish before the long work of loading.
    fw::App().ProcessMessages();
    LoadFile(fileName);
}

void TfrmTWMain::mnuBrowseClick()
{
    if (BrowserWindow() == nullptr) {
        const auto& create = ShellFactories().CreateBrowser;
        if (!create) {
            fw::MessageDlg("The pattern browser is not available yet.", fw::MsgDlgType::Information,
                           fw::MsgDlgButtons{fw::MsgDlgBtn::OK});
            return;
        }
        // browser_ is stored even when the factory returns none, so a later click tries to create
        // the browser again.
        fw::Form* browser = create(*this);
        browser_ = browser;
        if (browser == nullptr) {
            return;
        }
        browser->SetTop(0);
        browser->SetLeft(0);
        // Only a browser that implements ITWBrowserWindow starts in the last browsed folder from
        // the user settings.
        if (auto* folders = dynamic_cast<ITWBrowserWindow*>(browser)) {
            folders->SetBrowseFolder(UserSettings().Directories.LastBrowse);
        }
    }
    // Showing an open browser alone would leave it where it is, behind the editors.
    if (fw::Form* browser = BrowserWindow()) {
        browser->Show();
        ShowChildInFront(*browser);
    }
}

void TfrmTWMain::mnuFile_ExitClick()
{
    Close();
}

void TfrmTWMain::mnuThreadedClick(fw::Object* sender)
{
    const auto* item = dynamic_cast<const fw::MenuItem*>(sender);
    // The clicked item's Tag selects the variant of the threaded editor; a sender that is not a
    // menu item gives 0.
    OpenWindowOfKind(*this, TTWWindowKind::ThreadedEditor, item != nullptr ? static_cast<int>(item->Tag()) : 0);
}
