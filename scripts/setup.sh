#!/usr/bin/env bash
# Makes a Debian 12 machine ready to build and test Varno: the i686 and
# x86_64 mingw-w64 cross compilers, 64-bit Wine everywhere and 32-bit Wine
# where the kernel runs 32-bit programs, Xvfb, Japanese fonts, the Japanese
# locale (and the US English one, for a test in code page 1252),
# GoogleTest's sources; GNU iconv (libc-bin, with glibc's CP932 and
# SHIFT_JIS tables) and Perl for the differential checks of Utf8Dll and
# SjisDll; for AutoUtf8Dll's corpus, its prose from Japanese manual pages
# (manpages-ja) and its score beside nkf's guess and uchardet's; a real
# EUC-JP dictionary (skkdic) for the benchmark of the encodings; for
# the native build of the platform-free code, g++, clang with its sanitizer
# and fuzzer runtimes, LLVM's coverage tools and valgrind. Quick when everything is already there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/arch.sh
source "$root/scripts/arch.sh"

packages=(
  cmake make
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  wine wine64 fonts-wine
  xvfb xauth imagemagick x11-utils
  fonts-ipafont-gothic fonts-ipafont-mincho
  locales
  googletest
  dos2unix coreutils zip procps mount
  libc-bin perl-base
  nkf uchardet manpages-ja skkdic
  g++ clang libclang-rt-dev llvm valgrind strace time
)
# AutoUtf8Dll's test set of real text (tests/autoutf8/real/collect.sh):
# the packages whose Japanese and UTF-8 files it is cut from, and Python,
# which cuts and labels it.
packages+=(
  skkdic skkdic-extra edict kanjidic kakasi-dic ddskk vim-runtime mecab-ipadic
  libpython3.11-testsuite libpython3.11-stdlib emacs-el python3
)
# 32-bit Wine only where it can start: elsewhere it would be dead weight,
# and Debian's wine script would prefer it to the 64-bit loader.
need_i386=
if varno_kernel_runs_32bit; then
  packages+=(wine32:i386)
  need_i386=1
fi

sudo_if_needed() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
is_installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true)" = "install ok installed" ]; }

missing=()
for p in "${packages[@]}"; do
  is_installed "$p" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  if [ -n "$need_i386" ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    sudo_if_needed dpkg --add-architecture i386
  fi
  export DEBIAN_FRONTEND=noninteractive
  sudo_if_needed apt-get update -q >/dev/null || echo "setup: apt-get update failed; trying with the package lists there are" >&2
  if ! sudo_if_needed apt-get install -y -q --no-install-recommends "${missing[@]}"; then
    # Name what could not be had, one line each, instead of leaving the
    # reader to dig through apt's output.
    for p in "${missing[@]}"; do
      is_installed "$p" && continue
      if apt-cache policy "$p" 2>/dev/null | grep -q 'Candidate: (none)' ||
        [ -z "$(apt-cache policy "$p" 2>/dev/null)" ]; then
        echo "setup: package $p is not available from this machine's package sources" >&2
      else
        echo "setup: package $p could not be installed" >&2
      fi
    done
    exit 1
  fi
fi

# Wine creates files with Japanese names only when the glibc locale exists.
if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
  echo "setup: generating locale ja_JP.UTF-8"
  sudo_if_needed localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
# One window test runs Wine in code page 1252, as on an English Windows.
if ! locale -a 2>/dev/null | grep -qix 'en_US.utf8'; then
  echo "setup: generating locale en_US.UTF-8"
  sudo_if_needed localedef -i en_US -f UTF-8 en_US.UTF-8
fi
