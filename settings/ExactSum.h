// A sum of doubles kept exactly: adding and taking away values in any order leaves the same
// exact total, so a total kept through many edits equals the total of the values as they now
// stand, computed afresh. The total reads as the double nearest to the exact sum.
#pragma once

#include <array>
#include <cstdint>

class TExactSum {
 public:
  void Add(double value) { Accumulate(value, +1); }
  void Remove(double value) { Accumulate(value, -1); }
  void Clear() { *this = TExactSum(); }
  // The double nearest to the exact sum (ties to even); NaN or an infinity when one was added
  // and not taken away again.
  double Total() const;

 private:
  void Accumulate(double value, int sign);
  void Normalize();

  // Fixed point: limb i holds bits 32i .. 32i+31 of the sum, counted from 2^-1074, the
  // smallest double. Limbs are signed and wider than 32 bits so that carries can wait.
  static constexpr int kLimbs = 70;
  std::array<std::int64_t, kLimbs> limbs_{};
  std::uint32_t pending_ = 0;  // additions since the carries were last brought up
  std::int64_t nans_ = 0;
  std::int64_t positiveInfinities_ = 0;
  std::int64_t negativeInfinities_ = 0;
};
