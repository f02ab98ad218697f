#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer,
# libFuzzer) into build-fuzz/ and runs each one over its seed corpus and then for
# SECONDS more (default 60), printing the executions of each. A crash, leak,
# sanitizer report or failed check stops that target; its reproducer is kept under
# BUILD/fuzz/run/NAME/ and named at the end. Exit status 1 when any target failed.
#
# Usage: scripts/fuzz.sh [SECONDS] [NAME...]    (names as in fuzz/CMakeLists.txt)
#        FUZZ_JOBS=N runs N targets at a time.
#        FUZZ_BUILD_DIR=DIR builds and runs in DIR instead of build-fuzz.
# Reproduce: build-fuzz/fuzz/fuzz_NAME path/to/crash-file
# New inputs found while fuzzing go to BUILD/fuzz/run/NAME/corpus, never into the
# repository's seed corpus; a crash worth keeping becomes a seed and a test by hand.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${1:-60}
shift || true
case "$SECONDS_EACH" in '' | *[!0-9]*)
    echo "fuzz: SECONDS must be a whole number, not \"$SECONDS_EACH\"" >&2
    exit 2
    ;;
esac
BUILD=${FUZZ_BUILD_DIR:-build-fuzz}
# Targets run side by side, FUZZ_JOBS at a time (default 1: each gets a whole core).
JOBS=${FUZZ_JOBS:-1}
case "$JOBS" in '' | *[!0-9]* | 0)
    echo "fuzz: FUZZ_JOBS must be a whole number above 0, not \"$JOBS\"" >&2
    exit 2
    ;;
esac

# A tree already configured for fuzzing (CI's sanitizer build, which also holds the
# tests) is only brought up to date; otherwise build-fuzz is made with the targets alone.
if grep -qs '^IDIOM_FUZZ:BOOL=ON$' "$BUILD/CMakeCache.txt"; then
    cmake --build "$BUILD"
else
    CC=clang CXX=clang++ BUILD_DIR=$BUILD scripts/setup.sh -DIDIOM_FUZZ=ON \
        -DIDIOM_BUILD_TESTS=OFF -DIDIOM_BUILD_BENCH=OFF -DIDIOM_BUILD_CONTENT=OFF \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

for wanted in "$@"; do
    if ! grep -q "^$wanted " "$BUILD/fuzz/targets.txt"; then
        echo "fuzz: no target \"$wanted\"; targets: $(cut -d' ' -f1 "$BUILD/fuzz/targets.txt" | tr '\n' ' ')" >&2
        exit 2
    fi
done

# Runs one target; its exit status goes to $run/status, so parallel runs can be
# reported in manifest order afterwards.
run_target() {
    local name=$1 corpus=$2 dict=$3
    local run=$BUILD/fuzz/run/$name
    local args=("$run/corpus" "$corpus" -max_total_time="$SECONDS_EACH" -timeout=10
                -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$run/")
    if [ -n "$dict" ]; then args+=(-dict="$dict"); fi
    local status=0
    "$BUILD/fuzz/fuzz_$name" "${args[@]}" >"$run/log.txt" 2>&1 || status=$?
    echo $status >"$run/status"
}

names=()
while read -r name corpus dict; do
    [ -n "$name" ] || continue
    if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
    names+=("$name")
    run=$BUILD/fuzz/run/$name
    mkdir -p "$run/corpus"
    rm -f "$run/status"
    while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
    echo "fuzz: $name for ${SECONDS_EACH}s after its corpus"
    run_target "$name" "$corpus" "$dict" &
done <"$BUILD/fuzz/targets.txt"
wait

summary=()
failed=0
for name in "${names[@]}"; do
    run=$BUILD/fuzz/run/$name
    log=$run/log.txt
    status=$(cat "$run/status" 2>/dev/null || echo "unknown")
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if [ "$status" = 0 ]; then
        summary+=("$(printf '%-20s %12s executions  ok' "$name" "${execs:-?}")")
    else
        failed=1
        artifact=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
        echo "fuzz: $name failed; the end of $log:" >&2
        tail -n 40 "$log" >&2
        summary+=("$(printf '%-20s %12s executions  FAILED (status %s) reproducer: %s log: %s' \
            "$name" "${execs:-?}" "$status" "${artifact:-none}" "$log")")
    fi
done

echo "fuzz: results"
printf '  %s\n' "${summary[@]}"
exit $failed
