// heaplist: asks how many numbers will be entered, takes a zero-filled list of that many 32-bit
// integers from the heap, asks for each element in turn and stores it, and releases the list.
// Once an answer is not a 32-bit decimal integer, it and every later element stay 0 and the
// remaining prompts follow without waiting.
// Exit status: 0; 1 when the count is not a 32-bit decimal integer or is negative, when the heap
// refuses the list (nothing more is written then), or when standard output could not be written.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "egesz.h"
#include "konzol.h"

namespace {

constexpr std::string_view elemeleje = "A(z) ";
constexpr std::string_view elemvege = ". elem:";
// Room for "A(z) ", the widest 32-bit number and ". elem:".
constexpr std::size_t elemsormeret = 32;
// Prompts gathered before they are handed to standard output in one piece.
constexpr std::size_t blokkmeret = std::size_t{64} * 1024;

// The prompts "A(z) %d. elem:": the hot path of a long list, so nothing is formatted and standard
// output is not called for each one. The current prompt is the first sorhossz bytes of sor, its
// number kept as decimal digits that are counted up in place. Prompts are gathered in blokk and
// handed over once more than atadas bytes are there: when the block is full, or each at once when
// standard output is a terminal (atadas is 0), where a prompt must be on the screen before the
// program waits for the answer.
struct elemkeres {
    std::array<char, elemsormeret> sor;
    std::size_t sorhossz;
    std::array<char, blokkmeret> blokk;
    std::size_t gyujtve;
    std::size_t atadas;
};

void elso_elem(elemkeres& k, bool kijelzo)
{
    k.sor.fill(' ');
    std::copy(elemeleje.begin(), elemeleje.end(), k.sor.begin());
    k.sor[elemeleje.size()] = '1';
    std::copy(elemvege.begin(), elemvege.end(), k.sor.begin() + elemeleje.size() + 1);
    k.sorhossz = elemeleje.size() + 1 + elemvege.size();
    k.gyujtve = 0;
    k.atadas = kijelzo ? 0 : blokkmeret - elemsormeret;
}

// Counts the number up by one. A carry past the first digit lands on the blank before it: the
// number is all nines, it becomes a one followed by zeros, and ". elem:" moves one place on.
void kovetkezo_elem(elemkeres& k)
{
    std::size_t i = k.sorhossz - elemvege.size() - 1;
    while (k.sor[i] == '9') {
        k.sor[i] = '0';
        --i;
    }
    if (k.sor[i] != ' ') {
        ++k.sor[i];
        return;
    }
    k.sor[i + 1] = '1';
    k.sor[k.sorhossz - elemvege.size()] = '0';
    std::copy(elemvege.begin(),
              elemvege.end(),
              k.sor.begin() + static_cast<std::ptrdiff_t>(k.sorhossz - elemvege.size() + 1));
    ++k.sorhossz;
}

void atad(elemkeres& k)
{
    std::fwrite(k.blokk.data(), 1, k.gyujtve, stdout);
    k.gyujtve = 0;
}

// Gathers the current prompt and counts on to the next. The whole of sor is copied, a fixed size
// that costs less than the exact length; the next prompt overwrites what lies past this one.
void kerdez(elemkeres& k)
{
    std::memcpy(k.blokk.data() + k.gyujtve, k.sor.data(), elemsormeret);
    k.gyujtve += k.sorhossz;
    if (k.gyujtve > k.atadas) {
        atad(k);
    }
    kovetkezo_elem(k);
}

}  // namespace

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
    elso_elem(keres, be.be.kijelzo);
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
