#include <stdio.h>

/* Prints the arguments, one per line. */
int main(int argc, char **argv)
{
    for (int i = 1; i < argc; i++)
        printf("%s\n", argv[i]);
    return 0;
}
