// Conversions between the ANSI code page (932) and UTF-16, and the one test
// that keeps a name from changing on the way: a wide name is held in the
// code page only when its bytes convert back to the very same name. The
// system's default conversion replaces what the code page lacks with a
// "best fit" (U+00A5 becomes a backslash, "é" an "e"), which would name
// another file.
#pragma once

#include "CString.h"

#include <initializer_list>
#include <string>

// The code page text as UTF-16.
std::wstring WideFromCodePage(const char* text);

// Text of code page 932 as UTF-16, whatever the system's code page: the
// program's own texts are written in it, and the plug-in contract's texts
// (a DllInfo's name and description) come in it. Read as the system's code
// page, they would be mojibake on any system but a Japanese one.
const unsigned kContractCodePage = 932;
std::wstring WideFromCp932(const char* text);

// String id of the program's string table, exactly as the resource holds
// it; empty when there is none.
std::wstring LoadWideString(unsigned id);

// True, with ansi set, when the text has an exact form in the code page.
bool CodePageExactly(const std::wstring& text, CString* ansi);

// The text in the code page for showing it only: what the code page cannot
// hold becomes "?", never a look-alike.
CString CodePageForDisplay(const std::wstring& text);

// The UTF-16 text as UTF-8 (for logs and terminals).
std::string Utf8FromWide(const std::wstring& text);

// A code page 932 format is filled in with this in place of each text that
// the code page may not hold (a "%s" of the format); WithTexts then puts
// the texts, in order, where the markers stand.
const char kTextMarker[] = "\x01";
std::wstring WithTexts(const char* formatted, std::initializer_list<std::wstring> texts);

// String id of the program's string table, a format with one "%s" (and
// "%%" for a percent sign), filled in with the text exactly.
std::wstring LoadedWithText(unsigned id, const std::wstring& text);
