#!/usr/bin/env bash
# Configures and builds into build/: everything (program, tests, benchmarks),
# or only the targets named by KOVRA_BUILD_TARGET. KOVRA_CMAKE_ARGS adds
# options when the build folder is first configured.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${KOVRA_BUILD_DIR:-build}"
if [ ! -f "$build_dir/build.ninja" ]; then
  # shellcheck disable=SC2086 # the extra options are words on purpose
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${KOVRA_BUILD_TYPE:-RelWithDebInfo}" \
    ${KOVRA_CMAKE_ARGS:-}
fi
# shellcheck disable=SC2086 # several targets are words on purpose
cmake --build "$build_dir" -j"$(nproc)" ${KOVRA_BUILD_TARGET:+--target $KOVRA_BUILD_TARGET}
