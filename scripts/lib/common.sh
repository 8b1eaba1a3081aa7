# Shared by scripts/run, scripts/test and scripts/screenshots: the Debian packages the build needs, their
# installation, and the configure-and-build step. Sourced, not run.

PLOVANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# The program's icon is an SVG, which Qt reads with its SVG plugin; the window tests measure
# texts in DejaVu Sans, the font a fresh Debian desktop gives.
PLOVANE_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libgl-dev libgtest-dev libgmock-dev libbenchmark-dev strace shellcheck curl adwaita-icon-theme libqt6svg6 qt6-svg-dev fonts-dejavu-core xdg-utils)
# What only the tests need (scripts/test only): the real servers the hand-in tests start on
# loopback (OpenSSH's sshd for SFTP, pyftpdlib for FTP with virtual users, lighttpd for HTTP;
# ssh-keygen comes with sshd), and the package's validators.
PLOVANE_TEST_PACKAGES=(openssh-server python3-pyftpdlib lighttpd lintian desktop-file-utils appstream)
# scripts/screenshots: a virtual screen and a small window manager that draws title bars.
PLOVANE_SCREENSHOT_PACKAGES=(xvfb openbox)

# Installs the packages that are missing (as root), or names the apt-get line and stops.
plovane_ensure_packages() {
  local missing=() p
  for p in "${PLOVANE_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing ${missing[*]} ..." >&2
  export DEBIAN_FRONTEND=noninteractive
  # Some packages (sshd, the web server) start their service as they install: a policy that
  # refuses every start keeps any from running, unless the system has a policy of its own.
  local policy=/usr/sbin/policy-rc.d own_policy=
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\n# Made by Plovane'"'"'s set-up while it installs packages.\nexit 101\n' >"$policy" &&
      chmod 755 "$policy" && own_policy=$policy
    # An interrupted install takes it away too: it would refuse every service start later.
    trap 'rm -f "$own_policy"; exit 130' INT TERM
  fi
  local ok=1
  apt-get install -y -q "${missing[@]}" >/dev/null 2>&1 \
    || { apt-get update -q >/dev/null && apt-get install -y -q "${missing[@]}" >/dev/null; } \
    || ok=
  if [ -n "$own_policy" ]; then
    rm -f "$own_policy"
    trap - INT TERM
  fi
  [ -n "$ok" ] || { echo "apt-get could not install: ${missing[*]}" >&2; exit 1; }
}

# Configures (once) and builds a build folder: plovane_build DIR [TARGET] [cmake options].
# What the build reports goes to stderr: stdout is the program's, which scripts/run starts next.
plovane_build() {
  local dir=$1 target=${2:-all}; shift; [ $# -gt 0 ] && shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$PLOVANE_ROOT" -B "$dir" -G Ninja "$@" >/dev/null || exit 1
  fi
  cmake --build "$dir" --target "$target" >&2 || exit 1
}
