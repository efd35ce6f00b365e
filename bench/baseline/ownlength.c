/* The straightforward C version: a getchar loop and a counting loop. */
#include <stdio.h>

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
    int h = 0;
    while (szoveg[h] != '\0') {
        ++h;
    }
    printf("a megadott szoveg hossza: %d\n", h);
    return 0;
}
