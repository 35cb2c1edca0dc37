#!/usr/bin/env bash
# Sets up the machine, builds the game in Release and starts it. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build-release" -DCMAKE_BUILD_TYPE=Release -DAIM_BUILD_TESTS=OFF
exec "$root/build-release/aimtrainer" "$@"
