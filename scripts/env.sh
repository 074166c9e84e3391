# Headless environment for tests and CI: offscreen SDL video on llvmpipe, no sound card.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/hotpotato-runtime-$(id -u)}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
