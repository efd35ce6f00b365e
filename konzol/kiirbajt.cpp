#include "konzol.h"
#include "konzol_belso.h"

void kiirbajt(konzol& k, char c)
{
    // The block is never left full: a write that fills it sends it out.
    k.kiblokk[k.kitoltve++] = c;
    if (k.kitoltve == kimenetmeret) {
        kiurit(k);
    }
}
