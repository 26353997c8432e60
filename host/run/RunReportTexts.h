// Texts of the report that ends a run with failures, as code page 932
// bytes; printf formats.
#pragma once

// "{handed} 個中 {failed} 個のファイルの変換に失敗しました。"
#define RUN_REPORT_HEADER                                                                                    \
    "%d \x8c\xc2\x92\x86 %d \x8c\xc2\x82\xcc\x83t\x83@\x83"                                                  \
    "C\x83\x8b\x82\xcc\x95\xcf\x8a\xb7\x82\xc9\x8e\xb8\x94s\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81"             \
    "B"
// "{plug-in}: {source}（結果 {result}）"
#define RUN_REPORT_RESULT "%s: %s\x81i\x8c\x8b\x89\xca %d\x81j"
// "{plug-in}: {source}（Conv で例外 {code}
// が発生しました。変換先ファイルは不完全な可能性があります。このアクションの残りのファイルは変換されていません）"
#define RUN_REPORT_CONV_FAULT                                                                                \
    "%s: %s\x81iConv \x82\xc5\x97\xe1\x8aO 0x%08lX "                                                         \
    "\x82\xaa\x94\xad\x90\xb6\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81"                                           \
    "B\x95\xcf\x8a\xb7\x90\xe6\x83t\x83@\x83"                                                                \
    "C\x83\x8b\x82\xcd\x95s\x8a\xae\x91S\x82\xc8\x89\xc2\x94\\\x90\xab\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82"  \
    "\xb7\x81"                                                                                               \
    "B\x82\xb1\x82\xcc\x83"                                                                                  \
    "A\x83N\x83V\x83\x87\x83\x93\x82\xcc\x8e"                                                                \
    "c\x82\xe8\x82\xcc\x83t\x83@\x83"                                                                        \
    "C\x83\x8b\x82\xcd\x95\xcf\x8a\xb7\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1\x81j"
// "{plug-in}: {Init or Finalize} で例外 {code} が発生しました"
#define RUN_REPORT_CALL_FAULT                                                                                \
    "%s: %s \x82\xc5\x97\xe1\x8aO 0x%08lX \x82\xaa\x94\xad\x90\xb6\x82\xb5\x82\xdc\x82\xb5\x82\xbd"
// "{plug-in}: {n} 個のファイルを渡しました" (n files handed to the converter)
#define RUN_REPORT_TALLY                                                                                     \
    "%s: %d \x8c\xc2\x82\xcc\x83t\x83@\x83"                                                                  \
    "C\x83\x8b\x82\xf0\x93n\x82\xb5\x82\xdc\x82\xb5\x82\xbd"
// "ほか {n} 件" (and n more)
#define RUN_REPORT_MORE "\x82\xd9\x82\xa9 %d \x8c\x8f"
