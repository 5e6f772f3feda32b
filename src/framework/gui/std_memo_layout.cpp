// The memo's layout: measuring text, breaking lines into rows, the view over the rows
// and its scroll bars.

#include <algorithm>
#include <cstdlib>

#include "framework/core/paint_backend.h"
#include "framework/gui/std_memo.h"

namespace fw {

namespace {

// Space between the frame and the text; a frameless memo keeps only a pixel at the sides.
constexpr int FramedPadX = 2;
// Breaks the memo's characters into rows, measures them with the effective paint backend, and maps
// between character positions and pixel points in the text area. EnsureLayout rebuilds rows_ and
// widestRow_ only when the layout is not marked valid or the backend, text area width or font
// differ from those of the last build, then refreshes the scroll bars. Most queries call it first,
// so they read current rows. topRow_ and scrollX_ hold the scroll state; UpdateScrollBars clamps
// both to the rows and widths and copies them into the two bars, and the scrolling methods change
// them and repaint.
constexpr int FramedPadY = 1;
constexpr int BarePadX = 1;
constexpr int BarePadY = 0;

// Tab stops fall every eight space widths, measured in XOffset from the start of the row.
constexpr int SpacesPerTab = 8;

bool IsBlank(char32_t c)
{
    return ClassOf(c) == CharClass::Blank;
}

bool IsBreak(char32_t c)
{
    return ClassOf(c) == CharClass::Break;
}

} // namespace

// --- Measuring ----------------------------------------------------------------------------------------

int Memo::MeasureText(std::string_view text) const
{
    PaintBackend* backend = EffectivePaintBackend();
    // Without a backend every text measures 0, so rows never need wrapping and nothing has a
    // width.
    return backend == nullptr || text.empty() ? 0 : backend->TextExtent(Font(), text).Width;
}

int Memo::LineHeight() const
{
    PaintBackend* backend = EffectivePaintBackend();
    // The height of "X" in the current font serves as the height of every row.
    return backend == nullptr ? 0 : backend->TextExtent(Font(), "X").Height;
}

// Pixel distance from rowStart to position: plain runs are measured whole, and each tab moves x to
// the next tab stop. With a space 4 wide, tabWidth is 32; for "ab\t" with "ab" measuring 10, x
// becomes (10/32+1)*32 = 32, and if "ab" measured exactly 32 the tab would still jump to 64.
int Memo::XOffset(int rowStart, int position) const
{
    const int tabWidth = SpacesPerTab * MeasureText(" ");
    int x = 0;
    int segmentStart = rowStart;
    for (int i = rowStart; i < position; ++i) {
        if (chars_[static_cast<std::size_t>(i)] == U'\t') {
            x += MeasureText(EncodeCharacters(chars_, segmentStart, i));
            // A zero tab width (no backend, or an empty space) would divide by zero, so then a tab
            // adds nothing.
            if (tabWidth > 0) {
                x = (x / tabWidth + 1) * tabWidth;
            }
            segmentStart = i + 1;
        }
    }
    return x + MeasureText(EncodeCharacters(chars_, segmentStart, position));
}

Rect Memo::InsideFrame() const
{
    const int frame = FrameWidth();
    // The max keeps the rectangle from turning inside out when the control is smaller than two
    // frame widths.
    return Rect{frame, frame, std::max(frame, Width() - frame), std::max(frame, Height() - frame)};
}

Rect Memo::TextArea() const
{
    Rect area = InsideFrame();
    if (scrollBars_ == ScrollStyle::Vertical || scrollBars_ == ScrollStyle::Both) {
        area.Right -= PlainScrollBar::Thickness;
    }
    if (scrollBars_ == ScrollStyle::Horizontal || scrollBars_ == ScrollStyle::Both) {
        area.Bottom -= PlainScrollBar::Thickness;
    }
    const bool framed = BorderStyle() == EditBorderStyle::Single;
    const int padX = framed ? FramedPadX : BarePadX;
    const int padY = framed ? FramedPadY : BarePadY;
    area.Left += padX;
    area.Top += padY;
    // Removing the padding never lets Right fall below Left or Bottom below Top, so a tiny memo
    // gets an empty area, not a negative one.
    area.Right = std::max(area.Left, area.Right - padX);
    area.Bottom = std::max(area.Top, area.Bottom - padY);
    return area;
}

void Memo::EnsureLayout() const
{
    const PaintBackend* backend = EffectivePaintBackend();
    const int width = TextArea().Width();
    // The layout depends on backend, width and font; when none changed and it is still marked
    // valid, the old rows stand.
    if (layoutValid_ && backend == layoutBackend_ && width == layoutWidth_ && Font() == layoutFont_) {
        return;
    }
    layoutValid_ = true;
    layoutBackend_ = backend;
    layoutWidth_ = width;
    layoutFont_ = Font();

    rows_.clear();
    const int size = TextLength();
    // A wrap width of 0 tells LayoutLine not to wrap; with wrapping on and no room left, rows are
    // wrapped at 1 pixel, holding one character each.
    const int wrapWidth = wordWrap_ && backend != nullptr ? std::max(1, width) : 0;
    int start = 0;
    // Each run up to a break character becomes one logical line. The loop always lays out at least
    // one line, so empty text, or text ending in a break, still gets a final empty row.
    while (true) {
        int end = start;
        while (end < size && !IsBreak(chars_[static_cast<std::size_t>(end)])) {
            ++end;
        }
        LayoutLine(start, end, wrapWidth);
        if (end == size) {
            break;
        }
        // CR LF is one break of two characters; any other break character is one. Rows from
        // LayoutLine have Next equal to End, so only the last row of each line is given Next past
        // the break.
        const bool crLf = chars_[static_cast<std::size_t>(end)] == U'\r' && end + 1 < size
            && chars_[static_cast<std::size_t>(end) + 1] == U'\n';
        start = end + (crLf ? 2 : 1);
        rows_.back().Next = start;
    }

    // widestRow_ serves only the horizontal scroll range, which wrapping does away with, so it
    // stays 0 then.
    widestRow_ = 0;
    if (!wordWrap_) {
        for (const Row& row : rows_) {
            widestRow_ = std::max(widestRow_, XOffset(row.Start, row.End));
        }
    }
    UpdateScrollBars();
}

// Splits [start, end) into rows no wider than wrapWidth, breaking after blanks where it can. Each
// row but the last one of the line is marked Wrapped, and the next row starts where it ends.
void Memo::LayoutLine(int start, int end, int wrapWidth) const
{
    int rowStart = start;
    while (true) {
        if (wrapWidth <= 0 || XOffset(rowStart, end) <= wrapWidth) {
            rows_.push_back(Row{rowStart, end, end, false});
            return;
        }
        // The most characters that fit (at least one, so that every row makes progress).
        int low = 1;
        // Binary search over the character count; middle rounds up so that low = middle always
        // moves. For 10 characters of which 6 fit: middle 6 fits, low 6; middle 8 fails, high 7;
        // middle 7 fails, high 6; it stops at 6.
        int high = end - rowStart;
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            if (XOffset(rowStart, rowStart + middle) <= wrapWidth) {
                low = middle;
            } else {
                high = middle - 1;
            }
        }
        const int fit = rowStart + low;
        if (fit >= end) {
            // One character left, wider than the row: it is the row, and the line ends there.
            rows_.push_back(Row{rowStart, end, end, false});
            return;
        }
        int breakAt = fit;
        // The row may go past wrapWidth with its trailing blanks, so the next row starts at a
        // word.
        if (IsBlank(chars_[static_cast<std::size_t>(fit)])) {
            // The blanks after what fits hang at the end of the row.
            while (breakAt < end && IsBlank(chars_[static_cast<std::size_t>(breakAt)])) {
                ++breakAt;
            }
            if (breakAt == end) {
                rows_.push_back(Row{rowStart, end, end, false});
                return;
            }
        } else {
            // Back to the start of the word cut by the edge, when the row holds more.
            int wordStart = fit;
            // If the word runs back to rowStart, it alone is wider than the row and is cut at the
            // edge.
            while (wordStart > rowStart && !IsBlank(chars_[static_cast<std::size_t>(wordStart) - 1])) {
                --wordStart;
            }
            if (wordStart > rowStart) {
                breakAt = wordStart;
            }
        }
        rows_.push_back(Row{rowStart, breakAt, breakAt, true});
        rowStart = breakAt;
    }
}

void Memo::UpdateScrollBars() const
{
    const Rect inside = InsideFrame();
    const bool vertical = scrollBars_ == ScrollStyle::Vertical || scrollBars_ == ScrollStyle::Both;
    const bool horizontal = scrollBars_ == ScrollStyle::Horizontal || scrollBars_ == ScrollStyle::Both;
    const int thickness = PlainScrollBar::Thickness;
    // The vertical bar sits at the right inside the frame and stops above the horizontal one when
    // both show, so they share no corner; an unused bar gets an empty rectangle.
    vBar_.SetBounds(vertical ? Rect{std::max(inside.Left, inside.Right - thickness), inside.Top, inside.Right,
                                    horizontal ? std::max(inside.Top, inside.Bottom - thickness) : inside.Bottom}
                             : Rect{});
    hBar_.SetBounds(horizontal ? Rect{inside.Left, std::max(inside.Top, inside.Bottom - thickness),
                                      vertical ? std::max(inside.Left, inside.Right - thickness) : inside.Right,
                                      inside.Bottom}
                               : Rect{});

    const int rowCount = static_cast<int>(rows_.size());
    // Height 100 with rows 15 high gives 6 visible rows; the max(1, ...) guards keep this at least
    // 1 and avoid dividing by zero without a backend.
    const int visible = std::max(1, TextArea().Height() / std::max(1, LineHeight()));
    // The top row may go no further than a full last page: with 20 rows and 6 visible it stays
    // within 0 to 14.
    topRow_ = std::clamp(topRow_, 0, std::max(0, rowCount - visible));
    vBar_.SetRange(rowCount, visible);
    vBar_.SetPosition(topRow_);

    // One column more than the widest row: the caret after its last character.
    const int width = std::max(1, TextArea().Width());
    if (wordWrap_) {
        scrollX_ = 0;
        hBar_.SetRange(0, 0);
    } else {
        // With the widest row 300 pixels and an area 200 wide, scrollX_ may go up to 101, so the
        // caret after the last character still shows.
        scrollX_ = std::clamp(scrollX_, 0, std::max(0, widestRow_ + 1 - width));
        hBar_.SetRange(widestRow_ + 1, width);
    }
    hBar_.SetPosition(scrollX_);
}

int Memo::RowCount() const
{
    EnsureLayout();
    return static_cast<int>(rows_.size());
}

// The same formula UpdateScrollBars uses; it does not rebuild the layout.
int Memo::VisibleRowCount() const
{
    return std::max(1, TextArea().Height() / std::max(1, LineHeight()));
}

const Memo::Row& Memo::RowAt(int row) const
{
    EnsureLayout();
    // The index is clamped into the rows; a rebuild always leaves at least one row, so a row is
    // there to return.
    return rows_[static_cast<std::size_t>(std::clamp(row, 0, static_cast<int>(rows_.size()) - 1))];
}

int Memo::RowStart(int row) const
{
    return RowAt(row).Start;
}

int Memo::RowEnd(int row) const
{
    return RowAt(row).End;
}

void Memo::SetTopRow(int row)
{
    EnsureLayout();
    // Stored unclamped; UpdateScrollBars then brings it into range before the repaint.
    topRow_ = row;
    UpdateScrollBars();
    Invalidate();
}

const PlainScrollBar& Memo::VerticalBar() const
{
    EnsureLayout();
    return vBar_;
}

const PlainScrollBar& Memo::HorizontalBar() const
{
    EnsureLayout();
    return hBar_;
}

int Memo::RowOfPosition(int position) const
{
    EnsureLayout();
    // The row holding a position is the last one starting at or before it. With rows starting at
    // 0, 10 and 20, position 10 lands in row 1, so the end of a wrapped row maps to the start of
    // the next; CaretRow undoes that where needed.
    const auto after = std::upper_bound(rows_.begin(), rows_.end(), position,
                                        [](int value, const Row& row) { return value < row.Start; });
    return std::max(0, static_cast<int>(after - rows_.begin()) - 1);
}

int Memo::CaretRow() const
{
    const int row = RowOfPosition(caret_);
    // A caret flagged as standing at a row end shows at the end of the wrapped row above instead
    // of at the start of the row that follows.
    if (caretAtRowEnd_ && row > 0) {
        const Row& above = rows_[static_cast<std::size_t>(row) - 1];
        if (above.Wrapped && above.End == caret_) {
            return row - 1;
        }
    }
    return row;
}

Point Memo::PointOfPosition(int position) const
{
    const int at = NormalisedPosition(position, false);
    const int rowIndex = RowOfPosition(at);
    const Row& row = RowAt(rowIndex);
    const Rect area = TextArea();
    // y counts from topRow_, so positions in rows above the top give points above the area.
    return Point{area.Left - scrollX_ + XOffset(row.Start, at), area.Top + (rowIndex - topRow_) * LineHeight()};
}

// Picks the position whose offset lies nearest to x; the strict comparison keeps the earlier one
// on a tie. With offsets 0, 8 and 16 and x = 12, the distances are 12, 4 and 4, so position
// Start+1 wins.
int Memo::PositionInRow(const Row& row, int x, bool& atRowEnd) const
{
    int best = row.Start;
    int bestDistance = std::abs(x);
    for (int position = row.Start + 1; position <= row.End; ++position) {
        const int distance = std::abs(XOffset(row.Start, position) - x);
        if (distance < bestDistance) {
            best = position;
            bestDistance = distance;
        }
    }
    // Only a wrapped row's end needs the flag, since the same position also starts the next row.
    atRowEnd = row.Wrapped && best == row.End;
    return best;
}

int Memo::PositionAtPoint(Point point, bool& atRowEnd) const
{
    EnsureLayout();
    const Rect area = TextArea();
    const int lineHeight = std::max(1, LineHeight());
    // Rows above the area count from the top row upwards (dragging out of it scrolls).
    const int offset = point.Y - area.Top;
    // Rounds toward minus infinity for points above the area: with rows 15 high, offsets -1 and
    // -15 give -1 row, -16 gives -2.
    const int rowsDown = offset >= 0 ? offset / lineHeight : -((-offset + lineHeight - 1) / lineHeight);
    const int row = std::clamp(topRow_ + rowsDown, 0, static_cast<int>(rows_.size()) - 1);
    return PositionInRow(rows_[static_cast<std::size_t>(row)], point.X - area.Left + scrollX_, atRowEnd);
}

int Memo::PositionAt(Point point) const
{
    bool atRowEnd = false;
    return PositionAtPoint(point, atRowEnd);
}

// --- Scrolling ---------------------------------------------------------------------------------------

void Memo::ScrollCaretIntoView()
{
    EnsureLayout();
    const int row = CaretRow();
    const int visible = VisibleRowCount();
    if (row < topRow_) {
        topRow_ = row;
    } else if (row >= topRow_ + visible) {
        topRow_ = row - visible + 1;
    }
    if (!wordWrap_) {
        // The caret is one pixel wide and stands left of the character after it, so the
        // last column it may use is the area's width less one.
        const int width = std::max(1, TextArea().Width());
        // With an area 200 wide, scrollX_ at 0 and the caret at 250, scrollX_ becomes 51 and the
        // caret lands in the last usable column, 199.
        const int caretX = XOffset(rows_[static_cast<std::size_t>(row)].Start, caret_);
        if (caretX < scrollX_) {
            scrollX_ = caretX;
        } else if (caretX > scrollX_ + width - 1) {
            scrollX_ = caretX - width + 1;
        }
    }
    // This also clamps the new topRow_ and scrollX_ into range.
    UpdateScrollBars();
}

void Memo::ScrollRows(int rows)
{
    EnsureLayout();
    const int before = topRow_;
    topRow_ += rows;
    UpdateScrollBars();
    // At the first or last row the clamp undoes the change, and nothing is repainted.
    if (topRow_ != before) {
        Invalidate();
    }
}

void Memo::SetBarPosition(PlainScrollBar& bar, int position)
{
    bar.SetPosition(position);
    if (bar.Kind() == ScrollBarKind::Vertical) {
        // The value is read back from the bar after SetPosition, so the memo uses whatever
        // position the bar settled on.
        topRow_ = bar.Position();
    } else {
        scrollX_ = bar.Position();
    }
    UpdateScrollBars();
    Invalidate();
}

void Memo::ScrollBarPressed(PlainScrollBar& bar, Point point)
{
    const bool vertical = bar.Kind() == ScrollBarKind::Vertical;
    // A horizontal line step is the width of "X" and a page the text area's width; vertically they
    // are one row and the visible rows.
    const int step = vertical ? 1 : std::max(1, MeasureText("X"));
    const int page = vertical ? VisibleRowCount() : std::max(1, TextArea().Width());
    switch (bar.PartAt(point)) {
    case ScrollBarPart::LineBack: SetBarPosition(bar, bar.Position() - step); break;
    case ScrollBarPart::LineForward: SetBarPosition(bar, bar.Position() + step); break;
    case ScrollBarPart::PageBack: SetBarPosition(bar, bar.Position() - page); break;
    case ScrollBarPart::PageForward: SetBarPosition(bar, bar.Position() + page); break;
    case ScrollBarPart::Thumb:
        bar.BeginThumbDrag(point);
        draggingBar_ = &bar;
        break;
    case ScrollBarPart::None: break;
    }
}

} // namespace fw
