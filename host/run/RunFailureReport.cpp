#include "RunFailureReport.h"

#include "RunReportTexts.h"

namespace {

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

// The header and the first listLimit failures, each on a line of its own,
// then how many more there are.
CString FailureList(const std::vector<RunFailure>& failures, int failedFiles, int handedFiles,
                    size_t listLimit) {
    CString text;
    text.Format(RUN_REPORT_HEADER, handedFiles, failedFiles);
    size_t listed = 0;
    for (const RunFailure& failure : failures) {
        if (listed == listLimit)
            break;
        text += "\r\n";
        text += FailureLine(failure);
        ++listed;
    }
    int more = static_cast<int>(failures.size() - listed);
    if (more > 0) {
        CString rest;
        rest.Format(RUN_REPORT_MORE, more);
        text += "\r\n";
        text += rest;
    }
    return text;
}

} // namespace

CString RunFailureReport(const std::vector<RunFailure>& failures, int failedFiles, int handedFiles) {
    return FailureList(failures, failedFiles, handedFiles, kListedFailures);
}

CString RunSummaryReport(const std::vector<ConverterTally>& tallies, const std::vector<RunFailure>& failures,
                         int failedFiles, int handedFiles) {
    CString text;
    for (const ConverterTally& tally : tallies) {
        CString line;
        line.Format(RUN_REPORT_TALLY, static_cast<const char*>(tally.plugin), tally.handedFiles);
        text += line;
        text += "\r\n";
    }
    if (!failures.empty()) {
        text += FailureList(failures, failedFiles, handedFiles, failures.size());
        text += "\r\n";
    }
    return text;
}
