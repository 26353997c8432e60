#!/usr/bin/env bash
# Makes AutoUtf8Dll's labelled corpus beside this script from the UTF-8
# texts in texts/, so that every label is exact:
#   files/ENCODING/NAME  texts/NAME in each encoding the recognition takes:
#                        utf8, utf8-bom, utf16le and utf16be (with their
#                        byte-order marks), cp932, euc-jp and iso-2022-jp
#                        (GNU iconv's encoders; ISO-2022-JP-3's for
#                        half-width katakana, which it writes after
#                        ESC ( I); a text of ASCII alone once, in ascii/
#   files/binary/NAME    files that are no text: a PNG image, a zip
#                        archive, gzip data, the start of a program, JPEG
#                        bytes, random bytes
#   labels.txt           one line per file: its path and the text it
#                        holds (texts/NAME), or "binary"
# An encoding that cannot hold a text, or that the system's code page 932
# reads otherwise than iconv wrote it (〜 ‖ − ¢ £ ¬, which Windows reads as
# ～ ∥ － ￠ ￡ ￢), is left out for that text.
#
#   bash tests/autoutf8/corpus/make-corpus.sh [--prose]
#
# --prose first takes the prose texts (texts/prose-*) anew from Debian's
# Japanese manual pages (manpages-ja): pages of man1 whose names begin
# with n..z, which the kanji frequencies of plugins/autoutf8 leave out.
set -euo pipefail
export LC_ALL=C TZ=UTC
here=$(cd "$(dirname "$0")" && pwd)
texts=$here/texts
files=$here/files
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ "${1:-}" = --prose ]; then
  # Whole pages, and the first lines of others.
  for page in nl rm uniq; do
    zcat "/usr/share/man/ja/man1/$page.1.gz" >"$texts/prose-$page.1"
  done
  zcat /usr/share/man/ja/man1/patch.1.gz | sed -n '1,60p' >"$texts/prose-patch-start.1"
  zcat /usr/share/man/ja/man1/ps.1.gz | sed -n '1,25p' >"$texts/prose-ps-start.1"
  zcat /usr/share/man/ja/man1/wc.1.gz | sed -n '1,8p' >"$texts/prose-wc-name.1"
fi

rm -rf "$files"
mkdir -p "$files"/{ascii,utf8,utf8-bom,utf16le,utf16be,cp932,euc-jp,iso-2022-jp,binary}
labels=$work/labels.txt
: >"$labels"

# Whether the text comes back whole from ENCODING, and from code page
# 932 as the system reads it.
round_trips() {
  local text=$1 encoding=$2
  iconv -f UTF-8 -t "$encoding" "$text" 2>/dev/null | iconv -f "$encoding" -t UTF-8 2>/dev/null |
    cmp -s - "$text" || return 1
  iconv -f UTF-8 -t CP932 "$text" 2>/dev/null | iconv -f CP932 -t UTF-8 2>/dev/null | cmp -s - "$text"
}

encode() {
  local text=$1 encoding=$2 out=$3
  case $encoding in
  utf8) cp "$text" "$out" ;;
  utf8-bom) { printf '\357\273\277'; cat "$text"; } >"$out" ;;
  utf16le) { printf '\377\376'; iconv -f UTF-8 -t UTF-16LE "$text"; } >"$out" ;;
  utf16be) { printf '\376\377'; iconv -f UTF-8 -t UTF-16BE "$text"; } >"$out" ;;
  cp932) round_trips "$text" CP932 && iconv -f UTF-8 -t CP932 "$text" >"$out" ;;
  euc-jp) round_trips "$text" EUC-JP && iconv -f UTF-8 -t EUC-JP "$text" >"$out" ;;
  iso-2022-jp)
    if round_trips "$text" ISO-2022-JP; then
      iconv -f UTF-8 -t ISO-2022-JP "$text" >"$out"
    else
      # Half-width katakana; no JIS X 0213 escapes.
      round_trips "$text" ISO-2022-JP-3 && iconv -f UTF-8 -t ISO-2022-JP-3 "$text" >"$out" &&
        ! grep -qaP '\x1B\$\((Q|O|P)' "$out"
    fi ;;
  esac
}

for text in "$texts"/*; do
  name=$(basename "$text")
  if ! grep -q -P '[^\x00-\x7F]' "$text"; then
    cp "$text" "$files/ascii/$name"
    echo "files/ascii/$name texts/$name" >>"$labels"
    continue
  fi
  for encoding in utf8 utf8-bom utf16le utf16be cp932 euc-jp iso-2022-jp; do
    if encode "$text" "$encoding" "$files/$encoding/$name"; then
      echo "files/$encoding/$name texts/$name" >>"$labels"
    else
      rm -f "$files/$encoding/$name"
      echo "make-corpus: $name is left out in $encoding"
    fi
  done
done

# Files that are no text, made the same way each time.
binary=$files/binary
convert -size 16x16 gradient:red-blue -strip -define png:exclude-chunks=date,time "$binary/image.png"
mkdir -p "$work/zip"
cp "$texts/readme.txt" "$texts/main.c" "$work/zip/"
touch -d '2020-01-01 00:00:00' "$work/zip/"*
(cd "$work/zip" && zip -q -X "$binary/archive.zip" readme.txt main.c)
gzip -9 -n -c "$texts/config-parser.c" >"$binary/config-parser.c.gz"
perl -e '
  binmode STDOUT;
  # A DOS header, the PE signature and a section table: zeros among them.
  my $header = "MZ\x90\x00\x03\x00\x00\x00\x04\x00\x00\x00\xFF\xFF\x00\x00" . "\xB8" . ("\x00" x 43) . pack("V", 0x80);
  my $stub = "\x0E\x1F\xBA\x0E\x00\xB4\x09\xCD\x21\xB8\x01\x4C\xCD\x21This program cannot be run in DOS mode.\r\r\n\$";
  my $pe = "PE\x00\x00" . pack("vvVVVvv", 0x14C, 3, 0x5E000000, 0, 0, 0xE0, 0x102);
  my $body = $header . $stub;
  $body .= "\x00" x (0x80 - length $body);
  print $body, $pe, ".text\x00\x00\x00", pack("V*", 0x1000, 0x1000, 0x200, 0x400, 0, 0, 0, 0x60000020);
' >"$binary/program.exe"
perl -e '
  binmode STDOUT;
  # The start of a JPEG image: no NUL, but bytes that no text has.
  print "\xFF\xD8\xFF\xE0\x10\x10JFIF\x01\x01\x01\x01\x2C\x01\x2C\xFF\xDB\x43\x08\x06\x06\x07\x06\x05\x08";
  srand(2023); print map { chr(1 + int(rand(255))) } 1 .. 300;
' >"$binary/photo-start.jpg"
perl -e 'binmode STDOUT; srand(23); print map { chr(int(rand(256))) } 1 .. 1024;' >"$binary/random.bin"
perl -e 'binmode STDOUT; srand(932); print map { chr(0x80 + int(rand(128))) } 1 .. 256;' >"$binary/random-high-bytes.bin"
for file in "$binary"/*; do
  echo "files/binary/$(basename "$file") binary" >>"$labels"
done

sort "$labels" >"$here/labels.txt"
echo "make-corpus: $(wc -l <"$here/labels.txt") files, $(du -sb "$files" | cut -f1) bytes"
