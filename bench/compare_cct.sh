#!/usr/bin/env bash
# The correlated colour temperature against "Y x y" on the same 1,000,000 light sources near the
# Planckian locus, one thread each: the CCT's table look-up and interpolation beside the plainest
# end equation, both behind the same parsing and printing.
#
#   bench/compare_cct.sh [BUILD_DIR]        (RUNS=n rounds, 9 unless told)
#
# Each round runs both one after the other; the figures are the medians over the rounds.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$repo/build}" && pwd)"
runs="${RUNS:-9}"
rows=1000000
convert="$build/tintovar-convert"
[[ -x "$convert" ]] || { echo "compare_cct: $convert not built" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Sources from 2,000 to 25,000 K at Duv from -0.01 to 0.01, dim enough to be valid colours (near
# 1,500 K the locus runs close to the spectrum locus, where a positive Duv leaves it).
awk -v n="$rows" 'BEGIN { srand(7); for (i = 0; i < n; ++i)
        printf "%.3f,%.1f,%.4f\n", 5 + 40 * rand(), 2000 * exp(rand() * log(12.5)),
                                   0.02 * rand() - 0.01 }' > "$work/data-sheets.csv"
# The csv's last column is the row's status, empty for a converted row: X, Y, Z are the first three.
"$convert" --observer 2 --illuminant self --from cct --to xyz --format csv --decimals 6 \
    < "$work/data-sheets.csv" | tail -n +2 | cut -d, -f1-3 > "$work/sources.csv"

milliseconds() {
    local start end
    start=$(date +%s%N)
    "$convert" --observer 2 --illuminant self --jobs 1 "$@" < "$work/sources.csv" > /dev/null
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}

cct=() yxy=() ratios=()
for ((run = 0; run < runs; ++run)); do
    c=$(milliseconds --to cct)
    y=$(milliseconds --to yxy)
    cct+=("$c") yxy+=("$y")
    ratios+=("$(awk -v c="$c" -v y="$y" 'BEGIN { printf "%.3f", c / y }')")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "compare_cct: $rows light sources, one thread, medians of $runs rounds"
echo "  X Y Z -> Y x y     $(median "${yxy[@]}") ms"
echo "  X Y Z -> CCT Duv   $(median "${cct[@]}") ms   ratio $(median "${ratios[@]}") (target <= 2.0)"
