#!/usr/bin/env bash
# Scores on AutoUtf8Dll's labelled corpus (corpus/labels.txt): how many
# files each way of recognising an encoding gets right.
#   AutoUtf8Dll        the real DLL under Wine (corpus-run.sh)
#   nkf --guess        nkf's guess; the file converted by nkf -w -x (its
#                      own conversion, half-width katakana kept as they are)
#   uchardet + iconv   uchardet's guess; the file converted by iconv -f GUESS
# A text file is right when the UTF-8 written is byte for byte its text
# (a byte-order mark dropped); a binary file when it is refused or flagged:
# nkf guesses BINARY, uchardet knows no encoding or iconv fails on it.
#
#   bash tests/autoutf8/corpus-score.sh BUILD_TREE    (build/x64 or build/x86)
#
# Prints one line per way: "NAME: RIGHT/FILES (PERCENT%)", then the files
# each got wrong. Exits 1 when AutoUtf8Dll does not beat nkf's guess.
set -euo pipefail
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)
tree=$(cd "${1:?usage: corpus-score.sh BUILD_TREE}" && pwd)
work=$tree/tests/scratch/autoutf8-score
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/autoutf8/corpus-run.sh
source "$here/corpus-run.sh"
for tool in nkf uchardet iconv; do
  command -v "$tool" >/dev/null || { echo "corpus-score: $tool is missing (scripts/setup.sh installs it)" >&2; exit 2; }
done

run_autoutf8_on_corpus "$tree" "$work"
auto_right=0 auto_wrong=()
for i in "${!corpus_files[@]}"; do
  if [ "${corpus_verdicts[$i]}" = right ]; then auto_right=$((auto_right + 1)); else auto_wrong+=("${corpus_files[$i]}"); fi
done

# Whether the converted bytes are the text, a leading byte-order mark dropped.
same_text() { cmp -s <(sed '1s/^\xEF\xBB\xBF//' "$1") "$2"; }

nkf_right=0 nkf_wrong=() uchardet_right=0 uchardet_wrong=()
while read -r file expected; do
  path=$corpus/$file
  guess=$(nkf --guess "$path")
  if [ "$expected" = binary ]; then
    [ "$guess" = BINARY ] && ok=1 || ok=
  else
    [ "$guess" != BINARY ] && nkf -w -x "$path" >"$work/nkf.out" && same_text "$work/nkf.out" "$corpus/$expected" && ok=1 || ok=
  fi
  if [ -n "$ok" ]; then nkf_right=$((nkf_right + 1)); else nkf_wrong+=("$file ($guess)"); fi

  guess=$(uchardet "$path")
  converted=
  case $guess in unknown | binary) ;; *) iconv -f "$guess" -t UTF-8 "$path" >"$work/uchardet.out" 2>/dev/null && converted=1 ;; esac
  if [ "$expected" = binary ]; then
    [ -z "$converted" ] && ok=1 || ok=
  else
    [ -n "$converted" ] && same_text "$work/uchardet.out" "$corpus/$expected" && ok=1 || ok=
  fi
  if [ -n "$ok" ]; then uchardet_right=$((uchardet_right + 1)); else uchardet_wrong+=("$file ($guess)"); fi
done <"$corpus/labels.txt"

total=${#corpus_files[@]}
score() { awk -v r="$2" -v t="$total" -v n="$1" 'BEGIN { printf "%s: %d/%d (%.1f%%)\n", n, r, t, 100 * r / t }'; }
score AutoUtf8Dll "$auto_right"
score "nkf --guess" "$nkf_right"
score "uchardet + iconv" "$uchardet_right"
for way in AutoUtf8Dll:auto "nkf --guess:nkf" "uchardet + iconv:uchardet"; do
  declare -n wrong=${way#*:}_wrong
  [ ${#wrong[@]} -eq 0 ] || { echo "${way%:*} got wrong:"; printf '  %s\n' "${wrong[@]}"; }
done
[ "$auto_right" -gt "$nkf_right" ] || { echo "corpus-score: AutoUtf8Dll does not beat nkf's guess" >&2; exit 1; }
