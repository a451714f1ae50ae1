#!/usr/bin/env bash
# A batch on every CPU: 10,000,000 generated rows of X, Y, Z to "L* a* b*" with --jobs N (N the
# number of CPUs) into a file and into /dev/null, against the machine's own ceiling, N
# independent one-thread runs side by side, each on its share of the rows; one thread alone; and
# the disk's own ceiling: the same output bytes copied into a file beside it and flushed to the
# disk (cat out > copy; sync of that file, as the batch flushes its output before naming it).
# The row generator lives in ../shared/bench beside the repository (or in FLOOR_DIR); without it
# this comparison is skipped.
#
#   bench/compare_parallel.sh [BUILD_DIR]   (RUNS=n rounds, 5 unless told; PAIRS=n rounds against
#                                            the disk, 15 unless told; ROWS=n rows)
#
# Each round runs every case one after the other; the figures are the medians over the rounds,
# of the times and of each round's ratios. The disk's rate swings with whatever else the machine
# writes, so the batch into a file and the copy run in rounds of their own, back to back, the one
# that goes first taking turns. Before every case that flushes to the disk, whatever is still dirty
# in the page cache is flushed, so that no case pays for another's pages or for the rest of the
# machine's, and the inputs are read once ahead, so that every case reads from memory. Those rounds give the spread of their ratios beside the median, and the
# load of the machine before and after.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$repo/build}" && pwd)"
shared="${FLOOR_DIR:-$repo/../shared/bench}"
runs="${RUNS:-5}"
pairs="${PAIRS:-15}"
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
copyToDisk() { cat "$work/out.first" > "$work/copy.txt" && sync "$work/copy.txt"; }
ceiling() {
    local share
    for share in "$work"/share.*; do
        "$convert" --to lab --jobs 1 --input "$share" --output /dev/null &
    done
    wait
}

# The output file of a first run, compared with every later one and copied for the disk's
# ceiling; both inputs read once, so that every case finds them in memory.
intoFile > /dev/null 2>&1 || true
bytes=$(stat -c %s "$work/out.txt")
mv "$work/out.txt" "$work/out.first"
cat "$work/xyz.csv" "$work/out.first" > /dev/null
sameOutput() {
    cmp -s "$work/out.txt" "$work/out.first" ||
        { echo "compare_parallel: the output differs between runs" >&2; exit 1; }
}
# A flush to the disk commits the file system's journal, which may first have to write what other
# files left in the same transaction: every case that flushes starts after a sync, untimed.
flushedFirst() { sync; milliseconds "$@"; }
rounds=()
for ((run = 0; run < runs; ++run)); do
    file=$(flushedFirst intoFile)
    sameOutput
    rm -f "$work/out.txt"
    null=$(milliseconds intoNull)
    side=$(milliseconds ceiling)
    one=$(milliseconds oneThread)
    rounds+=("$file $null $side $one")
done

# The batch into a file against the copy, back to back.
loadBefore=$(cut -d ' ' -f 1 /proc/loadavg)
against=()
for ((run = 0; run < pairs; ++run)); do
    if ((run % 2 == 0)); then
        file=$(flushedFirst intoFile)
        disk=$(flushedFirst copyToDisk)
    else
        disk=$(flushedFirst copyToDisk)
        file=$(flushedFirst intoFile)
    fi
    sameOutput
    rm -f "$work/out.txt" "$work/copy.txt"
    against+=("$file $disk")
done
loadAfter=$(cut -d ' ' -f 1 /proc/loadavg)

# Quartile q of n values (0 the lowest, 2 the median, 4 the highest), read between the two nearest
# values where it falls between them; the values are left sorted.
figures='
function sorted(values, n,    i, j, t) {
    for (i = 2; i <= n; ++i)
        for (j = i; j > 1 && values[j - 1] > values[j]; --j) {
            t = values[j]; values[j] = values[j - 1]; values[j - 1] = t
        }
}
function quartile(values, n, q,    at, low) {
    sorted(values, n)
    at = 1 + (n - 1) * q / 4; low = int(at)
    return low < n ? values[low] + (at - low) * (values[low + 1] - values[low]) : values[n]
}
function median(values, n) { return quartile(values, n, 2) }
function rate(ms) { return rows / ms / 1000 }
function verdict(ok) { return ok ? "met" : "MISSED" }
'

printf '%s\n' "${rounds[@]}" | awk -v rows="$rows" -v runs="$runs" -v jobs="$jobs" "$figures"'
{
    file[NR] = $1; null[NR] = $2; side[NR] = $3; one[NR] = $4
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
    r = median(ofNull, NR); c = median(ofCeiling, NR)
    printf "  into a file:     %4.2f x the rate into /dev/null (target >= 0.95: %s)\n", r,
           verdict(r >= 0.95)
    printf "  into a file:     %4.2f x the ceiling rate       (target >= 0.90: %s)\n", c,
           verdict(c >= 0.90)
    printf "  into /dev/null:  %4.2f x the ceiling rate\n", median(nullOfCeiling, NR)
}'

printf '%s\n' "${against[@]}" | awk -v rows="$rows" -v pairs="$pairs" -v jobs="$jobs" \
    -v bytes="$bytes" -v before="$loadBefore" -v after="$loadAfter" "$figures"'
{ file[NR] = $1; disk[NR] = $2; ofDisk[NR] = $2 / $1; met += ofDisk[NR] >= 0.90 }
END {
    printf "Against the disk: %d rounds back to back, each case after a sync;", pairs
    printf " load %s before, %s after\n", before, after
    printf "  %-34s %6d ms  (%d .. %d)\n", "--jobs " jobs " into a file", median(file, NR),
           quartile(file, NR, 0), quartile(file, NR, 4)
    printf "  %-34s %6d ms  (%d .. %d; %d MB copied by cat and flushed by sync)\n",
           "the disk alone", median(disk, NR), quartile(disk, NR, 0), quartile(disk, NR, 4),
           bytes / 1000000
    d = median(ofDisk, NR)
    printf "  into a file:     %4.2f x the disk rate           (target >= 0.90: %s)\n", d,
           verdict(d >= 0.90)
    printf "    the rounds'"'"' ratios: lowest %4.2f, quartiles %4.2f %4.2f %4.2f, highest %4.2f;",
           quartile(ofDisk, NR, 0), quartile(ofDisk, NR, 1), d, quartile(ofDisk, NR, 3),
           quartile(ofDisk, NR, 4)
    printf " %d of %d >= 0.90\n", met, NR
    if (before + 0 > jobs / 4 || after + 0 > jobs / 4)
        printf "  %s\n  %s\n", "the machine was busy (load above a quarter of its CPUs): the batch",
               "shares every CPU with the load, the copy needs one; judge on a quieter run"
}'
