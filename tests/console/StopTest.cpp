// Stopping the real VarnoCmd.exe with real signals: Wine delivers a SIGINT
// to a Windows program as Ctrl+C. The gated fixture holds the run on each
// file, so the test knows which file is being converted when it signals.
#include "CallLog.h"
#include "ConsoleProcess.h"
#include "ConvGate.h"
#include "FormatText.h"
#include "RunFailureReport.h"
#include "RunReportTexts.h"
#include "TestFiles.h"
#include "WideText.h"
#include "WindowTest.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const DWORD kStopped = 4;
const int kFiles = 6;

class StopTest : public testing::Test {
protected:
    ScratchFolder folder;
    CallLog log{folder.Path()};
    std::string plugins = folder / "plugins\\";
    std::string source = folder / "source\\";
    std::string dest = folder / "dest\\";
    ConvGate gate;

    void SetUp() override {
        CreateDirectoryA(plugins.c_str(), nullptr);
        CreateDirectoryA(source.c_str(), nullptr);
        for (int i = 0; i < kFiles; ++i)
            WriteFileBytes(source + "f" + std::to_string(i) + ".txt", std::string(1000 + i, 'x'));
        CopyFixture("fx_gated_copy.dll", plugins + "one.dll");
        CopyFixture("fx_gated_copy.dll", plugins + "two.dll");
    }

    // VarnoCmd with both converters ticked, or with the actions given.
    std::unique_ptr<ConsoleProgram> StartRun(const std::string& actions = "/A one=*.txt /A two=*.txt") {
        std::string program = ProgramFolder() + "..\\bin\\VarnoCmd.exe";
        std::string line = "\"" + program + "\" \"" + source + "\" \"" + dest + "\" " + actions;
        return std::make_unique<ConsoleProgram>(program, WideFromCodePage(line.c_str()), plugins);
    }
    // The same, held on its first file.
    std::unique_ptr<ConsoleProgram> StartHeldRun(const std::string& actions = "/A one=*.txt /A two=*.txt") {
        auto varno = StartRun(actions);
        EXPECT_TRUE(WaitUntil([&] { return log.Events("conv").size() == 1; })) << "the run did not start";
        return varno;
    }
    // Closes the console once the held plug-in has written the first half of
    // its file; *file: the file it writes.
    void CloseConsoleWhenHalfWritten(ConsoleProgram& varno, std::string* file) {
        ASSERT_FALSE(log.Events("conv").empty());
        *file = Field(log.Events("conv")[0], "dst");
        ASSERT_TRUE(WaitUntil([&] { return ReadFileBytes(*file) == "first half\n"; })) << "not half written";
        ASSERT_TRUE(varno.RaiseConsoleEvent(CTRL_CLOSE_EVENT)) << "no close event";
    }

    // The Unix processes of the program, found by their command line,
    // which holds this test's own folder.
    std::string ProgramPattern() const {
        std::string unique = source.substr(source.find("StopTest."));
        return "'VarnoCmd[.]exe.*" + unique.substr(0, unique.find('\\')) + "'";
    }
    // A SIGINT to the program.
    bool Interrupt() { return RunUnixShell("pkill -INT -f " + ProgramPattern()); }
    std::vector<std::string> Calls(const std::string& plugin) const {
        std::vector<std::string> calls;
        for (const std::string& line : log.Lines())
            if (line.rfind(plugin + " ", 0) == 0 && line.find(" attach") == std::string::npos &&
                line.find(" detach") == std::string::npos && line.find(" dllinfo") == std::string::npos)
                calls.push_back(
                    line.substr(plugin.size() + 1, line.find(' ', plugin.size() + 1) - plugin.size() - 1));
        return calls;
    }

    // The real LfDll as the last step of a chain.
    void AddLfDll() {
        CopyFileA((ProgramFolder() + "..\\bin\\LfDll.dll").c_str(), (plugins + "LfDll.dll").c_str(), FALSE);
    }
    // What the destination holds, the run's hidden scratch folder too.
    std::vector<std::string> NamesInDest() const {
        std::vector<std::string> names;
        for (const std::string& name : FindNames(dest + "*"))
            if (name != "." && name != "..")
                names.push_back(name);
        std::sort(names.begin(), names.end());
        return names;
    }
    // Every source file has a destination that the run must leave alone.
    std::vector<std::string> MakeOldDestinations() const {
        CreateDirectoryA(dest.c_str(), nullptr);
        std::vector<std::string> names;
        for (int i = 0; i < kFiles; ++i) {
            names.push_back("f" + std::to_string(i) + ".txt");
            WriteFileBytes(dest + names.back(), "as it was");
        }
        return names;
    }

    // Every destination file is whole: the source's bytes, all of them.
    int WholeFilesInDest() const {
        int whole = 0;
        for (const std::string& name : FindNames(dest + "*")) {
            if (name == "." || name == "..")
                continue;
            EXPECT_EQ(ReadFileBytes(source + name), ReadFileBytes(dest + name)) << name;
            ++whole;
        }
        return whole;
    }
};

// How long a signal's handler is given to run before the test goes on.
const DWORD kHandlerTime = 3000;

TEST_F(StopTest, ACtrlCStopsTheRunAfterTheCurrentFile) {
    auto varno = StartHeldRun();
    ASSERT_TRUE(Interrupt()) << "no signal sent";
    // The signal's handler runs on a thread of its own, which the system
    // starts for it; give it time before the held file returns (on a busy
    // machine a second was seen not to be enough).
    Sleep(kHandlerTime);
    gate.Open();
    ConsoleResult result = varno->Finish();

    EXPECT_EQ(kStopped, result.exitCode) << result.out << result.err;
    // The held file was finished, its converter finalized; nothing after it.
    EXPECT_EQ((std::vector<std::string>{"init", "conv", "finalize"}), Calls("one.dll"));
    EXPECT_TRUE(Calls("two.dll").empty());
    EXPECT_EQ(1, WholeFilesInDest());
    // The usual end lines, and the line that tells of the stop.
    std::string expected = FormatText(RUN_REPORT_TALLY, "one.dll", 1) + "\r\n" +
                           std::string(CodePageForDisplay(RunStoppedLine(1))) + "\r\n";
    EXPECT_EQ(InConsoleCodePage(expected), result.out);
}

// A Ctrl+C while VarnoCmd loads its plug-ins (one of them held in its
// DllInfo): the run never starts, nothing is made, and the exit code says
// the run was stopped.
TEST_F(StopTest, ACtrlCBeforeTheRunStartsEndsItWithNothingMade) {
    CopyFixture("fx_gated_info.dll", plugins + "held.dll");
    auto varno = StartRun();
    auto loadingHeld = [&] {
        for (const std::string& line : log.Events("dllinfo"))
            if (FileOf(line) == "held.dll")
                return true;
        return false;
    };
    ASSERT_TRUE(WaitUntil(loadingHeld)) << "not held while loading";
    ASSERT_TRUE(Interrupt()) << "no signal sent";
    Sleep(kHandlerTime);
    gate.Open();
    ConsoleResult result = varno->Finish();

    EXPECT_EQ(kStopped, result.exitCode) << result.out << result.err;
    EXPECT_TRUE(log.Events("init").empty()) << "the run started";
    EXPECT_FALSE(FolderExists(dest)) << "the destination was made";
}

TEST_F(StopTest, ASecondCtrlCEndsItAtOnceNamingTheFileThatMayBeIncomplete) {
    auto varno = StartHeldRun();
    ASSERT_TRUE(Interrupt()) << "no signal sent";
    Sleep(1000);
    ASSERT_TRUE(Interrupt()) << "no second signal sent";
    ASSERT_TRUE(varno->HasEnded(10000)) << "still running while its plug-in is held";
    ConsoleResult result = varno->Finish();

    EXPECT_EQ(kStopped, result.exitCode) << result.out << result.err;
    // The destination is what may be cut short, not the source.
    std::string held = Field(log.Events("conv")[0], "dst");
    EXPECT_NE(std::string::npos, result.err.find(InConsoleCodePage(held))) << result.err;
    EXPECT_EQ((std::vector<std::string>{"init", "conv"}), Calls("one.dll"))
        << "ended in the middle of its file";
    EXPECT_EQ(0, WholeFilesInDest());
}

// Closing the console: the system raises the close event in the program and
// ends it about five seconds later. A file done within that time is whole,
// and the run stops after it; a file the run was still creating then is
// removed once the program has ended.
TEST_F(StopTest, ClosingTheConsoleFinishesOrUndoesTheFileInWork) {
    CopyFixture("fx_half_written.dll", plugins + "one.dll");
    for (bool doneInTime : {true, false}) {
        SCOPED_TRACE(doneInTime ? "the file is done in time" : "the file is not done in time");
        log.Clear();
        RemoveTree(dest);
        ConvGate held;
        auto varno = StartHeldRun();
        std::string file;
        ASSERT_NO_FATAL_FAILURE(CloseConsoleWhenHalfWritten(*varno, &file));
        if (doneInTime) {
            Sleep(1000);
            held.Open();
            ASSERT_TRUE(varno->HasEnded(10000)) << "still running after its file";
            ConsoleResult result = varno->Finish();
            EXPECT_EQ(kStopped, result.exitCode) << result.out << result.err;
            EXPECT_EQ("first half\nsecond half\n", ReadFileBytes(file));
            EXPECT_EQ((std::vector<std::string>{"init", "conv", "finalize"}), Calls("one.dll"));
            EXPECT_TRUE(Calls("two.dll").empty());
        } else {
            EXPECT_FALSE(varno->HasEnded(5000)) << "ended before the system ends it";
            varno->End();
            EXPECT_TRUE(WaitUntil([&] { return !FileExists(file); })) << "the unfinished file stayed";
            EXPECT_EQ(1u, log.Events("conv").size());
        }
    }
}

// A Ctrl+C while a file is between the steps of a chain: the step at work
// finishes, the steps after it are not called, so the file gets no
// destination (an existing one stays as it was), and the run's scratch
// folder with that step's output is gone.
TEST_F(StopTest, ACtrlCInTheMiddleOfAChainEndsTheFileBeforeItsNextStep) {
    AddLfDll();
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "the destinations exist" : "no destination exists");
        log.Clear();
        RemoveTree(dest);
        std::vector<std::string> old = existing ? MakeOldDestinations() : std::vector<std::string>();
        ConvGate held;
        auto varno = StartHeldRun("/C /A one=*.txt /A two=*.txt /A LfDll.dll=*.txt");
        ASSERT_TRUE(Interrupt()) << "no signal sent";
        Sleep(kHandlerTime);
        held.Open();
        ConsoleResult result = varno->Finish();

        EXPECT_EQ(kStopped, result.exitCode) << result.out << result.err;
        EXPECT_EQ((std::vector<std::string>{"init", "conv", "finalize"}), Calls("one.dll"));
        EXPECT_EQ((std::vector<std::string>{"init", "finalize"}), Calls("two.dll"));
        EXPECT_EQ(old, NamesInDest());
        for (const std::string& name : old)
            EXPECT_EQ("as it was", ReadFileBytes(dest + name)) << name;
    }
}

// A second Ctrl+C while a step of a chain is held ends VarnoCmd at once; the
// run's scratch folder goes once it has ended, and the step's output there
// is not named as a file that may be incomplete.
TEST_F(StopTest, ASecondCtrlCInTheMiddleOfAChainLeavesNoScratchFolder) {
    AddLfDll();
    auto varno = StartHeldRun("/C /A one=*.txt /A two=*.txt /A LfDll.dll=*.txt");
    ASSERT_TRUE(Interrupt()) << "no signal sent";
    Sleep(1000);
    ASSERT_TRUE(Interrupt()) << "no second signal sent";
    ASSERT_TRUE(varno->HasEnded(10000)) << "still running while its plug-in is held";
    ConsoleResult result = varno->Finish();

    EXPECT_EQ(kStopped, result.exitCode) << result.out << result.err;
    EXPECT_EQ(std::string::npos, result.err.find("~varno-")) << result.err;
    EXPECT_TRUE(WaitUntil([&] { return NamesInDest().empty(); }))
        << "left in the destination: " << (NamesInDest().empty() ? "" : NamesInDest()[0]);
}

// Closing the console while a step in the middle of a chain writes into the
// scratch folder: done in time, the steps after it are not called; not done
// in time, the system ends VarnoCmd. Either way nothing is left in the
// destination, neither a file nor the scratch folder.
TEST_F(StopTest, ClosingTheConsoleInTheMiddleOfAChainLeavesNothingInTheDestination) {
    CopyFixture("fx_half_written.dll", plugins + "one.dll");
    AddLfDll();
    for (bool doneInTime : {true, false}) {
        SCOPED_TRACE(doneInTime ? "the step is done in time" : "the step is not done in time");
        log.Clear();
        RemoveTree(dest);
        ConvGate held;
        auto varno = StartHeldRun("/C /A one=*.txt /A LfDll.dll=*.txt");
        std::string file;
        ASSERT_NO_FATAL_FAILURE(CloseConsoleWhenHalfWritten(*varno, &file));
        ASSERT_EQ(0u, file.rfind(dest + "~varno-", 0)) << file << " is not in the scratch folder";
        if (doneInTime) {
            Sleep(1000);
            held.Open();
            ASSERT_TRUE(varno->HasEnded(10000)) << "still running after its step";
            ConsoleResult result = varno->Finish();
            EXPECT_EQ(kStopped, result.exitCode) << result.out << result.err;
            EXPECT_EQ((std::vector<std::string>{"init", "conv", "finalize"}), Calls("one.dll"));
        } else {
            // The handler gives the run four seconds, then has the remover
            // wait for the end; the system ends the program about a second
            // later, by when the remover has started (under Wine and the
            // emulator a remover whose program was ended while it was still
            // starting has been seen to hang).
            ASSERT_TRUE(WaitUntil([&] { return varno->HasChildProcess(L"VarnoCmd.exe"); }, 20000))
                << "no remover started";
            Sleep(1000);
            varno->End();
        }
        EXPECT_TRUE(WaitUntil([&] { return NamesInDest().empty(); }))
            << "left in the destination: " << (NamesInDest().empty() ? "" : NamesInDest()[0]);
    }
}

} // namespace
