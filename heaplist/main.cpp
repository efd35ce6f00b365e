// heaplist: asks how many numbers will be entered, takes a zero-filled list of that many 32-bit
// integers from the heap, asks for each element in turn and stores it, and releases the list.
// Once an answer is not a 32-bit decimal integer, it and every later element stay 0 and the
// remaining prompts follow without waiting.
// Exit status: 0; 1 when the count is not a 32-bit decimal integer or is negative, when the heap
// refuses the list (nothing more is written then), or when standard output could not be written.

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "egesz.h"

namespace {

constexpr std::string_view elemeleje = "A(z) ";
constexpr std::string_view elemvege = ". elem:";
// Room for "A(z) ", the widest 32-bit number and ". elem:".
constexpr std::size_t elemsormeret = 32;

// Writes "A(z) %d. elem:" with sorszam; the hot path of a long list, so no format is parsed.
void elemkeres(std::int32_t sorszam)
{
    std::array<char, elemsormeret> sor;
    char* veg = sor.data() + elemeleje.copy(sor.data(), elemeleje.size());
    veg = std::to_chars(veg, sor.data() + sor.size(), sorszam).ptr;
    veg += elemvege.copy(veg, elemvege.size());
    fwrite_unlocked(sor.data(), 1, static_cast<std::size_t>(veg - sor.data()), stdout);
}

}  // namespace

int main()
{
    std::fputs("A beirando adatok szama:", stdout);
    bool elakadt = false;
    std::int32_t darab = 0;
    std::int32_t* lista = nullptr;
    if (egeszolvas(darab, elakadt) && darab >= 0) {
        lista = static_cast<std::int32_t*>(std::calloc(static_cast<std::size_t>(darab), sizeof(std::int32_t)));
    }
    if (lista == nullptr) {
        sorvegig();
        return EXIT_FAILURE;
    }
    for (std::int32_t i = 0; i < darab; ++i) {
        elemkeres(i + 1);
        egeszolvas(lista[i], elakadt);
    }
    std::free(lista);
    sorvegig();
    return std::fflush(stdout) == 0 && ferror_unlocked(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
