#!/bin/sh
# Runs every fuzz target for a bounded time, each from a small seed corpus of shipped files, and
# prints each target's executions per second. Exits 1 if any target found a crash (its input
# is kept in <build>/fuzz/crashes/).
#
#   tests/fuzz/run.sh BUILD_DIR SECONDS
set -u
build=$1
seconds=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$build/fuzz
mkdir -p "$out/crashes" "$out/logs"

# seeds TARGET FILE...: copies the files into a fresh seed folder for TARGET.
seeds() {
    target=$1
    shift
    dir=$out/seeds/$target
    rm -rf "$dir"
    mkdir -p "$dir"
    for f in "$@"; do
        if [ -f "$f" ]; then
            cp "$f" "$dir/$(printf '%s' "${f#"$root"/}" | tr '/ ' '__')"
        fi
    done
}

art=$root/content/generated/art
seeds scene "$root"/content/scenes/*.json
seeds template $(find "$root/content/templates" -name '*.json' | sort)
seeds map "$root"/content/LevelMap/*/*.tmj
seeds tileset "$art"/*.tsj
seeds atlas $(ls "$art"/*.json | grep -v '/index.json$')
seeds inputscript "$root"/content/demo/*.input
seeds settings "$root/content/settings.json"

failed=0
summary=""
for target in scene template map tileset atlas inputscript settings; do
    corpus=$out/corpus/$target
    log=$out/logs/$target.log
    mkdir -p "$corpus"
    echo "fuzz_$target: $seconds s"
    "$out/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$out/crashes/$target-" \
        "$corpus" "$out/seeds/$target" >"$log" 2>&1
    status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    if [ "$status" -ne 0 ]; then
        failed=1
        result="FAILED (exit $status; see $log)"
    else
        result="no crash"
    fi
    summary="$summary$(printf '%-12s %10s runs %8s exec/s  %s' "$target" "${runs:-?}" \
        "${rate:-?}" "$result")
"
done
echo
echo "fuzz target      runs in ${seconds} s     exec/s  result"
printf '%s' "$summary"
exit $failed
