// Legacy text with tabs and CR LF in Shift_JIS and in EUC-JP (as iconv
// writes them), and what iconv -t utf-8 of expand -t4 on those bytes with
// CR LF made LF gives: a chain of tab expansion, conversion to UTF-8 and LF
// line ends must make the same. "あいう" takes six columns in both, so the
// tab after it is two spaces (three at UTF-8's nine bytes, one at three
// characters).
#pragma once

inline const char kSjisText[] = "/* \x90\xdd\x92\xe8\x83t\x83@\x83"
                                "C\x83\x8b\x82\xf0\x93\xc7\x82\xde */\r\n\tint \x8ds\x90\x94;\r\n"
                                "\x82\xa0\x82\xa2\x82\xa4\tx\r\n";
inline const char kSjisModern[] = "/* 設定ファイルを読む */\n    int 行数;\nあいう  x\n";
inline const char kEucText[] = "/* \xc6\xfc\xcb\xdc\xb8\xec\xa4\xce\xc0\xe2\xcc\xc0\xa4\xc7\xa4\xb9 */\r\n"
                               "\tint \xb9\xd4\xbf\xf4;\r\n\xa4\xa2\xa4\xa4\xa4\xa6\tx\r\n";
inline const char kEucModern[] = "/* 日本語の説明です */\n    int 行数;\nあいう  x\n";
