#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its benchmarks need, when missing.
set -euo pipefail
packages=(
  cmake ninja-build pkg-config g++
  libsdl2-dev libgl1-mesa-dev libgl1-mesa-dri libegl1 libegl-mesa0
  libimgui-dev libstb-dev fonts-dejavu-core
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libglm-dev nlohmann-json3-dev zlib1g-dev libssl-dev libcurl4-openssl-dev
  libcpp-httplib-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  clang libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
