#!/usr/bin/env bash
# Installs the Debian packages the browser needs to build, run and test.
# Idempotent: installs only what is missing, and refreshes the package lists
# once, only when something has to be installed.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-webengine-dev qt6-webchannel-dev libqt6webenginecore6-bin
  libqt6opengl6-dev libgl-dev
  libqt6svg6
  libsqlite3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # checking the installed files and making the Debian package
  desktop-file-utils appstream dpkg-dev file
  # the screen-reader test: a virtual display, the session and accessibility
  # buses, and the accessibility bindings of Python
  xvfb dbus dbus-bin at-spi2-core python3 python3-pyatspi
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}), or install sudo, then run this again." >&2
    exit 1
  fi
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
