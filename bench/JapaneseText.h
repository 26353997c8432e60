// Utf8Dll's benchmark text: Japanese prose in code page 932 as a small
// deterministic generator makes it, so that every run and every build
// converts the same bytes. Lines of kanji (JIS levels 1 and 2), hiragana,
// katakana, punctuation, a word of ASCII or half-width katakana now and
// then, CR LF line ends. Free of any platform call.
#pragma once

#include "LineBlocks.h"

#include <string>
#include <vector>

class JapaneseText : public LineBlocks {
public:
    JapaneseText() : LineBlocks(Lines(), kSeed) {}

private:
    static const unsigned kSeed = 19320932u;

    static void AddPair(std::string& text, unsigned lead, unsigned trail) {
        text += static_cast<char>(lead);
        text += static_cast<char>(trail);
    }

    // A trail byte: 0x40..0x7E or 0x80..0xFC, all 188 taken in full rows.
    static unsigned Trail(BenchRandom& random) {
        unsigned index = random.Next(188);
        return index < 63 ? 0x40 + index : 0x80 + index - 63;
    }

    // A word: a kanji or two and a kana ending, mostly; katakana now and
    // then; punctuation after some.
    static void AddWord(std::string& text, BenchRandom& random) {
        unsigned kind = random.Next(20);
        if (kind < 12) {
            for (unsigned count = 1 + random.Next(2); count > 0; --count) {
                // Level 1 (leads 0x89..0x97), a level 2 kanji one time in six.
                unsigned lead = random.Next(6) == 0 ? 0x99 + random.Next(7) : 0x89 + random.Next(15);
                AddPair(text, lead, Trail(random));
            }
            for (unsigned count = random.Next(3); count > 0; --count)
                AddPair(text, 0x82, 0x9F + random.Next(83)); // hiragana
        } else if (kind < 16) {
            for (unsigned count = 2 + random.Next(4); count > 0; --count) {
                unsigned trail = 0x40 + random.Next(86); // katakana 0x8340..0x8396
                AddPair(text, 0x83, trail < 0x7F ? trail : trail + 1);
            }
        } else if (kind < 18) {
            static const char* const ascii[] = {"Varno ", "UTF-8 ", "2024", "OK ", "(DLL)", "text "};
            text += ascii[random.Next(6)];
        } else if (kind < 19) {
            for (unsigned count = 2 + random.Next(3); count > 0; --count)
                text += static_cast<char>(0xA6 + random.Next(58)); // half-width katakana
        } else {
            AddPair(text, 0x81, random.Next(2) == 0 ? 0x75 : 0x76); // 「 or 」
        }
        if (random.Next(8) == 0)
            AddPair(text, 0x81, random.Next(2) == 0 ? 0x41 : 0x42); // 、 or 。
    }

    // Lines of 2 to 24 words, about 60 bytes, an empty one now and then.
    static std::vector<std::string> Lines() {
        BenchRandom random(kSeed);
        std::vector<std::string> lines;
        for (int i = 0; i < 4096; ++i) {
            std::string line;
            if (random.Next(16) != 0) {
                for (unsigned words = 2 + random.Next(23); words > 0; --words)
                    AddWord(line, random);
            }
            line += "\r\n";
            lines.push_back(line);
        }
        return lines;
    }
};
