#!/usr/bin/env bash
# The parse-and-print floor against tintovar-convert on the same 1,000,000 generated rows: X, Y, Z
# converted to "L* a* b*" on one thread and on two, to "R G B" on one, and the same rows as
# "L* a* b*" back to X, Y, Z on one (the floor reading those rows too); and on one thread "ΔE00"
# of every row against one standard beside that "L* a* b*". The floor and the row generator live
# in ../shared/bench beside the repository (or in FLOOR_DIR); without them this comparison is
# skipped.
#
#   bench/compare_floor.sh [BUILD_DIR]        (RUNS=n rounds, 9 unless told)
#
# Each round runs every case one after the other, so that they meet the machine in the same
# state; the figures are the medians over the rounds, of the times and of each round's ratios.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$repo/build}" && pwd)"
shared="${FLOOR_DIR:-$repo/../shared/bench}"
runs="${RUNS:-9}"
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
# The same colours as "L* a* b*" rows, the ones out of bounds left out, without the empty status
# column of the converted ones.
"$convert" --to lab --format csv --jobs 2 < "$work/xyz.csv" 2> /dev/null |
    grep -v '[A-Za-z]' | sed 's/,$//' > "$work/lab.csv" || true

# Milliseconds of one run on an input file, its output thrown away.
milliseconds() {
    local input=$1 start end
    shift
    start=$(date +%s%N)
    "$@" < "$input" > /dev/null 2>&1 || true
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}

rounds=()
for ((run = 0; run < runs; ++run)); do
    floor=$(milliseconds "$work/xyz.csv" "$work/floor")
    one=$(milliseconds "$work/xyz.csv" "$convert" --to lab --jobs 1)
    two=$(milliseconds "$work/xyz.csv" "$convert" --to lab --jobs 2)
    rgb=$(milliseconds "$work/xyz.csv" "$convert" --to rgb --jobs 1)
    labFloor=$(milliseconds "$work/lab.csv" "$work/floor")
    lab=$(milliseconds "$work/lab.csv" "$convert" --from lab --to xyz --jobs 1)
    de00=$(milliseconds "$work/xyz.csv" "$convert" --to de00 --standard 80 85 90 --jobs 1)
    rounds+=("$floor $one $two $rgb $labFloor $lab $de00")
done

labRows=$(wc -l < "$work/lab.csv")
printf '%s\n' "${rounds[@]}" | awk -v rows="$rows" -v runs="$runs" -v labRows="$labRows" '
function median(values, n,    i, j, t) {
    for (i = 2; i <= n; ++i)
        for (j = i; j > 1 && values[j - 1] > values[j]; --j) {
            t = values[j]; values[j] = values[j - 1]; values[j - 1] = t
        }
    return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
}
function rate(ms, n) { return n / ms / 1000 }
function verdict(ok) { return ok ? "met" : "MISSED" }
function line(name, ms, n, ratio, what, target) {
    printf "  %-32s %5d ms  %5.2f M rows/s  %4.2f x %s (target %s %.2f: %s)\n", name, ms,
           rate(ms, n), ratio, what, what ~ /rate/ ? ">=" : "<=", target,
           verdict(what ~ /rate/ ? ratio >= target : ratio <= target)
}
{
    floor[NR] = $1; one[NR] = $2; two[NR] = $3; rgb[NR] = $4; labFloor[NR] = $5; lab[NR] = $6
    de00[NR] = $7
    slower[NR] = $2 / $1; faster[NR] = $2 / $3; rgbSlower[NR] = $4 / $1; labSlower[NR] = $6 / $5
    difference[NR] = $7 / $2
}
END {
    printf "%d rows of X Y Z, text in and out; medians of %d rounds\n", rows, runs
    f = median(floor, NR)
    printf "  %-32s %5d ms  %5.2f M rows/s\n", "floor", f, rate(f, rows)
    line("--to lab --jobs 1", median(one, NR), rows, median(slower, NR), "the floor time    ", 0.7)
    line("--to lab --jobs 2", median(two, NR), rows, median(faster, NR), "the one-thread rate",
         1.8)
    line("--to rgb --jobs 1", median(rgb, NR), rows, median(rgbSlower, NR), "the floor time    ",
         1.0)
    line("--to de00 --jobs 1", median(de00, NR), rows, median(difference, NR),
         "the lab time      ", 1.5)
    printf "%d of those rows as \"L* a* b*\"\n", labRows
    printf "  %-32s %5d ms  %5.2f M rows/s\n", "floor", median(labFloor, NR),
           rate(median(labFloor, NR), labRows)
    line("--from lab --to xyz --jobs 1", median(lab, NR), labRows, median(labSlower, NR),
         "the floor time    ", 1.0)
}'
