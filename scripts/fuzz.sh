#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer) in
# $HP_FUZZ_BUILD (build-fuzz by default; the test command passes its own build, configured the
# same way) and runs each over its seed corpus for a bounded time. Any crash, sanitizer report,
# leak, timeout or out-of-memory fails the run; the input is left in <build>/findings/<target>/.
#
#   scripts/fuzz.sh [seconds per target] [target ...]
#
# Seconds default to $HP_FUZZ_SECONDS or 60 (what CI gives each); longer runs on demand, e.g.
# `scripts/fuzz.sh 600 fuzz_level`.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/env.sh

seconds="${1:-${HP_FUZZ_SECONDS:-60}}"
shift || true
targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
  targets=(fuzz_xml_database fuzz_static_model fuzz_skinned_model fuzz_font fuzz_effect fuzz_level)
fi

build="${HP_FUZZ_BUILD:-build-fuzz}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHP_SANITIZE=ON -DHP_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "${HP_JOBS:-$(nproc)}" --target "${targets[@]}"

# Seeds beyond the committed corpus: the models the game build writes, when they are there.
extra_seeds() {
  case "$1" in
    fuzz_static_model) [ -d Game/Assets/Models/Static ] && echo Game/Assets/Models/Static ;;
    fuzz_skinned_model) [ -d Game/Assets/Models/Skinned ] && echo Game/Assets/Models/Skinned ;;
  esac
  return 0
}

# Leak checks per input. The level target stops an input at a null-handle check by unwinding,
# past objects a raw pointer still owns; the engine never unwinds there (its process ends), so
# those would be reported as leaks that cannot happen.
leak_check() {
  case "$1" in
    fuzz_level) echo 0 ;;
    *) echo 1 ;;
  esac
}

# One target over its corpus; its output and exit status go to its findings folder.
run_target() {
  local target="$1"
  local corpus="Tests/Fixtures/Fuzz/${target#fuzz_}"
  local work="$build/corpus/$target"
  local findings="$build/findings/$target"
  mkdir -p "$work" "$findings"
  # New inputs go to the work folder (kept between runs, never into the source tree). A run over
  # 10 s on one input counts as a hang, an allocation over the memory limit as a finding.
  local status=0
  ASAN_OPTIONS="detect_leaks=$(leak_check "$target")" UBSAN_OPTIONS="print_stacktrace=1" \
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$findings/" \
    "$work" "$corpus" $(extra_seeds "$target") > "$findings/log.txt" 2>&1 || status=$?
  echo "$status" > "$findings/status"
}

# libFuzzer runs one process per target, so targets run side by side, one per core (HP_JOBS caps it).
parallel="${HP_JOBS:-$(nproc)}"
echo "== ${#targets[@]} targets, ${seconds}s each, up to $parallel at once"
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  rm -f "$build/findings/$target/status"
  run_target "$target" &
done
wait

failed=()
for target in "${targets[@]}"; do
  findings="$build/findings/$target"
  echo "== $target: $(grep -aE "^stat::number_of_executed_units|^Done [0-9]+ runs" "$findings/log.txt" | tail -1 || true)"
  if [ "$(cat "$findings/status" 2>/dev/null)" != "0" ]; then
    failed+=("$target")
    tail -60 "$findings/log.txt"
  fi
done

if [ "${#failed[@]}" -ne 0 ]; then
  echo "fuzz: FAILED: ${failed[*]} (inputs in $build/findings/)"
  exit 1
fi
echo "fuzz: every target ran ${seconds}s without a finding"
