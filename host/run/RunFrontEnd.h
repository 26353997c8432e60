// What a conversion run needs of the program that shows it (the main window
// or the console), and all it may touch of it. Tests implement it with a fake.
// Every call comes on the thread that runs the conversion, which in the
// window is a thread of the run's own, not the window's.
#pragma once

#include "CString.h"

#include <string>

class RunFrontEnd {
public:
    // Owner of message boxes and first argument of every plug-in call.
    virtual HWND OwnerWindow() = 0;
    // Action row i: its check box ticked, and the text of its pattern field.
    virtual bool IsRowTicked(int row) = 0;
    virtual std::wstring RowPatternText(int row) = 0;
    // The include-subfolders option.
    virtual bool IncludeSubfolders() = 0;
    // The option to chain the actions: each file goes through every ticked
    // action that matches it, one after another, in one walk.
    virtual bool ChainActions() { return false; }
    // The option to copy every file no ticked action matches.
    virtual bool CopyUnmatched() { return false; }
    // The three progress fields. The run sets the count and the current file
    // before each file it hands over: whoever reads a field while a plug-in
    // works is told that file. Setting a text need not paint it (see
    // ShowProgress).
    virtual void SetFileCountText(const char* text) = 0;
    // The source file's path, exactly: it may hold what the code page cannot.
    virtual void SetCurrentFileText(const wchar_t* text) = 0;
    virtual void SetStatusText(const char* text) = 0;
    // Tells of a refused folder: the text of string textId under the
    // caption of string captionId (the window shows a modal message box
    // with an exclamation icon and OK).
    virtual void ShowMessage(unsigned textId, unsigned captionId) = 0;
    // The same with a text of the run's own: the report of failures.
    virtual void ShowReport(const wchar_t* text) = 0;
    // Called a few times a second while the run works (never while a
    // plug-in works), also while the walk finds nothing to convert: the
    // front end shows the fields as they stand, and the window takes the
    // input that came meanwhile. (A window shows them anew with each status
    // too.)
    virtual void ShowProgress() {}
    // Around each Conv call: the destination file being written, and whether
    // it did not exist before the call; then null once the call has returned.
    virtual void SetDestinationInWork(const wchar_t* /*path*/, bool /*isNew*/) {}
    // The run's scratch folder (its "\\?\" path) from its making, then null
    // once it has been removed: a program ended before its run is over has
    // it removed afterwards.
    virtual void SetScratchFolder(const wchar_t* /*path*/) {}
    // Asked between two files (and between converters): true when the
    // user wants the run stopped. The window asks the user as soon as a
    // stop is requested, and while its question is open the run waits here
    // for the answer; once true, it stays true for the rest of the run.
    virtual bool StopRequested() { return false; }
    // In a dry run, in place of each Conv call: the converter's library
    // file name and the two paths the call would get.
    virtual void WouldConvert(const wchar_t* /*plugin*/, const wchar_t* /*source*/, const wchar_t* /*dest*/) {
    }

protected:
    ~RunFrontEnd() = default;
};
