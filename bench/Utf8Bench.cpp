// The program half of Utf8Dll's benchmark (utf8-bench.sh is the other; it
// converts and copies through QueltBench, whose convert mode calls any
// plug-in's Conv):
//
//   Utf8Bench generate FILE MIB   Japanese text in code page 932
//   Utf8Bench in-memory FILE      the whole file converted in memory, in
//                                 reads of the plug-in's size, twice: by
//                                 MultiByteToWideChar and WideCharToMultiByte
//                                 on each read, and by Utf8Dll's core with
//                                 its table built from the same calls
//
//   Utf8Bench small DLL FOLDER COUNT
//                                 COUNT small files (a line of the text
//                                 repeated to 4 KiB) converted by the DLL's
//                                 Conv into new destinations, then again
//                                 over them, and copied by CopyFileA
//
// in-memory prints key=value lines: bytes, table_seconds (building the
// table), table_seconds_convert, calls_seconds, and same=1 when both give
// the same bytes. small prints new_ms, existing_ms and copy_ms, each per
// file.
#include "Cp932ToUtf8.h"
#include "EntryPoint.h"
#include "FileHandle.h"
#include "JapaneseText.h"
#include "PlatformCp932Table.h"
#include "PluginInterface.h"
#include "Stopwatch.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool WriteAll(HANDLE file, const char* data, size_t size) {
    DWORD written = 0;
    return WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) && written == size;
}

int Generate(const char* path, long long mebibytes) {
    FileHandle file(
        CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) {
        std::fprintf(stderr, "cannot create %s\n", path);
        return 1;
    }
    JapaneseText text;
    const long long total = mebibytes * 1024 * 1024;
    for (long long written = 0; written < total;) {
        const std::string& block = text.NextBlock();
        size_t size = block.size();
        if (written + static_cast<long long>(size) > total) {
            // Whole lines only: the text ends after a line end.
            size = static_cast<size_t>(total - written);
            size = block.rfind('\n', size - 1) + 1;
            if (size == 0)
                break;
        }
        if (!WriteAll(file.Get(), block.data(), size)) {
            std::fprintf(stderr, "cannot write %s\n", path);
            return 1;
        }
        written += static_cast<long long>(size);
    }
    return file.Close() ? 0 : 1;
}

std::string ReadWhole(const char* path) {
    FileHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size;
    if (!file.IsOpen() || !GetFileSizeEx(file.Get(), &size))
        return std::string();
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    for (size_t at = 0; at < bytes.size();) {
        DWORD got = 0;
        if (!ReadFile(file.Get(), &bytes[at], static_cast<DWORD>(bytes.size() - at), &got, nullptr) ||
            got == 0)
            return std::string();
        at += got;
    }
    return bytes;
}

// The text handed out in reads of the size asked for, as a file would be.
class Reads : public ByteReader {
public:
    explicit Reads(const std::string& text) : m_text(text) {}
    long Read(char* buffer, std::size_t capacity) override {
        std::size_t size = capacity < m_text.size() - m_at ? capacity : m_text.size() - m_at;
        std::memcpy(buffer, m_text.data() + m_at, size);
        m_at += size;
        return static_cast<long>(size);
    }

private:
    const std::string& m_text;
    std::size_t m_at = 0;
};

// Keeps a count and a hash of the bytes, not the bytes: both ways are
// timed without touching fresh memory for their output.
class Digest : public ByteWriter {
public:
    bool Write(const char* data, std::size_t size) override {
        for (std::size_t i = 0; i < size; ++i)
            m_hash = (m_hash ^ static_cast<unsigned char>(data[i])) * 1099511628211ull;
        m_size += size;
        return true;
    }
    bool operator==(const Digest& other) const { return m_hash == other.m_hash && m_size == other.m_size; }

private:
    unsigned long long m_hash = 14695981039346656037ull;
    std::size_t m_size = 0;
};

// Through the two system calls, read by read; false on text they refuse.
bool ConvertByCalls(const std::string& text, ByteWriter& converted) {
    const size_t readSize = Cp932ToUtf8::kDefaultReadSize;
    std::vector<WCHAR> wide(readSize);
    std::vector<char> utf8(3 * readSize);
    for (size_t at = 0; at < text.size();) {
        size_t size = text.size() - at < readSize ? text.size() - at : readSize;
        // A read that ends in a lead byte leaves it for the next: counted
        // back over the bytes that may be lead bytes, an odd run ends in one.
        size_t leads = 0;
        while (leads < size && IsDBCSLeadByteEx(932, static_cast<BYTE>(text[at + size - 1 - leads])))
            ++leads;
        if (leads % 2 == 1 && at + size < text.size())
            --size;
        int units = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, &text[at], static_cast<int>(size),
                                        wide.data(), static_cast<int>(wide.size()));
        if (units <= 0)
            return false;
        int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, utf8.data(),
                                        static_cast<int>(utf8.size()), nullptr, nullptr);
        converted.Write(utf8.data(), static_cast<size_t>(bytes));
        at += size;
    }
    return true;
}

int InMemory(const char* path) {
    std::string text = ReadWhole(path);
    if (text.empty()) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return 1;
    }
    Stopwatch building;
    const Cp932Table* table = PlatformCp932Table();
    double tableSeconds = building.Seconds();
    if (table == nullptr) {
        std::fprintf(stderr, "no code page 932\n");
        return 1;
    }

    // Each way timed apart from hashing its output: once converting into
    // a sink that drops it, once more into the digest.
    struct Drop : ByteWriter {
        bool Write(const char*, std::size_t) override { return true; }
    } drop;
    Cp932ToUtf8 converter(*table);
    Reads reads(text);
    Stopwatch tableWatch;
    int result = converter.Run(reads, drop);
    double tableConvertSeconds = tableWatch.Seconds();
    Stopwatch callsWatch;
    bool callsOk = ConvertByCalls(text, drop);
    double callsSeconds = callsWatch.Seconds();

    Digest byTable, byCalls;
    Reads again(text);
    converter.Run(again, byTable);
    ConvertByCalls(text, byCalls);

    std::printf("bytes=%zu\ntable_seconds=%.6f\ntable_seconds_convert=%.6f\ncalls_seconds=%.6f\nsame=%d\n",
                text.size(), tableSeconds, tableConvertSeconds, callsSeconds,
                result == CP932_TO_UTF8_OK && callsOk && byCalls == byTable ? 1 : 0);
    return 0;
}

int SmallFiles(const char* dllPath, std::string folder, int count) {
    ConvProc conv = EntryPoint<ConvProc>(LoadLibraryA(dllPath), PLUGIN_ORDINAL_CONV);
    if (conv == nullptr || count < 1) {
        std::fprintf(stderr, "no Conv in %s\n", dllPath);
        return 1;
    }
    folder += '\\';
    // The first line of the text that is not empty.
    JapaneseText text;
    const std::string& block = text.NextBlock();
    std::size_t start = 0, end = block.find('\n');
    while (end - start < 3) {
        start = end + 1;
        end = block.find('\n', start);
    }
    const std::string line = block.substr(start, end + 1 - start);
    std::string small;
    while (small.size() < 4096)
        small += line;
    std::string source = folder + "small.txt";
    FileHandle file(CreateFileA(source.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen() || !WriteAll(file.Get(), small.data(), small.size()) || !file.Close())
        return 1;
    auto destination = [&](const char* kind, int i) { return folder + kind + std::to_string(i) + ".txt"; };
    // Conv on copies of the paths, as the host calls it.
    auto convert = [&](int i) {
        std::string from = source, to = destination("utf8-", i);
        from.resize(from.size() + MAX_PATH + 1);
        to.resize(to.size() + MAX_PATH + 1);
        return conv(nullptr, &from[0], &to[0], 0);
    };
    double seconds[3];
    for (int pass = 0; pass < 3; ++pass) {
        Stopwatch stopwatch;
        for (int i = 0; i < count; ++i) {
            bool done = pass < 2 ? convert(i) == 0
                                 : CopyFileA(source.c_str(), destination("copy-", i).c_str(), FALSE) != FALSE;
            if (!done) {
                std::fprintf(stderr, "file %d of pass %d failed\n", i, pass);
                return 1;
            }
        }
        seconds[pass] = stopwatch.Seconds();
    }
    std::printf("new_ms=%.4f\nexisting_ms=%.4f\ncopy_ms=%.4f\n", seconds[0] * 1000 / count,
                seconds[1] * 1000 / count, seconds[2] * 1000 / count);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "generate" && argc == 4)
        return Generate(argv[2], std::atoll(argv[3]));
    if (mode == "in-memory" && argc == 3)
        return InMemory(argv[2]);
    if (mode == "small" && argc == 5)
        return SmallFiles(argv[2], argv[3], std::atoi(argv[4]));
    std::fprintf(stderr, "usage: Utf8Bench generate FILE MIB | in-memory FILE | small DLL FOLDER COUNT\n");
    return 2;
}
