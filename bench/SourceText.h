// The benchmarks' text: lines such as a C source has, made by a small
// deterministic generator, so every run and every build converts the same
// bytes. Free of any platform call: the Windows benchmark writes it to a
// file, the native instruction count converts it in memory.
#pragma once

#include "LineBlocks.h"

#include <sstream>
#include <string>
#include <vector>

class SourceText : public LineBlocks {
public:
    // oneLine: the same words with a tab where each line end would be.
    explicit SourceText(bool oneLine = false) : LineBlocks(Lines(oneLine), kSeed) {}

private:
    static const unsigned kSeed = 20240601u;

    // Indented by tabs, a comment set off by a tab now and then, an empty
    // line now and then. About 34 bytes and 1.3 tabs a line (the C headers
    // of a Debian system: 36 bytes and 0.7 tabs).
    static std::vector<std::string> Lines(bool oneLine) {
        std::vector<std::string> words;
        std::istringstream list(
            "int count = 0; return value; if (index < length) { } buffer[index] += step; while "
            "for const char* name, size_t length); else entry->next; struct node* result "
            "sizeof(*entry)); unsigned long flags &= ~MASK; static void process_item( &state, "
            "NULL) == error_code;");
        for (std::string word; list >> word;)
            words.push_back(word);
        // Tabs of indentation: 0 to 4, fewer more often.
        static const unsigned indentOf[20] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4};
        BenchRandom random(kSeed);
        std::vector<std::string> lines;
        for (int i = 0; i < 4096; ++i) {
            std::string line;
            unsigned kind = random.Next(20);
            if (kind != 0) {
                line.append(indentOf[random.Next(20)], '\t');
                unsigned count = 2 + random.Next(7);
                for (unsigned w = 0; w < count; ++w) {
                    if (w > 0)
                        line += ' ';
                    line += words[random.Next(static_cast<unsigned>(words.size()))];
                }
                if (kind < 3)
                    line += "\t/* see above */";
                else if (kind == 3)
                    line += "\t\t// aligned note";
            }
            line += oneLine ? '\t' : '\n';
            lines.push_back(line);
        }
        return lines;
    }
};
