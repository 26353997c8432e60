#!/usr/bin/env python3
"""AutoUtf8Dll's test set of real text: files that Debian packages ship,
cut into pieces, each labelled with its encoding and its UTF-8 text as GNU
iconv decodes it.

  realtext.py collect SET          makes the set in the folder SET
  realtext.py list SET WORK        writes WORK/list.txt for AutoUtf8Run.exe
  realtext.py judge SET WORK [--goals]
                                   judges WORK/results.txt (AutoUtf8Run's
                                   output for that list), prints the table;
                                   with --goals exits 1 when a goal is missed

The set (collect.sh calls collect, score.sh and check.sh the others):
  SET/src/N, SET/exp/N   a piece and the UTF-8 it must become
  SET/manifest.tsv       N, class, lines, source (one line per piece)
  SET/peers.tsv          N, nkf's guess and verdict, uchardet's and its verdict
  SET/summary.txt        the sources used and the pieces dropped, and why

A class is an encoding and a size: cp932, euc-jp, iso-2022-jp and utf-8
(Japanese text), each as a whole file (its first 64 KiB, cut at a line end),
4 KiB pieces cut at line ends, single lines of 10 to 80 bytes with a
character beyond ASCII, and one-line comments "// word" of common words;
utf-8-other (real UTF-8 with characters beyond ASCII and no kana: copyright
files, Python's and Emacs' libraries), which must come out byte for byte
as it is (a byte-order mark dropped); utf-16le and utf-16be without a byte-order mark (Japanese lines
and pieces, ASCII lines), which must be read as UTF-16 or refused.

Every Japanese text is cut in each of the four encodings: the text as its
package ships it, and recoded by iconv into the three others (the manifest
says which). The text is decoded by iconv as a whole; a source that does not
decode whole is left out. A piece that iconv cannot encode, or whose
characters AutoUtf8Dll decodes otherwise than iconv (euc-jp-differences.txt,
iso-2022-jp-differences.txt; code page 932's byte 0x80), is dropped and
counted rather than labelled with a text that AutoUtf8Dll rightly does not
write. Everything is sorted and sampled at fixed steps, so the same packages
give the same set.

The test set must not overlap with the text the encoding model learns from:
it uses no manual pages, no gettext translations and no dictionary of
anthy or canna.
"""
import glob
import gzip
import hashlib
import os
import re
import shutil
import subprocess
import sys
import unicodedata

LEGACY = ("cp932", "euc-jp", "iso-2022-jp")
JAPANESE = LEGACY + ("utf-8",)
ICONV = {"cp932": "CP932", "euc-jp": "EUC-JP", "iso-2022-jp": "ISO-2022-JP", "utf-8": "UTF-8",
         "utf-16le": "UTF-16LE", "utf-16be": "UTF-16BE"}
CODEC = {"cp932": "cp932", "euc-jp": "euc_jp", "iso-2022-jp": "iso2022_jp", "utf-8": "utf-8",
         "utf-16le": "utf-16-le", "utf-16be": "utf-16-be"}

# Japanese texts: (package, glob, encoding as shipped). Sorted within a glob.
JAPANESE_SOURCES = [
    # SKK's dictionaries: readings, words, names, places, stations, law terms.
    # (SKK-JISYO.pubdic+ is left out: it comes from another input
    # method's dictionary.)
    ("skkdic skkdic-extra", "/usr/share/skk/SKK-JISYO.*", "euc-jp"),
    ("skkdic-extra", "/usr/share/skk/utf8/SKK-JISYO.*", "utf-8"),
    # The Japanese-English dictionary's compound list, the kanji dictionary.
    ("edict", "/usr/share/edict/compdic", "euc-jp"),
    ("kanjidic", "/usr/share/edict/kanjidic", "euc-jp"),
    # KAKASI's table of kanji variants.
    ("kakasi-dic", "/usr/share/kakasi/itaijidict", "euc-jp"),
    # SKK for Emacs: its Lisp (Japanese comments and strings), its tutorials
    # in ISO-2022-JP, its documentation in UTF-8.
    ("ddskk", "/usr/share/ddskk/*.el", "iso-2022-jp"),
    ("ddskk", "/usr/share/ddskk/nicola/*.el", "iso-2022-jp"),
    ("ddskk", "/usr/share/skk/*.tut", "iso-2022-jp"),
    ("ddskk", "/usr/share/doc/ddskk/*.ja*", "utf-8"),
    ("ddskk", "/usr/share/doc/ddskk/ChangeLog*", "utf-8"),
    ("ddskk", "/usr/share/doc/ddskk/[0-9]*.rst*", "utf-8"),
    # Vim's tutor and menus, shipped in each encoding.
    ("vim-runtime", "/usr/share/vim/vim90/tutor/tutor.ja.euc", "euc-jp"),
    ("vim-runtime", "/usr/share/vim/vim90/tutor/tutor.ja.sjis", "cp932"),
    ("vim-runtime", "/usr/share/vim/vim90/tutor/tutor.ja.utf-8", "utf-8"),
    ("vim-runtime", "/usr/share/vim/vim90/lang/menu_ja_jp.euc-jp.vim", "euc-jp"),
    ("vim-runtime", "/usr/share/vim/vim90/lang/menu_japanese_japan.932.vim", "cp932"),
    ("vim-runtime", "/usr/share/vim/vim90/lang/menu_ja_jp.utf-8.vim", "utf-8"),
    # Python's codec test data.
    ("libpython3.11-testsuite", "/usr/lib/python3.11/test/cjkencodings/euc_jp.txt", "euc-jp"),
    ("libpython3.11-testsuite", "/usr/lib/python3.11/test/cjkencodings/shift_jis.txt", "cp932"),
    ("libpython3.11-testsuite", "/usr/lib/python3.11/test/cjkencodings/iso2022_jp.txt", "iso-2022-jp"),
]
# The word list: MeCab's IPA dictionary of nouns (EUC-JP), by cost.
WORD_SOURCE = ("mecab-ipadic", "/usr/share/mecab/dic/ipadic/Noun*.csv")
# Real UTF-8 beyond ASCII that is not Japanese.
OTHER_SOURCES = [
    ("(installed packages)", "/usr/share/doc/*/copyright"),
    ("libpython3.11-stdlib", "/usr/lib/python3.11/**/*.py"),
    ("emacs-el", "/usr/share/emacs/*/lisp/**/*.el.gz"),
]
PACKAGES = sorted({p for p, *_ in JAPANESE_SOURCES + [WORD_SOURCE] + OTHER_SOURCES if not p.startswith("(")})

FILE_CAP = 64 * 1024
PIECE_CAP = 4096
LINES_PER_SOURCE = 6     # single lines per source text and encoding
PIECES_PER_SOURCE = 3    # 4 KiB pieces per source text and encoding
WORDS_PER_KIND = 60
OTHER_FILES_PER_SOURCE = 100
OTHER_LINES_PER_FILE = 2
UTF16_LINES, UTF16_PIECES, UTF16_ASCII = 100, 40, 40

# Characters that iconv decodes otherwise than AutoUtf8Dll (which reads
# JIS X 0208 through code page 932): the six symbols in EUC-JP and
# ISO-2022-JP; after ESC ( J, iconv's yen and overline for 0x5C and 0x7E.
ICONV_ONLY = {
    "euc-jp": set("\u301c\u2016\u2212\u00a2\u00a3\u00ac"),
    "iso-2022-jp": set("\u301c\u2016\u2212\u00a2\u00a3\u00ac\u00a5\u203e"),
}

KANA = re.compile("[\u3041-\u30ff\uff66-\uff9f]")


def iconv(data, source, target):
    """The bytes converted by GNU iconv, or None when it refuses them."""
    run = subprocess.run(["iconv", "-f", source, "-t", target], input=data, capture_output=True)
    return run.stdout if run.returncode == 0 else None


# Between pieces converted in one run of iconv: control characters that
# every encoding here reads alike, after a line end (no encoding here takes
# a line end as the second byte of a character, so a piece cut short makes
# iconv fail rather than swallow the separator).
SEPARATOR = b"\n\x1f\x1e\x1f\n"
STATEFUL = re.compile("ISO-2022|UTF-16|UTF-32|UTF-7|HZ", re.I)


def iconv_many(pieces, source):
    """Each piece converted from SOURCE to UTF-8 (None where iconv refuses
    it), in as few runs of iconv as it takes: a run that fails is halved."""
    if not pieces:
        return []
    if len(pieces) == 1 or STATEFUL.search(source) and source.upper() != "ISO-2022-JP":
        return [iconv(p, source, "UTF-8") for p in pieces]
    if any(SEPARATOR in p for p in pieces):
        return [iconv(p, source, "UTF-8") for p in pieces]
    out = iconv(SEPARATOR.join(pieces), source, "UTF-8")
    if out is not None:
        parts = out.split(SEPARATOR)
        if len(parts) == len(pieces):
            return parts
    half = len(pieces) // 2
    return iconv_many(pieces[:half], source) + iconv_many(pieces[half:], source)


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    return gzip.decompress(data) if path.endswith(".gz") else data


def cut_at_line_end(data, cap):
    """The first CAP bytes of DATA, cut after its last line end there."""
    if len(data) <= cap:
        return data
    end = data.rfind(b"\n", 0, cap)
    return data[:end + 1] if end >= 0 else b""


def evenly(items, count):
    """COUNT items taken at even steps, the first one included."""
    if len(items) <= count:
        return list(items)
    return [items[i * len(items) // count] for i in range(count)]


class Collector:
    def __init__(self, out):
        self.out = out
        self.pieces = []          # (class, lines, source, bytes, expected)
        self.pending = []         # (class, source, text, bytes) to label
        self.seen = {}
        self.dropped = {}         # reason -> count
        self.sources = []         # "package path encoding" used
        self.skipped = []         # sources left out, and why

    def drop(self, reason):
        self.dropped[reason] = self.dropped.get(reason, 0) + 1

    def add(self, klass, source, data, expected):
        lines = expected.count(b"\n") + (0 if expected.endswith(b"\n") else 1)
        self.pieces.append((klass, lines, source, data, expected))

    def encode(self, text, encoding):
        """TEXT (str) in ENCODING, by Python's codec (labelled by iconv in
        label()); None (and counted) when it has no such character."""
        try:
            return text.encode(CODEC[encoding])
        except UnicodeEncodeError:
            self.drop(f"{encoding}: a character the encoding does not have")
            return None

    def take(self, klass, source, text, data):
        """Keeps a piece for labelling; DATA is TEXT encoded."""
        # The same text shipped in several encodings (Vim's tutor, Python's
        # test data) gives the same piece more than once: it is kept once,
        # named after the source that ships it in this encoding.
        if (klass, data) not in self.seen:
            self.seen[(klass, data)] = len(self.pending)
            self.pending.append((klass, source, text, data))
        elif source.endswith("(as shipped)"):
            self.pending[self.seen[(klass, data)]] = (klass, source, text, data)

    def label(self):
        """Labels every piece kept with the UTF-8 that iconv reads from it;
        drops those it reads otherwise, or AutoUtf8Dll would."""
        by_encoding = {}
        for piece in self.pending:
            by_encoding.setdefault(piece[0].split("/")[0], []).append(piece)
        for encoding in sorted(by_encoding):
            pieces = by_encoding[encoding]
            decoded = iconv_many([p[3] for p in pieces], ICONV[encoding])
            for (klass, source, text, data), expected in zip(pieces, decoded):
                if expected is None or expected.decode("utf-8") != text:
                    self.drop(f"{encoding}: iconv reads it back as another text")
                elif ICONV_ONLY.get(encoding, set()) & set(text):
                    self.drop(f"{encoding}: a character AutoUtf8Dll decodes otherwise than iconv")
                else:
                    self.add(klass, source, data, expected)
        self.pending = []

    # Japanese texts, each cut in every encoding.
    def japanese(self):
        texts = []
        for package, pattern, encoding in JAPANESE_SOURCES:
            for path in sorted(glob.glob(pattern)):
                if os.path.islink(path) or path.endswith("pubdic+"):
                    continue
                decoded = iconv(read(path), ICONV[encoding], "UTF-8")
                if decoded is None:
                    self.skipped.append(f"{path} ({encoding}): does not decode whole")
                    continue
                text = decoded.decode("utf-8")
                if not KANA.search(text) and not re.search("[\u4e00-\u9fff]", text):
                    self.skipped.append(f"{path} ({encoding}): no Japanese")
                    continue
                self.sources.append(f"{package}\t{path}\t{encoding}")
                texts.append((path, encoding, text))
        for path, shipped, text in texts:
            name = os.path.basename(path)
            for encoding in JAPANESE:
                how = "as shipped" if encoding == shipped else f"recoded from {shipped}"
                source = f"{path} ({how})"
                self.cut(text, encoding, source)

    def cut(self, text, encoding, source):
        lines = text.splitlines(keepends=True)
        # The whole file, its first 64 KiB cut at a line end (in ENCODING).
        whole, size = [], 0
        for line in lines:
            size += len(line.encode(CODEC[encoding], "replace"))
            if size > FILE_CAP:
                break
            whole.append(line)
        self.whole(encoding, source, "".join(whole))
        # 4 KiB pieces, cut at line ends, with a character beyond ASCII.
        pieces, piece = [], ""
        for line in lines:
            if len((piece + line).encode("utf-8")) > PIECE_CAP and piece:
                pieces.append(piece)
                piece = ""
            piece += line
        if piece:
            pieces.append(piece)
        pieces = [p for p in pieces if not p.isascii() and len(p.encode("utf-8")) <= PIECE_CAP]
        for piece in evenly(pieces, PIECES_PER_SOURCE):
            encoded = self.encode(piece, encoding)
            if encoded:
                self.take(f"{encoding}/4k", source, piece, encoded)
        # Single lines of 10 to 80 bytes (line end not counted).
        # The size in ENCODING is estimated first (escapes of ISO-2022-JP
        # left aside), then checked on the encoded line.
        candidates = []
        for line in lines:
            body = line.rstrip("\r\n")
            if body.isascii():
                continue
            size = len(body.encode("utf-8")) if encoding == "utf-8" else sum(1 if c.isascii() else 2 for c in body)
            if 10 <= size <= 80:
                candidates.append(body + "\n")
        for line in evenly(candidates, LINES_PER_SOURCE):
            encoded = self.encode(line, encoding)
            if encoded and 10 <= len(encoded.rstrip(b"\r\n")) <= 80:
                self.take(f"{encoding}/line", source, line, encoded)

    def whole(self, encoding, source, text):
        data = self.encode(text, encoding)
        if data is None:
            return
        if len(data) > FILE_CAP:
            self.drop(f"{encoding}: whole file beyond 64 KiB")
            return
        self.take(f"{encoding}/file", source, text, data)

    # One-line comments of the commonest nouns.
    def words(self):
        package, pattern = WORD_SOURCE
        nouns = {}
        for path in sorted(glob.glob(pattern)):
            decoded = iconv(read(path), "EUC-JP", "UTF-8")
            if decoded is None:
                self.skipped.append(f"{path} (euc-jp): does not decode whole")
                continue
            self.sources.append(f"{package}\t{path}\teuc-jp (word list)")
            for row in decoded.decode("utf-8").splitlines():
                fields = row.split(",")
                if len(fields) > 4 and fields[3].lstrip("-").isdigit():
                    cost = int(fields[3])
                    nouns[fields[0]] = min(cost, nouns.get(fields[0], cost))
        ranked = sorted(nouns, key=lambda w: (nouns[w], w))
        kanji = re.compile("[\u4e00-\u9fff\u3005]+$")
        katakana = re.compile("[\u30a1-\u30fa\u30fc]{2,}$")
        kinds = {
            "1 kanji": [w for w in ranked if kanji.match(w) and len(w) == 1],
            "2 kanji": [w for w in ranked if kanji.match(w) and len(w) == 2],
            "3-4 kanji": [w for w in ranked if kanji.match(w) and len(w) in (3, 4)],
            "katakana": [w for w in ranked if katakana.match(w)],
        }
        halfwidth = half_width_table()
        kinds["half-width katakana"] = [
            "".join(halfwidth[c] for c in unicodedata.normalize("NFD", w).replace("\u3099", "\u309b").replace("\u309a", "\u309c"))
            for w in kinds["katakana"]
            if all(c in halfwidth for c in unicodedata.normalize("NFD", w).replace("\u3099", "\u309b").replace("\u309a", "\u309c"))
        ]
        for kind, words in kinds.items():
            for encoding in JAPANESE:
                if kind == "half-width katakana" and encoding not in ("cp932", "euc-jp"):
                    continue
                for word in words[:WORDS_PER_KIND]:
                    encoded = self.encode(f"// {word}\n", encoding)
                    if encoded:
                        self.take(f"{encoding}/word", f"{package}: {kind}", f"// {word}\n", encoded)

    # Real UTF-8 that is not Japanese: files and single lines.
    def others(self):
        for package, pattern in OTHER_SOURCES:
            files = []
            for path in sorted(glob.glob(pattern, recursive=True)):
                if os.path.islink(path) or "/cjkencodings/" in path:
                    continue
                data = cut_at_line_end(read(path), FILE_CAP)
                if data.isascii() or b"\0" in data or KANA.search(data.decode("utf-8", "replace")):
                    continue
                try:
                    data.decode("utf-8")
                except UnicodeDecodeError:
                    continue
                files.append((path, data))
            files = evenly(files, OTHER_FILES_PER_SOURCE)
            self.sources.append(f"{package}\t{pattern}\tutf-8 ({len(files)} files with characters beyond ASCII, no kana)")
            for path, data in files:
                # AutoUtf8Dll drops a byte-order mark, and nothing else.
                self.add("utf-8-other/file", path, data, data.removeprefix(b"\xef\xbb\xbf"))
                lines = [line for line in data.splitlines(keepends=True)
                         if not line.isascii() and 10 <= len(line.rstrip(b"\r\n")) <= 80]
                for line in evenly(lines, OTHER_LINES_PER_FILE):
                    line = line if line.endswith(b"\n") else line + b"\n"
                    self.add("utf-8-other/line", path, line, line.removeprefix(b"\xef\xbb\xbf"))

    # UTF-16 without a byte-order mark, from pieces already taken.
    def utf16(self):
        japanese_lines = evenly([p for p in self.pieces if p[0] == "utf-8/line"], UTF16_LINES)
        japanese_pieces = evenly([p for p in self.pieces if p[0] == "utf-8/4k"], UTF16_PIECES)
        ascii_lines = {}
        for path in sorted(glob.glob("/usr/share/doc/*/copyright")):
            for line in read(path).splitlines(keepends=True):
                if line.isascii() and 10 <= len(line.rstrip(b"\r\n")) <= 80 and line.endswith(b"\n"):
                    ascii_lines.setdefault(line, path)
        ascii_lines = evenly(sorted((path, line) for line, path in ascii_lines.items()), UTF16_ASCII)
        for encoding in ("utf-16le", "utf-16be"):
            for klass, pieces in (("line", japanese_lines), ("4k", japanese_pieces)):
                for _, _, source, _, expected in pieces:
                    self.add(f"{encoding}/{klass}", source, expected.decode("utf-8").encode(CODEC[encoding]), expected)
            for path, line in ascii_lines:
                self.add(f"{encoding}/ascii-line", path, line.decode("ascii").encode(CODEC[encoding]), line)

    def write(self):
        os.makedirs(f"{self.out}/src")
        os.makedirs(f"{self.out}/exp")
        with open(f"{self.out}/manifest.tsv", "w") as manifest:
            for n, (klass, lines, source, data, expected) in enumerate(self.pieces):
                with open(f"{self.out}/src/{n}", "wb") as f:
                    f.write(data)
                with open(f"{self.out}/exp/{n}", "wb") as f:
                    f.write(expected)
                manifest.write(f"{n}\t{klass}\t{lines}\t{source}\n")
        with open(f"{self.out}/summary.txt", "w") as summary:
            summary.write("Sources (package, path, encoding):\n")
            summary.writelines(f"  {s}\n" for s in self.sources)
            summary.write("Left out:\n")
            summary.writelines(f"  {s}\n" for s in self.skipped)
            summary.write("Pieces dropped:\n")
            summary.writelines(f"  {n}\t{r}\n" for r, n in sorted(self.dropped.items()))
            counts = {}
            for piece in self.pieces:
                counts[piece[0]] = counts.get(piece[0], 0) + 1
            summary.write("Pieces per class:\n")
            summary.writelines(f"  {c}\t{n}\n" for c, n in sorted(counts.items()))


def half_width_table():
    """Full-width katakana (and the separate sound marks) to half-width."""
    table = {}
    for code in range(0xFF61, 0xFFA0):
        c = chr(code)
        table.setdefault(unicodedata.normalize("NFKC", c), c)
    table["\u309b"], table["\u309c"] = "\uff9e", "\uff9f"
    return table


def guesses(command, folder, names):
    """A tool's guess for each file of FOLDER, from runs of "COMMAND
    FILES..." that print "FILE: GUESS" lines, a few hundred files a run."""
    found = {}
    for start in range(0, len(names), 500):
        run = subprocess.run(command + names[start:start + 500], cwd=folder, capture_output=True, check=True)
        for line in run.stdout.decode("utf-8", "replace").splitlines():
            name, _, guess = line.partition(": ")
            found[name] = (guess.split() or ["?"])[0]
    return [found.get(name, "?") for name in names]


def peer_verdicts(set_dir, count):
    """What nkf's guess and uchardet + iconv make of each piece: (guess,
    verdict) for each, verdict right, refused (no guess) or wrong. nkf
    converts by its own guess (nkf -w -x, a file at a time, as --overwrite
    does); uchardet's guess is converted by iconv -f GUESS."""
    names = [str(n) for n in range(count)]
    src = f"{set_dir}/src"
    expected = [read(f"{set_dir}/exp/{n}") for n in names]

    def same(out, n):
        return out is not None and (out[3:] if out.startswith(b"\xef\xbb\xbf") else out) == expected[n]

    nkf_guesses = guesses(["nkf", "--guess"], src, names)
    scratch = f"{set_dir}/nkf"
    shutil.copytree(src, scratch)
    for start in range(0, count, 500):
        subprocess.run(["nkf", "-w", "-x", "--overwrite"] + names[start:start + 500], cwd=scratch, check=True)
    nkf = [(g, "refused" if g == "BINARY" else "right" if same(read(f"{scratch}/{n}"), n) else "wrong")
           for n, g in enumerate(nkf_guesses)]
    shutil.rmtree(scratch)

    uchardet_guesses = guesses(["uchardet"], src, names)
    converted = [None] * count
    by_guess = {}
    for n, g in enumerate(uchardet_guesses):
        if g not in ("unknown", "binary", "?"):
            by_guess.setdefault(g, []).append(n)
    for g, ns in sorted(by_guess.items()):
        for n, out in zip(ns, iconv_many([read(f"{src}/{n}") for n in ns], g)):
            converted[n] = out
    uchardet = [(g, "refused" if g in ("unknown", "binary", "?") else "right" if same(converted[n], n) else "wrong")
                for n, g in enumerate(uchardet_guesses)]
    return [a + b for a, b in zip(nkf, uchardet)]


def collect(out):
    collector = Collector(out)
    collector.japanese()
    collector.words()
    collector.label()
    collector.others()
    collector.utf16()
    collector.write()
    with open(f"{out}/peers.tsv", "w") as peers:
        for n, row in enumerate(peer_verdicts(out, len(collector.pieces))):
            peers.write("\t".join([str(n), *row]) + "\n")


def manifest(set_dir):
    with open(f"{set_dir}/manifest.tsv") as f:
        return [line.rstrip("\n").split("\t") for line in f]


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def write_list(set_dir, work):
    os.makedirs(f"{work}/out", exist_ok=True)
    with open(f"{work}/list.txt", "w") as f:
        for n, *_ in manifest(set_dir):
            f.write(f"{windows_path(f'{set_dir}/src/{n}')}\t{windows_path(f'{work}/out/{n}')}\n")


def reading(src, out):
    """What AutoUtf8Dll read a piece as, judged by its output."""
    for name, encoding in (("ascii/utf-8", "UTF-8"), ("cp932", "CP932"), ("euc-jp", "EUC-JP"),
                           ("iso-2022-jp", "ISO-2022-JP"), ("utf-16le", "UTF-16LE"), ("utf-16be", "UTF-16BE")):
        if iconv(src, encoding, "UTF-8") == out:
            return name
    return "something else"


def judge(set_dir, work, goals):
    rows = manifest(set_dir)
    with open(f"{work}/results.txt") as f:
        results = [line.strip() for line in f]
    if len(results) != len(rows):
        sys.exit(f"real text: AutoUtf8Run gave {len(results)} results for {len(rows)} pieces")
    peers = {}
    with open(f"{set_dir}/peers.tsv") as f:
        for line in f:
            n, *row = line.rstrip("\n").split("\t")
            peers[n] = row
    table = {}     # class -> {way: {verdict: count}}
    wrong_kinds = {}
    failed, refused_long, wrong_list = [], [], []
    for (n, klass, lines, source), result in zip(rows, results):
        out = f"{work}/out/{n}"
        expected = read(f"{set_dir}/exp/{n}")
        if result == "0" and os.path.exists(out) and read(out) == expected:
            verdict = "right"
        elif result == "-10" and not os.path.exists(out):
            verdict = "refused"
            if int(lines) > 1:
                refused_long.append(f"{klass} {n} ({lines} lines): {source}")
        elif result == "0":
            verdict = "wrong"
            src = read(f"{set_dir}/src/{n}")
            kind = f"{klass} read as {reading(src, read(out))}"
            wrong_kinds[kind] = wrong_kinds.get(kind, 0) + 1
            wrong_list.append(f"{kind}: {n} {source}: {expected[:60].decode('utf-8', 'replace')!r}")
        else:
            verdict = "failed"
            failed.append(f"{klass} {n} returned {result}: {source}")
        counts = table.setdefault(klass, {"auto": {}, "nkf": {}, "uchardet": {}})
        for way, v in (("auto", verdict), ("nkf", peers[n][1]), ("uchardet", peers[n][3])):
            counts[way][v] = counts[way].get(v, 0) + 1
    with open(f"{work}/wrong.txt", "w") as f:
        f.writelines(line + "\n" for line in wrong_list + failed)

    def cell(counts, *verdicts):
        return "/".join(str(counts.get(v, 0)) for v in verdicts)

    print(f"{'class':24} {'pieces':>6}  {'AutoUtf8Dll r/ref/wr/fail':>26}  {'nkf r/ref/wr':>14}  {'uchardet r/ref/wr':>17}")
    totals = {"auto": {}, "nkf": {}, "uchardet": {}}
    for klass in sorted(table):
        counts = table[klass]
        for way in totals:
            for v, c in counts[way].items():
                totals[way][v] = totals[way].get(v, 0) + c
        size = sum(counts["auto"].values())
        print(f"{klass:24} {size:6}  {cell(counts['auto'], 'right', 'refused', 'wrong', 'failed'):>26}"
              f"  {cell(counts['nkf'], 'right', 'refused', 'wrong'):>14}"
              f"  {cell(counts['uchardet'], 'right', 'refused', 'wrong'):>17}")
    size = sum(totals["auto"].values())
    print(f"{'all':24} {size:6}  {cell(totals['auto'], 'right', 'refused', 'wrong', 'failed'):>26}"
          f"  {cell(totals['nkf'], 'right', 'refused', 'wrong'):>14}"
          f"  {cell(totals['uchardet'], 'right', 'refused', 'wrong'):>17}")
    if wrong_kinds:
        print("AutoUtf8Dll's wrong readings, by kind:")
        for kind, count in sorted(wrong_kinds.items(), key=lambda kc: (-kc[1], kc[0])):
            print(f"  {count:5}  {kind}")
    if failed:
        print("AutoUtf8Dll's other results (not 0, not -10), by class:")
        kinds = {}
        for line in failed:
            kind = " ".join(line.split(" ")[0:1] + line.split(" ")[2:4]).rstrip(":")
            kinds[kind] = kinds.get(kind, 0) + 1
        print("".join(f"  {count:5}  {kind}\n" for kind, count in sorted(kinds.items())), end="")
    if wrong_list or failed:
        print(f"Each piece got wrong or failed: {work}/wrong.txt")

    # The goals: no wrong reading reported as success; refusals under 1 %
    # of the pieces (UTF-16 without a byte-order mark may be refused);
    # no refusal of a text of more than one line; every real UTF-8 file as
    # it is; no other result; and at least as many right as nkf's guess in
    # every class of code page 932, EUC-JP and ISO-2022-JP.
    missed = []
    wrong = totals["auto"].get("wrong", 0)
    if wrong:
        missed.append(f"{wrong} wrong readings reported as success")
    judged = [k for k in table if not k.startswith("utf-16")]
    refused = sum(table[k]["auto"].get("refused", 0) for k in judged)
    pieces = sum(sum(table[k]["auto"].values()) for k in judged)
    if refused * 100 >= pieces:
        missed.append(f"{refused} refusals of {pieces} pieces (1 % or more)")
    long_refusals = [r for r in refused_long if not r.startswith("utf-16")]
    if long_refusals:
        missed.append(f"{len(long_refusals)} refusals of a text of more than one line, e.g. {long_refusals[0]}")
    changed = sum(c for v, c in table.get("utf-8-other/file", {"auto": {}})["auto"].items() if v != "right")
    if changed:
        missed.append(f"{changed} real UTF-8 files not left as they are")
    if failed:
        missed.append(f"{len(failed)} pieces with another result than 0 or -10")
    for klass in sorted(table):
        if klass.split("/")[0] in LEGACY:
            auto, nkf = table[klass]["auto"].get("right", 0), table[klass]["nkf"].get("right", 0)
            if auto < nkf:
                missed.append(f"{klass}: {auto} right, fewer than nkf's guess ({nkf})")
    if missed:
        print("Goals missed:")
        print("".join(f"  {m}\n" for m in missed), end="")
    else:
        print("Every goal met.")
    # A wrong reading reported as success, or another result, fails the
    # run always; the rates only with goals.
    return 1 if wrong or failed or (missed and goals) else 0


def main():
    args = sys.argv[1:]
    if len(args) == 2 and args[0] == "collect":
        collect(args[1])
    elif len(args) == 3 and args[0] == "list":
        write_list(args[1], args[2])
    elif len(args) in (3, 4) and args[0] == "judge" and args[3:] in ([], ["--goals"]):
        sys.exit(judge(args[1], args[2], args[3:] == ["--goals"]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
