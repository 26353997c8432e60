#include "ConversionRun.h"

#include "FolderSearch.h"
#include "Mbcs.h"
#include "PatternText.h"
#include "PluginCall.h"
#include "RunFailureReport.h"
#include "RunTexts.h"
#include "RunStrings.h"

#include <algorithm>
#include <cstring>

namespace {

CString WithFinalBackslash(const CString& folder) {
    return folder.EndsWithChar('\\') ? folder : folder + '\\';
}

// Copies text into buffer with room for at least MAX_PATH characters and the
// terminator, and for the whole text when it is longer.
char* FillPathBuffer(std::vector<char>& buffer, const CString& text) {
    size_t size = std::max<size_t>(static_cast<size_t>(text.GetLength()) + 1, MAX_PATH + 1);
    if (buffer.size() < size)
        buffer.resize(size);
    std::memcpy(buffer.data(), static_cast<const char*>(text), static_cast<size_t>(text.GetLength()) + 1);
    return buffer.data();
}

// A pattern is a name pattern within the folder: one that names another
// folder or a drive would deliver names that do not belong to this folder.
bool IsNamePattern(const CString& pattern) {
    return !pattern.IsEmpty() && pattern.Find('\\') < 0 && pattern.Find('/') < 0 && pattern.Find(':') < 0;
}

// The platform drops spaces and dots from the end of a path's last part, so
// "src  " passes the folder checks as "src"; the walk must use the folder
// the checks saw, or it would search "src  \*.c" and find nothing. A last
// part made only of dots and spaces ("..") is left as it is.
CString AsThePlatformReadsIt(const CString& text) {
    CString folder = text;
    while (folder.EndsWithChar(' ') || folder.EndsWithChar('.'))
        folder = folder.Left(folder.GetLength() - 1);
    if (folder.IsEmpty() || folder.EndsWithChar('\\') || folder.EndsWithChar('/') || folder.EndsWithChar(':'))
        return text;
    return folder;
}

bool IsDotEntry(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

} // namespace

ConversionRun::ConversionRun(RunFrontEnd& window, const ConverterTable& converters, int& fileCount)
    : m_window(window), m_converters(converters), m_nFileCount(fileCount) {}

int ConversionRun::Execute(const CString& sourceText, const CString& destText) {
    int validation = ValidateFolders(sourceText, destText);
    if (validation == 0)
        RunConversions(sourceText, destText);
    return validation;
}

int ConversionRun::ValidateFolders(CString sourceText, CString destText) {
    int code = 0;
    unsigned message = 0;
    if (sourceText.IsEmpty()) {
        code = -1, message = IDS_NO_SOURCE;
    } else if (destText.IsEmpty()) {
        code = -1, message = IDS_NO_DEST;
    } else if (PathExists(sourceText) == 0) {
        code = -2, message = IDS_SOURCE_MISSING;
    } else if (sourceText.CompareNoCase(destText) == 0 || SameFolder(sourceText, destText)) {
        code = -3, message = IDS_SAME_FOLDER;
    } else if (PathExists(destText) == 0 &&
               (m_bDryRun ? !CouldMakeFolder(destText) : MakeFolder(destText) == -1)) {
        code = -4, message = IDS_DEST_CREATE_FAILED;
    }
    if (code != 0)
        m_window.ShowMessage(message, IDS_FOLDER_ERROR);
    return code;
}

// Two texts written differently may still name one folder; a run with them
// would hand each converter the same path to read and to write.
bool ConversionRun::SameFolder(const CString& a, const CString& b) {
    if (PathExists(b) == 0)
        return false;
    return FolderIdentity::Of(a).SameAs(FolderIdentity::Of(b));
}

// What a dry run asks in place of creating the destination: whether the
// folder it would go into exists.
bool ConversionRun::CouldMakeFolder(const CString& path) {
    char full[MAX_PATH * 4];
    DWORD length = GetFullPathNameA(path, sizeof full, full, nullptr);
    if (length == 0 || length >= sizeof full)
        return false;
    CString folder(full);
    while (folder.EndsWithChar('\\'))
        folder = folder.Left(folder.GetLength() - 1);
    int separator = folder.ReverseFind('\\');
    if (separator < 0)
        return false;
    DWORD attributes = GetFileAttributesA(folder.Left(separator + 1));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void ConversionRun::RunConversions(CString sourceText, CString destText) {
    CString sourceFolder = WithFinalBackslash(AsThePlatformReadsIt(sourceText));
    CString destFolder = WithFinalBackslash(AsThePlatformReadsIt(destText));

    m_nFileCount = 0;
    m_failures.clear();
    m_nFailedFiles = 0;
    m_tallies.clear();
    m_window.SetFileCountText("0");
    m_window.SetStatusText(RUN_STATUS_RUNNING);

    // Every plug-in call is guarded: one that crashes gets no further call
    // in this run (its state is unknown, so not its Finalize either), the
    // context value stays as it was, and the other converters go on.
    HWND owner = m_window.OwnerWindow();
    int context = 0;
    for (int i = 0; i < m_converters.m_nCount; ++i) {
        const ConverterEntry& entry = m_converters.m_pEntries[i];
        if (entry.m_pfnConv == nullptr)
            continue;
        m_strCurrentPlugin = entry.m_strFileName;
        m_bConvFaulted = false;
        int result = 0;
        PluginFault fault;
        if (entry.m_pfnInit != nullptr && !m_bDryRun) {
            if (!CallEntryPoint(entry.m_pfnInit, &result, &fault, owner)) {
                RecordFault("Init", CString(), fault);
                continue;
            }
            context = result;
        }
        if (m_window.IsRowTicked(i)) {
            m_tallies.push_back(ConverterTally{entry.m_strFileName, 0});
            CStringArray patterns;
            SplitPatterns(m_window.RowPatternText(i), &patterns);
            int includeSubfolders = m_window.IncludeSubfolders() ? 1 : 0;
            ConvertFolder(sourceFolder, destFolder, &patterns, entry.m_pfnConv, context, includeSubfolders);
            if (m_bConvFaulted)
                continue;
        }
        if (entry.m_pfnFinalize != nullptr && !m_bDryRun) {
            if (!CallEntryPoint(entry.m_pfnFinalize, &result, &fault, owner, context)) {
                RecordFault("Finalize", CString(), fault);
                continue;
            }
            context = result;
        }
    }
    m_strCurrentPlugin = CString();
    m_bConvFaulted = false;

    m_window.SetStatusText(RUN_STATUS_FINISHED);
    if (!m_failures.empty())
        m_window.ShowReport(RunFailureReport(m_failures, m_nFailedFiles, m_nFileCount));
}

void ConversionRun::RecordFault(const char* entryPoint, const CString& source, const PluginFault& fault) {
    RunFailure failure;
    failure.plugin = m_strCurrentPlugin;
    failure.source = source;
    failure.entryPoint = entryPoint;
    failure.exceptionCode = fault.code;
    m_failures.push_back(failure);
}

void ConversionRun::ConvertFolder(CString sourceFolder, CString destFolder, const CStringArray* patterns,
                                  ConvProc conv, int context, int includeSubfolders) {
    WalkGuard guard;
    guard.sourceRoot = FolderIdentity::Of(sourceFolder);
    guard.destRoot = FolderIdentity::Of(destFolder);
    if (guard.sourceRoot.SameAs(guard.destRoot))
        return;
    WalkFolder(sourceFolder, destFolder, guard.sourceRoot, *patterns, conv, context, includeSubfolders != 0,
               guard);
}

void ConversionRun::WalkFolder(const CString& sourceFolder, const CString& destFolder,
                               const FolderIdentity& here, const CStringArray& patterns, ConvProc conv,
                               int context, bool includeSubfolders, WalkGuard& guard) {
    for (int p = 0; p < patterns.GetSize() && !m_bConvFaulted; ++p) {
        if (!IsNamePattern(patterns[p]))
            continue;
        for (FolderSearch search(sourceFolder + patterns[p]); search.HasEntry() && !m_bConvFaulted;
             search.Next())
            if (!search.IsFolder())
                ConvertFile(sourceFolder, destFolder, search.Name(), conv, context);
    }
    if (!includeSubfolders)
        return;

    guard.ancestors.push_back(here);
    for (FolderSearch search(sourceFolder + "*"); search.HasEntry() && !m_bConvFaulted; search.Next()) {
        m_window.StillWorking();
        if (IsDotEntry(search.Name()) || !search.IsFolder())
            continue;
        CString sourceSub = sourceFolder + search.Name();
        CString destSub = destFolder + search.Name();
        FolderIdentity sub = FolderIdentity::Of(sourceSub);
        if (IsOffLimits(sub, FolderIdentity::Of(destSub), guard))
            continue;
        if (PathExists(destSub) == 0 && !m_bDryRun)
            MakeFolder(destSub + '\\');
        WalkFolder(sourceSub + '\\', destSub + '\\', sub, patterns, conv, context, true, guard);
    }
    guard.ancestors.pop_back();
}

bool ConversionRun::IsOffLimits(const FolderIdentity& sub, const FolderIdentity& mirror,
                                const WalkGuard& guard) {
    // The destination inside the source is output, not input.
    if (sub.SameAs(guard.destRoot))
        return true;
    // A folder already on the way down is reached again through a loop of links.
    for (const FolderIdentity& above : guard.ancestors)
        if (sub.SameAs(above))
            return true;
    // With the source inside the destination, the mirror can be the source
    // folder itself, and through a link a folder can be its own mirror:
    // source files would be overwritten, or read and written under one path.
    return mirror.SameAs(guard.sourceRoot) || mirror.SameAs(sub);
}

void ConversionRun::ConvertFile(const CString& sourceFolder, const CString& destFolder, const char* name,
                                ConvProc conv, int context) {
    CString sourcePath = sourceFolder + name;
    CString count;
    count.Format("%d", ++m_nFileCount);
    m_window.SetFileCountText(count);
    m_window.SetCurrentFileText(sourcePath);
    if (!m_tallies.empty())
        ++m_tallies.back().handedFiles;
    if (m_bDryRun) {
        m_window.WouldConvert(m_strCurrentPlugin, sourcePath, destFolder + name);
        return;
    }
    int result = 0;
    PluginFault fault;
    if (!CallEntryPoint(conv, &result, &fault, m_window.OwnerWindow(),
                        FillPathBuffer(m_sourceBuffer, sourcePath),
                        FillPathBuffer(m_destBuffer, destFolder + name), context)) {
        RecordFault("Conv", sourcePath, fault);
        m_bConvFaulted = true;
        ++m_nFailedFiles;
        return;
    }
    // A negative result is a failure the plug-in reports; zero and above
    // are success, whatever else a plug-in means by them.
    if (result < 0) {
        RunFailure failure;
        failure.plugin = m_strCurrentPlugin;
        failure.source = sourcePath;
        failure.result = result;
        m_failures.push_back(failure);
        ++m_nFailedFiles;
    }
}

void ConversionRun::SplitPatterns(CString text, CStringArray* patterns) {
    for (const std::string& pattern : SplitPatternText(text, Mbcs::IsLeadByte))
        patterns->Add(CString(pattern.c_str(), static_cast<int>(pattern.size())));
}

int ConversionRun::PathExists(CString path) {
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

int ConversionRun::MakeFolder(CString path) {
    return CreateDirectoryA(path, nullptr) ? 0 : -1;
}
