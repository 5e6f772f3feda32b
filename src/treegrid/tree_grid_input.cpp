// A tree's mouse and keyboard: presses, moves, resizing columns and rows by their edges,
// popup menus, keyboard navigation and the clipboard copy.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controls/scroll_bar.h"
#include "framework/gui/clipboard.h"
#include "framework/gui/input.h"
#include "framework/gui/menu.h"
#include "treegrid/tree_columns.h"
#include "treegrid/tree_grid.h"
#include "treegrid/tree_grid_scroll_window.h"
#include "treegrid/tree_headings.h"
#include "treegrid/tree_node.h"

namespace {

// How close to an edge the mouse must be to drag it.
constexpr int EdgeReach = 4;
// The colour of the feedback line of a resize.
constexpr fw::Color ResizeLineColour = 0x808080;

// Runs an event through a copy: a handler that frees the tree frees the tree's own
// function object, which must not be running then.
template <class Result, class... Parameters, class... Args>
Result Fire(const std::function<Result(Parameters...)>& event, Args&&... args)
{
    // Returns whatever the handler returns, with the arguments forwarded unchanged. An empty
    // std::function would throw std::bad_function_call when called, so every caller here tests the
    // event before firing it.
    const std::function<Result(Parameters...)> copy = event;
    return copy(std::forward<Args>(args)...);
}

} // namespace

// --- Mouse ------------------------------------------------------------------------------------------

void TILTree::MouseDown(fw::MouseButton button, fw::ShiftState shift, int x, int y)
{
    // Any hint is hidden first. A press during an inline edit only ends the edit through
    // AcceptInlineEdit(false) and is consumed, so no drag, popup or resize can start from that
    // press.
    RemoveHint();
    if (Editing()) {
        AcceptInlineEdit(false);
        return;
    }
    // self is a weak reference. SetFocus, and every handler fired later, can destroy the tree, so
    // after each of them the method returns if self has gone empty instead of touching members.
    fw::WeakRef<TILTree> self(this);
    if (CanFocus() && !Focused()) {
        SetFocus();
        if (!self) {
            return;
        }
    }
    // The press point and shift state go into the same fields that MouseMove updates. EnsureLayout
    // runs before NodeAt does its hit-testing.
    lastMousePoint_ = fw::Point{x, y};
    lastShiftState_ = shift;
    EnsureLayout();

    // The three edge fields hold what the last FindEdges call found while hovering. A press on any
    // edge skips the drag below and enters a resize further down.
    const bool onEdge = edgeColumn_ != nullptr || edgeHeadingRow_ != nullptr || edgeNode_ != nullptr;
    // A drag is prepared only for a single left press: no Double flag, no interaction already
    // running, not on an edge, and iltNoDrag off.
    if (button == fw::MouseButton::Left && interactionMode_ == TILTreeInteractionMode::None
        && !shift.Contains(fw::ShiftFlag::Double) && !onEdge && !HasOption(TILTreeDisplayOption::iltNoDrag)) {
        if (TILTreeNode* node = NodeAt(x, y)) {
            bool draggable = true;
            // Every selected node must pass onCanDragNode_, and the loop stops at the first
            // refusal. With no handler, all nodes count as draggable. The node under the mouse is
            // checked only if it is itself selected.
            for (int i = 0; draggable && i < GetSelectedCount(); ++i) {
                TILTreeNode* selected = GetSelectedItem(i);
                draggable = !onCanDragNode_ || Fire(onCanDragNode_, this, selected);
            }
            if (!self) {
                return;
            }
            if (draggable) {
                dragNode_ = node;
                // The press is compared with the scroll window's rectangle to choose which drag
                // starts. For example, with Left 20 and Width 100, x from 20 to 119 starts the
                // scroll window's drag, while x = 120 starts the tree's own BeginDrag.
                const bool inDataArea = x >= scrollWindow_->Left() && y >= scrollWindow_->Top()
                                        && x < scrollWindow_->Left() + scrollWindow_->Width()
                                        && y < scrollWindow_->Top() + scrollWindow_->Height();
                if (inDataArea) {
                    scrollWindow_->BeginDrag(false);
                } else {
                    BeginDrag(false);
                }
                if (!self) {
                    return;
                }
            }
        }
    }

    // The base handler runs after any drag has started and before a resize is entered.
    fw::CustomControl::MouseDown(button, shift, x, y);
    if (!self) {
        return;
    }

    // For a left press with an edge found, anchor and line both start at the mouse coordinate
    // across the edge: x for columns, y for rows. The first DrawResizeLine then shows the line. A
    // column edge wins when both kinds were found. Every left press returns here, so only a right
    // press reaches the popup below.
    if (button == fw::MouseButton::Left && interactionMode_ == TILTreeInteractionMode::None) {
        if (edgeColumn_ != nullptr) {
            interactionMode_ = TILTreeInteractionMode::ColumnResize;
            resizeAnchor_ = x;
            resizeLine_ = x;
            DrawResizeLine();
        } else if (edgeHeadingRow_ != nullptr || edgeNode_ != nullptr) {
            interactionMode_ = TILTreeInteractionMode::RowResize;
            resizeAnchor_ = y;
            resizeLine_ = y;
            DrawResizeLine();
        }
        return;
    }
    if (button == fw::MouseButton::Right) {
        ShowPopupAt(x, y);
    }
}

void TILTree::ShowPopupAt(int x, int y)
{
    // Right-clicking an unselected node first selects it alone. This is skipped when CanSelectNode
    // refuses, or when iltMultiSelect and iltEnableListPopup are both on, which keeps the current
    // selection for the menu.
    fw::WeakRef<TILTree> self(this);
    TILTreeNode* node = NodeAt(x, y);
    TILTreeColumnData* column = ColumnAt(x);
    const bool keepList = HasOption(TILTreeDisplayOption::iltMultiSelect)
                          && HasOption(TILTreeDisplayOption::iltEnableListPopup);
    if (node != nullptr && !node->Selected() && !keepList && CanSelectNode(node, false)) {
        SelectOnly(node);
        if (!self) {
            return;
        }
    }
    // The menu comes from the first source that applies, in this order: the node popup event,
    // which needs both a node and a column; the header event, which needs y inside the heading
    // band; the tree event; and finally the control's own PopupMenu.
    fw::Component* menu = nullptr;
    if (beforeNodePopup_ && node != nullptr && column != nullptr) {
        // If the node is still unselected here, for example because selection was refused, and
        // selection is allowed, no menu appears at all.
        if (!node->Selected() && !HasOption(TILTreeDisplayOption::iltNoSelect)) {
            return;
        }
        menu = Fire(beforeNodePopup_, this, node, column->Index());
    } else if (beforeHeaderPopup_ && y >= 0 && y < HeadingHeight()) {
        menu = Fire(beforeHeaderPopup_, this, HeadingCellAt(x, y));
    } else if (beforeTreePopup_) {
        menu = Fire(beforeTreePopup_, this, column);
    } else {
        menu = PopupMenu();
    }
    if (!self) {
        return;
    }
    // Only an fw::PopupMenu is shown; null or any other component is ignored. The expand timer and
    // the hint are stopped before the menu opens at the press point converted to screen
    // coordinates.
    auto* popup = dynamic_cast<fw::PopupMenu*>(menu);
    if (popup == nullptr) {
        return;
    }
    StopExpandTimer();
    RemoveHint();
    const fw::Point screen = ClientToScreen(fw::Point{x, y});
    popup->SetPopupComponent(this);
    popup->Popup(screen.X, screen.Y);
}

void TILTree::MouseMove(fw::ShiftState shift, int x, int y)
{
    // While the tree is updating, moves are ignored entirely, including the recorded mouse point.
    if (IsUpdating()) {
        return;
    }
    lastMousePoint_ = fw::Point{x, y};
    lastShiftState_ = shift;
    fw::WeakRef<TILTree> self(this);
    fw::CustomControl::MouseMove(shift, x, y);
    if (!self) {
        return;
    }
    RemoveHintUnlessAt(x, y);
    if (!self) {
        return;
    }

    // During a resize nothing else runs: no hover tracking and no FindEdges. That keeps the edge
    // fields fixed until EndResize reads them.
    if (interactionMode_ == TILTreeInteractionMode::ColumnResize
        || interactionMode_ == TILTreeInteractionMode::RowResize) {
        // The feedback line follows the mouse: erased where it was, drawn where it is.
        DrawResizeLine();
        // Column resizes track x and row resizes track y. The line drawn here is the one the next
        // move or EndResize will erase.
        resizeLine_ = interactionMode_ == TILTreeInteractionMode::ColumnResize ? x : y;
        DrawResizeLine();
        return;
    }
    // Hover tracking, selection tracking and hints stop while the tree, the control or the scroll
    // window is dragging.
    if (interactionMode_ == TILTreeInteractionMode::Dragging || Dragging() || scrollWindow_->Dragging()) {
        return;
    }

    EnsureLayout();
    TILTreeNode* node = NodeAt(x, y);
    // mouseNode_ is updated before the event fires, so the handler already sees the new state. It
    // receives the old and new nodes, with nullptr when the mouse is off every row.
    if (node != mouseNode_) {
        StopExpandTimer();
        TILTreeNode* last = mouseNode_;
        mouseNode_ = node;
        if (onMouseNodeChange_) {
            Fire(onMouseNodeChange_, this, last, node);
            if (!self) {
                return;
            }
        }
    }
    // Column hover tracking is handled the same way as node hover tracking, including stopping the
    // expand timer.
    TILTreeColumnData* column = ColumnAt(x);
    if (column != mouseColumn_) {
        StopExpandTimer();
        TILTreeColumnData* last = mouseColumn_;
        mouseColumn_ = column;
        if (onMouseColumnChange_) {
            Fire(onMouseColumnChange_, this, last, column);
            if (!self) {
                return;
            }
        }
    }

    // Edges and the cursor are recomputed on every hover move; MouseDown relies on this result.
    FindEdges(x, y);

    // With iltTrack, hovering selects the node through SetSelected(true) rather than SelectOnly.
    if (HasOption(TILTreeDisplayOption::iltTrack) && node != nullptr && !node->Selected()
        && CanSelectNode(node, false)) {
        node->SetSelected(true);
        if (!self) {
            return;
        }
    }
    // With iltDeselectOnLeave, hovering where there is no node, such as below the last row, clears
    // the selection.
    if (HasOption(TILTreeDisplayOption::iltDeselectOnLeave) && node == nullptr) {
        DeselectAll();
        if (!self) {
            return;
        }
    }
    // A hint timer starts only under the default cursor, so never over a resize edge, because
    // FindEdges has just set a split cursor there. It covers the hovered cell, or the heading cell
    // when the mouse is above HeadingHeight.
    if (Cursor() == fw::crDefault && ShowHint() && !HintTimerRunning() && !HasHintWindow() && column != nullptr) {
        if (node != nullptr) {
            StartHintTimer(CellExtents(node, column));
        } else if (y < HeadingHeight()) {
            if (TILTreeColumnHeaderCell* cell = HeadingCellAt(x, y);
                cell != nullptr && cell->Column() != nullptr) {
                StartHintTimer(HeadingCellExtents(cell->Column(), cell->Row()));
            }
        }
    }
    // Hover-expand applies only in the tree column, to a collapsed node that has children or is
    // marked iltNodeExpandable.
    if (HasOption(TILTreeDisplayOption::iltExpandOnHover) && !ExpandTimerRunning() && column != nullptr
        && column->Index() == treeColumn_ && node != nullptr && !node->Expanded()
        && (node->HasChildren() || node->State() == iltNodeExpandable)) {
        StartExpandTimer();
    }
}

// Each search takes the first item whose edge is closer than EdgeReach. For example, a column
// whose right edge is at 150 matches for x from 147 to 153, but not at 146.
void TILTree::FindEdges(int x, int y)
{
    edgeColumn_ = nullptr;
    edgeHeadingRow_ = nullptr;
    edgeNode_ = nullptr;
    const int heading = HeadingHeight();
    fw::Cursor cursor = fw::crDefault;
    // Column edges are found only in the heading band unless iltResizeColThroughout is set.
    // Hidden, invisible and non-resizable columns are skipped.
    if (HasOption(TILTreeDisplayOption::iltResizeCol)
        && (y < heading || HasOption(TILTreeDisplayOption::iltResizeColThroughout))) {
        const int fixedWidth = FixedWidth();
        for (int i = 0; i < GetColumnCount(); ++i) {
            TILTreeColumnData* column = GetColumn(i);
            if (column->IsHidden() || !column->IsVisible() || !column->CanResize()) {
                continue;
            }
            // A scrolling column whose right edge lies left of the fixed area's width is skipped.
            // For example, with FixedWidth 80, a column at index fixedColumns_ or higher with
            // Right 60 cannot be grabbed.
            if (i >= fixedColumns_ && column->Right() < fixedWidth) {
                continue;
            }
            if (std::abs(column->Right() - x) < EdgeReach) {
                edgeColumn_ = column;
                cursor = fw::crHSplit;
                break;
            }
        }
    }
    // Heading rows are searched down to heading + EdgeReach, so the bottom edge of the last
    // heading row stays reachable from just below it. This search can leave edgeColumn_ set as
    // well, and MouseDown then prefers the column.
    if (HasOption(TILTreeDisplayOption::iltResizeHeader) && y < heading + EdgeReach) {
        const TILTreeHeadingRowCollection& rows = headings_->HeadingRows();
        for (int i = 0; i < rows.Count(); ++i) {
            TILTreeHeadingRow* row = rows.GetItem(i);
            if (row->IsVisible() && row->CanResize() && std::abs(row->Bottom() - y) < EdgeReach) {
                edgeHeadingRow_ = row;
                cursor = fw::crVSplit;
                break;
            }
        }
    }
    // Row edges are searched only below the heading and only when no heading edge matched. The
    // walk starts at FirstRowReaching(heading) and ends at the first row whose top reaches
    // DataHeight. onCanResizeNode_ is asked only about rows already within reach.
    if (HasOption(TILTreeDisplayOption::iltResizeRow) && y >= heading && edgeHeadingRow_ == nullptr) {
        const int dataHeight = DataHeight();
        for (std::size_t i = FirstRowReaching(heading); i < rows_.size() && RowTop(i) < dataHeight; ++i) {
            TILTreeNode* node = rows_[i];
            if (std::abs(RowBottom(i) - y) >= EdgeReach) {
                continue;
            }
            if ((node->Flags() & iltNodeNoResize) != 0 || (onCanResizeNode_ && !Fire(onCanResizeNode_, this, node))) {
                continue;
            }
            edgeNode_ = node;
            cursor = fw::crVSplit;
            break;
        }
    }
    // The cursor is set only when it actually changes.
    if (Cursor() != cursor) {
        SetTreeCursor(cursor);
    }
}

void TILTree::DrawResizeLine()
{
    if (Parent() == nullptr) {
        return;
    }
    // Whatever waits to be painted comes first, so that no paint lands between drawing the
    // line and erasing it.
    if (!IsUpdating()) {
        fw::CustomControl::Update();
    }
    // Pen, brush and clip are saved and restored around the drawing. The clip is removed so the
    // line crosses the whole client area. With the NotXor pen, drawing twice at one coordinate
    // restores the pixels, which is how the line gets erased.
    fw::Canvas& canvas = Canvas();
    const std::optional<fw::Region> saved = canvas.ClipRegion();
    const fw::Pen savedPen = canvas.Pen();
    const fw::Brush savedBrush = canvas.Brush();
    canvas.SetClipRegion(std::nullopt);
    canvas.Pen() = fw::Pen{ResizeLineColour, 1, fw::PenStyle::Dot, fw::PenMode::NotXor};
    canvas.Brush().Style = fw::BrushStyle::Clear;
    fw::Rect line;
    if (interactionMode_ == TILTreeInteractionMode::ColumnResize) {
        canvas.MoveTo(resizeLine_, 0);
        canvas.LineTo(resizeLine_, ClientHeight());
        line = fw::Rect{resizeLine_, 0, resizeLine_ + 1, ClientHeight()};
    } else {
        canvas.MoveTo(0, resizeLine_);
        canvas.LineTo(ClientWidth(), resizeLine_);
        line = fw::Rect{0, resizeLine_, ClientWidth(), resizeLine_ + 1};
    }
    canvas.Pen() = savedPen;
    canvas.Brush() = savedBrush;
    canvas.SetClipRegion(saved);
    // The one-pixel rectangle of the line is passed on to MirrorToScrollWindow.
    MirrorToScrollWindow(line);
}

void TILTree::EndResize(bool apply)
{
    // Outside a resize mode this does nothing, so MouseUp and Escape can call it in any mode. The
    // mode is cleared before any handler fires.
    const TILTreeInteractionMode mode = interactionMode_;
    if (mode != TILTreeInteractionMode::ColumnResize && mode != TILTreeInteractionMode::RowResize) {
        return;
    }
    // Erase the line: drawn once more at the same place it goes.
    DrawResizeLine();
    interactionMode_ = TILTreeInteractionMode::None;
    if (!apply) {
        return;
    }
    fw::WeakRef<TILTree> self(this);
    // For a column the new width is clamped to MinWidth, and to MaxWidth when that is positive.
    // For example, width 100 with min 30 dragged from 200 to 170 gives 70; dragged to 120 it gives
    // 20, which is raised to 30. onColumnResize_ can veto by returning false.
    const int moved = resizeLine_ - resizeAnchor_;
    if (mode == TILTreeInteractionMode::ColumnResize && edgeColumn_ != nullptr) {
        TILTreeColumnData* column = edgeColumn_;
        int width = std::max(column->Width() + moved, column->MinWidth());
        if (column->MaxWidth() > 0) {
            width = std::min(width, column->MaxWidth());
        }
        if (onColumnResize_ && !Fire(onColumnResize_, this, column, width)) {
            return;
        }
        if (!self) {
            return;
        }
        column->SetWidth(width);
        LayoutColumns();
        return;
    }
    // A heading row's height is at least 1 and at least MinHeight, at most MaxHeight when that is
    // positive, and never above ClientHeight. No event can veto it.
    if (edgeHeadingRow_ != nullptr) {
        TILTreeHeadingRow* row = edgeHeadingRow_;
        int height = std::max({row->Height() + moved, 1, row->MinHeight()});
        if (row->MaxHeight() > 0) {
            height = std::min(height, row->MaxHeight());
        }
        height = std::min(height, ClientHeight());
        row->SetHeight(height);
        RelayoutAll();
        return;
    }
    // A node's height is clamped between 1 and ClientHeight. For example, height 20 with moved =
    // -25 gives 1. The Tree() check stops the resize if the handler moved the node out of this
    // tree.
    if (edgeNode_ != nullptr) {
        TILTreeNode* node = edgeNode_;
        int height = std::min(std::max(node->Height() + moved, 1), ClientHeight());
        if (onNodeResize_ && !Fire(onNodeResize_, this, node, height)) {
            return;
        }
        if (!self || node->Tree() != this) {
            return;
        }
        node->SetHeight(height);
        LayoutRowsFrom(node);
    }
}

void TILTree::MouseUp(fw::MouseButton button, fw::ShiftState shift, int x, int y)
{
    fw::WeakRef<TILTree> self(this);
    if (interactionMode_ == TILTreeInteractionMode::ColumnResize
        || interactionMode_ == TILTreeInteractionMode::RowResize) {
        // The resize is committed before the base handler sees the release.
        EndResize(true);
        if (!self) {
            return;
        }
    }
    fw::CustomControl::MouseUp(button, shift, x, y);
}

void TILTree::CMMouseLeave(fw::Message& message)
{
    // Moving between the tree and its own children (the scroll window, an editor) is no
    // leaving of the control.
    if (const fw::InputRouter* router = fw::InputRouter::Current()) {
        if (const fw::Control* now = router->MouseControl(); now != nullptr && ContainsControl(now)) {
            return;
        }
    }
    fw::WeakRef<TILTree> self(this);
    fw::CustomControl::CMMouseLeave(message);
    if (!self) {
        return;
    }
    // mouseNode_ is cleared and reported as nullptr. mouseColumn_ is left as it was.
    if (mouseNode_ != nullptr) {
        TILTreeNode* last = mouseNode_;
        mouseNode_ = nullptr;
        StopExpandTimer();
        if (onMouseNodeChange_) {
            Fire(onMouseNodeChange_, this, last, nullptr);
            if (!self) {
                return;
            }
        }
    }
    RemoveHint();
    if (HasOption(TILTreeDisplayOption::iltDeselectOnLeave)) {
        DeselectAll();
    }
}

// --- Keyboard -----------------------------------------------------------------------------------

void TILTree::KeyDown(int& key, fw::ShiftState shift)
{
    fw::WeakRef<TILTree> self(this);
    // The base handler runs first. If it set key to 0 or destroyed the tree, navigation is
    // skipped.
    fw::CustomControl::KeyDown(key, shift);
    if (!self || key == 0) {
        return;
    }
    HandleNavigationKey(key, shift);
}

void TILTree::SelectForKey(TILTreeNode* node, fw::ShiftState shift, int placement)
{
    // A null target is ignored. Shift with iltMultiSelect adds to the selection; otherwise the
    // node becomes the only one selected. SelectNode then receives the placement, but only if the
    // tree survived and the node is still its own.
    if (node == nullptr) {
        return;
    }
    fw::WeakRef<TILTree> self(this);
    if (shift.Contains(fw::ShiftFlag::Shift) && HasOption(TILTreeDisplayOption::iltMultiSelect)) {
        AddToSelection(node);
    } else {
        SelectOnly(node);
    }
    if (self && node->Tree() == this) {
        SelectNode(node, false, placement);
    }
}

void TILTree::HandleNavigationKey(int& key, fw::ShiftState shift)
{
    // Each key handled below sets key to 0 so callers see it as consumed. Escape is consumed only
    // during a resize, and the two copy codes only with Ctrl.
    const bool ctrl = shift.Contains(fw::ShiftFlag::Ctrl);
    const bool noSelect = HasOption(TILTreeDisplayOption::iltNoSelect);
    EnsureLayout();
    TILTreeNode* current = CurrentNode();
    switch (key) {
    case fw::VK_DOWN:
    case fw::VK_UP: {
        const bool down = key == fw::VK_DOWN;
        key = 0;
        // Ctrl with a visible vertical bar, or iltNoSelect, scrolls by one increment instead of
        // moving the selection.
        if ((ctrl && vertBar_->Visible()) || noSelect) {
            ScrollVertical(down ? VertScrollIncrement() : -VertScrollIncrement());
            return;
        }
        TILTreeNode* next = nullptr;
        // With no current node, both Up and Down start from the first visible child, moving on to
        // the next selectable node if that one is refused.
        if (current == nullptr) {
            next = root_->FirstVisibleChild();
            if (next != nullptr && !CanSelectNode(next, false)) {
                next = next->NextSelectable();
            }
        } else {
            next = down ? current->NextSelectable() : current->PrevSelectable();
        }
        // TILTreePlaceTop is passed for Down and TILTreePlaceBottom for Up.
        SelectForKey(next, shift, down ? TILTreePlaceTop : TILTreePlaceBottom);
        return;
    }
    case fw::VK_RIGHT:
        key = 0;
        if (ctrl) {
            if (horzBar_->Visible()) {
                ScrollHorizontal(HorzScrollIncrement());
            }
            return;
        }
        // An expanded node moves to its first visible child with an empty shift state, so the
        // selection becomes single. A collapsed node is expanded instead.
        if (current != nullptr) {
            if (current->Expanded()) {
                SelectForKey(current->FirstVisibleChild(), fw::ShiftState(), TILTreePlaceTop);
            } else {
                current->SetExpanded(true);
            }
        }
        return;
    case fw::VK_LEFT:
        key = 0;
        if (ctrl) {
            ScrollHorizontal(-HorzScrollIncrement());
            return;
        }
        // An expanded node is collapsed. Otherwise the parent is selected, but only when Level
        // exceeds 1.
        if (current != nullptr) {
            if (current->Expanded()) {
                current->SetExpanded(false);
            } else if (current->Level() > 1) {
                SelectForKey(current->Parent(), fw::ShiftState(), TILTreePlaceBottom);
            }
        }
        return;
    case fw::VK_HOME:
    case fw::VK_END: {
        const bool home = key == fw::VK_HOME;
        key = 0;
        // Home scrolls back by the whole current position. End scrolls forward by the full content
        // height.
        ScrollVertical(home ? -VertScrollPosition() : TotalContentHeight());
        if (ctrl || noSelect) {
            return;
        }
        // If the first or last visible node is missing or refused, the selection is cleared
        // instead.
        TILTreeNode* target = home ? root_->FirstVisibleChild() : LastVisibleNode();
        if (target != nullptr && CanSelectNode(target, false)) {
            SelectOnly(target);
        } else {
            DeselectAll();
        }
        return;
    }
    case fw::VK_PRIOR:
        key = 0;
        PageUp(ctrl || noSelect);
        return;
    case fw::VK_NEXT:
        key = 0;
        PageDown(ctrl || noSelect);
        return;
    case fw::VK_ESCAPE:
        if (interactionMode_ == TILTreeInteractionMode::ColumnResize
            || interactionMode_ == TILTreeInteractionMode::RowResize) {
            key = 0;
            EndResize(false);
        }
        return;
    // Either code with Ctrl copies. onCopy_ replaces the default, which copies visible rows
    // without hidden columns and without headings.
    case 67:
    case 99:
        if (ctrl) {
            key = 0;
            if (onCopy_) {
                Fire(onCopy_, this);
            } else {
                CopyToClipboard(true, false, false);
            }
        }
        return;
    default:
        return;
    }
}

void TILTree::PageUp(bool plainScroll)
{
    // A plain scroll moves up by DataHeight minus the heading minus the first row's height. For
    // example, 400 − 20 − 18 scrolls 362 pixels.
    const int heading = HeadingHeight();
    const int dataHeight = DataHeight();
    TILTreeNode* firstRow = root_->FirstVisibleChild();
    if (plainScroll) {
        ScrollVertical(-(dataHeight - heading - (firstRow != nullptr ? firstRow->Height() : 0)));
        return;
    }
    TILTreeNode* current = CurrentNode();
    TILTreeNode* first = FirstNodeInView();
    // If the current node is already first in view, or lies outside the view, the tree scrolls so
    // its bottom lands on the data area's last pixel. The first node in view is then read again
    // and selected.
    if (current != nullptr && current->IsShown() && first != nullptr
        && (current == first || current->Top() < first->Top() || current->Top() >= dataHeight)) {
        ScrollVertical(current->Bottom() - (dataHeight - 1));
        first = FirstNodeInView();
    }
    if (first != nullptr && CanSelectNode(first, false)) {
        SelectOnly(first);
    } else {
        DeselectAll();
    }
}

void TILTree::PageDown(bool plainScroll)
{
    const int heading = HeadingHeight();
    const int dataHeight = DataHeight();
    TILTreeNode* firstRow = root_->FirstVisibleChild();
    if (plainScroll) {
        // The plain scroll also subtracts HorzGridWidth, unlike PageUp.
        ScrollVertical(dataHeight - heading - HorzGridWidth() - (firstRow != nullptr ? firstRow->Height() : 0));
        return;
    }
    TILTreeNode* current = CurrentNode();
    TILTreeNode* last = LastNodeInView();
    // If the current node is already last in view, below it, or above the heading, the tree
    // scrolls so its top meets the heading. The last node in view is then selected.
    if (current != nullptr && current->IsShown() && last != nullptr
        && (current == last || current->Top() > last->Top() || current->Bottom() < heading)) {
        ScrollVertical(current->Top() - heading);
        last = LastNodeInView();
    }
    if (last != nullptr && CanSelectNode(last, false)) {
        SelectOnly(last);
    } else {
        DeselectAll();
    }
}

// --- Clipboard ------------------------------------------------------------------------------------

std::vector<std::string> TILTree::ClipboardLines(bool visibleOnly, bool includeHidden, bool withHeadings) const
{
    std::vector<std::string> lines;
    // Each heading row becomes one line of tab-separated captions. A column with fewer headers
    // still adds its tab but leaves the field empty: with columns A and B, where B has one header,
    // the second row reads "A2\t". includeHidden governs both hidden heading rows and hidden
    // columns.
    if (withHeadings) {
        const TILTreeHeadingRowCollection& rows = headings_->HeadingRows();
        for (int row = 0; row < rows.Count(); ++row) {
            if (!includeHidden && !rows.GetItem(row)->IsVisible()) {
                continue;
            }
            std::string line;
            bool first = true;
            for (int i = 0; i < GetColumnCount(); ++i) {
                const TILTreeColumnData* column = GetColumn(i);
                if (!includeHidden && column->IsHidden()) {
                    continue;
                }
                if (!first) {
                    line += '\t';
                }
                first = false;
                if (row < column->Headers().Count()) {
                    line += column->Headers().GetItem(row)->Caption();
                }
            }
            lines.push_back(std::move(line));
        }
    }
    if (visibleOnly) {
        // Only the chain of visible nodes is followed, so children of collapsed nodes are left
        // out.
        for (const TILTreeNode* node = root_->FirstVisibleChild(); node != nullptr; node = node->NextVisible()) {
            lines.push_back(node->GetRowText(includeHidden));
        }
        return lines;
    }
    // Every node, depth first.
    std::vector<const TILTreeNode*> stack;
    // Children are pushed in reverse so they pop in order. For roots a and b, with a1 under a, the
    // stack [b, a] yields a, then a1, then b, including children of collapsed nodes.
    for (int i = root_->GetCount() - 1; i >= 0; --i) {
        stack.push_back(root_->GetItem(i));
    }
    while (!stack.empty()) {
        const TILTreeNode* node = stack.back();
        stack.pop_back();
        lines.push_back(node->GetRowText(includeHidden));
        for (int i = node->GetCount() - 1; i >= 0; --i) {
            stack.push_back(node->GetItem(i));
        }
    }
    return lines;
}

void TILTree::CopyToClipboard(bool visibleOnly, bool includeHidden, bool withHeadings)
{
    // Every line, the last included, ends in CRLF. With no headings and no nodes, the clipboard
    // receives an empty string.
    std::string text;
    for (const std::string& line : ClipboardLines(visibleOnly, includeHidden, withHeadings)) {
        text += line;
        text += "\r\n";
    }
    fw::GetClipboard().SetAsText(text);
}
