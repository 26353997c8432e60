// One press of Execute: the folder checks, then the run that hands every
// matching file of the source tree, with its mirrored destination path, to
// each ticked converter. It reaches the program that shows it (the main
// window or the console) only through RunFrontEnd.
#pragma once

#include "CString.h"
#include "CStringArray.h"
#include "ConverterTable.h"
#include "FolderIdentity.h"
#include "PluginCall.h"
#include "RunFailureReport.h"
#include "RunFrontEnd.h"

#include <vector>

class ConversionRun {
public:
    // fileCount is the front end's counter of files handed to converters.
    ConversionRun(RunFrontEnd& window, const ConverterTable& converters, int& fileCount);

    // A dry run walks as a run does but calls no plug-in entry point and
    // creates no folder: each Conv call it would make goes to the front
    // end's WouldConvert instead.
    void SetDryRun(bool dryRun) { m_bDryRun = dryRun; }

    // Validates the two folder texts as typed and, when they pass, runs.
    // The result is that of ValidateFolders.
    int Execute(const CString& sourceText, const CString& destText);

    // 0, or -1 empty text, -2 source missing, -3 both name one folder, -4
    // destination cannot be created; every refusal is told by one message box.
    // A dry run creates no destination: it refuses with -4 only a missing
    // destination whose parent folder is missing too.
    int ValidateFolders(CString sourceText, CString destText);

    // Init, the walk of each ticked converter, and Finalize, converter by
    // converter in table order, with the progress fields kept current. A
    // run with failed files or crashed plug-in calls ends with a report.
    void RunConversions(CString sourceText, CString destText);

    // The failures of the last run, in their order, and how many of its
    // files failed.
    const std::vector<RunFailure>& Failures() const { return m_failures; }
    int FailedFiles() const { return m_nFailedFiles; }
    // The ticked converters of the last run in table order, and how many
    // files each was handed.
    const std::vector<ConverterTally>& Tallies() const { return m_tallies; }

    // Converts the files of one folder that match the patterns and, when
    // includeSubfolders is not 0, those of its whole subtree into the
    // mirrored destination folders. Both folders end in a backslash.
    void ConvertFolder(CString sourceFolder, CString destFolder, const CStringArray* patterns, ConvProc conv,
                       int context, int includeSubfolders);

    // Appends the ";"-separated pieces of text to patterns, empty ones too.
    void SplitPatterns(CString text, CStringArray* patterns);

    // 1 when a file or folder exists at the path, else 0.
    int PathExists(CString path);
    // Creates one folder: 0, or -1 on any failure (also when it exists).
    int MakeFolder(CString path);

private:
    // What one walk must never do: enter its own destination folder (when it
    // lies inside the source), write into its own source folder (when the
    // source lies inside the destination), or go round a loop of links.
    struct WalkGuard {
        FolderIdentity sourceRoot;
        FolderIdentity destRoot;
        std::vector<FolderIdentity> ancestors; // folders from the root down to the one being walked
    };

    void WalkFolder(const CString& sourceFolder, const CString& destFolder, const FolderIdentity& here,
                    const CStringArray& patterns, ConvProc conv, int context, bool includeSubfolders,
                    WalkGuard& guard);
    // True for a source subfolder the walk must not enter (see WalkGuard).
    static bool IsOffLimits(const FolderIdentity& sub, const FolderIdentity& mirror, const WalkGuard& guard);
    void ConvertFile(const CString& sourceFolder, const CString& destFolder, const char* name, ConvProc conv,
                     int context);
    bool SameFolder(const CString& a, const CString& b);
    bool CouldMakeFolder(const CString& path);
    void RecordFault(const char* entryPoint, const CString& source, const PluginFault& fault);

    RunFrontEnd& m_window;
    const ConverterTable& m_converters;
    int& m_nFileCount;
    // Writable copies of the two paths handed to Conv, refilled for every call.
    std::vector<char> m_sourceBuffer;
    std::vector<char> m_destBuffer;
    // This run's failures; the converter being run (its file name) and
    // whether its Conv crashed, which ends its walk.
    std::vector<RunFailure> m_failures;
    int m_nFailedFiles = 0;
    std::vector<ConverterTally> m_tallies;
    bool m_bDryRun = false;
    CString m_strCurrentPlugin;
    bool m_bConvFaulted = false;
};
