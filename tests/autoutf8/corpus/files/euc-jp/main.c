/*
 * Copies the input file to the output file one byte at a time, in binary mode, so line endings
 * pass through unchanged. A "-v" is accepted only as the first argument, and it makes the program
 * print the number of bytes copied. A wrong argument count exits with 2 from usage, and a file
 * that cannot be opened or closed exits with 1.
 */
#include <stdio.h>
#include <stdlib.h>
#include <errno.h>
#include <string.h>

/* 使い方を表示して終了する */
static void usage(const char *prog)
{
    fprintf(stderr, "使い方: %s [-v] 入力ファイル 出力ファイル\n", prog);
    fprintf(stderr, "  -v  処理の経過を表示する\n");
    exit(2);
}

int main(int argc, char **argv)
{
    int verbose = 0;
    int i = 1;
    long count = 0;
    int c;
    FILE *in, *out;

    if (i < argc && strcmp(argv[i], "-v") == 0) {
        verbose = 1;
        i++;
    }
    if (argc - i != 2)
        usage(argv[0]);

    in = fopen(argv[i], "rb");
    if (in == NULL) {
        fprintf(stderr, "入力ファイルを開けません: %s\n", strerror(errno));
        return 1;
    }
    out = fopen(argv[i + 1], "wb");
    if (out == NULL) {
        fprintf(stderr, "出力ファイルを作れません: %s\n", strerror(errno));
        fclose(in);
        return 1;
    }

    /* 一文字ずつ写す。改行コードはそのまま。 */
    while ((c = getc(in)) != EOF) {
        putc(c, out);
        count++;
    }
    if (verbose)
        printf("%ld バイトを書き込みました。\n", count);

    fclose(in);
    /* The result of fclose is checked because buffered writes can fail only when they are flushed
       at close. */
    if (fclose(out) != 0) {
        fprintf(stderr, "書き込みに失敗しました（ディスクの空きを確かめてください）\n");
        return 1;
    }
    return 0;
}
