#include "egesz.h"

#include <algorithm>

#include "konzol.h"

void honnan(egeszbe& be)
{
    be.honnan = blokkonkent(be.be) ? forras::fajl : forras::folyam;
}

bool tolt(egeszbe& be)
{
    be.eleje = 0;
    be.hossz = std::fread(be.blokk.data(), 1, be.blokk.size(), be.be);
    return be.hossz > 0;
}

void sorvegig(egeszbe& be)
{
    if (be.honnan == forras::ismeretlen) {
        honnan(be);
    }
    if (be.honnan == forras::folyam) {
        int c = be.eleje < be.hossz ? static_cast<unsigned char>(be.blokk[be.eleje]) : getc_unlocked(be.be);
        while (c != EOF && c != '\n') {
            c = getc_unlocked(be.be);
        }
        be.eleje = be.hossz = 0;
        return;
    }
    for (;;) {
        if (be.eleje == be.hossz && !tolt(be)) {
            break;
        }
        const char* const eleje = be.blokk.data() + be.eleje;
        const char* const veg = be.blokk.data() + be.hossz;
        const char* const sorveg = std::find(eleje, veg, '\n');
        be.eleje = static_cast<std::size_t>(sorveg - be.blokk.data());
        if (sorveg != veg) {
            ++be.eleje;
            break;
        }
    }
    if (be.eleje != be.hossz) {
        visszaad(be.be, be.hossz - be.eleje);
        be.eleje = be.hossz = 0;
    }
}
