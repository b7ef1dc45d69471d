#!/usr/bin/env bash
# run_target.sh BINARY WORK NAME SECONDS REGRESSIONS
# Replays the kept regression inputs, then fuzzes from the seeds for SECONDS.
set -euo pipefail
binary=$1 work=$2 name=$3 seconds=$4 regressions=$5
corpus=$work/corpus/$name
mkdir -p "$corpus" "$work/crashes/$name"
if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions" 2>/dev/null)" ]; then
    "$binary" -runs=0 "$regressions"
fi
seeds=$work/seeds/$name
"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -artifact_prefix="$work/crashes/$name/" -print_final_stats=1 "$corpus" "$seeds" 2>&1 |
    tee "$work/$name.log" | grep -E '^(#[0-9]+ +DONE|Done|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY)' || true
exit "${PIPESTATUS[0]}"
