// Option values of the demo list kept in memory, with the program's defaults: list name
// "files.txt", meeting type "Demo", number 1, wizard shown, options dialog not shown. Serves
// the window until the options dialog holds them, and tests.
#pragma once

#include <string>
#include <vector>

#include "demolist/DemoList.h"

class TMemoryOptions : public TDemoListOptions {
 public:
  TMemoryOptions();

  std::string GetWorkPath() const override { return workPath_; }
  void SetWorkPath(const std::string& path) override { workPath_ = path; }
  std::string GetListFileName() const override { return listFileName_; }
  void SetListFileName(const std::string& name) { listFileName_ = name; }
  const std::vector<std::string>& MeetingTypes() const override { return MeetingTypeEntries(); }
  std::string GetMeetingType() const override { return meetingType_; }
  void SetMeetingType(const std::string& type) override;
  bool IsNumbered() const override { return typeIndex_ >= 1; }
  void SetNumbered(bool numbered) override;
  double GetDemoNr() const override { return demoNr_; }
  void SetDemoNr(double nr) override { demoNr_ = nr; }
  void SetCourseTracking(bool on) override { courseTracking_ = on; }
  bool CourseTracking() const { return courseTracking_; }
  bool CBShowWizard() const override { return showWizard_; }
  bool CBShowOptions() const override { return showOptions_; }
  void SetShowWizard(bool on) { showWizard_ = on; }
  void SetShowOptions(bool on) { showOptions_ = on; }

 private:
  std::string workPath_;
  std::string listFileName_ = "files.txt";
  // Like an editable combo box: the text, and the entry it selects (-1 for none).
  std::string meetingType_;
  int typeIndex_ = -1;
  double demoNr_ = 1;
  bool courseTracking_ = true;
  bool showWizard_ = true;
  bool showOptions_ = false;
};
