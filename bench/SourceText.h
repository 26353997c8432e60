// The benchmarks' text: lines such as a C source has, made by a small
// deterministic generator, so every run and every build converts the same
// bytes. Free of any platform call: the Windows benchmark writes it to a
// file, the native instruction count converts it in memory.
#pragma once

#include <sstream>
#include <string>
#include <vector>

class SourceText {
public:
    // oneLine: the same words with a tab where each line end would be.
    explicit SourceText(bool oneLine = false) : m_lines(Lines()) {
        if (oneLine)
            for (std::string& line : m_lines)
                line.back() = '\t';
    }

    // About 1 MiB more of the text, whole lines.
    const std::string& NextBlock() {
        m_block.clear();
        while (m_block.size() < 1024 * 1024)
            m_block += m_lines[m_random.Next(static_cast<unsigned>(m_lines.size()))];
        return m_block;
    }

private:
    class Random {
    public:
        unsigned Next(unsigned bound) {
            m_state = m_state * 1103515245u + 12345u;
            return (m_state >> 16) % bound;
        }

    private:
        unsigned m_state = 20240601u;
    };

    // Indented by tabs, a comment set off by a tab now and then, an empty
    // line now and then. About 34 bytes and 1.3 tabs a line (the C headers
    // of a Debian system: 36 bytes and 0.7 tabs).
    static std::vector<std::string> Lines() {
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
        Random random;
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
            line += '\n';
            lines.push_back(line);
        }
        return lines;
    }

    std::vector<std::string> m_lines;
    Random m_random;
    std::string m_block;
};
