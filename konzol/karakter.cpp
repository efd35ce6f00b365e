#include "konzol.h"
#include "konzol_belso.h"

int karakter(konzol& k)
{
    kiurit(k);
    if (k.bevett == k.betoltve && !betolt(k)) {
        return -1;
    }
    const auto c = static_cast<unsigned char>(k.beblokk[k.bevett++]);
    k.sorkozben = c != '\n';
    return c;
}
