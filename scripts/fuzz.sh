#!/usr/bin/env bash
# Builds the fuzz targets of the input readers (fuzz/) and runs each for
# SECONDS seconds, one after the other; exits non-zero when any of them found
# a crash, a hang, a sanitizer report or a broken check, naming the input
# that shows it.
#
#   scripts/fuzz.sh SECONDS [TARGET...]     e.g. scripts/fuzz.sh 600 inifile
#
# Environment: KOVRA_FUZZ_BUILD (build folder, default build-fuzz),
# KOVRA_FUZZ_OUT (where the corpora grow and findings land; default a fresh
# temporary folder), KOVRA_FUZZ_JOBS (build jobs, default 2).
# The corpora in fuzz/corpus are copied first: a run never writes to the
# repository.
set -euo pipefail

usage() {
  echo "usage: $0 SECONDS [TARGET...]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
seconds=$1
shift
[[ $seconds =~ ^[0-9]+$ ]] || usage

root=$(cd "$(dirname "$0")/.." && pwd)
build=${KOVRA_FUZZ_BUILD:-$root/build-fuzz}
jobs=${KOVRA_FUZZ_JOBS:-2}

"$root/scripts/install-deps.sh" fuzz

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DKOVRA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}"
fi
cmake --build "$build" --target kovra_fuzz -j"$jobs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in "$root"/fuzz/corpus/*/; do
    targets+=("$(basename "$dir")")
  done
fi

out=${KOVRA_FUZZ_OUT:-$(mktemp -d "${TMPDIR:-/tmp}/kovra-fuzz.XXXXXX")}
mkdir -p "$out"
echo "Fuzzing ${targets[*]} for ${seconds}s each; corpora and findings in $out"

# A small quarantine: with the default one, recycling freed memory costs the
# readers that allocate much (the rich-text decoder of bookmark titles) five
# times their own work.
asan=abort_on_error=1:detect_leaks=1:quarantine_size_mb=16:max_malloc_fill_size=0
failed=()
for t in "${targets[@]}"; do
  exe=$build/fuzz/fuzz_$t
  [ -x "$exe" ] || {
    echo "No fuzz target $t" >&2
    exit 2
  }
  corpus=$out/$t/corpus
  findings=$out/$t/findings
  scratch=$out/$t/tmp
  mkdir -p "$corpus" "$findings" "$scratch"
  cp -n "$root/fuzz/corpus/$t/"* "$corpus/" 2>/dev/null || true
  dict=()
  case $t in
  inifile | languagefile | groupfile) dict=(-dict="$root/fuzz/ini.dict") ;;
  bookmarkhtml) dict=(-dict="$root/fuzz/html.dict") ;;
  desktopentry | internetshortcut) dict=(-dict="$root/fuzz/desktop.dict") ;;
  esac
  # The readers that take a path write each input to a file in TMPDIR.
  set +e
  (cd "$findings" && TMPDIR=$scratch QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=$asan \
    UBSAN_OPTIONS=print_stacktrace=1 \
    "$exe" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=16384 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" \
    >"$out/$t/log" 2>&1)
  rc=$?
  set -e
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$t/log" | grep -o '[0-9]*$' || true)
  if [ $rc -ne 0 ]; then
    echo "FAIL $t (exit $rc, ${runs:-?} runs): see $out/$t/log"
    for f in "$findings"/crash-* "$findings"/timeout-* "$findings"/oom-* "$findings"/leak-*; do
      [ -e "$f" ] && echo "  crashing input: $f"
    done
    failed+=("$t")
  else
    echo "ok   $t: ${runs:-?} runs in ${seconds}s"
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
