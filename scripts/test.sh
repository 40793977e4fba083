#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (no display needed:
# the tests use Qt's offscreen platform and a local HTTP server of their own).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/install-deps.sh"
"$here/build.sh"
cd "$here/../${KOVRA_BUILD_DIR:-build}"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure -j2 --timeout 300
