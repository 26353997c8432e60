# Sourced by corpus-test.sh and corpus-score.sh: runs every file of the
# labelled corpus (corpus/labels.txt) through the real AutoUtf8Dll.dll
# under Wine, all in one process (AutoUtf8Run.exe), and judges each.
#
#   run_autoutf8_on_corpus TREE WORK   fills the arrays
#     corpus_files     the files, as labels.txt names them
#     corpus_verdicts  "right", or what was wrong with the file
# A text file is right when Conv returns 0 and writes its UTF-8 text byte
# for byte; a binary file when Conv returns -9 and leaves no destination.

corpus=$(cd "$(dirname "${BASH_SOURCE[0]}")/corpus" && pwd)

# Wine sees the Linux root as drive Z:.
win() { local path=$1; echo "Z:${path//\//\\}"; }

run_autoutf8_on_corpus() {
  local tree=$1 work=$2 i file expected result
  local -a labels results
  mkdir -p "$work/out"
  mapfile -t labels <"$corpus/labels.txt"
  : >"$work/list.txt"
  for i in "${!labels[@]}"; do
    read -r file _ <<<"${labels[$i]}"
    printf '%s\t%s\n' "$(win "$corpus/$file")" "$(win "$work/out/$i")" >>"$work/list.txt"
  done
  "$tree/wine-run.sh" "$tree/tests/AutoUtf8Run.exe" "$(win "$tree/bin/AutoUtf8Dll.dll")" "$(win "$work/list.txt")" |
    tr -d '\r' >"$work/results.txt"
  mapfile -t results <"$work/results.txt"
  if [ ${#results[@]} -ne ${#labels[@]} ]; then
    echo "corpus: AutoUtf8Run gave ${#results[@]} results for ${#labels[@]} files" >&2
    return 1
  fi
  corpus_files=() corpus_verdicts=()
  for i in "${!labels[@]}"; do
    read -r file expected <<<"${labels[$i]}"
    result=${results[$i]}
    corpus_files+=("$file")
    if [ "$expected" = binary ]; then
      if [ "$result" = -9 ] && [ ! -e "$work/out/$i" ]; then
        corpus_verdicts+=(right)
      else
        corpus_verdicts+=("Conv returned $result, not -9")
      fi
    elif [ "$result" = 0 ] && cmp -s "$corpus/$expected" "$work/out/$i"; then
      corpus_verdicts+=(right)
    elif [ "$result" = 0 ]; then
      corpus_verdicts+=("the text differs from $expected")
    else
      corpus_verdicts+=("Conv returned $result")
    fi
  done
}
