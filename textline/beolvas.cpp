#include "textline.h"

#include <algorithm>
#include <cstring>
#include <string_view>

void beolvas(std::span<char, szovegmeret> szoveg, konzol& k)
{
    constexpr std::size_t hely = szovegmeret - 1;
    // Indexed as a plain pointer: db never passes hely, and so the zero byte fits.
    char* const ide = szoveg.data();
    std::size_t db = 0;
    while (db < hely && (!benez(k).empty() || betolt(k))) {
        const std::string_view blokk = benez(k);
        const std::size_t n = std::min(blokk.size(), hely - db);
        const auto* const sorveg = static_cast<const char*>(std::memchr(blokk.data(), '\n', n));
        const std::size_t sor = sorveg != nullptr ? static_cast<std::size_t>(sorveg - blokk.data()) : n;
        std::copy_n(blokk.data(), sor, ide + db);
        db += sor;
        // The line end is used and not stored. Without it the read stops inside the line: a line
        // longer than the text holds has its rest thrown away at the end, after the results.
        bevesz(k, sorveg != nullptr ? sorveg + 1 : blokk.data() + n, sorveg == nullptr);
        if (sorveg != nullptr) {
            break;
        }
    }
    ide[db] = '\0';
}
