/* The straightforward C version: scanf("%d"), calloc and printf. */
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    int darab = 0;
    printf("A beirando adatok szama:");
    /* scanf gives 0 for input like "x" and EOF at its end; a negative count would become a huge
       size_t in calloc. */
    if (scanf("%d", &darab) != 1 || darab < 0) {
        return 1;
    }
    int* lista = calloc((size_t)darab, sizeof(int));
    if (lista == NULL) {
        exit(1);
    }
    for (int i = 0; i < darab; ++i) {
        printf("A(z) %d. elem:", i + 1);
        scanf("%d", &lista[i]);
    }
    free(lista);
    return 0;
}
