// A form going away while the rest of the program goes on: the handlers it handed to the
// controls it owns (and to those its frames own) never reach it once it has begun to go, and
// in an MDI parent the next child becomes active only once the closing one is gone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/gui/application.h"
#include "framework/gui/form.h"
#include "framework/gui/mdi.h"
#include "framework/gui/std_panel.h"

using namespace fw;

namespace {

// What the test sees of a form from outside: whether the part of it its own class added is
// gone, and how often one of its handlers was called after that.
struct Watch {
    bool ownPartGone = false;
    int lateCalls = 0;
    int calls = 0;
};

// A frame with a panel filling it, as the program's frames hold the views a form binds.
class PanelFrame : public Frame {
public:
    explicit PanelFrame(Component* owner) : Frame(owner), inner(new Panel(this))
    {
        SetAlign(Align::Bottom);
        SetHeight(40);
        inner->SetParent(this);
        inner->SetAlign(Align::Client);
        FinishLoading();
    }
    Panel* const inner;
};

// A form that hands [this] to the resize event of a panel it owns (filling the form) and to
// that of the panel inside a frame it owns.
class BoundForm : public Form {
public:
    BoundForm(Component* owner, Watch& watch) : Form(owner), watch_(watch)
    {
        SetBounds(0, 0, 300, 200);
        frame_ = new PanelFrame(this);
        frame_->SetParent(this);
        box_ = new Panel(this);
        box_->SetParent(this);
        box_->SetAlign(Align::Client);
        for (Panel* panel : {box_, frame_->inner}) {
            panel->SetOnResize([this, &watch](Object* sender) {
                if (watch.ownPartGone) {
                    ++watch.lateCalls;
                    return;
                }
                Layout(static_cast<Panel*>(sender));
            });
        }
        FinishLoading();
    }
    ~BoundForm() override { watch_.ownPartGone = true; }

private:
    void Layout(const Panel* panel)
    {
        ++watch_.calls;
        sizes_.push_back(panel->Width());
    }

    Watch& watch_;
    PanelFrame* frame_;
    Panel* box_;
    std::vector<int> sizes_;
};

class FormLifetimeTest : public testing::Test {
protected:
    void SetUp() override { ClearPostedMessages(); }
    void TearDown() override { ClearPostedMessages(); }

    Watch form;
};

TEST_F(FormLifetimeTest, AFormGoingAwayCutsTheHandlersOfWhatItOwnsBeforeItsOwnPartGoes)
{
    auto* bound = new BoundForm(nullptr, form);
    bound->SetBounds(0, 0, 320, 220);
    ASSERT_GE(form.calls, 2) << "the handlers work while the form lives";
    // Someone outside resizes the form as it goes (its OnDestroy runs once the form's own
    // part is gone): the panels follow, but their handlers no longer reach the form.
    bool destroyHeard = false;
    bound->SetOnDestroy([&destroyHeard](Object* sender) {
        destroyHeard = true;
        static_cast<Form*>(sender)->SetBounds(0, 0, 500, 400);
    });
    delete bound;
    EXPECT_TRUE(destroyHeard) << "the form's own events for outsiders still run";
    EXPECT_TRUE(form.ownPartGone);
    EXPECT_EQ(form.lateCalls, 0) << "neither the form's own panel's nor its frame's panel's";
}

TEST_F(FormLifetimeTest, AFormReleasedFromItsOwnButtonCutsItsHandlersToo)
{
    auto* bound = new BoundForm(nullptr, form);
    bound->SetOnDestroy([](Object* sender) { static_cast<Form*>(sender)->SetBounds(0, 0, 640, 480); });
    bound->Release();
    ProcessPostedMessages();
    EXPECT_TRUE(form.ownPartGone);
    EXPECT_EQ(form.lateCalls, 0);
}

// An MDI parent whose other child, once active, re-lays out the parent, as the program's main
// window does when an editor becomes active.
class MdiParent : public Form {
public:
    MdiParent()
    {
        SetBounds(0, 0, 800, 600);
        SetFormStyle(FormStyle::MDIForm);
        bar = new Panel(this);
        bar->SetParent(this);
        bar->SetAlign(Align::Top);
        bar->SetHeight(30);
        FinishLoading();
    }
    Panel* bar;
};

TEST_F(FormLifetimeTest, TheNextMdiChildBecomesActiveOnlyOnceTheClosingOneIsGone)
{
    MdiParent parent;
    parent.Show();
    auto* other = new Form(&parent);
    other->SetFormStyle(FormStyle::MDIChild);
    other->SetBounds(0, 0, 200, 150);
    other->FinishLoading();
    other->Show();

    auto* going = new BoundForm(&parent, form);
    going->SetFormStyle(FormStyle::MDIChild);
    // Anchored to all sides of the client area: it follows the client area's size.
    going->SetAnchors(Anchors{AnchorKind::Left, AnchorKind::Top, AnchorKind::Right, AnchorKind::Bottom});
    going->Show();
    ASSERT_EQ(parent.ActiveMDIChild(), going);

    // The program's main window shows and sizes its panels when an editor becomes active;
    // here the other child, when it does, makes the bar higher (the client area lower) and
    // maximises itself.
    int activations = 0;
    bool goingStillInTheClientArea = false;
    MdiClient* client = parent.ClientArea();
    const Control* goingControl = going;
    other->SetOnActivate([&](Object*) {
        ++activations;
        goingStillInTheClientArea = client->IndexOfControl(goingControl) >= 0;
        parent.bar->SetHeight(parent.bar->Height() + 10);
        other->SetWindowState(WindowState::Maximized);
        parent.SetBounds(0, 0, 820, 640);
    });

    delete going;
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(goingStillInTheClientArea) << "activated while the closing child was still there";
    EXPECT_EQ(parent.ActiveMDIChild(), other);
    EXPECT_EQ(parent.MDIChildCount(), 1);
    EXPECT_EQ(form.lateCalls, 0);
}

} // namespace
