#!/bin/sh
# Regenerates the committed word data from Debian's SCOWL lists (package scowl):
#   data/dictionary/words.txt  every word the dictionary accepts (built into dictionary_english.db)
#   data/Words/3.txt .. 7.txt  the common words whose letters refill the board, CRLF line ends
# Run it by hand after changing the choices below; the build only reads its output.
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
scowl="${SCOWL_DIR:-/usr/share/dict/scowl}"

# Only whole lower-case words: drops proper nouns (capitalised), possessives and contractions
# (apostrophes), abbreviations (their own files, and dotted forms) and accented spellings.
letters_only() { LC_ALL=C grep -hE '^[a-z]+$' "$@" | LC_ALL=C sort -u; }

# Dictionary: sizes up to 70 (a large everyday vocabulary with every inflection SCOWL lists:
# plurals, verb forms, comparatives), American, British (-ise and -ize) and Canadian spellings,
# and the variants SCOWL counts as equally common. Sizes 80 and 95 hold mostly rare and
# archaic words that players see as junk.
dict_files=""
for size in 10 20 35 40 50 55 60 70; do
  for kind in english american british british_z canadian variant_1; do
    f="$scowl/$kind-words.$size"
    [ -f "$f" ] && dict_files="$dict_files $f"
  done
done
mkdir -p "$root/data/dictionary"
# shellcheck disable=SC2086
letters_only $dict_files > "$root/data/dictionary/words.txt"

# Board supply: sizes up to 35 only (words every player knows), minus the blocklist, since the
# word being placed is shown on screen.
supply_files=""
for size in 10 20 35; do
  for kind in english american british; do
    supply_files="$supply_files $scowl/$kind-words.$size"
  done
done
mkdir -p "$root/data/Words"
blocked="$(mktemp)"
trap 'rm -f "$blocked"' EXIT
LC_ALL=C grep -vE '^(#|$)' "$here/blocklist.txt" | LC_ALL=C sort -u > "$blocked"
for n in 3 4 5 6 7; do
  # shellcheck disable=SC2086
  letters_only $supply_files | LC_ALL=C grep -E "^.{$n}\$" | LC_ALL=C comm -23 - "$blocked" \
    | tr 'a-z' 'A-Z' | sed 's/$/\r/' > "$root/data/Words/$n.txt"
done

cp /usr/share/doc/scowl/copyright "$root/data/dictionary/SCOWL-COPYRIGHT.txt" 2>/dev/null || true
wc -l "$root/data/dictionary/words.txt" "$root/data/Words/"*.txt
