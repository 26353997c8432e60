#!/usr/bin/env bash
# A Ctrl+C at any moment of VarnoCmd's start: a SIGINT from the Linux side,
# which Wine hands to the program as Ctrl+C, after delays spread evenly over
# the time a whole run takes. Exit code 0 must mean that every file was
# converted. Before the program exists the signal ends the
# loader (an exit code above 128) or is lost (the run is then whole); from
# its start on it stops the run with 4.
#
#   bash tests/console/early-stop.sh BUILD_TREE    (build/x64 or build/x86)
set -euo pipefail
export LC_ALL=C
tree=$(cd "${1:?usage: early-stop.sh BUILD_TREE}" && pwd)
work=$tree/tests/scratch/early-stop
files=40
steps=24
rm -rf "$work"
mkdir -p "$work/src"
trap 'rm -rf "$work"' EXIT
for i in $(seq 1 "$files"); do printf 'int a;\tint b;\n' >"$work/src/f$i.c"; done

win() { local path=$1; echo "Z:${path//\//\\}"; }
# The prefix made and its server running, by the build's own starter; the
# runs then start the program with the build's Wine loader alone, so that
# the signal reaches the program's own process.
"$tree/wine-run.sh" cmd /c exit >/dev/null 2>&1
# shellcheck source=/dev/null
source "$tree/wine-env.sh"
# Job control on: the program gets SIGINT as from a terminal, not ignored
# as a background job of a script.
set -m
# One run, signalled after DELAY seconds (none when empty); prints its exit
# code and the count of files in the destination.
run() {
  rm -rf "$work/dst"
  mkdir "$work/dst"
  "$WINELOADER" "$tree/bin/VarnoCmd.exe" "$(win "$work/src")" "$(win "$work/dst")" \
    /A QueltDll=*.c /P "$(win "$tree/bin")" >/dev/null 2>&1 &
  local pid=$! code=0
  if [ -n "$1" ]; then
    sleep "$1"
    kill -INT "$pid" 2>/dev/null || true
  fi
  wait "$pid" || code=$?
  echo "$code $(find "$work/dst" -type f | wc -l)"
}

start=$(date +%s%N)
read -r code count < <(run "")
whole=$(( ($(date +%s%N) - start) / 1000000 ))
if [ "$code" != 0 ] || [ "$count" != "$files" ]; then
  echo "early-stop: FAILED: a run without a signal gave $code with $count of $files files" >&2
  exit 1
fi
echo "early-stop: a whole run takes $whole ms; signals from 0 to $whole ms"

failed=
for step in $(seq 0 "$steps"); do
  ms=$((whole * step / steps))
  read -r code count < <(run "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))")
  verdict=ok
  if [ "$code" = 0 ] && [ "$count" != "$files" ]; then
    verdict="FAILED: 0 with $count of $files files"
    failed=1
  elif [ "$code" != 0 ] && [ "$code" != 4 ] && [ "$code" -le 128 ]; then
    verdict="FAILED: exit code $code"
    failed=1
  fi
  echo "early-stop: SIGINT after $ms ms: exit $code, $count files: $verdict"
done
[ -z "$failed" ]
