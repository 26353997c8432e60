#!/usr/bin/env bash
# Builds what is missing and starts Varno under Wine in its bin folder, where
# the four plug-ins lie, so that the converters' rows are there: the
# 32-bit Varno where this machine runs 32-bit Wine, the 64-bit one elsewhere.
# Without a display, Varno runs on a virtual one: the script saves a
# screenshot of the window, says where, and ends Varno again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
# shellcheck source=scripts/arch.sh
source "$root/scripts/arch.sh"
# shellcheck source=scripts/virtual-display.sh
source "$root/scripts/virtual-display.sh"

bash "$root/scripts/setup.sh"
probe=$(mktemp)
varno_probe_arches '  ' >"$probe"
if [ ${#VARNO_RUNNABLE[@]} -eq 0 ]; then
  echo "start: this machine runs neither 32-bit nor 64-bit Wine:" >&2
  cat "$probe" >&2
  rm -f "$probe"
  exit 1
fi
rm -f "$probe"
arch=${VARNO_RUNNABLE[0]}
if [ "$arch" = x86 ]; then
  echo "start: the 32-bit Varno (it loads 32-bit plug-ins)"
else
  echo "start: the 64-bit Varno (it loads 64-bit plug-ins); 32-bit $(varno_arch_unrunnable_reason x86)"
fi

BUILD=$build bash "$root/scripts/build.sh"
tree=$build/$arch
cd "$tree/bin"

if [ -n "${DISPLAY:-}" ]; then
  exec "$tree/wine-run.sh" Varno.exe
fi

xvfb_pid=
varno_pid=
cleanup() {
  if [ -n "$varno_pid" ]; then kill "$varno_pid" 2>/dev/null || true; fi
  stop_wine "$tree"
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

start_virtual_display
echo "start: no display; running Varno on the virtual display $DISPLAY"

# Wine's errors go to a log, to say why when the window does not show.
wine_log=$build/start-wine.log
WINEDEBUG=err+all,fixme-all "$tree/wine-run.sh" Varno.exe </dev/null >"$wine_log" 2>&1 &
varno_pid=$!
shown=
for _ in $(seq 150); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"Varno": ("varno.exe"'; then
    shown=1
    break
  fi
  kill -0 "$varno_pid" 2>/dev/null || break
  sleep 0.2
done
if [ -z "$shown" ]; then
  if kill -0 "$varno_pid" 2>/dev/null; then
    echo "start: Varno's window did not show within 30 s, though the program still runs" >&2
  else
    status=0
    wait "$varno_pid" || status=$?
    varno_pid=
    echo "start: Varno ended (exit code $status) before its window showed" >&2
  fi
  if [ -s "$wine_log" ]; then
    echo "start: Wine's last words ($wine_log):" >&2
    # Wine speaks the program's code page, 932.
    tail -n 15 "$wine_log" | tr -d '\r' | iconv -c -f CP932 -t UTF-8 | sed 's/^/  /' >&2
  else
    echo "start: Wine said nothing" >&2
  fi
  exit 1
fi
sleep 1 # let it paint
screenshot=$build/varno-screenshot.png
import -window root "$screenshot"
echo "start: screenshot of Varno's window saved to $screenshot"
