#!/usr/bin/env bash
# Scores AutoUtf8Dll on the test set of real text (collect.sh, made in the
# build tree) beside nkf's guess (converted by nkf -w -x) and uchardet's
# (converted by iconv -f GUESS), for each class: encoding and size (whole
# file, 4 KiB piece, line, one-word comment), real UTF-8 that is not
# Japanese, UTF-16 without a byte-order mark.
#
#   bash tests/autoutf8/real/score.sh BUILD_TREE [--goals]   (build/x64 or build/x86)
#
# Given a native build tree instead (scripts/build-native.sh count
# AutoUtf8NativeRun), it runs the same core built for Linux: the figures
# are the DLL's, in seconds instead of minutes, for weighing a change to
# the text model; the test itself runs the DLL.
#
# For AutoUtf8Dll (the real DLL under Wine, all pieces in one process of
# AutoUtf8Run.exe): right = Conv returned 0 and wrote the expected UTF-8
# byte for byte; refused = -10 and no destination; wrong = 0 and anything
# else written; failed = any other result (listed). For the others: right,
# refused (no guess) or wrong.
#
# Prints the table, the wrong readings by kind and the goals missed. It
# exits 1 on a wrong reading reported as success or another result. With
# --goals, or AUTOUTF8_REAL_GOALS=1 in the environment, also when another
# goal is missed: refusals under 1 % of the pieces (UTF-16 without a
# byte-order mark aside); no refusal of a text of more than one line;
# every real UTF-8 file as it is; at least as many right as nkf's guess in
# every class of code page 932, EUC-JP and ISO-2022-JP.
set -euo pipefail
export LC_ALL=C.UTF-8
here=$(cd "$(dirname "$0")" && pwd)
tree=$(cd "${1:?usage: score.sh BUILD_TREE [--goals]}" && pwd)
goals=
case ${2:-} in --goals) goals=--goals ;; "") ;; *) echo "usage: score.sh BUILD_TREE [--goals]" >&2; exit 2 ;; esac
[ "${AUTOUTF8_REAL_GOALS:-0}" = 1 ] && goals=--goals
set_dir=$tree/tests/autoutf8-real-set
work=$tree/tests/scratch/autoutf8-real
native=$tree/AutoUtf8NativeRun
if [ ! -x "$native" ]; then
  native=
  for file in "$tree/wine-run.sh" "$tree/tests/AutoUtf8Run.exe" "$tree/bin/AutoUtf8Dll.dll"; do
    [ -e "$file" ] || { echo "score: $file is missing (build AutoUtf8Dll and AutoUtf8Run)" >&2; exit 2; }
  done
fi

bash "$here/collect.sh" "$set_dir"
rm -rf "$work"   # kept after the run: wrong.txt lists each piece got wrong
mkdir -p "$work"

python3 "$here/realtext.py" list "$set_dir" "$work"
win() { local path=$1; echo "Z:${path//\//\\}"; }
start=$SECONDS
if [ -n "$native" ]; then
  "$native" "$work/list.txt" >"$work/results.txt"
  echo "score: $(wc -l <"$work/results.txt") pieces through AutoUtf8Dll's core, built natively, in $((SECONDS - start)) s"
else
  "$tree/wine-run.sh" "$tree/tests/AutoUtf8Run.exe" "$(win "$tree/bin/AutoUtf8Dll.dll")" "$(win "$work/list.txt")" |
    tr -d '\r' >"$work/results.txt"
  echo "score: $(wc -l <"$work/results.txt") pieces through AutoUtf8Dll in $((SECONDS - start)) s"
fi
if [ -z "$goals" ]; then
  echo "score: fails on a wrong reading or another result; the other goals only with --goals or AUTOUTF8_REAL_GOALS=1"
fi
python3 "$here/realtext.py" judge "$set_dir" "$work" $goals
