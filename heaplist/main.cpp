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

namespace {

// Asks for and reads the elements from elemek on, at most db of them, in runs of up to ten whose
// prompts differ in their last digit alone: a run's prompts are written ahead in place, then its
// answers parsed, and the output keeps as many prompts as were answered. The one invariant of a
// run: nothing inside it reads or writes, for each answer lies whole in the block already read and
// the output has room for every prompt, so the prompts written ahead change no byte and no order.
// How many it took; the next is asked for and read on its own. Apart from main, whose locals would
// take the registers that its loop needs.
[[gnu::noinline]] std::int32_t blokkban(konzol& k, elemkerdes& e, std::int32_t* elemek, std::int32_t db)
{
    auto marad = static_cast<std::size_t>(db);
    while (marad > 0 && szavankentolvashato(k)) {
        // Room for the whole of sor after the tenth prompt, as kerdez would write each.
        char* const hely = kihely(k, tizes * elemsormeret);
        if (hely == nullptr) {
            break;
        }
        const std::size_t kerdezett = std::min(marad, tizedig(e));
        kerdesek(hely, e, kerdezett);
        const std::size_t n = egeszsorozat(k, elemek, kerdezett);
        kitolt(k, n * e.sorhossz);
        leptet(e, n);
        elemek += n;
        marad -= n;
        if (n < kerdezett) {
            break;
        }
    }
    return db - static_cast<std::int32_t>(marad);
}

}  // namespace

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
        // Asked here first: a short input, which a person types, spares the call.
        if (szavankentolvashato(k)) {
            i += blokkban(k, kerdes, lista + i, darab - i);
        }
        if (i == darab) {
            break;
        }
        // Where blokkban stops, the word parse does not take the answer either, but at the end of
        // the output's room.
        kerdez(k, kerdes);
        egeszbajtonkent(lista[i], k);
    }
    std::free(lista);
    return befejez(k);
}
