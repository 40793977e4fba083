#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kovra Browser with the given
# arguments: addresses, files and shortcut files to open as tabs.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/install-deps.sh"
KOVRA_BUILD_TARGET=kovra-browser "$here/build.sh" >&2
exec "$here/../${KOVRA_BUILD_DIR:-build}/src/kovra-browser" "$@"
