// Whether a text without a byte-order mark is UTF-16, from its start.
//
// Japanese and ASCII in UTF-16 show a telling pattern: every other byte is
// zero (ASCII) or 0x30 (kana and Japanese punctuation). Where the start of
// a text shows it, and nearly all of its units are characters of text,
// its UTF-16 readings (little and big endian) are weighed against its
// 8-bit readings (TextModel.h, every character counted): the likelier by
// kDecisionMargin wins; when none is, the text cannot be told (with a NUL
// byte it is then no text, which the 8-bit readings find).
#pragma once

#include "JapaneseTables.h"

#include <cstddef>

enum class Utf16Verdict { NotUtf16, LittleEndian, BigEndian, CannotTell };

// How much of the start is looked at.
const std::size_t kUtf16GuessBytes = 4096;

Utf16Verdict GuessUtf16WithoutMark(const JapaneseTables& tables, const unsigned char* start, std::size_t size);
