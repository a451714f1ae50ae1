#!/usr/bin/env bash
# The parse-and-print floor against tintovar-convert on the same 1,000,000 generated rows of
# X, Y, Z, converted to "L* a* b*": one thread, and two. The floor and the row generator live in
# ../shared/bench beside the repository (or in FLOOR_DIR); without them this comparison is
# skipped.
#
#   bench/compare_floor.sh [BUILD_DIR]        (RUNS=n for the number of runs; the best counts)
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$repo/build}" && pwd)"
shared="${FLOOR_DIR:-$repo/../shared/bench}"
runs="${RUNS:-7}"
rows=1000000

if [[ ! -f "$shared/floor.cpp" || ! -f "$shared/gen_xyz.py" ]]; then
    echo "compare_floor: no floor in $shared; skipped"
    exit 0
fi
for tool in g++ python3; do
    command -v "$tool" > /dev/null || { echo "compare_floor: $tool not found; skipped"; exit 0; }
done
convert="$build/tintovar-convert"
[[ -x "$convert" ]] || { echo "compare_floor: $convert not built" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -O2 -std=c++20 -o "$work/floor" "$shared/floor.cpp"
python3 "$shared/gen_xyz.py" "$rows" > "$work/xyz.csv"

# Every row in gives a row out (some of the generated colours are out of bounds: exit status 1).
lines=$("$convert" --to lab --jobs 2 < "$work/xyz.csv" 2> /dev/null | wc -l) || true
if [[ "$lines" -ne "$rows" ]]; then
    echo "compare_floor: $rows rows in, $lines rows out" >&2
    exit 1
fi

# Milliseconds of one run, its output thrown away.
milliseconds() {
    local start end
    start=$(date +%s%N)
    "$@" < "$work/xyz.csv" > /dev/null 2>&1 || true
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}

# The runs take turns, so that a slow moment of the machine hits all three alike.
best_floor=999999 best_one=999999 best_two=999999
for ((run = 0; run < runs; ++run)); do
    t=$(milliseconds "$work/floor");                     (( t < best_floor )) && best_floor=$t
    t=$(milliseconds "$convert" --to lab --jobs 1);      (( t < best_one )) && best_one=$t
    t=$(milliseconds "$convert" --to lab --jobs 2);      (( t < best_two )) && best_two=$t
done

awk -v rows="$rows" -v runs="$runs" -v floor="$best_floor" -v one="$best_one" -v two="$best_two" '
function rate(ms) { return rows / ms / 1000 }
function verdict(ok) { return ok ? "met" : "MISSED" }
BEGIN {
    printf "%d rows of X Y Z to \"L* a* b*\", text in and out, best of %d runs\n", rows, runs
    printf "  %-28s %6d ms  %5.2f M rows/s\n", "floor", floor, rate(floor)
    printf "  %-28s %6d ms  %5.2f M rows/s  %4.2f x the floor time   (target <= 1.5: %s)\n",
           "tintovar-convert --jobs 1", one, rate(one), one / floor, verdict(one <= 1.5 * floor)
    printf "  %-28s %6d ms  %5.2f M rows/s  %4.2f x the one-thread rate (target >= 1.8: %s)\n",
           "tintovar-convert --jobs 2", two, rate(two), one / two, verdict(one >= 1.8 * two)
}'
