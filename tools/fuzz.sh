#!/bin/bash
# Builds the clang fuzz tree and runs every fuzz target: the short fixed-seed runs by default, or
# with --long at least ten million executions per target, printing each run's figures.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/common.sh
. tools/lib/common.sh
KINTREL_FAIL_PREFIX=fuzz:
tree=$KINTREL_FUZZ_TREE
runs=$KINTREL_FUZZ_LONG_RUNS
seed=$KINTREL_FUZZ_SEED

case "${1:-}" in
"") long=0 ;;
--long) long=1 ;;
*) kintrel_fail -s 2 "usage: tools/fuzz.sh [--long]" ;;
esac

kintrel_install fuzz

targets=(fuzz_puzzle fuzz_geometry fuzz_hover fuzz_puzzle_id fuzz_statistics)
kintrel_configure fuzz "$tree"
cmake --build "$tree" -j2 --target "${targets[@]}"

if [ "$long" -eq 0 ]; then
    exec ctest --test-dir "$tree" -R '^fuzz_.*_short$' --output-on-failure
fi

# One target at a time and niced: the machine's cores are shared.
failed=0
printf '%-14s %12s %9s %6s %7s %8s %7s  %s\n' target executions exec/s cov ft corpus seconds result
for target in "${targets[@]}"; do
    work="$tree/long/$target"
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/artifacts"
    log="$work/fuzz.log"
    start=$SECONDS
    status=0
    nice -n 10 "$tree/tests/fuzz/$target" -runs="$runs" -seed="$seed" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
        "$work/corpus" "tests/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
    seconds=$((SECONDS - start))
    executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    # The last status line carries the final coverage figures.
    last=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
    corpus=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
    result=ok
    if [ "$status" -ne 0 ]; then
        result="FAILED, see $log and $work/artifacts"
        failed=1
    fi
    printf '%-14s %12s %9s %6s %7s %8s %7s  %s\n' "$target" "${executed:--}" "${rate:--}" \
        "${cov:--}" "${ft:--}" "${corpus:--}" "$seconds" "$result"
done
exit "$failed"
