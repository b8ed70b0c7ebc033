#!/usr/bin/env bash
# Runs each benchmark of the filter in a fresh process, one iteration each, as a user meets it:
#   bench/cold.sh BUILD_DIR FILTER [RUNS] [EXECUTABLE]
# e.g. bench/cold.sh build-release 'BM_AmountEditedThenPosted|BM_WholePosting' 3
# The window benchmarks run under a display:
#   xvfb-run -a bench/cold.sh build-release BM_ImportIntoNewJournalsWithWindow 1 velGuiBench
set -euo pipefail
build=$1
filter=$2
runs=${3:-3}
bench="$build/bench/${4:-velBench}"
for name in $("$bench" --benchmark_list_tests --benchmark_filter="$filter"); do
    for _ in $(seq "$runs"); do
        "$bench" --benchmark_filter="^${name}\$" --benchmark_min_time=0 \
            --benchmark_format=csv 2>/dev/null | awk -F, -v n="$name" 'NR>1 { print n "," $3 }'
    done
done
