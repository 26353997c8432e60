#!/usr/bin/env bash
# AutoUtf8Dll against GNU iconv (glibc's, from Debian's libc-bin and libc6):
#   - every code of EUC-JP (the pairs of 0xA1..0xFE, 0x8E with each
#     half-width katakana, 0x8F with each pair) and of ISO-2022-JP (every
#     pair after ESC $ B and ESC $ ( D, every byte after ESC ( I and
#     ESC ( J), as AutoUtf8Codes.exe decodes them under Wine, against
#     iconv (iconv-jis-codes.pl): the codes where they differ, also those
#     one takes and the other refuses, must be exactly those listed in
#     euc-jp-differences.txt and iso-2022-jp-differences.txt beside this
#     script;
#   - a mixed text of every code of each that both take alike, with ASCII
#     and line ends, through the real AutoUtf8Dll.dll, which must recognise
#     it and write byte for byte what iconv makes of it.
#
#   bash tests/autoutf8/differential.sh BUILD_TREE    (build/x64 or build/x86)
#
# Prints the differences it found; a change against the lists fails it.
set -euo pipefail
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)
tree=$(cd "${1:?usage: differential.sh BUILD_TREE}" && pwd)
work=$tree/tests/scratch/autoutf8-differential
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

win() { local path=$1; echo "Z:${path//\//\\}"; }

failed=
for encoding in euc-jp iso-2022-jp; do
  "$tree/wine-run.sh" "$tree/tests/AutoUtf8Codes.exe" "$encoding" | tr -d '\r' >"$work/$encoding-dll.txt"
  expected=$([ "$encoding" = euc-jp ] && echo $((63 + 2 * 94 * 94)) || echo $((2 * 94 * 94 + 2 * 94)))
  [ "$(wc -l <"$work/$encoding-dll.txt")" -eq "$expected" ] ||
    { echo "differential: AutoUtf8Codes listed too few codes of $encoding" >&2; exit 1; }
  perl "$here/iconv-jis-codes.pl" "$encoding" "$work" <"$work/$encoding-dll.txt" >"$work/$encoding-iconv.txt"
  perl "$here/../utf8/compare-codes.pl" AutoUtf8Dll "$work/$encoding-dll.txt" iconv "$work/$encoding-iconv.txt" \
    >"$work/$encoding-found.txt"
  echo "differential: where AutoUtf8Dll and iconv differ on $encoding ($(wc -l <"$work/$encoding-found.txt") lines):"
  sed 's/^/  /' "$work/$encoding-found.txt"
  if ! diff -u <(grep -v '^#' "$here/$encoding-differences.txt") "$work/$encoding-found.txt" >"$work/diff.txt"; then
    echo "differential: FAILED: the differences on $encoding are not those of $encoding-differences.txt:" >&2
    cat "$work/diff.txt" >&2
    failed=1
  fi

  # The codes both take alike, as UTF-8, a hundred times each in random
  # order and lines; written in the encoding by iconv, then converted back
  # by the DLL and by iconv.
  join -j1 <(sort "$work/$encoding-dll.txt") <(sort "$work/$encoding-iconv.txt") |
    awk '$2 != "-" && $2 == $3 { print $2 }' >"$work/$encoding-alike.txt"
  perl -e '
    srand(51932);
    my @chars = map { chomp; pack("H*", $_) } <STDIN>;
    my @words = ("abc ", "text\t", "123 ", "\\path ");
    binmode STDOUT;
    for my $round (1 .. 100) {
      for (my $i = $#chars; $i > 0; --$i) {
        my $j = int(rand($i + 1));
        @chars[$i, $j] = @chars[$j, $i];
      }
      my $line = "";
      for my $char (@chars) {
        $line .= $char;
        $line .= $words[int(rand(@words))] if rand() < 0.2;
        if (rand() < 0.05) { print $line, (rand() < 0.5 ? "\r\n" : "\n"); $line = ""; }
      }
      print $line, "\r\n";
    }' <"$work/$encoding-alike.txt" >"$work/$encoding-mixed.utf8"
  iconv_name=$([ "$encoding" = euc-jp ] && echo EUC-JP || echo ISO-2022-JP-2)
  iconv -f UTF-8 -t "$iconv_name" "$work/$encoding-mixed.utf8" >"$work/$encoding-mixed.txt"
  iconv -f "$iconv_name" -t UTF-8 "$work/$encoding-mixed.txt" >"$work/$encoding-mixed-iconv.txt"
  printf '%s\t%s\n' "$(win "$work/$encoding-mixed.txt")" "$(win "$work/$encoding-mixed-dll.txt")" >"$work/list.txt"
  result=$("$tree/wine-run.sh" "$tree/tests/AutoUtf8Run.exe" "$(win "$tree/bin/AutoUtf8Dll.dll")" \
    "$(win "$work/list.txt")" | tr -d '\r')
  if [ "$result" = 0 ] && cmp -s "$work/$encoding-mixed-iconv.txt" "$work/$encoding-mixed-dll.txt"; then
    echo "differential: a mixed text of $(stat -c %s "$work/$encoding-mixed.txt") bytes of $encoding comes out as iconv -f $iconv_name makes it"
  else
    echo "differential: FAILED: the mixed text of $encoding (Conv returned $result) differs from iconv's:" >&2
    cmp "$work/$encoding-mixed-iconv.txt" "$work/$encoding-mixed-dll.txt" >&2 || true
    failed=1
  fi
done
[ -z "$failed" ]
