// Test support: real servers from Debian packages, started by a test on a free port of
// 127.0.0.1 with a throwaway configuration in the test's temporary folder: OpenSSH's sshd for
// SFTP, pyftpdlib for FTP with a virtual user, lighttpd for HTTP. Each is waited for (a
// bounded wait until it takes connections) and stopped, with every process it started, when
// its object goes, also when the test fails. A server that cannot start says why, with what
// it printed, so the test fails clearly rather than skipping.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

class TLoopbackServer {
 public:
  // Starts argv (argv[0] an absolute path) in a process group of its own, its output into
  // log, and waits until something takes connections on port.
  TLoopbackServer(const std::vector<std::string>& argv, int port, const std::string& log);
  // One that could not be started, for that reason.
  explicit TLoopbackServer(std::string error) : error_(std::move(error)) {}
  ~TLoopbackServer();
  TLoopbackServer(const TLoopbackServer&) = delete;
  TLoopbackServer& operator=(const TLoopbackServer&) = delete;

  // "" while it runs; otherwise why it does not, with what it printed.
  const std::string& Error() const { return error_; }
  int Port() const { return port_; }
  // "127.0.0.1:PORT", as an address names it.
  std::string HostPort() const;
  // Ends it and everything it started; waits for that.
  void Stop();

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string log_;
  std::string error_;
};

// A port of 127.0.0.1 that nothing listens on just now.
int FreeLoopbackPort();

// sshd serving SFTP to the user who runs the test, who signs in with the key whose public
// half is userPublicKey. Its files (host key, configuration, log) go into folder; the host
// key's line for ~/.ssh/known_hosts ("[127.0.0.1]:PORT ssh-ed25519 ...") into knownHostsLine.
// sshd needs /run/sshd; it is made when it is missing.
std::unique_ptr<TLoopbackServer> StartSftpServer(const std::string& folder, const std::string& userPublicKey,
                                                 std::string& knownHostsLine);
// A key pair for ssh made at path (path.pub the public half, returned; "" when it fails).
std::string MakeSshKey(const std::string& path);
// The name of the user who runs the test, as the SFTP server knows them.
std::string LoginName();

// pyftpdlib serving root to one virtual user with that password (any user name, "@" too).
std::unique_ptr<TLoopbackServer> StartFtpServer(const std::string& folder, const std::string& user,
                                                const std::string& password, const std::string& root);

// lighttpd serving the files of documentRoot.
std::unique_ptr<TLoopbackServer> StartWebServer(const std::string& folder, const std::string& documentRoot);
