// printf formatting into a std::string, for building expected texts.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

inline std::string FormatText(const char* format, ...) {
    char text[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}
