// The fair pick of "Each once": each candidate once per run, then a new run; uniform among
// those not yet picked.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "userlist/FairPick.h"

namespace {

const std::vector<std::string> kFive = {"s1", "s2", "s3", "s4", "s5"};

TEST(FairPickTest, EachOncePerRunThenStartsOver) {
  TFairPick pick;
  TRandomPick random;
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    std::set<std::string> seen;
    for (int i = 0; i < 5; ++i) {
      bool startedOver = true;
      const int chosen = pick.Choose(kFive, random, startedOver);
      ASSERT_GE(chosen, 0);
      // Only the first pick after a full run starts the next run.
      EXPECT_EQ(startedOver, run > 0 && i == 0);
      EXPECT_TRUE(seen.insert(kFive[static_cast<size_t>(chosen)]).second) << "picked twice in a run";
      pick.Picked(kFive[static_cast<size_t>(chosen)]);
    }
  }
  bool startedOver = true;
  EXPECT_EQ(pick.Choose({}, random, startedOver), -1);
  EXPECT_FALSE(startedOver);
}

// A candidate chosen but not opened (the teacher kept the current list) stays a candidate;
// students picked earlier who are no candidates now (another task) keep the run going.
TEST(FairPickTest, OnlyCandidatesNotYetPicked) {
  TFairPick pick;
  TRandomPick random;
  pick.Picked("s1");
  pick.Picked("s9");
  bool startedOver = false;
  for (int i = 0; i < 50; ++i) {
    const int chosen = pick.Choose({"s1", "s2"}, random, startedOver);
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(startedOver);
  }
  pick.Picked("s2");
  EXPECT_GE(pick.Choose({"s1", "s2"}, random, startedOver), 0);
  EXPECT_TRUE(startedOver);
  EXPECT_FALSE(pick.WasPicked("s9"));
}

// Chi-square over many picks, at a bound a fair pick exceeds about once in a million runs.
TEST(FairPickTest, UniformAmongThoseLeft) {
  struct Case {
    const char* name;
    std::vector<std::string> picked;
    double bound;  // chi-square, p = 1e-6, for the candidates left minus one degrees of freedom
  } cases[] = {
      {"a fresh run: all five", {}, 33.4},
      {"two picked: the other three", {"s2", "s4"}, 27.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRandomPick random;
    std::map<int, int> counts;
    const int picks = 20000;
    for (int i = 0; i < picks; ++i) {
      TFairPick pick;
      for (const std::string& folder : c.picked) pick.Picked(folder);
      bool startedOver = false;
      ++counts[pick.Choose(kFive, random, startedOver)];
    }
    const size_t left = kFive.size() - c.picked.size();
    ASSERT_EQ(counts.size(), left);
    const double expected = static_cast<double>(picks) / static_cast<double>(left);
    double chiSquare = 0;
    for (const auto& [index, count] : counts) {
      EXPECT_EQ(std::count(c.picked.begin(), c.picked.end(), kFive[static_cast<size_t>(index)]), 0);
      chiSquare += (count - expected) * (count - expected) / expected;
    }
    EXPECT_LT(chiSquare, c.bound);
  }
}

}  // namespace
