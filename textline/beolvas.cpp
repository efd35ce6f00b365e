#include "textline.h"

#include <algorithm>
#include <cstring>

void beolvas(std::span<char, szovegmeret> szoveg, bemenet& be)
{
    constexpr std::size_t hely = szovegmeret - 1;
    std::size_t db = 0;
    while (db < hely && (be.eleje < be.veg || tolt(be))) {
        const char* const eleje = be.blokk.data() + be.eleje;
        const std::size_t n = std::min(be.veg - be.eleje, hely - db);
        const auto* const sorveg = static_cast<const char*>(std::memchr(eleje, '\n', n));
        const std::size_t sor = sorveg != nullptr ? static_cast<std::size_t>(sorveg - eleje) : n;
        std::copy_n(eleje, sor, szoveg.begin() + static_cast<std::ptrdiff_t>(db));
        db += sor;
        be.eleje += sor;
        if (sorveg != nullptr) {
            ++be.eleje;
            szoveg[db] = '\0';
            visszaad(be);
            return;
        }
    }
    szoveg[db] = '\0';
    sorvegig(be);
}
