/*
 * Builds the failure report: a header with the counts of files handed over and files that failed,
 * one line per failure up to kListedFailures, and one last line counting the failures left out.
 */
#include "RunFailureReport.h"

#include "RunReportTexts.h"

namespace {

// A null entry point means the plug-in returned a failing result for the file; otherwise it is an
// exception code, shown with the file when one was being converted, or with the entry point called
// when none was.
CString FailureLine(const RunFailure& failure) {
    CString line;
    if (failure.entryPoint == nullptr)
        line.Format(RUN_REPORT_RESULT, static_cast<const char*>(failure.plugin),
                    static_cast<const char*>(failure.source), failure.result);
    else if (!failure.source.IsEmpty())
        line.Format(RUN_REPORT_CONV_FAULT, static_cast<const char*>(failure.plugin),
                    static_cast<const char*>(failure.source),
                    static_cast<unsigned long>(failure.exceptionCode));
    else
        line.Format(RUN_REPORT_CALL_FAULT, static_cast<const char*>(failure.plugin), failure.entryPoint,
                    static_cast<unsigned long>(failure.exceptionCode));
    return line;
}

} // namespace

CString RunFailureReport(const std::vector<RunFailure>& failures, int failedFiles, int handedFiles) {
    CString text;
    text.Format(RUN_REPORT_HEADER, handedFiles, failedFiles);
    int listed = 0;
    for (const RunFailure& failure : failures) {
        if (listed == kListedFailures)
            break;
        text += "\r\n";
        text += FailureLine(failure);
        ++listed;
    }
    // This is never negative, since the loop stops at the cap or at the end of the list.
    int more = static_cast<int>(failures.size()) - listed;
    if (more > 0) {
        CString rest;
        rest.Format(RUN_REPORT_MORE, more);
        text += "\r\n";
        text += rest;
    }
    return text;
}
