// Plug-ins that crash or report failures during a run: the run goes on
// with the others, a crashed plug-in gets no further call in that run, and
// the run ends with one report of what failed.
#include "RunFixture.h"
#include "Emulation.h"
#include "FormatText.h"
#include "RunReportTexts.h"
#include "RunTexts.h"

#include <tlhelp32.h>
#include <xmmintrin.h>

#include <thread>

namespace {

using Strings = std::vector<std::string>;

// "plugin event" per logged line, with ctx= where there is one.
Strings Calls(const CallLog& log) {
    Strings calls;
    for (const std::string& line : log.Lines()) {
        size_t space = line.find(' ');
        std::string event = line.substr(space + 1, line.find(' ', space + 1) - space - 1);
        if (event == "attach" || event == "detach")
            continue;
        size_t ctx = line.find(" ctx=");
        calls.push_back(
            line.substr(0, space) + " " + event +
            (ctx == std::string::npos ? "" : " " + line.substr(ctx + 1, line.find(' ', ctx + 1) - ctx - 1)));
    }
    return calls;
}

TEST_F(RunTest, ACrashedPluginGetsNoFurtherCallAndTheOthersGoOn) {
    const unsigned long kAccessViolation = 0xC0000005, kDivideByZero = 0xC0000094;
    static const struct {
        const char* fixture;
        Strings calls; // of the crashing plug-in in one run
        const char* entryPoint;
        unsigned long code;
        int context;    // what the converter after it receives
        int overlapped; // destinations both it and the one after it converted
    } cases[] = {
        {"fx_crash_init.dll", {"bad.dll init"}, "Init", kAccessViolation, 7, 0},
        {"fx_crash_conv2.dll",
         {"bad.dll init", "bad.dll conv ctx=21", "bad.dll conv ctx=21"},
         "Conv",
         kDivideByZero,
         21,
         1},
        {"fx_crash_finalize.dll",
         {"bad.dll init", "bad.dll conv ctx=21", "bad.dll conv ctx=21", "bad.dll conv ctx=21",
          "bad.dll finalize ctx=21"},
         "Finalize",
         kAccessViolation,
         21,
         3},
    };
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        Write(std::string("src\\") + name);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        // Init gives 11 and Finalize 7; the crashing one's Init gives 21 and
        // its Finalize would give 22; the last has no Init of its own.
        LoadTable(
            {{"fx_context.dll", "context.dll"}, {c.fixture, "bad.dll"}, {"fx_conv_only.dll", "after.dll"}});
        window.rows = {{false, "*.txt"}, {true, "*.txt"}, {true, "*.txt"}};

        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run == 0 ? "first run" : "a later run calls it again");
            log.Clear();
            window.reports.clear();
            ConversionRun conversion = Run();
            conversion.RunConversions(source.c_str(), dest.c_str());

            Strings expected = {"context.dll init", "context.dll finalize ctx=11"};
            expected.insert(expected.end(), c.calls.begin(), c.calls.end());
            std::string afterContext = "ctx=" + std::to_string(c.context);
            for (int i = 0; i < 3; ++i)
                expected.push_back("after.dll conv " + afterContext);
            EXPECT_EQ(expected, Calls(log));

            ASSERT_EQ(1u, conversion.Failures().size());
            const RunFailure& failure = conversion.Failures()[0];
            EXPECT_EQ(L"bad.dll", failure.plugin);
            EXPECT_STREQ(c.entryPoint, failure.entryPoint);
            const unsigned long code = ExpectedFaultCode(c.code, failure.exceptionCode);
            EXPECT_EQ(code, failure.exceptionCode);
            bool inConv = std::string(c.entryPoint) == "Conv";
            EXPECT_EQ(inConv ? 1 : 0, conversion.FailedFiles());
            EXPECT_EQ(inConv ? ConvCalls()[1].source : "", std::string(CodePageForDisplay(failure.source)));
            EXPECT_EQ(inConv                                ? 5
                      : std::string(c.entryPoint) == "Init" ? 3
                                                            : 6,
                      fileCount)
                << "every file handed over";

            ASSERT_EQ(1u, window.reports.size());
            std::string line =
                inConv ? FormatText(RUN_REPORT_CONV_FAULT, "bad.dll", ConvCalls()[1].source.c_str(), code)
                       : FormatText(RUN_REPORT_CALL_FAULT, "bad.dll", c.entryPoint, code);
            // The file it crashed on is not one it wrote.
            std::string overlap =
                c.overlapped > 0 ? "\r\n" + FormatText(RUN_REPORT_OVERLAP, c.overlapped) : std::string();
            EXPECT_EQ(FormatText(RUN_REPORT_HEADER, fileCount, inConv ? 1 : 0) + "\r\n" + line + overlap,
                      window.Report(0));
            EXPECT_EQ(RUN_STATUS_FINISHED, window.statusTexts.back());
        }
    }
}

// The thread's MXCSR, read and set with SSE even in the 32-bit build.
[[gnu::target("sse")]] unsigned int Mxcsr() {
    return _mm_getcsr();
}
[[gnu::target("sse")]] void SetMxcsr(unsigned int value) {
    _mm_setcsr(value);
}

TEST_F(RunTest, FloatingPointExceptionsThatACrashedPluginUnmaskedStayWithIt) {
    // MXCSR's exception flags are sticky and the 0/0 sets one; the rest of
    // it (exception masks, rounding, flush to zero) is what the host keeps.
    const unsigned int kControl = ~0x3Fu;
    const unsigned long kAccessViolation = 0xC0000005;
    Write("src\\a.txt");
    LoadTable({{"fx_unmask_crash.dll", "unmasks.dll"}, {"fx_sse_zero_by_zero.dll", "divides.dll"}});
    window.rows = {{true, "*.txt"}, {true, "*.txt"}};

    const unsigned int before = Mxcsr();
    ConversionRun conversion = Run();
    conversion.RunConversions(source.c_str(), dest.c_str());
    EXPECT_EQ(before & kControl, Mxcsr() & kControl);

    EXPECT_EQ((Strings{"unmasks.dll conv ctx=0", "divides.dll conv ctx=0"}), Calls(log));
    ASSERT_EQ(1u, conversion.Failures().size()) << "divides.dll must not trap";
    EXPECT_EQ(L"unmasks.dll", conversion.Failures()[0].plugin);
    const unsigned long code = conversion.Failures()[0].exceptionCode;
    EXPECT_EQ(ExpectedFaultCode(kAccessViolation, code), code);

    // With the exceptions unmasked the same Conv does trap.
    if (UnderUserModeEmulator()) {
        SayNotCheckedUnderEmulator("the trap of an unmasked SSE exception",
                                   "floating-point exceptions never trap there");
        return;
    }
    char path[MAX_PATH + 1] = "C:\\a.txt";
    int result = 0;
    PluginFault fault;
    SetMxcsr(before & ~(_MM_MASK_INVALID | _MM_MASK_DIV_ZERO));
    bool returned = CallEntryPoint(table.m_pEntries[1].m_pfnConv, &result, &fault, HWND(), path, path, 0);
    SetMxcsr(before);
    EXPECT_FALSE(returned);
    EXPECT_NE(kAccessViolation, fault.code);
}

// The threads of this process now.
int ThreadCount() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    int count = 0;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        count += entry.th32OwnerProcessID == GetCurrentProcessId() ? 1 : 0;
    CloseHandle(snapshot);
    return count;
}

TEST_F(RunTest, AFaultOnEitherThreadOfAConversionIsACrashThatStopsBoth) {
    // A large source is converted by two threads of the plug-in's; its
    // fixtures fault on one of them. Either way the conversion is listed
    // as the plug-in's crash, no thread of its is left running (on the
    // first thread's fault the second would go on with frames that the
    // host has taken back), and the run goes on with the next converter.
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "with one processor the plug-ins convert on one thread";
    const unsigned long kAccessViolation = 0xC0000005;
    Write("src\\large.txt", std::string(1024 * 1024, 'x'));
    static const struct {
        const char* fixture;
        bool destinationRemoved; // closed and removed before the fault is raised again
    } cases[] = {
        {"fx_crash_second_thread.dll", true},
        {"fx_crash_first_thread.dll", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        LoadTable({{c.fixture, "crash.dll"}, {"fx_conv_only.dll", "after.dll"}});
        window.rows = {{true, "*.txt"}, {true, "*.txt"}};
        const int threads = ThreadCount();
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run == 0 ? "first run" : "a later run, on the stack the crash left");
            // A destination left open by a crash stays so: each run has its own.
            const std::string runDest = dest + c.fixture + std::to_string(run) + "\\";
            CreateDirectoryA(runDest.c_str(), nullptr);
            log.Clear();
            window.reports.clear();
            ConversionRun conversion = Run();
            conversion.RunConversions(source.c_str(), runDest.c_str());

            EXPECT_EQ(threads, ThreadCount()) << "the plug-in's second thread has ended";
            ASSERT_EQ(1u, conversion.Failures().size());
            const RunFailure& failure = conversion.Failures()[0];
            EXPECT_EQ(L"crash.dll", failure.plugin);
            EXPECT_STREQ("Conv", failure.entryPoint);
            EXPECT_EQ(ExpectedFaultCode(kAccessViolation, failure.exceptionCode), failure.exceptionCode);
            if (c.destinationRemoved) {
                EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((runDest + "large.txt").c_str()));
            }
            EXPECT_EQ(std::vector<std::string>{"src\\large.txt"}, ConvertedSources()) << "after.dll's call";
            EXPECT_EQ(RUN_STATUS_FINISHED, window.statusTexts.back());
        }
    }
}

TEST_F(RunTest, NegativeResultsAreReportedAndOthersAreSuccess) {
    // fails.dll returns -5 for every file, conv.dll 0.
    LoadTable({{"fx_conv_fails.dll", "fails.dll"}, {"fx_conv_only.dll", "conv.dll"}});
    window.rows = {{true, "*.txt"}, {true, "*.txt"}};
    Write("src\\a.txt");
    Write("src\\b.txt");

    ConversionRun conversion = Run();
    conversion.RunConversions(source.c_str(), dest.c_str());

    EXPECT_EQ(4, fileCount);
    EXPECT_EQ(2, conversion.FailedFiles());
    ASSERT_EQ(1u, window.reports.size());
    Strings fails;
    for (const ConvCall& call : ConvCalls())
        if (call.plugin == "fails.dll")
            fails.push_back(call.source);
    ASSERT_EQ(2u, fails.size());
    EXPECT_EQ(FormatText(RUN_REPORT_HEADER, 4, 2) + "\r\n" +
                  FormatText(RUN_REPORT_RESULT, "fails.dll", fails[0].c_str(), -5) + "\r\n" +
                  FormatText(RUN_REPORT_RESULT, "fails.dll", fails[1].c_str(), -5),
              window.Report(0));

    // Without failures there is no report.
    LoadTable({{"fx_conv_only.dll", "conv.dll"}});
    window.rows = {{true, "*.txt"}};
    window.reports.clear();
    Run().RunConversions(source.c_str(), dest.c_str());
    EXPECT_TRUE(window.reports.empty());
}

TEST_F(RunTest, APluginNamedOutsideTheCodePageIsReportedUnderItsExactName) {
    // The loader's spellings of a file name code page 932 cannot hold: the
    // exact one, and one with "?" for showing in the code page.
    const std::wstring exact = L"fails-\u00E9\U0001F600.dll";
    LoadTable({{"fx_conv_fails.dll", "fails.dll"}});
    std::wstring plugins = WideFromCodePage((root / "plugins\\").c_str());
    ASSERT_TRUE(MoveFileW((plugins + L"fails.dll").c_str(), (plugins + exact).c_str()));
    ConverterEntry& entry = table.m_pEntries[0];
    entry.m_wstrFileName = exact;
    entry.m_strFileName = CodePageForDisplay(exact);
    window.rows = {{true, "*.txt"}};
    Write("src\\a.txt");

    ConversionRun conversion = Run();
    conversion.RunConversions(source.c_str(), dest.c_str());

    ASSERT_EQ(1u, conversion.Failures().size());
    EXPECT_EQ(exact, conversion.Failures()[0].plugin);
    ASSERT_EQ(1u, conversion.Tallies().size());
    EXPECT_EQ(exact, conversion.Tallies()[0].plugin);
    ASSERT_EQ(1u, window.reports.size());
    EXPECT_NE(std::wstring::npos, window.reports[0].find(exact)) << window.Report(0);
}

TEST_F(RunTest, TheReportListsTwentyFailuresAndCountsTheRest) {
    std::vector<RunFailure> failures(23);
    for (int i = 0; i < 23; ++i) {
        failures[i].plugin = L"p.dll";
        failures[i].source = L"C:\\f" + std::to_wstring(i);
        failures[i].result = -1 - i;
    }
    std::string text(CodePageForDisplay(RunFailureReport(failures, 23, 40)));
    std::string expected = FormatText(RUN_REPORT_HEADER, 40, 23);
    for (int i = 0; i < 20; ++i)
        expected +=
            "\r\n" + FormatText(RUN_REPORT_RESULT, "p.dll", ("C:\\f" + std::to_string(i)).c_str(), -1 - i);
    expected += "\r\n" + FormatText(RUN_REPORT_MORE, 3);
    EXPECT_EQ(expected, text);
}

} // namespace
