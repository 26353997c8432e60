#include "WideText.h"

#include <vector>

std::wstring WideFromCodePage(const char* text) {
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 1)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], length);
    wide.resize(static_cast<size_t>(length - 1));
    return wide;
}

bool CodePageExactly(const std::wstring& text, CString* ansi) {
    if (text.empty()) {
        *ansi = CString();
        return true;
    }
    int wideLength = static_cast<int>(text.size());
    BOOL usedDefault = FALSE;
    int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), wideLength, nullptr, 0, nullptr,
                                     &usedDefault);
    if (length <= 0 || usedDefault)
        return false;
    std::vector<char> bytes(static_cast<size_t>(length) + 1, '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), wideLength, bytes.data(), length, nullptr,
                        &usedDefault);
    if (usedDefault)
        return false;
    // Some code pages map a character without a default and still not
    // back to itself; only a round trip tells.
    CString candidate(bytes.data(), length);
    if (WideFromCodePage(candidate) != text)
        return false;
    *ansi = candidate;
    return true;
}

CString CodePageForDisplay(const std::wstring& text) {
    if (text.empty())
        return CString();
    int wideLength = static_cast<int>(text.size());
    int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), wideLength, nullptr, 0, "?",
                                     nullptr);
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
    std::string bytes(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), wideLength, &bytes[0], length, nullptr, nullptr);
    return bytes;
}

std::wstring WithTexts(const char* formatted, std::initializer_list<std::wstring> texts) {
    std::wstring line = WideFromCodePage(formatted);
    size_t at = 0;
    for (const std::wstring& text : texts) {
        at = line.find(L'\x01', at);
        if (at == std::wstring::npos)
            break;
        line.replace(at, 1, text);
        at += text.size();
    }
    return line;
}
