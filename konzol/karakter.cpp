#include "konzol.h"
#include "konzol_belso.h"

int karakter(konzol& k)
{
    kiurit(k);
    if (k.bevett == k.betoltve && !betolt(k)) {
        return -1;
    }
    return static_cast<unsigned char>(k.beblokk[k.bevett++]);
}
