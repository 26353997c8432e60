/*
 * Converts between code page bytes and UTF-16. Whole NUL-terminated strings are decoded through
 * WideFrom. CodePageExactly accepts a text only after an exact round trip, and CodePageForDisplay
 * puts "?" in place of what it cannot map. The two fill-in helpers build lines from string-table
 * or code page 932 formats without passing the inserted texts through any code page.
 */
#include "WideText.h"

#include "StringResource.h"

#include <vector>

namespace {

std::wstring WideFrom(UINT codePage, const char* text) {
    int length = MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
    // The measured length counts the terminator, so 1 means empty input and 0 a failed conversion;
    // both give an empty string.
    if (length <= 1)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text, -1, &wide[0], length);
    wide.resize(static_cast<size_t>(length - 1));
    return wide;
}

} // namespace

std::wstring WideFromCodePage(const char* text) {
    return WideFrom(CP_ACP, text);
}

std::wstring WideFromCp932(const char* text) {
    return WideFrom(kContractCodePage, text);
}

std::wstring LoadWideString(unsigned id) {
    const wchar_t* text = nullptr;
    int length = 0;
    if (!FindStringResource(id, &text, &length))
        return std::wstring();
    return std::wstring(text, static_cast<size_t>(length));
}

bool CodePageExactly(const std::wstring& text, CString* ansi) {
    if (text.empty()) {
        *ansi = CString();
        return true;
    }
    // No code page takes more than three bytes a UTF-16 unit; one
    // conversion each way, into buffers that are large enough. UTF-8 as
    // the code page has no default character to report, only errors.
    int wideLength = static_cast<int>(text.size());
    std::vector<char> bytes(3 * text.size() + 2);
    bool utf8 = GetACP() == CP_UTF8;
    BOOL usedDefault = FALSE;
    // For UTF-8 the used-default pointer must be null, so only an error, such as an unpaired
    // surrogate, makes it fail; otherwise an unmappable character sets usedDefault.
    int length = WideCharToMultiByte(CP_ACP, utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS, text.data(),
                                     wideLength, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                     utf8 ? nullptr : &usedDefault);
    if (length <= 0 || usedDefault)
        return false;
    // Some code pages map a character without a default and still not
    // back to itself; only a round trip tells.
    std::vector<wchar_t> back(text.size() + 1);
    // A longer result either fills the extra unit or fails with 0; either way backLength differs
    // from wideLength.
    int backLength = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, back.data(), wideLength + 1);
    if (backLength != wideLength ||
        text.compare(0, text.size(), back.data(), static_cast<size_t>(backLength)) != 0)
        return false;
    *ansi = CString(bytes.data(), length);
    return true;
}

CString CodePageForDisplay(const std::wstring& text) {
    if (text.empty())
        return CString();
    int wideLength = static_cast<int>(text.size());
    int length =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), wideLength, nullptr, 0, "?", nullptr);
    if (length <= 0)
        return CString();
    std::vector<char> bytes(static_cast<size_t>(length));
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), wideLength, bytes.data(), length, "?",
                        nullptr);
    return CString(bytes.data(), length);
}

std::string Utf8FromWide(const std::wstring& text) {
    if (text.empty())
        return std::string();
    int wideLength = static_cast<int>(text.size());
    int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), wideLength, nullptr, 0, nullptr, nullptr);
    // A failed measure gives an empty string rather than a negative size.
    std::string bytes(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), wideLength, &bytes[0], length, nullptr, nullptr);
    return bytes;
}

std::wstring LoadedWithText(unsigned id, const std::wstring& text) {
    std::wstring format = LoadWideString(id);
    std::wstring line;
    bool filled = false;
    // Only the first %s takes the text, and the text is never scanned: "%s: %s%%" with "a" gives
    // "a: %s%", the second %s copied as it stands.
    for (size_t at = 0; at < format.size(); ++at) {
        if (format[at] == L'%' && at + 1 < format.size() && format[at + 1] == L'%') {
            line += L'%';
            ++at;
        } else if (format[at] == L'%' && at + 1 < format.size() && format[at + 1] == L's' && !filled) {
            line += text;
            filled = true;
            ++at;
        } else {
            line += format[at];
        }
    }
    return line;
}

std::wstring WithTexts(const char* formatted, std::initializer_list<std::wstring> texts) {
    std::wstring line = WideFromCp932(formatted);
    size_t at = 0;
    for (const std::wstring& text : texts) {
        // The search resumes after the inserted text, so a marker inside it stays; texts beyond
        // the last marker are ignored, and unused markers remain.
        at = line.find(L'\x01', at);
        if (at == std::wstring::npos)
            break;
        line.replace(at, 1, text);
        at += text.size();
    }
    return line;
}
