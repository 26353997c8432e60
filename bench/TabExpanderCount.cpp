// The native half of the core's instruction count (core-count.sh is the
// other): converts MIB mebibytes of the benchmarks' source text in memory
// with TabExpander, under callgrind, which counts only the part between the
// two toggles.
//
//   TabExpanderCount convert MIB   reads and converts the text
//   TabExpanderCount read MIB      only reads it, in the same pieces
//
// The difference of the two counts is the conversion's own work. Each also
// prints the seconds it took, outside callgrind a rough figure of speed.
#include "SourceText.h"
#include "TabExpander.h"

#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class MemoryReader : public ByteReader {
public:
    explicit MemoryReader(const std::string& bytes) : m_bytes(bytes) {}
    long Read(char* buffer, std::size_t capacity) override {
        std::size_t count = m_bytes.size() - m_position < capacity ? m_bytes.size() - m_position : capacity;
        std::memcpy(buffer, m_bytes.data() + m_position, count);
        m_position += count;
        return static_cast<long>(count);
    }

private:
    const std::string& m_bytes;
    std::size_t m_position = 0;
};

class CountingWriter : public ByteWriter {
public:
    bool Write(const char*, std::size_t size) override {
        m_count += size;
        return true;
    }
    unsigned long long m_count = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "convert") != 0 && std::strcmp(argv[1], "read") != 0)) {
        std::fprintf(stderr, "usage: TabExpanderCount convert|read MIB\n");
        return 2;
    }
    const bool convert = std::strcmp(argv[1], "convert") == 0;
    const std::size_t total = static_cast<std::size_t>(std::atol(argv[2])) * 1024 * 1024;
    SourceText text;
    std::string source;
    source.reserve(total + 1024 * 1024);
    while (source.size() < total)
        source += text.NextBlock();
    source.resize(total);

    // On one thread: the figure is the work of the conversion itself.
    TabExpander expander(4, TabExpander::kDefaultBufferSize, 0);
    std::string buffer(TabExpander::kDefaultBufferSize, '\0');
    MemoryReader reader(source);
    CountingWriter writer;
    int result = EXPAND_OK;

    auto start = std::chrono::steady_clock::now();
    CALLGRIND_TOGGLE_COLLECT;
    if (convert) {
        result = expander.Run(reader, writer);
    } else {
        while (reader.Read(&buffer[0], buffer.size()) > 0) {
        }
    }
    CALLGRIND_TOGGLE_COLLECT;
    std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;

    // The time is only a hint: it moves with the machine's load.
    std::printf("bytes=%zu\nwritten=%llu\nresult=%d\nseconds=%.6f\n", source.size(), writer.m_count, result,
                seconds.count());
    return result == EXPAND_OK ? 0 : 1;
}
