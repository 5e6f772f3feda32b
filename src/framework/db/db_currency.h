#pragma once

#include <cstdint>
#include <string_view>

namespace fw::db {

// Currency is a 64-bit count of 1/10000 from the field to the column and back. These read
// it from the forms the engines hand out without a double's arithmetic, which keeps only
// 53 bits: beyond them a count would come back changed, and at its limits not at all.

// The units of a plain decimal text ("-12.3456", "5", "0.5", blanks around it allowed),
// decimals past the fourth rounded half to even. False for any other text and for amounts
// beyond 64 bits.
bool TryCurrencyOfDecimal(std::string_view text, std::int64_t& units);

// The units of the four-decimal amount nearest to the double's own value. The limits of
// the range come back as a double holds them (922337203685477.6 for the largest count):
// such a double gives the limit. False further out, and for infinities and NaN.
bool TryCurrencyOfDouble(double value, std::int64_t& units);

} // namespace fw::db
