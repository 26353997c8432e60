#include "ConverterApp.h"

#include "MainDlg.h"

#include <commctrl.h>

// The one application object, made before the program's entry runs.
CConverterApp theApp;

BOOL CConverterApp::InitInstance() {
    // The controls of today's look: the manifest asks for version 6 of the
    // common controls, whose window classes this registers.
    INITCOMMONCONTROLSEX controls = {};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES;
    ::InitCommonControlsEx(&controls);

    CMainDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    // Leaving the scope destroys the dialog object, which unloads the plug-ins.
    return FALSE;
}
