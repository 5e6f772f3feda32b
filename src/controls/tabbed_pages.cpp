/*
 * Keeps a page control's pages, active page, tab strip and scroll arrows in step. Page changes and
 * nearly all strip setters end in RebuildTabs, which refreshes the shown list, clamps
 * firstShownTab_, lays out each tab, finds the last tab that fits wholly, then sets and places the
 * arrows. The Creating and Destroying control-state flags and Building (the control or its owner
 * loading) hold back repaints, events and relayouts during construction, loading and teardown.
 * Loaded then takes in pages that arrived while loading and makes the first shown page active when
 * none is. The icons' image list is watched through free notification, so freeing it clears it
 * from icons_.
 */
#include "controls/tabbed_pages.h"

#include <algorithm>


TILBrushPageControl::TILBrushPageControl(fw::Component* owner)
    : fw::CustomControl(owner), pages_(std::make_unique<TILBrushPageList>(*this)), tabData_(this)
{
    // Set first so that anything this setup sets off skips its work: SetActivePage and
    // CaptionLooksChanged both return while Creating is set.
    SetControlState(ControlState() | fw::ControlStateFlag::Creating);
    SetControlStyle(ControlStyle() | fw::ControlStyleFlag::AcceptsControls);

    // Hidden until UpdateArrows finds tabs that do not fit; its two events only move
    // firstShownTab_ by one and re-lay the strip.
    arrows_ = new TILTabScrollArrows(this);
    arrows_->SetVisible(false);
    arrows_->SetParent(this);
    arrows_->SetOnPrevious([this](fw::Object*) { ScrollTabsBack(); });
    arrows_->SetOnNext([this](fw::Object*) { ScrollTabsOn(); });

    tabCaptionPos_.SetHorzMargin(5);
    tabCaptionPos_.SetVertMargin(0);
    // A new caption margin or alignment changes what auto-sized tabs measure.
    tabCaptionPos_.SetOnChange([this](fw::Object*) { CaptionLooksChanged(); });
    icons_.SetAlignHorz(THCanvasTextPosition::Left);
    // An icon change may bring a different image list, so the watch is moved before the tabs are
    // re-laid.
    icons_.SetOnChange([this](fw::Object*) {
        WatchImageList();
        CaptionLooksChanged();
    });

    // Sized while Creating still holds; Creating is then cleared, and the arrows get their first
    // bounds and direction for the final size.
    SetBounds(Left(), Top(), 200, 100);
    SetControlState(ControlState().Exclude(fw::ControlStateFlag::Creating));
    PlaceArrows();
}

TILBrushPageControl::~TILBrushPageControl()
{
    // Set first: RemovePage then skips RebuildTabs as each page leaves, InsertPage turns pages
    // away and SetActivePage neither repaints nor fires its event.
    SetControlState(ControlState() | fw::ControlStateFlag::Destroying);
    // The handlers go before the pages so that nothing the pages set off can call back into a
    // control that is being torn down.
    tabCaptionPos_.SetOnChange(nullptr);
    icons_.SetOnChange(nullptr);
    onChangingPage_ = nullptr;
    onPageChanged_ = nullptr;
    // Unhooked so that the image list cannot send its removal to this control once it is gone.
    if (watchedImageList_ != nullptr) {
        RemoveFreeNotification(watchedImageList_);
        watchedImageList_ = nullptr;
    }
    // The pages go while everything they might ask about is still here.
    pages_.reset();
}

// --- State ---------------------------------------------------------------------------------------

bool TILBrushPageControl::Building() const
{
    // While this control loads, it counts as building.
    if (Loading()) {
        return true;
    }
    // Forms built in code are loading as a whole until they finish.
    const auto* ownerControl = dynamic_cast<const fw::Control*>(Owner());
    // An owner that is not a control never makes this control count as building.
    return ownerControl != nullptr && ownerControl->Loading();
}

bool TILBrushPageControl::Destroying() const
{
    return ControlState().Contains(fw::ControlStateFlag::Destroying);
}

TILTabMetrics TILBrushPageControl::Metrics() const
{
    // The whole control's size together with the tab sizes, which is what the tab geometry helpers
    // measure from.
    return TILTabMetrics{Width(), Height(), tabWidth_, tabHeight_};
}

TILTabRect TILBrushPageControl::TabStrip() const
{
    return TabStripRect(tabPosition_, Metrics(), showTabs_);
}

// --- Pages ---------------------------------------------------------------------------------------

void TILBrushPageControl::InsertPage(TILBrushPage* page)
{
    // Null, a page that is already this control's, and any page arriving while the control is
    // destroyed are all ignored, so a second insert adds nothing twice.
    if (page == nullptr || page->control_ == this || Destroying()) {
        return;
    }
    page->control_ = this;
    // The page's edge opens on the side that faces the strip, and only while the tabs are shown.
    page->SetGapSide(GapSideFacing(tabPosition_));
    page->SetHasGap(showTabs_);
    pages_->Add(page);
    // An index the page already has is kept; only a page without one (-1) takes its place in the
    // list.
    if (page->pageIndex_ == -1) {
        page->pageIndex_ = pages_->IndexOf(page);
    }
    RebuildTabs();
}

void TILBrushPageControl::RemovePage(TILBrushPage* page)
{
    // Pages of other controls, and null, are ignored.
    if (page == nullptr || page->control_ != this) {
        return;
    }
    page->control_ = nullptr;
    pages_->Remove(page);
    // The active page is forgotten without another being chosen; the control then has no active
    // page until one is set.
    if (activePage_ == page) {
        activePage_ = nullptr;
    }
    if (!Destroying()) {
        RebuildTabs();
    }
}

void TILBrushPageControl::MovePage(TILBrushPage* page, int index)
{
    // Renumbering and relayout happen only when the list reports that the page moved.
    if (pages_->Move(page, index)) {
        pages_->Renumber();
        RebuildTabs();
    }
}

void TILBrushPageControl::SetActivePage(TILBrushPage* page)
{
    // During construction nothing changes; Loaded makes a page active afterwards.
    if (ControlState().Contains(fw::ControlStateFlag::Creating)) {
        return;
    }
    // Thrown before any change, so the current page stays shown and active.
    if (page != nullptr && page->control_ != this) {
        throw fw::EInvalidOperation("Cannot set page " + page->PageName() + " as the active page:\r\n"
                                    + "The page control " + Name() + " does not own the page.");
    }
    // Choosing the current page again only makes sure it is visible: no repaint, no focus and no
    // OnPageChanged.
    if (page == activePage_) {
        if (page != nullptr) {
            page->SetVisible(true);
        }
        return;
    }
    if (activePage_ != nullptr) {
        activePage_->SetVisible(false);
    }
    activePage_ = page;
    if (page != nullptr) {
        page->SetVisible(true);
    }
    // While loading or destroying, only which page is visible changes.
    if (Building() || Destroying()) {
        return;
    }
    // BringToFront, SetFocus and the event can run code that frees the control; the weak reference
    // shows whether it still exists before the event fires.
    fw::WeakRef<TILBrushPageControl> self(this);
    Invalidate();
    if (page != nullptr) {
        page->BringToFront();
        if (page->CanFocus()) {
            page->SetFocus();
        }
    }
    if (self && onPageChanged_) {
        // Held in a local so that a handler that replaces OnPageChanged while it runs does not
        // destroy the function being called.
        const fw::NotifyEvent handler = onPageChanged_.Get();
        handler(this);
    }
}

// --- Tab strip properties --------------------------------------------------------------------

void TILBrushPageControl::SetTabPosition(TILPageTabPosition position)
{
    tabPosition_ = position;
    // The order matters: pages face their gaps the new way, the arrows turn and move, the tabs are
    // re-laid, then the pages' area moves.
    ApplyGapSides();
    PlaceArrows();
    RebuildTabs();
    // The pages' area moves with the strip.
    Realign();
    // The base Invalidate repaints the whole control, as the strip's old place must be redrawn
    // too; this control's own Invalidate covers only the strip.
    fw::CustomControl::Invalidate();
}

void TILBrushPageControl::SetShowTabs(bool show)
{
    showTabs_ = show;
    // Hiding the tabs also closes every page's gap (SetHasGap), and AdjustClientRect then gives
    // the pages the strip's room.
    RebuildTabs();
    ApplyGapSides();
    Realign();
    fw::CustomControl::Invalidate();
}

void TILBrushPageControl::SetTabWidth(int width)
{
    tabWidth_ = width;
    // Width is the strip's breadth on a left or right side, so the pages' area changes before the
    // tabs are re-laid.
    Realign();
    RebuildTabs();
    fw::CustomControl::Invalidate();
}

void TILBrushPageControl::SetTabHeight(int height)
{
    tabHeight_ = height;
    // Height is the strip's breadth on a top or bottom side, so the pages' area changes here too.
    Realign();
    RebuildTabs();
    fw::CustomControl::Invalidate();
}

void TILBrushPageControl::SetAutoSizeTabs(bool autoSize)
{
    autoSizeTabs_ = autoSize;
    RebuildTabs();
}

void TILBrushPageControl::SetFirstTabSpace(int space)
{
    firstTabSpace_ = space;
    RebuildTabs();
}

void TILBrushPageControl::SetTabGap(int gap)
{
    tabGap_ = gap;
    RebuildTabs();
}

void TILBrushPageControl::SetOwnerTabColour(bool own)
{
    ownerTabColour_ = own;
    // Only the colours change, so a repaint of the strip is enough.
    Invalidate();
}

void TILBrushPageControl::SetTabData(const TILBrushBevel& bevel)
{
    tabData_.Assign(&bevel);
}

void TILBrushPageControl::SetRoundedTabs(bool rounded)
{
    roundedTabs_ = rounded;
    Invalidate();
}

void TILBrushPageControl::SetHorzTabRounding(int rounding)
{
    horzTabRounding_ = rounding;
    Invalidate();
}

void TILBrushPageControl::SetVertTabRounding(int rounding)
{
    vertTabRounding_ = rounding;
    Invalidate();
}

void TILBrushPageControl::SetTabCaptionFont(const fw::Font& font)
{
    tabCaptionFont_ = font;
    CaptionLooksChanged();
}

void TILBrushPageControl::SetTabCaptionPos(const TILTextPosition& position)
{
    tabCaptionPos_.Assign(&position);
}

void TILBrushPageControl::SetIcons(const TILControlIcons& icons)
{
    icons_.Assign(&icons);
    // Assigned icons can change tab lengths, so the tabs are always re-laid here.
    RebuildTabs();
}

void TILBrushPageControl::CaptionLooksChanged()
{
    // Skipped while building, destroying or creating; Loaded lays out the tabs afterwards.
    if (Building() || Destroying() || ControlState().Contains(fw::ControlStateFlag::Creating)) {
        return;
    }
    // Tabs of a fixed length do not depend on the caption, so they only need a repaint.
    if (autoSizeTabs_) {
        RebuildTabs();
    }
    Invalidate();
}

void TILBrushPageControl::WatchImageList()
{
    fw::ImageList* list = icons_.ImageList();
    // The same list, or null again, needs no change.
    if (list == watchedImageList_) {
        return;
    }
    // The old list is unhooked before the new one is hooked, so at most one list is watched at a
    // time.
    if (watchedImageList_ != nullptr) {
        RemoveFreeNotification(watchedImageList_);
    }
    watchedImageList_ = list;
    if (list != nullptr) {
        FreeNotification(list);
    }
}

void TILBrushPageControl::Notification(fw::Component* component, fw::Operation operation)
{
    fw::CustomControl::Notification(component, operation);
    // The base class sees the notice first; this control reacts only when the watched list itself
    // goes.
    if (operation == fw::Operation::Remove && component != nullptr
        && component == static_cast<fw::Component*>(watchedImageList_)) {
        // The pointer is cleared before icons_, so that if clearing icons_ reaches WatchImageList,
        // it finds nothing left to unhook.
        watchedImageList_ = nullptr;
        icons_.SetImageList(nullptr);
    }
}

void TILBrushPageControl::ApplyGapSides()
{
    // Every page, hidden ones included, so a page shown later already faces the right way.
    for (int index = 0; index < pages_->Count(); ++index) {
        TILBrushPage* page = pages_->Items(index);
        page->SetGapSide(GapSideFacing(tabPosition_));
        page->SetHasGap(showTabs_);
    }
}

// --- Layout ----------------------------------------------------------------------------------

void TILBrushPageControl::RebuildTabs()
{
    // During teardown the pages are leaving and nothing is laid out.
    if (Destroying()) {
        return;
    }
    pages_->RebuildShown();
    // Keeps the first tab on a shown page: with 3 shown tabs a value of 5 becomes 2, and with
    // none, max(0, -1) = 0 makes it 0.
    firstShownTab_ = std::clamp(firstShownTab_, 0, std::max(0, pages_->ShownCount() - 1));
    // Each step needs the one before it: the layout uses firstShownTab_, the search uses the new
    // rectangles, and the arrows use lastFullyShownTab_.
    LayoutTabs();
    FindLastFullyShownTab();
    UpdateArrows();
    PlaceArrows();
}

bool TILBrushPageControl::HasValidIcon(const TILBrushPage& page) const
{
    const fw::ImageList* list = icons_.ImageList();
    // The icon index must fall inside the list; any other index is treated as no icon.
    return list != nullptr && page.IconIndex() >= 0 && page.IconIndex() < list->Count();
}

// The length of a tab along the strip: caption width for a top or bottom strip, caption height for
// a side strip, plus margins on both ends.
int TILBrushPageControl::TabLength(const TILBrushPage& page, fw::Canvas& canvas) const
{
    const bool icon = HasValidIcon(page);
    const fw::ImageList* list = icons_.ImageList();
    if (IsVerticalStrip(tabPosition_)) {
        int length = canvas.TextHeight(page.PageName()) + 2 * tabCaptionPos_.VertMargin();
        // A centred icon sits over the caption and adds nothing; any other alignment adds the icon
        // and its two margins, so a 40 px caption with 5 px margins and a 16 px icon with 2 px
        // margins gives 50 + 20 = 70.
        if (icon && icons_.AlignVert() != TVCanvasTextPosition::Centre) {
            length += list->Height() + 2 * icons_.VertMargin();
        }
        return length;
    }
    int length = canvas.TextWidth(page.PageName()) + 2 * tabCaptionPos_.HorzMargin();
    if (icon && icons_.AlignHorz() != THCanvasTextPosition::Centre) {
        length += list->Width() + 2 * icons_.HorzMargin();
    }
    return length;
}

void TILBrushPageControl::LayoutTabs()
{
    const TILTabMetrics metrics = Metrics();
    // Fixed tabs run along the strip: tabHeight_ on a side strip, tabWidth_ on a top or bottom
    // strip.
    const int defaultLength = IsVerticalStrip(tabPosition_) ? tabHeight_ : tabWidth_;
    fw::Canvas& canvas = Canvas();
    // The caption font is set before any text is measured.
    canvas.Font() = tabCaptionFont_;
    // Without a way to measure text (no paint backend yet) tabs keep their fixed length.
    const bool measure = autoSizeTabs_ && canvas.Backend() != nullptr;

    for (int index = 0; index < pages_->Count(); ++index) {
        TILBrushPage* page = pages_->Items(index);
        // Pages that are not shown get an empty rectangle, so they are neither drawn nor hit.
        if (pages_->ShownIndexOf(page) < 0) {
            page->SetTabRect(TILTabRect{}, tabPosition_);
        }
    }
    // p is the running start of the next tab along the strip, beginning after firstTabSpace_.
    int p = FirstTabStart(tabPosition_, metrics, firstTabSpace_);
    for (int index = 0; index < pages_->ShownCount(); ++index) {
        TILBrushPage* page = pages_->ShownItems(index);
        // Tabs scrolled off before the first shown one get empty rectangles, and take up no room.
        if (index < firstShownTab_) {
            page->SetTabRect(TILTabRect{}, tabPosition_);
            continue;
        }
        const int n = measure ? TabLength(*page, canvas) : defaultLength;
        // Tabs past the strip's end still get rectangles; FindLastFullyShownTab decides which ones
        // count.
        page->SetTabRect(TabRectAt(tabPosition_, metrics, p, n), tabPosition_);
        p = NextTabStart(tabPosition_, p, n, tabGap_);
    }
    Invalidate();
}

void TILBrushPageControl::FindLastFullyShownTab()
{
    const TILTabMetrics metrics = Metrics();
    lastFullyShownTab_ = -1;
    // Scans back from the last shown tab and stops at the first one that ends inside the control:
    // with 6 shown tabs starting at 2, where 5 spills over, the result is 4. It stays -1 when none
    // fits.
    for (int index = pages_->ShownCount() - 1; index >= firstShownTab_; --index) {
        const TILTabRect& tab = pages_->ShownItems(index)->TabRect();
        if (tab.Shown() && TabEndsInside(tabPosition_, metrics, tab)) {
            lastFullyShownTab_ = index;
            return;
        }
    }
}

void TILBrushPageControl::UpdateArrows()
{
    const int shownCount = pages_->ShownCount();
    // The arrows show when tabs are scrolled off the front or do not fit at the end: with 5 shown
    // tabs, first 0 and last fully shown 3, they show with previous greyed and next active.
    const bool show = showTabs_ && (firstShownTab_ > 0 || lastFullyShownTab_ < shownCount - 1);
    // Next stays active until the last shown tab is first in the strip, even when the rest already
    // fit.
    arrows_->SetCanScroll(firstShownTab_ > 0, firstShownTab_ < shownCount - 1);
    // Only a change in visibility repaints the strip under the arrows.
    if (arrows_->Visible() != show) {
        arrows_->SetVisible(show);
        Invalidate();
    }
    if (show) {
        // Above the pages, whichever was brought to the front last.
        arrows_->BringToFront();
    }
}

void TILBrushPageControl::PlaceArrows()
{
    // The arrows turn with the strip, and next points the way the tabs are laid out.
    arrows_->SetVertical(IsVerticalStrip(tabPosition_));
    arrows_->SetNextForward(!LaysOutBackwards(tabPosition_));
    arrows_->SetBoundsRect(TabArrowsBounds(tabPosition_, Metrics()));
}

void TILBrushPageControl::ScrollTabsBack()
{
    // Already at the first tab, the press does nothing.
    if (firstShownTab_ > 0) {
        --firstShownTab_;
        RebuildTabs();
    }
}

void TILBrushPageControl::ScrollTabsOn()
{
    // Scrolling on stops once the last shown tab is the first in the strip.
    if (firstShownTab_ < pages_->ShownCount() - 1) {
        ++firstShownTab_;
        RebuildTabs();
    }
}

// --- Framework overrides ------------------------------------------------------------------------

void TILBrushPageControl::Invalidate()
{
    // With the tabs hidden there is no strip to repaint.
    if (showTabs_) {
        InvalidateRect(TabStrip().Exclusive());
    }
}

void TILBrushPageControl::AdjustClientRect(fw::Rect& rect)
{
    fw::CustomControl::AdjustClientRect(rect);
    if (!showTabs_) {
        return;
    }
    // The strip's breadth comes off the side it sits on: for 200 x 100 with the tabs on top and
    // tabHeight_ 20, the pages get 200 x 80.
    switch (SideOf(tabPosition_)) {
    case TILTabSide::Left: rect.Left += tabWidth_; break;
    case TILTabSide::Top: rect.Top += tabHeight_; break;
    case TILTabSide::Right: rect.Right -= tabWidth_; break;
    case TILTabSide::Bottom: rect.Bottom -= tabHeight_; break;
    }
}

void TILBrushPageControl::Loaded()
{
    fw::CustomControl::Loaded();
    // Pages that were still loading when they got this parent join now.
    for (fw::Control* child : std::vector<fw::Control*>(ControlList())) {
        if (auto* page = dynamic_cast<TILBrushPage*>(child); page != nullptr && page->control_ == nullptr) {
            InsertPage(page);
        }
    }
    // Run again with the current value to push gap sides, realignment and a full repaint now that
    // loading is over.
    SetShowTabs(showTabs_);
    pages_->RebuildShown();
    pages_->Renumber();
    RebuildTabs();
    if (activePage_ == nullptr) {
        // With no active page yet, the first shown page becomes active (or none when nothing is
        // shown), this time with focus and OnPageChanged.
        SetActivePage(pages_->ShownCount() > 0 ? pages_->ShownItems(0) : nullptr);
    }
}

void TILBrushPageControl::Resize()
{
    // Fit depends on the control's length, so tabs and arrows are laid out again for the new size.
    RebuildTabs();
    PlaceArrows();
    // What the pages do not cover shows the parent's fill.
    fw::CustomControl::Invalidate();
    fw::CustomControl::Resize();
}

