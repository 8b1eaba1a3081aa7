// Helpers of the kit's tests: what the settings store holds, and names that no other test of
// the same process uses (the store lives as long as the test process).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kit/IniSave.h"
#include "settings/IniReadOrder.h"
#include "tests/support/Stored.h"

// The value under the default read order; kNotStored when there is none.
inline std::string Stored(const std::string& section, const std::string& key,
                          const std::string& iniName = "") {
  return StoredValue(iniName, section, key);
}

// Read orders of one source each: the user's registry key alone, and the machine-wide one,
// which the default read order asks after the user's. A value put only in the machine-wide
// source is read by a form; a write-back would land in the user's.
inline const char* kUserOnly = "kituser";
inline const char* kMachineOnly = "kitmachine";
inline void DefineOneSourceOrders() {
  if (GlobalReadOrder->Vars().GetVar(kUserOnly) == "%HKCU%;") return;
  GlobalReadOrder->SetVar(kUserOnly, "%HKCU%;");
  GlobalReadOrder->SetVar(kMachineOnly, "%HKLM%;");
}
inline void PutMachineWide(const std::string& section, const std::string& key, const std::string& value) {
  DefineOneSourceOrders();
  WriteIniString(kMachineOnly, section, key, value);
}
inline std::string StoredForUser(const std::string& section, const std::string& key) {
  DefineOneSourceOrders();
  return Stored(section, key, kUserOnly);
}

// A form name of the running test's own: "Form" + test name + a count, so that a repeated
// run finds nothing of the run before.
inline std::string TestFormName() {
  static int count = 0;
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("Form") + info->test_suite_name() + info->name() + std::to_string(++count);
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

#include <functional>

#include "kit/Component.h"

// A form built in code like the program's own: named, filled by build, then EndCreate.
class TTestForm : public TForm {
 public:
  TTestForm(const std::string& name, const std::function<void(TTestForm&)>& build) {
    setObjectName(QString::fromStdString(name));
    build(*this);
    EndCreate();
  }
};
