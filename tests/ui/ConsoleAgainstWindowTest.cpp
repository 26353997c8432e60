// The console program runs what the window runs: the same calls, in the
// same order, with the same context values and paths, for the same folders
// and ticked converters.
#include "ConsoleProcess.h"
#include "WindowTest.h"

namespace {

class ConsoleAgainstWindowTest : public WindowTest {
protected:
    // The plug-in calls of the log, in order, without loading and unloading;
    // the owner window is left out, as a console has none.
    std::vector<std::string> RunCalls() const {
        std::vector<std::string> calls;
        for (std::string line : log.Lines()) {
            std::string event = line.substr(line.find(' ') + 1);
            event = event.substr(0, event.find(' '));
            if (event == "attach" || event == "detach" || event == "dllinfo")
                continue;
            size_t owner = line.find(" owner=");
            if (owner != std::string::npos)
                line.erase(owner, line.find(' ', owner + 1) - owner);
            calls.push_back(line);
        }
        return calls;
    }
};

TEST_F(ConsoleAgainstWindowTest, TheConsoleMakesTheWindowsCallsInTheSameOrder) {
    std::string source = folder / "source\\";
    CreateDirectoryA(source.c_str(), nullptr);
    CreateDirectoryA((source + "sub").c_str(), nullptr);
    WriteFileBytes(source + "a.txt", "a");
    WriteFileBytes(source + "b.c", "b");
    WriteFileBytes(source + "sub\\c.txt", "c");
    // Init 11 and Finalize 7; Conv alone; Init and Finalize in one; no Conv.
    std::string plugins = PluginFolder({{"context.dll", "fx_context.dll"},
                                        {"conv_only.dll", "fx_conv_only.dll"},
                                        {"shared.dll", "fx_shared.dll"},
                                        {"noconv.dll", "fx_no_conv.dll"}});
    std::vector<std::string> order = LibrariesInSearchOrder(plugins);
    auto rowOf = [&](const std::string& file) {
        return static_cast<int>(std::find(order.begin(), order.end(), file) - order.begin());
    };

    {
        VarnoProcess varno(plugins);
        ASSERT_NE(nullptr, varno.Main());
        VarnoProcess::Click(varno.RowCheck(rowOf("context.dll")));
        VarnoProcess::SetText(varno.RowCombo(rowOf("context.dll")), "*.txt");
        VarnoProcess::Click(varno.RowCheck(rowOf("conv_only.dll")));
        VarnoProcess::SetText(varno.RowCombo(rowOf("conv_only.dll")), "*.c;*.txt");
        VarnoProcess::Click(varno.Item(IDC_SUBFOLDERS));
        VarnoProcess::SetText(varno.Item(IDC_SOURCE_COMBO), source);
        VarnoProcess::SetText(varno.Item(IDC_DEST_COMBO), folder / "dest");
        ASSERT_TRUE(WaitUntil([&] { return VarnoProcess::IsChecked(varno.Item(IDC_SUBFOLDERS)); }));
        VarnoProcess::Click(varno.Item(IDC_EXECUTE));
        ASSERT_TRUE(varno.WaitForStatus(Ansi("終了")));
    }
    std::vector<std::string> windowCalls = RunCalls();
    ASSERT_FALSE(windowCalls.empty());
    log.Clear();

    std::string program = ProgramFolder() + "..\\bin\\VarnoCmd.exe";
    ConsoleResult console = RunConsoleProgram(program,
                                              "\"" + program + "\" \"" + source + "\" \"" + folder / "dest" +
                                                  "\" /S /A context.dll=*.txt /A conv_only.dll=*.c;*.txt",
                                              plugins);

    EXPECT_EQ(0u, console.exitCode) << console.err;
    EXPECT_EQ(windowCalls, RunCalls());
}

} // namespace
