#!/usr/bin/env bash
# AutoUtf8Dll's labelled corpus (corpus/labels.txt, made by
# corpus/make-corpus.sh) through the real AutoUtf8Dll.dll under Wine: every
# text file must come out as its UTF-8 text byte for byte, every binary
# file must be refused with -9 and leave no destination (corpus-run.sh).
#
#   bash tests/autoutf8/corpus-test.sh BUILD_TREE    (build/x64 or build/x86)
set -euo pipefail
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)
tree=$(cd "${1:?usage: corpus-test.sh BUILD_TREE}" && pwd)
work=$tree/tests/scratch/autoutf8-corpus
rm -rf "$work"
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/autoutf8/corpus-run.sh
source "$here/corpus-run.sh"

run_autoutf8_on_corpus "$tree" "$work"
right=0 wrong=()
for i in "${!corpus_files[@]}"; do
  if [ "${corpus_verdicts[$i]}" = right ]; then right=$((right + 1)); else wrong+=("${corpus_files[$i]}: ${corpus_verdicts[$i]}"); fi
done
echo "corpus: AutoUtf8Dll got $right of ${#corpus_files[@]} files right"
if [ ${#wrong[@]} -gt 0 ]; then
  printf 'corpus: FAILED: %s\n' "${wrong[@]}" >&2
  exit 1
fi
