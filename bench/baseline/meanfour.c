/* The straightforward C version: scanf("%d") and printf. */
#include <stdio.h>

int main(void)
{
    int tomb[4] = {0};
    double osszeg = 0.0;
    for (int i = 0; i < 4; ++i) {
        printf("A(z) %d.szam: ", i);
        scanf("%d", &tomb[i]);
        osszeg += tomb[i];
    }
    osszeg /= 4.0;
    printf("A beolvasott szamok atlaga %lf\n", osszeg);
    return 0;
}
