#!/usr/bin/env bash
# Installs every Debian package the engine, its tests and its benchmarks need, and the packages
# named as arguments (a measuring script's tools). Safe to run twice.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config lld
  libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl1 libegl-mesa0 libgles2
  libopenal-dev libopenal1 libsndfile1-dev
  libbullet-dev liblua5.2-dev
  libstb-dev libtiff-dev
  fonts-dejavu-core
  clang libclang-rt-14-dev clang-format
  valgrind
  "$@"
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
