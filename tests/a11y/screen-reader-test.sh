#!/usr/bin/env bash
# What a screen reader hears from the running browser: starts the built
# program on a private session bus with the desktop's accessibility bus and
# a virtual X display, and reads its window through the accessibility
# registry as an assistive tool does. Exits 77 (skipped) only when that bus
# cannot be had at all.
set -euo pipefail
build="$(cd "$1" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"

skip() { echo "SKIPPED: $*" >&2; exit 77; }
command -v dbus-run-session >/dev/null || skip "no dbus-run-session (scripts/install-deps.sh installs it)"
command -v Xvfb >/dev/null || skip "no Xvfb (scripts/install-deps.sh installs it)"

# The accessibility bindings live with the system's Python, which may not be
# the first python3 on the PATH.
python=""
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c 'import pyatspi' >/dev/null 2>&1; then
    python="$candidate"
    break
  fi
done
[ -n "$python" ] || skip "no python3 with pyatspi (scripts/install-deps.sh installs python3-pyatspi)"

# dbus-run-session leaves the session bus only with the script's own end.
exec timeout --kill-after=10 200 dbus-run-session -- "$python" "$here/screen_reader_tree.py" \
  "$build/src/kovra-browser"
