// heaplist: asks how many numbers will be entered, takes a zero-filled list of that many 32-bit
// integers from the heap, asks for each element in turn and stores it, and releases the list.
// Once an answer is not a 32-bit decimal integer, it and every later element stay 0 and the
// remaining prompts follow without waiting.
// Exit status: 0; 1 when the count is not a 32-bit decimal integer or is negative, when the heap
// refuses the list (nothing more is written then), or when standard output could not be written.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "egesz.h"
#include "elemkeres.h"
#include "konzol.h"

int main()
{
    std::printf("A beirando adatok szama:");
    egeszbe be;
    megnyit(be);
    std::int32_t darab = 0;
    std::int32_t* lista = nullptr;
    if (egeszolvas(darab, be) && darab >= 0) {
        // Room for one element at least: what the heap gives for none at all is its own choice.
        const auto elemek = std::max<std::size_t>(static_cast<std::size_t>(darab), 1);
        lista = static_cast<std::int32_t*>(std::calloc(elemek, sizeof(std::int32_t)));
    }
    if (lista == nullptr) {
        lezar();
        sorvegig(be.be);
        return EXIT_FAILURE;
    }
    elemkeres keres;
    elso_elem(keres, 1, be.be.kijelzo);
    for (std::int32_t i = 0; i < darab; ++i) {
        kerdez(keres);
        egeszolvas(lista[i], be);
    }
    atad(keres);
    std::free(lista);
    // The prompts are out before the rest of the last line is read, however long that line is.
    const int allapot = lezar();
    sorvegig(be.be);
    return allapot;
}
