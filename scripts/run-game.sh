#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in its working folder Game/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target hotpotato
if [ -z "${ALSOFT_DRIVERS:-}" ] && [ ! -e /dev/snd ]; then
  export ALSOFT_DRIVERS=null   # no sound card: OpenAL would open nothing
fi
cd Game
exec ../build/hotpotato
