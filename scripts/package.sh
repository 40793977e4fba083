#!/usr/bin/env bash
# Builds the Debian package of the browser: a release build of the program
# alone in build-package/, then CPack with the install rules the project uses.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/install-deps.sh"
cd "$here/.."
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DKOVRA_BUILD_TESTS=OFF -DKOVRA_BUILD_BENCH=OFF
cmake --build build-package --target kovra-browser kovra_manpage
(cd build-package && cpack -G DEB)
ls build-package/kovra-browser_*.deb
