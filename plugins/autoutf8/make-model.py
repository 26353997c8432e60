#!/usr/bin/env python3
"""Counts real text into the numbers of AutoUtf8Dll's text model and writes
them as TextModelTables.cpp beside this script (TextModel.h says how the
numbers are used).

Two models, each counted from text of its own:
  ja  Japanese: Debian's Japanese manual pages (manpages-ja; prose and
      technical text, without man1/[n-z]*, which the labelled corpus of the
      tests takes its prose from), the Japanese translations of the programs
      on the machine (/usr/share/locale/ja/LC_MESSAGES/*.mo), and the words
      Japanese prose of Debian's documents (debian-reference-ja,
      developers-reference-ja, debian-policy-ja) and GIMP's manual
      (gimp-help-ja), and the names of people and places of ENAMDICT
      (enamdict), whose characters count towards the characters'
      frequencies only.
  eu  European languages and every other script: the manual pages in
      German, French, Spanish, Italian, Portuguese, Polish, Russian, Greek,
      Czech and Hungarian (manpages-de, -fr, -es, -it, -pt-br, -pl, -ru,
      -el, -cs, -hu) and up to TRANSLATION_SHARE characters of the
      translations of the programs on the machine into each language but
      Japanese, Chinese, Korean and English
      (/usr/share/locale/*/LC_MESSAGES/*.mo), and up to ENGLISH_SHARE
      characters of English: the change logs of the packages on the
      machine (/usr/share/doc/*/changelog*.gz). The transitions of the
      three kinds are averaged, not pooled.

From them come, for each model:
  - the cost of each class of characters after each other class (which
    kinds of characters follow which; after plain ASCII, given that a
    character beyond it comes);
  - the cost of each character within its class, and of each character of
    a class that the text never showed (what the characters seen once tell
    of the unseen ones, spread over them; for kanji, separately for the
    first level of JIS X 0208 and the others; never less than FLOOR of
    the class spread over its code points);
  - the cost of the frequent pairs: of Japanese characters in the
    Japanese model, of letters and signs beyond plain ASCII in the
    European one (pooled: each language has letters of its own; the step
    from plain ASCII is left to the transitions, which weigh each kind of
    text alike), and what falling back from a character's pairs to its
    class costs.
Half-width katakana are the form of katakana that some legacy text uses:
their characters and pairs are those of the katakana of the same text
written half-width, and a run of them is HALF_WIDTH_SHARE as likely as a
run of katakana where katakana may stand. In EUC-JP, which needs a code
before each of them, a run of them is as likely as ENAMDICT, a large real
EUC-JP text, has them against its runs of katakana (half a run added to
what it shows, as for the transitions): what that costs on top of
HALF_WIDTH_SHARE is the EUC-JP entry cost.

Costs are in eighths of a bit (-8 log2 p), capped at 255.

    bash plugins/autoutf8/make-model.sh   (installs the packages it reads)
"""

import collections
import functools
import gettext
import glob
import gzip
import math
import os
import re
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
UNIT = 8  # costs in eighths of a bit
CAP = 255
HALF_WIDTH_SHARE = 1 / 16
PAIR_MIN_COUNT = 3
PAIR_LIMIT = 24000
EUROPEAN_PAIR_LIMIT = 16000
# The least share of each class spread over all its code points.
FLOOR = 0.001

# The classes, in the order of TextModel.h's ModelClass.
CLASSES = [
    "Space", "LineEnd", "AsciiLetter", "AsciiDigit", "AsciiPunctuation", "Control",
    "LatinSymbol", "LatinLetter", "Greek", "Cyrillic", "OtherScript", "Symbol",
    "JapanesePunctuation", "Hiragana", "Katakana", "Kanji", "FullWidthLetter",
    "HalfWidthKatakana", "PrivateUse", "Other",
]
C = {name: i for i, name in enumerate(CLASSES)}
PLAIN_LAST = C["AsciiPunctuation"]  # the classes up to it are plain ASCII
JAPANESE = {C["JapanesePunctuation"], C["Hiragana"], C["Katakana"], C["Kanji"], C["FullWidthLetter"],
            C["HalfWidthKatakana"]}

# Ranges of the basic plane, later ones over earlier ones.
RANGES = [
    (0x0000, 0xFFFF, "Other"),
    (0x0000, 0x001F, "Control"), (0x007F, 0x009F, "Control"),
    (0x0009, 0x0009, "Space"), (0x0020, 0x0020, "Space"),
    (0x000A, 0x000A, "LineEnd"), (0x000C, 0x000D, "LineEnd"),
    (0x0021, 0x007E, "AsciiPunctuation"),
    (0x0030, 0x0039, "AsciiDigit"), (0x0041, 0x005A, "AsciiLetter"), (0x0061, 0x007A, "AsciiLetter"),
    (0x00A0, 0x00BF, "LatinSymbol"), (0x00C0, 0x02AF, "LatinLetter"),
    (0x00D7, 0x00D7, "LatinSymbol"), (0x00F7, 0x00F7, "LatinSymbol"),
    (0x02B0, 0x036F, "LatinLetter"), (0x1E00, 0x1EFF, "LatinLetter"),
    (0x0370, 0x03FF, "Greek"), (0x1F00, 0x1FFF, "Greek"),
    (0x0400, 0x052F, "Cyrillic"),
    (0x0530, 0x1DFF, "OtherScript"), (0xAC00, 0xD7AF, "OtherScript"), (0xA000, 0xABFF, "OtherScript"),
    (0x2000, 0x206F, "LatinSymbol"), (0x20A0, 0x20CF, "LatinSymbol"),
    (0x2100, 0x2BFF, "Symbol"), (0x3200, 0x33FF, "Symbol"), (0x3190, 0x31FF, "Symbol"),
    (0x3000, 0x303F, "JapanesePunctuation"), (0x3005, 0x3007, "Kanji"),
    (0x3040, 0x309F, "Hiragana"), (0x30A0, 0x30FF, "Katakana"), (0x30FB, 0x30FB, "JapanesePunctuation"),
    (0x3400, 0x4DBF, "Kanji"), (0x4E00, 0x9FFF, "Kanji"), (0xF900, 0xFAFF, "Kanji"),
    (0xE000, 0xF8FF, "PrivateUse"),
    (0xFF01, 0xFF60, "JapanesePunctuation"), (0xFFE0, 0xFFE6, "JapanesePunctuation"),
    (0xFF10, 0xFF19, "FullWidthLetter"), (0xFF21, 0xFF3A, "FullWidthLetter"), (0xFF41, 0xFF5A, "FullWidthLetter"),
    (0xFF61, 0xFF9F, "HalfWidthKatakana"),
]

CLASS_OF = [0] * 0x10000
for first, last, name in RANGES:
    for point in range(first, last + 1):
        CLASS_OF[point] = C[name]


def class_of(ch):
    point = ord(ch)
    return CLASS_OF[point] if point < 0x10000 else C["Other"]


def is_level1_kanji(point):
    try:
        code = chr(point).encode("euc_jp")
    except UnicodeEncodeError:
        return False
    return len(code) == 2 and 0xB0 <= code[0] <= 0xCF


# ---- reading the sources -------------------------------------------------

ROFF_ESCAPE = re.compile(r"\\(f\[[^]]*\]|f\(..|f.|\(..|\[[^]]*\]|s[-+]?\d+|[*n]\(..|[*n].|[&\-e|^/,:%0 ~])")


# The characters that manual pages write as named escapes.
ROFF_NAMES = {
    "co": "\u00A9", "rg": "\u00AE", "tm": "\u2122", "lq": "\u201C", "rq": "\u201D", "oq": "\u2018",
    "cq": "\u2019", "aq": "'", "dq": '"', "em": "\u2014", "en": "\u2013", "hy": "-", "Fo": "\u00AB",
    "Fc": "\u00BB", "fo": "\u2039", "fc": "\u203A", "bu": "\u2022", "de": "\u00B0", "mu": "\u00D7",
    "di": "\u00F7", "+-": "\u00B1", "sc": "\u00A7", "ps": "\u00B6", "Eu": "\u20AC", "eu": "\u20AC",
    "Po": "\u00A3", "Ye": "\u00A5", "ct": "\u00A2", "->": "\u2192", "<-": "\u2190", "<=": "\u2264",
    ">=": "\u2265", "!=": "\u2260", "ss": "\u00DF", "ti": "~", "ha": "^", "rs": "\\", "mc": "\u00B5",
}


def roff_character(match):
    escape = match.group(1)
    if escape == "-":
        return "-"
    if escape == "e":
        return "\\"
    name = escape[1:3] if escape.startswith("(") else escape[1:-1] if escape.startswith("[") else None
    return ROFF_NAMES.get(name, "") if name else ""


def roff_lines(path):
    try:
        raw = gzip.open(path).read() if path.endswith(".gz") else open(path, "rb").read()
        text = raw.decode("utf-8")
    except (OSError, UnicodeDecodeError, EOFError):
        return
    for line in text.splitlines():
        if line.startswith(".\\\"") or line.startswith("'\\\""):
            continue
        if line.startswith(".") or line.startswith("'"):
            parts = line.split(None, 1)
            if len(parts) < 2:
                continue
            line = parts[1].replace('"', "")
        line = ROFF_ESCAPE.sub(roff_character, line)
        line = line.replace("\\", "")
        if line.strip():
            yield line


def manual_pages(language, skip=None):
    for path in sorted(glob.glob(f"/usr/share/man/{language}/man*/*")):
        if skip and skip(path):
            continue
        yield from roff_lines(path)


def translations(language):
    for path in sorted(glob.glob(f"/usr/share/locale/{language}/LC_MESSAGES/*.mo")):
        try:
            with open(path, "rb") as f:
                catalog = gettext.GNUTranslations(f)._catalog
        except Exception:
            continue
        for key in sorted(catalog, key=str):
            value = catalog[key]
            if key == "" or not isinstance(value, str):
                continue
            for line in value.replace("\\n", "\n").splitlines():
                if line.strip():
                    yield line


# The languages of the translations on the machine, but Japanese and the
# other languages written with kanji, and English.
def other_languages():
    for path in sorted(glob.glob("/usr/share/locale/*/LC_MESSAGES")):
        language = path.split("/")[4]
        if not re.match(r"(ja|ko|zh|en)([_@.]|$)", language):
            yield language


# How many characters of each language's translations count.
TRANSLATION_SHARE = 100000
# How many characters of English change logs count.
ENGLISH_SHARE = 20000000


def characters_up_to(lines, limit):
    for line in lines:
        if limit <= 0:
            return
        limit -= len(line)
        yield line


TAG = re.compile(r"<[^>]*>")
ENTITY = re.compile(r"&[a-zA-Z#0-9]+;")


def documents():
    """Japanese prose of Debian's own documents: the reference, the
    developers' reference and the policy in Japanese, and GIMP's manual."""
    paths = sorted(glob.glob("/usr/share/debian-reference/*.ja.html") +
                   glob.glob("/usr/share/developers-reference/ja/_sources/*.txt") +
                   glob.glob("/usr/share/doc/debian-policy-ja/**/*.html", recursive=True) +
                   glob.glob("/usr/share/gimp/2.0/help/ja/**/*.html", recursive=True))
    for path in paths:
        try:
            text = open(path, encoding="utf-8").read()
        except (OSError, UnicodeDecodeError):
            continue
        if path.endswith(".html"):
            text = re.sub(r"(?s)<(script|style)[^>]*>.*?</\1>", "", text)
            text = ENTITY.sub(" ", TAG.sub("", text))
        for line in text.splitlines():
            if line.strip():
                yield line.strip()


@functools.lru_cache(maxsize=None)
def enamdict():
    """ENAMDICT (enamdict), EUC-JP, decoded once: None where it is missing."""
    try:
        return open("/usr/share/edict/enamdict", "rb").read().decode("euc_jp", errors="replace")
    except OSError:
        return None


def name_words():
    """The names of people and places of ENAMDICT."""
    text = enamdict()
    if text is None:
        return
    for line in text.splitlines()[1:]:
        word = line.split(" ", 1)[0]
        if "\ufffd" not in word:
            yield word


def euc_jp_half_width_entry():
    """The cost on top of a run of half-width katakana in EUC-JP text
    beginning: the share of such runs among ENAMDICT's runs of katakana
    (full- or half-width), half a run added, against HALF_WIDTH_SHARE."""
    text = enamdict()
    if text is None:
        sys.exit("make-model: /usr/share/edict/enamdict missing (make-model.sh installs enamdict)")
    half = len(re.findall("[\uFF66-\uFF9F]+", text))
    full = len(re.findall("[\u30A1-\u30FA\u30FC]+", text))
    share = (half + 0.5) / (full + half + 0.5)
    print(f"make-model: ENAMDICT has {half} runs of half-width katakana, {full} of katakana")
    return min(CAP, max(0, cost(share) - cost(HALF_WIDTH_SHARE)))


def change_logs():
    """English: the change logs of the packages on the machine
    (/usr/share/doc/*/changelog*.gz), without lines of Japanese."""
    for path in sorted(glob.glob("/usr/share/doc/*/changelog*.gz")):
        try:
            text = gzip.open(path).read().decode("utf-8")
        except (OSError, UnicodeDecodeError, EOFError):
            continue
        for line in text.splitlines():
            if line.strip() and not any(class_of(ch) in JAPANESE for ch in line):
                yield line


# ---- counting --------------------------------------------------------------

class Counts:
    def __init__(self):
        self.transitions = [[0] * len(CLASSES) for _ in CLASSES]
        self.characters = collections.Counter()
        self.pairs = collections.Counter()
        self.followers = collections.Counter()  # characters after each Japanese character

    def text(self, lines, pairs=False, transitions=True, beyond_ascii=False):
        """pairs: the pairs of Japanese characters; beyond_ascii: the pairs
        of characters beyond plain ASCII."""
        for line in lines:
            previous = "\n"
            for ch in line + "\n":
                if ord(ch) >= 0x10000:
                    ch = "\U00010000"
                current = class_of(ch)
                if transitions:
                    self.transitions[class_of(previous)][current] += 1
                self.characters[ch] += 1
                if pairs and class_of(previous) in JAPANESE:
                    self.followers[previous] += 1
                    if current in JAPANESE:
                        self.pairs[previous + ch] += 1
                if beyond_ascii and class_of(previous) > PLAIN_LAST:
                    self.followers[previous] += 1
                    if current > PLAIN_LAST:
                        self.pairs[previous + ch] += 1
                previous = ch

    def words(self, words, weight):
        for word in words:
            for ch in word:
                if class_of(ch) in JAPANESE:
                    self.characters[ch] += weight


HALF_WIDTH = {}
for point in range(0xFF61, 0xFFA0):
    full = unicodedata.normalize("NFKC", chr(point))
    HALF_WIDTH[full] = chr(point)


def half_width(text):
    out = []
    for ch in text:
        if ch in HALF_WIDTH:
            out.append(HALF_WIDTH[ch])
            continue
        base = unicodedata.normalize("NFD", ch)
        if len(base) == 2 and base[0] in HALF_WIDTH and base[1] in "\u3099\u309A":
            out.append(HALF_WIDTH[base[0]] + ("\uFF9E" if base[1] == "\u3099" else "\uFF9F"))
        else:
            return None
    return "".join(out)


KATAKANA_RUN = re.compile("[\u30A1-\u30FC]+")


def half_width_counts(lines, counts):
    """The katakana of the text written half-width, for the characters and
    pairs of half-width katakana."""
    for line in lines:
        for run in KATAKANA_RUN.findall(line):
            hw = half_width(run)
            if hw is None:
                continue
            previous = None
            for ch in hw:
                counts.characters[ch] += 1
                if previous is not None:
                    counts.followers[previous] += 1
                    counts.pairs[previous + ch] += 1
                previous = ch
            counts.followers[previous] += 1


def cost(p):
    if p <= 0:
        return CAP
    return max(0, min(CAP, round(-UNIT * math.log2(p))))


KANJI_POINTS = [p for p in range(0x10000) if CLASS_OF[p] == C["Kanji"]]
LEVEL1 = {p for p in KANJI_POINTS if is_level1_kanji(p)}


def kanji_mix(train, heldout):
    """How much of a kanji's probability to take from an even spread over
    its level (the first level of JIS X 0208, the other kanji) rather than
    from the counts: the shares that make held-out text of another kind
    likeliest."""
    total = sum(c for ch, c in train.items() if ord(ch) < 0x10000 and CLASS_OF[ord(ch)] == C["Kanji"])
    level1, other = len(LEVEL1), len(KANJI_POINTS) - len(LEVEL1)
    held = [(train.get(ch, 0) / total, ord(ch) in LEVEL1, c) for ch, c in heldout.items()
            if ord(ch) < 0x10000 and CLASS_OF[ord(ch)] == C["Kanji"]]
    best = None
    for b1 in (0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.15, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7):
        for b2 in (0.0005, 0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1):
            rest = 1 - b1 - b2
            score = sum(c * math.log(rest * p + (b1 / level1 if one else b2 / other)) for p, one, c in held)
            if best is None or score > best[0]:
                best = (score, b1, b2)
    return best[1], best[2]


class Model:
    def __init__(self, counts, half_width_from_katakana, kanji_shares=None, groups=None, pair_limit=PAIR_LIMIT):
        n = len(CLASSES)
        plain = set(range(C["AsciiPunctuation"] + 1))
        # Each kind of text (groups: their transition counts, or the text's
        # own) gives its probabilities; the model takes their average, so
        # that no kind swamps the others by its amount of text.
        rows = [[0.0] * n for _ in range(n)]
        sources = groups if groups else [counts.transitions]
        for counted in sources:
            t = [row[:] for row in counted]
            if half_width_from_katakana:
                hw, kata = C["HalfWidthKatakana"], C["Katakana"]
                for i in range(n):
                    t[i][hw] = t[i][kata] * HALF_WIDTH_SHARE
                    t[hw][i] = t[kata][i]
                t[hw][hw] = t[kata][kata]
            for i in range(n):
                total = sum(t[i]) + 0.5 * n
                # After plain ASCII, whether a character beyond it comes next
                # is seen alike in every reading of the bytes: only which
                # class it is tells readings apart, so that step is weighed
                # given that one comes.
                beyond = sum(t[i][j] + 0.5 for j in range(n) if j not in plain)
                for j in range(n):
                    if i in plain and j not in plain:
                        rows[i][j] += (t[i][j] + 0.5) / beyond / len(sources)
                    else:
                        rows[i][j] += (t[i][j] + 0.5) / total / len(sources)
        self.transition = [[cost(p) for p in row] for row in rows]

        # Characters within their class; the unseen ones share what the
        # characters seen once stand for.
        members = collections.defaultdict(list)
        for point in range(0x10000):
            members[self.group(point)].append(point)
        seen = collections.defaultdict(int)
        once = collections.defaultdict(int)
        for ch, count in counts.characters.items():
            if ord(ch) >= 0x10000:
                continue
            seen[CLASS_OF[ord(ch)]] += count
            if count <= 1:
                once[self.group(ord(ch))] += 1
        self.character_cost = {}
        self.unseen_cost = {}
        known = {ch for ch in counts.characters if ord(ch) < 0x10000}
        for group, points in members.items():
            cls = group if isinstance(group, int) else group[0]
            total = seen[cls]
            unseen = [p for p in points if chr(p) not in known]
            mass = max(once[group], 1) / max(total, 1) if total else 1.0
            mass = min(mass, 0.5) if total else 1.0
            self.unseen_cost[group] = cost(mass / max(len(unseen), 1))
            # Any character of a class may turn up in real text, however
            # rare: at least FLOOR of the class is spread evenly over its
            # code points, so that a letter or sign the training text never
            # showed costs no more than that share.
            if not isinstance(group, tuple):
                self.unseen_cost[group] = min(self.unseen_cost[group], cost(FLOOR / len(points)))
        self.mass_left = {}
        for cls in range(n):
            groups = [g for g in self.unseen_cost if (g if isinstance(g, int) else g[0]) == cls]
            left = 1.0
            for g in groups:
                total = seen[cls]
                if total:
                    left -= min(max(once[g], 1) / total, 0.5)
            self.mass_left[cls] = max(left, 0.05)
        for ch in known:
            cls = CLASS_OF[ord(ch)]
            self.character_cost[ord(ch)] = cost(counts.characters[ch] / seen[cls] * self.mass_left[cls])
        if kanji_shares is not None:
            b1, b2 = kanji_shares
            level1, other = len(LEVEL1), len(KANJI_POINTS) - len(LEVEL1)
            total = seen[C["Kanji"]]
            self.unseen_cost[(C["Kanji"], 1)] = cost(b1 / level1)
            self.unseen_cost[(C["Kanji"], 2)] = cost(b2 / other)
            for ch in known:
                point = ord(ch)
                if CLASS_OF[point] == C["Kanji"]:
                    spread = b1 / level1 if point in LEVEL1 else b2 / other
                    self.character_cost[point] = cost((1 - b1 - b2) * counts.characters[ch] / total + spread)

        # Pairs of Japanese characters, or of any character and a letter or
        # sign beyond plain ASCII in European text (Witten-Bell between a
        # character's pairs and its class).
        self.pairs = []
        self.backoff = {}
        if counts.pairs:
            distinct = collections.Counter(pair[0] for pair in counts.pairs)
            for first, total in counts.followers.items():
                if ord(first) >= 0x10000:
                    continue
                weight = total / (total + distinct[first])
                self.backoff[ord(first)] = cost(1 - weight)
            frequent = sorted(((count, pair) for pair, count in counts.pairs.items()
                               if count >= PAIR_MIN_COUNT and max(map(ord, pair)) < 0x10000), reverse=True)
            for count, pair in frequent[:pair_limit]:
                first, second = pair
                total = counts.followers[first]
                weight = total / (total + distinct[first])
                by_class = 2 ** (-(self.transition[class_of(first)][class_of(second)] +
                                   self.cost_of(ord(second))) / UNIT)
                self.pairs.append((ord(first), ord(second), cost(weight * count / total + (1 - weight) * by_class)))
            self.pairs.sort()

    @staticmethod
    def group(point):
        cls = CLASS_OF[point]
        if cls == C["Kanji"]:
            return (cls, 1 if is_level1_kanji(point) else 2)
        return cls

    def cost_of(self, point):
        if point in self.character_cost:
            return self.character_cost[point]
        return self.unseen_cost[self.group(point)]


# ---- writing ---------------------------------------------------------------

def rows(values, per_line, width=0):
    out = []
    for i in range(0, len(values), per_line):
        out.append("    " + " ".join(f"{v:>{width}}," for v in values[i:i + per_line]))
    return "\n".join(out)


def write(ja, eu, euc_jp_entry, sizes):
    path = os.path.join(HERE, "TextModelTables.cpp")
    points = sorted(set(ja.character_cost) | set(eu.character_cost))
    ranges = []
    for point in range(0x10000):
        if ranges and ranges[-1][2] == CLASS_OF[point] and ranges[-1][1] == point - 1:
            ranges[-1][1] = point
        else:
            ranges.append([point, point, CLASS_OF[point]])
    with open(path + ".new", "w", encoding="utf-8") as f:
        f.write("// Generated by make-model.py from " + sizes + ".\n// Do not edit.\n")
        f.write('#include "TextModelTables.h"\n\n')
        f.write(f"const ModelClassRange kModelClassRanges[{len(ranges)}] = {{\n")
        f.write(rows([f"{{0x{a:04X}, 0x{b:04X}, {c:2}}}" for a, b, c in ranges], 4) + "\n};\n\n")
        for name, model in (("Japanese", ja), ("European", eu)):
            f.write(f"const std::uint8_t k{name}Transitions[kModelClassCount][kModelClassCount] = {{\n")
            for row in model.transition:
                f.write("    {" + ", ".join(f"{v:3}" for v in row) + "},\n")
            f.write("};\n\n")
            f.write(f"const std::uint8_t k{name}UnseenCost[kModelClassCount] = {{\n    ")
            f.write(", ".join(str(model.unseen_cost[i] if i != C["Kanji"] else model.unseen_cost[(i, 2)])
                              for i in range(len(CLASSES))))
            f.write("};\n")
            f.write(f"const std::uint8_t k{name}UnseenLevel1KanjiCost = {model.unseen_cost[(C['Kanji'], 1)]};\n\n")
        f.write(f"const std::uint8_t kEucJpHalfWidthEntryCost = {euc_jp_entry};\n\n")
        f.write(f"const ModelCharacter kModelCharacters[{len(points)}] = {{\n")
        entries = []
        for p in points:
            entries.append(f"{{0x{p:04X}, {ja.cost_of(p):3}, {eu.cost_of(p):3}, {ja.backoff.get(p, 0):2}, "
                           f"{eu.backoff.get(p, 0):2}}}")
        f.write(rows(entries, 4) + "\n};\n\n")
        for name, model in (("Japanese", ja), ("European", eu)):
            f.write(f"const ModelPair k{name}Pairs[{len(model.pairs)}] = {{\n")
            f.write(rows([f"{{0x{a:04X}, 0x{b:04X}, {c:3}}}" for a, b, c in model.pairs], 5) + "\n};\n")
    os.replace(path + ".new", path)
    header = os.path.join(HERE, "TextModelTables.h")
    with open(header, encoding="utf-8") as f:
        text = f.read()
    for name, value in (("kModelClassRangeCount", len(ranges)), ("kModelCharacterCount", len(points)),
                        ("kJapanesePairCount", len(ja.pairs)), ("kEuropeanPairCount", len(eu.pairs))):
        text = re.sub(rf"(const std::size_t {name} = )\d+;", rf"\g<1>{value};", text)
    with open(header, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"make-model: {len(points)} characters, {len(ja.pairs)} + {len(eu.pairs)} pairs, {len(ranges)} ranges")


def count():
    """Reads and counts every source."""
    ja = Counts()
    skip = lambda path: re.search(r"/man1/[n-z][^/]*$", path) is not None
    technical = list(manual_pages("ja", skip)) + list(translations("ja"))
    prose = list(documents())
    if not technical or not prose:
        sys.exit("make-model: Japanese text missing (make-model.sh installs what it needs)")
    ja_lines = technical + prose
    # The kanji's spread over their levels, from the manual pages and
    # translations against the documents.
    first, second = Counts(), Counts()
    first.text(technical, transitions=False)
    second.text(prose, transitions=False)
    shares = kanji_mix(first.characters, second.characters)
    print(f"make-model: kanji shares {shares}")
    ja.text(ja_lines, pairs=True)
    half_width_counts(ja_lines, ja)
    words = list(name_words())
    # The dictionary's words weigh as much as a fifth of the text's kanji.
    kanji = sum(c for ch, c in ja.characters.items() if class_of(ch) == C["Kanji"])
    word_kanji = sum(1 for w in words for ch in w if class_of(ch) == C["Kanji"])
    weight = 0.25 * kanji / word_kanji if word_kanji else 0
    ja.words(words, weight)

    # European text in three kinds, whose transitions weigh alike: manual
    # pages in other languages, the translations of the programs into
    # every other language the programs on the machine are translated
    # into, up to a share of each (so that the letters and signs of all
    # scripts: Greek, Hebrew, Arabic, the Latin of Vietnamese or Turkish,
    # IPA ... have the numbers their text gives them), and English as
    # Debian's change logs write it (names with their accents, quotes,
    # dashes and signs among plain ASCII).
    manuals, translated, english = Counts(), Counts(), Counts()
    manual_lines, translated_lines = [], []
    for language in ("de", "fr", "es", "it", "pt_BR", "pl", "ru", "el", "cs", "hu"):
        manual_lines += list(manual_pages(language))
    for language in other_languages():
        translated_lines += list(characters_up_to(translations(language), TRANSLATION_SHARE))
    english_lines = list(characters_up_to(change_logs(), ENGLISH_SHARE))
    if not manual_lines or not english_lines:
        sys.exit("make-model: no European text found (install manpages-de and the others)")
    manuals.text(manual_lines, beyond_ascii=True)
    translated.text(translated_lines, beyond_ascii=True)
    english.text(english_lines, beyond_ascii=True)
    eu = Counts()
    for kind in (manuals, translated, english):
        eu.characters.update(kind.characters)
        eu.pairs.update(kind.pairs)
        eu.followers.update(kind.followers)
    eu_groups = [manuals.transitions, translated.transitions, english.transitions]
    eu_lines = manual_lines + translated_lines + english_lines

    sizes = (f"{sum(map(len, ja_lines))} characters of Japanese text and {len(words)} dictionary words, "
             f"{sum(map(len, eu_lines))} characters of European text")
    sizes += f", kanji spread {shares[0]} (first level) and {shares[1]} (the others)"
    return ja, shares, eu, eu_groups, sizes


def main():
    ja, shares, eu, eu_groups, sizes = count()
    write(Model(ja, True, shares), Model(eu, False, groups=eu_groups, pair_limit=EUROPEAN_PAIR_LIMIT),
          euc_jp_half_width_entry(), sizes)


if __name__ == "__main__":
    main()
