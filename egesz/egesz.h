#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "egesz_belso.h"
#include "konzol.h"

// The byte-by-byte parse of egeszolvas, which takes any bytes and refills the block as it goes.
bool egeszbajtonkent(std::int32_t& cel, konzol& k);

// The fast path of egeszolvas, for a long list of numbers: most of one is read as two words of
// eight bytes. It takes white space and a number of one to ten digits that fits and is followed by
// white space, lying in the block with room to spare on both sides, and then sets cel and moves on
// just as egeszbajtonkent would; for anything else (the block's first and last bytes, more digits,
// no digit, a value out of range, other bytes right after the digits) it returns false with
// nothing changed, and egeszbajtonkent decides.
inline bool egeszszavankent(std::int32_t& cel, konzol& k);

// Reads one signed 32-bit decimal integer into cel, in the manner of "%d": white space (blank, \t,
// \n, \v, \f, \r) is skipped, then an optional + or - and one or more digits are taken; the first
// byte after the digits is left for the next read. A value outside the 32-bit range fails like an
// answer that is not a number. On failure cel is left as it was, and every later read fails at
// once, as it does once the input has ended. Returns whether cel was set.
inline bool egeszolvas(std::int32_t& cel, konzol& k)
{
    return egeszszavankent(cel, k) || egeszbajtonkent(cel, k);
}

// Reads up to db numbers into cel[0, db) one after another as egeszolvas would, as long as each
// lies in the block with room to spare and egeszszavankent would take it; stops before the first
// that it cannot take so, which egeszolvas is left to read. Returns how many it read. For a loop
// over a long list: the place in the block stays in a register from one number to the next.
inline std::size_t egeszsorozat(konzol& k, std::int32_t* cel, std::size_t db);

// Whether egeszsorozat can start where the unread input starts: the input reads on, and white space
// starts it with room to spare on both sides. For a caller that does work of its own before it.
inline bool szavankentolvashato(const konzol& k)
{
    const std::string_view maradek = benez(k);
    return maradek.size() > egeszbelso::szohely && olvashato(k) && bevett(k) >= egeszbelso::elotte
           && egeszbelso::feherbajt(*maradek.data());
}

inline bool egeszszavankent(std::int32_t& cel, konzol& k)
{
    return egeszsorozat(k, &cel, 1) == 1;
}

inline std::size_t egeszsorozat(konzol& k, std::int32_t* cel, std::size_t db)
{
    if (!szavankentolvashato(k)) {
        return 0;
    }
    const std::string_view maradek = benez(k);
    // Each number read ends before white space: where the next one's white space starts.
    const char* p = maradek.data();
    const char* const utolso = p + (maradek.size() - egeszbelso::szohely);
    std::int32_t* const celvege = cel + db;
    std::int32_t* ide = cel;
    for (const char* vege = nullptr;
         ide != celvege && p < utolso && (vege = egeszbelso::feherutan(p, utolso, *ide)) != nullptr;
         ++ide) {
        p = vege;
    }
    const auto n = static_cast<std::size_t>(ide - cel);
    if (n > 0) {
        bevesz(k, p);
    }
    return n;
}
