#!/usr/bin/env bash
# The plug-ins writing to a full disk, through the real DLLs
# (Cp932Codes.exe calls their Conv): a small tmpfs of this test's own, filled
# up but for a few pages, holds the destinations.
#   - Utf8Dll over an existing destination with more new text than there is
#     room for: -5, and the destination holds exactly its old bytes and
#     takes no more room than before; into a new destination: -5, and none
#     is left; a text that fits, longer than the old one: converted.
#   - AutoUtf8Dll, SjisDll, QueltDll and the step plug-ins (LfDll, CrlfDll,
#     BomDll), with no room: the same as Utf8Dll.
#   - VarnoCmd /R copying the files no action matches into the full disk:
#     the files that do not fit are listed (exit 1), an existing
#     destination keeps its old bytes, a new one is not left, a file that
#     fits is copied, and no scratch folder stays behind.
# Mounting needs root: without it, or where the mount is refused, the test
# is skipped (exit 77).
#
#   bash tests/utf8/full-disk.sh BUILD_TREE    (build/x64 or build/x86)
set -euo pipefail
export LC_ALL=C
tree=$(cd "${1:?usage: full-disk.sh BUILD_TREE}" && pwd)
work=$tree/tests/scratch/full-disk
disk=$work/disk
codes=$tree/tests/Cp932Codes.exe

if [ "$(id -u)" -ne 0 ]; then
  echo "full-disk: skipped: mounting a tmpfs needs root"
  exit 77
fi
umount "$disk" 2>/dev/null || true
rm -rf "$work"
mkdir -p "$disk"
if ! mount -t tmpfs -o size=64k tmpfs "$disk" 2>"$work/mount.txt"; then
  echo "full-disk: skipped: the tmpfs cannot be mounted: $(cat "$work/mount.txt")"
  rm -rf "$work"
  exit 77
fi
trap 'umount "$disk" || umount -l "$disk"; rm -rf "$work"' EXIT

# Wine sees the Linux root as drive Z:.
win() { local path=$1; echo "Z:${path//\//\\}"; }
# Conv of a DLL of the build, once; prints its result.
conv() { "$tree/wine-run.sh" "$codes" convert "$(win "$tree/bin/$1")" "$(win "$2")" "$(win "$3")" | tr -d '\r'; }
# Fills the disk, then frees $1 KiB of it.
fill_leaving() {
  rm -f "$disk/filler"
  dd if=/dev/zero of="$disk/filler" bs=4096 2>/dev/null || true
  truncate -s "-$1K" "$disk/filler"
}
free_bytes() { echo $(($(stat -f -c '%a * %S' "$disk"))); }

# 日本語 and CR LF, 8 bytes of code page 932 and 11 of UTF-8.
line_cp932='\x93\xfa\x96\x7b\x8c\xea\r\n'
line_utf8='\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\r\n'
repeat() { local i; for ((i = 0; i < $2; ++i)); do printf "$1"; done; }
repeat "$line_cp932" 4000 >"$work/large.txt"  # 44000 bytes of UTF-8
repeat "$line_cp932" 1000 >"$work/small.txt"  # 11000 bytes of UTF-8
repeat "$line_utf8" 1000 >"$work/small-utf8.txt"
# (Through a file: a head that stops reading a pipe early would end the
# writer with SIGPIPE, which pipefail takes for a failure.)
head -c 6144 /dev/urandom | base64 -w 64 >"$work/old.b64"
head -c 8192 "$work/old.b64" >"$work/old.txt"

failed=
check() { # WHAT EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then echo "full-disk: $1: $3"; else echo "full-disk: FAILED: $1: $3, not $2" >&2; failed=1; fi
}

# Old contents 8 KiB, 8 KiB free: no room for 44000 bytes.
cp "$work/old.txt" "$disk/existing.txt"
fill_leaving 8
before=$(free_bytes)
check "Utf8Dll over an existing destination, no room" -5 "$(conv Utf8Dll.dll "$work/large.txt" "$disk/existing.txt")"
cmp -s "$work/old.txt" "$disk/existing.txt" && kept=kept || kept=changed
check "  its old contents" kept "$kept"
check "  the room free" "$before" "$(free_bytes)"

check "Utf8Dll into a new destination, no room" -5 "$(conv Utf8Dll.dll "$work/large.txt" "$disk/new.txt")"
[ -e "$disk/new.txt" ] && left=left || left=removed
check "  the new destination" removed "$left"

# 11000 bytes over 8192: the 2808 beyond the old end fit.
check "Utf8Dll over an existing destination, room enough" 0 \
  "$(conv Utf8Dll.dll "$work/small.txt" "$disk/existing.txt")"
cmp -s "$work/small-utf8.txt" "$disk/existing.txt" && converted=converted || converted=wrong
check "  its new contents" converted "$converted"

# The other converters share Utf8Dll's file layer: the same with no room,
# each with a source it converts (QueltDll's text stays 32000 bytes).
repeat "$line_utf8" 4000 >"$work/large-utf8.txt" # 32000 bytes of code page 932, 44003 with a mark
repeat '\x93\xfa\x96\x7b\x8c\xea\n' 4000 >"$work/large-lf.txt" # 32000 bytes with CR LF, 28000 with LF
for converter in AutoUtf8Dll.dll:large.txt SjisDll.dll:large-utf8.txt QueltDll.dll:large.txt LfDll.dll:large.txt \
  CrlfDll.dll:large-lf.txt BomDll.dll:large-utf8.txt; do
  dll=${converter%%:*} source=$work/${converter#*:}
  rm -f "$disk/existing.txt" "$disk/new.txt"
  cp "$work/old.txt" "$disk/existing.txt"
  fill_leaving 8
  check "$dll over an existing destination, no room" -5 "$(conv "$dll" "$source" "$disk/existing.txt")"
  cmp -s "$work/old.txt" "$disk/existing.txt" && kept=kept || kept=changed
  check "  its old contents" kept "$kept"
  check "$dll into a new destination, no room" -5 "$(conv "$dll" "$source" "$disk/new.txt")"
  [ -e "$disk/new.txt" ] && left=left || left=removed
  check "  the new destination" removed "$left"
done

# The rest copied by the run itself, over an existing file and into new ones.
rm -f "$disk/existing.txt" "$disk/new.txt"
mkdir -p "$work/src"
cp "$work/large.txt" "$work/src/existing.dat"
cp "$work/large.txt" "$work/src/new.dat"
printf 'fits' >"$work/src/small.dat"
cp "$work/old.txt" "$disk/existing.dat"
fill_leaving 8
out=$(cd "$tree/bin" && "$tree/wine-run.sh" VarnoCmd.exe "$(win "$work/src")" "$(win "$disk")" /R /A 'QueltDll.dll=*.none' |
  tr -d '\r') && code=0 || code=$?
check "VarnoCmd /R into a full disk, its exit code" 1 "$code"
cmp -s "$work/old.txt" "$disk/existing.dat" && kept=kept || kept=changed
check "  the existing destination" kept "$kept"
[ -e "$disk/new.dat" ] && left=left || left=removed
check "  the new destination that did not fit" removed "$left"
check "  the file that fits" fits "$(cat "$disk/small.dat" 2>/dev/null)"
check "  what the destination holds" "existing.dat filler small.dat" "$(cd "$disk" && echo *)"
[ -n "$failed" ] && echo "$out" >&2

[ -z "$failed" ]
