#!/usr/bin/env bash
# The real program under a virtual X server, worked as a user would: three values typed, the
# 2° observer and an end equation picked, Convert clicked, the result copied out of the box;
# closed through the "Exit Tintovar ?" question, then started again to see the choices restored,
# a conversion by Enter in a field that its rule corrects, and the report saved and read back.
# Then the difference tab: the fields taken as the standard, a sample converted against it with
# a tolerance, and the standard still there after a restart. Last a spectrum file opened
# through "Sp&ectrum…", its second sample picked, the fields read back and converted.
# Expected lines come from the command-line tool, which must write the very same text. With
# SCREENSHOT_DIR set, the screen is saved there at each spectrum dialog (needs import).
#
# Usage: end_to_end.sh PATH/TO/tintovar PATH/TO/tintovar-convert
# Exits 77 (skipped) when Xvfb, xdotool or xclip is missing.
set -euo pipefail

program=$1
converter=$2

source "$(dirname "$0")/xvfb_session.sh"
require_tools Xvfb xdotool xclip

# Settings of this run only, kept from the first start to the second.
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME"
settings=$XDG_CONFIG_HOME/Tintovar/Tintovar.conf
start_display

# Selects the whole result box and copies it; the program must still run to hand it over.
copied_report() {
    click 460 440
    xdotool key ctrl+a ctrl+c
    sleep 0.3
    xclip -selection clipboard -o | od -An -c
}

expect_report() {
    local expected actual
    expected=$(printf '%s\r\n' "$1" | od -An -c)
    for _ in $(seq 10); do
        actual=$(copied_report)
        [[ "$actual" == "$expected" ]] && return 0
        sleep 0.3
    done
    fail "result box holds [$actual], expected [$expected]"
}

# First run: 20 10 70, the 2° observer, "L* a* b*" on the colour tab.
start_program
xdotool type --delay 20 20                               # Text1 has the focus, its text selected
type_into 276 433 10                                     # Text2
type_into 276 473 70                                     # Text3
click 66 256                                             # opt2Deg
click 456 226                                            # cboColor opens
xdotool key Down Down Return                             # X Y Z, Y x y, L* a* b*
sleep 0.3
click 516 296                                            # &Convert
expect_report "$("$converter" --observer 2 --to lab 20 10 70)"
close_through_question

[[ -f "$settings" ]] || fail "closing wrote no settings"
grep -qx 'Observer=False' "$settings" || fail "observer not stored: $(cat "$settings")"
grep -qx 'EndEquationColor=L\* a\* b\*' "$settings" || fail "end equation not stored: $(cat "$settings")"

# Second run: the fields start at 10 10 10; the restored observer and end equation show in the line.
start_program
click 516 296
restored=$("$converter" --observer 2 --to lab 10 10 10)
[[ "$restored" != "$("$converter" --observer 10 --to lab 10 10 10)" ]] || fail "the observers agree"
expect_report "$restored"

# Enter in a field converts what the fields show: under "L* a* b*" the rule turns L* 0 into 1
# before the line is computed, not after.
click 176 330                                            # cboShow opens
xdotool key Home Down Down Return                        # X Y Z, Y x y, L* a* b*
sleep 0.3
type_into 276 393 0                                      # Text1
xdotool key Return
expect_report "$restored"$'\r\n'"$("$converter" --observer 2 --from lab --to lab 1 10 10)"

# "Save Report As…" from the box's context menu writes both lines as CSV rows with their
# conditions; the results are the converter's, with their names.
report_row() {  # TYPED CONDITIONS CONVERTER-OPTIONS...: the row of one conversion
    local typed=$1 row=$2 names values i
    shift 2
    { IFS=, read -ra names; IFS=, read -ra values; } < \
        <("$converter" --format csv "$@" <<< "$typed")
    # The converter's last column, status, is empty for a converted row, and no result.
    for i in "${!names[@]}"; do
        [[ ${names[$i]} == status ]] || row+=",${names[$i]},${values[$i]}"
    done
    printf '%s\r\n' "$row"
}
# KEYS TITLE PATH: the entry the keys choose in the box's context menu opens the file dialog
# of that title, which saves to the path.
save_from_menu() {
    local dialog=""
    # A slow run (the sanitized build) may not show the menu before the keys arrive; then no
    # dialog opens, and the menu is asked for again.
    for _ in 1 2 3; do
        xdotool mousemove --window "$window" 460 440 click 3   # the box's context menu
        sleep 0.5
        xdotool key $1
        dialog=$(shown_window "$2") && [[ -n $dialog ]] && break
        xdotool key Escape
    done
    [[ -n $dialog ]] || fail "no $2 dialog"
    xdotool windowfocus --sync "$dialog"
    sleep 0.3
    xdotool key ctrl+a
    xdotool type --delay 10 "$3"
    xdotool key Return
    for _ in $(seq 20); do [[ -s "$3" ]] && break; sleep 0.2; done
    [[ -s "$3" ]] || fail "no report saved as $3"
}
saved=$work/report.csv
save_from_menu "Up Up Up Return" "Save Report As" "$saved"   # before the PDF and Print
header="Observer,Illuminant,Start Equation,Value 1,Value 2,Value 3,End Equation,"
header+="Result 1 Name,Result 1,Result 2 Name,Result 2,Result 3 Name,Result 3"
{
    printf '\xef\xbb\xbf%s\r\n' "$header"                   # after the byte-order mark
    report_row "10 10 10" "2°,D65,X Y Z,10,10,10,L* a* b*" --observer 2 --to lab
    report_row "1 10 10" "2°,D65,L* a* b*,1,10,10,L* a* b*" --observer 2 --from lab --to lab
} > "$work/expected.csv"
cmp -s "$saved" "$work/expected.csv" ||
    fail "saved report holds [$(cat "$saved")], expected [$(cat "$work/expected.csv")]"

# "Save Report as PDF…", by its access key, writes the same lines as a PDF report; its text is
# compared without blanks, which pdftotext finds or not by the gaps between letters.
pdf=$work/report.pdf
save_from_menu p "Save Report as PDF" "$pdf"
text=$(pdftotext -layout "$pdf" - | tr -d ' ')
for line in "12°D65XYZ101010L*a*b*" "22°D65L*a*b*11010L*a*b*"; do
    [[ $text == *"$line"* ]] || fail "the PDF report lacks [$line]: $text"
done
close_through_question

# Third run: on the difference tab the fields, 10 10 10 in the restored "L* a* b*", become the
# standard; L* 12 is the sample, judged against a tolerance of 1.
start_program
click 519 181                                            # &Difference
click 532 206                                            # S&tandard
type_into 276 393 12                                     # Text1, L*
type_into 432 229 1                                      # the tolerance
click 516 296                                            # &Convert
difference=$("$converter" --observer 2 --from lab --to deab --standard 10 10 10 --tolerance 1 \
    12 10 10 || true)
[[ "$difference" == *$'\t Fail' ]] || fail "no verdict in [$difference]"
expect_report "$difference"
close_through_question
grep -qx 'DifferenceStandard=.*' "$settings" || fail "standard not stored: $(cat "$settings")"

# Fourth run: the difference tab, the standard and the tolerance come back; only L* is typed again.
start_program
click 276 433                                            # Text2 first: Text1 starts with the focus
type_into 276 393 12
click 516 296
expect_report "$difference"
close_through_question

# Fifth run: a white and a grey from 400 to 700 nm every 10 nm, read on the colour tab; the grey
# under D65 and 2° is half the white.
start_program
click 370 180                                            # C&olor
spectra=$work/two_samples.csv
{
    printf 'name'; for nm in $(seq 400 10 700); do printf ',%snm' "$nm"; done; echo
    printf 'white'; for _ in $(seq 31); do printf ',100'; done; echo
    printf 'grey'; for _ in $(seq 31); do printf ',50'; done; echo
} > "$spectra"
click 404 296                                            # C&lear
click 260 512                                            # Sp&ectrum…
open_in_file_dialog "$spectra"
focus_dialog Spectrum                                    # the list of the file's samples
screenshot sample_list
xdotool key Down Return                                  # white, grey
sleep 0.3
xdotool windowfocus --sync "$window"
fields="$(field_text 276 393) $(field_text 276 433) $(field_text 276 473)"
screenshot spectrum_read
[[ "$fields" == "47.52 50 54.445" ]] || fail "the spectrum gave the fields [$fields]"
click 516 296
expect_report "$("$converter" --observer 2 --to lab 47.52 50 54.445)"
close_through_question
echo "PASSED: typed, converted, copied, closed, restored, converted by Enter and saved; a"
echo "difference against a standard, restored too; a spectrum read and converted"
