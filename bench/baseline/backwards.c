/* The straightforward C version: a getchar loop into a 500-byte buffer. */
#include <stdio.h>
#include <string.h>

int main(void)
{
    char szoveg[500];
    int c = 0;
    int db = 0;
    printf("Kerek egy szoveget");
    while ((c = getchar()) != EOF && c != '\n') {
        if (db < 499) {
            szoveg[db++] = (char)c;
        }
    }
    szoveg[db] = '\0';
    int h = (int)strlen(szoveg);
    printf("a megadott szoveg hossza: %d\n", h);
    printf("A megadott szoveg forditva:");
    for (int i = h - 1; i >= 0; --i) {
        putchar(szoveg[i]);
    }
    putchar('\n');
    return 0;
}
