// In-memory option values of the demo list.
#include "demolist/MemoryOptions.h"

#include "settings/kstring.h"

TMemoryOptions::TMemoryOptions() : types_{"HT", "Demo", "Pääte"} {
  SetMeetingType("Demo");
}

// As the options dialog's editable combo box: the entry is found without regard to case, but
// the text stays as given, so a title can differ from the options in letter case only.
void TMemoryOptions::SetMeetingType(const std::string& type) {
  meetingType_ = type;
  typeIndex_ = -1;
  for (size_t i = 0; i < types_.size(); ++i) {
    if (UpperAscii(types_[i]) == UpperAscii(type)) {
      typeIndex_ = static_cast<int>(i);
      break;
    }
  }
}

void TMemoryOptions::SetNumbered(bool numbered) {
  if (!numbered) SetMeetingType(types_[0]);
}
