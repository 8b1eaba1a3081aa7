// The shipped hand-in programs end to end: started as the window starts them (found through
// the program's lookup in its library folder, the build folder here), on real lists and files
// in temporary folders, copying into $PLOVANE_WWW_DIR, uploading to a file:// address with
// curl, and checking the hand-in back with a receipt; each run ends with one summary line.
// Real servers are in HandInServersTest. No network.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/ProgramFile.h"
#include "tests/support/EnvGuard.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Every hand-in test: the program file is the built program, so its library folder is the
// build folder; a working folder with a list of three answer files (one a folder up).
class HandInTest : public testing::Test {
 protected:
  HandInTest()
      : www_("PLOVANE_WWW_DIR", dir_ / "www"),
        upload_("PLOVANE_UPLOAD_URL", std::nullopt),
        skip_("PLOVANE_SKIP_MISSING", std::nullopt),
        home_("HOME", dir_.Path()),
        path_("PATH", dir_.MakeFolder("bin") + ":/usr/local/bin:/usr/bin:/bin") {
    SetProgramFile(ProgramPath());
    work_ = dir_.MakeFolder("course/work");
    dir_.Write("course/work/files.txt",
               "=----------------------------------------\r\n= Demo "
               "1\r\n=----------------------------------------\r\n"
               "t1/a.txt = [T1:2] - works\r\nmy b.txt = [T2:1] -\r\n../up.txt = [T3:1] -\r\n");
    dir_.Write("course/work/t1/a.txt", std::string("binary\0\r\n\xff bytes", 16));
    dir_.Write("course/work/my b.txt", "b\n");
    dir_.Write("course/up.txt", "up\n");
  }
  ~HandInTest() override { SetProgramFile(""); }

  struct TResult {
    int status;
    std::string output;
  };
  TResult Run(const std::string& commandLine) {
    std::string error;
    const auto command = TStartedCommand::Start(commandLine, work_, error);
    if (!command) return {-1, error};
    command->Wait();
    return {command->ExitStatus(), command->Output()};
  }

  std::string Dest(const std::string& name) const { return dir_ / "www/ohj/secret/demo1/" + name; }
  // The receipts in the working folder's receipts/, by path.
  std::vector<std::string> Receipts() const {
    std::vector<std::string> names;
    for (const std::string& name : Listing(work_ + "/receipts")) names.push_back(work_ + "/receipts/" + name);
    return names;
  }

  TempDir dir_;
  EnvGuard www_, upload_, skip_, home_, path_;
  std::string work_;
};

// A TCP socket bound to a free port of 127.0.0.1 (port set to it); -1 when none can be had.
int LoopbackSocket(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST_F(HandInTest, CopyPutsEveryFileIntoTheWebFolderAndTheTestAgreesWithAReceipt) {
  const TResult copy = Run("Plovane.bat ohj demo1 secret");
  EXPECT_EQ(copy.status, 0) << copy.output;
  EXPECT_EQ(copy.output, "4 files copied to ~/www/ohj/secret/demo1\n");
  const struct {
    const char* local;
    const char* web;
  } files[] = {{"t1/a.txt", "t1/a.txt"},
               {"my b.txt", "my b.txt"},
               {"../up.txt", "up.txt"},
               {"files.txt", "files.txt"}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.local);
    EXPECT_EQ(HexBytes(ReadBytes(Dest(f.web))), HexBytes(ReadBytes(work_ + "/" + f.local)));
    EXPECT_EQ(ModeOf(Dest(f.web)), 0644u);
  }
  // Passable but not listable, so the hidden folder's name does not show; the rest readable.
  EXPECT_EQ(ModeOf(dir_ / "www/ohj"), 0711u);
  EXPECT_EQ(ModeOf(dir_ / "www/ohj/secret"), 0755u);
  EXPECT_EQ(ModeOf(dir_ / "www/ohj/secret/demo1/t1"), 0755u);
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::recursive_directory_iterator(dir_ / "www")) ++entries;
  EXPECT_EQ(entries, 8);  // ohj, secret, demo1, t1 and the four files: no temporary file stays

  // The placeholder host of the default address reads what the copy wrote.
  const TResult test = Run("testaademo.bat u 1 http://www.example.invalid/users/u/ohj/secret");
  EXPECT_EQ(test.status, 0) << test.output;
  ASSERT_EQ(Receipts().size(), 1u);
  const std::string receiptName = fs::path(Receipts()[0]).filename();
  EXPECT_EQ(test.output,
            "same: t1/a.txt\nsame: my b.txt\nsame: ../up.txt\nsame: files.txt\n"
            "All 4 files are the same: receipt receipts/" +
                receiptName + "\n");
  const std::string receipt = ReadBytes(Receipts()[0]);
  EXPECT_NE(
      receipt.find("\n0263829989b6fd954f72baaf2fc64bc2e2f01d692d4de72986ea808f6e99813f  same  my b.txt\n"),
      std::string::npos)
      << receipt;
  EXPECT_NE(receipt.find("\nResult: All 4 files are the same\n"), std::string::npos) << receipt;

  // The receipts stay in the working folder: a hand-in after the test copies none of them.
  EXPECT_EQ(Run("Plovane.bat ohj demo1 secret").status, 0);
  entries = 0;
  for ([[maybe_unused]] const auto& e : fs::recursive_directory_iterator(dir_ / "www")) ++entries;
  EXPECT_EQ(entries, 8);
}

// Test demo tells its outcomes apart, in its last line and its exit status: all the same, some
// differ (missing ones or not), some only missing there, and a server it cannot reach, for
// which it writes no receipt.
TEST_F(HandInTest, TestDemoTellsSameDiffersMissingAndUnreachableApart) {
  ASSERT_EQ(Run("Plovane.bat ohj demo1 secret").status, 0);
  int refused = 0;
  close(LoopbackSocket(refused));  // nothing listens there
  const std::string here = "file://" + dir_ / "www/ohj/secret";
  const struct {
    const char* name;
    std::function<void()> change;
    std::string address;
    int status;
    std::string output;  // its start
  } cases[] = {
      {"all the same", [] {}, here, 0,
       "same: t1/a.txt\nsame: my b.txt\nsame: ../up.txt\nsame: files.txt\nAll 4 files are the same: receipt "
       "receipts/handin-receipt-"},
      {"one differs", [&] { dir_.Write("www/ohj/secret/demo1/my b.txt", "changed\n"); }, here, 1,
       "same: t1/a.txt\ndiffers: my b.txt\nsame: ../up.txt\nsame: files.txt\n1 of 4 files differs: receipt "
       "receipts/handin-receipt-"},
      {"one differs and one is missing", [&] { fs::remove(Dest("up.txt")); }, here, 1,
       "same: t1/a.txt\ndiffers: my b.txt\nmissing: ../up.txt\nsame: files.txt\n1 of 4 files differs, 1 "
       "missing there: receipt receipts/handin-receipt-"},
      {"two are missing", [&] { fs::remove(Dest("my b.txt")); }, here, 3,
       "same: t1/a.txt\nmissing: my b.txt\nmissing: ../up.txt\nsame: files.txt\n2 of 4 files are missing "
       "there: receipt receipts/handin-receipt-"},
      {"a server that cannot be reached", [] {},
       "http://127.0.0.1:" + std::to_string(refused) + "/users/u/ohj/secret", 4,
       "Could not reach 127.0.0.1:" + std::to_string(refused) + ": Connection refused\n"},
  };
  size_t receipts = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    const TResult r = Run("testaademo.bat u 1 " + c.address);
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_TRUE(r.output.starts_with(c.output)) << r.output;
    if (c.status != 4) ++receipts;
    EXPECT_EQ(Receipts().size(), receipts);
  }
}

TEST_F(HandInTest, UploadWritesToAFileAddressWithCurl) {
  {
    const TResult none = Run("Plovane.bat f u ohj x demo1 secret");
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(
        none.output,
        "Plovane.bat: no upload address: set PLOVANE_UPLOAD_URL (for example sftp://host/~/public_html)\n");
  }
  {
    // Only upload protocols: curl refuses the others before it connects anywhere.
    const EnvGuard web("PLOVANE_UPLOAD_URL", "http://host.invalid/x");
    const TResult http = Run("Plovane.bat f u ohj x demo1 secret");
    EXPECT_EQ(http.status, 1);
    EXPECT_EQ(http.output,
              "Plovane.bat: can not upload t1/a.txt: Protocol \"http\" not supported or disabled in libcurl; "
              "nothing was uploaded\n");
  }
  const EnvGuard upload("PLOVANE_UPLOAD_URL", "file://" + dir_ / "upload/");
  const TResult up = Run("Plovane.bat f u ohj x demo1 secret");
  EXPECT_EQ(up.status, 0) << up.output;
  EXPECT_EQ(up.output, "4 files uploaded to file://" + dir_ / "upload/ohj/secret/demo1" + "\n");
  EXPECT_EQ(HexBytes(ReadBytes(dir_ / "upload/ohj/secret/demo1/t1/a.txt")),
            HexBytes(ReadBytes(work_ + "/t1/a.txt")));
  EXPECT_EQ(ReadBytes(dir_ / "upload/ohj/secret/demo1/my b.txt"), "b\n");
  EXPECT_EQ(ReadBytes(dir_ / "upload/ohj/secret/demo1/up.txt"), "up\n");
  const TResult test = Run("testaademo.bat u 1 file://" + dir_ / "upload/ohj/secret");
  EXPECT_EQ(test.status, 0) << test.output;

  // A course with a blank and a letter outside ASCII: its folder is named so, and the test
  // finds it through the address as the options spell it.
  std::string error;
  const auto blank =
      TStartedCommand::Start({"Plovane.bat", "f", "u", "oh j\u00e4", "x", "demo1", "secret"}, work_, error);
  ASSERT_TRUE(blank) << error;
  blank->Wait();
  EXPECT_EQ(blank->ExitStatus(), 0) << blank->Output();
  EXPECT_EQ(ReadBytes(dir_ / "upload/oh j\u00e4/secret/demo1/my b.txt"), "b\n");
  const auto found = TStartedCommand::Start(
      {"testaademo.bat", "u", "1", "file://" + dir_ / "upload/oh j\u00e4/secret"}, work_, error);
  ASSERT_TRUE(found) << error;
  found->Wait();
  EXPECT_EQ(found->ExitStatus(), 0) << found->Output();
}

// A server that takes the connection and then says nothing: the upload and the test give up
// once nothing has moved for PLOVANE_CURL_STALL seconds, and say so, rather than hang.
TEST_F(HandInTest, AServerThatNeverAnswersIsGivenUp) {
  int port = 0;
  const int server = LoopbackSocket(port);
  ASSERT_GE(server, 0);
  ASSERT_EQ(listen(server, 8), 0);
  const std::string host = "127.0.0.1:" + std::to_string(port);
  const EnvGuard stall("PLOVANE_CURL_STALL", "2");
  const EnvGuard upload("PLOVANE_UPLOAD_URL", "ftp://" + host + "/web");
  const struct {
    const char* name;
    std::string line;
    int status;
    std::string output;
  } cases[] = {
      {"upload", "Plovane.bat f u ohj x demo1 secret", 1,
       "Plovane.bat: could not reach " + host + ": the server said nothing for 2 s; nothing was uploaded\n"},
      {"test", "testaademo.bat u 1 http://" + host + "/users/u/ohj/secret", 4,
       "Could not reach " + host + ": the server said nothing for 2 s\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto command = TStartedCommand::Start(c.line, work_, error);
    ASSERT_TRUE(command) << error;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!command->Poll() && std::chrono::steady_clock::now() < deadline) usleep(50000);
    if (!command->Finished()) kill(-command->Pid(), SIGKILL);
    command->Wait();
    EXPECT_EQ(command->ExitStatus(), c.status) << command->Output();
    EXPECT_EQ(command->Output(), c.output);
  }
  close(server);
}

// The user goes into the upload address as the user part alone: a "/", "@" or ":" in it can
// not make it name another host.
TEST_F(HandInTest, TheUserCanNotChangeTheUploadHost) {
  int free = 0;
  const int probe = LoopbackSocket(free);
  ASSERT_GE(probe, 0);
  close(probe);  // nothing listens there: curl is refused at once
  const std::string port = std::to_string(free);
  const EnvGuard upload("PLOVANE_UPLOAD_URL", "ftp://127.0.0.1:" + port + "/web");
  for (const char* user : {"other.invalid/x", "me@other.invalid", "other.invalid:21"}) {
    SCOPED_TRACE(user);
    const TResult r = Run(std::string("Plovane.bat f ") + user + " ohj x demo1 secret");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, "Plovane.bat: could not reach 127.0.0.1:" + port +
                            ": Connection refused; nothing was uploaded\n");
  }
}

TEST_F(HandInTest, PreviewOpensAPageOfTheList) {
  const std::string opened = dir_ / "opened";
  const std::string fake = dir_.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + opened + "'\n");
  chmod(fake.c_str(), 0755);
  const TResult preview = Run("Plovane.bat i ohj demo1 secret");
  EXPECT_EQ(preview.status, 0) << preview.output;
  const std::string page = ReadBytes(opened);
  EXPECT_TRUE(preview.output == "The preview of ohj/demo1 is open in the browser: " + page + "\n")
      << preview.output;
  const std::string html = ReadBytes(page);
  EXPECT_NE(html.find("<h1>Demo 1</h1>"), std::string::npos) << html;
  EXPECT_NE(html.find(">my b.txt</a></td><td>2</td><td>1</td>"), std::string::npos) << html;
  fs::remove_all(fs::path(page).parent_path());
  EXPECT_FALSE(fs::exists(dir_ / "www"));
}

// Words that do not fit a mode, or a setting left empty, stop before anything is copied, and
// the last line says why: a setting names the options' field to fill in, other words come
// with the usage (which "--help" prints on its own).
TEST_F(HandInTest, RefusesWhatDoesNotFitAndCopiesNothing) {
  dir_.Write("not-a-folder", "");
  const std::string passwd =
      "Plovane.bat: \"Passwd\" is empty: fill in \"Passwd\" in the options (the name of your hidden folder "
      "on "
      "the web server); nothing was handed in";
  const struct {
    const char* name;
    std::string line;
    int status;
    std::string lastLine;
    bool usage;
  } cases[] = {
      {"a copy with an empty Passwd", "Plovane.bat ohj demo1 ", 2, passwd, false},
      {"a preview with an empty Passwd", "Plovane.bat i ohj demo1 ", 2, passwd, false},
      {"an upload with an empty Passwd", "Plovane.bat f u ohj http://h/u/ohj demo1  ", 2, passwd, false},
      {"an upload with an empty Plovane or Passwd", "Plovane.bat f u ohj  demo1  secret ", 2,
       "Plovane.bat: \"Plovane\" or \"Passwd\" is empty: fill them in in the options; nothing was handed in",
       false},
      {"an upload of project work with an empty Plovane", "Plovane.bat f u ohj  ", 2,
       "Plovane.bat: \"Plovane\" is empty: fill in \"Plovane\" in the options (the address of your hand-in); "
       "nothing was handed in",
       false},
      {"a test with an empty Plovane", "testaademo.bat u 1 ", 2,
       "testaademo.bat: \"Plovane\" is empty: fill in \"Plovane\" in the options (the address of your "
       "hand-in); nothing was checked",
       false},
      {"a mode word alone", "Plovane.bat i", 2,
       "Plovane.bat: \"i\" reads as a mode, but 1 word leaves the course out", true},
      {"four words without i or f", "Plovane.bat x ohj demo1 secret", 2,
       "Plovane.bat: 4 words are a preview (\"i\") or an upload of project work (\"f\"), but begin with "
       "\"x\"",
       true},
      {"six words without f", "Plovane.bat i u ohj x demo1 secret", 2,
       "Plovane.bat: 6 words are an upload, which begins with \"f\"", true},
      {"a course that climbs", "Plovane.bat .. demo1 secret", 2,
       "Plovane.bat: the course \"..\" can not be a folder name", true},
      {"a Passwd with a folder", "Plovane.bat ohj demo1 a/b", 2,
       "Plovane.bat: the Passwd folder \"a/b\" can not be a folder name", true},
      {"a test with one word", "testaademo.bat u", 2, "testaademo.bat: 1 words do not fit", true},
      {"a test with the hidden folder's name alone", "testaademo.bat u 1 secret", 2,
       "testaademo.bat: \"secret\" is no address: give the address of the hidden folder, not its name alone",
       true},
      {"the copy's help", "Plovane.bat --help", 0, "the list do not fit.", true},
      {"the test's help", "testaademo.bat --help", 0, "work out.", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TResult r = Run(c.line);
    EXPECT_EQ(r.status, c.status);
    ASSERT_TRUE(r.output.ends_with("\n")) << r.output;
    const std::string body = r.output.substr(0, r.output.size() - 1);
    EXPECT_EQ(body.substr(body.rfind('\n') + 1), c.lastLine) << r.output;
    EXPECT_EQ(r.output.starts_with("usage: "), c.usage) << r.output;
    if (c.usage) {
      EXPECT_NE(r.output.find("\nExit status: 0 "), std::string::npos) << r.output;
    }
  }
  EXPECT_FALSE(fs::exists(dir_ / "www"));
  EXPECT_TRUE(Receipts().empty());
}

// Project work (type HT) has neither a demo folder nor a hidden folder: its commands are two
// words shorter, and its files go to the course folder, where Test demo looks for them.
TEST_F(HandInTest, ProjectWorkIsHandedInToTheCourseFolder) {
  dir_.Write("course/work/files.txt",
             "=----------------------------------------\r\n= HT\r\n"
             "=----------------------------------------\r\nt1/a.txt = [1:0] -\r\n");
  const std::string fake = dir_.Write("bin/xdg-open", "#!/bin/sh\nexit 0\n");
  chmod(fake.c_str(), 0755);
  const EnvGuard upload("PLOVANE_UPLOAD_URL", "file://" + dir_ / "upload");
  const struct {
    const char* name;
    std::string line;
    std::string output;  // its start
  } cases[] = {
      {"copy", "Plovane.bat ohj", "2 files copied to ~/www/ohj\n"},
      {"test at the placeholder host", "testaademo.bat u 0 http://www.example.invalid/users/u/ohj/",
       "same: t1/a.txt\nsame: files.txt\nAll 2 files are the same: receipt receipts/"},
      {"preview", "Plovane.bat i ohj", "The preview of ohj is open in the browser: "},
      {"upload", "Plovane.bat f u ohj http://www.example.invalid/users/u/ohj/",
       "2 files uploaded to file://" + dir_ / "upload/ohj\n"},
      {"test without a number", "testaademo.bat u file://" + dir_ / "upload/ohj/",
       "same: t1/a.txt\nsame: files.txt\nAll 2 files are the same: receipt receipts/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TResult r = Run(c.line);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(r.output.starts_with(c.output)) << r.output;
  }
  EXPECT_EQ(HexBytes(ReadBytes(dir_ / "www/ohj/t1/a.txt")), HexBytes(ReadBytes(work_ + "/t1/a.txt")));
  EXPECT_EQ(ReadBytes(dir_ / "www/ohj/files.txt"), ReadBytes(work_ + "/files.txt"));
  EXPECT_EQ(ModeOf(dir_ / "www/ohj"), 0711u);
  EXPECT_EQ(ReadBytes(dir_ / "upload/ohj/files.txt"), ReadBytes(work_ + "/files.txt"));
}

TEST_F(HandInTest, AMissingFileOrAnUnwritableWebFolderStopsTheHandIn) {
  {
    dir_.Write("course/work/files.txt", "= Demo 1\r\nt1/a.txt = [T1:2] -\r\ngone.txt = [T2:1] -\r\n");
    const TResult r = Run("Plovane.bat ohj demo1 secret");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output,
              "Plovane.bat: does not exist: gone.txt\nPlovane.bat: 1 listed file does not exist, nothing was "
              "handed "
              "in\n");
    EXPECT_FALSE(fs::exists(dir_ / "www"));
  }
  {
    dir_.Write("course/work/files.txt", "= Demo 1\r\nt1/a.txt = [T1:2] -\r\n");
    dir_.Write("www", "a file where the web folder should be");
    const TResult r = Run("Plovane.bat ohj demo1 secret");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.output.starts_with("Plovane.bat: can not make the web folder " + dir_ / "www" + ": "))
        << r.output;
  }
  {
    fs::remove(dir_ / "www");
    dir_.MakeFolder("www/ohj/secret/demo1");
    fs::create_directory_symlink(dir_ / "course", dir_ / "www/ohj/secret/demo1/t1");
    const TResult r = Run("Plovane.bat ohj demo1 secret");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, "Plovane.bat: " + Dest("t1") +
                            " is a link; nothing is written through links, nothing was handed in\n");
  }
  {
    fs::remove(Dest("t1"));
    dir_.MakeFolder("www/ohj/secret/demo1/t1/a.txt");
    const TResult r = Run("Plovane.bat ohj demo1 secret");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output,
              "Plovane.bat: " + Dest("t1/a.txt") + " is a folder, not a file; nothing was handed in\n");
    EXPECT_FALSE(fs::exists(Dest("files.txt")));
  }
}

// "Hand in anyway": with PLOVANE_SKIP_MISSING=1 the files that are there go, the list with
// them, and the summary names the ones left out; the same for an upload.
TEST_F(HandInTest, HandInAnywayLeavesOutTheMissingFilesAndNamesThem) {
  dir_.Write("course/work/files.txt",
             "= Demo 1\r\nt1/a.txt = [T1:2] -\r\ngone.txt = [T2:1] -\r\nsub/lost.txt = [T3:1] -\r\n");
  const EnvGuard skip("PLOVANE_SKIP_MISSING", "1");
  const EnvGuard upload("PLOVANE_UPLOAD_URL", "file://" + dir_ / "upload");
  const struct {
    const char* name;
    const char* line;
    std::string output;
    std::string folder;
  } cases[] = {
      {"copy", "Plovane.bat ohj demo1 secret",
       "2 files copied to ~/www/ohj/secret/demo1; left out, as they do not exist: gone.txt, sub/lost.txt\n",
       dir_ / "www/ohj/secret/demo1"},
      {"upload", "Plovane.bat f u ohj x demo1 secret",
       "2 files uploaded to file://" +
           dir_ / "upload/ohj/secret/demo1; left out, as they do not exist: gone.txt, sub/lost.txt\n",
       dir_ / "upload/ohj/secret/demo1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TResult r = Run(c.line);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, c.output);
    EXPECT_EQ(Listing(c.folder), (std::set<std::string>{"files.txt", "t1"}));
    EXPECT_EQ(ReadBytes(c.folder + "/files.txt"), ReadBytes(work_ + "/files.txt"));
  }
  // Test demo counts a file that is not in the working folder as missing.
  const TResult test = Run("testaademo.bat u 1 file://" + dir_ / "www/ohj/secret");
  EXPECT_EQ(test.status, 3) << test.output;
  EXPECT_TRUE(
      test.output.starts_with("same: t1/a.txt\nmissing: gone.txt (not in the working folder either)\n"))
      << test.output;
}

}  // namespace
