// The fair pick of "Each once": a random student among those not yet picked in this run, so
// that nobody is picked twice before everyone has been; when every candidate has been picked,
// the run starts over.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "userlist/UserIndex.h"

class TFairPick {
 public:
  // An index into candidates (students named by their folders), each of those not yet picked
  // equally likely; -1 when there are none. When all of them have been picked, the run
  // starts over first and startedOver is set.
  int Choose(const std::vector<std::string>& candidates, TRandomPick& random, bool& startedOver);
  // The student of folder was picked (and opened).
  void Picked(const std::string& folder) { picked_.insert(folder); }
  bool WasPicked(const std::string& folder) const { return picked_.contains(folder); }
  // A new run.
  void Clear() { picked_.clear(); }

 private:
  std::unordered_set<std::string> picked_;
};
