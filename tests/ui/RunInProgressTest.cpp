// The real Varno.exe while a run is in progress: two copies of a fixture
// plug-in hold the run on each file until the test lets it through, and
// meanwhile the test sends and posts to the window what another program,
// the system or an impatient user would. The window must keep answering,
// take nothing of it, and run once.
#include "WindowTest.h"

#include <atomic>
#include <thread>

namespace {

const int kFilesPerConverter = 40;
const int kConvCalls = 2 * kFilesPerConverter;

// The semaphore the gated fixture waits on before each file returns
// (VARNO_FIXTURE_GATE), shut at first; a Varno started while the object
// lives inherits its name.
class ConvGate {
public:
    ConvGate() {
        static int made = 0;
        std::string name = "VarnoGate" + std::to_string(GetCurrentProcessId()) + "." + std::to_string(++made);
        m_semaphore = CreateSemaphoreA(nullptr, 0, kOpen, name.c_str());
        SetEnvironmentVariableA("VARNO_FIXTURE_GATE", name.c_str());
    }
    ~ConvGate() {
        SetEnvironmentVariableA("VARNO_FIXTURE_GATE", nullptr);
        Open();
        CloseHandle(m_semaphore);
    }
    ConvGate(const ConvGate&) = delete;
    ConvGate& operator=(const ConvGate&) = delete;

    void LetOneThrough() { ReleaseSemaphore(m_semaphore, 1, nullptr); }
    // Lets every later file through at once.
    void Open() {
        if (!m_open)
            ReleaseSemaphore(m_semaphore, kOpen / 2, nullptr);
        m_open = true;
    }

private:
    static const LONG kOpen = 0x7FFFFFFF;
    HANDLE m_semaphore;
    bool m_open = false;
};

class RunInProgressTest : public WindowTest {
protected:
    std::string plugins;

    void SetUp() override {
        std::string source = folder / "source\\";
        CreateDirectoryA(source.c_str(), nullptr);
        for (int i = 0; i < kFilesPerConverter; ++i)
            WriteFileBytes(source + "f" + std::to_string(i) + ".txt", "x\n");
        // Ticking the include-subfolders option during the run would add it.
        CreateDirectoryA((source + "sub").c_str(), nullptr);
        WriteFileBytes(source + "sub\\z.txt", "z\n");
        plugins = PluginFolder({{"one.dll", "fx_gated.dll"}, {"two.dll", "fx_gated.dll"}});
    }

    // Both rows ticked for "*.txt", the folders typed, Execute clicked:
    // true once the run is held on its first file.
    bool StartHeldRun(VarnoProcess& varno) {
        for (int row : {0, 1}) {
            VarnoProcess::Click(varno.RowCheck(row));
            VarnoProcess::SetText(varno.RowCombo(row), "*.txt");
        }
        VarnoProcess::SetText(varno.Item(IDC_SOURCE_COMBO), folder / "source");
        VarnoProcess::SetText(varno.Item(IDC_DEST_COMBO), folder / "dest");
        if (!WaitUntil([&] { return VarnoProcess::IsChecked(varno.RowCheck(1)); }))
            return false;
        VarnoProcess::Click(varno.Item(IDC_EXECUTE));
        return WaitUntil([&] { return log.Events("conv").size() == 1; });
    }

    // The run went as if nothing had come: each converter once over every
    // file, the window still there and its rows and option as they were.
    void ExpectOneWholeRun(VarnoProcess& varno, bool subfoldersTicked = false) {
        ASSERT_TRUE(varno.WaitForStatus(Ansi("終了")));
        EXPECT_FALSE(varno.HasExited());
        EXPECT_TRUE(IsWindowVisible(varno.Main()));
        EXPECT_EQ(std::to_string(kConvCalls), VarnoProcess::Text(varno.Item(IDC_FILE_COUNT)));
        std::map<std::string, int> inits, convs;
        for (const std::string& line : log.Events("init"))
            ++inits[FileOf(line)];
        for (const std::string& line : log.Events("conv"))
            ++convs[FileOf(line)];
        EXPECT_EQ((std::map<std::string, int>{{"one.dll", 1}, {"two.dll", 1}}), inits);
        EXPECT_EQ(
            (std::map<std::string, int>{{"one.dll", kFilesPerConverter}, {"two.dll", kFilesPerConverter}}),
            convs);
        for (int row : {0, 1}) {
            EXPECT_TRUE(VarnoProcess::IsChecked(varno.RowCheck(row))) << "row " << row;
            EXPECT_EQ("*.txt", VarnoProcess::Text(varno.RowCombo(row))) << "row " << row;
        }
        EXPECT_EQ(subfoldersTicked, VarnoProcess::IsChecked(varno.Item(IDC_SUBFOLDERS)));
        EXPECT_EQ(nullptr, varno.WaitForOwnedDialog(0)) << "a dialog is open";
    }
};

HWND MainWindow(const VarnoProcess& v) {
    return v.Main();
}
HWND ExecuteButton(const VarnoProcess& v) {
    return v.Item(IDC_EXECUTE);
}
HWND SecondRowCheck(const VarnoProcess& v) {
    return v.RowCheck(1);
}
HWND SecondRowCombo(const VarnoProcess& v) {
    return v.RowCombo(1);
}
HWND SubfoldersOption(const VarnoProcess& v) {
    return v.Item(IDC_SUBFOLDERS);
}

// A left click in the button's upper left corner, as the mouse posts it.
void PostClick(HWND button) {
    PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    PostMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
}

// Each message is sent from another thread while the run is held; the run
// is then let on one file at a time. It answers between two files, long
// before its end, and refuses what the message asks.
TEST_F(RunInProgressTest, MessagesSentDuringARunAreAnsweredAndRefused) {
    const UINT kAboutCommand = 0x0010;
    static const struct {
        const char* what;
        HWND (*target)(const VarnoProcess&);
        UINT message;
        WPARAM wParam;
    } cases[] = {
        {"WM_NULL, as Windows asks whether the window hangs", MainWindow, WM_NULL, 0},
        {"close request", MainWindow, WM_CLOSE, 0},
        {"close box", MainWindow, WM_SYSCOMMAND, SC_CLOSE},
        {"about box from the system menu", MainWindow, WM_SYSCOMMAND, kAboutCommand},
        {"Exit button's command", MainWindow, WM_COMMAND, IDCANCEL},
        {"Enter's command", MainWindow, WM_COMMAND, IDOK},
        {"Execute's command", MainWindow, WM_COMMAND, IDC_EXECUTE},
        {"source folder picker's command", MainWindow, WM_COMMAND, IDC_SOURCE_BROWSE},
        {"information dialog's command", MainWindow, WM_COMMAND, IDC_INFO_BUTTON},
        {"click on Execute", ExecuteButton, BM_CLICK, 0},
        {"click on the second row's check box", SecondRowCheck, BM_CLICK, 0},
        {"pick of the second row's first pattern list", SecondRowCombo, CB_SETCURSEL, 0},
        {"click on the include-subfolders option", SubfoldersOption, BM_CLICK, 0},
        {"WM_DESTROY alone", MainWindow, WM_DESTROY, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        ConvGate gate;
        VarnoProcess varno(plugins);
        ASSERT_NE(nullptr, varno.Main());
        ASSERT_TRUE(StartHeldRun(varno)) << "the run did not start";

        std::atomic<bool> answered{false};
        bool delivered = false;
        HWND target = c.target(varno);
        std::thread sender([&] {
            DWORD_PTR result;
            delivered =
                SendMessageTimeoutA(target, c.message, c.wParam, 0, SMTO_ABORTIFHUNG, 30000, &result) != 0;
            answered = true;
        });
        int letThrough = 0;
        while (!answered && letThrough < kConvCalls) {
            gate.LetOneThrough();
            ++letThrough;
            WaitUntil([&] { return answered.load(); }, 50);
        }
        gate.Open();
        sender.join();
        EXPECT_TRUE(delivered) << "no answer";
        EXPECT_LT(letThrough, kConvCalls) << "answered only when the run had ended";
        ExpectOneWholeRun(varno);
    }
}

// Keys and clicks posted to the window while the run is held are dropped
// when it ends. A check-box tick posted after them is no input and is
// handled then, after whatever the input would have done.
TEST_F(RunInProgressTest, InputPostedDuringARunIsDroppedWhenItEnds) {
    static const struct {
        const char* what;
        void (*post)(const VarnoProcess&);
    } cases[] = {
        {"second click on Execute", [](const VarnoProcess& v) { PostClick(v.Item(IDC_EXECUTE)); }},
        {"Enter", [](const VarnoProcess& v) { v.PressKey(VK_RETURN); }},
        {"space on Execute", [](const VarnoProcess& v) { v.PressKey(VK_SPACE); }},
        {"Escape", [](const VarnoProcess& v) { v.PressKey(VK_ESCAPE); }},
        {"click on the second row's check box", [](const VarnoProcess& v) { PostClick(v.RowCheck(1)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        ConvGate gate;
        VarnoProcess varno(plugins);
        ASSERT_NE(nullptr, varno.Main());
        ASSERT_TRUE(StartHeldRun(varno)) << "the run did not start";
        ASSERT_EQ(varno.Item(IDC_EXECUTE), varno.Focus());

        c.post(varno);
        PostMessageA(varno.Item(IDC_SUBFOLDERS), BM_SETCHECK, BST_CHECKED, 0);
        gate.Open();
        EXPECT_TRUE(WaitUntil([&] { return VarnoProcess::IsChecked(varno.Item(IDC_SUBFOLDERS)); }))
            << "the posted tick was not handled, or Varno ended: " << varno.HasExited();
        ExpectOneWholeRun(varno, true);
    }
}

} // namespace
