// The shipped hand-in programs against real servers from Debian packages, each started by the
// test on a free port of 127.0.0.1 with a throwaway configuration in its temporary folder:
// SFTP (OpenSSH's sshd), FTP with a virtual user (pyftpdlib) and HTTP (lighttpd). HOME is the
// temporary folder, so ~/.ssh and ~/.netrc are the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/ProgramFile.h"
#include "tests/support/EnvGuard.h"
#include "tests/support/LoopbackServers.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class HandInServersTest : public testing::Test {
 protected:
  HandInServersTest() {
    SetProgramFile(ProgramPath());
    work_ = dir_.MakeFolder("work");
    dir_.Write("work/files.txt", "= Demo 1\r\nt1/a.txt = [T1:2] - works\r\nb.txt = [T2:1] -\r\n");
    dir_.Write("work/t1/a.txt", std::string("binary\0\r\n\xff bytes", 16));
    dir_.Write("work/b.txt", "b\n");
  }
  ~HandInServersTest() override { SetProgramFile(""); }

  struct TResult {
    int status;
    std::string output;
  };
  TResult Run(std::vector<std::string> words) {
    std::string error;
    const auto command = TStartedCommand::Start(std::move(words), work_, error);
    if (!command) return {-1, error};
    command->Wait();
    return {command->ExitStatus(), command->Output()};
  }
  // The last line the program printed.
  static std::string LastLine(const TResult& r) {
    std::string text = r.output;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text.substr(text.rfind('\n') + 1);
  }
  void ExpectHandedIn(const std::string& folder) {
    EXPECT_EQ(HexBytes(ReadBytes(folder + "/t1/a.txt")), HexBytes(ReadBytes(work_ + "/t1/a.txt")));
    EXPECT_EQ(ReadBytes(folder + "/b.txt"), "b\n");
    EXPECT_EQ(ReadBytes(folder + "/files.txt"), ReadBytes(work_ + "/files.txt"));
  }

  TempDir dir_;
  EnvGuard home_{"HOME", dir_.Path()};
  EnvGuard www_{"PLOVANE_WWW_DIR", dir_ / "www"};
  EnvGuard path_{"PATH", "/usr/local/bin:/usr/bin:/bin"};
  EnvGuard stall_{"PLOVANE_CURL_STALL", "10"};
  std::string work_;
};

// SFTP: the upload makes the folders and the bytes arrive, but only to a server whose key
// ~/.ssh/known_hosts holds. With no such file curl would take any key without a word: the
// upload is refused and says how to trust the key once. A key that does not match is refused
// in one line.
TEST_F(HandInServersTest, SftpUploadsOnlyToAServerWhoseKeyIsKnown) {
  const std::string userKey = MakeSshKey(dir_ / ".ssh/id_ed25519");
  ASSERT_FALSE(userKey.empty());
  std::string knownHost;
  const auto server = StartSftpServer(dir_.MakeFolder("sshd"), userKey, knownHost);
  ASSERT_EQ(server->Error(), "");
  const std::string port = std::to_string(server->Port());
  const std::string web = dir_.MakeFolder("web");
  const EnvGuard upload("PLOVANE_UPLOAD_URL", "sftp://" + server->HostPort() + web);
  const std::vector<std::string> handIn = {"Plovane.bat", "f", LoginName(), "oh j", "x", "demo1", "secret"};

  const TResult unknown = Run(handIn);
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(LastLine(unknown), "Plovane.bat: the server " + server->HostPort() +
                                   " is not known (no key in ~/.ssh/known_hosts); nothing was uploaded");
  EXPECT_NE(unknown.output.find("\"ssh -p " + port + " " + LoginName() + "@127.0.0.1\""), std::string::npos)
      << unknown.output;
  EXPECT_NE(unknown.output.find("\"ssh-keyscan -p " + port + " 127.0.0.1 >> ~/.ssh/known_hosts\""),
            std::string::npos)
      << unknown.output;
  EXPECT_TRUE(Listing(web).empty());

  // Another server's key under this server's name.
  const std::string otherKey = MakeSshKey(dir_ / "other/key");
  dir_.Write(".ssh/known_hosts",
             "[127.0.0.1]:" + port + " " + otherKey.substr(0, otherKey.rfind(' ')) + "\n");
  const TResult wrong = Run(handIn);
  EXPECT_EQ(wrong.status, 1);
  EXPECT_EQ(wrong.output,
            "Plovane.bat: the key of the server " + server->HostPort() +
                " does not match the one ~/.ssh/known_hosts holds for it: it is another server, or its "
                "key has changed (ask your administrator); nothing was uploaded\n");
  EXPECT_TRUE(Listing(web).empty());

  dir_.Write(".ssh/known_hosts", knownHost);
  const TResult known = Run(handIn);
  EXPECT_EQ(known.status, 0) << known.output << ReadBytes(dir_ / "sshd/sshd.log");
  EXPECT_EQ(known.output, "3 files uploaded to sftp://" + server->HostPort() + web + "/oh j/secret/demo1\n");
  ExpectHandedIn(web + "/oh j/secret/demo1");

  const TResult test =
      Run({"testaademo.bat", LoginName(), "1", "sftp://" + server->HostPort() + web + "/oh j/secret"});
  EXPECT_EQ(test.status, 0) << test.output;
  EXPECT_TRUE(LastLine(test).starts_with("All 3 files are the same: receipt receipts/")) << test.output;
}

// FTP with a virtual user whose name holds "@", the password from ~/.netrc, a course with
// blanks; a wrong password is refused as a login.
TEST_F(HandInServersTest, FtpUploadsAsTheUserWithThePasswordOfNetrc) {
  const std::string root = dir_.MakeFolder("ftp");
  const std::string user = "anna@uni.example";
  const auto server = StartFtpServer(dir_.MakeFolder("ftpd"), user, "s3cret word", root);
  ASSERT_EQ(server->Error(), "");
  const EnvGuard upload("PLOVANE_UPLOAD_URL", "ftp://" + server->HostPort() + "/web");
  const std::vector<std::string> handIn = {"Plovane.bat", "f", user, "ohj 2 k", "x", "demo1", "secret"};

  dir_.Write(".netrc", "machine 127.0.0.1 login " + user + " password wrong\n");
  const TResult refused = Run(handIn);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.output,
            "Plovane.bat: could not reach " + server->HostPort() +
                ": the server refused the login (the user, the password in ~/.netrc or the key); "
                "nothing was uploaded\n");

  dir_.Write(".netrc", "machine 127.0.0.1 login " + user + " password \"s3cret word\"\n");
  const TResult r = Run(handIn);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "3 files uploaded to ftp://" + server->HostPort() + "/web/ohj 2 k/secret/demo1\n");
  ExpectHandedIn(root + "/web/ohj 2 k/secret/demo1");

  const TResult test =
      Run({"testaademo.bat", user, "1", "ftp://" + server->HostPort() + "/web/ohj 2 k/secret"});
  EXPECT_EQ(test.status, 0) << test.output;
  EXPECT_TRUE(LastLine(test).starts_with("All 3 files are the same: receipt receipts/")) << test.output;
}

// HTTP: a web server serving the web folder the copy wrote. Test demo tells same, differs and
// missing apart, and once the server is gone, that it could not reach it.
TEST_F(HandInServersTest, TestDemoFetchesTheHandInFromAWebServer) {
  ASSERT_EQ(Run({"Plovane.bat", "ohj", "demo1", "secret"}).status, 0);
  const auto server = StartWebServer(dir_.MakeFolder("lighttpd"), dir_ / "www");
  ASSERT_EQ(server->Error(), "");
  const std::vector<std::string> test = {"testaademo.bat", "u", "1",
                                         "http://" + server->HostPort() + "/ohj/secret/"};
  TResult r = Run(test);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(r.output.starts_with("same: t1/a.txt\nsame: b.txt\nsame: files.txt\nAll 3 files are the same"))
      << r.output;

  dir_.Write("www/ohj/secret/demo1/b.txt", "changed\n");
  fs::remove(dir_ / "www/ohj/secret/demo1/t1/a.txt");
  r = Run(test);
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(
      r.output.starts_with("missing: t1/a.txt\ndiffers: b.txt\nsame: files.txt\n1 of 3 files differs, 1 "
                           "missing there: receipt receipts/"))
      << r.output;

  server->Stop();
  r = Run(test);
  EXPECT_EQ(r.status, 4) << r.output;
  EXPECT_EQ(r.output, "Could not reach " + server->HostPort() + ": Connection refused\n");
}

}  // namespace
