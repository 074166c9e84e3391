#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in its working folder Game/. HP_JOBS caps
# the parallel build jobs (default: every core), as in scripts/run-tests.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "${HP_JOBS:-$(nproc)}" --target hotpotato
if [ -z "${ALSOFT_DRIVERS:-}" ] && [ ! -e /dev/snd ]; then
  export ALSOFT_DRIVERS=null   # no sound card: OpenAL would open nothing
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "Hot Potato needs a display (an X11 or Wayland desktop session); without one, play the game" \
       "headless instead: bash scripts/run-tests.sh, or once that has built it:" \
       "source scripts/env.sh && ctest --test-dir build-ci -R GameFlowTest --output-on-failure"
  exit 1
fi
cd Game
exec ../build/hotpotato
