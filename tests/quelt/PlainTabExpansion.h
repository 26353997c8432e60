// QueltDll's conversion written straight from its rules, one byte at a time
// and with no thought of speed: the reference the fast core is checked
// against, by the tests and by the fuzzer.
//   - the first 0x1A ends the text;
//   - CR LF reads as LF; any other CR is an ordinary byte of one column;
//   - LF is written as CR LF and starts a new line;
//   - TAB becomes spaces up to the next multiple of tabWidth columns, where
//     the column counts the bytes written since the line began;
//   - every other byte is copied.
#pragma once

#include <string>

inline std::string PlainTabExpansion(const std::string& source, int tabWidth) {
    if (tabWidth < 1)
        tabWidth = 1;
    std::string out;
    long long column = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        char byte = source[i];
        if (byte == '\x1A')
            break;
        if (byte == '\r' && i + 1 < source.size() && source[i + 1] == '\n')
            continue; // the LF that follows stands for the pair
        if (byte == '\n') {
            out += "\r\n";
            column = 0;
        } else if (byte == '\t') {
            long long spaces = tabWidth - column % tabWidth;
            out.append(static_cast<std::size_t>(spaces), ' ');
            column += spaces;
        } else {
            out += byte;
            ++column;
        }
    }
    return out;
}
