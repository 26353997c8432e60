// One press of Execute: the folder checks, then the run that hands every
// matching file of the source tree, with its mirrored destination path, to
// each ticked converter. It reaches the program that shows it (the main
// window or the console) only through RunFrontEnd.
//
// Folders are walked with the wide functions, so every name is known
// exactly. A converter with the wide Conv gets every file under its exact
// full path; one with only the code page Conv gets a file only when the
// code page holds its path exactly and a plain path of at most MAX_PATH
// reaches it. Any other file, and a folder that cannot be searched, is a
// failure of the run, listed with its reason: nothing is handed over under
// another spelling and nothing is skipped in silence.
#pragma once

#include "CString.h"
#include "CStringArray.h"
#include "ConverterTable.h"
#include "FolderIdentity.h"
#include "NamePattern.h"
#include "PluginCall.h"
#include "RepaintThrottle.h"
#include "RunFailureReport.h"
#include "RunFrontEnd.h"
#include "WholeFileCopy.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class DestinationFolder;
class RunScratch;

class ConversionRun {
public:
    // fileCount is the front end's counter of files handed to converters.
    ConversionRun(RunFrontEnd& window, const ConverterTable& converters, int& fileCount);

    // A dry run walks as a run does but calls no plug-in entry point and
    // creates no folder: each Conv call it would make goes to the front
    // end's WouldConvert instead.
    void SetDryRun(bool dryRun) { m_bDryRun = dryRun; }
    // How often the front end is asked to show the progress fields while the
    // run works, at most.
    void SetProgressInterval(DWORD milliseconds) { m_progressShown = RepaintThrottle(milliseconds); }

    // Validates the two folder texts as typed and, when they pass, runs.
    // A folder text in double quotes is taken without them. The result is
    // that of ValidateFolders.
    int Execute(const std::wstring& sourceText, const std::wstring& destText);
    int Execute(const CString& sourceText, const CString& destText);

    // 0, or -1 empty text, -2 source missing or not a folder, -3 both name
    // one folder, -4 destination not a folder or cannot be created, -5 a
    // ticked converter that takes code page paths only cannot be given a
    // folder's name; every refusal is told by one message box, and nothing
    // is created before a refusal.
    // A dry run creates no destination: it refuses with -4 only a missing
    // destination whose parent folder is missing too.
    int ValidateFolders(std::wstring sourceText, std::wstring destText);
    int ValidateFolders(CString sourceText, CString destText);

    // Init, the walk of each ticked converter, and Finalize, converter by
    // converter in table order, with the progress fields kept current. A
    // run with failed files or crashed plug-in calls ends with a report.
    void RunConversions(std::wstring sourceText, std::wstring destText);
    void RunConversions(CString sourceText, CString destText);

    // The failures of the last run, in their order, and how many of its
    // files failed.
    const std::vector<RunFailure>& Failures() const { return m_failures; }
    int FailedFiles() const { return m_nFailedFiles; }
    // The ticked converters of the last run in table order, and how many
    // files each was handed.
    const std::vector<ConverterTally>& Tallies() const { return m_tallies; }
    // Whether the user stopped the last run.
    bool Stopped() const { return m_bStopped; }
    // The copied files and the destinations written more than once.
    const RunCounts& Counts() const { return m_counts; }

    // Appends the ";"-separated pieces of text to patterns, empty ones too.
    void SplitPatterns(CString text, CStringArray* patterns);

    // 1 when a file or folder exists at the path, else 0.
    int PathExists(CString path);
    // Creates one folder: 0, or -1 on any failure (also when it exists).
    int MakeFolder(CString path);

private:
    // One folder of a walk in the spellings it needs, each ending in a
    // backslash.
    struct WalkPlace {
        std::wstring shown;     // from the folder text as typed: shown, and handed to the code page Conv
        std::wstring full;      // the full path, handed to the wide Conv
        std::wstring system;    // the full path in its "\\?\" form, for the system's calls
        bool plain = true;      // a plain path reaches every name below the folder text
        bool inCodePage = true; // shown has an exact form in the code page: ansi
        CString ansi;
        WalkPlace Below(const std::wstring& name) const;
    };
    // The converter a walk hands files to.
    struct Converter {
        ConvProc conv = nullptr;
        ConvWProc convW = nullptr;
        ResultTextProc resultText = nullptr;
    };
    // What one walk must never do: enter its own destination folder (when it
    // lies inside the source), write into its own source folder (when the
    // source lies inside the destination), or go round a loop of links. The
    // destination is left out without a word, as the run's own output; the
    // others are listed.
    struct WalkGuard {
        FolderIdentity sourceRoot;
        FolderIdentity destRoot;
        FolderIdentity scratch; // the run's scratch folder, when it has one
        std::vector<FolderIdentity> ancestors; // folders from the root down to the one being walked
    };
    // The names of one folder that the walk has used, by their case-blind
    // key: a second name with the same key would land on the same
    // destination wherever case is ignored.
    typedef std::unordered_map<std::wstring, std::wstring> NamesUsed;
    // Names of one folder already listed as shown alike.
    typedef std::unordered_set<std::wstring> NamesSeen;
    // One entry of a folder search. alike: the search shows another entry
    // by the very same name (Wine shows every byte of a Unix name that is
    // no UTF-8 as U+FFFD), so that neither can be reached by its name.
    struct Found {
        std::wstring name;
        bool alike;
    };

    // What a walk does with one file of a folder: the source and
    // destination folders, the destination's entries, and the file's name.
    typedef std::function<void(const WalkPlace&, const WalkPlace&, DestinationFolder&, const std::wstring&)>
        FileVisit;
    // One converter of a run that chains its actions: its own context, its
    // place in the chain, and whether a crash took it out of the run.
    struct Step {
        int entry = 0; // in the table
        std::wstring plugin;
        Converter converter;
        NamePatterns patterns{std::vector<std::wstring>()};
        bool ticked = false;
        size_t tally = 0; // its line in m_tallies
        int context = 0;
        int rank = PLUGIN_STEP_DEFAULT;
        bool faulted = false;
    };
    // The outcome of one Conv call.
    enum CallOutcome { CALL_DONE, CALL_FAILED, CALL_CRASHED };
    // The scratch slots of a chain (0, 1) and of a copy (2).
    struct Slots {
        std::vector<WalkPlace> places;
        bool mayHoldOld = false; // a chain's slot could not be removed after its file
    };

    int Validate(const std::wstring& sourceText, const std::wstring& destText);
    static bool IsFolder(const std::wstring& path);
    static WalkPlace PlaceOf(const std::wstring& folderText);
    void ConvertFolder(const WalkPlace& source, const WalkPlace& dest,
                       const std::vector<std::wstring>& patterns, Converter converter, int context,
                       bool includeSubfolders);
    // The walk of each ticked converter, converter by converter.
    void RunEach(const WalkPlace& source, const WalkPlace& dest);
    // The walk of one tree, giving each file of the patterns to visit.
    void WalkTree(const WalkPlace& source, const WalkPlace& dest, const std::vector<std::wstring>& patterns,
                  bool includeSubfolders, const FolderIdentity& scratch, const FileVisit& visit);
    // destMadeNow: the walk has just created the destination folder.
    void WalkFolder(const WalkPlace& source, const WalkPlace& dest, bool destMadeNow,
                    const FolderIdentity& here, const std::vector<std::wstring>& patterns,
                    bool includeSubfolders, WalkGuard& guard, const FileVisit& visit);
    // The run with chained actions: every converter's Init, one walk that
    // takes each file through its matching actions in chain order, every
    // Finalize.
    void RunChained(const WalkPlace& source, const WalkPlace& dest, bool copyRest);
    void ChainFile(const WalkPlace& source, const WalkPlace& dest, DestinationFolder& destFolder,
                   const std::wstring& name, std::vector<Step>& steps, const std::vector<size_t>& order,
                   Slots& slots, bool copyRest);
    // The walk that copies the files no ticked action matches, after the
    // actions' own walks.
    void CopyRest(const WalkPlace& source, const WalkPlace& dest, const std::vector<NamePatterns>& ticked);
    void CopyUnmatchedFile(const WalkPlace& source, const WalkPlace& dest, DestinationFolder& destFolder,
                  const std::wstring& name, const Slots& slots);
    // Makes the scratch folder and its slots' places; false, with the
    // destination listed, when it cannot.
    bool PrepareScratch(RunScratch& scratch, const WalkPlace& dest, Slots& slots, FolderIdentity& identity);
    // The file's path in the folder as the converter takes it: the wide
    // form, or the code page's in ansi; SKIP_NONE or why it cannot be given.
    static SkipReason PathFor(const Converter& converter, const WalkPlace& folder, const std::wstring& name,
                              std::wstring* path, CString* ansi);
    // The files (or the folders, "." and ".." left out) a search of the
    // folder for the pattern shows, in its order.
    std::vector<Found> Search(const WalkPlace& folder, const std::wstring& pattern, bool folders,
                              bool& searchReported);
    void ReportAlike(const std::vector<Found>& found, NamesSeen& reported, const WalkPlace& folder);
    // Why the walk must not enter a source subfolder (see WalkGuard), or
    // SKIP_NONE.
    static SkipReason OffLimits(const FolderIdentity& sub, const FolderIdentity& mirror,
                                const WalkGuard& guard);
    // False, with the name reported, for a name whose case-blind twin the
    // folder has already used.
    bool TakeName(NamesUsed& used, const std::wstring& name, const WalkPlace& folder);
    void ConvertFile(const WalkPlace& source, const WalkPlace& dest, DestinationFolder& destFolder,
                     const std::wstring& name, Converter converter, int context);
    // False, with the file listed, when its destination must not be written
    // (a link, a device, a shared hard link). Notes whether it is new.
    bool DestinationIsSafe(DestinationFolder& destFolder, const std::wstring& name,
                           const std::wstring& shownSource);
    void HandOver(const std::wstring& shownSource, const std::wstring& sourcePath,
                  const std::wstring& destPath, Converter converter, int context, const CString* ansiSource,
                  const CString* ansiDest, const std::wstring& destKey);
    // Counts the file and shows it in the fields; false once the run is stopped.
    bool Announce(const std::wstring& shownSource);
    // One Conv call, its failure or crash listed under m_currentPlugin.
    CallOutcome CallConv(const std::wstring& shownSource, const std::wstring& sourcePath,
                         const std::wstring& destPath, bool destIsNew, Converter converter, int context,
                         const CString* ansiSource, const CString* ansiDest);
    // Notes a destination written by one more action.
    void NoteWritten(const std::wstring& destKey);
    void ReportSearchFailure(const WalkPlace& folder, DWORD error, bool& reported);
    void Skip(const std::wstring& path, SkipReason reason, DWORD error = 0);
    // True once the user has asked to stop: the front end is asked between
    // two files, never while a plug-in works.
    bool StopNow();
    // Asks the front end to show the progress fields when due. (It shows them
    // with every status, at the run's start and end.)
    void ShowProgressIfDue();
    // A walk ends early when its converter crashed or the run is stopped.
    bool WalkEnds() const { return m_bConvFaulted || m_bStopped; }
    bool NeedsCodePageFolders();
    int PathExists(const std::wstring& path);
    int MakeFolder(const std::wstring& path);
    bool SameFolder(const std::wstring& a, const std::wstring& b);
    bool CouldMakeFolder(const std::wstring& path);
    void RecordFault(const char* entryPoint, const std::wstring& source, const PluginFault& fault);

    RunFrontEnd& m_window;
    const ConverterTable& m_converters;
    int& m_nFileCount;
    // Writable copies of the two paths handed to the code page Conv,
    // refilled for every call.
    std::vector<char> m_sourceBuffer;
    std::vector<char> m_destBuffer;
    // This run's failures; the converter being run (its file name) and
    // whether its Conv crashed, which ends its walk.
    std::vector<RunFailure> m_failures;
    int m_nFailedFiles = 0;
    std::vector<ConverterTally> m_tallies;
    bool m_bDryRun = false;
    // Painting the fields costs a window far more than setting their texts
    // (about 10 ms under Wine): four times a second keep the count moving
    // visibly at a few per cent of a long run.
    RepaintThrottle m_progressShown{250};
    std::wstring m_currentPlugin; // the file name of the converter being called
    bool m_bConvFaulted = false;
    bool m_bDestinationIsNew = false; // the destination checked last did not exist
    bool m_bStopped = false;
    RunCounts m_counts;
    // Without chaining, with more than one ticked action: how many actions
    // wrote each destination, by its case-blind key.
    bool m_bNoteWrites = false;
    std::unordered_map<std::wstring, int> m_writes;
    WholeFileCopy m_copier;
};
