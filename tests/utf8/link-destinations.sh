#!/usr/bin/env bash
# Destinations that lead to another file, made on the Linux side as a user
# or another program would make them, through the real DLLs (Cp932Codes.exe
# calls their Conv, with no check of the host's before it): a symbolic link
# to a file outside, one to a file that does not exist yet, one to another
# name in the same folder, one to /dev/null, one to a folder, a FIFO, a hard
# link whose other name is outside, and the devices NUL and /dev/full. Every
# plug-in refuses each with -2 and writes nothing anywhere: the trees
# around the destination, link targets included, hash the same before and
# after, and no file appears where a link leads. A plain destination
# beside them converts, to show that the refusals are the links' own.
#
#   bash tests/utf8/link-destinations.sh BUILD_TREE    (build/x64 or build/x86)
set -euo pipefail
export LC_ALL=C
tree=$(cd "${1:?usage: link-destinations.sh BUILD_TREE}" && pwd)
work=$tree/tests/scratch/link-destinations
codes=$tree/tests/Cp932Codes.exe
rm -rf "$work"
mkdir -p "$work/dst" "$work/outside/folder"
trap 'rm -rf "$work"' EXIT

# Wine sees the Linux root as drive Z:.
win() { local path=$1; echo "Z:${path//\//\\}"; }
# Conv of a DLL of the build, once; prints its result. A FIFO that blocked
# the open would hang it: the time limit says so.
conv() {
  timeout 60 "$tree/wine-run.sh" "$codes" convert "$(win "$tree/bin/$1")" "$(win "$2")" "$3" | tr -d '\r' ||
    echo "no result (exit $?)"
}

# Every file's bytes, and every name's type and link target, of both trees.
state() {
  (cd "$work" && find dst outside -printf '%p %y %l %n\n' | sort &&
    find dst outside -type f -exec sha256sum {} + | sort)
}

# ASCII with a tab: text that every plug-in converts.
printf 'int a;\tint b;\n' >"$work/source.c"
printf 'outside, to be left alone\n' >"$work/outside/target.txt"
printf 'another name of a file outside\n' >"$work/outside/hard.txt"
printf 'another destination\n' >"$work/dst/other.c"
ln -s "$work/outside/target.txt" "$work/dst/file-link.c"
ln -s "$work/outside/missing.txt" "$work/dst/dangling-link.c"
ln -s other.c "$work/dst/same-folder-link.c"
ln -s /dev/null "$work/dst/null-link.c"
ln -s "$work/outside/folder" "$work/dst/folder-link.c"
mkfifo "$work/dst/fifo.c"
ln "$work/outside/hard.txt" "$work/dst/hard-link.c"

failed=
check() { # WHAT EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then echo "link-destinations: $1: $3"; else
    echo "link-destinations: FAILED: $1: $3, not $2" >&2
    failed=1
  fi
}

before=$(state)
for dll in QueltDll.dll Utf8Dll.dll AutoUtf8Dll.dll SjisDll.dll; do
  for name in file-link.c dangling-link.c same-folder-link.c null-link.c folder-link.c fifo.c hard-link.c; do
    check "$dll into $name" -2 "$(conv "$dll" "$work/source.c" "$(win "$work/dst/$name")")"
  done
  check "$dll into NUL" -2 "$(conv "$dll" "$work/source.c" NUL)"
  check "$dll into /dev/full" -2 "$(conv "$dll" "$work/source.c" 'Z:\dev\full')"
  check "$dll into a plain new destination" 0 "$(conv "$dll" "$work/source.c" "$(win "$work/plain.c")")"
  rm -f "$work/plain.c"
done
after=$(state)
if [ "$before" = "$after" ]; then
  echo "link-destinations: both trees as they were"
else
  echo "link-destinations: FAILED: the trees changed:" >&2
  diff <(echo "$before") <(echo "$after") >&2 || true
  failed=1
fi
[ ! -e "$work/outside/missing.txt" ] || { echo "link-destinations: FAILED: a file appeared where a link leads" >&2; failed=1; }

[ -z "$failed" ]
