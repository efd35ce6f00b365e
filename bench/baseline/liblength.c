/* The straightforward C version: a getchar loop and strlen. */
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
    printf("a megadott szoveg hossza: %d\n", (int)strlen(szoveg));
    return 0;
}
