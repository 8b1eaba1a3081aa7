// Helpers of the options tests: a store of the test's own in its temporary folder, as a fresh
// start of the program finds it, and reading what it holds.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "settings/IniReadOrder.h"
#include "tests/support/EnvGuard.h"
#include "tests/support/Stored.h"
#include "tests/support/TempDir.h"

// Each test gets its own registry folder and program folder (where the "M" ini file lives)
// and starts with the program's read orders and an empty %SUBKEY%.
class OptionsStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::current_path(temp_.MakeFolder("start"));
    FreshStore();
  }

  // An empty store, as on a machine where the program never ran.
  void FreshStore() {
    registry_.reset();
    registry_ = std::make_unique<EnvGuard>("PLOVANE_REGISTRY_DIR",
                                           temp_.MakeFolder("registry" + std::to_string(++stores_)));
    RecreateGlobalReadOrder(temp_.MakeFolder("bin" + std::to_string(stores_)) + "/plovane");
    DefineProgramReadOrders(*GlobalReadOrder);
  }

  // A new program run: the store forgets the course it was switched to.
  static void Restart() { GlobalReadOrder->SetVar("%SUBKEY%", ""); }

  // The value stored for a key of the options dialog under a read order; kNotStored if none.
  static std::string Stored(const std::string& iniName, const std::string& key,
                            const std::string& section = "FormOptions-Params") {
    return StoredValue(iniName, section, key);
  }
  // The value stored under the per-course key of course.
  static std::string StoredFor(const std::string& course, const std::string& key) {
    const std::string saved = GlobalReadOrder->Vars().GetVar("%SUBKEY%");
    GlobalReadOrder->SetVar("%SUBKEY%", course);
    const std::string value = Stored("P", key);
    GlobalReadOrder->SetVar("%SUBKEY%", saved);
    return value;
  }
  static void PutFor(const std::string& course, const std::string& key, const std::string& value) {
    const std::string saved = GlobalReadOrder->Vars().GetVar("%SUBKEY%");
    GlobalReadOrder->SetVar("%SUBKEY%", course);
    WriteIniString("P", "FormOptions-Params", key, value);
    GlobalReadOrder->SetVar("%SUBKEY%", saved);
  }

  TempDir temp_;
  CurrentFolderGuard folder_;
  std::unique_ptr<EnvGuard> registry_;
  int stores_ = 0;
  EnvGuard username_{"USERNAME", "anna"};
};
