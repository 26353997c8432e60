// The real Varno.exe while a run is in progress: two copies of a fixture
// plug-in hold the run on each file until the test lets it through (and
// then copy it), and meanwhile the test sends and posts to the window what
// another program, the system or an impatient user would. The window must
// keep answering, take nothing of it, and run once; only a request to close
// it asks whether to stop the run.
#include "WindowTest.h"

#include "ConvGate.h"

#include <atomic>
#include <thread>

namespace {

const int kFilesPerConverter = 40;
const int kConvCalls = 2 * kFilesPerConverter;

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
        plugins = PluginFolder({{"one.dll", "fx_gated_copy.dll"}, {"two.dll", "fx_gated_copy.dll"}});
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

// A message sent from a thread of its own: the run answers it only between
// two files.
void SendAcross(HWND target, UINT message, WPARAM wParam) {
    std::thread([=] {
        DWORD_PTR result;
        SendMessageTimeoutA(target, message, wParam, 0, SMTO_ABORTIFHUNG, 30000, &result);
    }).detach();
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
        {"about box from the system menu", MainWindow, WM_SYSCOMMAND, kAboutCommand},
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

// The question a request to close the window asks during a run, or null
// when none shows while the run is let on file by file.
HWND WaitForQuestion(const VarnoProcess& varno, ConvGate& gate) {
    for (int file = 0; file < kConvCalls; ++file) {
        if (HWND box = varno.WaitForOwnedDialog(file == 0 ? 500 : 200))
            return box;
        gate.LetOneThrough();
    }
    return nullptr;
}

// Every way of closing the window asks whether to stop; yes stops the run
// after the file being converted: its converter is finalized, the other
// is not called, and the window stays open, saying the run was stopped.
TEST_F(RunInProgressTest, EveryWayOfClosingAsksAndYesStopsAfterTheCurrentFile) {
    static const struct {
        const char* what;
        void (*request)(const VarnoProcess&);
    } cases[] = {
        {"close request sent", [](const VarnoProcess& v) { SendAcross(v.Main(), WM_CLOSE, 0); }},
        {"close command sent", [](const VarnoProcess& v) { SendAcross(v.Main(), WM_SYSCOMMAND, SC_CLOSE); }},
        {"Exit button's command sent",
         [](const VarnoProcess& v) { SendAcross(v.Main(), WM_COMMAND, IDCANCEL); }},
        {"click on the close box",
         [](const VarnoProcess& v) {
             PostMessageA(v.Main(), WM_NCLBUTTONDOWN, HTCLOSE, 0);
             PostMessageA(v.Main(), WM_NCLBUTTONUP, HTCLOSE, 0);
         }},
        {"click on Exit", [](const VarnoProcess& v) { PostClick(v.Item(IDCANCEL)); }},
        {"Escape", [](const VarnoProcess& v) { v.PressKey(VK_ESCAPE); }},
        {"Alt+F4", [](const VarnoProcess& v) { v.PressAltF4(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        ConvGate gate;
        VarnoProcess varno(plugins);
        ASSERT_NE(nullptr, varno.Main());
        ASSERT_TRUE(StartHeldRun(varno)) << "the run did not start";

        c.request(varno);
        HWND box = WaitForQuestion(varno, gate);
        ASSERT_NE(nullptr, box) << "no question";
        EXPECT_EQ(Ansi("実行中の変換を中止しますか？\r\n今のファイルの変換が終わったところで中止します。"),
                  VarnoProcess::MessageBoxText(box));
        size_t convsAsked = log.Events("conv").size();
        PostMessageA(box, WM_COMMAND, IDYES, 0);
        gate.Open();

        ASSERT_TRUE(varno.WaitForStatus(Ansi("中止")));
        EXPECT_EQ(convsAsked, log.Events("conv").size()) << "a file after the answer";
        EXPECT_EQ(std::to_string(convsAsked), VarnoProcess::Text(varno.Item(IDC_FILE_COUNT)));
        EXPECT_EQ(1u, log.Events("finalize").size());
        EXPECT_EQ(1u, log.Events("init").size()) << "the second converter was called";
        // The files it finished are whole, and there are no others.
        std::vector<std::string> written = FindNames(folder / "dest\\*.txt");
        EXPECT_EQ(convsAsked, written.size());
        for (const std::string& name : written)
            EXPECT_EQ(ReadFileBytes(folder / "source\\" + name), ReadFileBytes(folder / "dest\\" + name))
                << name;
        EXPECT_FALSE(varno.HasExited());
        EXPECT_TRUE(IsWindowVisible(varno.Main()));
        EXPECT_EQ(nullptr, varno.WaitForOwnedDialog(0)) << "a dialog is open";
    }
}

TEST_F(RunInProgressTest, NoLetsTheRunGoOnAndAfterAStopTheWindowCloses) {
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDNO ? "no" : "closing after a stop");
        log.Clear();
        ConvGate gate;
        VarnoProcess varno(plugins);
        ASSERT_NE(nullptr, varno.Main());
        ASSERT_TRUE(StartHeldRun(varno)) << "the run did not start";
        PostMessageA(varno.Main(), WM_CLOSE, 0, 0);
        HWND box = WaitForQuestion(varno, gate);
        ASSERT_NE(nullptr, box) << "no question";
        PostMessageA(box, WM_COMMAND, answer, 0);
        gate.Open();
        if (answer == IDNO) {
            ExpectOneWholeRun(varno);
            continue;
        }
        ASSERT_TRUE(varno.WaitForStatus(Ansi("中止")));
        PostMessageA(varno.Main(), WM_CLOSE, 0, 0);
        EXPECT_TRUE(varno.WaitForExit()) << "the window stayed after the run";
    }
}

// The progress fields while a plug-in works on a file, read through window
// messages (the held plug-in's thread answers them meanwhile) and as Wine
// gives another program a window's own text, which is what gets painted:
// they name the file the plug-in has, its count and the state 実行中. So
// they do for the first file after a whole run, and for a file that comes
// while the painting of the fields is held back.
TEST_F(WindowTest, ProgressFieldsNameTheFileThePluginWorksOn) {
    const int kFiles = 30, kQuickFiles = 20;
    std::string source = folder / "source\\";
    CreateDirectoryA(source.c_str(), nullptr);
    for (int i = 0; i < kFiles; ++i)
        WriteFileBytes(source + "f" + std::to_string(i) + ".txt", "x\n");
    ConvGate gate;
    VarnoProcess varno(PluginFolder({{"held.dll", "fx_gated_answering.dll"}}));
    ASSERT_NE(nullptr, varno.Main());
    ASSERT_TRUE(PrepareFirstRow(varno, "*.txt", source, folder / "dest"));

    auto ownText = [](HWND field) {
        char text[MAX_PATH * 4] = "";
        GetWindowTextA(field, text, sizeof text);
        return std::string(text);
    };
    auto expectFieldsOfCall = [&](size_t call) {
        std::vector<std::string> calls;
        ASSERT_TRUE(WaitUntil([&] { return (calls = log.Events("conv")).size() == call; }))
            << "the plug-in did not get file " << call;
        std::string file = Field(calls.back(), "src");
        EXPECT_EQ(std::to_string(call), VarnoProcess::Text(varno.Item(IDC_FILE_COUNT)));
        EXPECT_EQ(file, VarnoProcess::Text(varno.Item(IDC_CURRENT_FILE)));
        EXPECT_EQ(Ansi("実行中"), VarnoProcess::Text(varno.Item(IDC_STATUS)));
        EXPECT_EQ(std::to_string(call), ownText(varno.Item(IDC_FILE_COUNT)));
        EXPECT_EQ(file, ownText(varno.Item(IDC_CURRENT_FILE)));
        EXPECT_EQ(Ansi("実行中"), ownText(varno.Item(IDC_STATUS)));
    };
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        log.Clear();
        VarnoProcess::Click(varno.Item(IDC_EXECUTE));
        expectFieldsOfCall(1);
        gate.LetThrough(kQuickFiles);
        expectFieldsOfCall(kQuickFiles + 1);
        gate.LetThrough(kFiles - kQuickFiles);
        ASSERT_TRUE(varno.WaitForStatus(Ansi("終了")));
        EXPECT_EQ(std::to_string(kFiles), ownText(varno.Item(IDC_FILE_COUNT)));
    }
}

} // namespace
