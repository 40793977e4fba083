#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (no display needed:
# the tests use Qt's offscreen platform and a local HTTP server of their own;
# the screen-reader test starts a private X server and accessibility bus).
#
#   scripts/test.sh             the normal build, in build/
#   scripts/test.sh --sanitize  the same tests built with AddressSanitizer and
#                               UndefinedBehaviorSanitizer, in build-sanitize/;
#                               any memory fault, leak of ours or undefined
#                               behaviour fails the test that caused it
#
# KOVRA_TEST_LABELS builds and runs only the tests of some folders of tests/,
# e.g. KOVRA_TEST_LABELS='settings|platform'.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
sanitize=0
for arg in "$@"; do
  case "$arg" in
    --sanitize) sanitize=1 ;;
    *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
  esac
done

"$here/install-deps.sh"
if [ "$sanitize" = 1 ]; then
  export KOVRA_BUILD_DIR="${KOVRA_BUILD_DIR:-build-sanitize}"
  # No benchmarks: their figures mean nothing instrumented.
  export KOVRA_CMAKE_ARGS="-DKOVRA_SANITIZE=address,undefined -DKOVRA_BUILD_BENCH=OFF ${KOVRA_CMAKE_ARGS:-}"
  supp="$here/../tests/sanitize"
  # The engine deletes some of its own objects with a size other than the
  # one it made them with; that is its business, not a fault of ours.
  export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=0:strict_string_checks=1:check_initialization_order=1:new_delete_type_mismatch=0:suppressions=$supp/asan.supp"
  export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$supp/ubsan.supp"
fi
if [ -n "${KOVRA_TEST_LABELS:-}" ]; then
  KOVRA_BUILD_TARGET="$(echo "$KOVRA_TEST_LABELS" | tr '|' '\n' | sed 's/^/kovra_tests_/' | tr '\n' ' ')"
  export KOVRA_BUILD_TARGET
fi
"$here/build.sh"
cd "$here/../${KOVRA_BUILD_DIR:-build}"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure -j2 --timeout 300 ${KOVRA_TEST_LABELS:+-L "$KOVRA_TEST_LABELS"}
