#!/usr/bin/env bash
# fuzz.sh [SECONDS] [NAME...]: builds every libFuzzer target of tests/fuzz with clang, ASan and
# UBSan into build-fuzz, then runs each one for SECONDS (default 10) from its seed corpus.
# Runs FUZZ_JOBS targets at once (default 1). New inputs go to build-fuzz/corpus/<Name>, crashes
# to build-fuzz/artifacts/. Exits non-zero when any target finds a crash, leak or time-out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
shift || true
bash "$root/scripts/setup.sh"
dir="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DAIM_FUZZ=ON -DAIM_BUILD_TESTS=OFF -DAIM_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" --parallel "$(nproc)" --target fuzzers
if (($#)); then names=("$@"); else mapfile -t names < <(grep -v '^$' "$dir/fuzz-targets.txt"); fi
mkdir -p "$dir/corpus" "$dir/artifacts" "$dir/logs"
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_one() {
  local name=$1 seconds=$2 dir=$3 root=$4
  local seeds="$root/tests/fuzz/corpus/$name" work="$dir/corpus/$name" log="$dir/logs/$name.log"
  local opts=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len=65536
              -print_final_stats=1 -artifact_prefix="$dir/artifacts/$name-")
  [ -f "$root/tests/fuzz/$name.dict" ] && opts+=(-dict="$root/tests/fuzz/$name.dict")
  mkdir -p "$work"
  local dirs=("$work")
  [ -d "$seeds" ] && dirs+=("$seeds")
  if (cd "$dir" && "$dir/tests/fuzz/fuzz_$name" "${opts[@]}" "${dirs[@]}") >"$log" 2>&1; then
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    echo "fuzz $name: ok, ${runs:-?} executions in ${seconds} s"
  else
    echo "fuzz $name: FAILED (see $log)"
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$log" | head -5
    return 1
  fi
}
export -f run_one
printf '%s\n' "${names[@]}" |
  xargs -P "${FUZZ_JOBS:-1}" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$dir" "$root"
