# Shared by scripts/run and scripts/test: the Debian packages the build needs, their
# installation, and the configure-and-build step. Sourced, not run.

PLOVANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
PLOVANE_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev strace shellcheck curl adwaita-icon-theme xdg-utils)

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
  apt-get install -y -q "${missing[@]}" >/dev/null 2>&1 \
    || { apt-get update -q >/dev/null && apt-get install -y -q "${missing[@]}" >/dev/null; } \
    || { echo "apt-get could not install: ${missing[*]}" >&2; exit 1; }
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
