#!/bin/sh
# Runs a suite under the locale it is meant to test: LOCALE COMMAND [ARGUMENT...]. Where the C
# library cannot set that locale, the suite would run under C and test nothing, so this fails,
# saying so, and does not start it.
locale=$1
shift
if ! LC_ALL=$locale LANG=$locale locale 2>&1 >/dev/null | awk 'END { exit NR > 0 }'; then
    echo "the locale $locale cannot be set on this machine, so this suite would test nothing;" \
         "make deps generates it (scripts/generate-locales $locale)" >&2
    exit 1
fi
LC_ALL=$locale LANG=$locale exec "$@"
