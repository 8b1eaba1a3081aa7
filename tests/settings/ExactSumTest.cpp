// The exact sum against correctly rounded sums worked out independently, in every order, and
// through adding and taking away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "settings/ExactSum.h"

namespace {

// Each list is summed in five orders, and the result must equal the expected double under ==, with
// no tolerance, so an error in the last bit fails the test.
TEST(ExactSumTest, TotalsAreTheNearestDoubleToTheExactSumInAnyOrder) {
  struct Case {
    std::vector<double> values;
    double total;
  };
  // Totals from a correctly rounded summation (ties to even).
  const Case cases[] = {
      {{0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, 1.0},
      {{1e+100, 1.0, -1e+100}, 1.0},
      {{0.1, 0.2}, 0.30000000000000004},
      {{0.3333333333333333, 0.3333333333333333, 0.3333333333333333, 0.3333333333333333, 0.3333333333333333,
        0.3333333333333333, 0.3333333333333333},
       2.333333333333333},
      {{-52.40707458162173, 8.845845059190367,  -26.008966690384156, 20.7840077192389,    25.144060821610807,
        -86.89422815203739, -97.36640168902517, 67.49381641929199,   -48.129197134398474, -53.133807790660725,
        99.12896710209256,  -5.94729849551041,  67.29229025487774,   -4.7293582601330115, 27.81362810883239,
        -69.87671519529522, 26.972131657037693, 73.60906142865934,   4.636242076660267,   48.25037124029805,
        34.282295073918505, -87.19371235460054, 51.64604925736347,   18.219916586263523,  -39.746468096857534,
        -93.79764970605,    73.10544739578913,  -5.450182266906637,  43.76478481316062,   75.76256005109633},
       96.0704146519007},
      {{0.001,      123456.789, 0.1, 0.1,  0.001,      123456.789, -0.7,  0.1,  2.0,        0.25,
        1.5,        1.5,        2.0, 0.1,  2.0,        0.25,       0.001, 0.1,  123456.789, 0.001,
        123456.789, 0.25,       0.1, -0.7, 123456.789, 0.1,        -0.7,  0.25, -0.7,       -0.7},
       617291.149},
      {{5e-324, 5e-324, 1e-310}, 1.0000000000001e-310},
      {{9007199254740992.0, 1.0, 1.0}, 9007199254740994.0},
      {{9007199254740992.0, 1.0}, 9007199254740992.0},
      {{9007199254740992.0, 1.0, 8.673617379884035e-19}, 9007199254740994.0},
      {{}, 0.0},
      {{1e308, 1e308, -1e308}, 1e308},
      {{-1.5, -2.25}, -3.75},
  };
  std::mt19937 random(11);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.values));
    // The cases are const and the shuffle works in place, so a copy is shuffled while the trace
    // still shows the list as written.
    std::vector<double> values = c.values;
    // The shuffle comes after the check, so pass 0 takes the values as listed and passes 1 to 4
    // take shuffled orders.
    for (int order = 0; order < 5; ++order) {
      TExactSum sum;
      for (double v : values) sum.Add(v);
      // A running double would fail here: 9007199254740992 + 1 is a tie that rounds back to
      // 9007199254740992, and so does the second + 1, while the exact sum is 9007199254740994.
      EXPECT_EQ(sum.Total(), c.total);
      std::shuffle(values.begin(), values.end(), random);
    }
  }
}

TEST(ExactSumTest, TakingAwayWhatWasAddedLeavesTheExactRest) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> any(-1e6, 1e6);
  TExactSum sum;
  std::vector<double> kept;
  for (int i = 0; i < 2000; ++i) {
    // Dividing by 3 rarely comes out even, so the values fill their low bits and a running double
    // would gather rounding errors.
    const double v = any(random) / 3;
    sum.Add(v);
    // Odd positions stay, 1000 of the 2000 values; the even ones are taken away below.
    if (i % 2) kept.push_back(v);
  }
  TExactSum fresh;
  for (double v : kept) fresh.Add(v);
  // Remove the other half again, in reverse.
  random.seed(5);
  // The same seed with one draw per position repeats the sequence, so all[i] is bit for bit the
  // value added at step i. Both loops must draw and divide alike.
  std::vector<double> all;
  for (int i = 0; i < 2000; ++i) all.push_back(any(random) / 3);
  // The index is signed because the loop ends at -1, which an unsigned type would wrap past.
  for (int i = 1999; i >= 0; --i)
    if (i % 2 == 0) sum.Remove(all[static_cast<size_t>(i)]);
  EXPECT_EQ(sum.Total(), fresh.Total());
  for (double v : kept) sum.Remove(v);
  EXPECT_EQ(sum.Total(), 0.0);
}

TEST(ExactSumTest, InfinitiesAndNaNCountUntilTakenAway) {
  const double inf = std::numeric_limits<double>::infinity();
  TExactSum sum;
  sum.Add(2);
  sum.Add(inf);
  EXPECT_EQ(sum.Total(), inf);
  sum.Add(-inf);
  EXPECT_TRUE(std::isnan(sum.Total()));
  // A running double would stay NaN from here on, since nothing subtracted from NaN brings a
  // number back.
  sum.Remove(inf);
  sum.Remove(-inf);
  sum.Add(std::nan(""));
  EXPECT_TRUE(std::isnan(sum.Total()));
  // NaN is unequal to itself, so its removal cannot rest on an == match.
  sum.Remove(std::nan(""));
  EXPECT_EQ(sum.Total(), 2.0);
}

}  // namespace
