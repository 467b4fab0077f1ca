#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz) with clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer into build-fuzz, and runs
# each on its seed corpus for SECONDS (default 30).
# Usage: scripts/fuzz.sh [TARGET|all] [SECONDS]
# (The targets change their current folder: every path given them is absolute.)
# FUZZ_SEED fixes libFuzzer's random seed (CI sets it, so a run repeats).
# Inputs that fail are kept in build-fuzz/findings/TARGET/; the exit code
# is non-zero when any target found one. Besides crashes, an input that
# takes longer than FUZZ_TIMEOUT seconds (20) or needs more than
# FUZZ_RSS_MB (3072) is a finding; inputs slower than FUZZ_SLOW seconds (1)
# are reported. FUZZ_STRICT=1 holds a run to the bounds for readers (a
# timeout of 2 s, 2 GB, and slow inputs count as findings).
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:-all}"
seconds="${2:-30}"
AUTOPARTS_FUZZ_DEPS=1 bash scripts/install-deps.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DAUTOPARTS_FUZZ=ON -DAUTOPARTS_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ "$target" = all ]; then
  targets=$(sed -n 's/^set(FUZZ_TARGETS \(.*\))$/\1/p' tests/fuzz/CMakeLists.txt)
else
  targets="$target"
fi
build_targets=()
for t in $targets; do build_targets+=("fuzz_$t"); done
cmake --build build-fuzz -j "$(nproc)" --target "${build_targets[@]}"

export QT_QPA_PLATFORM=offscreen
# Qt keeps caches for the life of the process; leak checks would report them.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
timeout="${FUZZ_TIMEOUT:-20}"
rss="${FUZZ_RSS_MB:-3072}"
if [ "${FUZZ_STRICT:-0}" = 1 ]; then timeout="${FUZZ_TIMEOUT:-2}"; rss="${FUZZ_RSS_MB:-2048}"; fi
slow="${FUZZ_SLOW:-1}"
seed_option=()
if [ -n "${FUZZ_SEED:-}" ]; then seed_option=(-seed="$FUZZ_SEED"); fi
failed=0
for t in $targets; do
  work="$PWD/build-fuzz/corpus/$t"
  findings="$PWD/build-fuzz/findings/$t"
  mkdir -p "$work" "$findings"
  echo "== fuzz_$t for ${seconds}s"
  if ! "build-fuzz/fuzz_$t" -max_total_time="$seconds" "${seed_option[@]}" -max_len=65536 -timeout="$timeout" -rss_limit_mb="$rss" \
      -report_slow_units="$slow" -print_final_stats=1 -artifact_prefix="$findings/" "$work" "$PWD/tests/fuzz/corpus/$t" 2>"build-fuzz/fuzz_$t.log"; then
    failed=1
    echo "fuzz_$t found a failing input (see build-fuzz/fuzz_$t.log and $findings)"
  fi
  if grep -q "Slowest unit:" "build-fuzz/fuzz_$t.log"; then
    [ "${FUZZ_STRICT:-0}" = 1 ] && failed=1
    echo "fuzz_$t ran an input slower than ${slow}s (kept in $findings):"
    grep "Slowest unit:" "build-fuzz/fuzz_$t.log" | tail -3
  fi
  grep -E "^stat::(number_of_executed_units|peak_rss_mb|slowest_unit_time_sec)|cov: " "build-fuzz/fuzz_$t.log" | tail -4 || true
done
exit $failed
