// In-memory option values of the demo list.
#include "demolist/MemoryOptions.h"

TMemoryOptions::TMemoryOptions() {
  SetMeetingType("Demo");
}

// As the options dialog's editable combo box: the entry is found without regard to case, but
// the text stays as given, so a title can differ from the options in letter case only.
void TMemoryOptions::SetMeetingType(const std::string& type) {
  meetingType_ = type;
  typeIndex_ = TypeIndex(type);
}

void TMemoryOptions::SetNumbered(bool numbered) {
  if (!numbered) SetMeetingType(MeetingTypes()[0]);
}
