#include "ConversionRun.h"

#include "DestinationFolder.h"
#include "FolderSearch.h"
#include "Mbcs.h"
#include "NamePattern.h"
#include "PatternText.h"
#include "PluginCall.h"
#include "RunFailureReport.h"
#include "RunPaths.h"
#include "RunStrings.h"
#include "RunTexts.h"
#include "RunScratch.h"
#include "WideText.h"

#include <algorithm>
#include <cstring>

namespace {

// The plug-in's own reason for a result of its Conv, when it gives one
// (through the crash guard, like every call of a plug-in).
std::wstring ResultReason(ResultTextProc resultText, int result) {
    if (resultText == nullptr)
        return std::wstring();
    char text[PLUGIN_RESULT_TEXT_SIZE] = {};
    int length = 0;
    PluginFault fault;
    if (!CallEntryPoint(resultText, &length, &fault, result, text, static_cast<int>(sizeof text)) || length <= 0 ||
        length >= static_cast<int>(sizeof text))
        return std::wstring();
    text[length] = '\0';
    return WideFromCp932(text);
}

// Copies text into buffer with room for at least MAX_PATH characters and the
// terminator.
char* FillPathBuffer(std::vector<char>& buffer, const CString& text) {
    size_t size = std::max<size_t>(static_cast<size_t>(text.GetLength()) + 1, MAX_PATH + 1);
    if (buffer.size() < size)
        buffer.resize(size);
    std::memcpy(buffer.data(), static_cast<const char*>(text), static_cast<size_t>(text.GetLength()) + 1);
    return buffer.data();
}

// A pattern is a name pattern within the folder: one that names another
// folder or a drive would deliver names that do not belong to this folder.
bool IsNamePattern(const std::wstring& pattern) {
    return !pattern.empty() && pattern.find_first_of(L"\\/:") == std::wstring::npos;
}

bool IsDotEntry(const wchar_t* name) {
    return std::wcscmp(name, L".") == 0 || std::wcscmp(name, L"..") == 0;
}

// The path a plain string of the code page can hand over: one that a
// plain path reaches and the system's ANSI functions take (MAX_PATH
// characters with the terminator).
bool FitsPlainPath(const CString& path) {
    return path.GetLength() < MAX_PATH;
}

} // namespace

ConversionRun::ConversionRun(RunFrontEnd& window, const ConverterTable& converters, int& fileCount)
    : m_window(window), m_converters(converters), m_nFileCount(fileCount) {}

int ConversionRun::Execute(const std::wstring& sourceText, const std::wstring& destText) {
    std::wstring source = WithoutSurroundingQuotes(sourceText);
    std::wstring dest = WithoutSurroundingQuotes(destText);
    int validation = Validate(source, dest);
    if (validation == 0)
        RunConversions(source, dest);
    return validation;
}

int ConversionRun::Execute(const CString& sourceText, const CString& destText) {
    return Execute(WideFromCodePage(sourceText), WideFromCodePage(destText));
}

int ConversionRun::ValidateFolders(CString sourceText, CString destText) {
    return ValidateFolders(WideFromCodePage(sourceText), WideFromCodePage(destText));
}

int ConversionRun::ValidateFolders(std::wstring sourceText, std::wstring destText) {
    return Validate(WithoutSurroundingQuotes(sourceText), WithoutSurroundingQuotes(destText));
}

int ConversionRun::Validate(const std::wstring& sourceText, const std::wstring& destText) {
    int code = 0;
    unsigned message = 0;
    CString ansi;
    if (sourceText.empty()) {
        code = -1, message = IDS_NO_SOURCE;
    } else if (destText.empty()) {
        code = -1, message = IDS_NO_DEST;
    } else if (PathExists(sourceText) == 0 && !NamesDevice(sourceText)) {
        code = -2, message = IDS_SOURCE_MISSING;
    } else if (!IsFolder(sourceText)) {
        code = -2, message = IDS_SOURCE_NOT_FOLDER;
    } else if (CompareStringOrdinal(sourceText.c_str(), -1, destText.c_str(), -1, TRUE) == CSTR_EQUAL ||
               SameFolder(sourceText, destText)) {
        code = -3, message = IDS_SAME_FOLDER;
    } else if ((!CodePageExactly(AsThePlatformReadsIt(sourceText), &ansi) ||
                !CodePageExactly(AsThePlatformReadsIt(destText), &ansi)) &&
               NeedsCodePageFolders()) {
        code = -5, message = IDS_FOLDER_NOT_IN_CODE_PAGE;
    } else if ((PathExists(destText) != 0 || NamesDevice(destText)) && !IsFolder(destText)) {
        code = -4, message = IDS_DEST_NOT_FOLDER;
    } else if (PathExists(destText) == 0 &&
               (m_bDryRun ? !CouldMakeFolder(destText) : MakeFolder(destText) == -1)) {
        code = -4, message = IDS_DEST_CREATE_FAILED;
    }
    if (code != 0)
        m_window.ShowMessage(message, IDS_FOLDER_ERROR);
    return code;
}

// Whether a ticked converter takes code page paths only: it cannot be
// given a folder whose name the code page does not hold.
bool ConversionRun::NeedsCodePageFolders() {
    for (int i = 0; i < m_converters.m_nCount; ++i) {
        const ConverterEntry& entry = m_converters.m_pEntries[i];
        if (entry.m_pfnConv != nullptr && entry.m_pfnConvW == nullptr && m_window.IsRowTicked(i))
            return true;
    }
    return false;
}

// A folder, or a link to one; a file or a device (NUL, CON) is none.
bool ConversionRun::IsFolder(const std::wstring& path) {
    if (NamesDevice(path))
        return false;
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Two texts written differently may still name one folder; a run with them
// would hand each converter the same path to read and to write.
bool ConversionRun::SameFolder(const std::wstring& a, const std::wstring& b) {
    if (PathExists(b) == 0)
        return false;
    return FolderIdentity::Of(SystemForm(FullPathOf(a)))
        .SameAs(FolderIdentity::Of(SystemForm(FullPathOf(b))));
}

// What a dry run asks in place of creating the destination: whether the
// folder it would go into exists.
bool ConversionRun::CouldMakeFolder(const std::wstring& path) {
    std::wstring folder = FullPathOf(path);
    while (!folder.empty() && folder.back() == L'\\')
        folder.pop_back();
    size_t separator = folder.rfind(L'\\');
    if (separator == std::wstring::npos)
        return false;
    DWORD attributes = GetFileAttributesW(SystemForm(folder.substr(0, separator + 1)).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

ConversionRun::WalkPlace ConversionRun::PlaceOf(const std::wstring& folderText) {
    WalkPlace place;
    std::wstring text = AsThePlatformReadsIt(folderText);
    place.shown = WithFinalBackslash(text);
    place.full = WithFinalBackslash(FullPathOf(text));
    place.system = SystemForm(place.full);
    place.inCodePage = CodePageExactly(place.shown, &place.ansi);
    return place;
}

ConversionRun::WalkPlace ConversionRun::WalkPlace::Below(const std::wstring& name) const {
    WalkPlace place;
    place.shown = shown + name + L'\\';
    place.full = full + name + L'\\';
    place.system = system + name + L'\\';
    place.plain = plain && IsPlainName(name);
    CString ansiName;
    place.inCodePage = inCodePage && CodePageExactly(name, &ansiName);
    if (place.inCodePage)
        place.ansi = ansi + ansiName + '\\';
    return place;
}

void ConversionRun::RunConversions(CString sourceText, CString destText) {
    RunConversions(WideFromCodePage(sourceText), WideFromCodePage(destText));
}

void ConversionRun::RunConversions(std::wstring sourceText, std::wstring destText) {
    WalkPlace source = PlaceOf(sourceText);
    WalkPlace dest = PlaceOf(destText);

    m_nFileCount = 0;
    m_failures.clear();
    m_nFailedFiles = 0;
    m_tallies.clear();
    m_bStopped = false;
    m_counts = RunCounts();
    m_writes.clear();
    // Nothing of the run before stays in the fields.
    m_window.SetFileCountText("0");
    m_window.SetCurrentFileText(L"");
    m_window.SetStatusText(RUN_STATUS_RUNNING);
    m_progressShown.Painted(GetTickCount());

    // Every plug-in call is guarded: one that crashes gets no further call
    // in this run (its state is unknown, so not its Finalize either), the
    // context value stays as it was, and the other converters go on.
    // A stop ends the run after the current file: the converter whose Init
    // was called still gets its Finalize, and no later converter is called.
    bool chain = m_window.ChainActions();
    bool copyRest = m_window.CopyUnmatched();
    if (copyRest)
        m_counts.copiedFiles = 0;
    // The rows as they stand when the run starts: the files they leave to be
    // copied, and whether two actions may write one destination.
    std::vector<NamePatterns> ticked;
    for (int i = 0; i < m_converters.m_nCount; ++i)
        if (m_converters.m_pEntries[i].Converts() && m_window.IsRowTicked(i))
            ticked.emplace_back(PatternsOf(m_window.RowPatternText(i)));
    m_bNoteWrites = !chain && ticked.size() > 1;
    if (chain)
        RunChained(source, dest, copyRest);
    else
        RunEach(source, dest);
    if (!chain && copyRest && !m_bStopped)
        CopyRest(source, dest, ticked);
    m_currentPlugin.clear();
    m_bConvFaulted = false;

    m_window.SetStatusText(m_bStopped ? RUN_STATUS_STOPPED : RUN_STATUS_FINISHED);
    if (!m_failures.empty())
        m_window.ShowReport(
            RunFailureReport(m_failures, m_nFailedFiles, m_nFileCount, m_bStopped, m_counts).c_str());
}

// Each ticked converter walks the tree on its own, in table order.
void ConversionRun::RunEach(const WalkPlace& source, const WalkPlace& dest) {
    HWND owner = m_window.OwnerWindow();
    int context = 0;
    for (int i = 0; i < m_converters.m_nCount; ++i) {
        const ConverterEntry& entry = m_converters.m_pEntries[i];
        if (!entry.Converts())
            continue;
        ShowProgressIfDue();
        if (StopNow())
            break;
        m_currentPlugin = entry.DisplayName();
        m_bConvFaulted = false;
        int result = 0;
        PluginFault fault;
        if (entry.m_pfnInit != nullptr && !m_bDryRun) {
            if (!CallEntryPoint(entry.m_pfnInit, &result, &fault, owner)) {
                RecordFault("Init", std::wstring(), fault);
                continue;
            }
            context = result;
        }
        if (m_window.IsRowTicked(i)) {
            m_tallies.push_back(ConverterTally{entry.DisplayName(), 0});
            std::vector<std::wstring> patterns = PatternsOf(m_window.RowPatternText(i));
            bool includeSubfolders = m_window.IncludeSubfolders();
            Converter converter;
            converter.conv = entry.m_pfnConv;
            converter.convW = entry.m_pfnConvW;
            converter.resultText = entry.m_pfnResultText;
            ConvertFolder(source, dest, patterns, converter, context, includeSubfolders);
            if (m_bConvFaulted)
                continue;
        }
        if (entry.m_pfnFinalize != nullptr && !m_bDryRun) {
            if (!CallEntryPoint(entry.m_pfnFinalize, &result, &fault, owner, context)) {
                RecordFault("Finalize", std::wstring(), fault);
                continue;
            }
            context = result;
        }
        if (m_bStopped)
            break;
    }
}

void ConversionRun::RecordFault(const char* entryPoint, const std::wstring& source,
                                const PluginFault& fault) {
    RunFailure failure;
    failure.plugin = m_currentPlugin;
    failure.source = source;
    failure.entryPoint = entryPoint;
    failure.exceptionCode = fault.code;
    m_failures.push_back(failure);
}

void ConversionRun::ShowProgressIfDue() {
    if (!m_progressShown.IsDue(GetTickCount()))
        return;
    m_window.ShowProgress();
    m_progressShown.Painted(GetTickCount());
}

bool ConversionRun::StopNow() {
    if (!m_bStopped && m_window.StopRequested())
        m_bStopped = true;
    return m_bStopped;
}

void ConversionRun::Skip(const std::wstring& path, SkipReason reason, DWORD error) {
    RunFailure failure;
    failure.plugin = m_currentPlugin;
    failure.source = path;
    failure.skipped = reason;
    failure.searchError = error;
    m_failures.push_back(failure);
}

void ConversionRun::ConvertFolder(const WalkPlace& source, const WalkPlace& dest,
                                  const std::vector<std::wstring>& patterns, Converter converter, int context,
                                  bool includeSubfolders) {
    WalkTree(source, dest, patterns, includeSubfolders, FolderIdentity(),
             [&](const WalkPlace& from, const WalkPlace& to, DestinationFolder& toFolder, const std::wstring& name) {
                 ConvertFile(from, to, toFolder, name, converter, context);
             });
}

void ConversionRun::WalkTree(const WalkPlace& source, const WalkPlace& dest,
                             const std::vector<std::wstring>& patterns, bool includeSubfolders,
                             const FolderIdentity& scratch, const FileVisit& visit) {
    WalkGuard guard;
    guard.sourceRoot = FolderIdentity::Of(source.system);
    guard.destRoot = FolderIdentity::Of(dest.system);
    guard.scratch = scratch;
    if (guard.sourceRoot.SameAs(guard.destRoot))
        return;
    WalkFolder(source, dest, false, guard.sourceRoot, patterns, includeSubfolders, guard, visit);
}

void ConversionRun::ReportSearchFailure(const WalkPlace& folder, DWORD error, bool& reported) {
    if (error == 0 || reported)
        return;
    reported = true;
    Skip(folder.shown, SKIP_SEARCH_FAILED, error);
}

bool ConversionRun::TakeName(NamesUsed& used, const std::wstring& name, const WalkPlace& folder) {
    auto taken = used.emplace(CaseBlindKey(name), name);
    if (taken.second || taken.first->second == name)
        return true;
    Skip(folder.shown + name, SKIP_CASE_TWIN);
    return false;
}

std::vector<ConversionRun::Found> ConversionRun::Search(const WalkPlace& folder, const std::wstring& pattern,
                                                        bool folders, bool& searchReported) {
    std::vector<Found> found;
    std::unordered_map<std::wstring, size_t> firstOf;
    FolderSearch search((folder.system + pattern).c_str());
    ReportSearchFailure(folder, search.Failure(), searchReported);
    for (; search.HasEntry(); search.Next()) {
        if (folders)
            ShowProgressIfDue();
        if (search.IsFolder() != folders || IsDotEntry(search.Name()))
            continue;
        auto first = firstOf.emplace(search.Name(), found.size());
        found.push_back(Found{search.Name(), !first.second});
        if (!first.second)
            found[first.first->second].alike = true;
    }
    return found;
}

void ConversionRun::WalkFolder(const WalkPlace& source, const WalkPlace& dest, bool destMadeNow,
                               const FolderIdentity& here, const std::vector<std::wstring>& patterns,
                               bool includeSubfolders, WalkGuard& guard, const FileVisit& visit) {
    NamesUsed used;
    NamesSeen alikeReported;
    DestinationFolder destFolder(dest.system, destMadeNow);
    bool searchReported = false;
    for (size_t p = 0; p < patterns.size() && !WalkEnds(); ++p) {
        if (!IsNamePattern(patterns[p]))
            continue;
        std::vector<Found> files = Search(source, patterns[p], false, searchReported);
        ReportAlike(files, alikeReported, source);
        for (size_t i = 0; i < files.size() && !WalkEnds(); ++i)
            if (!files[i].alike && TakeName(used, files[i].name, source))
                visit(source, dest, destFolder, files[i].name);
    }
    if (!includeSubfolders)
        return;

    guard.ancestors.push_back(here);
    std::vector<Found> folders = Search(source, L"*", true, searchReported);
    ReportAlike(folders, alikeReported, source);
    for (const Found& folder : folders) {
        ShowProgressIfDue();
        if (WalkEnds() || StopNow())
            break;
        if (folder.alike)
            continue;
        WalkPlace sourceSub = source.Below(folder.name);
        WalkPlace destSub = dest.Below(folder.name);
        FolderIdentity sub = FolderIdentity::Of(sourceSub.system);
        if (sub.SameAs(guard.destRoot))
            continue; // the destination inside the source: the run's output, not its input
        SkipReason offLimits = OffLimits(sub, FolderIdentity::Of(destSub.system), guard);
        if (offLimits != SKIP_NONE) {
            Skip(sourceSub.shown, offLimits);
            continue;
        }
        if (!TakeName(used, folder.name, source))
            continue;
        if (IsFolderLink(destSub.system)) {
            Skip(sourceSub.shown, SKIP_DEST_FOLDER_LINK);
            continue;
        }
        bool made = PathExists(destSub.system) == 0 && !m_bDryRun && MakeFolder(destSub.system) == 0;
        WalkFolder(sourceSub, destSub, made, sub, patterns, true, guard, visit);
    }
    guard.ancestors.pop_back();
}

// Each entry a search shows under the same name as another is listed, once
// per folder however many searches find it: none of them can be reached by
// its name, so none is handed over.
void ConversionRun::ReportAlike(const std::vector<Found>& found, NamesSeen& reported,
                                const WalkPlace& folder) {
    for (const Found& entry : found)
        if (entry.alike && reported.insert(entry.name).second)
            for (const Found& same : found)
                if (same.name == entry.name)
                    Skip(folder.shown + same.name, SKIP_NAMES_ALIKE);
}

SkipReason ConversionRun::OffLimits(const FolderIdentity& sub, const FolderIdentity& mirror,
                                    const WalkGuard& guard) {
    // A folder already on the way down is reached again through a loop of links.
    for (const FolderIdentity& above : guard.ancestors)
        if (sub.SameAs(above))
            return SKIP_LINK_LOOP;
    // With the source inside the destination, the mirror can be the source
    // folder itself, and through a link a folder can be its own mirror:
    // source files would be overwritten, or read and written under one path.
    // The run's scratch folder is no source folder's mirror.
    return mirror.SameAs(guard.sourceRoot) || mirror.SameAs(sub) ||
                   (!guard.scratch.path.empty() && mirror.SameAs(guard.scratch))
               ? SKIP_OWN_MIRROR
               : SKIP_NONE;
}

void ConversionRun::ConvertFile(const WalkPlace& source, const WalkPlace& dest, DestinationFolder& destFolder,
                                const std::wstring& name, Converter converter, int context) {
    std::wstring shownSource = source.shown + name;
    bool plain = source.plain && IsPlainName(name);
    if (converter.convW != nullptr) {
        // A plain full path where it reaches the file; the "\\?\" form where
        // only that does.
        auto pathOf = [&](const WalkPlace& folder) {
            std::wstring full = folder.full + name;
            return plain && full.size() < MAX_PATH ? full : folder.system + name;
        };
        if (DestinationIsSafe(destFolder, name, shownSource))
            HandOver(shownSource, pathOf(source), pathOf(dest), converter, context, nullptr, nullptr,
                     dest.system + name);
        return;
    }
    CString ansiName;
    if (!source.inCodePage || !dest.inCodePage || !CodePageExactly(name, &ansiName)) {
        Skip(shownSource, SKIP_NOT_IN_CODE_PAGE);
        return;
    }
    if (!plain) {
        Skip(shownSource, SKIP_NOT_PLAIN);
        return;
    }
    CString ansiSource = source.ansi + ansiName;
    CString ansiDest = dest.ansi + ansiName;
    if (!FitsPlainPath(ansiSource) || !FitsPlainPath(ansiDest)) {
        Skip(shownSource, SKIP_TOO_LONG);
        return;
    }
    if (DestinationIsSafe(destFolder, name, shownSource))
        HandOver(shownSource, shownSource, dest.shown + name, converter, context, &ansiSource, &ansiDest,
                 dest.system + name);
}

bool ConversionRun::DestinationIsSafe(DestinationFolder& destFolder, const std::wstring& name,
                                      const std::wstring& shownSource) {
    bool exists = false;
    SkipReason risk = destFolder.Check(name, &exists);
    m_bDestinationIsNew = !exists;
    if (risk == SKIP_NONE)
        return true;
    Skip(shownSource, risk);
    return false;
}

// Counts the file and calls the converter: the wide Conv with the two wide
// paths, or the code page Conv with the two code page paths.
void ConversionRun::HandOver(const std::wstring& shownSource, const std::wstring& sourcePath,
                             const std::wstring& destPath, Converter converter, int context,
                             const CString* ansiSource, const CString* ansiDest, const std::wstring& destKey) {
    if (!Announce(shownSource))
        return;
    if (!m_tallies.empty())
        ++m_tallies.back().handedFiles;
    // Only a conversion that succeeded wrote the destination: a failing one
    // leaves it as it was, so it overwrote nothing.
    CallOutcome outcome = CallConv(shownSource, sourcePath, destPath, m_bDestinationIsNew, converter, context,
                                   ansiSource, ansiDest);
    if (outcome == CALL_DONE)
        NoteWritten(destKey);
    else if (outcome == CALL_CRASHED)
        m_bConvFaulted = true;
}

bool ConversionRun::Announce(const std::wstring& shownSource) {
    if (StopNow())
        return false;
    // The fields name this file before the plug-in gets it, however long
    // it works; they are painted when due.
    CString count;
    count.Format("%d", ++m_nFileCount);
    m_window.SetFileCountText(count);
    m_window.SetCurrentFileText(shownSource.c_str());
    ShowProgressIfDue();
    return true;
}

void ConversionRun::NoteWritten(const std::wstring& destKey) {
    if (m_bNoteWrites && ++m_writes[CaseBlindKey(destKey)] == 2)
        ++m_counts.overlapped;
}

ConversionRun::CallOutcome ConversionRun::CallConv(const std::wstring& shownSource, const std::wstring& sourcePath,
                                                   const std::wstring& destPath, bool destIsNew,
                                                   Converter converter, int context, const CString* ansiSource,
                                                   const CString* ansiDest) {
    if (m_bDryRun) {
        m_window.WouldConvert(m_currentPlugin.c_str(), sourcePath.c_str(), destPath.c_str());
        return CALL_DONE;
    }
    int result = 0;
    PluginFault fault;
    bool returned;
    m_window.SetDestinationInWork(destPath.c_str(), destIsNew);
    if (ansiSource != nullptr)
        returned = CallEntryPoint(converter.conv, &result, &fault, m_window.OwnerWindow(),
                                  FillPathBuffer(m_sourceBuffer, *ansiSource),
                                  FillPathBuffer(m_destBuffer, *ansiDest), context);
    else
        returned = CallEntryPoint(converter.convW, &result, &fault, m_window.OwnerWindow(),
                                  sourcePath.c_str(), destPath.c_str(), context);
    m_window.SetDestinationInWork(nullptr, false);
    if (!returned) {
        RecordFault("Conv", shownSource, fault);
        ++m_nFailedFiles;
        return CALL_CRASHED;
    }
    // A negative result is a failure the plug-in reports; zero and above
    // are success, whatever else a plug-in means by them.
    if (result < 0) {
        RunFailure failure;
        failure.plugin = m_currentPlugin;
        failure.source = shownSource;
        failure.result = result;
        failure.reason = ResultReason(converter.resultText, result);
        m_failures.push_back(failure);
        ++m_nFailedFiles;
        return CALL_FAILED;
    }
    return CALL_DONE;
}

void ConversionRun::SplitPatterns(CString text, CStringArray* patterns) {
    for (const std::string& pattern : SplitPatternText(text, Mbcs::IsLeadByte))
        patterns->Add(CString(pattern.c_str(), static_cast<int>(pattern.size())));
}

int ConversionRun::PathExists(CString path) {
    return PathExists(WideFromCodePage(path));
}

int ConversionRun::MakeFolder(CString path) {
    return MakeFolder(WideFromCodePage(path));
}

// A folder text as typed reads as the system reads it; the walk's own
// paths come in their "\\?\" form, which the system takes as they are.
int ConversionRun::PathExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

int ConversionRun::MakeFolder(const std::wstring& path) {
    return CreateDirectoryW(path.c_str(), nullptr) ? 0 : -1;
}
