// The box that ends a run with failures: how many failed and one line per
// failure, in a read-only text that scrolls, so that the box fits the
// screen however many and however long the lines are.
#pragma once

#include "CDialog.h"
#include "CEdit.h"
#include "CStatic.h"

#include <string>

class CReportDlg : public CDialog {
public:
    // The text exactly: paths may hold what the code page cannot.
    explicit CReportDlg(const std::wstring& text, CWnd* parent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    std::wstring m_strReport;
    CEdit m_editReport;
    CStatic m_stcIcon;
};
