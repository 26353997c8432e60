// What the console program shows of a run: the converters named on the
// command line stand for ticked rows; the count and the current file make
// one line on the console, rewritten in place when the run shows progress,
// a few times a second (none when the output goes to a file or pipe);
// refusals go to standard error; a dry run prints each pair of paths.
#pragma once

#include "ConsoleStream.h"
#include "RunFrontEnd.h"

#include <vector>

class ConsoleFrontEnd : public RunFrontEnd {
public:
    // ticked[i] and patterns[i] belong to converter i of the table.
    ConsoleFrontEnd(ConsoleStream& out, ConsoleStream& err, std::vector<bool> ticked,
                    std::vector<std::wstring> patterns, bool includeSubfolders, bool dryRun);

    HWND OwnerWindow() override { return nullptr; }
    bool IsRowTicked(int row) override;
    std::wstring RowPatternText(int row) override;
    bool IncludeSubfolders() override { return m_includeSubfolders; }
    bool ChainActions() override { return m_chainActions; }
    bool CopyUnmatched() override { return m_copyRest; }
    // The options /C and /R.
    void SetTreeOptions(bool chainActions, bool copyRest) {
        m_chainActions = chainActions;
        m_copyRest = copyRest;
    }
    void SetFileCountText(const char* text) override;
    void SetCurrentFileText(const wchar_t* text) override;
    void SetStatusText(const char*) override {}
    void ShowProgress() override;
    // The file a second Ctrl+C names as possibly incomplete, and that
    // closing the console may have to undo (ConsoleStop).
    void SetDestinationInWork(const wchar_t* path, bool isNew) override;
    // The scratch folder that a program ended before its run is over must
    // leave to be removed (ConsoleStop).
    void SetScratchFolder(const wchar_t* path) override;
    void ShowMessage(unsigned textId, unsigned captionId) override;
    // The console prints its own report when the run is over.
    void ShowReport(const wchar_t*) override {}
    void WouldConvert(const wchar_t* plugin, const wchar_t* source, const wchar_t* dest) override;
    // Ctrl+C, Ctrl+Break or the console's close box (ConsoleStop).
    bool StopRequested() override;

    // Clears the progress line, so that what follows starts on a clean one.
    void EndProgress();

private:
    ConsoleStream& m_out;
    ConsoleStream& m_err;
    std::vector<bool> m_ticked;
    std::vector<std::wstring> m_patterns;
    bool m_includeSubfolders;
    bool m_chainActions = false;
    bool m_copyRest = false;
    bool m_showProgress;
    std::wstring m_count;
    std::wstring m_currentFile;
    int m_shownWidth = 0;
};
