#!/usr/bin/env bash
# Writes data/languages/english.ini afresh from the forms of the real window
# and the built-in message table (the form-texts test in its dump mode).
# Review the difference by hand, then bring the translations up to date.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${KOVRA_BUILD_DIR:-build}"
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${KOVRA_BUILD_TYPE:-RelWithDebInfo}"
fi
cmake --build "$build_dir" --target FormTextsTest -j2
out="$(mktemp)"
QT_QPA_PLATFORM=offscreen KOVRA_DUMP_LANGUAGE="$out" \
  "$build_dir/tests/FormTextsTest" --gtest_filter='*EveryVisibleText*' >/dev/null 2>&1 || true
test -s "$out"
mv "$out" data/languages/english.ini
chmod 644 data/languages/english.ini
git --no-pager diff --stat -- data/languages/english.ini
