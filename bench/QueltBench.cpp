// The program half of QueltDll's benchmark (quelt-bench.sh is the other):
// makes the test files, converts through the real QueltDll.dll and copies a
// file plainly, timing each inside the process.
//
//   QueltBench generate FILE MIB        source-like text: tabs, LF line ends
//   QueltBench generate-line FILE MIB   the same words as one line, no LF
//   QueltBench convert DLL SOURCE DEST  QueltConv (ordinal 2) of the DLL at DLL
//   QueltBench copy SOURCE DEST [KIB]   ReadFile/WriteFile in blocks of KIB KiB (64)
//   QueltBench copyfile SOURCE DEST     the system's own CopyFileA
//
// convert and copy print key=value lines: bytes (of the source), seconds,
// result, and for convert the peak working set of the process before and
// after the conversion.
#include "EntryPoint.h"
#include "FileHandle.h"
#include "PluginInterface.h"

#include "SourceText.h"
#include "Stopwatch.h"

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The block size Copy uses when no KIB argument is given: 64 × 1024 = 65536 bytes.
const DWORD kDefaultCopyBlock = 64 * 1024;

// Keeps one loaded module for the length of a scope and frees it on destruction; copying is
// deleted so two objects cannot free the same module.
class Library {
public:
    // LoadLibraryA gives null on failure, and the destructor then frees nothing.
    explicit Library(const char* path) : m_module(LoadLibraryA(path)) {}
    ~Library() {
        if (m_module != nullptr)
            FreeLibrary(m_module);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    HMODULE Get() const { return m_module; }

private:
    HMODULE m_module;
};

// The process's peak working set in bytes, or 0 when the query fails; Convert reads it before and
// after the call to see whether the conversion raised the peak.
SIZE_T PeakWorkingSet() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return counters.PeakWorkingSetSize;
}

// Reads the size from the file's attributes without opening it, or -1 when the path cannot be
// queried; high 1 and low 5 give 2^32 + 5 = 4294967301.
long long FileSize(const char* path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Loops because one WriteFile may write fewer bytes than asked; a failed write or one that writes
// nothing returns false, so the loop cannot spin forever.
bool WriteAll(HANDLE file, const char* data, size_t size) {
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) || written == 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// Blocks are whole lines of at least 1 MiB, and the last one is cut to the exact total, so the
// file can end inside a line; for 0 MIB the loop never runs and the file is left created but
// empty.
int Generate(const char* path, long long mebibytes, bool oneLine) {
    FileHandle file(
        CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) {
        std::fprintf(stderr, "cannot create %s\n", path);
        return 1;
    }
    SourceText text(oneLine);
    const long long total = mebibytes * 1024 * 1024;
    long long written = 0;
    while (written < total) {
        const std::string& block = text.NextBlock();
        size_t size = block.size();
        if (written + static_cast<long long>(size) > total)
            size = static_cast<size_t>(total - written);
        if (!WriteAll(file.Get(), block.data(), size)) {
            std::fprintf(stderr, "cannot write %s\n", path);
            return 1;
        }
        written += static_cast<long long>(size);
    }
    // A failed final close also counts as a failed generate.
    return file.Close() ? 0 : 1;
}

int Convert(const char* dllPath, const char* source, const char* destination) {
    Library library(dllPath);
    // A null entry ends with 1 before anything is timed.
    ConvProc conv = EntryPoint<ConvProc>(library.Get(), PLUGIN_ORDINAL_CONV);
    if (conv == nullptr) {
        std::fprintf(stderr, "no QueltConv in %s\n", dllPath);
        return 1;
    }
    // The plug-in gets writable copies of the paths with MAX_PATH + 1 spare bytes after each,
    // since its entry takes non-const char pointers.
    std::string sourceBuffer(source), destinationBuffer(destination);
    sourceBuffer.resize(sourceBuffer.size() + MAX_PATH + 1);
    destinationBuffer.resize(destinationBuffer.size() + MAX_PATH + 1);
    // Queried before the stopwatch starts, so the query itself is not timed.
    SIZE_T peakBefore = PeakWorkingSet();

    Stopwatch stopwatch;
    int result = conv(nullptr, &sourceBuffer[0], &destinationBuffer[0], 0);
    double seconds = stopwatch.Seconds();

    // The source's size is read after the call; it is -1 if the path cannot be queried.
    std::printf("bytes=%lld\nseconds=%.6f\nresult=%d\n", FileSize(source), seconds, result);
    std::printf("peak_working_set_before=%llu\npeak_working_set=%llu\n",
                static_cast<unsigned long long>(peakBefore),
                static_cast<unsigned long long>(PeakWorkingSet()));
    // result prints the plug-in's own value, but any nonzero value becomes exit code 1.
    return result == 0 ? 0 : 1;
}

int CopyWithTheSystem(const char* source, const char* destination) {
    Stopwatch stopwatch;
    // FALSE lets CopyFileA overwrite an existing destination.
    bool copied = CopyFileA(source, destination, FALSE) != FALSE;
    double seconds = stopwatch.Seconds();
    std::printf("bytes=%lld\nseconds=%.6f\nresult=%d\n", FileSize(source), seconds, copied ? 0 : 1);
    return copied ? 0 : 1;
}

int Copy(const char* source, const char* destination, DWORD blockSize) {
    // Timing starts before the opens, so opening, creating and closing the files all count.
    Stopwatch stopwatch;
    FileHandle in(CreateFileA(source, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    FileHandle out(
        CreateFileA(destination, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!in.IsOpen() || !out.IsOpen()) {
        std::fprintf(stderr, "cannot open %s or %s\n", source, destination);
        return 1;
    }
    // A KIB of 0 gives a zero-size block: the first read gets 0 bytes and the copy ends at once
    // with nothing copied.
    std::vector<char> block(blockSize);
    long long copied = 0;
    for (;;) {
        DWORD got = 0;
        // A failed read or write returns 1 without printing any key=value lines.
        if (!ReadFile(in.Get(), block.data(), blockSize, &got, nullptr))
            return 1;
        // A successful read of 0 bytes marks the end of the file.
        if (got == 0)
            break;
        if (!WriteAll(out.Get(), block.data(), got))
            return 1;
        copied += got;
    }
    // Closing the destination is timed, and a failed close reports result=1.
    bool closed = out.Close();
    double seconds = stopwatch.Seconds();
    std::printf("bytes=%lld\nseconds=%.6f\nresult=%d\n", copied, seconds, closed ? 0 : 1);
    return closed ? 0 : 1;
}

int Usage() {
    std::fprintf(stderr, "usage: QueltBench generate|generate-line FILE MIB\n"
                         "       QueltBench convert DLL SOURCE DEST\n"
                         "       QueltBench copy SOURCE DEST [KIB]\n"
                         "       QueltBench copyfile SOURCE DEST\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return Usage();
    std::string mode = argv[1];
    if ((mode == "generate" || mode == "generate-line") && argc == 4)
        return Generate(argv[2], std::atoll(argv[3]), mode == "generate-line");
    if (mode == "convert" && argc == 5)
        return Convert(argv[2], argv[3], argv[4]);
    if (mode == "copy" && (argc == 4 || argc == 5))
        return Copy(argv[2], argv[3],
                    argc == 5 ? static_cast<DWORD>(std::atol(argv[4])) * 1024 : kDefaultCopyBlock);
    if (mode == "copyfile" && argc == 4)
        return CopyWithTheSystem(argv[2], argv[3]);
    // Any other mode or argument count prints the usage and exits with 2.
    return Usage();
}
