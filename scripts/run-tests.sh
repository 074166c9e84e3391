#!/usr/bin/env bash
# Installs what is missing, checks the house rules (layers, test layout, printed lines, formatting),
# then builds everything once with clang under
# AddressSanitizer + UndefinedBehaviorSanitizer (the game, the tools, the benchmarks, every test
# program and the fuzz targets) and runs every test there; then the threaded tests under
# ThreadSanitizer; then every fuzz target for a short bounded time ($HP_FUZZ_SECONDS per target,
# 60 by default, side by side; scripts/fuzz.sh runs longer on demand). Every test runs once, under the
# sanitizers. Each stage prints its wall and CPU time, which is what the CI time budget is judged
# by. HP_JOBS caps the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-includes.sh
bash scripts/check-test-layout.sh
bash scripts/check-prints.sh
bash scripts/check-format.sh
source scripts/env.sh
jobs=${HP_JOBS:-$(nproc)}
# CPU time counts every process a stage waits for; on a shared or small machine it says more
# about cost than the wall time does.
TIMEFORMAT='-- stage time: %0R s wall, %0U s user, %0S s system'

# One compiler for every stage: clang builds the sanitized tree in about half gcc's time, and the
# fuzz targets need it anyway.
clang=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)

echo "== build (clang, AddressSanitizer + UndefinedBehaviorSanitizer, fuzz targets)"
cmake -S . -B build-ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHP_SANITIZE=ON -DHP_FUZZ=ON "${clang[@]}" >/dev/null
time cmake --build build-ci -j "$jobs"

# Every test carries one of the unit labels (ctest -L takes a regex, so names are anchored);
# a test outside them would silently escape the sanitizer stages.
unit_labels='^(unit|unit_gl|unit_threads)$'
unlabelled=$(ctest --test-dir build-ci -N -LE "$unit_labels" | sed -n 's/^Total Tests: //p')
if [ "$unlabelled" != "0" ]; then
  echo "run-tests: FAILED: $unlabelled test(s) carry none of the labels unit, unit_gl, unit_threads"
  ctest --test-dir build-ci -N -LE "$unit_labels"
  exit 1
fi

echo "== tests (AddressSanitizer + UndefinedBehaviorSanitizer)"
time ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-ci -j "$jobs" --output-on-failure

echo "== ThreadSanitizer (threaded tests)"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHP_TSAN=ON -DHP_BUILD_BENCH=OFF "${clang[@]}" >/dev/null
time cmake --build build-tsan -j "$jobs" --target hp_thread_tests
time TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build-tsan -L '^unit_threads$' -j "$jobs" --output-on-failure

echo "== fuzz targets (${HP_FUZZ_SECONDS:-60} s each)"
time HP_FUZZ_BUILD=build-ci bash scripts/fuzz.sh "${HP_FUZZ_SECONDS:-60}"
