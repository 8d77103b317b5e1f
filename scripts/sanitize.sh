#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of their own (build-sanitize/, or $SANITIZE_BUILD_DIR) and runs
# them. Any finding fails the test that made it. Leaks inside fontconfig,
# which Qt never frees, are suppressed by sanitize.supp beside this script.
# Not part of CI: the instrumented suite takes several times as long.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${SANITIZE_BUILD_DIR:-$top/build-sanitize}
jobs=${JOBS:-$(nproc)}
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$top" -B "$dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMENU_BUILD_BENCHMARKS=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$dir" --parallel "$jobs"

# intercept_tls_get_addr=0: the runtime of Debian's GCC 12 takes some
# dynamic TLS blocks for an old glibc layout and reads a bogus range from
# them, and the leak checker's tracer then dies at exit with "Tracer caught
# signal 11" after the test has passed (which blocks depends on where malloc
# happens to put them). Leaks are still found without it.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/scripts/sanitize.supp:print_suppressions=0}
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "${XDG_RUNTIME_DIR}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
fi
chmod 0700 "$XDG_RUNTIME_DIR"
cd "$dir"
ctest --output-on-failure --parallel "$jobs" --timeout 600 "$@"
