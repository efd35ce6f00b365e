#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <unistd.h>

// The console of a program: its standard input and standard output, each through a block of its
// own in main's frame, read and written straight from and to the descriptors. It is the one place
// of every rule about them:
// - A read takes what is there, up to a block: a whole block from a file, whatever a pipe holds,
//   one line from a terminal. Nothing ever waits past the line end it needs.
// - Output leaves in whole blocks; before a read when standard output or standard input is a
//   terminal, so that a prompt is on the screen before the program waits for its answer, also
//   through `| tee`; before the program reads what its results do not depend on; and at the end.
// - A read or write that a signal interrupts is made again; a descriptor left non-blocking is
//   waited on with poll.
// - The end of the input, or an error reading it, ends the input for good; a failed write ends
//   the output for good and makes the exit status 1.
// - A read of a terminal in canonical mode that ends without a line end was ended by Ctrl-D: that
//   line is over, and the next read gives its line end at once instead of waiting for the next.
// - At the end, the rest of a line that a read stopped inside is thrown away as far as it is
//   already there, so that none of a line a person typed is left over for the shell and nothing
//   typed later is taken: from a terminal, what its last read brought; from anything else, what
//   is ready to be read without a wait, which a file always is. And what was read past the last
//   byte used goes back to a regular file that keeps its bytes, for whatever reads it next; when
//   it cannot, the exit status is 1, as after a failed write.
// It reads as a buffered stream of two pairs: benez and bevesz for the input (what is unread, and
// how far it was used), kihely and kitolt for the output (room asked for, and what was filled).
// Its fields are its own: the parsers and writers of the other units work on it through the
// functions below, which keep these rules.

// What one read of the input may bring.
inline constexpr std::size_t bemenetmeret = std::size_t{128} * 1024;
// What the output gathers before it leaves: what a pipe holds by default.
inline constexpr std::size_t kimenetmeret = std::size_t{64} * 1024;
// The two blocks, in main's frame, stay well under the 256 KiB that the programs' frames may
// grow the stack unprobed (cmake/hardening.cmake): main's then needs no probe at start.
// Each block starts on a cache line, where the kernel copies a read into it fastest.
inline constexpr std::size_t igazitas = 64;

// What standard input is: asked only when a rule needs it, and then once.
enum class bemenetfajta : unsigned char {
    ismeretlen,    // not asked yet
    soronkent,     // a terminal that gives a line a read: one that ends without a line end is Ctrl-D's
    billentyuzet,  // a terminal out of canonical mode, whose reads give keys as they come
    mas,           // a file, a pipe, a socket, a device
};

// How the input stands.
enum class bemenetallapot : unsigned char {
    nyitott,  // reads go on
    elakadt,  // a value could not be read: every later one fails at once, without reading; the
              // rest of the line is still thrown away at the end
    lezart,   // the input ended or could not be read: nothing more is read, ever
};

// It cannot be copied: it is the only owner of what it has read and not yet used, and of what
// was written and has not left yet. The blocks are plain arrays, indexed only where the fields
// above prove the place lies inside them.
struct konzol {
    // Nothing set: megnyit sets the fields, and the blocks are not touched before a read fills them.
    // cppcheck-suppress uninitMemberVar
    konzol() = default;
    konzol(const konzol&) = delete;
    konzol& operator=(const konzol&) = delete;

    int bemenet;  // the descriptors
    int kimenet;
    bemenetallapot allapot;
    bemenetfajta fajta;
    bool sorkozben;      // the last read stopped inside a line, whose rest the end throws away
    bool sorvegnelkul;   // a terminal's last read ended its line without the line end: Ctrl-D
    bool kijelzo;        // standard output is a terminal
    bool kihiba;         // a write failed: nothing more is written
    std::size_t bevett;  // beblokk[bevett, betoltve) is what was read and not yet used
    std::size_t betoltve;
    std::size_t kitoltve;  // kiblokk[0, kitoltve) is what was written and has not left yet
    alignas(igazitas) char beblokk[bemenetmeret];
    alignas(igazitas) char kiblokk[kimenetmeret];
};

// Makes k the console of the descriptors bemenet and kimenet, nothing read or written yet.
void megnyit(konzol& k, int bemenet = STDIN_FILENO, int kimenet = STDOUT_FILENO);

// The input's side. Inline, as the output's side below, so that a loop that reads a value and
// writes a prompt at a time holds them whole.

// Reads the next block of input in place of a used-up one, writing out the output first when a
// terminal is on either side. False at the end of the input or at an error reading it, and ever
// after: then nothing is read again.
bool betolt(konzol& k);

// What was read and not yet used: empty when the block is used up and betolt is due.
inline std::string_view benez(const konzol& k)
{
    return {k.beblokk + k.bevett, k.betoltve - k.bevett};
}

// Uses the unread input up to meddig, a place in benez(k) or its end. A parser stops inside the
// line it looked into, whose rest the end throws away (a number's, a failed answer's), even where
// the bytes it used end in a line end: only a reader that used the line end itself says otherwise.
inline void bevesz(konzol& k, const char* meddig, bool sorkozben = true)
{
    k.bevett = static_cast<std::size_t>(meddig - k.beblokk);
    k.sorkozben = sorkozben;
}

// How many bytes of the block lie before the unread input, used already: a parser that reads whole
// words may look back at them, and never past the block's end.
inline std::size_t bevett(const konzol& k)
{
    return k.bevett;
}

// Whether values are still read: the input has not ended and no value has failed.
inline bool olvashato(const konzol& k)
{
    return k.allapot == bemenetallapot::nyitott;
}

// A value could not be read: every later one fails at once, without a read.
inline void elakad(konzol& k)
{
    if (k.allapot == bemenetallapot::nyitott) {
        k.allapot = bemenetallapot::elakadt;
    }
}

// Reads one byte, in the manner of getchar, for a program that only waits for it: its output is
// all out before the wait. -1 at the end of the input.
int karakter(konzol& k);

// The output's side.

// Room for a writer that fills the output in place: where the block has more than n bytes left,
// the place of the first of them, for n bytes; where it has not, nullptr, and the writer writes
// with kiir instead. The byte to spare keeps the rule of every writer here: the block is never
// left full, for it leaves as soon as it is, and so kiirbajt always has room for its byte.
// cppcheck-suppress constParameter ; the room it gives is the console's, written through
inline char* kihely(konzol& k, std::size_t n)
{
    return kimenetmeret - k.kitoltve > n ? k.kiblokk + k.kitoltve : nullptr;
}

// Commits the first n bytes of the room that the last kihely gave, at most all of it, as written.
inline void kitolt(konzol& k, std::size_t n)
{
    k.kitoltve += n;
}

// Writes bajtok to the output.
void kiir(konzol& k, std::string_view bajtok);

// Writes a text given as a literal, whose length is known without counting it.
template <std::size_t N>
void kiir(konzol& k, const char (&szoveg)[N])
{
    kiir(k, std::string_view(szoveg, N - 1));
}

// Writes one byte to the output, in the manner of putchar.
void kiirbajt(konzol& k, char c);

// Writes to the output in the manner of printf, a line of any length.
[[gnu::format(printf, 2, 3)]] void kiirf(konzol& k, const char* format, ...);

// Ends the program's run: writes out the output, throws away the rest of a line that a read
// stopped inside as far as it is already there, and gives back to a regular file that keeps its
// bytes what was read past the last byte used. Returns the exit status: status when every write
// and the give-back succeeded, EXIT_FAILURE when any failed.
int befejez(konzol& k, int status = EXIT_SUCCESS);
