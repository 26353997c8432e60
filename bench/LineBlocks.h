// What the benchmarks' generated texts share: a small deterministic random
// generator, and blocks of whole lines drawn from a fixed set of lines by
// it, so that every run and every build converts the same bytes. Free of
// any platform call.
#pragma once

#include <string>
#include <utility>
#include <vector>

// A linear congruential generator: the same numbers everywhere.
class BenchRandom {
public:
    explicit BenchRandom(unsigned seed) : m_state(seed) {}
    unsigned Next(unsigned bound) {
        m_state = m_state * 1103515245u + 12345u;
        return (m_state >> 16) % bound;
    }

private:
    unsigned m_state;
};

class LineBlocks {
public:
    LineBlocks(std::vector<std::string> lines, unsigned seed) : m_lines(std::move(lines)), m_random(seed) {}

    // About 1 MiB more of the text, whole lines.
    const std::string& NextBlock() {
        m_block.clear();
        while (m_block.size() < 1024 * 1024)
            m_block += m_lines[m_random.Next(static_cast<unsigned>(m_lines.size()))];
        return m_block;
    }

private:
    std::vector<std::string> m_lines;
    BenchRandom m_random;
    std::string m_block;
};
