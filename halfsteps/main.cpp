// halfsteps: fills eight single-precision numbers with the half steps 0, 0.5, ... 3.5, writes the
// table twice, by index and through a pointer to the first element, and waits for one line of
// acknowledgement (its first character is what counts; the rest of it is read too, so that none of
// a long line is left over for the shell).
// Exit status: 0; 1 when standard output could not be written.

#include <cstdint>
#include <cstdio>

#include "bemenet.h"
#include "konzol.h"

namespace {
constexpr std::int32_t elemszam = 8;
}

int main()
{
    float tomb[elemszam];
    for (std::int32_t i = 0; i < elemszam; ++i) {
        tomb[i] = static_cast<float>(i * 0.5);
    }
    for (std::int32_t i = 0; i < elemszam; ++i) {
        std::printf("%d %f\n", i, static_cast<double>(tomb[i]));
    }
    const float* mutato = tomb;
    for (std::int32_t i = 0; i < elemszam; ++i) {
        std::printf("%d %f\n", i, static_cast<double>(*(mutato + i)));
    }
    // The tables are out before the wait, wherever standard output goes.
    const int allapot = lezar();
    bemenet be;
    megnyit(be);
    sorvegig(be);
    return allapot;
}
