// Windows coming and going in the program as a user drives it: the browser closed over an
// open editor, and a new editor made while the notes window docks, for a sample of every
// kind opened from the command line. Run under the sanitizers, each catches a window that
// reaches memory it no longer owns.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/df_editor.h"
#include "framework/gui/menu_item.h"
#include "framework/gui/std_button.h"
#include "framework/gui/std_memo.h"
#include "model/user_settings.h"
#include "shell/browser_window.h"
#include "shell/notes_window.h"
#include "support/test_data.h"
#include "threaded_editor_test_support.h"

namespace {

using threaded_editor_test::EditorProgramTest;

void ClickItem(TfrmTWMain& main, const char* name)
{
    auto* item = dynamic_cast<fw::MenuItem*>(main.FindComponent(name));
    ASSERT_NE(item, nullptr) << name;
    item->Click();
}

// The program started with one sample on its command line, the notes window docked.
class StartedWithSample : public EditorProgramTest {
protected:
    void Start(const char* sample)
    {
        commandLine = {"tavelin", (TestDataFolder() / sample).string()};
        EditorProgramTest::SetUp();
        started_ = true;
        UserSettings().General.ShowNotes = TTWNotesMode::Docked;
        fw::ProcessPostedMessages();
        ASSERT_EQ(Main().MDIChildCount(), 1) << sample;
        opened_ = Main().ActiveMDIChild();
        ASSERT_NE(opened_, nullptr) << sample;
    }
    void SetUp() override {}
    void TearDown() override
    {
        if (started_) {
            EditorProgramTest::TearDown();
        }
    }

    fw::Form* opened_ = nullptr;
    bool started_ = false;
};

class BrowserOverAnEditor : public StartedWithSample {};

TEST_F(BrowserOverAnEditor, ClosingTheBrowserLeavesTheEditorActive)
{
    Start("doubleface_small.tvl");
    ClickItem(Main(), "mnuBrowse");
    auto* browser = dynamic_cast<TfrmTWBrowser*>(Main().BrowserWindow());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(Main().ActiveMDIChild(), browser);

    browser->btnClose->Click();
    fw::ProcessPostedMessages();
    EXPECT_EQ(Main().BrowserWindow(), nullptr);
    ASSERT_EQ(Main().MDIChildCount(), 1);
    EXPECT_EQ(Main().ActiveMDIChild(), opened_) << "the editor below the browser takes over";

    // And once more, the browser made again and closed again.
    ClickItem(Main(), "mnuBrowse");
    ASSERT_NE(Main().BrowserWindow(), nullptr);
    dynamic_cast<TfrmTWBrowser*>(Main().BrowserWindow())->btnClose->Click();
    fw::ProcessPostedMessages();
    EXPECT_EQ(Main().ActiveMDIChild(), opened_);
}

class NewEditorOverASample : public StartedWithSample, public testing::WithParamInterface<const char*> {};

TEST_P(NewEditorOverASample, ASimpleDoubleFaceEditorOpensWithTheNotesDocked)
{
    Start(GetParam());
    ClickItem(Main(), "mnuCreateSimpleDoubleface");
    fw::ProcessPostedMessages();
    ASSERT_EQ(Main().MDIChildCount(), 2);
    EXPECT_NE(dynamic_cast<TfrmTWDoublefaceNonMDI*>(Main().ActiveMDIChild()), nullptr);
    auto* notes = dynamic_cast<TfrmTWNotes*>(Main().NotesWindow());
    ASSERT_NE(notes, nullptr);
    EXPECT_NE(notes->HostDockSite(), nullptr) << "docked";
    EXPECT_TRUE(notes->Visible());
    // The notes' rows cover their text, however narrow the dock made them.
    const fw::Memo& memo = *notes->edNotes;
    const int rows = memo.RowCount();
    EXPECT_EQ(memo.RowStart(0), 0);
    EXPECT_EQ(memo.RowEnd(rows - 1), memo.TextLength());
}

INSTANTIATE_TEST_SUITE_P(EveryKindBeforeIt, NewEditorOverASample,
                         testing::Values("brocade_diamond.tvl", "twist_small.tvl", "lettered_weaving.tvl",
                                         "font_capitals.tvf", "doubleface_small.tvl", "twill_small.tvl",
                                         "threaded_small.tvl"));

} // namespace
