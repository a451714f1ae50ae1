#!/usr/bin/env bash
# Every start equation to every end equation on one thread, against the parse-and-print floor on
# the same rows. The rows of each start are the generated X, Y, Z converted into it (the ones a
# start cannot take, out of bounds or failed, left out, the others repeated up to the row count);
# each pair is timed on that start's rows, beside the floor reading those very rows. The floor and the row generator live in
# ../shared/bench beside the repository (or in FLOOR_DIR); without them this comparison is
# skipped.
#
#   bench/compare_ends.sh [BUILD_DIR]   (RUNS=n rounds, 3 unless told; ROWS=n, 1000000;
#                                        STARTS="xyz lab ..." and ENDS="rgb cct ..." to narrow)
#
# Each round runs every pair of a start one after the other, after that start's floor; the figures
# are the medians over the rounds of the times and of each round's ratio. The target is the
# floor's time (0.7 of it for X, Y, Z to L* a* b*); the differences are timed against a standard,
# with the same target.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$repo/build}" && pwd)"
shared="${FLOOR_DIR:-$repo/../shared/bench}"
runs="${RUNS:-3}"
rows="${ROWS:-1000000}"

if [[ ! -f "$shared/floor.cpp" || ! -f "$shared/gen_xyz.py" ]]; then
    echo "compare_ends: no floor in $shared; skipped"
    exit 0
fi
for tool in g++ python3; do
    command -v "$tool" > /dev/null || { echo "compare_ends: $tool not found; skipped"; exit 0; }
done
convert="$build/tintovar-convert"
[[ -x "$convert" ]] || { echo "compare_ends: $convert not built" >&2; exit 1; }

# "ywcpe" is a start only; its rows are those of "Y Wd Pe" whose colour has a complementary
# wavelength, and are made below from the line format, which names them "Wc".
starts=(${STARTS:-xyz yxy lab hunterlab rxryrz rgb srgb ywdpe ywcpe cct cie ganz})
ends=(${ENDS:-xyz yxy lab luv hunterlab rxryrz rgb srgb ywdpe chromahue cct cctrobertson cie ganz
      uchida berger stensby hunter astm croes taube stephansen harrison yellowness yie313
      deab de94 de00 cmc hunterde})

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -O2 -std=c++20 -o "$work/floor" "$shared/floor.cpp"
python3 "$shared/gen_xyz.py" "$rows" > "$work/xyz.csv"

# The rows of a start: its first three value columns, converted rows only, then only those the
# start takes back (most X, Y, Z give a whiteness and tint no sample of that whiteness has), all
# of them again and again up to the row count, so that every start is timed on as many rows.
startRows() {
    madeRows "$1"
    [[ $1 == xyz ]] && return
    local given
    read -r -a given <<< "$(conditions "$1" xyz)"
    paste -d, "$work/$1.csv" <("$convert" "${given[@]}" --from "$1" --to xyz --format csv \
        --jobs 2 < "$work/$1.csv" 2> /dev/null | tail -n +2) |
        awk -F, '$7 == "" && $4 != "" { print $1 "," $2 "," $3 }' > "$work/taken.csv"
    local taken
    taken=$(wc -l < "$work/taken.csv")
    : > "$work/$1.csv"
    [[ $taken -gt 0 ]] || return 0
    for ((copy = 0; copy * taken < rows; ++copy)); do cat "$work/taken.csv"; done |
        head -n "$rows" > "$work/$1.csv" || true
}

madeRows() {
    case $1 in
        xyz) ;;
        ywcpe)
            "$convert" --to ywdpe --jobs 2 < "$work/xyz.csv" 2> /dev/null |
                sed -n 's/^Y: *\([-0-9.]*\)\t* *Wc: *\([-0-9.]*\)\t* *Pe: *\([-0-9.]*\).*/\1,\2,\3/p' \
                > "$work/$1.csv" || true ;;
        cct)
            "$convert" "${selfLuminous[@]}" --to yxy,cct --format csv --jobs 2 < "$work/xyz.csv" \
                2> /dev/null | cut -d, -f1,4,5 | grep -v '[A-Za-z]' | grep -v '^,\|,,\|,$' \
                > "$work/$1.csv" || true ;;
        *)
            "$convert" --to "$1" --format csv --jobs 2 < "$work/xyz.csv" 2> /dev/null |
                cut -d, -f1-3 | grep -v '[A-Za-z]' | grep -v '^,\|,,\|,$' > "$work/$1.csv" || true ;;
    esac
}

# The conditions of a pair: colour temperature wants a light source and the 2° observer.
selfLuminous=(--illuminant self --observer 2)
conditions() {
    case "$1 $2" in
        cct\ * | *\ cct | *\ cctrobertson) echo "${selfLuminous[@]}" ;;
    esac
}

# Milliseconds of one run on an input file, its output thrown away.
milliseconds() {
    local input=$1 start end
    shift
    start=$(date +%s%N)
    "$@" < "$input" > /dev/null 2>&1 || true
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}

# The standard of the differences: the first row of the start's own rows.
results="$work/results"
for from in "${starts[@]}"; do
    startRows "$from"
    n=$(wc -l < "$work/$from.csv")
    [[ "$n" -gt 0 ]] || { echo "compare_ends: no rows for $from" >&2; continue; }
    IFS=, read -r s1 s2 s3 < "$work/$from.csv"
    for ((run = 0; run < runs; ++run)); do
        floor=$(milliseconds "$work/$from.csv" "$work/floor")
        for to in "${ends[@]}"; do
            case $to in
                deab | de94 | de00 | cmc | hunterde) standard=(--standard "$s1" "$s2" "$s3") ;;
                *) standard=() ;;
            esac
            read -r -a given <<< "$(conditions "$from" "$to")"
            pair=("$convert" "${given[@]}" --from "$from" --to "$to" "${standard[@]}" --jobs 1)
            # A pair the tool refuses (exit status 2) is left out.
            status=0
            head -n 10 "$work/$from.csv" | "${pair[@]}" > /dev/null 2>&1 || status=$?
            [[ "$status" -eq 2 ]] && continue
            ms=$(milliseconds "$work/$from.csv" "${pair[@]}")
            echo "$from $to $n $floor $ms" >> "$results"
        done
    done
done

awk -v runs="$runs" '
function median(values, n,    i, j, t) {
    for (i = 2; i <= n; ++i)
        for (j = i; j > 1 && values[j - 1] > values[j]; --j) {
            t = values[j]; values[j] = values[j - 1]; values[j - 1] = t
        }
    return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
}
{
    key = $1 " " $2
    if (!(key in count)) order[++pairs] = key
    k = ++count[key]; rowsOf[key] = $3
    floorMs[key, k] = $4; ms[key, k] = $5; ratio[key, k] = $5 / ($4 > 0 ? $4 : 1)
}
END {
    printf "one thread, medians of %d rounds; ratio = time / the floor on the same rows\n", runs
    printf "  %-10s %-13s %8s %7s %7s %6s %s\n", "from", "to", "rows", "floor", "ms", "ratio",
           "target"
    for (p = 1; p <= pairs; ++p) {
        key = order[p]; n = count[key]
        for (k = 1; k <= n; ++k) { f[k] = floorMs[key, k]; t[k] = ms[key, k]; r[k] = ratio[key, k] }
        split(key, names, " ")
        target = key == "xyz lab" ? 0.7 : 1.0
        rm = median(r, n)
        if (rm > target) ++missed
        printf "  %-10s %-13s %8d %5d ms %4d ms %6.2f <= %.1f %s\n", names[1], names[2],
               rowsOf[key], median(f, n), median(t, n), rm, target, rm <= target ? "met" : "MISSED"
    }
    printf "%d of %d pairs missed\n", missed, pairs
}' "$results"
