/*
 * Choose draws among candidates not in picked_ but does not record its choice; until Picked is
 * called, the same student can come up again.
 */
#include "userlist/FairPick.h"

int TFairPick::Choose(const std::vector<std::string>& candidates, TRandomPick& random, bool& startedOver) {
  startedOver = false;
  std::vector<int> open;
  for (size_t i = 0; i < candidates.size(); ++i)
    if (!WasPicked(candidates[i])) open.push_back(static_cast<int>(i));
  if (open.empty() && !candidates.empty()) {
    startedOver = true;
    Clear();
    for (size_t i = 0; i < candidates.size(); ++i) open.push_back(static_cast<int>(i));
  }
  const int chosen = random.Index(static_cast<int>(open.size()));
  // chosen is a position in open: with open {1, 3}, 1 gives candidate 3.
  return chosen < 0 ? -1 : open[static_cast<size_t>(chosen)];
}
