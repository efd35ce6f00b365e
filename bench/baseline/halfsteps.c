/* The straightforward C version. */
#include <stdio.h>

int main(void)
{
    float tomb[8];
    for (int i = 0; i < 8; ++i) {
        /* Halves are exact in binary, so narrowing the double product to float loses nothing: i =
           7 stores 3.5. */
        tomb[i] = (float)(i * 0.5);
    }
    for (int i = 0; i < 8; ++i) {
        printf("%d %f\n", i, tomb[i]);
    }
    float* mutato = tomb;
    for (int i = 0; i < 8; ++i) {
        printf("%d %f\n", i, *(mutato + i));
    }
    getchar();
    return 0;
}
