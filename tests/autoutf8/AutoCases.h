// Texts in each encoding AutoUtf8Dll recognises and what it makes of them,
// shared by the tests of its core and of the DLL. Sources are written out
// byte by byte; what they become is written as UTF-8 text.
#pragma once

#include "AutoToUtf8.h"

#include <cstddef>
#include <string>

// One test case. name labels it, source is the file's bytes, and expected and encoding are what
// conversion and recognition should give. Every entry of kNotTextCases and of kUndecidedCases has
// an empty expected text and Unknown, so these two fields alone do not tell a refused tie from
// bytes that are no text.
struct AutoCase {
    // A label only; in kTieCases and kUndecidedCases it also names the readings the bytes allow.
    const char* name;
    // A std::string holds embedded NULs, but a plain literal given to it stops at its first NUL.
    // Sources that contain a NUL therefore go through Bytes.
    std::string source;
    std::string expected;  // the UTF-8 text, when it is text
    // Kept apart from the output because two readings can give the same UTF-8: the code page 932
    // and EUC-JP cases for ﾌｧｲﾙ in kTieCases both expect "ﾌｧｲﾙ" and differ only here.
    TextEncoding encoding; // as recognised; Unknown: not text
};

// All the bytes of a literal, NULs included.
template <std::size_t size> std::string Bytes(const char (&text)[size]) {
    // The array size counts the literal's terminating NUL, which is dropped; every NUL before it
    // is kept. Bytes("a\0b\0c") is a five-byte string, where the plain literal would give just
    // "a".
    return std::string(text, size - 1);
}

// Every byte from 0x01 to 0x7F, in order: ASCII stands for itself, also
// ESC, SO and SI where they begin nothing of ISO-2022-JP.
inline std::string AsciiWithoutNul() {
    // 127 bytes. 0x00 is left out because a NUL makes a file no text, as kNotTextCases shows. The
    // same string serves as one case's source and expected text.
    std::string bytes;
    // An int, not a char, runs the loop: the counter has to reach 0x80 to stop, which a signed
    // char cannot hold.
    for (int byte = 1; byte < 0x80; ++byte)
        bytes += static_cast<char>(byte);
    return bytes;
}

// Sources are split into adjacent literals where a hex escape would otherwise take in the next
// characters. In "\xEF\xBB\xBF" "abc" the split keeps a, b and c as letters, since \xBFabc would
// read as one escape. "a\x0E" "12\x0F" "b" and "\xE2\x80\x93" "c" are split for the same reason. A
// doubled backslash is one byte, so "\\n" is a backslash and an n, not a line end. UTF-8 sources
// come out unchanged except for a leading byte-order mark; a mark later in the text stays.
const AutoCase kTextCases[] = {
    // ASCII
    {"empty file", "", "", TextEncoding::Ascii},
    {"every byte from 0x01 to 0x7F", AsciiWithoutNul(), AsciiWithoutNul(), TextEncoding::Ascii},
    {"line ends, tabs, form feed, 0x1A", "a\r\nb\nc\rd\te\f\x1A", "a\r\nb\nc\rd\te\f\x1A",
     TextEncoding::Ascii},
    {"colour escapes of a terminal", "\x1B[31mred\x1B[0m\n", "\x1B[31mred\x1B[0m\n", TextEncoding::Ascii},
    {"an escape of ISO-2022-JP that is not ended", "ab\x1B$", "ab\x1B$", TextEncoding::Ascii},
    // UTF-8
    {"UTF-8 Japanese",
     "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88\r\n",
     "日本語のテキスト\r\n", TextEncoding::Utf8},
    {"UTF-8 with a byte-order mark loses only the mark", "\xEF\xBB\xBF\xE6\x97\xA5\xE6\x9C\xAC\tx\n",
     "日本\tx\n", TextEncoding::Utf8WithBom},
    {"a byte-order mark alone", "\xEF\xBB\xBF", "", TextEncoding::Utf8WithBom},
    {"a byte-order mark before ASCII",
     "\xEF\xBB\xBF"
     "abc",
     "abc", TextEncoding::Utf8WithBom},
    {"a byte-order mark inside the text stays", "a\xEF\xBB\xBF\xE3\x81\x82", "a\xEF\xBB\xBFあ",
     TextEncoding::Utf8},
    {"UTF-8 beyond the basic plane", "x\xF0\x9F\x98\x80y", "x\xF0\x9F\x98\x80y", TextEncoding::Utf8},
    {"UTF-8 short kana", "\xE3\x81\x82\n", "あ\n", TextEncoding::Utf8},
    {"UTF-8 Latin letter, no EUC-JP kanji", "/* caf\xC3\xA9 */\n", "/* café */\n", TextEncoding::Utf8},
    // UTF-16
    {"UTF-16 little endian", Bytes("\xFF\xFE\xE5\x65\x2C\x67\r\0\n\0"), "日本\r\n",
     TextEncoding::Utf16LittleEndian},
    {"UTF-16 big endian", Bytes("\xFE\xFF\x65\xE5\x67\x2C\0\r\0\n"), "日本\r\n",
     TextEncoding::Utf16BigEndian},
    {"UTF-16 surrogate pair", Bytes("\xFF\xFE\x3D\xD8\x00\xDE"), "\xF0\x9F\x98\x80",
     TextEncoding::Utf16LittleEndian},
    {"UTF-16 byte-order mark alone", "\xFE\xFF", "", TextEncoding::Utf16BigEndian},
    {"UTF-16 little endian ASCII without a byte-order mark", Bytes("a\0b\0\r\0\n\0"), "ab\r\n",
     TextEncoding::Utf16LittleEndian},
    {"UTF-16 little endian kana without a byte-order mark", "\x42\x30\x44\x30\x46\x30\x48\x30\x4A\x30",
     "あいうえお", TextEncoding::Utf16LittleEndian},
    {"UTF-16 big endian kana without a byte-order mark", "\x30\x42\x30\x44\x30\x46\x30\x48\x30\x4A",
     "あいうえお", TextEncoding::Utf16BigEndian},
    // Code page 932
    {"code page 932 Japanese", "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67\r\n",
     "日本語のテキスト\r\n", TextEncoding::Cp932},
    {"code page 932 second byte 0x5C is no backslash", "\x83\x5C\x95\x5C\\n", "ソ表\\n", TextEncoding::Cp932},
    {"code page 932 half-width katakana, odd count", "// \xC3\xBD\xC4\n", "// ﾃｽﾄ\n", TextEncoding::Cp932},
    {"code page 932 NEC and IBM extensions", "\x87\x40\xFA\x5C\x82\xCC\x93\xFA\x96\x7B\x8C\xEA",
     "①纊の日本語", TextEncoding::Cp932},
    // EUC-JP
    {"EUC-JP Japanese", "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xA5\xC6\xA5\xAD\xA5\xB9\xA5\xC8\n",
     "日本語のテキスト\n", TextEncoding::EucJp},
    {"EUC-JP half-width katakana, odd count", "\x8E\xC3\x8E\xBD\x8E\xC4", "ﾃｽﾄ", TextEncoding::EucJp},
    {"EUC-JP JIS X 0212", "\xA4\xA2\x8F\xB0\xA1\xA4\xA4", "あ丂い", TextEncoding::EucJp},
    {"EUC-JP row 13 and row 89", "\xA4\xA2\xAD\xA1\xF9\xA1\xA4\xCE\xC6\xFC\xCB\xDC\xB8\xEC",
     "あ①纊の日本語", TextEncoding::EucJp},
    // ISO-2022-JP
    {"ISO-2022-JP Japanese",
     "\x1B\x24\x42\x46\x7C\x4B\x5C\x38\x6C\x24\x4E\x25\x46\x25\x2D\x25\x39\x25\x48\x1B\x28\x42\r\n",
     "日本語のテキスト\r\n", TextEncoding::Iso2022Jp},
    {"ISO-2022-JP ESC $ @ and a line end inside JIS X 0208", "\x1B$@$\"\n$$\x1B(B", "あ\nい",
     TextEncoding::Iso2022Jp},
    {"ISO-2022-JP ESC ( J keeps backslash and tilde", "\x1B(J\\~\x1B$B$\"\x1B(B", "\\~あ",
     TextEncoding::Iso2022Jp},
    {"ISO-2022-JP ESC ( I half-width katakana", "\x1B(I12\x1B(Bx", "ｱｲx", TextEncoding::Iso2022Jp},
    {"ISO-2022-JP SO and SI half-width katakana",
     "a\x0E"
     "12\x0F"
     "b",
     "aｱｲb", TextEncoding::Iso2022Jp},
    {"ISO-2022-JP ESC $ ( D JIS X 0212", "\x1B$(D0!\x1B(B", "丂", TextEncoding::Iso2022Jp},
    {"ISO-2022-JP ending in JIS X 0208", "\x1B$B$\"", "あ", TextEncoding::Iso2022Jp},
};

// Texts valid in more than one encoding: the reading clearly more likely
// is taken. Real one-line comments among them.
const AutoCase kTieCases[] = {
    {"code page 932 ﾌｧｲﾙ, also EUC-JP kanji", "\xCC\xA7\xB2\xD9", "ﾌｧｲﾙ", TextEncoding::Cp932},
    {"EUC-JP ﾌｧｲﾙ, also code page 932 kanji", "\x8E\xCC\x8E\xA7\x8E\xB2\x8E\xD9", "ﾌｧｲﾙ",
     TextEncoding::EucJp},
    {"EUC-JP ｶﾀｶﾅ, also code page 932 kanji", "\x8E\xB6\x8E\xC0\x8E\xB6\x8E\xC5", "ｶﾀｶﾅ",
     TextEncoding::EucJp},
    {"EUC-JP ひらがな, also code page 932 half-width katakana", "\xA4\xD2\xA4\xE9\xA4\xAC\xA4\xCA",
     "ひらがな", TextEncoding::EucJp},
    {"EUC-JP カタカナ, also code page 932 half-width katakana", "\xA5\xAB\xA5\xBF\xA5\xAB\xA5\xCA",
     "カタカナ", TextEncoding::EucJp},
    {"EUC-JP 変換, also code page 932 ﾊﾑｴｹ", "// \xCA\xD1\xB4\xB9\n", "// 変換\n", TextEncoding::EucJp},
    {"EUC-JP 漢字, also code page 932", "\xB4\xC1\xBB\xFA", "漢字", TextEncoding::EucJp},
    {"EUC-JP 初期化, also code page 932 ｽ and kanji", "\xBD\xE9\xB4\xFC\xB2\xBD", "初期化",
     TextEncoding::EucJp},
    {"EUC-JP 世界, also code page 932 ﾀ､ｳｦ", "// \xC0\xA4\xB3\xA6\n", "// 世界\n", TextEncoding::EucJp},
    {"EUC-JP 生成, also code page 932", "// \xC0\xB8\xC0\xAE\n", "// 生成\n", TextEncoding::EucJp},
    {"EUC-JP 自動車, also code page 932", "// \xBC\xAB\xC6\xB0\xBC\xD6\n", "// 自動車\n",
     TextEncoding::EucJp},
    {"EUC-JP 流体力学 in a dictionary line, also code page 932",
     "hydrodynamics /\xCE\xAE\xC2\xCE\xCE\xCF\xB3\xD8/\n", "hydrodynamics /流体力学/\n",
     TextEncoding::EucJp},
    {"code page 932 世界, also EUC-JP", "// \x90\xA2\x8A\x45\n", "// 世界\n", TextEncoding::Cp932},
    {"code page 932 顧客 after 0x8C, also code page 1252", "// \x8C\xDA\x8B\x71\n", "// 顧客\n",
     TextEncoding::Cp932},
    // Real EUC-JP text hardly ever has half-width katakana: a kanji after
    // 0x8E is read as code page 932, not as EUC-JP's half-width ﾐ or ﾊ.
    {"code page 932 社 after 0x8E, also EUC-JP ﾐ", "// \x8E\xD0\n", "// 社\n", TextEncoding::Cp932},
    {"code page 932 写 after 0x8E, also EUC-JP ﾊ", "// \x8E\xCA\n", "// 写\n", TextEncoding::Cp932},
    {"UTF-8 Müller, also EUC-JP M端ller", "M\xC3\xBCller", "Müller", TextEncoding::Utf8},
    {"UTF-8 café, also EUC-JP caf辿", "un caf\xC3\xA9 noir\n", "un café noir\n", TextEncoding::Utf8},
    {"UTF-8 ©, also EUC-JP kanji and code page 932 ﾂｩ",
     "Copyright \xC2\xA9 2009 A\nCopyright \xC2\xA9 2010 B\n", "Copyright © 2009 A\nCopyright © 2010 B\n",
     TextEncoding::Utf8},
    {"UTF-8 © once in a line, also EUC-JP 息", "Copyright \xC2\xA9 2001,2003 Keith Packard\n",
     "Copyright © 2001,2003 Keith Packard\n", TextEncoding::Utf8},
    {"UTF-8 «quoted», also code page 932", "he said \xC2\xABquoted\xC2\xBB\n", "he said «quoted»\n",
     TextEncoding::Utf8},
    {"UTF-8 –c, also code page 932 窶田", "use \xE2\x80\x93" "c\n", "use –c\n", TextEncoding::Utf8},
    {"UTF-8 帳票, also EUC-JP", "// \xE5\xB8\xB3\xE7\xA5\xA8\n", "// 帳票\n", TextEncoding::Utf8},
    {"ISO-2022-JP small half-width letter alone", "x \x1B(I'\x1B(B y\n", "x ｧ y\n", TextEncoding::Iso2022Jp},
    {"ISO-2022-JP prolonged sound mark alone", "x \x1B(I0\x1B(B y\n", "x ｰ y\n", TextEncoding::Iso2022Jp},
};

// Texts whose readings are about as likely as each other: refused, with
// nothing written, rather than guessed.
const AutoCase kUndecidedCases[] = {
    {"UTF-8 ý alone, also code page 932 ﾃｽ", "\xC3\xBD", "", TextEncoding::Unknown},
    {"code page 932 ｶﾀｶﾅ alone, also EUC-JP kanji", "\xB6\xC0\xB6\xC5\n", "", TextEncoding::Unknown},
    {"code page 1252 German, also code page 932", "Gr\xF6\xDF" "e\n", "", TextEncoding::Unknown},
};

// Bytes that no reading takes as text. They include NULs inside otherwise valid text, UTF-16 with
// an odd count of bytes or an unpaired surrogate, and a lead byte with nothing after it. Image
// headers and a UTF-8 byte-order mark followed by code page 932 are here too. Bytes is needed
// wherever a NUL occurs, also as the last byte: "\xFE\xFF\xDE\x00" as a plain literal would be
// three bytes.
const AutoCase kNotTextCases[] = {
    {"NUL alone", Bytes("\0"), "", TextEncoding::Unknown},
    {"NUL in ASCII", Bytes("abc\0def"), "", TextEncoding::Unknown},
    {"NUL in code page 932 text", Bytes("\x93\xFA\x96\x7B\0"), "", TextEncoding::Unknown},
    {"NUL in UTF-8 with a byte-order mark",
     Bytes("\xEF\xBB\xBF"
           "a\0"),
     "", TextEncoding::Unknown},
    {"UTF-16 without a byte-order mark, odd count of bytes", Bytes("a\0b\0c"), "", TextEncoding::Unknown},
    {"the start of a PNG image", Bytes("\x89PNG\r\n\x1A\n\0\0\0\rIHDR"), "", TextEncoding::Unknown},
    {"the start of a JPEG image", "\xFF\xD8\xFF\xE0", "", TextEncoding::Unknown},
    {"bytes no encoding takes", "\x80\xFF", "", TextEncoding::Unknown},
    {"a lead byte at the end", "\x93\xFA\x93", "", TextEncoding::Unknown},
    {"UTF-16 NUL character",
     Bytes("\xFF\xFE"
           "a\0\0\0"),
     "", TextEncoding::Unknown},
    {"UTF-16 lone high surrogate",
     Bytes("\xFF\xFE\x3D\xD8"
           "a\0"),
     "", TextEncoding::Unknown},
    {"UTF-16 lone low surrogate", Bytes("\xFE\xFF\xDE\x00"), "", TextEncoding::Unknown},
    {"UTF-16 odd count of bytes",
     Bytes("\xFF\xFE"
           "a\0b"),
     "", TextEncoding::Unknown},
    {"UTF-8 with a byte-order mark, then code page 932", "\xEF\xBB\xBF\x93\xFA", "", TextEncoding::Unknown},
};
