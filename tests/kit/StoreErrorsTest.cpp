// The store's write errors reach the user through the message boxes until "Yes to All".
#include <gtest/gtest.h>

#include <memory>

#include "kit/MessageBoxes.h"
#include "kit/StoreErrors.h"
#include "settings/IniReadOrder.h"
#include "tests/support/TempDir.h"

namespace {

TEST(StoreErrorsTest, AskedUntilYesToAll) {
  MessageBoxes::SetScripted(true);
  TempDir dir;
  dir.MakeFolder("folder.ini");  // a folder cannot be replaced by a file
  const std::string bad = dir / "folder.ini";
  auto store = std::make_unique<TIniReadOrder>();
  AskStoreErrorsInMessageBoxes(*store);

  MessageBoxes::QueueAnswer(TAnswer::Cancel);
  store->WriteString(bad, "S", "K", "1");
  MessageBoxes::QueueAnswer(TAnswer::Yes);
  store->WriteString(bad, "S", "K", "2");
  store->WriteString(bad, "S", "K", "3");

  const QString shown =
      QString::fromStdString("Unable to write to " + bad + ": Is a directory\nStop showing errors?");
  EXPECT_EQ(MessageBoxes::TakeShown(), (QStringList{shown, shown}));
  EXPECT_TRUE(store->NoErrorMessages());
  EXPECT_EQ(store->LastError(), "Unable to write to " + bad + ": Is a directory");
  MessageBoxes::SetScripted(false);
}

}  // namespace
