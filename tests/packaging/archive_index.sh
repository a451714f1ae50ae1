#!/usr/bin/env bash
# Every name in a static library's index is defined by the compiled code of the member the index
# names. With link-time optimisation the members also carry an intermediate form, which lists inline
# functions the compiled code no longer has; a program linked without it (the test programs, a
# consumer of the installed libraries) that meets such a name undefined pulls that member in again
# at the library's next place on its link line, and fails with "multiple definition of ...".
# Arguments: the static libraries.
set -euo pipefail
status=0
for archive in "$@"; do
    # "name in member.o" for every entry of the index.
    index=$(nm --print-armap "$archive" 2> /dev/null |
            awk '/^Archive index:/ { on = 1; next } NF == 0 { on = 0 } on { print $1, $3 }' |
            sort -u)
    [[ -n "$index" ]] || { echo "$archive: no index" >&2; status=1; continue; }
    # "name member.o" for every global or weak name that a member's compiled code defines; readelf
    # reads the object's own symbol table only, never the intermediate form.
    defined=$(readelf --syms --wide "$archive" |
              awk '/^File: / { member = $2; sub(/^.*\(/, "", member); sub(/\)$/, "", member); next }
                   $7 != "UND" && ($5 == "GLOBAL" || $5 == "WEAK" || $5 == "UNIQUE") && $8 != "" {
                       print $8, member }' |
              sort -u)
    missing=$(comm -23 <(echo "$index") <(echo "$defined"))
    if [[ -n "$missing" ]]; then
        echo "$archive: its index names what no member's compiled code defines:" >&2
        head -5 <<< "$missing" | sed 's/^/    /' >&2
        status=1
    fi
done
exit $status
