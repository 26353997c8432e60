#!/usr/bin/env bash
# Regenerates the screenshots in docs/: the main window with QueltDll and
# Utf8Dll loaded and filled in, the information dialog and the about box,
# each cropped to its window with the frame Wine draws on its virtual
# desktop; then the main window again at 150 % scaling and on a system in
# code page 1252 (an English Windows). Builds what is missing first (in
# build/, or $BUILD). Runs on a virtual display and Wine prefixes of its
# own, so tests may run meanwhile. Not part of the test run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
docs=$root/docs
# shellcheck source=scripts/arch.sh
source "$root/scripts/arch.sh"
# shellcheck source=scripts/virtual-display.sh
source "$root/scripts/virtual-display.sh"

# The 32-bit Varno where it runs, else the 64-bit one: they look the same.
varno_probe_arches 'screenshots: '
[ ${#VARNO_RUNNABLE[@]} -gt 0 ] || { echo "screenshots: no Wine runs here" >&2; exit 1; }
arch=${VARNO_RUNNABLE[0]}
ARCHES=$arch BUILD=$build bash "$root/scripts/build.sh" Varno QueltDll Utf8Dll VarnoShotDriver >/dev/null
build=$build/$arch

xvfb_pid=
varno_pid=
cleanup() {
  if [ -n "$varno_pid" ]; then kill "$varno_pid" 2>/dev/null || true; fi
  stop_wine "$build"
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

start_virtual_display
mkdir -p "$docs"

# shot <driver step> <file>: the driver brings Varno into the state and
# tells the window's rectangle; the screen is cropped to it.
shot() {
  local geometry
  geometry=$("$build/wine-run.sh" "$build/tests/VarnoShotDriver.exe" "$1" </dev/null | tr -d '\r')
  import -window root -crop "$geometry" +repage -strip "$docs/$2"
  echo "screenshots: $docs/$2 ($geometry)"
}

# session <prefix name> <locale> <dots per inch> <step> <file> [<step> <file>...]:
# Varno in build/bin, where QueltDll and Utf8Dll lie, in a prefix of its
# own with that locale and resolution (Wine reads both when it starts).
session() {
  export VARNO_WINEPREFIX=$build/$1 VARNO_LC_ALL=$2
  local dpi=$3
  shift 3
  "$build/wine-run.sh" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    </dev/null >/dev/null 2>&1
  # A desktop started while a new prefix's server still settles, or that
  # Varno's window comes before, is not the virtual desktop the crops
  # assume: a fresh server, then the desktop, then a moment for it.
  stop_wine "$build"
  start_wine_desktop "$build"
  sleep 2
  (cd "$build/bin" && exec "$build/wine-run.sh" Varno.exe </dev/null >/dev/null 2>&1) &
  varno_pid=$!
  while [ $# -gt 0 ]; do
    shot "$1" "$2"
    shift 2
  done
  "$build/wine-run.sh" "$build/tests/VarnoShotDriver.exe" close </dev/null
  wait "$varno_pid" 2>/dev/null || true
  varno_pid=
  stop_wine "$build"
}

session shots-wineprefix ja_JP.UTF-8 96 main main-window.png info information-dialog.png about about-box.png
session shots-wineprefix-150 ja_JP.UTF-8 144 main main-window-150.png
session shots-wineprefix-cp1252 en_US.UTF-8 96 main main-window-cp1252.png
