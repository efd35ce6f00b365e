#include "textline.h"

#include <algorithm>
#include <cstring>

void beolvas(std::span<char, szovegmeret> szoveg, konzol& k)
{
    constexpr std::size_t hely = szovegmeret - 1;
    std::size_t db = 0;
    while (db < hely && (k.eleje < k.veg || tolt(k))) {
        const char* const honnan = k.be.data() + k.eleje;
        const std::size_t n = std::min(k.veg - k.eleje, hely - db);
        const auto* const sorveg = static_cast<const char*>(std::memchr(honnan, '\n', n));
        const std::size_t sor = sorveg != nullptr ? static_cast<std::size_t>(sorveg - honnan) : n;
        std::copy_n(honnan, sor, szoveg.begin() + static_cast<std::ptrdiff_t>(db));
        db += sor;
        k.eleje += sor;
        if (sorveg != nullptr) {
            ++k.eleje;
            szoveg[db] = '\0';
            k.sorkozben = false;
            return;
        }
    }
    szoveg[db] = '\0';
    // A line longer than the text holds: its rest is read at the end, after the results.
    k.sorkozben = k.allapot != bemenetallapot::lezart;
}
