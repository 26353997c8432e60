// UTF-8 texts and what SjisDll makes of them, shared by the tests of the
// conversion core and of the DLL. The code page 932 bytes are written out
// here, not asked of the system: they are what the system's table must
// give (Windows', Wine's and glibc's agree on every one).
#pragma once

#include "Cp932Cases.h" // the shape of a case, Bytes, AllAscii

// Each case is a name, the UTF-8 source, the code page 932 bytes expected, and true for a text
// that converts. Literals are split wherever a plain character follows a hex escape, because an
// escape takes every hex digit after it: "\xBF" "abc" written whole would read as the single
// escape \xBFabc. The byte-order mark is dropped only as the first bytes. Where several codes
// stand for one character, the case names give the order of preference: JIS X 0208 first, then
// NEC's row 13, then IBM's extensions, and those before NEC's selection of them.
const Cp932Case kUtf8ValidCases[] = {
    {"empty file", "", "", true},
    {"every byte below 0x80", AllAscii(), AllAscii(), true},
    {"line ends, NUL and 0x1A stay",
     Bytes("a\r\nb\nc\rd\x1A"
           "e\0f\r\n\r"),
     Bytes("a\r\nb\nc\rd\x1A"
           "e\0f\r\n\r"),
     true},
    {"byte-order mark dropped",
     "\xEF\xBB\xBF"
     "abc\r\n",
     "abc\r\n", true},
    {"byte-order mark alone", "\xEF\xBB\xBF", "", true},
    {"byte-order mark before Japanese", "\xEF\xBB\xBF\xE6\x97\xA5", "\x93\xFA", true},
    {"hiragana, katakana, ideographic space", "\xE3\x81\x82\xE3\x82\xA2\xE3\x80\x80",
     "\x82\xA0\x83\x41\x81\x40", true},
    {"JIS level 1 and 2 kanji, first and last", "\xE4\xBA\x9C\xE8\x85\x95\xE5\xBC\x8C\xE7\x86\x99",
     "\x88\x9F\x98\x72\x98\x9F\xEA\xA4", true},
    {"half-width katakana", "\xEF\xBD\xA1\xEF\xBD\xB1\xEF\xBE\x9F", "\xA1\xB1\xDF", true},
    {"second byte 0x5C is no backslash", "\xE3\x82\xBD\xE8\xA1\xA8\\", "\x83\x5C\x95\x5C\\", true},
    {"two-byte UTF-8: section, degree, times, divide, alpha, De",
     "\xC2\xA7\xC2\xB0\xC3\x97\xC3\xB7\xCE\xB1\xD0\x94", "\x81\x98\x81\x8B\x81\x7E\x81\x80\x83\xBF\x84\x44",
     true},
    {"U+0080, the system's single byte 0x80",
     "a\xC2\x80"
     "b",
     "a\x80"
     "b",
     true},
    {"NEC special characters", "\xE2\x91\xA0\xE3\x8D\x89\xE2\x88\x91", "\x87\x40\x87\x5F\x87\x94", true},
    {"JIS X 0208's code before NEC's and IBM's", "\xE2\x89\x92\xE2\x88\xB5\xEF\xBF\xA2",
     "\x81\xE0\x81\xE6\x81\xCA", true},
    {"NEC's row 13 before IBM's extensions", "\xE2\x85\xA0\xE2\x84\x96\xE3\x88\xB1",
     "\x87\x54\x87\x82\x87\x8A", true},
    {"IBM's extensions before NEC's selection of them", "\xE7\xBA\x8A\xE2\x85\xB0\xEF\xBF\xA4\xE9\xBB\x91",
     "\xFA\x5C\xFA\x40\xFA\x55\xFC\x4B", true},
    {"user-defined area, first and last", "\xEE\x80\x80\xEE\x9D\x97", "\xF0\x40\xF9\xFC", true},
    {"code page 932's own symbols",
     "\xEF\xBC\xBC\xEF\xBD\x9E\xE2\x88\xA5\xEF\xBC\x8D\xEF\xBF\xA0\xEF\xBF\xA1\xE2\x80\x95",
     "\x81\x5F\x81\x60\x81\x61\x81\x7C\x81\x91\x81\x92\x81\x5C", true},
    {"other systems' characters for the same codes",
     "\xE3\x80\x9C\xE2\x80\x96\xE2\x88\x92\xC2\xA2\xC2\xA3\xC2\xAC\xE2\x80\x94",
     "\x81\x60\x81\x61\x81\x7C\x81\x91\x81\x92\x81\xCA\x81\x5C", true},
    {"full-width yen sign", "\xEF\xBF\xA5", "\x81\x8F", true},
    {"mixed text", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E text\r\n\xEF\xBD\xB6\xEF\xBE\x80\tx\n",
     "\x93\xFA\x96\x7B\x8C\xEA text\r\n\xB6\xC0\tx\n", true},
};

// Every refused case expects no bytes and false. The whole file is refused, with the DLL returning
// -7, even when valid text such as "a" or "abc" comes before the fault, so nothing is converted in
// part. The first group holds well-formed characters the table lacks, and these are never replaced
// by a look-alike; a byte-order mark counts as such a character anywhere but at the start. The
// second group holds bytes that are no UTF-8: overlong forms, surrogates, values beyond U+10FFFF,
// and sequences cut short, whether inside the text or at its end.
const Cp932Case kUtf8InvalidCases[] = {
    // Characters that code page 932 lacks: refused, never a look-alike.
    {"yen sign U+00A5, not a backslash", "a\xC2\xA5", "", false},
    {"overline U+203E, not a tilde", "\xE2\x80\xBE", "", false},
    {"e acute, not an e", "caf\xC3\xA9", "", false},
    {"control character U+0085", "\xC2\x85", "", false},
    {"Korean", "\xED\x95\x9C", "", false},
    {"replacement character", "\xEF\xBF\xBD", "", false},
    {"emoji beyond the basic plane", "\xF0\x9F\x98\x80", "", false},
    {"byte-order mark after text", "a\xEF\xBB\xBF", "", false},
    {"second byte-order mark",
     "\xEF\xBB\xBF\xEF\xBB\xBF"
     "a",
     "", false},
    // Bytes that are not UTF-8.
    {"continuation byte alone", "a\x80", "", false},
    {"continuation byte after a character", "\xC2\xA7\xA7", "", false},
    {"overlong two-byte form, C0", "\xC0\xAF", "", false},
    {"overlong two-byte form, C1", "\xC1\xBF", "", false},
    {"overlong three-byte form of a slash", "\xE0\x80\xAF", "", false},
    {"overlong three-byte form of U+07FF", "\xE0\x9F\xBF", "", false},
    {"first surrogate", "\xED\xA0\x80", "", false},
    {"last surrogate", "\xED\xBF\xBF", "", false},
    {"surrogate pair", "\xED\xA0\xBD\xED\xB8\x80", "", false},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", "", false},
    {"0xF5", "\xF5\x80\x80\x80", "", false},
    {"0xFE", "\xFE", "", false},
    {"0xFF", "\xFF", "", false},
    {"two-byte sequence cut short",
     "\xC3"
     "a",
     "", false},
    {"three-byte sequence cut short",
     "\xE3\x81"
     "a",
     "", false},
    {"first byte of a sequence inside another", "\xE3\xE3\x81\x82", "", false},
    {"two-byte sequence at the end cut short", "abc\xC3", "", false},
    {"three-byte sequence at the end cut short", "abc\xE3\x81", "", false},
    {"byte-order mark cut short", "\xEF\xBB", "", false},
    {"first byte of a byte-order mark alone", "\xEF", "", false},
    {"Shift_JIS text", "\x93\xFA\x96\x7B\x8C\xEA", "", false},
    {"Latin-1 text", "caf\xE9", "", false},
};
