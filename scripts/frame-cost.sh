#!/usr/bin/env bash
# The game's frame cost on a machine without a graphics card, against glmark2 in the same run.
#
# Installs what is missing (the engine's packages, glmark2 and Xvfb), builds the frame benchmark in
# a plain gcc build (build-rel/), starts Xvfb at 1280 x 720 and runs there, in this order: glmark2's
# "texture", "shadow" and separable-blur desktop scenes; bench/FrameBench (the title screen and a
# two-player match, whole frames and then every pass under GL timer queries); glmark2 again. It
# prints each program's own table, then the ratios of the game's frames to the glmark2 frames (the
# mean of both glmark2 runs). llvmpipe runs with its default threads unless the caller sets
# LP_NUM_THREADS; FRAME_COST_ROUNDS=N repeats the whole run N times. HP_JOBS caps the build's jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh glmark2-x11 xvfb xauth
cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHP_SANITIZE=OFF -DHP_TSAN=OFF -DHP_FUZZ=OFF \
  >/dev/null
cmake --build build-rel -j "${HP_JOBS:-$(nproc)}" --target FrameBench

width=1280
height=720
display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    display=":$n"
    break
  fi
done
if [ -z "$display" ]; then
  echo "frame-cost: no free X display number between :90 and :140"
  exit 1
fi
Xvfb "$display" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done

export DISPLAY="$display"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/hotpotato-runtime-$(id -u)}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
out=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$out"' EXIT

scenes=(-b texture -b shadow -b desktop:blur-radius=5:effect=blur:passes=1:separable=true:windows=4)
# Runs the glmark2 scenes (their lines to stderr) and prints each scene's frame time in ms, in order.
glmark() {
  glmark2 -s "${width}x${height}" "${scenes[@]}" >"$out/glmark.txt" 2>&1 || true
  grep -E '^\[' "$out/glmark.txt" >&2 || true
  sed -n 's/.*FrameTime: \([0-9.]*\) ms.*/\1/p' "$out/glmark.txt"
}
# The real time of benchmark $1 in ms, from FrameBench's console table.
bench_ms() {
  awk -v name="$1" '$1 ~ "^"name"/" { t = $2; if ($3 == "us") t /= 1000; if ($3 == "s") t *= 1000; print t; exit }' \
    "$out/frames.txt"
}

echo "frame-cost: ${width}x${height} on $display, llvmpipe threads: ${LP_NUM_THREADS:-default}," \
     "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq "${FRAME_COST_ROUNDS:-1}"); do
  echo "== round $round: glmark2"
  mapfile -t before < <(glmark)
  echo "== round $round: the game's frames (bench/FrameBench)"
  (cd "$out" && "$OLDPWD/build-rel/bench/FrameBench") | tee "$out/frames.txt"
  echo "== round $round: glmark2 again"
  mapfile -t after < <(glmark)
  title=$(bench_ms BM_TitleFrame)
  match=$(bench_ms BM_MatchFrame)
  awk -v round="$round" -v t="$title" -v m="$match" -v tb="${before[0]}" -v ta="${after[0]}" -v sb="${before[1]}" -v sa="${after[1]}" \
      -v bb="${before[2]}" -v ba="${after[2]}" 'BEGIN {
    tex = (tb + ta) / 2; sha = (sb + sa) / 2; blur = (bb + ba) / 2
    printf "== round %s: ratios (glmark2 frame times are the mean of the two runs)\n", round
    printf "  glmark2 texture      %8.3f ms  (%s, %s)\n", tex, tb, ta
    printf "  glmark2 shadow       %8.3f ms  (%s, %s)\n", sha, sb, sa
    printf "  glmark2 desktop blur %8.3f ms  (%s, %s)\n", blur, bb, ba
    printf "  title frame          %8.3f ms  = %6.2f x texture\n", t, t / tex
    printf "  match frame          %8.3f ms  = %6.2f x shadow\n", m, m / sha
  }'
done
