// The main window: two folder fields, the include-subfolders option, one
// action row per converter plug-in, the progress fields and the buttons.
// Plug-ins are loaded and their rows built before the window first shows;
// they are unloaded when the dialog object goes, after its window.
#pragma once

#include "ActionRowArea.h"
#include "CButton.h"
#include "CComboBox.h"
#include "CDialog.h"
#include "CFont.h"
#include "CStatic.h"
#include "ConverterTable.h"
#include "ProgressField.h"
#include "RepaintThrottle.h"
#include "RunGuard.h"
#include "RunFrontEnd.h"
#include "RunStop.h"

#include <atomic>
#include <functional>

class CMainDlg : public CDialog, public RunFrontEnd {
public:
    explicit CMainDlg(CWnd* parent = nullptr);
    ~CMainDlg() override;

    // What the conversion run reads and sets of the window. The run calls
    // these on its own thread: what touches a window is done on the
    // window's thread (the controls' reads by the system's sending of
    // their messages across, the rest through OnWindowThread), and the
    // count and the current file are only stored, for that thread to show.
    HWND OwnerWindow() override { return m_hWnd; }
    bool IsRowTicked(int row) override;
    std::wstring RowPatternText(int row) override;
    bool IncludeSubfolders() override;
    bool ChainActions() override;
    bool CopyUnmatched() override;
    void SetFileCountText(const char* text) override;
    void SetCurrentFileText(const wchar_t* text) override;
    void SetStatusText(const char* text) override;
    void ShowMessage(unsigned textId, unsigned captionId) override;
    void ShowReport(const wchar_t* text) override;
    bool StopRequested() override { return m_stop.Requested(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    // The about command (IDM_ABOUTBOX, whatever its four lowest bits) shows
    // the about box; false leaves every other command to the platform.
    bool OnSysCommand(UINT nID, LPARAM lParam);
    bool OnPaint();
    HCURSOR OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }
    void OnClose();
    void OnDestroy();
    // Runs the conversion for the folders and rows as they are on a thread
    // of its own, which makes every plug-in call of the run, while this
    // thread keeps serving the window; then drops the input that came meanwhile.
    void OnExecute();
    void OnBrowseSource();
    void OnBrowseDest();
    // Lists every converter's file name and description in the information dialog.
    void OnInformation();

    // Opens the shell's folder picker with the title: 1 when a folder was
    // picked (path then holds it), 0 when the picker was cancelled or the
    // picked item has no file-system path (path unchanged).
    int BrowseForFolder(CString title, std::wstring& path);
    // Puts the path at the top of the field's list and into its edit field.
    // The insertion's result: 0, or a negative error of the combo box.
    int InsertSourceFolder(const std::wstring& path);
    int InsertDestFolder(const std::wstring& path);
    static int InsertFolder(CComboBox& field, const std::wstring& path);

    // Creates one check box and one pattern combo box per converter inside
    // the action group. Always 0.
    int BuildActionRows();
    // Deletes both row arrays (and with them the row windows), if built.
    void ReleaseActionRows();
    int RowCount() const { return m_pRowChecks && m_converters.m_nCount > 0 ? m_converters.m_nCount : 0; }
    // Paints the progress fields now, or when the last repaint is long enough ago.
    void RepaintProgress();
    void RepaintProgressIfDue();
    // The window's thread while the run thread works, until runEnded is
    // signalled: it paints, shows the progress fields a few times a
    // second, carries out what the run hands it (OnWindowThread) and asks
    // at once whether to stop when the user asks to close the window.
    // Other posted messages wait in the queue for the end of the run.
    void ServeWindowDuringRun(HANDLE runEnded);
    // Takes the keyboard and mouse input that waits for the window (it
    // would be dropped when the run ends), and notes whether it asks to
    // close the window: the close box, Alt+F4, Escape, the Exit button. A
    // close request posted to the window counts too.
    void TakeInputDuringRun();
    bool IsCloseGesture(const MSG& message) const;
    // Asks whether to stop the run; the run waits at its next file for the answer.
    void AskWhetherToStop();
    // Runs call on the window's thread and returns once it has; on that
    // thread itself, calls it at once.
    void OnWindowThread(const std::function<void()>& call);

    // Members in the order the design gives; the destructor releases them
    // the other way round: the plug-ins first, then the rows' font.
    int m_nFileCount = 0;
    CButton m_chkSubfolders;
    CButton m_chkChainActions;
    CButton m_chkCopyRest;
    CStatic m_stcStatus;
    CStatic m_stcCurrentFile;
    CStatic m_stcFileCount;
    CButton m_grpAction;
    CButton m_btnInfo;
    CButton m_btnBrowseDest;
    CComboBox m_cbDest;
    CComboBox m_cbSource;
    CButton m_btnBrowseSource;
    CButton* m_pRowChecks = nullptr;
    CComboBox* m_pRowCombos = nullptr;
    CFont m_fontRows;
    ConverterTable m_converters;
    HICON m_hIcon;
    // Placement and scrolling of the rows inside the action group.
    ActionRowArea m_rowArea;
    // A repaint of the fields costs about 10 ms under Wine: four a second keep
    // the count moving visibly at a few per cent of a long run.
    RepaintThrottle m_progressRepaint{250};
    // The count and the current file, set for every file of a run.
    ProgressField m_fileCountText;
    ProgressField m_currentFileText;
    // Whether a run is in progress: the window's handlers and the controls
    // the run reads refuse what would disturb it meanwhile.
    RunGuard m_runGuard;
    // During a run: the user asked to close the window, and is asked next
    // whether to stop the run; the answer, which the run thread looks at.
    bool m_bStopAsked = false;
    RunStop m_stop;
    // Whether the run has set its last status: a stop answered after it
    // changes nothing.
    bool m_bRunStatusFinal = false;
    // A close request came while the run was stopping or ending: the window
    // closes once the run is over.
    bool m_bCloseAfterRun = false;
    // The thread of the window, and the call the run thread hands it.
    DWORD m_windowThread = 0;
    std::atomic<const std::function<void()>*> m_pCallFromRun{nullptr};
};
