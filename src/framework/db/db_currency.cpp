/*
 * Reads Currency units (a signed 64-bit count of 1/10000) from decimal text and from doubles using
 * only integer arithmetic. The decimal reader trims blanks, takes a sign and builds an unsigned
 * magnitude digit by digit. It then scales the magnitude to four decimals and rounds the rest half
 * to even. The double reader prints the double with four decimals, parses that text, and falls
 * back to the two range limits.
 */
#include "framework/db/db_currency.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "framework/core/strings.h"

namespace fw::db {

namespace {

// The magnitude of the most negative int64 count; positive counts must stay one below it.
constexpr std::uint64_t LargestMagnitude = std::uint64_t{1} << 63;

// magnitude = magnitude * 10 + digit, false past 64 bits.
bool Shift(std::uint64_t& magnitude, int digit)
{
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    // Checked before multiplying, so the shift itself never wraps: 1844674407370955161 still takes
    // a digit up to 5, but not 6.
    if (magnitude > (most - static_cast<std::uint64_t>(digit)) / 10) {
        return false;
    }
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(digit);
    return true;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool TryCurrencyOfDecimal(std::string_view text, std::int64_t& units)
{
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::size_t pos = 0;
    std::uint64_t magnitude = 0;
    std::size_t digits = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos, ++digits) {
        if (!Shift(magnitude, text[pos] - '0')) {
            return false;
        }
    }
    std::string_view fraction;
    if (pos < text.size() && text[pos] == '.') {
        fraction = text.substr(pos + 1);
        pos = text.size();
        for (const char c : fraction) {
            if (!IsDigit(c)) {
                return false;
            }
        }
        digits += fraction.size();
    }
    if (pos != text.size() || digits == 0) {
        return false;
    }
    // Appends exactly four fraction digits, padding with zeros, so "12.3" becomes 123000 units.
    for (std::size_t i = 0; i < 4; ++i) {
        if (!Shift(magnitude, i < fraction.size() ? fraction[i] - '0' : 0)) {
            return false;
        }
    }
    if (fraction.size() > 4) {
        const int next = fraction[4] - '0';
        const bool beyond = fraction.substr(5).find_first_not_of('0') != std::string_view::npos;
        // Half to even on the last kept digit: "0.00005" stays 0, "0.00015" becomes 2, and
        // "0.000051" becomes 1 because a nonzero digit follows the 5.
        if (next > 5 || (next == 5 && (beyond || magnitude % 2 == 1))) {
            if (magnitude >= LargestMagnitude) {
                return false;
            }
            ++magnitude;
        }
    }
    if (magnitude > (negative ? LargestMagnitude : LargestMagnitude - 1)) {
        return false;
    }
    // 0 - magnitude wraps in unsigned arithmetic, so a magnitude of 2^63 becomes the int64
    // minimum.
    units = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

bool TryCurrencyOfDouble(double value, std::int64_t& units)
{
    if (!std::isfinite(value)) {
        return false;
    }
    // Correctly rounded from the double's exact binary value.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    if (result.ec == std::errc() && TryCurrencyOfDecimal(std::string_view(buffer, result.ptr), units)) {
        return true;
    }
    const double limit = 9223372036854775808.0; // 2^63
    // The largest count as a double is 922337203685477.625, whose text gives 9223372036854776250
    // units and fails above; multiplied by 10000 it rounds to exactly 2^63, so it is taken as the
    // limit.
    if (value * 10000.0 == limit) {
        units = std::numeric_limits<std::int64_t>::max();
        return true;
    }
    if (value * 10000.0 == -limit) {
        units = std::numeric_limits<std::int64_t>::min();
        return true;
    }
    return false;
}

} // namespace fw::db
