#!/usr/bin/env bash
# Makes what a Windows user downloads: one portable zip per architecture,
# build/dist/Varno-<version>-x86.zip and -x64.zip, each from a clean build of
# its own, holding Varno.exe, VarnoCmd.exe, the plug-ins QueltDll.dll,
# Utf8Dll.dll, AutoUtf8Dll.dll, SjisDll.dll, LfDll.dll, CrlfDll.dll and
# BomDll.dll, the plug-in header and two short texts. The version is the program's file version.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
# shellcheck source=scripts/arch.sh
source "$root/scripts/arch.sh"

bash "$root/scripts/setup.sh"
version=$(sed -n 's/^ *FILEVERSION *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1.\2.\3.\4/p' \
  "$root/host/Varno.rc" | head -n 1)
[ -n "$version" ] || { echo "package: no FILEVERSION in host/Varno.rc" >&2; exit 1; }
dist=$build/dist
mkdir -p "$dist"

programs=(Varno.exe VarnoCmd.exe QueltDll.dll Utf8Dll.dll AutoUtf8Dll.dll SjisDll.dll LfDll.dll CrlfDll.dll BomDll.dll)

for arch in "${VARNO_ARCHES[@]}"; do
  tree=$build/package/$arch
  rm -rf "$tree"
  cmake -S "$root" -B "$tree" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$(varno_triple "$arch").cmake" >/dev/null
  cmake --build "$tree" --target "${programs[@]%.*}" -j"$(nproc)" >/dev/null

  # Nothing but system DLLs may be imported: the zip holds no runtime DLLs.
  for binary in "${programs[@]/#/$tree/bin/}"; do
    imports=$("$(varno_triple "$arch")-objdump" -p "$binary" | sed -n 's/^\s*DLL Name: //p' |
      grep -viE '^(kernel32|user32|gdi32|shell32|ole32|msvcrt|ntdll|advapi32|comctl32|comdlg32)\.dll$' || true)
    if [ -n "$imports" ]; then
      echo "package: $(basename "$binary") ($arch) imports non-system DLLs: $imports" >&2
      exit 1
    fi
  done

  name=Varno-$version-$arch
  stage=$build/package/$name
  rm -rf "$stage"
  mkdir -p "$stage"
  cp "${programs[@]/#/$tree/bin/}" "$root/host/plugin/PluginInterface.h" "$stage/"
  cp "$root/package/README.txt" "$root/package/WRITING-PLUGINS.txt" "$stage/"
  # The static runtimes bring their debugging sections along; users need none.
  "$(varno_triple "$arch")-strip" "${programs[@]/#/$stage/}"
  # Windows line ends for the texts a user opens in Notepad. A text with
  # more than ASCII in it (README.txt is Japanese too) gets a byte-order
  # mark: without one, Notepad before Windows 10 1903 reads UTF-8 as the
  # system's code page, and on a Japanese system shows mojibake.
  unix2dos -q "$stage"/*.txt "$stage/PluginInterface.h"
  for text in "$stage"/*.txt; do
    if LC_ALL=C grep -q '[^[:print:][:space:]]' "$text"; then unix2dos -q -m "$text"; fi
  done
  rm -f "$dist/$name.zip"
  (cd "$build/package" && zip -q -X -r "$dist/$name.zip" "$name")
  echo "package: $dist/$name.zip ($(varno_arch_label "$arch"))"
done
