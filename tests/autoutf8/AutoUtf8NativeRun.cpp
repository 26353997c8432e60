// The real-text scoring run of AutoUtf8Dll's core, built natively: the
// same list and output as AutoUtf8Run.exe, so that a change to the text
// model can be weighed on the whole set in seconds instead of under Wine.
// The DLL itself is still what the scoring test runs.
//
//   AutoUtf8NativeRun LIST
//
// LIST holds one line per file as AutoUtf8Run takes it (Windows paths on
// drive Z:, which is / under Wine). The destination is written only when
// the conversion succeeds. Prints the result for each line, in order.
#include "AutoToUtf8.h"
#include "MemorySpill.h"
#include "MemoryStreams.h"
#include "TestJapaneseTables.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string UnixPath(std::string path) {
    if (path.compare(0, 2, "Z:") == 0)
        path.erase(0, 2);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

int ConvertFile(const std::string& source, const std::string& destination) {
    std::ifstream in(source, std::ios::binary);
    if (!in)
        return TEXT_RUN_READ_FAILED;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    MemorySpill spill(AutoToUtf8::kDefaultReadSize);
    AutoToUtf8 converter(*TestJapaneseTables(), AutoToUtf8::kDefaultReadSize, AutoToUtf8::kDefaultReadSize, &spill);
    TextReader reader(bytes);
    TextWriter writer;
    const int result = converter.Run(reader, writer);
    if (result == AUTO_TO_UTF8_OK) {
        std::ofstream out(destination, std::ios::binary | std::ios::trunc);
        out << writer.m_text;
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || TestJapaneseTables() == nullptr) {
        std::fprintf(stderr, "usage: AutoUtf8NativeRun LIST (needs glibc's CP932 converter)\n");
        return 2;
    }
    std::ifstream list(argv[1]);
    std::string line;
    while (std::getline(list, line)) {
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        std::printf("%d\n", ConvertFile(UnixPath(line.substr(0, tab)), UnixPath(line.substr(tab + 1))));
    }
    return 0;
}
