#!/usr/bin/env bash
# Builds and runs every test twice more: under AddressSanitizer +
# UndefinedBehaviorSanitizer (build-asan/, leak detection on) and under
# ThreadSanitizer (build-tsan/), benchmarks off. Any report fails the run.
# The real-window test is left out of both (see run_tests).
#
#   scripts/sanitize.sh [asan|tsan]...     (default: both; JOBS=n to share the machine)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
./scripts/deps.sh
jobs="${JOBS:-$(nproc)}"

# build <folder> <compile and link flags>
build() {
  cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVI_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$2" -DCMAKE_EXE_LINKER_FLAGS="$2" -DCMAKE_SHARED_LINKER_FLAGS="$2"
  cmake --build "$1" --parallel "$jobs"
}

# The real-window test (label "realwindow") runs in the plain build only: the
# sanitizers would judge the X libraries' own allocations and threads.
run_tests() {
  (cd "$1" && QT_QPA_PLATFORM=offscreen TZ=UTC LANG=C.UTF-8 ctest --output-on-failure --parallel "$jobs" -LE realwindow)
}

asan() {
  build build-asan "-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:strict_init_order=1" \
  LSAN_OPTIONS="suppressions=$root/scripts/sanitizers/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    run_tests build-asan
}

tsan() {
  build build-tsan "-fsanitize=thread -fno-omit-frame-pointer"
  TSAN_OPTIONS="halt_on_error=1:exitcode=66:second_deadlock_stack=1:suppressions=$root/scripts/sanitizers/tsan.supp" \
    run_tests build-tsan
}

runs=("$@")
[ ${#runs[@]} -gt 0 ] || runs=(asan tsan)
for run in "${runs[@]}"; do
  case "$run" in
    asan) asan ;;
    tsan) tsan ;;
    *) echo "sanitize.sh: unknown run \"$run\" (asan or tsan)" >&2; exit 2 ;;
  esac
done
