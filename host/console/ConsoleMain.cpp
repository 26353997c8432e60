// VarnoCmd: the run of Varno's window from a command line, for scripts,
// scheduled jobs and build steps. Exit codes:
//   0  no plug-in call failed
//   1  some Conv returned a negative result, a plug-in call crashed, or a
//      file or folder could not be handed over (see ConversionRun)
//   2  a folder check refused the folders (nothing was created)
//   3  the command line is not valid
//   4  the user stopped the run (Ctrl+C, Ctrl+Break, the console closed)
#include "CommandLine.h"
#include "ConsoleFrontEnd.h"
#include "ConsoleStrings.h"
#include "ConsoleStop.h"
#include "ConsoleStream.h"
#include "ConversionRun.h"
#include "ConverterInfoText.h"
#include "ConverterTable.h"
#include "RunPaths.h"
#include "UnfinishedFile.h"
#include "WideText.h"

#include <windows.h>

#include <vector>

namespace {

enum ExitCode {
    EXIT_NO_FAILURE = 0,
    EXIT_CALLS_FAILED = 1,
    EXIT_FOLDERS_REFUSED = 2,
    EXIT_BAD_ARGUMENTS = 3,
};

int BadArguments(ConsoleStream& err, const std::wstring& message) {
    err.Write(message + L"\r\n" + LoadWideString(IDS_CMD_SEE_HELP) + L"\r\n");
    return EXIT_BAD_ARGUMENTS;
}

// The command line's words after the program's name, exactly as typed:
// the ANSI command line holds best-fit spellings of what the code page
// cannot hold.
std::vector<std::wstring> ArgumentWords() {
    std::vector<std::wstring> words = SplitCommandLine(GetCommandLineW());
    if (!words.empty())
        words.erase(words.begin());
    return words;
}

// The plug-in folder as given, made full, without a final backslash
// (except at a drive root, where the search takes a doubled one as one).
std::wstring FullFolder(const std::wstring& folder) {
    std::wstring path = FullPathOf(folder);
    while (path.size() > 3 && path.back() == L'\\')
        path.pop_back();
    return path;
}

// A folder of the command line as the run takes it: without the double
// quotes a pasted path may bring along, made full; empty stays empty.
std::wstring FullFolderText(const std::wstring& text) {
    std::wstring folder = WithoutSurroundingQuotes(text);
    return folder.empty() ? folder : FullPathOf(folder);
}

bool SameName(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

// The table entry whose library file name is the one given, with or
// without its ".dll"; -1 when there is none.
int FindConverter(const ConverterTable& converters, const std::wstring& library) {
    for (int i = 0; i < converters.m_nCount; ++i) {
        const std::wstring& file = converters.m_pEntries[i].m_wstrFileName;
        if (SameName(file, library) || SameName(file, library + L".dll"))
            return i;
    }
    return -1;
}

// The Ctrl+C handler is registered while the system starts the program,
// before the runtime and main: a Ctrl+C that comes during the start waits
// until the start is over and then finds it there. Without it the system
// would end the program at once, under Wine with the exit code 0, as if it
// had succeeded.
void NTAPI OnProgramStart(PVOID, DWORD reason, PVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        ConsoleStop::Install();
}

} // namespace

// The system calls the program's start-up callbacks, which the runtime's
// table holds between the sections .CRT$XLA and .CRT$XLZ, before main.
extern "C" {
PIMAGE_TLS_CALLBACK g_varnoCmdStart __attribute__((section(".CRT$XLB"), used)) = OnProgramStart;
}

int main() {
    ConsoleStream out(STD_OUTPUT_HANDLE);
    ConsoleStream err(STD_ERROR_HANDLE);

    std::vector<std::wstring> words = ArgumentWords();
    if (IsRemoverCommand(words))
        return RunRemover(words);
    ConsoleOptions options;
    std::wstring error;
    if (!ParseCommandLine(words, &options, &error))
        return BadArguments(err, error);
    if (options.help) {
        out.Write(LoadWideString(IDS_CMD_USAGE));
        return EXIT_NO_FAILURE;
    }

    ConverterTable converters;
    if (options.pluginFolder.empty()) {
        converters.LoadConverters();
    } else {
        std::wstring folder = FullFolder(options.pluginFolder);
        DWORD attributes = GetFileAttributesW(folder.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return BadArguments(err, LoadedWithText(IDS_CMD_NO_PLUGIN_FOLDER, options.pluginFolder));
        converters.LoadConvertersFrom(folder);
    }
    if (options.listConverters) {
        out.Write(ConverterInfoText(converters, true));
        return EXIT_NO_FAILURE;
    }

    // Every converter named is ticked with its patterns; one named twice
    // takes the patterns of both. Those not named stay unticked.
    int count = converters.m_nCount > 0 ? converters.m_nCount : 0;
    std::vector<bool> ticked(static_cast<size_t>(count), false);
    std::vector<std::wstring> patterns(static_cast<size_t>(count));
    for (const ConverterChoice& choice : options.choices) {
        int row = FindConverter(converters, choice.library);
        if (row < 0)
            return BadArguments(err, LoadedWithText(IDS_CMD_UNKNOWN_CONVERTER, choice.library));
        if (!converters.m_pEntries[row].Converts())
            return BadArguments(err, LoadedWithText(IDS_CMD_CONVERTER_WITHOUT_CONV, choice.library));
        patterns[row] = ticked[row] ? patterns[row] + L";" + choice.patterns : choice.patterns;
        ticked[row] = true;
    }

    // Plug-ins and the report get full paths, whatever the current folder.
    std::wstring source = FullFolderText(options.source);
    std::wstring dest = FullFolderText(options.dest);

    // Stopped while starting: nothing is made, and the exit code says so.
    if (ConsoleStop::Requested()) {
        err.Write(LoadWideString(IDS_CMD_STOPPED_AT_ONCE_NO_FILE) + L"\r\n");
        return ConsoleStop::kExitStopped;
    }
    ConsoleFrontEnd frontEnd(out, err, ticked, patterns, options.includeSubfolders, options.dryRun);
    frontEnd.SetTreeOptions(options.chainActions, options.copyRest);
    int fileCount = 0;
    ConversionRun run(frontEnd, converters, fileCount);
    run.SetDryRun(options.dryRun);
    int exitCode = EXIT_NO_FAILURE;
    if (run.Execute(source, dest) != 0) {
        exitCode = EXIT_FOLDERS_REFUSED;
    } else {
        frontEnd.EndProgress();
        // A dry run lists what it would convert; what it could not hand
        // over it lists as a run would.
        if (!options.dryRun || !run.Failures().empty() || run.Stopped())
            out.Write(
                RunSummaryReport(run.Tallies(), run.Failures(), run.FailedFiles(), fileCount, run.Stopped(),
                                 run.Counts()));
        exitCode = run.Stopped()            ? ConsoleStop::kExitStopped
                   : run.Failures().empty() ? EXIT_NO_FAILURE
                                            : EXIT_CALLS_FAILED;
    }
    ConsoleStop::RunEnded();
    return exitCode;
}
