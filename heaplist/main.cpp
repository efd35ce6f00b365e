// heaplist: asks how many numbers will be entered, takes a zero-filled list of that many 32-bit
// integers from the heap, asks for each element in turn and stores it, and releases the list.
// Once an answer is not a 32-bit decimal integer, it and every later element stay 0 and the
// remaining prompts follow without waiting.
// Exit status: 0; 1 when the count is not a 32-bit decimal integer or is negative, when the heap
// refuses the list (nothing more is written then), or when standard output could not be written.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "egesz.h"
#include "elemkerdes.h"
#include "konzol.h"

int main()
{
    konzol k;
    megnyit(k);
    kiir(k, "A beirando adatok szama:");
    std::int32_t darab = 0;
    std::int32_t* lista = nullptr;
    if (egeszolvas(darab, k) && darab >= 0) {
        // Room for one element at least: what the heap gives for none at all is its own choice.
        const auto elemek = std::max<std::size_t>(static_cast<std::size_t>(darab), 1);
        lista = static_cast<std::int32_t*>(std::calloc(elemek, sizeof(std::int32_t)));
    }
    if (lista == nullptr) {
        return befejez(k, EXIT_FAILURE);
    }
    elemkerdes kerdes;
    elsoelem(kerdes, 1);
    for (std::int32_t i = 0; i < darab; ++i) {
        kerdez(k, kerdes);
        egeszolvas(lista[i], k);
    }
    std::free(lista);
    return befejez(k);
}
