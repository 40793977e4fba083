#!/usr/bin/env bash
# Installs the Debian packages a part of the work needs, by named sets:
#
#   scripts/install-deps.sh [SET...]
#
#   browser  (the default) build, run and test the browser
#   fuzz     build and run the fuzz targets of the input readers
#
# Idempotent: installs only what is missing, and refreshes the package lists
# once, only when something has to be installed.
set -euo pipefail

browser=(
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
# clang and its libFuzzer runtime, plus what the readers build against.
fuzz=(clang libclang-rt-dev g++ cmake ninja-build qt6-base-dev)

sets=("$@")
[ ${#sets[@]} -gt 0 ] || sets=(browser)
packages=()
for set in "${sets[@]}"; do
  case $set in
  browser) packages+=("${browser[@]}") ;;
  fuzz) packages+=("${fuzz[@]}") ;;
  *)
    echo "usage: $0 [browser|fuzz]...  (no set named \"$set\")" >&2
    exit 2
    ;;
  esac
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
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
