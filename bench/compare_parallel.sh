#!/usr/bin/env bash
# A batch on every CPU: 10,000,000 generated rows of X, Y, Z to "L* a* b*" with --jobs N (N the
# number of CPUs) into a file and into /dev/null, against the machine's own ceiling, N
# independent one-thread runs side by side, each on its share of the rows; one thread alone; and
# the disk's own ceiling: the same output bytes copied into a file beside it and flushed to the
# disk (cat out > copy; sync of that file, as the batch flushes its output before naming it).
# The row generator lives in ../shared/bench beside the repository (or in FLOOR_DIR); without it
# this comparison is skipped.
#
#   bench/compare_parallel.sh [BUILD_DIR]        (RUNS=n rounds, 5 unless told; ROWS=n rows)
#
# Each round runs every case one after the other; the figures are the medians over the rounds,
# of the times and of each round's ratios.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$repo/build}" && pwd)"
shared="${FLOOR_DIR:-$repo/../shared/bench}"
runs="${RUNS:-5}"
rows="${ROWS:-10000000}"
jobs="$(nproc)"

if [[ ! -f "$shared/gen_xyz.py" ]]; then
    echo "compare_parallel: no row generator in $shared; skipped"
    exit 0
fi
command -v python3 > /dev/null || { echo "compare_parallel: python3 not found; skipped"; exit 0; }
convert="$build/tintovar-convert"
[[ -x "$convert" ]] || { echo "compare_parallel: $convert not built" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$shared/gen_xyz.py" "$rows" > "$work/xyz.csv"
split -n "l/$jobs" -d -a 3 "$work/xyz.csv" "$work/share."

# Milliseconds of a command; a batch with rows out of bounds ends with status 1.
milliseconds() {
    local start end
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1 || true
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}
intoFile() { "$convert" --to lab --jobs "$jobs" --input "$work/xyz.csv" --output "$work/out.txt"; }
intoNull() { "$convert" --to lab --jobs "$jobs" --input "$work/xyz.csv" --output /dev/null; }
oneThread() { "$convert" --to lab --jobs 1 --input "$work/xyz.csv" --output /dev/null; }
copyToDisk() { cat "$work/out.txt" > "$work/copy.txt" && sync "$work/copy.txt"; }
ceiling() {
    local share
    for share in "$work"/share.*; do
        "$convert" --to lab --jobs 1 --input "$share" --output /dev/null &
    done
    wait
}

# The output file of a first run, for the disk's ceiling of every round.
intoFile > /dev/null 2>&1 || true
bytes=$(stat -c %s "$work/out.txt")
mv "$work/out.txt" "$work/out.first"
rounds=()
for ((run = 0; run < runs; ++run)); do
    file=$(milliseconds intoFile)
    null=$(milliseconds intoNull)
    side=$(milliseconds ceiling)
    one=$(milliseconds oneThread)
    cmp -s "$work/out.txt" "$work/out.first" ||
        { echo "compare_parallel: the output differs between runs" >&2; exit 1; }
    disk=$(milliseconds copyToDisk)
    rm -f "$work/out.txt" "$work/copy.txt"
    rounds+=("$file $null $side $one $disk")
done

printf '%s\n' "${rounds[@]}" | awk -v rows="$rows" -v runs="$runs" -v jobs="$jobs" \
    -v bytes="$bytes" '
function median(values, n,    i, j, t) {
    for (i = 2; i <= n; ++i)
        for (j = i; j > 1 && values[j - 1] > values[j]; --j) {
            t = values[j]; values[j] = values[j - 1]; values[j - 1] = t
        }
    return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
}
function rate(ms) { return rows / ms / 1000 }
function verdict(ok) { return ok ? "met" : "MISSED" }
{
    file[NR] = $1; null[NR] = $2; side[NR] = $3; one[NR] = $4; disk[NR] = $5
    ofDisk[NR] = $5 / $1
    ofNull[NR] = $2 / $1; ofCeiling[NR] = $3 / $1; nullOfCeiling[NR] = $3 / $2
    speedUp[NR] = $4 / $1; nullUp[NR] = $4 / $2; ceilingUp[NR] = $4 / $3
}
END {
    printf "%d rows of X Y Z to \"L* a* b*\" on %d CPUs; medians of %d rounds\n", rows, jobs, runs
    printf "  %-34s %6d ms  %6.2f M rows/s  %5.2f x one thread\n", "--jobs " jobs " into a file",
           median(file, NR), rate(median(file, NR)), median(speedUp, NR)
    printf "  %-34s %6d ms  %6.2f M rows/s  %5.2f x one thread\n",
           "--jobs " jobs " into /dev/null", median(null, NR), rate(median(null, NR)),
           median(nullUp, NR)
    printf "  %-34s %6d ms  %6.2f M rows/s  %5.2f x one thread\n",
           jobs " one-thread runs side by side", median(side, NR), rate(median(side, NR)),
           median(ceilingUp, NR)
    printf "  %-34s %6d ms  %6.2f M rows/s\n", "--jobs 1", median(one, NR), rate(median(one, NR))
    printf "  %-34s %6d ms  (%d MB copied by cat and flushed to the disk by sync)\n",
           "the disk alone", median(disk, NR), bytes / 1000000
    r = median(ofNull, NR); c = median(ofCeiling, NR)
    printf "  into a file:     %4.2f x the rate into /dev/null (target >= 0.95: %s)\n", r,
           verdict(r >= 0.95)
    printf "  into a file:     %4.2f x the ceiling rate       (target >= 0.90: %s)\n", c,
           verdict(c >= 0.90)
    d = median(ofDisk, NR)
    printf "  into a file:     %4.2f x the disk rate           (target >= 0.90: %s)\n", d,
           verdict(d >= 0.90)
    printf "  into /dev/null:  %4.2f x the ceiling rate\n", median(nullOfCeiling, NR)
}'
