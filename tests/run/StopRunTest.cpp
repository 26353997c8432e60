// A run the user stops: it ends after the file being converted, the
// converter whose Init was called gets its Finalize, no later converter is
// called, and the status and the report say that it was stopped.
#include "FormatText.h"
#include "RunFixture.h"
#include "RunReportTexts.h"
#include "RunTexts.h"

namespace {

using Strings = std::vector<std::string>;

// "plugin event" per logged call of a run.
Strings RunCalls(const CallLog& log) {
    Strings calls;
    for (const std::string& line : log.Lines()) {
        size_t space = line.find(' ');
        // The event is the second word, from after the first space up to the next one, or to the
        // end of the line when there is none, since substr cuts a length that runs past the end.
        // For "first.dll conv x" the space is at 9 and the next at 14, so the event is the 4
        // letters "conv".
        std::string event = line.substr(space + 1, line.find(' ', space + 1) - space - 1);
        // Loading, unloading and info queries lie outside the conversions, so only init, conv and
        // finalize are compared, in their order.
        if (event != "attach" && event != "detach" && event != "dllinfo")
            calls.push_back(line.substr(0, space) + " " + event);
    }
    return calls;
}

TEST_F(RunTest, AStoppedRunEndsAfterTheCurrentFileAndFinalizesItsConverter) {
    for (int i = 0; i < 4; ++i)
        Write("src\\f" + std::to_string(i) + ".txt");
    // There are four files and two converters on *.txt. A stop after 0 files makes no call, not
    // even init. After 2, the first converter is stopped midway. After 4, the stop comes right
    // after its last file, so the second converter never starts. After 5, the second converter's
    // first file is done, and that converter still gets its finalize.
    static const struct {
        int stopAfter;
        Strings calls;
    } cases[] = {
        {0, {}},
        {2, {"first.dll init", "first.dll conv", "first.dll conv", "first.dll finalize"}},
        {4,
         {"first.dll init", "first.dll conv", "first.dll conv", "first.dll conv", "first.dll conv",
          "first.dll finalize"}},
        {5,
         {"first.dll init", "first.dll conv", "first.dll conv", "first.dll conv", "first.dll conv",
          "first.dll finalize", "second.dll init", "second.dll conv", "second.dll finalize"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("stop after " + std::to_string(c.stopAfter) + " files");
        LoadTable({{"fx_full.dll", "first.dll"}, {"fx_full.dll", "second.dll"}});
        window = RecordingWindow();
        window.rows = {{true, "*.txt"}, {true, "*.txt"}};
        window.stopAfterFiles = c.stopAfter;
        ConversionRun run = Run();
        run.RunConversions(source.c_str(), dest.c_str());

        EXPECT_EQ(c.calls, RunCalls(log));
        EXPECT_TRUE(run.Stopped());
        // The file being converted when the stop comes is finished and counted, and no file after
        // it is.
        EXPECT_EQ(c.stopAfter, fileCount);
        EXPECT_EQ(RUN_STATUS_STOPPED, window.statusTexts.back());
        EXPECT_TRUE(window.reports.empty()) << "no failures, no box";
    }
}

TEST_F(RunTest, TheReportOfAStoppedRunWithFailuresSaysItWasStopped) {
    for (int i = 0; i < 3; ++i)
        Write("src\\f" + std::to_string(i) + ".txt");
    LoadTable({{"fx_conv_fails.dll", "fails.dll"}});
    window.rows = {{true, "*.txt"}};
    window.stopAfterFiles = 2;
    ConversionRun run = Run();
    run.RunConversions(source.c_str(), dest.c_str());

    ASSERT_EQ(1u, window.reports.size());
    std::string report = window.Report(0);
    std::string last = FormatText(RUN_REPORT_STOPPED, 2);
    // Guards the substr below, which would throw for a start past the end if the report were
    // shorter than the stopped line.
    ASSERT_GE(report.size(), last.size());
    EXPECT_EQ(last, report.substr(report.size() - last.size())) << report;
    EXPECT_EQ(0u, report.find(FormatText(RUN_REPORT_HEADER, 2, 2))) << report;
}

} // namespace
