#!/bin/sh
# Regenerates the committed word data from Debian's SCOWL lists (package scowl):
#   data/dictionary/words.txt  every word the dictionary accepts (built into dictionary_english.db)
#   data/Words/3.txt .. 7.txt  the common words whose letters refill the board, CRLF line ends
# Run it by hand after changing the choices below or the lists beside it; the build only reads
# its output.
#   blocklist.txt        never accepted, never placed: slurs, profanity, sexual terms
#   board-blocklist.txt  accepted when typed, never placed on the board (the word placed is shown)
#   odd-words.txt        accepted when typed, left out of the refill lists: odd inflections
#   additions.txt        everyday words SCOWL's everyday sizes lack (app, wifi, donut), accepted
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
scowl="${SCOWL_DIR:-/usr/share/dict/scowl}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Only whole lower-case words: drops proper nouns (capitalised), possessives and contractions
# (apostrophes), abbreviations (their own files, and dotted forms) and accented spellings.
letters_only() { LC_ALL=C grep -hE '^[a-z]+$' "$@" | LC_ALL=C sort -u; }
# A list beside this script, without its comments, sorted for comm.
list() { LC_ALL=C grep -vE '^(#|$)' "$here/$1" | LC_ALL=C sort -u; }
list blocklist.txt > "$work/blocked"
list board-blocklist.txt > "$work/board-blocked"
list odd-words.txt > "$work/odd"
list additions.txt > "$work/additions"
LC_ALL=C sort -u "$work/blocked" "$work/board-blocked" "$work/odd" > "$work/not-on-board"

# SCOWL's word lists hold a few abbreviations as plain words (dkl, csc, hhd, csch: units and
# functions): every word without a vowel (a e i o u y) goes, but for these real ones.
printf '%s\n' brr brrr crwth cwm cwms hmm nth psst pwn pwns sh shh tsk tsks | LC_ALL=C sort -u > "$work/vowelless-words"
no_abbreviations() {
  cat > "$work/input"
  LC_ALL=C grep -E '[aeiouy]' "$work/input" > "$work/with-vowels" || true
  LC_ALL=C comm -12 "$work/input" "$work/vowelless-words" | LC_ALL=C sort -u - "$work/with-vowels"
}

# Dictionary: sizes up to 70 (a large everyday vocabulary with every inflection SCOWL lists:
# plurals, verb forms, comparatives), American, British (-ise and -ize) and Canadian spellings,
# and the variants SCOWL counts as equally common. Sizes 80 and 95 and the rarer variant lists
# hold mostly rare and archaic words that players see as junk; the everyday ones among them
# (zen, ebook, donut) are in additions.txt.
dict_files=""
for size in 10 20 35 40 50 55 60 70; do
  for kind in english american british british_z canadian variant_1; do
    f="$scowl/$kind-words.$size"
    [ -f "$f" ] && dict_files="$dict_files $f"
  done
done
mkdir -p "$root/data/dictionary"
# shellcheck disable=SC2086
letters_only $dict_files | no_abbreviations > "$work/scowl"
LC_ALL=C sort -u "$work/scowl" "$work/additions" | LC_ALL=C comm -23 - "$work/blocked" \
  > "$root/data/dictionary/words.txt"

# Board supply: sizes up to 35 only (words every player knows), less everything that may not
# be shown on the board and the odd inflections.
supply_files=""
for size in 10 20 35; do
  for kind in english american british; do
    supply_files="$supply_files $scowl/$kind-words.$size"
  done
done
mkdir -p "$root/data/Words"
for n in 3 4 5 6 7; do
  # shellcheck disable=SC2086
  letters_only $supply_files | LC_ALL=C grep -E "^.{$n}\$" | LC_ALL=C comm -23 - "$work/not-on-board" \
    | LC_ALL=C comm -12 - "$root/data/dictionary/words.txt" | tr 'a-z' 'A-Z' | sed 's/$/\r/' > "$root/data/Words/$n.txt"
done

cp /usr/share/doc/scowl/copyright "$root/data/dictionary/SCOWL-COPYRIGHT.txt" 2>/dev/null || true
wc -l "$root/data/dictionary/words.txt" "$root/data/Words/"*.txt
