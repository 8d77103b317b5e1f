#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) in a build folder of their own (build-fuzz/,
# or $FUZZ_BUILD_DIR) and runs each for SECONDS seconds, one after another.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (default 60 s, every target)
#
# Targets: basedata replies savedcart gb18030 pictures httpwire billquery
# (httpwire: the HTTP reply reader with its inflater; billquery: the bill
# reader and a bill put into the waiter cart). Each starts from its seed
# corpus in tests/fuzz/corpus/<target>/ and keeps what it finds in
# <build>/fuzz/<target>/corpus/; a finding stops the run and leaves the input
# as <build>/fuzz/<target>/crash-* (replay: <build>/tests/fuzz/fuzz_<target> FILE).
# Needs Debian's clang, which brings libFuzzer. Not part of CI.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(basedata replies savedcart gb18030 pictures httpwire billquery)
if ! command -v clang++ >/dev/null; then
  echo "clang++ is missing: apt-get install clang" >&2
  exit 1
fi
dir=${FUZZ_BUILD_DIR:-$top/build-fuzz}
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$top" -B "$dir" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMENU_BUILD_FUZZERS=ON -DMENU_BUILD_TESTS=OFF -DMENU_BUILD_BENCHMARKS=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$dir" --parallel "${JOBS:-$(nproc)}" --target $(printf 'fuzz_%s ' "${targets[@]}")

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/scripts/sanitize.supp:print_suppressions=0}
status=0
for target in "${targets[@]}"; do
  work="$dir/fuzz/$target"
  mkdir -p "$work/corpus"
  echo "== fuzz_$target for $seconds s"
  rc=0
  (cd "$work" && "$dir/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=16384 \
      -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$work/" \
      "$work/corpus" "$top/tests/fuzz/corpus/$target" >"$work/last-run.log" 2>&1) || rc=$?
  grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::(number_of_executed_units|peak_rss_mb)|FINDING|^SUMMARY' "$work/last-run.log" || true
  if [ "$rc" -ne 0 ]; then
    echo "fuzz_$target: finding (exit $rc), see $work/last-run.log" >&2
    status=1
  fi
done
exit $status
