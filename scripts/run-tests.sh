#!/usr/bin/env bash
# Installs what is missing, checks the layer rules, builds everything and runs every test: the
# plain build, then the unit tests under AddressSanitizer + UndefinedBehaviorSanitizer, then the
# threaded tests under ThreadSanitizer, then every fuzz target for a short bounded time
# ($HP_FUZZ_SECONDS per target, 15 by default; scripts/fuzz.sh runs longer on demand). Each stage
# prints its wall and CPU time, which is what the CI time budget is judged by. HP_JOBS caps the
# parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-includes.sh
source scripts/env.sh
jobs=${HP_JOBS:-$(nproc)}
# CPU time counts every process a stage waits for; on a shared or small machine it says more
# about cost than the wall time does.
TIMEFORMAT='-- stage time: %0R s wall, %0U s user, %0S s system'

echo "== build and test (RelWithDebInfo)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
time cmake --build build -j "$jobs"
time ctest --test-dir build -j "$jobs" --output-on-failure

# Every test carries one of the unit labels (ctest -L takes a regex, so names are anchored);
# a test outside them would silently escape the sanitizer stages.
unit_labels='^(unit|unit_gl|unit_threads)$'
unlabelled=$(ctest --test-dir build -N -LE "$unit_labels" | sed -n 's/^Total Tests: //p')
if [ "$unlabelled" != "0" ]; then
  echo "run-tests: FAILED: $unlabelled test(s) carry none of the labels unit, unit_gl, unit_threads"
  ctest --test-dir build -N -LE "$unit_labels"
  exit 1
fi

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHP_SANITIZE=ON -DHP_BUILD_BENCH=OFF >/dev/null
time cmake --build build-asan -j "$jobs"
time ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -L "$unit_labels" -j "$jobs" --output-on-failure

echo "== ThreadSanitizer (threaded tests)"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHP_TSAN=ON -DHP_BUILD_BENCH=OFF >/dev/null
time cmake --build build-tsan -j "$jobs" --target hp_thread_tests
time TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build-tsan -L '^unit_threads$' -j "$jobs" --output-on-failure

echo "== fuzz targets (${HP_FUZZ_SECONDS:-15} s each)"
time bash scripts/fuzz.sh "${HP_FUZZ_SECONDS:-15}"
