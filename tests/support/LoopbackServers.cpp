#include "tests/support/LoopbackServers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// How long a server may take to come up, and to go.
constexpr auto kStartWait = std::chrono::seconds(15);
// The time between SIGTERM and SIGKILL in Stop.
constexpr auto kStopWait = std::chrono::seconds(5);

// Port 0 is valid here too: bind() then lets the system choose, which FreeLoopbackPort relies on.
sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  return address;
}

// Each try uses a new socket and makes a real connection that is closed at once, so the server may
// log connections which no test made.
bool TakesConnections(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const sockaddr_in address = Loopback(port);
  const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

void WriteFile(const std::string& path, const std::string& text) {
  // The temporary stream is closed at the end of the statement, so the file is written out before
  // a server is started to read it.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

// Blocks for up to about 15 seconds. Failures are not thrown but left in error_, and pid_ is above
// 0 afterwards only if the server took a connection.
TLoopbackServer::TLoopbackServer(const std::vector<std::string>& argv, int port, const std::string& log)
    : port_(port), log_(log) {
  if (argv.empty() || access(argv[0].c_str(), X_OK) != 0) {
    error_ = (argv.empty() ? std::string("the server") : argv[0]) +
             " is not installed (scripts/test installs it with the other packages the tests need)";
    return;
  }
  // Built before the fork so that the child need not allocate memory. execv does not search PATH,
  // so argv[0] has to be a path, as the access() check above also assumes.
  std::vector<char*> args;
  for (const std::string& word : argv) args.push_back(const_cast<char*>(word.c_str()));
  args.push_back(nullptr);
  const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (out < 0) {
    error_ = "can not write " + log + ": " + std::strerror(errno);
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    // A group of its own, so that stopping it reaches every process it starts.
    setpgid(0, 0);
    // With /dev/null as its input the server cannot take what is typed at the test's terminal.
    const int input = open("/dev/null", O_RDONLY);
    if (input >= 0) dup2(input, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    execv(args[0], args.data());
    _exit(127);
  }
  close(out);
  if (pid_ < 0) {
    error_ = std::string("can not start a process: ") + std::strerror(errno);
    return;
  }
  // Parent and child both set the group because either may run first. Without the call here, an
  // early Stop could signal a group that does not exist yet.
  setpgid(pid_, pid_);
  const auto deadline = std::chrono::steady_clock::now() + kStartWait;
  while (!TakesConnections(port_)) {
    int status = 0;
    // waitpid has reaped the process at this point, so pid_ is cleared to keep Stop from
    // signalling a number that may be given to another process. The status shown is the raw wait
    // status: exit code 127 appears as 127 * 256 = 32512.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      error_ = argv[0] + " ended (status " + std::to_string(status) + ") before it took connections:\n" +
               ReadBytes(log_);
      return;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      // Stop comes first because it sets error_ to "stopped" when that is empty; the assignment
      // after it puts the real reason there. The log is then also read after the server has ended.
      Stop();
      error_ = argv[0] + " took no connections on port " + std::to_string(port_) + ":\n" + ReadBytes(log_);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

TLoopbackServer::~TLoopbackServer() {
  Stop();
}

std::string TLoopbackServer::HostPort() const {
  return "127.0.0.1:" + std::to_string(port_);
}

// Asks the whole group to end, polls every 20 ms for the leader, and kills the group when the wait
// runs out. Calling it again does nothing, as pid_ is -1 by then.
void TLoopbackServer::Stop() {
  if (pid_ <= 0) return;
  kill(-pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + kStopWait;
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(-pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // What it started for a connection goes with it.
  kill(-pid_, SIGKILL);
  // From here on the number may belong to another process, so it must not be signalled again.
  pid_ = -1;
  // An earlier reason for a failed start is kept.
  if (error_.empty()) error_ = "stopped";
}

// Binds to port 0, asks which port the system chose and closes the socket, because the server must
// bind that port itself. Returns 0 when any of these steps fails.
int FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  int port = 0;
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  if (fd >= 0) close(fd);
  return port;
}

// Goes by the effective user id, not by an environment variable. Empty when the user has no passwd
// entry.
std::string LoginName() {
  const passwd* entry = getpwuid(geteuid());
  return entry && entry->pw_name ? entry->pw_name : "";
}

// Leaves the private key at path and the public one at path + ".pub", and returns the public line,
// or "" when ssh-keygen fails.
std::string MakeSshKey(const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  std::string output;
  if (RunProcess({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", "plovane-test", "-f", path},
                 &output) != 0)
    return "";
  return ReadBytes(path + ".pub");
}

// The folder receives the host key, authorized_keys, the configuration and the log. knownHostsLine
// is set before sshd starts, so the caller can use it to check the host key.
std::unique_ptr<TLoopbackServer> StartSftpServer(const std::string& folder, const std::string& userPublicKey,
                                                 std::string& knownHostsLine) {
  const int port = FreeLoopbackPort();
  const std::string hostKey = folder + "/host_key";
  const std::string hostPublicKey = MakeSshKey(hostKey);
  // Privilege separation needs its empty folder, which the service would make at boot.
  if (!fs::is_directory("/run/sshd")) {
    // The error code overloads do not throw. Without the right to create the folder the start goes
    // on, and what sshd says about it lands in its log.
    std::error_code ignored;
    fs::create_directories("/run/sshd", ignored);
    fs::permissions("/run/sshd", fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec,
                    ignored);
  }
  WriteFile(folder + "/authorized_keys", userPublicKey);
  // Only the current user may log in, and only by key; prohibit-password still lets root in that
  // way, for tests run as root. StrictModes no makes sshd accept the key file whatever the owner
  // and mode of the folders above it. internal-sftp needs no separate server program.
  WriteFile(folder + "/sshd_config", "ListenAddress 127.0.0.1:" + std::to_string(port) +
                                         "\n"
                                         "HostKey " +
                                         hostKey + "\nAuthorizedKeysFile " + folder +
                                         "/authorized_keys\n"
                                         "AllowUsers " +
                                         LoginName() +
                                         "\n"
                                         "PermitRootLogin prohibit-password\n"
                                         "PasswordAuthentication no\n"
                                         "KbdInteractiveAuthentication no\n"
                                         "UsePAM no\n"
                                         "StrictModes no\n"
                                         "UseDNS no\n"
                                         "PidFile none\n"
                                         "PrintMotd no\n"
                                         "PrintLastLog no\n"
                                         "Subsystem sftp internal-sftp\n");
  const std::string space = " ";
  // The known_hosts form for a port other than 22 is [host]:port. The cut at the second space
  // turns "ssh-ed25519 KEY plovane-test" into "ssh-ed25519 KEY", which drops the comment and its
  // line end. For an empty key, npos + 1 wraps to 0 and the result is empty, without an exception.
  knownHostsLine = "[127.0.0.1]:" + std::to_string(port) + space +
                   hostPublicKey.substr(0, hostPublicKey.find(' ', hostPublicKey.find(' ') + 1)) + "\n";
  // Without a host key no sshd is started, but the caller still gets an object and not a null
  // pointer. In the normal case -D keeps sshd in the foreground, so that pid_ is the server
  // itself, and -e sends its messages to stderr and so to sshd.log.
  if (hostPublicKey.empty())
    return std::make_unique<TLoopbackServer>("ssh-keygen could not make the host key " + hostKey);
  // sshd runs again what it was started as, so only by its absolute path.
  return std::make_unique<TLoopbackServer>(
      std::vector<std::string>{"/usr/sbin/sshd", "-D", "-e", "-f", folder + "/sshd_config"}, port,
      folder + "/sshd.log");
}

std::unique_ptr<TLoopbackServer> StartFtpServer(const std::string& folder, const std::string& user,
                                                const std::string& password, const std::string& root) {
  const int port = FreeLoopbackPort();
  const std::string script = folder + "/ftp_server.py";
  // Port, user, password and root reach the script as arguments and not as part of its text, so
  // quotes in them need no escaping. sys.argv[1:5] is those four, after the script's own name.
  WriteFile(script,
            "import sys\n"
            "from pyftpdlib.authorizers import DummyAuthorizer\n"
            "from pyftpdlib.handlers import FTPHandler\n"
            "from pyftpdlib.servers import FTPServer\n"
            "port, user, password, root = sys.argv[1:5]\n"
            "authorizer = DummyAuthorizer()\n"
            "authorizer.add_user(user, password, root, perm='elradfmw')\n"
            "FTPHandler.authorizer = authorizer\n"
            "FTPServer(('127.0.0.1', int(port)), FTPHandler).serve_forever()\n");
  // Debian's python, which has the Debian package's module.
  return std::make_unique<TLoopbackServer>(
      std::vector<std::string>{"/usr/bin/python3", script, std::to_string(port), user, password, root}, port,
      folder + "/ftp.log");
}

std::unique_ptr<TLoopbackServer> StartWebServer(const std::string& folder, const std::string& documentRoot) {
  const int port = FreeLoopbackPort();
  const std::string config = folder + "/lighttpd.conf";
  // documentRoot and folder are placed between quotes as they are, so neither may contain a double
  // quote. lighttpd's error log is a file apart from lighttpd.log, which takes stdout and stderr
  // and is the one quoted when the start fails.
  WriteFile(config, "server.document-root = \"" + documentRoot +
                        "\"\n"
                        "server.bind = \"127.0.0.1\"\n"
                        // A file the test changes or removes is served as it is now.
                        "server.stat-cache-engine = \"disable\"\n"
                        "server.port = " +
                        std::to_string(port) + "\nserver.errorlog = \"" + folder + "/lighttpd-error.log\"\n");
  return std::make_unique<TLoopbackServer>(std::vector<std::string>{"/usr/sbin/lighttpd", "-D", "-f", config},
                                           port, folder + "/lighttpd.log");
}
