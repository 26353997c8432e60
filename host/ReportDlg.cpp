#include "ReportDlg.h"

#include "WideText.h"
#include "resource.h"

CReportDlg::CReportDlg(const std::wstring& text, CWnd* parent)
    : CDialog(IDD_REPORT, parent), m_strReport(text) {}

void CReportDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_REPORT_EDIT, m_editReport);
    DDX_Control(pDX, IDC_REPORT_ICON, m_stcIcon);
}

// The caption comes from the string table, the exclamation mark of a
// message box from the system; the text has no tab stop, so the focus goes
// to OK.
BOOL CReportDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowTextW(LoadWideString(IDS_RUN_REPORT));
    m_stcIcon.SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(::LoadIconA(nullptr, IDI_EXCLAMATION)));
    m_editReport.SetWindowTextW(m_strReport);
    return TRUE;
}
