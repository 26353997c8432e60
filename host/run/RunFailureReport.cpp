/*
 * Builds the UTF-16 texts that report a run. Numbers are filled into the code page 932 printf
 * formats of RunReportTexts.h by CString::Format, while each path, converter name or plug-in
 * reason is formatted as kTextMarker and handed to WithTexts, in marker order, as its exact wide
 * text. FailureLine makes one line per failure, FailureList puts the headers before a bounded
 * list, and CountLines gives the copied and overlap lines. RunFailureReport joins these for the
 * window's box and RunSummaryReport for the console.
 */
#include "RunFailureReport.h"

#include "RunReportTexts.h"
#include "WideText.h"

namespace {

// SKIP_SEARCH_FAILED has no case of its own: it and any other reason not listed get the
// search-failed text through the default.
const char* ReasonFormat(SkipReason reason) {
    switch (reason) {
    case SKIP_NOT_IN_CODE_PAGE:
        return RUN_REASON_NOT_IN_CODE_PAGE;
    case SKIP_NOT_PLAIN:
        return RUN_REASON_NOT_PLAIN;
    case SKIP_TOO_LONG:
        return RUN_REASON_TOO_LONG;
    case SKIP_CASE_TWIN:
        return RUN_REASON_CASE_TWIN;
    case SKIP_LINK_LOOP:
        return RUN_REASON_LINK_LOOP;
    case SKIP_OWN_MIRROR:
        return RUN_REASON_OWN_MIRROR;
    case SKIP_NAMES_ALIKE:
        return RUN_REASON_NAMES_ALIKE;
    case SKIP_DEST_LINK:
        return RUN_REASON_DEST_LINK;
    case SKIP_DEST_DEVICE:
        return RUN_REASON_DEST_DEVICE;
    case SKIP_DEST_HARD_LINK:
        return RUN_REASON_DEST_HARD_LINK;
    case SKIP_DEST_FOLDER_LINK:
        return RUN_REASON_DEST_FOLDER_LINK;
    case SKIP_COPY_FAILED:
        return RUN_REASON_COPY_FAILED;
    case SKIP_STEP_FAULTED:
        return RUN_REASON_STEP_FAULTED;
    default:
        return RUN_REASON_SEARCH_FAILED;
    }
}

std::wstring FailureLine(const RunFailure& failure) {
    CString line;
    const std::wstring& plugin = failure.plugin;
    if (failure.skipped != SKIP_NONE) {
        CString reason;
        // The error number goes to every reason format, but only the search-failed and copy-failed
        // texts hold a %lu for it.
        reason.Format(ReasonFormat(failure.skipped), static_cast<unsigned long>(failure.searchError));
        // A file that was to be copied has no converter to name.
        if (plugin.empty()) {
            line.Format(RUN_REPORT_COPY_SKIPPED, kTextMarker, kTextMarker);
            return WithTexts(line, {failure.source, WideFromCp932(reason)});
        }
        line.Format(RUN_REPORT_SKIPPED, kTextMarker, kTextMarker, kTextMarker);
        return WithTexts(line, {plugin, failure.source, WideFromCp932(reason)});
    }
    // The order decides the line. A skip comes first. A null entry point means Conv returned a
    // negative result, shown with the plug-in's reason when it gave one. Otherwise the call
    // crashed: in Conv when there is a source file, else in Init or Finalize, named by entryPoint.
    if (failure.entryPoint == nullptr && !failure.reason.empty()) {
        line.Format(RUN_REPORT_RESULT_REASON, kTextMarker, kTextMarker, failure.result, kTextMarker);
        return WithTexts(line, {plugin, failure.source, failure.reason});
    }
    if (failure.entryPoint == nullptr) {
        line.Format(RUN_REPORT_RESULT, kTextMarker, kTextMarker, failure.result);
        return WithTexts(line, {plugin, failure.source});
    }
    if (!failure.source.empty()) {
        line.Format(RUN_REPORT_CONV_FAULT, kTextMarker, kTextMarker,
                    static_cast<unsigned long>(failure.exceptionCode));
        return WithTexts(line, {plugin, failure.source});
    }
    line.Format(RUN_REPORT_CALL_FAULT, kTextMarker, failure.entryPoint,
                static_cast<unsigned long>(failure.exceptionCode));
    return WithTexts(line, {plugin});
}

// The headers and the first listLimit failures, each on a line of its own,
// then how many more there are.
std::wstring FailureList(const std::vector<RunFailure>& failures, int failedFiles, int handedFiles,
                         size_t listLimit) {
    // Skips are counted apart so each header shows only when it applies. With three failures, one
    // of them a skip, both headers show, joined by a line break.
    int skipped = 0;
    for (const RunFailure& failure : failures)
        skipped += failure.skipped != SKIP_NONE ? 1 : 0;
    std::wstring text;
    CString header;
    if (skipped < static_cast<int>(failures.size())) {
        header.Format(RUN_REPORT_HEADER, handedFiles, failedFiles);
        text += WideFromCp932(header);
    }
    if (skipped > 0) {
        header.Format(RUN_REPORT_SKIPPED_HEADER, skipped);
        if (!text.empty())
            text += L"\r\n";
        text += WideFromCp932(header);
    }
    size_t listed = 0;
    for (const RunFailure& failure : failures) {
        if (listed == listLimit)
            break;
        text += L"\r\n";
        text += FailureLine(failure);
        ++listed;
    }
    // With 25 failures and a limit of 20, 20 lines are listed and then "and 5 more". The summary
    // passes failures.size() as the limit, so it lists every failure and more stays 0.
    int more = static_cast<int>(failures.size() - listed);
    if (more > 0) {
        CString rest;
        rest.Format(RUN_REPORT_MORE, more);
        text += L"\r\n";
        text += WideFromCp932(rest);
    }
    return text;
}

// The lines of the copied and the overlapping files, each ended.
std::wstring CountLines(const RunCounts& counts) {
    std::wstring text;
    CString line;
    // -1 means copying was not asked for, so a run that copied 0 files still gets its line.
    if (counts.copiedFiles >= 0) {
        line.Format(RUN_REPORT_COPIED, counts.copiedFiles);
        text += WideFromCp932(line) + L"\r\n";
    }
    if (counts.overlapped > 0) {
        line.Format(RUN_REPORT_OVERLAP, counts.overlapped);
        text += WideFromCp932(line) + L"\r\n";
    }
    return text;
}

} // namespace

std::wstring RunStoppedLine(int handedFiles) {
    CString line;
    line.Format(RUN_REPORT_STOPPED, handedFiles);
    return WideFromCp932(line);
}

std::wstring RunFailureReport(const std::vector<RunFailure>& failures, int failedFiles, int handedFiles,
                              bool stopped, const RunCounts& counts) {
    std::wstring text = FailureList(failures, failedFiles, handedFiles, kListedFailures);
    if (stopped)
        text += L"\r\n" + RunStoppedLine(handedFiles);
    std::wstring countLines = CountLines(counts);
    // Each count line ends in "\r\n". The box drops the final two characters so that its text does
    // not end in a line break.
    if (!countLines.empty())
        text += L"\r\n" + countLines.substr(0, countLines.size() - 2);
    return text;
}

std::wstring RunSummaryReport(const std::vector<ConverterTally>& tallies,
                              const std::vector<RunFailure>& failures, int failedFiles, int handedFiles,
                              bool stopped, const RunCounts& counts) {
    std::wstring text;
    for (const ConverterTally& tally : tallies) {
        CString line;
        line.Format(RUN_REPORT_TALLY, kTextMarker, tally.handedFiles);
        text += WithTexts(line, {tally.plugin});
        text += L"\r\n";
    }
    text += CountLines(counts);
    if (!failures.empty()) {
        // FailureList ends without a line break, so one is added to keep every line of the summary
        // ended.
        text += FailureList(failures, failedFiles, handedFiles, failures.size());
        text += L"\r\n";
    }
    if (stopped)
        text += RunStoppedLine(handedFiles) + L"\r\n";
    return text;
}
