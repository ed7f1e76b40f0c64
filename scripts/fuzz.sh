#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/, clang) and runs each for SECONDS (default 30), all at once.
# New inputs go to a scratch folder, never into the seed corpora under fuzz/corpus/. Prints the
# executions and crashes per target and exits 1 when any target crashed (the input that did is
# kept and named). Without clang it says so and exits 0: the fuzz targets are optional there.
#
#   scripts/fuzz.sh [SECONDS]          FUZZ_WORK=DIR to keep the scratch folder somewhere known
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
case "$seconds" in
'' | *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2 && exit 2 ;;
esac

if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ is not installed; skipping the fuzz targets (scripts/install-deps.sh installs it)"
    exit 0
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-$(nproc)}"

work="${FUZZ_WORK:-$(mktemp -d)}"
mkdir -p "$work"
targets=(level_file race_level_file derby_arena_file online_arena_file notification_record
    car_catalogue build_settings more_apps date_parser script_parser store_file)
pids=()
for t in "${targets[@]}"; do
    mkdir -p "$work/$t/corpus" "$work/$t/crashes"
    # Leaks are checked by the sanitizer suites; here they would only slow every input down.
    ASAN_OPTIONS=detect_leaks=0 build/fuzz/fuzz/fuzz_"$t" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/$t/crashes/" "$work/$t/corpus" "fuzz/corpus/$t" \
        >"$work/$t/log" 2>&1 &
    pids+=($!)
done

failed=0
total=0
printf '%-20s %12s %8s\n' target executions crashes
for i in "${!targets[@]}"; do
    t="${targets[$i]}"
    rc=0
    wait "${pids[$i]}" || rc=$?
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$t/log" | grep -o '[0-9]*$' || true)
    crashes=$(find "$work/$t/crashes" -type f | wc -l)
    printf '%-20s %12s %8s\n' "$t" "${runs:-?}" "$crashes"
    total=$((total + ${runs:-0}))
    if [ "$rc" -ne 0 ] || [ "$crashes" -ne 0 ]; then
        failed=1
        echo "fuzz: $t failed (exit $rc); its log: $work/$t/log" >&2
        grep -m 5 -E "ERROR|SUMMARY|runtime error|Test unit written" "$work/$t/log" >&2 || true
    fi
done
echo "fuzz: $total executions in all, ${seconds} s per target"
exit "$failed"
