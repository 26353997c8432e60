/*
 * config-parser.c - 設定ファイルの読み込み
 *
 * 設定ファイルは「キー = 値」の形式で一行に一つずつ書く。
 * 行頭が '#' の行はコメントとして読み飛ばす。
 */
#include <stdio.h>
#include <string.h>
#include <ctype.h>

#define MAX_LINE 1024

/* 行末の空白と改行を取り除く */
static void trim_right(char *s)
{
    size_t n = strlen(s);
    // Walks n back from the string's end and cuts each trailing whitespace byte in place; the cast
    // keeps bytes above 0x7F from reaching isspace as negative values.
    while (n > 0 && isspace((unsigned char)s[n - 1]))
        s[--n] = '\0';
}

/*
 * 一行を解析してキーと値に分ける。
 * 成功したら 0 を、書式が正しくなければ -1 を返す。
 */
static int parse_line(char *line, char **key, char **value)
{
    // Splits at the first '=', so a value may itself hold '='; for example "a = b=c" gives key "a"
    // and value "b=c".
    char *eq = strchr(line, '=');
    if (eq == NULL)
        return -1;          /* 等号がない */
    *eq = '\0';
    *key = line;
    *value = eq + 1;
    while (isspace((unsigned char)**value))
        (*value)++;         /* 値の前の空白を飛ばす */
    // Only the key needs its right side trimmed here, because load_config has already trimmed the
    // end of the whole line.
    trim_right(*key);
    return 0;
}

int load_config(const char *path)
{
    char line[MAX_LINE];
    int lineno = 0;
    FILE *fp = fopen(path, "r");
    if (fp == NULL) {
        fprintf(stderr, "設定ファイル %s を開けません\n", path);
        return -1;
    }
    // A line longer than MAX_LINE - 1 bytes comes back in several pieces, and each piece is
    // counted and parsed as its own line.
    while (fgets(line, sizeof line, fp) != NULL) {
        char *key, *value;
        lineno++;
        trim_right(line);
        if (line[0] == '#' || line[0] == '\0')
            continue;       // コメント行と空行
        if (parse_line(line, &key, &value) != 0) {
            fprintf(stderr, "%s:%d: 書式が正しくありません\n", path, lineno);
            continue;
        }
        printf("%s=%s\n", key, value);
    }
    fclose(fp);
    return 0;
}
