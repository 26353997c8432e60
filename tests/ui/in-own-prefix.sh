#!/usr/bin/env bash
# Runs a window test program of a build tree under Wine in a prefix of its
# own, <build>/wineprefix-<name>, in the given locale, with a desktop of
# that prefix's own on the display. The test may change the prefix's
# settings (its resolution); no other test uses it. Wine's server and the
# desktop end with the test, so the runner waits for nothing after it.
#   in-own-prefix.sh <build tree> <name> <locale> <program> [arguments...]
set -euo pipefail
build=$1 name=$2 locale=$3
shift 3
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=scripts/virtual-display.sh
source "$root/scripts/virtual-display.sh"
export VARNO_WINEPREFIX=$build/wineprefix-$name VARNO_LC_ALL=$locale
trap 'stop_wine "$build"' EXIT
# The prefix first: the desktop and the test would both wait for its making.
"$build/wine-run.sh" cmd /c exit </dev/null >/dev/null 2>&1
start_wine_desktop "$build"
"$build/wine-run.sh" "$@"
