// Runs files through a converter DLL's Conv, all in one process: under Wine
// a process of its own for each file would cost more than the conversions.
//
//   AutoUtf8Run DLL LIST
//
// LIST holds one line per file: the source path, a tab, the destination
// path (Windows paths in code page 932). Prints Conv's result for each
// line, one per line, in order.
#include "EntryPoint.h"
#include "PluginInterface.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

int Conv(ConvProc conv, std::string source, std::string destination) {
    source.resize(source.size() + MAX_PATH + 1);
    destination.resize(destination.size() + MAX_PATH + 1);
    return conv(nullptr, &source[0], &destination[0], 0);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: AutoUtf8Run DLL LIST\n");
        return 2;
    }
    ConvProc conv = EntryPoint<ConvProc>(LoadLibraryA(argv[1]), PLUGIN_ORDINAL_CONV);
    if (conv == nullptr) {
        std::fprintf(stderr, "no Conv in %s\n", argv[1]);
        return 1;
    }
    std::FILE* list = std::fopen(argv[2], "rb");
    if (list == nullptr) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    char line[4 * MAX_PATH];
    while (std::fgets(line, sizeof line, list) != nullptr) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        const std::size_t tab = text.find('\t');
        if (tab == std::string::npos)
            continue;
        std::printf("%d\n", Conv(conv, text.substr(0, tab), text.substr(tab + 1)));
    }
    std::fclose(list);
    return 0;
}
