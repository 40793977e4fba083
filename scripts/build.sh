#!/usr/bin/env bash
# Configures and builds into build/: everything (program, tests, benchmarks),
# or only the target named by KOVRA_BUILD_TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${KOVRA_BUILD_DIR:-build}"
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${KOVRA_BUILD_TYPE:-RelWithDebInfo}"
fi
cmake --build "$build_dir" -j"$(nproc)" ${KOVRA_BUILD_TARGET:+--target "$KOVRA_BUILD_TARGET"}
