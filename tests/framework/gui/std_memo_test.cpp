/*
 * Tests the multi-line Memo control through a fixture that shows a form holding the focused memo
 * and a plain edit after it. A fake paint backend gives every character one fixed width and every
 * row one fixed height, so each expected caret position, row start and pixel follows from the text
 * and those two numbers. The driver presses keys, types, clicks, drags and turns the wheel on the
 * shown form, and the checks cover CR LF handling, wrapping, caret movement, editing, clipboard,
 * length limits, scrolling, mouse selection and painting. The last test installs the Qt paint
 * backend around a form of its own, restores the previous backend afterwards, and writes what it
 * draws to a PNG file.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/exceptions.h"
#include "framework/core/paint_backend.h"
#include "framework/gui/qt_conversions.h"
#include "framework/gui/qt_paint_backend.h"
#include "framework/gui/std_edit.h"
#include "framework/gui/std_memo.h"
#include "framework/gui/text_control_fixture.h"

using namespace fw;

namespace {

// Every pixel position below is a multiple of these two numbers; the comment on the memo's size
// puts ten characters in 60 pixels, which makes a character six pixels wide.
constexpr int CharWidth = FakePaintBackend::CharWidth;
constexpr int LineHeight = FakePaintBackend::LineHeight;

// The memo's text area starts inside a one-pixel frame and a two-pixel margin (one pixel at
// the top); 66 x 43 leaves a 60-pixel wide area, ten characters, and three whole rows.
constexpr int AreaLeft = 3;
constexpr int AreaTop = 2;
// The frame and margins take six pixels of the width, so a control width of w leaves a text area
// of w - 6 pixels; the wrapping test relies on this to set an exact area width.
constexpr int MemoWidth = 66;
constexpr int MemoHeight = 43;

// The form with a focused memo and a plain edit after it.
class MemoTest : public TextControlTest<Memo> {
protected:
    // The edit added after the memo is the focus target that Tab moves to, and the tests also
    // focus it to see the memo painted unfocused.
    void SetUp() override
    {
        memo_ = ShowFormWith(Rect{10, 10, 10 + MemoWidth, 10 + MemoHeight},
                             [this] { next_ = Add<Edit>(Rect{10, 200, 110, 221}); });
    }

    // A point inside the row of a position, at the caret's x for it (surface coordinates).
    Point PointAt(int position)
    {
        // PointOfPosition gives the caret's top in memo coordinates; half a row lower lands in the
        // middle of that row, clear of the row boundary, and the driver then maps the point to
        // surface coordinates.
        const Point caret = memo_->PointOfPosition(position);
        return driver_->PointOf(*memo_, Point{caret.X, caret.Y + LineHeight / 2});
    }
    // Clicks, then lets the double-click time pass so that the next click stands alone.
    void ClickAt(Point point)
    {
        driver_->Click(point);
        driver_->Advance(1000);
    }

    // Both are set in SetUp and used by every test; neither is null after it.
    Memo* memo_ = nullptr;
    Edit* next_ = nullptr;
};

} // namespace

// --- Text and lines ------------------------------------------------------------------------------

TEST_F(MemoTest, TextReadsWithCrLfWhateverBreaksItWasSetWith)
{
    // LF, CR LF and a lone CR all become CR LF: 3 + 2 + 3 + 2 + 5 + 2 + 4 gives 21 characters.
    memo_->SetText("one\ntwo\r\nthree\rfour");
    EXPECT_EQ(memo_->Text(), "one\r\ntwo\r\nthree\r\nfour");
    EXPECT_EQ(memo_->TextLength(), 21) << "a line break counts two characters";
    // changes_ comes from the fixture and counts change notifications: one here for the first
    // SetText.
    EXPECT_EQ(changes_, 1);
    EXPECT_FALSE(memo_->Modified()) << "text set in code is no user change";

    memo_->SetText("one\r\ntwo\nthree\r\nfour");
    EXPECT_EQ(changes_, 1) << "the same text after normalising is no change";

    // Line indices run from 0 to Count() - 1; index 4 of four lines throws.
    MemoLines lines = memo_->Lines();
    EXPECT_EQ(lines.Count(), 4);
    EXPECT_EQ(lines.Strings(2), "three");
    EXPECT_THROW(lines.Strings(4), Exception);

    lines.SetStrings(1, "TWO");
    EXPECT_EQ(memo_->Text(), "one\r\nTWO\r\nthree\r\nfour");
    // Trace: one,TWO,three,four, then Delete(0) gives TWO,three,four, and Insert(1) gives
    // TWO,2.5,three,four, so Add appends at index 4. SetStrings, Delete, Insert and Add each
    // notify once, which with the first SetText makes 5.
    lines.Delete(0);
    lines.Insert(1, "2.5");
    EXPECT_EQ(lines.Add("five"), 4);
    EXPECT_EQ(memo_->Text(), "TWO\r\n2.5\r\nthree\r\nfour\r\nfive");
    EXPECT_EQ(changes_, 5);

    StringList copy;
    lines.AssignTo(copy);
    EXPECT_EQ(copy.Count(), 5);
    EXPECT_EQ(copy.Strings(4), "five");
    // An empty string in the list becomes an empty line between two breaks.
    lines.Assign(StringList{"x", "", "y"});
    EXPECT_EQ(memo_->Text(), "x\r\n\r\ny");

    memo_->SetText("a\r\n");
    EXPECT_EQ(memo_->LineCount(), 1) << "a break at the end starts no further line";
    // Clearing leaves no lines at all, not one empty line.
    lines.Clear();
    EXPECT_EQ(memo_->LineCount(), 0);
    EXPECT_EQ(memo_->Text(), "");
}

// --- Wrapping ----------------------------------------------------------------------------------------

TEST_F(MemoTest, WordWrapBreaksAtTheLastBlankThatFitsAndCutsLongWords)
{
    // Each row holds ten characters; "the quick " is exactly ten, trailing blank included.
    memo_->SetText("the quick brown fox");
    ASSERT_EQ(memo_->RowCount(), 2);
    EXPECT_EQ(memo_->RowStart(1), 10) << "'the quick ' fills ten characters; 'brown' moves down";

    // Twenty-five letters with no blank are cut at every tenth character, leaving five on the last
    // row.
    memo_->SetText("abcdefghijklmnopqrstuvwxy");
    ASSERT_EQ(memo_->RowCount(), 3);
    EXPECT_EQ(memo_->RowStart(1), 10);
    EXPECT_EQ(memo_->RowStart(2), 20);

    // The blanks at a wrap hang at the end of the upper row, however many there are.
    memo_->SetText("aaaaaaaa      bb");
    ASSERT_EQ(memo_->RowCount(), 2);
    EXPECT_EQ(memo_->RowStart(1), 14);

    // Hard breaks start rows of their own; an empty last line still has a row.
    memo_->SetText("ab\r\n\r\ncd\r\n");
    EXPECT_EQ(memo_->RowCount(), 4);
    EXPECT_EQ(memo_->RowStart(2), 6);
    EXPECT_EQ(memo_->RowStart(3), 10);

    memo_->SetText("the quick brown fox");
    // Nine more characters give 19 columns, enough for all 19 characters of the text.
    memo_->SetWidth(MemoWidth + 9 * CharWidth);
    EXPECT_EQ(memo_->RowCount(), 1) << "a wider memo wraps again";
    memo_->SetWidth(MemoWidth);
    memo_->SetWordWrap(false);
    EXPECT_EQ(memo_->RowCount(), 1);
    memo_->SetWordWrap(true);
    memo_->SetScrollBars(ScrollStyle::Vertical);
    // The vertical bar's thickness comes out of the text area, so the rows narrow and wrap again.
    EXPECT_EQ(memo_->TextArea().Width(), 60 - PlainScrollBar::Thickness);
    // The bar takes the area's width: seven characters a row, "the |quick |brown |fox".
    EXPECT_EQ(memo_->RowCount(), 4);
    EXPECT_EQ(memo_->RowStart(2), 10);
}

// Lays the text out at every width of the text area from one pixel to past its longest line
// and checks the rows against the text: the first starts at 0, each next one starts where the
// row above ended (a wrap inside a line, after at least one character) or after the line
// break that ends it, the last ends at the text's end, and a row shows more than its width
// only when it holds a single character besides the blanks hanging at its wrap.
TEST_F(MemoTest, EveryWidthLaysTheTextOutInRowsThatCoverItInOrder)
{
    // The texts cover single characters, trailing and leading blanks, blank-only text, empty
    // lines, a final break and a word longer than any row.
    const std::vector<std::string> texts{"a",
                                         "ab",
                                         "ab cd",
                                         "ab  ",
                                         "   ",
                                         "  lead",
                                         "the quick brown fox   ",
                                         "abc\r\n\r\nde fgh\r\n",
                                         "x\r\ny",
                                         "ends in a blank \r\nand a wide letter W",
                                         "a-long-word-wider-than-any-row\r\n\r\nz"};
    for (const std::string& text : texts) {
        memo_->SetText(text);
        // The index checks below read the text by position, so they are only valid when SetText
        // keeps it unchanged, with no lone CR or LF to expand.
        ASSERT_EQ(memo_->TextLength(), static_cast<int>(text.size())) << "plain characters and CR LF only";
        const int length = memo_->TextLength();
        int longestLine = 0;
        int lines = 1;
        // Splits at CR LF to find the longest line and count the lines; a final break counts one
        // more, empty line. "abc\r\n\r\nde fgh\r\n" gives 4 lines, the longest 6 characters.
        for (std::size_t from = 0;;) {
            const std::size_t end = std::min(text.find("\r\n", from), text.size());
            longestLine = std::max(longestLine, static_cast<int>(end - from));
            if (end == text.size()) {
                break;
            }
            from = end + 2;
            ++lines;
        }
        // Widths run from one pixel to seven past the widest line, so at the low end no character
        // fits at all.
        for (int width = 1; width <= longestLine * CharWidth + 7; ++width) {
            // Subtracting 60 from MemoWidth leaves the frame and margins, so the text area becomes
            // exactly width pixels; the next line asserts this.
            memo_->SetWidth(width + MemoWidth - 60);
            ASSERT_EQ(memo_->TextArea().Width(), width);
            const std::string where = "\"" + text + "\" at width " + std::to_string(width);
            const int rows = memo_->RowCount();
            ASSERT_GE(rows, 1) << where;
            int expectedStart = 0;
            for (int row = 0; row < rows; ++row) {
                const int start = memo_->RowStart(row);
                const int end = memo_->RowEnd(row);
                const std::string at = where + ", row " + std::to_string(row);
                ASSERT_EQ(start, expectedStart) << at;
                ASSERT_LE(start, end) << at;
                ASSERT_LE(end, length) << at;
                int shown = end;
                // Blanks at a wrap may run past the area's edge, so they are trimmed before the
                // width check.
                while (shown > start && text[static_cast<std::size_t>(shown) - 1] == ' ') {
                    --shown;
                }
                // A row may exceed the width only with a single visible character, which happens
                // when one character is wider than the whole area.
                EXPECT_TRUE((shown - start) * CharWidth <= width || shown - start == 1) << at;
                if (row == rows - 1) {
                    EXPECT_EQ(end, length) << at << ": the last row ends the text";
                    break;
                }
                const int next = memo_->RowStart(row + 1);
                // A next row that starts where this one ends means a wrap inside a line; otherwise
                // a CR LF lies between the two rows.
                if (next == end) {
                    // A wrap inside a line, after at least one character.
                    EXPECT_LT(start, end) << at;
                    ASSERT_LT(end, length) << at;
                    EXPECT_NE(text[static_cast<std::size_t>(end)], '\r') << at << ": no wrap at a line's end";
                    expectedStart = end;
                } else {
                    ASSERT_EQ(text.compare(static_cast<std::size_t>(end), 2, "\r\n"), 0) << at;
                    expectedStart = end + 2;
                }
            }
            // Once the area is as wide as the longest line, nothing wraps and each line has
            // exactly one row.
            if (width >= longestLine * CharWidth) {
                EXPECT_EQ(rows, lines) << where << ": every line fits its row";
            }
        }
    }
}

// --- Caret movement ------------------------------------------------------------------------------------

TEST_F(MemoTest, ArrowsMoveAcrossWrappedRowsAndLineBreaks)
{
    // At ten characters per row the rows start at 0 ("the quick "), 10 ("brown fox"), 21 ("ab")
    // and 25 ("longer one", exactly ten characters).
    memo_->SetText("the quick brown fox\r\nab\r\nlonger one");
    memo_->SetSelStart(2);
    Press(VK_DOWN);
    // Column 2 on the second row is 10 + 2 = 12.
    EXPECT_EQ(memo_->CaretPosition(), 12) << "the same column on the wrapped row below";
    Press(VK_DOWN);
    EXPECT_EQ(memo_->CaretPosition(), 23) << "the end of the short line 'ab'";
    Press(VK_DOWN);
    // The remembered column 2 on the row starting at 25 gives 27, even though the row above had
    // room for only two characters.
    EXPECT_EQ(memo_->CaretPosition(), 27) << "the column is kept over a short row";
    Press(VK_UP);
    Press(VK_UP);
    Press(VK_UP);
    EXPECT_EQ(memo_->CaretPosition(), 2);
    Press(VK_UP);
    EXPECT_EQ(memo_->CaretPosition(), 2) << "nothing above the first row";

    // End on a wrapped row stops at its end, shown there and not at the next row's start.
    Press(VK_END);
    // Position 10 is both the end of the first row and the start of the second; End keeps the
    // caret on the first row, so the following Home goes to 0 and typing inserts at 10.
    EXPECT_EQ(memo_->CaretPosition(), 10);
    Press(VK_HOME);
    EXPECT_EQ(memo_->CaretPosition(), 0) << "Home from the end of the upper row stays on it";
    Press(VK_END);
    driver_->Type("X");
    EXPECT_EQ(memo_->Text().substr(0, 12), "the quick Xb");
    // Restores the text, since the typed X shifted every later position.
    memo_->SetText("the quick brown fox\r\nab\r\nlonger one");

    // Left and Right step over a line break as one.
    memo_->SetSelStart(21);
    EXPECT_EQ(memo_->CaretPosition(), 21);
    Press(VK_LEFT);
    EXPECT_EQ(memo_->CaretPosition(), 19);
    Press(VK_RIGHT);
    EXPECT_EQ(memo_->CaretPosition(), 21);
    memo_->SetSelStart(20);
    EXPECT_EQ(memo_->CaretPosition(), 19) << "never between CR and LF";

    // From 19, Ctrl+Right first stops at the start of the next line (21), then at the end of "ab"
    // (23).
    Press(VK_RIGHT, ShiftFlag::Ctrl);
    EXPECT_EQ(memo_->CaretPosition(), 21) << "Ctrl+Right stops at the next line's start";
    Press(VK_RIGHT, ShiftFlag::Ctrl);
    EXPECT_EQ(memo_->CaretPosition(), 23);
    Press(VK_LEFT, ShiftFlag::Ctrl);
    Press(VK_LEFT, ShiftFlag::Ctrl);
    EXPECT_EQ(memo_->CaretPosition(), 19);

    // With Ctrl+Shift+Home the anchor stays at the end and the caret moves to 0, so the whole text
    // is selected.
    Press(VK_END, ShiftFlag::Ctrl);
    EXPECT_EQ(memo_->CaretPosition(), memo_->TextLength());
    Press(VK_HOME, ShiftState{ShiftFlag::Ctrl, ShiftFlag::Shift});
    EXPECT_EQ(memo_->SelLength(), memo_->TextLength());
    EXPECT_EQ(memo_->CaretPosition(), 0);
}

TEST_F(MemoTest, PageKeysMoveByTheVisibleRows)
{
    // Each line is two characters and a break, so row n starts at 4n, and the caret at 1 sits in
    // column 1.
    memo_->SetText("r0\r\nr1\r\nr2\r\nr3\r\nr4\r\nr5\r\nr6\r\nr7\r\nr8\r\nr9");
    ASSERT_EQ(memo_->VisibleRowCount(), 3);
    memo_->SetSelStart(1);
    // One page is the three visible rows: row 3, column 1, is 13, and that row becomes the top
    // row.
    Press(VK_NEXT);
    EXPECT_EQ(memo_->CaretPosition(), 3 * 4 + 1);
    EXPECT_EQ(memo_->TopRow(), 3);
    // Extends from 13 to 25 (row 6), selecting the twelve characters 13 to 24.
    Press(VK_NEXT, ShiftFlag::Shift);
    EXPECT_EQ(memo_->SelText(), "3\r\nr4\r\nr5\r\nr");
    // Two more pages would pass row 9, so the caret stops on the last row (37), and the top row is
    // 10 - 3 = 7.
    Press(VK_NEXT);
    Press(VK_NEXT);
    EXPECT_EQ(memo_->CaretPosition(), 9 * 4 + 1) << "the last row at most";
    EXPECT_EQ(memo_->TopRow(), 7);
    // Back three rows from row 9 to row 6 (25), and the top row moves up three as well, from 7 to
    // 4.
    Press(VK_PRIOR);
    EXPECT_EQ(memo_->CaretPosition(), 6 * 4 + 1);
    EXPECT_EQ(memo_->TopRow(), 4);
}

// --- Editing ----------------------------------------------------------------------------------------

TEST_F(MemoTest, EnterBreaksTheLineUnlessTheFormShouldHaveIt)
{
    // AddButton comes from the fixture; the two counters record clicks on the default and cancel
    // buttons.
    int defaultClicks = 0;
    int cancelClicks = 0;
    form_->SetDefaultButton(AddButton(10, defaultClicks));
    form_->SetCancelButton(AddButton(70, cancelClicks));

    // With returns wanted (the default), Enter inserts a CR LF: "ab\r\nc" and caret 5 = 2 + 2 + 1.
    driver_->Type("ab");
    Press(VK_RETURN);
    driver_->Type("c");
    EXPECT_EQ(memo_->Text(), "ab\r\nc");
    EXPECT_EQ(memo_->CaretPosition(), 5);
    EXPECT_EQ(defaultClicks, 0);
    Press(VK_ESCAPE);
    EXPECT_EQ(cancelClicks, 1) << "Esc still reaches the cancel button";

    // Without it, Enter leaves the text alone and reaches the default button instead.
    memo_->SetWantReturns(false);
    Press(VK_RETURN);
    EXPECT_EQ(memo_->Text(), "ab\r\nc");
    EXPECT_EQ(defaultClicks, 1);
    Press(VK_ESCAPE);
    EXPECT_EQ(cancelClicks, 2) << "and only once";
}

TEST_F(MemoTest, TabMovesTheFocusUnlessTheMemoWantsTabs)
{
    // By default Tab inserts nothing and focus moves on to the edit.
    driver_->Type("a");
    Press(VK_TAB);
    EXPECT_EQ(memo_->Text(), "a");
    EXPECT_TRUE(next_->Focused());

    memo_->SetFocus();
    // With tabs wanted, Tab inserts a tab character and the focus stays in the memo.
    memo_->SetWantTabs(true);
    Press(VK_TAB);
    driver_->Type("b");
    EXPECT_EQ(memo_->Text(), "a\tb");
    EXPECT_TRUE(memo_->Focused());
    // The tab stands at every eighth space: 'b' starts at 48 pixels.
    EXPECT_EQ(memo_->PointOfPosition(2).X, AreaLeft + 8 * CharWidth);
}

TEST_F(MemoTest, BackspaceAndDeleteTakeALineBreakWhole)
{
    // The caret at 4 is just after the break; Backspace removes both CR and LF and leaves the
    // caret at 2.
    memo_->SetText("ab\r\ncd");
    memo_->SetSelStart(4);
    Press(VK_BACK);
    EXPECT_EQ(memo_->Text(), "abcd");
    EXPECT_EQ(memo_->CaretPosition(), 2);
    // Enter puts a break back at 2, Left steps over it to 2, and Delete removes it whole again.
    Press(VK_RETURN);
    Press(VK_LEFT);
    Press(VK_DELETE);
    EXPECT_EQ(memo_->Text(), "abcd");
    EXPECT_TRUE(memo_->Modified());

    // In read-only mode, deleting, backspacing and typing all leave the text unchanged.
    memo_->SetReadOnly(true);
    Press(VK_DELETE);
    Press(VK_BACK);
    driver_->Type("x");
    EXPECT_EQ(memo_->Text(), "abcd");
}

TEST_F(MemoTest, SelectionAndClipboardCarryLineBreaks)
{
    // Shift+Down from column 1 of "one" goes to column 1 of "two" (6), selecting 1 to 6, five
    // characters.
    memo_->SetText("one\r\ntwo\r\nthree");
    memo_->SetSelStart(1);
    Press(VK_DOWN, ShiftFlag::Shift);
    EXPECT_EQ(memo_->SelStart(), 1);
    EXPECT_EQ(memo_->SelLength(), 5);
    EXPECT_EQ(memo_->SelText(), "ne\r\nt");

    Press('C', ShiftFlag::Ctrl);
    EXPECT_EQ(GetClipboard().AsText(), "ne\r\nt");
    Press('X', ShiftFlag::Ctrl);
    EXPECT_EQ(memo_->Text(), "owo\r\nthree");

    // The pasted LF becomes CR LF, four characters in all, so the caret moves from 1 to 5.
    GetClipboard().SetAsText("A\nB");
    Press('V', ShiftFlag::Ctrl);
    EXPECT_EQ(memo_->Text(), "oA\r\nBwo\r\nthree") << "pasted breaks become CR LF";
    EXPECT_EQ(memo_->CaretPosition(), 5);

    Press('A', ShiftFlag::Ctrl);
    EXPECT_EQ(memo_->SelText(), memo_->Text());
    // Characters 2 to 5 are "\r\nBw"; they are replaced by "-\n-", which is stored as "-\r\n-".
    memo_->SetSelStart(2);
    memo_->SetSelLength(4);
    memo_->SetSelText("-\n-");
    EXPECT_EQ(memo_->Text(), "oA-\r\n-o\r\nthree");

    // Cutting read-only text changes neither the text nor the clipboard; copying still works.
    memo_->SetReadOnly(true);
    memo_->SetSelStart(0);
    memo_->SetSelLength(2);
    Press('X', ShiftFlag::Ctrl);
    EXPECT_EQ(memo_->Text(), "oA-\r\n-o\r\nthree") << "read-only text cannot be cut";
    EXPECT_EQ(GetClipboard().AsText(), "A\nB");
    Press('C', ShiftFlag::Ctrl);
    EXPECT_EQ(GetClipboard().AsText(), "oA") << "but it can be copied";
}

TEST_F(MemoTest, MaxLengthCountsLineBreaksAndNeverSplitsOne)
{
    // A limit of 6: "ab" and the break take four, so only "cd" of "cde" fits.
    memo_->SetMaxLength(6);
    driver_->Type("ab");
    Press(VK_RETURN);
    driver_->Type("cde");
    EXPECT_EQ(memo_->Text(), "ab\r\ncd");

    // One character of room is left, and the pasted text needs three ("\r\nz"); nothing is
    // inserted, where a break could have been cut in half.
    memo_->SetMaxLength(7);
    GetClipboard().SetAsText("\nz");
    Press('V', ShiftFlag::Ctrl);
    EXPECT_EQ(memo_->Text(), "ab\r\ncd") << "one character of room takes no half break";
    driver_->Type("e");
    EXPECT_EQ(memo_->Text(), "ab\r\ncde");

    // SetText ignores the limit; only typing and pasting are bounded.
    memo_->SetText("longer than seven");
    EXPECT_EQ(memo_->Text(), "longer than seven") << "code is not limited";
}

// --- Scrolling ---------------------------------------------------------------------------------------

TEST_F(MemoTest, TheViewFollowsTheCaretAndTheWheelScrollsIt)
{
    // Ctrl+End moves the caret to row 9, which becomes the bottom visible row, so the top row is
    // 7.
    memo_->SetText("r0\r\nr1\r\nr2\r\nr3\r\nr4\r\nr5\r\nr6\r\nr7\r\nr8\r\nr9");
    Press(VK_END, ShiftFlag::Ctrl);
    EXPECT_EQ(memo_->TopRow(), 7);
    const int caret = memo_->CaretPosition();

    // Wheel returns true when the memo takes the turn; one notch up moves the view three rows,
    // from 7 to 4.
    EXPECT_TRUE(driver_->Wheel(driver_->CentreOf(*memo_), 1));
    EXPECT_EQ(memo_->TopRow(), 4) << "three rows a notch";
    EXPECT_EQ(memo_->CaretPosition(), caret) << "the wheel leaves the caret";
    // Five notches ask for 15 rows and stop at the top; minus nine stop at top row 7, with the
    // last row at the bottom.
    driver_->Wheel(driver_->CentreOf(*memo_), 5);
    EXPECT_EQ(memo_->TopRow(), 0);
    driver_->Wheel(driver_->CentreOf(*memo_), -9);
    EXPECT_EQ(memo_->TopRow(), 7) << "no further than the last row at the bottom";

    // Without wrapping, a long line scrolls sideways.
    memo_->SetWordWrap(false);
    // 26 characters are 156 pixels; to show the caret after them at the area's last pixel column,
    // the offset is 156 - 60 + 1 = 97.
    memo_->SetText("abcdefghijklmnopqrstuvwxyz");
    Press(VK_END);
    EXPECT_EQ(memo_->ScrollOffset(), 26 * CharWidth - 60 + 1);
    EXPECT_EQ(memo_->PointOfPosition(26).X, AreaLeft + 60 - 1);
    Press(VK_HOME);
    EXPECT_EQ(memo_->ScrollOffset(), 0);
}

TEST_F(MemoTest, ScrollBarsScrollByRowPageAndThumb)
{
    // Three more rows make six, and the horizontal bar takes one of them, leaving four visible.
    memo_->SetHeight(MemoHeight + 3 * LineHeight);
    memo_->SetScrollBars(ScrollStyle::Both);
    ASSERT_EQ(memo_->VisibleRowCount(), 4) << "six rows high, less the horizontal bar";
    memo_->SetText("r0\r\nr1\r\nr2\r\nr3\r\nr4\r\nr5\r\nr6\r\nr7\r\nr8\r\nr9\r\nr10\r\nr11");

    // Twelve lines give a total of 12 and a page of 4, so the bar scrolls from 0 to 8.
    const PlainScrollBar& bar = memo_->VerticalBar();
    EXPECT_EQ(bar.Total(), 12);
    EXPECT_EQ(bar.Page(), 4);
    EXPECT_FALSE(memo_->HorizontalBar().CanScroll()) << "a wrapping memo has nothing to scroll sideways";

    const Rect down = bar.ArrowRect(false);
    // ClickAt waits out the double-click time, so each of these clicks counts once.
    ClickAt(driver_->PointOf(*memo_, Point{down.Left + 5, down.Top + 5}));
    EXPECT_EQ(memo_->TopRow(), 1);
    EXPECT_EQ(memo_->CaretPosition(), 0) << "the bar does not move the caret";

    const Rect thumb = bar.ThumbRect();
    // A click in the track below the thumb moves one page down: 1 + 4 = 5.
    ClickAt(driver_->PointOf(*memo_, Point{thumb.Left + 5, thumb.Bottom + 2}));
    EXPECT_EQ(memo_->TopRow(), 5) << "a page below the thumb";
    const Rect up = bar.ArrowRect(true);
    ClickAt(driver_->PointOf(*memo_, Point{up.Left + 5, up.Top + 5}));
    EXPECT_EQ(memo_->TopRow(), 4);

    const Rect grabbed = bar.ThumbRect();
    // Dragging the thumb far below the memo stops at the largest top row, 12 - 4 = 8, and the
    // bar's position follows.
    driver_->DragMouse(driver_->PointOf(*memo_, Point{grabbed.Left + 5, grabbed.Top + 2}),
                       driver_->PointOf(*memo_, Point{grabbed.Left + 5, memo_->Height() + 40}), 7);
    EXPECT_EQ(memo_->TopRow(), 8) << "dragged to the end";
    EXPECT_EQ(bar.Position(), 8);

    memo_->SetWordWrap(false);
    memo_->SetText("abcdefghijklmnopqrstuvwxyz");
    const PlainScrollBar& across = memo_->HorizontalBar();
    EXPECT_TRUE(across.CanScroll());
    const Rect right = across.ArrowRect(false);
    ClickAt(driver_->PointOf(*memo_, Point{right.Left + 5, right.Top + 5}));
    EXPECT_EQ(memo_->ScrollOffset(), CharWidth);
    // A double click counts as two presses, each scrolling one character: one earlier plus two
    // makes three.
    driver_->DoubleClick(driver_->PointOf(*memo_, Point{right.Left + 5, right.Top + 5}));
    EXPECT_EQ(memo_->ScrollOffset(), 3 * CharWidth) << "each press of a double click scrolls";
    EXPECT_EQ(memo_->SelLength(), 0) << "and selects no word";
}

// --- Mouse ----------------------------------------------------------------------------------------------

TEST_F(MemoTest, MousePlacesTheCaretSelectsRowsAndWords)
{
    memo_->SetText("the quick brown fox\r\njumps");
    // Focus starts on the edit, so the click must move it to the memo.
    next_->SetFocus();
    ClickAt(PointAt(13));
    EXPECT_TRUE(memo_->Focused());
    EXPECT_EQ(memo_->CaretPosition(), 13);

    // Beyond a row's end: the row's end; below the last row: the last row.
    ClickAt(driver_->PointOf(*memo_, Point{55, AreaTop + 2 * LineHeight + 3}));
    EXPECT_EQ(memo_->CaretPosition(), 26);

    // Shift+click extends the selection from the caret at 26 back to 4.
    driver_->SetModifiers(ShiftFlag::Shift);
    ClickAt(PointAt(4));
    driver_->SetModifiers({});
    EXPECT_EQ(memo_->SelText(), "quick brown fox\r\njumps");

    // Position 21 is the start of "jumps", so the selection ends just after the break.
    driver_->DragMouse(PointAt(6), PointAt(21), 4);
    EXPECT_EQ(memo_->SelText(), "ick brown fox\r\n");
    driver_->Advance(1000);

    driver_->DoubleClick(PointAt(11));
    EXPECT_EQ(memo_->SelText(), "brown");
    driver_->Advance(1000);
    // Position 19 is the end of the first line, just before the break, so the word to its left is
    // selected.
    driver_->DoubleClick(PointAt(19));
    EXPECT_EQ(memo_->SelText(), "fox") << "at a line's end, the word before";
}

// --- Painting ---------------------------------------------------------------------------------------------

TEST_F(MemoTest, PaintsRowsSelectionCaretAndFrame)
{
    // "aaaa bbbb " fills row 0, so "cccc" starts row 1 at 10; the selection covers its first two
    // characters.
    memo_->SetText("aaaa bbbb cccc");
    memo_->SetSelStart(10);
    memo_->SetSelLength(2);
    Bitmap picture = RenderToBitmap(*memo_);
    const int rowTop = AreaTop + LineHeight; // 'cccc' wrapped to the second row
    const int glyphY = rowTop + FakePaintBackend::GlyphTop + 2;
    // Inside the first "c": selected glyph colour; at the glyph's last pixel column, the gap, the
    // highlight background shows. The third "c" at 2 * CharWidth is unselected.
    EXPECT_EQ(picture.Pixel(AreaLeft + 1, glyphY), ColorToRGB(clHighlightText));
    EXPECT_EQ(picture.Pixel(AreaLeft + CharWidth - 1, glyphY), ColorToRGB(clHighlight)) << "gap of a selected glyph";
    EXPECT_EQ(picture.Pixel(AreaLeft + 2 * CharWidth + 1, glyphY), ColorToRGB(clWindowText));
    EXPECT_EQ(picture.Pixel(AreaLeft + 2 * CharWidth + CharWidth - 1, glyphY), ColorToRGB(clWindow));
    EXPECT_EQ(picture.Pixel(AreaLeft + 1, AreaTop + FakePaintBackend::GlyphTop + 2), ColorToRGB(clWindowText));
    EXPECT_EQ(picture.Pixel(0, 0), ColorToRGB(clHighlight)) << "the focused frame";

    // The caret: a column of text colour in its row.
    memo_->SetSelStart(12);
    picture = RenderToBitmap(*memo_);
    const int caretX = AreaLeft + 2 * CharWidth;
    EXPECT_EQ(picture.Pixel(caretX, rowTop + 1), ColorToRGB(clWindowText));
    EXPECT_EQ(picture.Pixel(caretX, rowTop + LineHeight - 1), ColorToRGB(clWindowText));

    // Unfocused: no caret, a plain frame, the selection hidden unless asked for.
    next_->SetFocus();
    memo_->SelectAll();
    picture = RenderToBitmap(*memo_);
    EXPECT_EQ(picture.Pixel(caretX, rowTop + 1), ColorToRGB(clWindow));
    EXPECT_EQ(picture.Pixel(0, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(picture.Pixel(AreaLeft + CharWidth - 1, glyphY), ColorToRGB(clWindow));
    memo_->SetHideSelection(false);
    picture = RenderToBitmap(*memo_);
    EXPECT_EQ(picture.Pixel(AreaLeft + CharWidth - 1, glyphY), ColorToRGB(clHighlight));

    // Disabled: the button face behind grey text.
    memo_->SetHideSelection(true);
    // Disabled, the background turns to button face and the text to grey, whether selected or not.
    memo_->SetEnabled(false);
    picture = RenderToBitmap(*memo_);
    EXPECT_EQ(picture.Pixel(AreaLeft + CharWidth - 1, glyphY), ColorToRGB(clBtnFace));
    EXPECT_EQ(picture.Pixel(AreaLeft + 1, glyphY), ColorToRGB(clGrayText));
}

TEST_F(MemoTest, PaintsItsScrollBarsInsideTheFrame)
{
    // Eight rows high with nine lines, so the bar can scroll and has a thumb.
    memo_->SetHeight(MemoHeight + 5 * LineHeight);
    memo_->SetScrollBars(ScrollStyle::Vertical);
    memo_->SetText("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9");
    const PlainScrollBar& bar = memo_->VerticalBar();
    // The bar sits inside the one-pixel frame at the right edge and spans the height between the
    // top and bottom frame lines.
    EXPECT_EQ(bar.Bounds(), (Rect{MemoWidth - 1 - PlainScrollBar::Thickness, 1, MemoWidth - 1, memo_->Height() - 1}));
    const Bitmap picture = RenderToBitmap(*memo_);
    const Rect thumb = bar.ThumbRect();
    ASSERT_FALSE(thumb.IsEmpty());
    EXPECT_EQ(picture.Pixel(thumb.Left + 4, thumb.Top + 4), ColorToRGB(clBtnFace));
    EXPECT_EQ(picture.Pixel(thumb.Left + 4, thumb.Bottom + 2), ColorToRGB(clScrollBar)) << "the track below";
    const Rect up = bar.ArrowRect(true);
    // The up arrow button has a light top-left corner and a dark bottom-right corner.
    EXPECT_EQ(picture.Pixel(up.Left, up.Top), ColorToRGB(cl3DLight));
    EXPECT_EQ(picture.Pixel(up.Right - 1, up.Bottom - 1), ColorToRGB(cl3DDkShadow));
    int arrowPixels = 0;
    for (int y = up.Top; y < up.Bottom; ++y) {
        for (int x = up.Left; x < up.Right; ++x) {
            // Counts pixels whose value is 0 inside the arrow button.
            arrowPixels += picture.Pixel(x, y) == 0 ? 1 : 0;
        }
    }
    EXPECT_GT(arrowPixels, 5) << "a black arrow on the button";
}

// Drawn with the real Qt text backend and written out to look at: wrapped paragraphs, a
// selection over a line break, the caret and a vertical scroll bar.
TEST(MemoRender, AWrappedMemoWithASelectionLooksLikeADesktopMemo)
{
    QtPaintBackend backend;
    PaintBackend* previous = DefaultPaintBackend();
    // Controls drawn from here on use the Qt backend; the inner block destroys the form before the
    // previous backend is restored and before backend goes out of scope.
    SetDefaultPaintBackend(&backend);
    {
        Form form;
        form.SetBounds(0, 0, 260, 96);
        form.SetColor(clBtnFace);
        auto* memo = new Memo(&form);
        memo->SetParent(&form);
        memo->SetBounds(8, 8, 240, 80); // too short for all rows: the bar has a thumb
        memo->SetScrollBars(ScrollStyle::Vertical);
        memo->SetText("Warp: 24 cards of four holes, threaded in alternating S and Z.\n"
                      "Weft: fine linen in natural white.\n\n"
                      "Turn all cards forwards for four picks, then backwards for four, "
                      "and repeat until the band is long enough.");
        form.Show();
        memo->SetFocus();
        memo->SetSelStart(6);
        memo->SetSelLength(60);
        const Bitmap picture = RenderToBitmap(form);
        // The output folder comes from the TAVELIN_GUI_TEST_OUTPUT build definition.
        const QString path = QString(TAVELIN_GUI_TEST_OUTPUT) + "/memo.png";
        ASSERT_TRUE(BitmapToQImage(picture).save(path)) << path.toStdString();

        // Wrapping gives more rows than there are lines.
        EXPECT_GT(memo->RowCount(), memo->LineCount()) << "long lines wrap";
        EXPECT_TRUE(memo->VerticalBar().CanScroll()) << memo->RowCount() << " " << memo->VisibleRowCount();
        int highlighted = 0;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                highlighted += picture.Pixel(x, y) == ColorToRGB(clHighlight) ? 1 : 0;
            }
        }
        // Counts every pixel of the form in the highlight colour; a selection of 60 characters
        // should cover more than 500 pixels.
        EXPECT_GT(highlighted, 500) << "the selection shows";
    }
    SetDefaultPaintBackend(previous);
}
