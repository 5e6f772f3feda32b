/*
 * Tests the shell's main window through the ShellTest fixture: its layout, menus, Windows menu
 * bookkeeping, the WM_TW_* messages editors send it, the clip and information panels, the right
 * dock, and the commands that open other windows through registered openers and factories. Small
 * forms in the anonymous namespace take the parts the main window deals with: an editor that lists
 * itself in the Windows menu, a pattern browser and a docking window. Each test drives the window
 * as the program would, by clicking menu items, calling Perform with a message and a pattern kind,
 * or deleting children, then checks panels, buttons and menu items.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>

#include "controls/brush_panel.h"
#include "framework/gui/dock.h"
#include "framework/gui/image_list.h"
#include "framework/gui/mdi.h"
#include "framework/gui/menu.h"
#include "framework/gui/menu_item.h"
#include "framework/gui/std_control_bar.h"
#include "framework/gui/std_edit.h"
#include "framework/gui/std_label.h"
#include "framework/gui/std_panel.h"
#include "framework/gui/std_speed_button.h"
#include "framework/gui/std_splitter.h"
#include "framework/gui/test_driver.h"
#include "model/model_state.h"
#include "model/pattern_base.h"
#include "model/user_settings.h"
#include "shell/main_window_messages.h"
#include "shell_fixture.h"

using namespace shell_test;

namespace {

// An editor that keeps its Windows-menu item as the real editors do: added as it is made,
// taken away as it goes.
class ListedEditor : public FakeEditor {
public:
    // Registers in the Windows menu through the global frmTWMain while being constructed, so
    // frmTWMain must already point at the main window before any ListedEditor is made.
    ListedEditor(fw::Component* owner, std::string caption) : FakeEditor(owner, std::move(caption))
    {
        frmTWMain->AddWindowMenuItem(this);
    }
    // Takes its item away on destruction, which keeps the menu count in step when a test deletes
    // the editor. FakeEditor itself does not do this.
    ~ListedEditor() override
    {
        // When frmTWMain is null, removal is skipped, so an editor destroyed after that pointer is
        // cleared never dereferences it.
        if (frmTWMain != nullptr) {
            frmTWMain->RemoveWindowMenuItem(this);
        }
    }
};

// The pattern browser as the main window sees it.
class FakeBrowser : public fw::Form, public ITWBrowserWindow {
public:
    // As an MDIChild it lives in the main window's client area and can become the active child.
    // The 40,30 position lets the browse test check that the main window moves a new browser to
    // 0,0.
    explicit FakeBrowser(fw::Component* owner) : fw::Form(owner)
    {
        SetFormStyle(fw::FormStyle::MDIChild);
        SetBounds(40, 30, 300, 200);
        FinishLoading();
    }
    // The main window reads and writes the folder only through these two overrides; the tests read
    // and set the public field directly to see what was passed.
    std::string BrowseFolder() const override { return folder; }
    void SetBrowseFolder(const std::string& text) override { folder = text; }
    std::string folder;
};

// A window that docks, as the notes window does.
class DockingWindow : public fw::Form {
public:
    // Dock drag kind is what lets the dock sites be asked about it. The notes and the stranger
    // windows are both of this type, so only SetNotesWindow tells them apart.
    DockingWindow()
    {
        SetDragKind(fw::DragKind::Dock);
        SetBounds(800, 100, 276, 480);
        FinishLoading();
    }
};

class MainWindowTest : public ShellTest {};

} // namespace

TEST_F(MainWindowTest, TheWindowIsAnMdiParentWithItsBarsAndPanels)
{
    TfrmTWMain& main = Main();
    EXPECT_EQ(main.Caption(), "Tavelin (1.17)");
    EXPECT_EQ(main.Width(), 720);
    EXPECT_EQ(main.Height(), 557);
    EXPECT_EQ(main.FormStyle(), fw::FormStyle::MDIForm);
    EXPECT_EQ(main.Menu(), main.mnuMain);
    EXPECT_EQ(frmTWMain, &main);

    // Each tool bar row is a button's height plus a 4 pixel margin; with three rows the bar's
    // height is three row sizes.
    EXPECT_EQ(main.ctrlTools->RowSize(), main.btnLoad->Height() + 4);
    EXPECT_EQ(main.ctrlTools->RowCount(), 3);
    EXPECT_EQ(main.ctrlTools->RowOf(main.pnlBtnsFile), 0);
    EXPECT_EQ(main.ctrlTools->RowOf(main.pnlBtnsDisplay), 0);
    EXPECT_EQ(main.ctrlTools->RowOf(main.pnlBtnsDisplayFlags), 1);
    EXPECT_EQ(main.ctrlTools->RowOf(main.pnlBtnsBlockPattern), 2);
    EXPECT_EQ(main.ctrlTools->Height(), 3 * main.ctrlTools->RowSize());
    for (fw::SpeedButton* button : main.ToolButtons()) {
        EXPECT_EQ(button->Width(), 23) << button->Name();
        // ASSERT stops the loop at the first image index that lies past the icon list, since later
        // checks would read a bad index.
        ASSERT_LT(button->ImageIndex(), main.imgToolIcons->Count());
        EXPECT_GE(button->ImageIndex(), 0);
    }
    // The toggles are independent: each its own group, all may be up.
    EXPECT_EQ(main.ToolButton(TWAction::ShowGrid)->GroupIndex(), TWAction::ShowGrid);
    EXPECT_TRUE(main.ToolButton(TWAction::ShowGrid)->AllowAllUp());
    EXPECT_EQ(main.ToolButton(TWAction::ZoomIn)->GroupIndex(), 0);

    EXPECT_FALSE(main.pnlPatternInfo->Visible());
    EXPECT_FALSE(main.pnlBitmapClips->Visible());
    EXPECT_FALSE(main.spltRight->Visible());
    // At start nothing is docked, so the right dock is collapsed to 3 pixels. The dock test sees
    // it return to this width after the notes float away.
    EXPECT_EQ(main.pnlDockRight->Width(), 3);
    EXPECT_TRUE(main.pnlDockRight->DockSite());
    EXPECT_EQ(main.edPatternName->Width(), 161);
    EXPECT_EQ(main.pnlPatternFileName->Width(), 480);
    EXPECT_EQ(main.lblPatternName->Caption(), "Name");
    EXPECT_EQ(main.lblPatternFile->Caption(), "File");
}

TEST_F(MainWindowTest, TheMenusCarryTheirCaptionsAndTags)
{
    TfrmTWMain& main = Main();
    std::vector<std::string> tops;
    for (int i = 0; i < main.mnuMain->Items()->Count(); ++i) {
        tops.push_back(main.mnuMain->Items()->Items(i)->Caption());
    }
    EXPECT_EQ(tops, (std::vector<std::string>{"&File", "&Create", "&Edit", "&View", "&Design", "&Windows", "&About"}));
    EXPECT_EQ(Item("mnuTileHorizontal").Caption(), "Tile  &Horizontal");
    EXPECT_EQ(Item("mnuCopyImagetoCliipboard").Caption(), "Copy Image to Cliipboard");
    // The Tag holds the TWAction id that routes a menu command to the same action as its tool
    // button.
    EXPECT_EQ(Item("mnuCopyImagetoCliipboard").Tag(), TWAction::CopyImage);
    EXPECT_EQ(Item("mnyCutSelection").Tag(), TWAction::CutSelection);
    EXPECT_EQ(Item("mnuEditCardList").Tag(), TWAction::CardSetup);
    EXPECT_EQ(Item("mnuShowClipboard").Tag(), TWAction::ClipPanel);
    EXPECT_FALSE(Item("mnuDF6Hole").Visible());
    EXPECT_FALSE(Item("mnuDivBrowser").Visible());
    EXPECT_FALSE(Item("mnuShowBrowser").Visible());
    fw::MenuItem& threaded = Item("mnuCreateThreaded");
    ASSERT_EQ(threaded.Count(), 6);
    EXPECT_EQ(threaded.Items(0)->Caption(), "&3 Holes");
    EXPECT_EQ(threaded.Items(5)->Caption(), "&8 Holes");
    EXPECT_EQ(threaded.Items(1)->Name(), "mnuTheaded4Hole");
    // Every command of the menus has its tool button too.
    std::vector<std::string> withoutButton;
    // The first callback visits each item. The second singles out mnuCreate and mnuWindows, and
    // Walk uses it to leave those menus out of the check.
    main.mnuMain->Walk(
        [&](fw::MenuItem& item) {
            // Only items with a positive Tag are commands; tag 0 items such as submenus and
            // separators are skipped.
            if (item.Tag() > 0 && main.ToolButton(static_cast<std::int32_t>(item.Tag())) == nullptr) {
                withoutButton.push_back(item.Name());
            }
        },
        [&](const fw::MenuItem& item) { return &item == main.mnuCreate || &item == main.mnuWindows; });
    EXPECT_EQ(withoutButton, std::vector<std::string>{});
}

TEST_F(MainWindowTest, TheWindowsMenuStaysInStepWithTheEditors)
{
    TfrmTWMain& main = ShownMain();
    // Both editors are owned by the main window and add their own Windows items as they are
    // constructed.
    auto* first = new ListedEditor(&main, "Diamonds");
    auto* second = new ListedEditor(&main, "Chevrons");
    first->Show();
    second->Show();
    fw::MenuItem* firstItem = main.WindowMenuItem(first);
    ASSERT_NE(firstItem, nullptr);
    EXPECT_EQ(firstItem->Caption(), "Diamonds");
    EXPECT_EQ(main.WindowMenuItem(second)->Caption(), "Chevrons");
    // This count already includes both editor items; the later checks measure against it.
    const int count = main.mnuWindows->Count();
    // Adding a window that is already listed returns the existing item instead of making a second
    // one.
    EXPECT_EQ(main.AddWindowMenuItem(first), firstItem) << "one item per window";
    EXPECT_EQ(main.mnuWindows->Count(), count);

    first->SetCaption("Diamonds 2");
    // A caption change is not picked up on its own; UpdateWindowMenuCaption copies the form's
    // current caption into the item.
    main.UpdateWindowMenuCaption(first);
    EXPECT_EQ(firstItem->Caption(), "Diamonds 2");
    // The items come after the fixed part of the menu.
    EXPECT_EQ(main.mnuWindows->IndexOf(firstItem), count - 2);
    EXPECT_TRUE(main.mnuWindows->Items(count - 3)->IsLine());

    // ListedEditor's destructor takes the item away, so the count drops by one.
    delete second;
    EXPECT_EQ(main.mnuWindows->Count(), count - 1);
    for (int i = 0; i < main.mnuWindows->Count(); ++i) {
        EXPECT_NE(main.mnuWindows->Items(i)->Caption(), "Chevrons") << "the item went with its window";
    }
    main.RemoveWindowMenuItem(first);
    EXPECT_EQ(main.mnuWindows->Count(), count - 2);
    // A second removal finds no item and leaves the count alone.
    main.RemoveWindowMenuItem(first);
    EXPECT_EQ(main.mnuWindows->Count(), count - 2) << "nothing to remove twice";
    EXPECT_EQ(main.WindowMenuItem(first), nullptr);
    // The destructor calls RemoveWindowMenuItem yet again, and that too must change nothing.
    delete first;
    EXPECT_EQ(main.mnuWindows->Count(), count - 2);
}

TEST_F(MainWindowTest, AWindowsMenuItemBringsItsWindowBackInTheActiveChildsState)
{
    TfrmTWMain& main = ShownMain();
    FakeEditor& minimised = OpenEditor("Small");
    fw::MenuItem* item = main.AddWindowMenuItem(&minimised);
    // Minimised before the other editor opens, so the maximised one ends up as the active child.
    minimised.SetWindowState(fw::WindowState::Minimized);
    FakeEditor& other = OpenEditor("Big");
    other.SetWindowState(fw::WindowState::Maximized);
    ASSERT_EQ(main.ActiveMDIChild(), &other);

    // Clicking the item activates its window and gives it the window state of the child that was
    // active: Maximized here.
    item->Click();
    EXPECT_EQ(main.ActiveMDIChild(), &minimised);
    EXPECT_EQ(minimised.WindowState(), fw::WindowState::Maximized) << "as the active child was";

    // Minimised again with no other child showing normal: it comes back normal.
    delete &other;
    minimised.SetWindowState(fw::WindowState::Minimized);
    auto* normal = new FakeEditor(&main, "Normal");
    normal->Show();
    item->Click();
    EXPECT_EQ(minimised.WindowState(), fw::WindowState::Normal);
    EXPECT_EQ(main.ActiveMDIChild(), &minimised);
}

TEST_F(MainWindowTest, AnItemWhoseWindowWentWithoutTakingItAwayDoesNothing)
{
    TfrmTWMain& main = ShownMain();
    // A plain FakeEditor does not remove its item when deleted, so the item outlives its window.
    auto* editor = new FakeEditor(&main, "Gone");
    editor->Show();
    fw::MenuItem* item = main.AddWindowMenuItem(editor);
    FakeEditor& remaining = OpenEditor("Here");
    delete editor;
    // The click has to notice its window is gone and leave the remaining editor active.
    item->Click();
    EXPECT_EQ(main.ActiveMDIChild(), &remaining);
}

TEST_F(MainWindowTest, TilingPutsTheEditorsSideBySideOrStacked)
{
    TfrmTWMain& main = ShownMain();
    FakeEditor& first = OpenEditor("One");
    FakeEditor& second = OpenEditor("Two");

    Item("mnuTileVertical").Click();
    EXPECT_EQ(main.TileMode(), fw::TileMode::Vertical);
    EXPECT_EQ(first.Top(), second.Top());
    EXPECT_NE(first.Left(), second.Left());
    // The client width is split into two columns whose widths differ by at most one pixel. For
    // example, a width of 701 gives 350 and 351, which still sum to the full width.
    EXPECT_LE(std::abs(first.Width() - second.Width()), 1) << "equal columns";
    EXPECT_EQ(first.Width() + second.Width(), main.ClientArea()->Width());

    Item("mnuTileHorizontal").Click();
    EXPECT_EQ(main.TileMode(), fw::TileMode::Horizontal);
    EXPECT_EQ(first.Left(), second.Left());
    EXPECT_NE(first.Top(), second.Top());
    EXPECT_EQ(first.Width(), main.ClientArea()->Width());

    Item("mnuCascade").Click();
    EXPECT_EQ(first.Width(), second.Width());
    // Cascading offsets each window from the one before by CascadeStep both across and down.
    EXPECT_EQ(std::abs(first.Left() - second.Left()), fw::MdiClient::CascadeStep);
    EXPECT_EQ(std::abs(first.Top() - second.Top()), fw::MdiClient::CascadeStep);
}

TEST_F(MainWindowTest, TheInformationPanelShowsForTheSevenPatternKindsOnly)
{
    TfrmTWMain& main = ShownMain();
    FakeEditor& editor = OpenEditor("Diamonds");
    editor.patternName = "Diamonds";
    editor.fileName = "/bands/diamonds.tvl";
    main.AddWindowMenuItem(&editor);

    // Kind 0, one past PatternTypeTwistPatterned, and PatternTypeNone all fall outside the shown
    // range. The panel is shown first on each pass so that hiding it can be seen.
    for (const int kind : {0, PatternTypeTwistPatterned + 1, PatternTypeNone}) {
        main.pnlPatternInfo->Show();
        main.Perform(WM_TW_EDITORNAMECHANGED, kind);
        EXPECT_FALSE(main.pnlPatternInfo->Visible()) << kind;
    }
    // The first and last kinds of the range, PatternTypeFont and PatternTypeTwistPatterned, both
    // show the panel.
    for (const int kind : {PatternTypeFont, PatternTypeTwistPatterned}) {
        main.Perform(WM_TW_EDITORNAMECHANGED, kind);
        EXPECT_TRUE(main.pnlPatternInfo->Visible()) << kind;
    }
    EXPECT_EQ(main.edPatternName->Text(), "Diamonds");
    EXPECT_EQ(main.pnlPatternFileName->Caption(), "/bands/diamonds.tvl");
    EXPECT_TRUE(main.edPatternName->Enabled());
    EXPECT_TRUE(main.lblPatternName->Enabled());

    // The Windows menu follows a new caption with the next name message.
    editor.SetCaption("Diamonds (wide)");
    // The name message also copies the active editor's caption into its Windows item; the item was
    // added above so there is one to update.
    main.Perform(WM_TW_EDITORNAMECHANGED, PatternTypeThreaded);
    EXPECT_EQ(main.WindowMenuItem(&editor)->Caption(), "Diamonds (wide)");
}

TEST_F(MainWindowTest, TheLetteredBandsNameIsNotEditedInTheMainWindow)
{
    TfrmTWMain& main = ShownMain();
    auto& band = OpenEditor<FakeLetteredBand>("Letters");
    band.patternName = "Hello";
    // An activation message also runs the name handling, so the panel fills from the active
    // editor.
    main.Perform(WM_TW_EDITORACTIVATED, PatternTypeLetteredBand);
    EXPECT_TRUE(main.pnlPatternInfo->Visible());
    EXPECT_EQ(main.edPatternName->Text(), "Hello");
    // For a lettered band the name is shown but the edit box and its label are disabled.
    EXPECT_FALSE(main.edPatternName->Enabled());
    EXPECT_FALSE(main.lblPatternName->Enabled());
}

TEST_F(MainWindowTest, WithAChildThatIsNoEditorTheInformationIsClearedAndDisabled)
{
    TfrmTWMain& main = ShownMain();
    FakeEditor& editor = OpenEditor("Diamonds");
    editor.patternName = "Diamonds";
    main.Perform(WM_TW_EDITORNAMECHANGED, PatternTypeThreaded);
    ASSERT_EQ(main.edPatternName->Text(), "Diamonds");

    auto* browser = new FakeBrowser(&main);
    // Showing the browser makes it the active child. Because it is not an editor, the panel stays
    // visible for a pattern kind but is emptied and disabled.
    browser->Show();
    main.Perform(WM_TW_EDITORNAMECHANGED, PatternTypeDoubleFace);
    EXPECT_TRUE(main.pnlPatternInfo->Visible());
    EXPECT_EQ(main.edPatternName->Text(), "");
    EXPECT_EQ(main.pnlPatternFileName->Caption(), "");
    EXPECT_FALSE(main.edPatternName->Enabled());
    EXPECT_FALSE(main.lblPatternName->Enabled());
}

TEST_F(MainWindowTest, ActivatingAThreadedOrTwillEditorHidesTheClipPanel)
{
    TfrmTWMain& main = ShownMain();
    OpenEditor();
    // Threaded and broken-twill activations hide the clip panel and raise its tool button. The
    // panel is reopened before each pass so each kind is tested from the shown state.
    for (const int kind : {PatternTypeThreaded, PatternTypeBrokenTwill}) {
        main.SetClipPanelVisible(true);
        main.Perform(WM_TW_EDITORACTIVATED, kind);
        EXPECT_FALSE(main.pnlBitmapClips->Visible()) << kind;
        EXPECT_FALSE(main.ToolButton(TWAction::ClipPanel)->Down()) << kind;
        EXPECT_TRUE(main.pnlPatternInfo->Visible()) << "and the name message runs too";
    }
    main.SetClipPanelVisible(true);
    main.Perform(WM_TW_EDITORACTIVATED, PatternTypeDoubleFace);
    EXPECT_TRUE(main.pnlBitmapClips->Visible());
    // Kind 0 leaves the clip panel as it was but hides the information panel.
    main.Perform(WM_TW_EDITORACTIVATED, 0);
    EXPECT_TRUE(main.pnlBitmapClips->Visible());
    EXPECT_FALSE(main.pnlPatternInfo->Visible());
}

TEST_F(MainWindowTest, AnEditorGoingClearsTheNameAndFile)
{
    TfrmTWMain& main = ShownMain();
    auto* editor = new FakeEditor(&main, "Diamonds");
    editor->patternName = "Diamonds";
    editor->fileName = "/bands/d.tvl";
    editor->Show();
    main.Perform(WM_TW_EDITORNAMECHANGED, PatternTypeThreaded);
    ASSERT_TRUE(main.edPatternName->Enabled());

    // Deleting the active editor alone clears and disables the name and file fields.
    delete editor;
    EXPECT_EQ(main.edPatternName->Text(), "");
    EXPECT_EQ(main.pnlPatternFileName->Caption(), "");
    EXPECT_FALSE(main.edPatternName->Enabled());
    EXPECT_FALSE(main.lblPatternName->Enabled());
    // Sent directly, the destroyed message returns 1.
    EXPECT_EQ(main.Perform(WM_TW_EDITORDESTROYED, 0), 1);
}

TEST_F(MainWindowTest, EveryKeyReleasedInTheNameBoxRenamesThePattern)
{
    TfrmTWMain& main = ShownMain();
    FakeEditor& editor = OpenEditor();
    main.Perform(WM_TW_EDITORNAMECHANGED, PatternTypeThreaded);
    int key = 'Z';
    main.edPatternName->SetText("Z");
    // Each key release sends the box's current text to the active editor as its new name, so two
    // releases record two names in order.
    main.edPatternName->KeyUp(key, {});
    main.edPatternName->SetText("Zi");
    main.edPatternName->KeyUp(key, {});
    EXPECT_EQ(editor.namesSet, (std::vector<std::string>{"Z", "Zi"}));
}

TEST_F(MainWindowTest, TheClipPanelAndItsToolMoveTogether)
{
    TfrmTWMain& main = Main();
    // One call sets the panel, the button's enabled and down states and the menu check together.
    main.SetClipPanelVisible(true);
    EXPECT_TRUE(main.pnlBitmapClips->Visible());
    EXPECT_TRUE(main.ToolButton(TWAction::ClipPanel)->Enabled());
    EXPECT_TRUE(main.ToolButton(TWAction::ClipPanel)->Down());
    EXPECT_TRUE(Item("mnuShowClipboard").Checked());

    // No change, nothing done: the tool keeps what was set since.
    main.SetToolState(TWAction::ClipPanel, false, true);
    main.SetClipPanelVisible(true);
    EXPECT_FALSE(main.ToolButton(TWAction::ClipPanel)->Enabled());

    // A toggle flips visibility and sets the button, its enabled state and the check again from
    // scratch.
    main.ToggleClipPanel();
    EXPECT_FALSE(main.pnlBitmapClips->Visible());
    EXPECT_TRUE(main.ToolButton(TWAction::ClipPanel)->Enabled());
    EXPECT_FALSE(main.ToolButton(TWAction::ClipPanel)->Down());
    EXPECT_FALSE(Item("mnuShowClipboard").Checked());
    main.ToggleClipPanel();
    EXPECT_TRUE(main.pnlBitmapClips->Visible());
}

TEST_F(MainWindowTest, TheRightDockTakesOnlyTheNotesWindow)
{
    TfrmTWMain& main = ShownMain();
    DockingWindow notes;
    DockingWindow stranger;
    main.SetNotesWindow(&notes);

    fw::DragDockObject notesDrag(notes);
    fw::DragDockObject strangerDrag(stranger);
    // Each accept flag starts at the opposite of the expected answer, so the check proves that
    // DockOver set it.
    bool accept = true;
    main.pnlDockRight->DockOver(&strangerDrag, 1, 1, fw::DragState::Move, accept);
    EXPECT_FALSE(accept);
    accept = false;
    main.pnlDockRight->DockOver(&notesDrag, 1, 1, fw::DragState::Move, accept);
    EXPECT_TRUE(accept);
    // The tool bar takes anything else, never the notes.
    accept = true;
    main.ctrlTools->DockOver(&notesDrag, 1, 1, fw::DragState::Move, accept);
    EXPECT_FALSE(accept);
    accept = true;
    main.ctrlTools->DockOver(&strangerDrag, 1, 1, fw::DragState::Move, accept);
    EXPECT_TRUE(accept);

    // Docking widens the right dock to 150 pixels and shows a splitter that resizes that panel.
    ASSERT_TRUE(notes.ManualDock(main.pnlDockRight));
    EXPECT_EQ(main.pnlDockRight->Width(), 150);
    EXPECT_TRUE(main.spltRight->Visible());
    EXPECT_EQ(notes.HostDockSite(), main.pnlDockRight);
    EXPECT_EQ(main.spltRight->ResizedControl(), main.pnlDockRight);

    // Floating back to 800,100 with size 276 by 480 (right 1076, bottom 580) empties the dock,
    // which shrinks back to 3 pixels and hides the splitter.
    ASSERT_TRUE(notes.ManualFloat(fw::Rect{800, 100, 1076, 580}));
    EXPECT_EQ(main.pnlDockRight->Width(), 3);
    EXPECT_FALSE(main.spltRight->Visible());
}

TEST_F(MainWindowTest, CommandsOfWindowsThatDoNotExistYetSaySo)
{
    TfrmTWMain& main = ShownMain();
    Item("mnuCreateBrocade").Click();
    Item("mnuSettings").Click();
    Item("mnuThreaded5Hole").Click();
    Item("mnuRevisions").Click();
    // With no opener registered, each command shows an Information box naming the missing window.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "The brocade editor is not available yet.",
                              "The settings dialog is not available yet.",
                              "The threaded-in pattern editor is not available yet.",
                              "The revision notes is not available yet.",
                          }));
    EXPECT_EQ(boxes.front().Caption, "Information");

    // Once a module registers its window, the command opens it.
    std::vector<int> opened;
    // The opener gets the main window and the command's parameter, which for the threaded items is
    // the hole count: 5 and 8 below.
    RegisterWindowOpener(TTWWindowKind::ThreadedEditor, [&](TfrmTWMain& owner, int holes) {
        EXPECT_EQ(&owner, &main);
        opened.push_back(holes);
    });
    RegisterWindowOpener(TTWWindowKind::JoinEndToEnd,
                         [&](TfrmTWMain&, int parameter) { opened.push_back(-parameter - 1); });
    Item("mnuThreaded5Hole").Click();
    Item("mnuThreaded8Hole").Click();
    Item("mnuJoinEndtoEnd").Click();
    EXPECT_EQ(opened, (std::vector<int>{5, 8, -1}));
    // No new boxes appeared once openers were registered.
    EXPECT_EQ(boxes.size(), 4u);

    // Taken away again, the command says so once more.
    RegisterWindowOpener(TTWWindowKind::ThreadedEditor, {});
    EXPECT_FALSE(WindowOpenerRegistered(TTWWindowKind::ThreadedEditor));
    Item("mnuThreaded3Hole").Click();
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_EQ(BoxTexts().back(), NotAvailableText(TTWWindowKind::ThreadedEditor));
}

TEST_F(MainWindowTest, TheBrowserIsMadeOnceAndAgainAfterItWent)
{
    TfrmTWMain& main = ShownMain();
    Item("mnuBrowse").Click();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"The pattern browser is not available yet."}));

    UserSettings().Directories.LastBrowse = "/home/ann/bands/";
    int made = 0;
    // The factory counts how often a browser is made, so the test can tell whether a command
    // reused the existing one.
    ShellFactories().CreateBrowser = [&](TfrmTWMain& owner) -> fw::Form* {
        ++made;
        return new FakeBrowser(&owner);
    };
    Item("mnuBrowse").Click();
    auto* browser = dynamic_cast<FakeBrowser*>(main.BrowserWindow());
    ASSERT_NE(browser, nullptr);
    // A new browser is placed at 0,0 and given the last browse folder from the user settings.
    EXPECT_EQ(browser->Left(), 0);
    EXPECT_EQ(browser->Top(), 0);
    EXPECT_EQ(browser->folder, "/home/ann/bands/");
    EXPECT_TRUE(browser->Visible());

    browser->Hide();
    browser->folder = "/elsewhere/";
    Item("mnuShowBrowser").Click();
    // With a browser already existing, the show command reuses it and leaves its folder alone.
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(browser->Visible());
    EXPECT_EQ(browser->folder, "/elsewhere/") << "an open browser keeps its folder";

    // Behind an editor, or minimised there, either command shows it in front and focused.
    for (const char* command : {"mnuShowBrowser", "mnuBrowse"}) {
        OpenEditor("In front");
        browser->SetWindowState(fw::WindowState::Minimized);
        // Whether minimised or behind an editor, the browser is restored to Normal, brought to the
        // front, made active and focused.
        Item(command).Click();
        EXPECT_EQ(main.ActiveMDIChild(), browser) << command;
        EXPECT_EQ(main.ClientArea()->ShownChildren().front(), browser) << command;
        EXPECT_EQ(browser->WindowState(), fw::WindowState::Normal) << command;
        EXPECT_TRUE(browser->Focused()) << command;
    }

    delete browser;
    // The main window forgets the browser once it is deleted, so the next browse makes a new one.
    EXPECT_EQ(main.BrowserWindow(), nullptr);
    Item("mnuBrowse").Click();
    EXPECT_EQ(made, 2);
    EXPECT_NE(main.BrowserWindow(), nullptr);
}

TEST_F(MainWindowTest, TheLoadCommandRunsTheDataModulesDialogAndLoadsTheChoice)
{
    TfrmTWMain& main = ShownMain();
    Item("mnuLoad").Click();
    // Without a data module, Load only reports that it is not available.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Opening pattern and font files is not available yet."}));

    auto* data = new FakeDataModule(&main);
    main.SetDataModule(data);
    std::vector<std::string> loaded;
    ShellFactories().LoadFile = [&](TfrmTWMain&, const std::string& name) { loaded.push_back(name); };
    Item("mnuLoad").Click();
    EXPECT_EQ(data->openAnyRuns, 1);
    // The data module's chosen name starts empty, which counts as a cancelled dialog, so nothing
    // is loaded.
    EXPECT_TRUE(loaded.empty()) << "cancelled";

    data->chosen = "/bands/zigzag.tvl";
    fw::TestDriver driver(main);
    // The Load tool button runs the same command as the menu item.
    driver.ClickOn(*main.btnLoad);
    EXPECT_EQ(data->openAnyRuns, 2);
    EXPECT_EQ(loaded, (std::vector<std::string>{"/bands/zigzag.tvl"}));

    delete data;
    // Deleting the data module clears the main window's pointer to it.
    EXPECT_EQ(main.DataModule(), nullptr) << "a data module that goes is forgotten";
}

TEST_F(MainWindowTest, ExitAsksBeforeClosing)
{
    TfrmTWMain& main = ShownMain();
    // The queued answer No is returned by the confirmation box, so the window must stay open.
    answers = {fw::mrNo};
    Item("mnuFile_Exit").Click();
    ASSERT_EQ(BoxTexts(), (std::vector<std::string>{"Close the application?"}));
    EXPECT_EQ(boxes.front().Caption, "Confirm");
    EXPECT_TRUE(boxes.front().Buttons.Contains(fw::MsgDlgBtn::Yes));
    EXPECT_TRUE(boxes.front().Buttons.Contains(fw::MsgDlgBtn::No));
    EXPECT_TRUE(main.Visible());
}
