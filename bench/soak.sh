#!/bin/sh
# Soak run of the real program: tabs of local pages opened and closed, 300 per
# cycle, for SECONDS (default 600), niced, while favorites and groups change
# on disk; prints memory, descriptors and threads over time and the checks
# (see bench/README.md). Exits non-zero when a check fails.
#
#   bench/soak.sh [SECONDS] [BUILD_DIR] [more kovra-bench-soak options]
set -eu
seconds=${1:-600}
build=${2:-build}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && shift
cmake --build "$build" --target kovra-browser kovra-bench-soak -j2 >/dev/null
exec nice -n 10 "$build/bench/kovra-bench-soak" --seconds "$seconds" "$@"
