// halfsteps: fills eight single-precision numbers with the half steps 0, 0.5, ... 3.5, writes the
// table twice, by index and through a pointer to the first element, and waits for one line of
// acknowledgement (its first character is what counts; the rest of it is thrown away as far as it
// is there, so that none of a long line is left over for the shell and nothing typed later is
// taken).
// Exit status: 0; 1 when standard output could not be written.

#include <cstdint>

#include "konzol.h"

namespace {

constexpr std::int32_t elemszam = 8;

}  // namespace

int main()
{
    float tomb[elemszam];
    konzol k;
    megnyit(k);
    for (std::int32_t i = 0; i < elemszam; ++i) {
        tomb[i] = static_cast<float>(i * 0.5);
    }
    for (std::int32_t i = 0; i < elemszam; ++i) {
        kiirf(k, "%d %f\n", i, static_cast<double>(tomb[i]));
    }
    const float* mutato = tomb;
    for (std::int32_t i = 0; i < elemszam; ++i) {
        kiirf(k, "%d %f\n", i, static_cast<double>(*(mutato + i)));
    }
    karakter(k);
    return befejez(k);
}
