// The real Varno.exe while a plug-in takes its time over a file, as it
// would over a large one: every plug-in call of a run is made on one thread
// of the run's own, and the window's thread goes on serving the window
// meanwhile. One fixture plug-in holds its Conv call until the test lets
// it go, another shows a message box from Conv.
#include "WindowTest.h"

#include "ConvGate.h"

#include <set>

namespace {

const char kStopQuestion[] =
    "実行中の変換を中止しますか？\r\n今のファイルの変換が終わったところで中止します。";

// Whether the window answers within 200 ms, as Windows asks before it
// takes a window for hung.
bool Answers(HWND window) {
    DWORD_PTR result;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 200, &result) != 0;
}

// The text a control holds and paints. Read from another process this does
// not ask the window, which would answer a progress field's newest text
// before the field shows it.
std::string ShownText(HWND control) {
    char text[1024] = "";
    GetWindowTextA(control, text, sizeof text);
    return text;
}

DWORD ThreadOf(HWND window) {
    return GetWindowThreadProcessId(window, nullptr);
}

class RunThreadTest : public WindowTest {
protected:
    std::string source = folder / "source\\";

    void SetUp() override {
        CreateDirectoryA(source.c_str(), nullptr);
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            WriteFileBytes(source + name, "x\n");
    }

    // Every row ticked for "*.txt", the folders typed, Execute clicked.
    void StartRun(VarnoProcess& varno, int rows, int files = 3) {
        for (int row = 0; row < rows; ++row) {
            VarnoProcess::Click(varno.RowCheck(row));
            VarnoProcess::SetText(varno.RowCombo(row), files == 1 ? "a.txt" : "*.txt");
        }
        VarnoProcess::SetText(varno.Item(IDC_SOURCE_COMBO), source);
        VarnoProcess::SetText(varno.Item(IDC_DEST_COMBO), folder / "dest");
        ASSERT_TRUE(WaitUntil([&] { return VarnoProcess::IsChecked(varno.RowCheck(rows - 1)); }));
        VarnoProcess::Click(varno.Item(IDC_EXECUTE));
    }
};

// While the plug-in holds its first file, the window answers every 50 ms,
// repaints what was uncovered and shows that file; a close request asks at
// once. Yes then ends the run after that file, no lets it go on, and
// while the question is open the run waits for the answer.
TEST_F(RunThreadTest, TheWindowServesItselfWhileAPluginHoldsAFile) {
    static const struct {
        const char* what;
        bool fileDoneBeforeTheAnswer;
        int answer;
    } cases[] = {
        {"yes while the file is held", false, IDYES},
        {"no once the file is done", true, IDNO},
    };
    std::string plugins = PluginFolder({{"held.dll", "fx_gated.dll"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        ConvGate gate;
        VarnoProcess varno(plugins);
        HWND main = varno.Main();
        ASSERT_NE(nullptr, main);
        StartRun(varno, 1);
        ASSERT_TRUE(WaitUntil([&] { return log.Events("conv").size() == 1; })) << "the run did not start";
        std::string held = Field(log.Events("conv")[0], "src");

        // A second and a half inside the held call.
        InvalidateRect(main, nullptr, TRUE);
        int unanswered = 0;
        bool repainted = false;
        for (DWORD start = GetTickCount(); GetTickCount() - start < 1500; Sleep(50)) {
            unanswered += Answers(main) ? 0 : 1;
            repainted = repainted || !GetUpdateRect(main, nullptr, FALSE);
        }
        EXPECT_EQ(0, unanswered) << "times the window did not answer within 200 ms";
        EXPECT_TRUE(repainted) << "the invalidated window was not repainted";
        EXPECT_EQ(held, ShownText(varno.Item(IDC_CURRENT_FILE)));
        EXPECT_EQ("1", ShownText(varno.Item(IDC_FILE_COUNT)));
        EXPECT_EQ(Ansi("実行中"), ShownText(varno.Item(IDC_STATUS)));

        DWORD asked = GetTickCount();
        PostMessageA(main, WM_CLOSE, 0, 0);
        HWND box = varno.WaitForOwnedDialog(5000);
        DWORD delay = GetTickCount() - asked;
        ASSERT_NE(nullptr, box) << "no question";
        EXPECT_LE(delay, 500u) << "the question came late";
        EXPECT_EQ(Ansi(kStopQuestion), VarnoProcess::MessageBoxText(box));
        if (c.fileDoneBeforeTheAnswer) {
            gate.Open();
            Sleep(300);
            EXPECT_EQ(1u, log.Events("conv").size()) << "the run went on before the answer";
            EXPECT_TRUE(Answers(main));
        }
        PostMessageA(box, WM_COMMAND, c.answer, 0);
        if (c.answer == IDYES) {
            EXPECT_TRUE(varno.WaitForStatus(Ansi("中止中"))) << "the window does not say it is stopping";
            gate.Open();
            ASSERT_TRUE(varno.WaitForStatus(Ansi("中止")));
            EXPECT_EQ(1u, log.Events("conv").size()) << "a file after the answer";
            EXPECT_EQ("1", VarnoProcess::Text(varno.Item(IDC_FILE_COUNT)));
        } else {
            ASSERT_TRUE(varno.WaitForStatus(Ansi("終了")));
            EXPECT_EQ(3u, log.Events("conv").size());
        }
        EXPECT_EQ(1u, log.Events("finalize").size());
        EXPECT_FALSE(varno.HasExited());
        EXPECT_EQ(nullptr, varno.WaitForOwnedDialog(0)) << "a dialog is open";
    }
}

// Two converters over three files, run twice: each run's Init, Conv and
// Finalize calls all come on one thread, which is not the window's.
TEST_F(RunThreadTest, EveryCallOfARunComesOnOneThreadBesideTheWindows) {
    VarnoProcess varno(PluginFolder({{"one.dll", "fx_threads.dll"}, {"two.dll", "fx_threads.dll"}}));
    ASSERT_NE(nullptr, varno.Main());
    std::string windowThread = std::to_string(ThreadOf(varno.Main()));
    StartRun(varno, 2);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first run" : "second run");
        ASSERT_TRUE(WaitUntil([&] { return log.Events("finalize").size() == 2; })) << "the run did not end";
        std::set<std::string> threads;
        size_t calls = 0;
        for (const char* event : {"init", "conv", "finalize"})
            for (const std::string& line : log.Events(event)) {
                threads.insert(Field(line, "thread"));
                ++calls;
            }
        EXPECT_EQ(10u, calls);
        EXPECT_EQ(1u, threads.size());
        EXPECT_EQ(0u, threads.count(windowThread)) << "a call on the window's thread";
        ASSERT_TRUE(varno.WaitForStatus(Ansi("終了")));
        if (run == 0) {
            log.Clear();
            VarnoProcess::Click(varno.Item(IDC_EXECUTE));
        }
    }
}

// A plug-in's message box from Conv, owned by the window it was given:
// it shows, the window takes no input while it does (but answers), and
// the run waits for it.
TEST_F(RunThreadTest, APluginsMessageBoxIsModalToTheWindowAndTheRunWaitsForIt) {
    VarnoProcess varno(PluginFolder({{"box.dll", "fx_message_box.dll"}}));
    HWND main = varno.Main();
    ASSERT_NE(nullptr, main);
    StartRun(varno, 1, 1);

    HWND box = varno.WaitForOwnedDialog();
    ASSERT_NE(nullptr, box) << "the plug-in's box did not show";
    EXPECT_EQ("Conv asks", VarnoProcess::MessageBoxText(box));
    EXPECT_NE(ThreadOf(main), ThreadOf(box)) << "shown on the window's thread";
    EXPECT_FALSE(IsWindowEnabled(main)) << "the box is not modal to the window";
    EXPECT_TRUE(Answers(main));
    Sleep(300);
    EXPECT_TRUE(log.Events("boxclosed").empty());
    EXPECT_TRUE(log.Events("finalize").empty()) << "the run did not wait for the box";
    EXPECT_EQ(Ansi("実行中"), VarnoProcess::Text(varno.Item(IDC_STATUS)));

    VarnoProcess::CloseMessageBox(box);
    ASSERT_TRUE(varno.WaitForStatus(Ansi("終了")));
    std::vector<std::string> closed = log.Events("boxclosed");
    ASSERT_EQ(1u, closed.size());
    EXPECT_EQ(std::to_string(IDOK), Field(closed[0], "answer"));
    EXPECT_EQ(1u, log.Events("finalize").size());
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(nullptr, varno.WaitForOwnedDialog(0)) << "a dialog is open";
}

} // namespace
