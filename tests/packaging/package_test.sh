#!/usr/bin/env bash
# Builds the Debian package from the build folder, unpacks it into a temporary root and runs what
# it holds from there: both programs (the window briefly, offscreen), the Python module, the
# SQLite extension, the manual pages and the bash completion; then lintian, which must find no
# error and no warning. Arguments: the build folder, the Python interpreter of the build, and the variables
# that Python and sqlite3 need to load a sanitized build's objects (may be empty).
set -euo pipefail
build=$1 python=$2
read -r -a loader <<< "${3:-}"
work=$(mktemp -d)
trap 'kill "${window:-}" 2> /dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" > /dev/null
version=$("$build/tintovar-convert" --version | cut -d' ' -f2)
deb=$work/out/tintovar_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "no $(basename "$deb") among: $(ls "$work/out")"
root=$work/root
dpkg-deb -x "$deb" "$root"

for file in usr/bin/tintovar usr/bin/tintovar-convert usr/share/applications/tintovar.desktop \
            usr/share/icons/hicolor/scalable/apps/tintovar.svg usr/lib/tintovar/sqlite/tintovar.so \
            usr/lib/tintovar/plot/libtintovar_plot.so \
            usr/lib/python3/dist-packages/tintovar/__init__.py \
            usr/lib/python3/dist-packages/tintovar/dask.py \
            usr/share/man/man1/tintovar.1.gz usr/share/man/man1/tintovar-convert.1.gz \
            usr/share/bash-completion/completions/tintovar-convert \
            usr/share/doc/tintovar/copyright usr/share/doc/tintovar/changelog.gz; do
    [[ -f $root/$file ]] || fail "the package lacks /$file"
done
compgen -G "$root/usr/lib/python3/dist-packages/tintovar/_tintovar.*.so" > /dev/null ||
    fail "the package lacks the Python extension"
if dpkg-deb -c "$deb" | grep -E 'include/|\.a$|cmake/'; then
    fail "the package holds the C++ development files"
fi

expected=$'Y: 10.0\t x: 0.2000\t y: 0.1000'
line=$("$root/usr/bin/tintovar-convert" --observer 2 --to yxy 20 10 70)
[[ $line == "$expected" ]] || fail "tintovar-convert printed '$line'"

# The picture of a batch, drawn by the plotting module that the package carries.
printf '20,10,70\n' | "$root/usr/bin/tintovar-convert" --plot "$work/plot.svg" > /dev/null ||
    fail "tintovar-convert --plot failed"
grep -q '<svg' "$work/plot.svg" || fail "tintovar-convert --plot wrote no SVG"

line=$(env "${loader[@]}" "$python" -c "
import sys
sys.path.insert(0, '$root/usr/lib/python3/dist-packages')
import tintovar
assert tintovar.__file__.startswith('$root'), tintovar.__file__
print(tintovar.convert([[20, 10, 70]], end='yxy', observer=2).lines()[0])")
[[ $line == "$expected" ]] || fail "the Python module printed '$line'"

line=$(env "${loader[@]}" sqlite3 :memory: ".load $root/usr/lib/tintovar/sqlite/tintovar" \
               "SELECT tintovar('xyz', 'yxy', 20, 10, 70, 2, 'D65');")
[[ $line == "$expected" ]] || fail "the SQLite extension gave '$line'"

# The window: still running after two seconds, with nothing in an error log.
mkdir -p "$work/home" -m 700 "$work/runtime"
HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_STATE_HOME=$work/home/.local/state \
    XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen \
    "$root/usr/bin/tintovar" > "$work/window.log" 2>&1 &
window=$!
sleep 2
kill -0 "$window" 2> /dev/null || fail "the window ended at once: $(cat "$work/window.log")"
kill "$window"
wait "$window" || true
for log in "$root/usr/bin/Error.log" "$work/home/.local/state/Tintovar/Error.log"; do
    [[ ! -e $log ]] || fail "the window logged: $(cat "$log")"
done

zcat "$root/usr/share/man/man1/tintovar-convert.1.gz" | grep -qF '\fB\-\-illuminant\fR NAME' ||
    fail "tintovar-convert(1) lacks the options"
# Each form of the command line on a line of its own, and examples of a batch, a difference with
# a tolerance and spectra.
manual=$(zcat "$root/usr/share/man/man1/tintovar-convert.1.gz")
[[ $(grep -c '^\.br$' <<< "$manual") -ge 4 ]] && grep -qxF '.B tintovar\-convert \-\-help' <<< "$manual" ||
    fail "tintovar-convert(1) runs the forms of its command line together"
for example in '\-\-input measurements.csv' '\-\-tolerance 1.5' '\-\-from spectrum \-\-observer'; do
    sed -n '/^\.SH EXAMPLES/,/^\.SH/p' <<< "$manual" | grep -qF -- "$example" ||
        fail "tintovar-convert(1) lacks the example with $example"
done
zcat "$root/usr/share/man/man1/tintovar.1.gz" | grep -q '^\.SH DESCRIPTION' ||
    fail "tintovar(1) lacks its description"

# The completion, with the unpacked tintovar-convert first on the path.
complete_line() {
    PATH=$root/usr/bin:$PATH bash -c '
        source "$1"; shift
        COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _tintovar_convert
        printf "%s\n" "${COMPREPLY[@]}"' _ \
        "$root/usr/share/bash-completion/completions/tintovar-convert" "$@"
}
offers() { grep -qxF -- "$1" <<< "$2" || fail "completion of '${*:3}' lacks $1: $2"; }
refuses() { ! grep -qxF -- "$1" <<< "$2" || fail "completion of '${*:3}' offers $1"; }
words=(tintovar-convert --to L); got=$(complete_line "${words[@]}")
offers "'L* a* b*'" "$got" "${words[@]}"; offers "'L* u* v*'" "$got" "${words[@]}"
words=(tintovar-convert --to l); got=$(complete_line "${words[@]}")
offers lab "$got" "${words[@]}"; offers luv "$got" "${words[@]}"
words=(tintovar-convert --from W); got=$(complete_line "${words[@]}")
offers "'W(Ganz) T(Ganz-Griesser)'" "$got" "${words[@]}"
refuses "'W(Uchida)'" "$got" "${words[@]}"
words=(tintovar-convert --illuminant A --from W); got=$(complete_line "${words[@]}")
refuses "'W(Ganz) T(Ganz-Griesser)'" "$got" "${words[@]}"
words=(tintovar-convert --illuminant D); got=$(complete_line "${words[@]}")
[[ $got == $'D65\nD50\nD55\nD75' ]] || fail "illuminants starting with D: $got"
words=(tintovar-convert --obs); got=$(complete_line "${words[@]}")
[[ $got == --observer ]] || fail "options starting with --obs: $got"
# Every option of --help, those of a batch of spectra included, and --help itself.
words=(tintovar-convert --standard-r); got=$(complete_line "${words[@]}")
[[ $got == --standard-row ]] || fail "options starting with --standard-r: $got"
words=(tintovar-convert --he); got=$(complete_line "${words[@]}")
[[ $got == --help ]] || fail "options starting with --he: $got"
words=(tintovar-convert --from s); got=$(complete_line "${words[@]}")
offers spectrum "$got" "${words[@]}"; offers srgb "$got" "${words[@]}"
words=(tintovar-convert --to d); got=$(complete_line "${words[@]}")
offers de00 "$got" "${words[@]}"; refuses spectrum "$got" "${words[@]}"
# An option's own value is no place for options or files.
words=(tintovar-convert --tolerance -); got=$(complete_line "${words[@]}")
[[ -z $got ]] || fail "completion after --tolerance offers: $got"
# Pictures and reports: files of their kind, and folders to look in.
mkdir -p "$work/files/folder"
touch "$work/files/a.svg" "$work/files/b.png" "$work/files/c.csv" "$work/files/d.pdf"
words=(tintovar-convert --plot "$work/files/"); got=$(complete_line "${words[@]}")
for name in a.svg b.png folder; do offers "$work/files/$name" "$got" "${words[@]}"; done
for name in c.csv d.pdf; do refuses "$work/files/$name" "$got" "${words[@]}"; done
words=(tintovar-convert --report "$work/files/"); got=$(complete_line "${words[@]}")
offers "$work/files/d.pdf" "$got" "${words[@]}"; refuses "$work/files/a.svg" "$got" "${words[@]}"

dpkg-deb -f "$deb" Recommends | grep -qx bash-completion ||
    fail "the package does not recommend bash-completion"

# lintian at its default level: no error and no warning, so no tag at all.
said=$(lintian "$deb" 2>&1 | grep -v 'running with root privileges' || true)
[[ -z $said ]] || fail "lintian says: $said"
lintian --fail-on error,warning "$deb" > /dev/null 2>&1 || fail "lintian failed"
