#include "MainDlg.h"

#include "AboutDlg.h"
#include "CPaintDC.h"
#include "ControlLock.h"
#include "ConversionRun.h"
#include "ConverterInfoText.h"
#include "FolderPicker.h"
#include "InfoDlg.h"
#include "InputMessages.h"
#include "ReportDlg.h"
#include "MessageQueue.h"
#include "RunTexts.h"
#include "WideText.h"
#include "WindowDpi.h"
#include "WorkerThread.h"
#include "resource.h"

#include <cstring>

#include <new>

namespace {

// The two pattern lists every row offers: "*.c;*.cpp;*.h" and "*.txt".
const char* const kPresetPatterns[] = {"*.c;*.cpp;*.h", "*.txt"};

// The pickers' titles, in code page 932: "変換元フォルダを選択してください"
// (please choose the source folder) and "変換先フォルダを選択してください".
const char kSourcePickerTitle[] =
    "\x95\xcf\x8a\xb7\x8c\xb3\x83\x74\x83\x48\x83\x8b\x83\x5f\x82\xf0\x91\x49\x91\xf0"
    "\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2";
const char kDestPickerTitle[] =
    "\x95\xcf\x8a\xb7\x90\xe6\x83\x74\x83\x48\x83\x8b\x83\x5f\x82\xf0\x91\x49\x91\xf0"
    "\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2";

// Sent by the run thread: carry out the call it handed over (OnWindowThread).
const UINT kCallFromRun = WM_APP + 1;
// Posted to itself during a run: a close request came, to be asked about.
const UINT kStopAsked = WM_APP + 2;

} // namespace

CMainDlg::CMainDlg(CWnd* parent) : CDialog(IDD_MAIN, parent) {
    m_hIcon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
}

// The dialog's window and with it every row window is gone by now.
CMainDlg::~CMainDlg() {
    ReleaseActionRows();
}

void CMainDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SUBFOLDERS, m_chkSubfolders);
    DDX_Control(pDX, IDC_CHAIN_ACTIONS, m_chkChainActions);
    DDX_Control(pDX, IDC_COPY_REST, m_chkCopyRest);
    DDX_Control(pDX, IDC_STATUS, m_stcStatus);
    DDX_Control(pDX, IDC_CURRENT_FILE, m_stcCurrentFile);
    DDX_Control(pDX, IDC_FILE_COUNT, m_stcFileCount);
    DDX_Control(pDX, IDC_ACTION_GROUP, m_grpAction);
    DDX_Control(pDX, IDC_INFO_BUTTON, m_btnInfo);
    DDX_Control(pDX, IDC_DEST_BROWSE, m_btnBrowseDest);
    DDX_Control(pDX, IDC_DEST_COMBO, m_cbDest);
    DDX_Control(pDX, IDC_SOURCE_COMBO, m_cbSource);
    DDX_Control(pDX, IDC_SOURCE_BROWSE, m_btnBrowseSource);
}

BOOL CMainDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    HMENU systemMenu = ::GetSystemMenu(m_hWnd, FALSE);
    if (systemMenu) {
        std::wstring aboutText = LoadWideString(IDS_ABOUTBOX);
        if (!aboutText.empty()) {
            ::AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
            ::AppendMenuW(systemMenu, MF_STRING, IDM_ABOUTBOX, aboutText.c_str());
        }
    }

    ::SendMessageA(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    ::SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    m_windowThread = ::GetCurrentThreadId();

    m_fileCountText.Attach(m_stcFileCount.GetSafeHwnd());
    m_currentFileText.Attach(m_stcCurrentFile.GetSafeHwnd());
    LockDuringRuns(m_chkSubfolders.GetSafeHwnd(), m_runGuard);
    LockDuringRuns(m_chkChainActions.GetSafeHwnd(), m_runGuard);
    LockDuringRuns(m_chkCopyRest.GetSafeHwnd(), m_runGuard);

    m_converters.LoadConverters();
    BuildActionRows();
    // The focus goes to the first tab stop, the Execute button.
    return TRUE;
}

int CMainDlg::BuildActionRows() {
    // The face name read in the code page would not name the font on a
    // system whose code page lacks its characters.
    LOGFONTW description;
    if (::GetObjectW(m_btnInfo.GetFont(), sizeof description, &description) == sizeof description)
        m_fontRows.CreateFontIndirect(&description);

    int count = m_converters.m_nCount;
    if (count <= 0)
        return 0;
    m_pRowChecks = new (std::nothrow) CButton[count];
    m_pRowCombos = new (std::nothrow) CComboBox[count];
    if (m_pRowChecks == nullptr || m_pRowCombos == nullptr) {
        ReleaseActionRows();
        return 0;
    }

    // Every row at its place for the window's resolution; once the combo
    // boxes show their height, the row area fits them into the group.
    ActionRowLayout places(WindowDpi(m_grpAction.m_hWnd));
    for (int i = 0; i < count; ++i) {
        int comboId = IDC_ACTION_COMBO_BASE + i;
        // The name as the plug-in wrote it, in code page 932, the contract's.
        m_pRowChecks[i].Create(WideFromCp932(m_converters.m_pEntries[i].m_strName).c_str(),
                               WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, places.CheckRect(i, 0), &m_grpAction,
                               comboId - (IDC_ACTION_COMBO_BASE - IDC_ACTION_CHECK_BASE));
        m_pRowChecks[i].SetFont(m_fontRows);
        m_pRowCombos[i].Create(WS_CHILD | WS_VISIBLE | WS_BORDER | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                               places.ComboRect(i, 0), &m_grpAction, comboId);
        m_pRowCombos[i].SetFont(m_fontRows);
        LockDuringRuns(m_pRowChecks[i].m_hWnd, m_runGuard);
        LockDuringRuns(m_pRowCombos[i].m_hWnd, m_runGuard);
    }
    for (int i = 0; i < count; ++i)
        for (int index = 0; index < 2; ++index)
            m_pRowCombos[i].InsertString(index, kPresetPatterns[index]);

    // Fit the rows into the group as the fonts came out, scrolling them if need be.
    m_rowArea.Arrange(m_grpAction, m_pRowChecks, m_pRowCombos, count);
    return 0;
}

void CMainDlg::ReleaseActionRows() {
    m_rowArea.Release();
    delete[] m_pRowChecks;
    m_pRowChecks = nullptr;
    delete[] m_pRowCombos;
    m_pRowCombos = nullptr;
}

bool CMainDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == kCallFromRun) {
        // Only the call the run thread handed over, once: the message
        // itself carries nothing another program could choose.
        if (const std::function<void()>* call = m_pCallFromRun.exchange(nullptr))
            (*call)();
        result = 0;
        return true;
    }
    // The window serves messages during a run: none may start another
    // run, open a dialog or close the window under it.
    if (m_runGuard.IsRunning() && IsCloseRequest(message, wParam)) {
        // Asked at once, once this message is answered.
        if (!m_bStopAsked)
            ::PostMessageW(m_hWnd, kStopAsked, 0, 0);
        m_bStopAsked = true;
        result = 0;
        return true;
    }
    if (m_runGuard.IsRunning() && WindowRefusesDuringRun(message, wParam)) {
        result = 0;
        return true;
    }
    if (message == WM_SYSCOMMAND)
        return OnSysCommand(static_cast<UINT>(wParam), lParam);
    if (message == WM_PAINT)
        return OnPaint();
    if (message == WM_QUERYDRAGICON) {
        result = reinterpret_cast<LRESULT>(OnQueryDragIcon());
        return true;
    }
    if (message == WM_CLOSE) {
        OnClose();
        return false; // the dialog's own handling turns it into IDCANCEL
    }
    if (IsClick(message, wParam, IDC_SOURCE_BROWSE)) {
        OnBrowseSource();
        return true;
    }
    if (IsClick(message, wParam, IDC_DEST_BROWSE)) {
        OnBrowseDest();
        return true;
    }
    if (IsClick(message, wParam, IDC_INFO_BUTTON)) {
        OnInformation();
        return true;
    }
    if (IsClick(message, wParam, IDC_EXECUTE)) {
        OnExecute();
        return true;
    }
    if (message == WM_VSCROLL)
        return m_rowArea.OnScroll(reinterpret_cast<HWND>(lParam), LOWORD(wParam));
    if (message == WM_MOUSEWHEEL)
        return m_rowArea.OnWheel(GET_WHEEL_DELTA_WPARAM(wParam));
    if (message == WM_DESTROY) {
        OnDestroy();
        return false;
    }
    return CDialog::OnMessage(message, wParam, lParam, result);
}

bool CMainDlg::OnSysCommand(UINT nID, LPARAM) {
    // The platform keeps the four lowest bits of a command id for itself.
    if ((nID & 0xFFF0) != IDM_ABOUTBOX)
        return false; // move, minimise, close, ...
    CAboutDlg about;
    about.DoModal();
    return true;
}

bool CMainDlg::OnPaint() {
    if (!IsIconic())
        return false;
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC));
    int iconWidth = ::GetSystemMetrics(SM_CXICON);
    int iconHeight = ::GetSystemMetrics(SM_CYICON);
    RECT client;
    GetClientRect(&client);
    int x = (client.right - client.left - iconWidth + 1) / 2;
    int y = (client.bottom - client.top - iconHeight + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
    return true;
}

void CMainDlg::OnClose() {
    ReleaseActionRows();
}

// Every way out passes here while the row windows still exist: the Exit
// button, Escape and Enter end the dialog without a close request. During
// a run the rows stay for the run to read (only this thread can destroy
// the window, so a plug-in did, or some program sent the message alone);
// the destructor releases them.
void CMainDlg::OnDestroy() {
    if (!m_runGuard.IsRunning())
        ReleaseActionRows();
}

void CMainDlg::OnExecute() {
    RunGuard::Scope running(m_runGuard);
    m_bStopAsked = false;
    m_bRunStatusFinal = false;
    m_bCloseAfterRun = false;
    m_stop.Reset();
    // Exactly as typed: a best-fit spelling could name another folder.
    std::wstring sourceText = m_cbSource.GetWindowTextW();
    std::wstring destText = m_cbDest.GetWindowTextW();
    ConversionRun run(*this, m_converters, m_nFileCount);
    {
        // All plug-in calls of the run on one thread, one after the other;
        // where the system starts no thread, on this one.
        CWorkerThread runThread([&] { run.Execute(sourceText, destText); });
        if (runThread.Started())
            ServeWindowDuringRun(runThread.Ended());
        else
            run.Execute(sourceText, destText);
    }
    // The window took no input during the run; handled now, a second click
    // on Execute would run everything again.
    DropPendingInput();
    if (m_bCloseAfterRun)
        ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
}

void CMainDlg::OnBrowseSource() {
    std::wstring path;
    if (BrowseForFolder(CString(kSourcePickerTitle), path))
        InsertSourceFolder(path);
}

void CMainDlg::OnBrowseDest() {
    std::wstring path;
    if (BrowseForFolder(CString(kDestPickerTitle), path))
        InsertDestFolder(path);
}

// A virtual folder of the shell (My Computer, the network) has no path: it
// comes back as an empty one, so the field becomes empty and Execute then
// says that the folder is missing.
int CMainDlg::BrowseForFolder(CString title, std::wstring& path) {
    int picked = PickFolder(m_hWnd, WideFromCp932(title).c_str(), path);
    if (picked == FOLDER_CANCELLED)
        return 0;
    if (picked == FOLDER_NO_PATH)
        path.clear();
    return 1;
}

int CMainDlg::InsertSourceFolder(const std::wstring& path) {
    return InsertFolder(m_cbSource, path);
}

int CMainDlg::InsertDestFolder(const std::wstring& path) {
    return InsertFolder(m_cbDest, path);
}

// The list keeps every pick, the latest first, duplicates included. When
// the list refuses the path, the edit field keeps its text.
int CMainDlg::InsertFolder(CComboBox& field, const std::wstring& path) {
    int inserted = field.InsertString(0, path.c_str());
    if (inserted == 0)
        field.SetCurSel(0);
    return inserted;
}

void CMainDlg::OnInformation() {
    CInfoDlg info;
    info.ClearInfo();
    info.AddInfo(ConverterInfoText(m_converters));
    info.DoModal();
}

bool CMainDlg::IsRowTicked(int row) {
    return row >= 0 && row < RowCount() && m_pRowChecks[row].GetCheck() == BST_CHECKED;
}

std::wstring CMainDlg::RowPatternText(int row) {
    if (row >= 0 && row < RowCount())
        return m_pRowCombos[row].GetWindowTextW();
    return std::wstring();
}

bool CMainDlg::IncludeSubfolders() {
    return m_chkSubfolders.GetCheck() == BST_CHECKED;
}

bool CMainDlg::ChainActions() {
    return m_chkChainActions.GetCheck() == BST_CHECKED;
}

bool CMainDlg::CopyUnmatched() {
    return m_chkCopyRest.GetCheck() == BST_CHECKED;
}

// The count and the current file, set before every file, are painted by
// the window's thread now and then (ServeWindowDuringRun); readers in this
// process get the newest text at once. The run's texts are code page 932,
// whatever the system's.
void CMainDlg::SetFileCountText(const char* text) {
    m_fileCountText.SetText(WideFromCp932(text).c_str());
}

void CMainDlg::SetCurrentFileText(const wchar_t* text) {
    m_currentFileText.SetText(text);
}

// The status changes when a run starts and when it ends: all fields show
// their texts of that moment.
void CMainDlg::SetStatusText(const char* text) {
    OnWindowThread([&] {
        m_bRunStatusFinal = std::strcmp(text, RUN_STATUS_RUNNING) != 0;
        m_stcStatus.SetWindowTextW(WideFromCp932(text));
        RepaintProgress();
    });
}

void CMainDlg::RepaintProgressIfDue() {
    if (m_progressRepaint.IsDue(::GetTickCount()))
        RepaintProgress();
}

void CMainDlg::RepaintProgress() {
    m_fileCountText.Show();
    m_currentFileText.Show();
    m_stcFileCount.UpdateWindow();
    m_stcCurrentFile.UpdateWindow();
    m_stcStatus.UpdateWindow();
    m_progressRepaint.Painted(::GetTickCount());
}

void CMainDlg::ServeWindowDuringRun(HANDLE runEnded) {
    MSG message;
    for (;;) {
        TakeInputDuringRun();
        while (::PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
            ::DispatchMessageW(&message);
        while (::PeekMessageW(&message, m_hWnd, kStopAsked, kStopAsked, PM_REMOVE))
            m_bStopAsked = true;
        // Nothing is asked once the run has ended: a close request that came
        // as it ended closes the window after it, as one after a stop does.
        if (::WaitForSingleObject(runEnded, 0) == WAIT_OBJECT_0) {
            if (m_bStopAsked) {
                m_bStopAsked = false;
                m_bCloseAfterRun = true;
            }
            return;
        }
        if (m_bStopAsked)
            AskWhetherToStop();
        RepaintProgressIfDue();
        // Wakes for whatever comes (the sent messages of the run thread and
        // of others are served by the look at the queue), at the latest when
        // the fields are due; a message left in the queue wakes it no more.
        ::MsgWaitForMultipleObjects(1, &runEnded, FALSE, m_progressRepaint.DueIn(::GetTickCount()),
                                    QS_ALLINPUT);
    }
}

void CMainDlg::TakeInputDuringRun() {
    MSG message;
    for (const MessageRange& range : kInputMessageRanges)
        while (::PeekMessageW(&message, nullptr, range.first, range.last, PM_REMOVE))
            if (IsCloseGesture(message))
                m_bStopAsked = true;
    while (::PeekMessageW(&message, m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE))
        m_bStopAsked = true;
}

void CMainDlg::OnWindowThread(const std::function<void()>& call) {
    if (::GetCurrentThreadId() == m_windowThread) {
        call();
        return;
    }
    m_pCallFromRun = &call;
    ::SendMessageW(m_hWnd, kCallFromRun, 0, 0);
}

bool CMainDlg::IsCloseGesture(const MSG& message) const {
    HWND exitButton = ::GetDlgItem(m_hWnd, IDCANCEL);
    switch (message.message) {
    case WM_KEYDOWN:
        return message.wParam == VK_ESCAPE ||
               (message.hwnd == exitButton && (message.wParam == VK_RETURN || message.wParam == VK_SPACE));
    case WM_SYSKEYDOWN:
        return message.wParam == VK_F4;
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDOWN:
        return message.hwnd == m_hWnd && message.wParam == HTCLOSE;
    case WM_LBUTTONUP:
        return message.hwnd == exitButton;
    default:
        return false;
    }
}

// The requests that come while the question is open are answered by it.
void CMainDlg::AskWhetherToStop() {
    // Nothing left to ask: the run stops or ends with its file, and then
    // the window closes as asked.
    if (m_stop.Stopping() || m_bRunStatusFinal) {
        m_bStopAsked = false;
        m_bCloseAfterRun = true;
        return;
    }
    m_stop.QuestionOpen();
    // The window's title is the box's caption.
    std::wstring question = LoadWideString(IDS_STOP_QUESTION);
    std::wstring caption = GetWindowTextW();
    bool stop = ::MessageBoxW(m_hWnd, question.c_str(), caption.c_str(), MB_ICONQUESTION | MB_YESNO) == IDYES;
    m_stop.Answer(stop);
    m_bStopAsked = false;
    // Until the file being converted is done.
    if (stop && !m_bRunStatusFinal) {
        m_stcStatus.SetWindowTextW(WideFromCp932(RUN_STATUS_STOPPING));
        m_stcStatus.UpdateWindow();
    }
}

// The box is shown with the wide function: the texts stay whole whatever
// the system's code page.
void CMainDlg::ShowMessage(unsigned textId, unsigned captionId) {
    OnWindowThread([&] {
        std::wstring text = LoadWideString(textId);
        std::wstring caption = LoadWideString(captionId);
        ::MessageBoxW(m_hWnd, text.c_str(), caption.c_str(), MB_ICONEXCLAMATION | MB_OK);
    });
}

// A box of its own, which scrolls: a report of many long paths would make a
// message box taller than the screen, its OK button out of reach.
void CMainDlg::ShowReport(const wchar_t* text) {
    OnWindowThread([&] {
        CReportDlg report(text, this);
        report.DoModal();
    });
}
