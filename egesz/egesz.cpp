#include "egesz.h"

void sorvegig(egeszbe& be)
{
    int c = kovetkezo(be);
    while (c != EOF && c != '\n') {
        c = getc_unlocked(be.be);
    }
    be.elore = nincs;
}
