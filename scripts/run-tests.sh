#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test.
#   --sanitize   build into build-asan with AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
dir="$root/build"
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir="$root/build-asan"
  opts=(-DCMAKE_BUILD_TYPE=Debug -DAIM_SANITIZE=ON -DAIM_BUILD_BENCH=OFF)
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
bash "$root/scripts/build.sh" "$dir" "${opts[@]}"
export SDL_AUDIODRIVER=dummy
cd "$dir"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
