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
// "{plug-in}: {source}（結果 {result}: {the plug-in's reason}）"
#define RUN_REPORT_RESULT_REASON "%s: %s\x81i\x8c\x8b\x89\xca %d: %s\x81j"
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
// "{n} 個のファイルまたはフォルダは変換に渡せませんでした。" (n files or
// folders could not be handed to their converter)
#define RUN_REPORT_SKIPPED_HEADER                                                                            \
    "%d \x8c\xc2\x82\xcc\x83t\x83@\x83"                                                                      \
    "C\x83\x8b\x82\xdc\x82\xbd\x82\xcd\x83t\x83H\x83\x8b\x83_\x82\xcd\x95\xcf\x8a\xb7\x82\xc9\x93n\x82\xb9"  \
    "\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\x81"                                                   \
    "B"
// "{plug-in}: {path}（{reason}）"
#define RUN_REPORT_SKIPPED "%s: %s\x81i%s\x81j"

// Why a file or folder was not handed to a converter.
// "名前をコードページ 932 で正しく表せないため、この変換には渡せません"
#define RUN_REASON_NOT_IN_CODE_PAGE                                                                          \
    "\x96\xbc\x91O\x82\xf0\x83R\x81[\x83h\x83y\x81[\x83W 932 "                                               \
    "\x82\xc5\x90\xb3\x82\xb5\x82\xad\x95\x5c\x82\xb9\x82\xc8\x82\xa2\x82\xbd\x82\xdf\x81"                   \
    "A\x82\xb1\x82\xcc\x95\xcf\x8a\xb7\x82\xc9\x82\xcd\x93n\x82\xb9\x82\xdc\x82\xb9\x82\xf1"
// "名前の末尾のピリオドや空白、またはデバイス名のため、この変換では開けません"
#define RUN_REASON_NOT_PLAIN                                                                                 \
    "\x96\xbc\x91O\x82\xcc\x96\x96\x94\xf6\x82\xcc\x83s\x83\x8a\x83I\x83h\x82\xe2\x8b\xf3\x94\x92\x81"       \
    "A\x82\xdc\x82\xbd\x82\xcd\x83"                                                                          \
    "f\x83o\x83"                                                                                             \
    "C\x83X\x96\xbc\x82\xcc\x82\xbd\x82\xdf\x81"                                                             \
    "A\x82\xb1\x82\xcc\x95\xcf\x8a\xb7\x82\xc5\x82\xcd\x8aJ\x82\xaf\x82\xdc\x82\xb9\x82\xf1"
// "パスが長すぎるため、この変換には渡せません"
#define RUN_REASON_TOO_LONG                                                                                  \
    "\x83p\x83X\x82\xaa\x92\xb7\x82\xb7\x82\xac\x82\xe9\x82\xbd\x82\xdf\x81"                                 \
    "A\x82\xb1\x82\xcc\x95\xcf\x8a\xb7\x82\xc9\x82\xcd\x93n\x82\xb9\x82\xdc\x82\xb9\x82\xf1"
// "大文字と小文字だけが違う名前のファイルを先に変換したため、上書きしないよう変換しませんでした"
#define RUN_REASON_CASE_TWIN                                                                                 \
    "\x91\xe5\x95\xb6\x8e\x9a\x82\xc6\x8f\xac\x95\xb6\x8e\x9a\x82\xbe\x82\xaf\x82\xaa\x88\xe1\x82\xa4\x96"   \
    "\xbc\x91O\x82\xcc\x83t\x83@\x83"                                                                        \
    "C\x83\x8b\x82\xf0\x90\xe6\x82\xc9\x95\xcf\x8a\xb7\x82\xb5\x82\xbd\x82\xbd\x82\xdf\x81"                  \
    "A\x8f\xe3\x8f\x91\x82\xab\x82\xb5\x82\xc8\x82\xa2\x82\xe6\x82\xa4\x95\xcf\x8a\xb7\x82\xb5\x82\xdc\x82"  \
    "\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd"
// "このフォルダを検索できません（エラー {code}）"
#define RUN_REASON_SEARCH_FAILED                                                                             \
    "\x82\xb1\x82\xcc\x83t\x83H\x83\x8b\x83_\x82\xf0\x8c\x9f\x8d\xf5\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82"    \
    "\xf1\x81i\x83G\x83\x89\x81[ %lu\x81j"
// "リンクをたどると上位のフォルダに戻るため、このフォルダには入りません"
#define RUN_REASON_LINK_LOOP                                                                                 \
    "\x83\x8a\x83\x93\x83N\x82\xf0\x82\xbd\x82\xc7\x82\xe9\x82\xc6\x8f\xe3\x88\xca\x82\xcc\x83t\x83H\x83"    \
    "\x8b\x83_\x82\xc9\x96\xdf\x82\xe9\x82\xbd\x82\xdf\x81"                                                  \
    "A\x82\xb1\x82\xcc\x83t\x83H\x83\x8b\x83_\x82\xc9\x82\xcd\x93\xfc\x82\xe8\x82\xdc\x82\xb9\x82\xf1"
// "このフォルダの変換先が変換元のフォルダになるため、このフォルダには入りません"
#define RUN_REASON_OWN_MIRROR                                                                                \
    "\x82\xb1\x82\xcc\x83t\x83H\x83\x8b\x83_"                                                                \
    "\x82\xcc\x95\xcf\x8a\xb7\x90\xe6\x82\xaa\x95\xcf\x8a\xb7\x8c\xb3\x82\xcc\x83t\x83H\x83\x8b\x83_"        \
    "\x82\xc9\x82\xc8\x82\xe9\x82\xbd\x82\xdf\x81"                                                           \
    "A\x82\xb1\x82\xcc\x83t\x83H\x83\x8b\x83_\x82\xc9\x82\xcd\x93\xfc\x82\xe8\x82\xdc\x82\xb9\x82\xf1"
// "同じ名前に見えるファイルやフォルダがほかにもあり、名前で区別できないため、変換に渡せません"
#define RUN_REASON_NAMES_ALIKE                                                                               \
    "\x93\xaf\x82\xb6\x96\xbc\x91O\x82\xc9\x8c\xa9\x82\xa6\x82\xe9\x83t\x83@\x83"                            \
    "C\x83\x8b\x82\xe2\x83t\x83H\x83\x8b\x83_\x82\xaa\x82\xd9\x82\xa9\x82\xc9\x82\xe0\x82\xa0\x82\xe8\x81"   \
    "A\x96\xbc\x91O\x82\xc5\x8b\xe6\x95\xca\x82\xc5\x82\xab\x82\xc8\x82\xa2\x82\xbd\x82\xdf\x81"             \
    "A\x95\xcf\x8a\xb7\x82\xc9\x93n\x82\xb9\x82\xdc\x82\xb9\x82\xf1"
// "変換先がシンボリックリンクまたはジャンクションのため、書き込みません"
#define RUN_REASON_DEST_LINK                                                                                 \
    "\x95\xcf\x8a\xb7\x90\xe6\x82\xaa\x83V\x83\x93\x83{\x83\x8a\x83"                                         \
    "b\x83N\x83\x8a\x83\x93\x83N\x82\xdc\x82\xbd\x82\xcd\x83W\x83\x83\x83\x93\x83N\x83V\x83\x87\x83\x93\x82" \
    "\xcc\x82\xbd\x82\xdf\x81"                                                                               \
    "A\x8f\x91\x82\xab\x8d\x9e\x82\xdd\x82\xdc\x82\xb9\x82\xf1"
// "変換先がデバイスまたはパイプのため、書き込みません"
#define RUN_REASON_DEST_DEVICE                                                                               \
    "\x95\xcf\x8a\xb7\x90\xe6\x82\xaa\x83"                                                                   \
    "f\x83o\x83"                                                                                             \
    "C\x83X\x82\xdc\x82\xbd\x82\xcd\x83p\x83"                                                                \
    "C\x83v\x82\xcc\x82\xbd\x82\xdf\x81"                                                                     \
    "A\x8f\x91\x82\xab\x8d\x9e\x82\xdd\x82\xdc\x82\xb9\x82\xf1"
// "変換先のファイルはほかの名前と共有されたハードリンクのため、書き込みません"
#define RUN_REASON_DEST_HARD_LINK                                                                            \
    "\x95\xcf\x8a\xb7\x90\xe6\x82\xcc\x83t\x83@\x83"                                                         \
    "C\x83\x8b\x82\xcd\x82\xd9\x82\xa9\x82\xcc\x96\xbc\x91O\x82\xc6\x8b\xa4\x97L\x82\xb3\x82\xea\x82\xbd"    \
    "\x83n\x81[\x83h\x83\x8a\x83\x93\x83N\x82\xcc\x82\xbd\x82\xdf\x81"                                       \
    "A\x8f\x91\x82\xab\x8d\x9e\x82\xdd\x82\xdc\x82\xb9\x82\xf1"
// "変換先のフォルダがシンボリックリンクまたはジャンクションのため、このフォルダには入りません"
#define RUN_REASON_DEST_FOLDER_LINK                                                                          \
    "\x95\xcf\x8a\xb7\x90\xe6\x82\xcc\x83t\x83H\x83\x8b\x83_\x82\xaa\x83V\x83\x93\x83{\x83\x8a\x83"          \
    "b\x83N\x83\x8a\x83\x93\x83N\x82\xdc\x82\xbd\x82\xcd\x83W\x83\x83\x83\x93\x83N\x83V\x83\x87\x83\x93\x82" \
    "\xcc\x82\xbd\x82\xdf\x81"                                                                               \
    "A\x82\xb1\x82\xcc\x83t\x83H\x83\x8b\x83_\x82\xc9\x82\xcd\x93\xfc\x82\xe8\x82\xdc\x82\xb9\x82\xf1"
// "{n} 個のファイルを渡したところで、変換を中止しました。" (the run was
// stopped when n files had been handed over)
#define RUN_REPORT_STOPPED                                                                                   \
    "%d \x8c\xc2\x82\xcc\x83t\x83@\x83"                                                                      \
    "C\x83\x8b\x82\xf0\x93n\x82\xb5\x82\xbd\x82\xc6\x82\xb1\x82\xeb\x82\xc5\x81"                             \
    "A\x95\xcf\x8a\xb7\x82\xf0\x92\x86\x8e~\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81"                             \
    "B"

// "{n} 個のファイルを変換せずにコピーしました" (n files no action matched copied as they are)
#define RUN_REPORT_COPIED                                                                                    \
    "%d \x8c\xc2\x82\xcc\x83t\x83@\x83" "C\x83\x8b\x82\xf0\x95\xcf\x8a\xb7\x82\xb9\x82\xb8\x82\xc9\x83R\x83s" \
    "\x81[\x82\xb5\x82\xdc\x82\xb5\x82\xbd"
// "{n} 個のファイルは複数の変換が同じ変換先に書き込みました。最後の変換の結果が残っています"
#define RUN_REPORT_OVERLAP                                                                                   \
    "%d \x8c\xc2\x82\xcc\x83t\x83@\x83" "C\x83\x8b\x82\xcd\x95\xa1\x90\x94\x82\xcc\x95\xcf\x8a\xb7\x82\xaa"   \
    "\x93\xaf\x82\xb6\x95\xcf\x8a\xb7\x90\xe6\x82\xc9\x8f\x91\x82\xab\x8d\x9e\x82\xdd\x82\xdc\x82\xb5\x82"   \
    "\xbd\x81" "B\x8d\xc5\x8c\xe3\x82\xcc\x95\xcf\x8a\xb7\x82\xcc\x8c\x8b\x89\xca\x82\xaa\x8e" "c\x82\xc1"    \
    "\x82\xc4\x82\xa2\x82\xdc\x82\xb7"
// "{path}（{reason}）": a file no converter was to get
#define RUN_REPORT_COPY_SKIPPED "%s\x81i%s\x81j"
// "コピーできませんでした（エラー {code}）"
#define RUN_REASON_COPY_FAILED                                                                               \
    "\x83R\x83s\x81[\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\x81i\x83G\x83\x89\x81[ " \
    "%lu\x81j"
// "この変換は先に例外で止まったため、このファイルは変換していません"
#define RUN_REASON_STEP_FAULTED                                                                              \
    "\x82\xb1\x82\xcc\x95\xcf\x8a\xb7\x82\xcd\x90\xe6\x82\xc9\x97\xe1\x8aO\x82\xc5\x8e~\x82\xdc\x82\xc1\x82" \
    "\xbd\x82\xbd\x82\xdf\x81" "A\x82\xb1\x82\xcc\x83t\x83@\x83" "C\x83\x8b\x82\xcd\x95\xcf\x8a\xb7\x82\xb5" \
    "\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1"
