// VarnoCmd: the run of Varno's window from a command line, for scripts,
// scheduled jobs and build steps. Exit codes:
//   0  no plug-in call failed
//   1  some Conv returned a negative result, or a plug-in call crashed
//   2  a folder check refused the folders (nothing was created)
//   3  the command line is not valid
#include "CommandLine.h"
#include "ConsoleFrontEnd.h"
#include "ConsoleStrings.h"
#include "ConsoleStream.h"
#include "ConversionRun.h"
#include "ConverterInfoText.h"
#include "ConverterTable.h"
#include "Mbcs.h"

#include <vector>

namespace {

enum ExitCode {
    EXIT_NO_FAILURE = 0,
    EXIT_CALLS_FAILED = 1,
    EXIT_FOLDERS_REFUSED = 2,
    EXIT_BAD_ARGUMENTS = 3,
};

CString LoadedText(unsigned id) {
    CString text;
    text.LoadString(id);
    return text;
}

int BadArguments(ConsoleStream& err, const CString& message) {
    err.Write(message + "\r\n" + LoadedText(IDS_CMD_SEE_HELP) + "\r\n");
    return EXIT_BAD_ARGUMENTS;
}

// The command line's words after the program's name.
std::vector<std::string> ArgumentWords() {
    std::vector<std::string> words = SplitCommandLine(GetCommandLineA(), Mbcs::IsLeadByte);
    if (!words.empty())
        words.erase(words.begin());
    return words;
}

// The plug-in folder as given, made full, without a final backslash
// (except at a drive root, where the search takes a doubled one as one).
CString FullFolder(const CString& folder) {
    char full[MAX_PATH * 4];
    DWORD length = GetFullPathNameA(folder, sizeof full, full, nullptr);
    CString path = length > 0 && length < sizeof full ? CString(full) : folder;
    while (path.GetLength() > 3 && path.EndsWithChar('\\'))
        path = path.Left(path.GetLength() - 1);
    return path;
}

// The table entry whose library file name is the one given, with or
// without its ".dll"; -1 when there is none.
int FindConverter(const ConverterTable& converters, const CString& library) {
    for (int i = 0; i < converters.m_nCount; ++i) {
        const CString& file = converters.m_pEntries[i].m_strFileName;
        if (file.CompareNoCase(library) == 0 || file.CompareNoCase(library + ".dll") == 0)
            return i;
    }
    return -1;
}

} // namespace

int main() {
    ConsoleStream out(STD_OUTPUT_HANDLE);
    ConsoleStream err(STD_ERROR_HANDLE);

    ConsoleOptions options;
    CString error;
    if (!ParseCommandLine(ArgumentWords(), &options, &error))
        return BadArguments(err, error);
    if (options.help) {
        out.Write(LoadedText(IDS_CMD_USAGE));
        return EXIT_NO_FAILURE;
    }

    ConverterTable converters;
    if (options.pluginFolder.IsEmpty())
        converters.LoadConverters();
    else
        converters.LoadConvertersFrom(FullFolder(options.pluginFolder));
    if (options.listConverters) {
        out.Write(ConverterInfoText(converters, true));
        return EXIT_NO_FAILURE;
    }

    // Every converter named is ticked with its patterns; one named twice
    // takes the patterns of both. Those not named stay unticked.
    int count = converters.m_nCount > 0 ? converters.m_nCount : 0;
    std::vector<bool> ticked(static_cast<size_t>(count), false);
    std::vector<CString> patterns(static_cast<size_t>(count));
    for (const ConverterChoice& choice : options.choices) {
        int row = FindConverter(converters, choice.library);
        CString message;
        if (row < 0) {
            message.Format(LoadedText(IDS_CMD_UNKNOWN_CONVERTER), static_cast<const char*>(choice.library));
            return BadArguments(err, message);
        }
        if (converters.m_pEntries[row].m_pfnConv == nullptr) {
            message.Format(LoadedText(IDS_CMD_CONVERTER_WITHOUT_CONV),
                           static_cast<const char*>(choice.library));
            return BadArguments(err, message);
        }
        patterns[row] = ticked[row] ? patterns[row] + ";" + choice.patterns : choice.patterns;
        ticked[row] = true;
    }

    ConsoleFrontEnd frontEnd(out, err, ticked, patterns, options.includeSubfolders, options.dryRun);
    int fileCount = 0;
    ConversionRun run(frontEnd, converters, fileCount);
    run.SetDryRun(options.dryRun);
    if (run.Execute(options.source, options.dest) != 0)
        return EXIT_FOLDERS_REFUSED;
    frontEnd.EndProgress();
    if (options.dryRun)
        return EXIT_NO_FAILURE;

    out.Write(RunSummaryReport(run.Tallies(), run.Failures(), run.FailedFiles(), fileCount));
    return run.Failures().empty() ? EXIT_NO_FAILURE : EXIT_CALLS_FAILED;
}
