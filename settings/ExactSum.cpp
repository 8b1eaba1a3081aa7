// The exact sum: a wide fixed-point number in limbs of 32 bits, carried lazily.
#include "settings/ExactSum.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {
constexpr int kMinExponent = -1074;  // the weight of the lowest bit: the smallest subnormal
// GCC's and Clang's 128-bit integer, for the shifts of a 53-bit mantissa across limbs.
__extension__ typedef unsigned __int128 TWide;
}  // namespace

void TExactSum::Accumulate(double value, int sign) {
  if (std::isnan(value)) {
    nans_ += sign;
    return;
  }
  if (std::isinf(value)) {
    (value > 0 ? positiveInfinities_ : negativeInfinities_) += sign;
    return;
  }
  if (value == 0) return;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = kMinExponent;  // of the mantissa's lowest bit
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  if (value < 0) sign = -sign;
  const int position = exponent - kMinExponent;
  const int limb = position / 32;
  const TWide shifted = static_cast<TWide>(mantissa) << (position % 32);
  for (int i = 0; i < 3 && limb + i < kLimbs; ++i) {
    const auto chunk = static_cast<std::int64_t>(static_cast<std::uint32_t>(shifted >> (32 * i)));
    limbs_[static_cast<size_t>(limb + i)] += sign * chunk;
  }
  // Each limb takes at most 2^32 per addition; far below 2^62 additions it is carried.
  if (++pending_ >= (1u << 30)) Normalize();
}

void TExactSum::Normalize() {
  for (int i = 0; i + 1 < kLimbs; ++i) {
    const std::int64_t low = limbs_[static_cast<size_t>(i)] & 0xFFFFFFFF;
    limbs_[static_cast<size_t>(i) + 1] += (limbs_[static_cast<size_t>(i)] - low) / (std::int64_t{1} << 32);
    limbs_[static_cast<size_t>(i)] = low;
  }
  pending_ = 0;
}

double TExactSum::Total() const {
  if (nans_ != 0 || (positiveInfinities_ != 0 && negativeInfinities_ != 0))
    return std::numeric_limits<double>::quiet_NaN();
  if (positiveInfinities_ != 0) return std::numeric_limits<double>::infinity();
  if (negativeInfinities_ != 0) return -std::numeric_limits<double>::infinity();

  TExactSum copy = *this;
  copy.Normalize();
  auto limbs = copy.limbs_;
  const bool negative = limbs[kLimbs - 1] < 0;
  if (negative) {
    // Two's complement over the limbs: invert every 32-bit digit and add one.
    std::int64_t carry = 1;
    for (auto& limb : limbs) {
      const std::int64_t digit = (~limb & 0xFFFFFFFF) + carry;
      limb = digit & 0xFFFFFFFF;
      carry = digit >> 32;
    }
  }
  int top = kLimbs - 1;
  while (top >= 0 && limbs[static_cast<size_t>(top)] == 0) --top;
  if (top < 0) return 0.0;
  // The highest 64 bits, and whether anything below them is set.
  const auto digit = [&](int i) {
    return i >= 0 ? static_cast<std::uint64_t>(limbs[static_cast<size_t>(i)]) : 0;
  };
  const TWide window =
      (static_cast<TWide>(digit(top)) << 64) | (static_cast<TWide>(digit(top - 1)) << 32) | digit(top - 2);
  bool sticky = false;
  for (int i = top - 3; i >= 0 && !sticky; --i) sticky = limbs[static_cast<size_t>(i)] != 0;
  int lead = 127;
  while (!((window >> lead) & 1)) --lead;
  // Bring the leading bit to bit 63 of high; the bits shifted out join the sticky bit.
  std::uint64_t high;
  if (lead >= 63) {
    high = static_cast<std::uint64_t>(window >> (lead - 63));
    sticky = sticky || (window & ((static_cast<TWide>(1) << (lead - 63)) - 1)) != 0;
  } else {
    high = static_cast<std::uint64_t>(window << (63 - lead));
  }
  // The weight of bit 0 of high.
  int exponent = 32 * (top - 2) + (lead - 63) + kMinExponent;
  std::uint64_t mantissa = high >> 11;
  const std::uint64_t rest = high & 0x7FF;
  if (rest > 0x400 || (rest == 0x400 && (sticky || (mantissa & 1)))) {
    if (++mantissa == (std::uint64_t{1} << 53)) {
      mantissa >>= 1;
      ++exponent;
    }
  }
  const double magnitude = std::ldexp(static_cast<double>(mantissa), exponent + 11);
  return negative ? -magnitude : magnitude;
}
