#!/usr/bin/env bash
# Installs the built program into a temporary prefix, checks what went where,
# that --version and --help answer without a display, and that the installed
# program starts on a page; then builds the Debian package and checks its
# files and what it depends on. With KOVRA_TEST_DPKG=1 (as root) the package
# is also installed and removed for real.
set -euo pipefail
build="$(cd "$1" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
expected=(
  bin/kovra-browser
  share/applications/kovra-browser.desktop
  share/metainfo/org.kovra.browser.metainfo.xml
  share/icons/hicolor/scalable/apps/kovra-browser.svg
  share/man/man1/kovra-browser.1.gz
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/kovra-browser.png")
done
for f in "${expected[@]}"; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
source="$(cd "$(dirname "$0")/../.." && pwd)"
for dir in languages manual; do
  if [ -d "$source/data/$dir" ]; then
    [ -d "$prefix/share/kovra-browser/$dir" ] || fail "not installed: share/kovra-browser/$dir"
  fi
done
desktop-file-validate "$prefix/share/applications/kovra-browser.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/org.kovra.browser.metainfo.xml" >/dev/null ||
  fail "AppStream metadata"
gzip -t "$prefix/share/man/man1/kovra-browser.1.gz" || fail "manual page"

# --version and --help: no display, no profile folder made, nothing else run.
home="$tmp/home"
mkdir -p "$home"
version="$(env -i HOME="$home" PATH="$PATH" "$prefix/bin/kovra-browser" --version)" ||
  fail "--version exit status"
grep -q '^Kovra Browser [0-9]' <<<"$version" || fail "--version said: $version"
env -i HOME="$home" PATH="$PATH" "$prefix/bin/kovra-browser" --help | grep -q '^Usage: kovra-browser' ||
  fail "--help"
[ -z "$(ls -A "$home")" ] || fail "--version or --help wrote into the home folder"

# The installed program opens a page given on its command line.
profile="$tmp/profile"
mkdir -p "$profile" "$tmp/run"
chmod 700 "$tmp/run"
printf '[FirstRun]\nFirstRun=1\n' >"$profile/Browser.ini"
printf '<title>Installed</title>It works' >"$tmp/page.html"
loaded="$(env KOVRA_HOME="$profile" XDG_RUNTIME_DIR="$tmp/run" QT_QPA_PLATFORM=offscreen \
  KOVRA_EXIT_ON_FIRST_LOAD=1 timeout 120 "$prefix/bin/kovra-browser" "$tmp/page.html" 2>/dev/null)" ||
  fail "the installed program did not run to its first page"
grep -q "^KOVRA-LOADED file://$tmp/page.html" <<<"$loaded" || fail "loaded: $loaded"

# As an ordinary user the page engine keeps its sandbox: the page processes
# run under a system-call filter. Run as root, the test makes such a user.
if [ "$(id -u)" -eq 0 ] && command -v useradd >/dev/null; then
  user=kovra-sandbox-test
  id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
  chmod 755 "$tmp"
  uhome="$tmp/user-home"
  mkdir -p "$uhome/run" "$uhome/.config/kovra-browser"
  chmod 700 "$uhome/run"
  printf '[FirstRun]\nFirstRun=1\n' >"$uhome/.config/kovra-browser/Browser.ini"
  chown -R "$user" "$uhome"
  chmod 644 "$tmp/page.html"
  runuser -u "$user" -- env HOME="$uhome" XDG_RUNTIME_DIR="$uhome/run" QT_QPA_PLATFORM=offscreen \
    KOVRA_REPORT_ALL_LOADED=1 timeout 120 "$prefix/bin/kovra-browser" "$tmp/page.html" \
    >"$uhome/out" 2>"$uhome/err" &
  for _ in $(seq 1 200); do
    grep -q KOVRA-ALL-LOADED "$uhome/out" 2>/dev/null && break
    sleep 0.3
  done
  filtered=0
  for pid in $(pgrep -u "$user" -f QtWebEngineProcess || true); do
    grep -q '^Seccomp:[[:space:]]*2' "/proc/$pid/status" 2>/dev/null && filtered=1
  done
  pkill -u "$user" -f kovra-browser || true
  wait || true
  grep -q KOVRA-ALL-LOADED "$uhome/out" || fail "as $user the page did not load: $(tail -5 "$uhome/err")"
  ! grep -q 'sandbox is turned off' "$uhome/err" || fail "as $user the sandbox was turned off"
  [ "$filtered" = 1 ] || fail "as $user no page process runs in the sandbox"
fi

# The Debian package.
(cd "$tmp" && cpack -G DEB -B "$tmp/pkg" --config "$build/CPackConfig.cmake" >/dev/null) ||
  fail "cpack"
deb="$(ls "$tmp"/pkg/kovra-browser_*.deb)"
files="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for f in "${expected[@]}"; do
  grep -qx "./usr/$f" <<<"$files" || fail "not in the package: /usr/$f"
done
if grep -v -e '^./usr/bin/' -e '^./usr/share/' -e '/$' <<<"$files" | grep -q .; then
  fail "the package holds files outside /usr/bin and /usr/share"
fi
depends="$(dpkg-deb -f "$deb" Depends)"
for p in libqt6webenginewidgets6 libqt6webenginecore6-bin libsqlite3-0 qt6-qpa-plugins; do
  grep -q "\b$p\b" <<<"$depends" || fail "the package does not depend on $p: $depends"
done
if command -v apt-get >/dev/null && [ -d /var/lib/apt/lists ] &&
  ls /var/lib/apt/lists/*Packages* >/dev/null 2>&1; then
  apt-get install -s "$deb" >/dev/null 2>&1 || fail "the package's dependencies do not resolve"
fi
if [ "${KOVRA_TEST_DPKG:-0}" = 1 ] && [ "$(id -u)" -eq 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >/dev/null
  /usr/bin/kovra-browser --version | grep -q '^Kovra Browser' || fail "installed package"
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -q --purge kovra-browser >/dev/null
  [ ! -e /usr/bin/kovra-browser ] || fail "removing the package left the program"
fi
echo "install and package: ok"
