/* What heaplist's work costs at the least: the same bytes out and the same exit status for the
 * same bytes in, with nothing of heaplist's design kept. Input and output move through read and
 * write in blocks of 128 KiB, the positions stay in registers, and each prompt is a fixed template
 * copied whole with its last digit written in, ten at a time, the template changed once every ten.
 * A zero byte after each block ends every number there, so the word parse needs no look at the
 * room left: it finds where a number ends from two words at its start, with no wait on its sign,
 * and takes the value from the eight bytes up to that end, eight digits in one 64-bit word, and
 * the two before them. A yardstick for the benchmark only: it ignores terminals, and does not read
 * what is left of a line at the end. */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum {
    block = 1 << 17,
    /* Room for "A(z) ", the widest 32-bit number and ". elem:", copied whole every time. */
    prompt_room = 32,
    page = 4096,
};

#define ONES 0x0101010101010101ULL

struct input {
    const unsigned char* p;
    const unsigned char* end;
    int open; /* reads go on */
    unsigned char* buf;
};

/* Reads the next block; false at the end of the input or an error, and ever after. */
static __attribute__((noinline)) int refill(struct input* in)
{
    ssize_t n = in->open ? read(0, in->buf, block) : 0;
    in->p = in->buf;
    in->end = in->buf + (n > 0 ? n : 0);
    /* Neither a digit nor white space: the word parse stops on it and leaves the rest of the number
     * to number_bytes. */
    in->buf[n > 0 ? n : 0] = 0;
    in->open = n > 0;
    return in->open;
}

/* A blank, \t, \n, \v, \f or \r: one bit each in a mask of the bytes up to a blank. */
static inline int is_white(unsigned c)
{
    return c <= ' ' && ((1ULL << ' ' | 0x3E00) >> c & 1);
}

/* One number as "%d" reads it, a byte at a time: for block edges, long digit strings and
 * whatever is not a plain number. Past 2^31 the value stays just past it. */
static __attribute__((noinline)) int number_bytes(struct input* in, int32_t* value)
{
    int c;
    while ((in->p != in->end || refill(in)) && is_white(*in->p)) {
        ++in->p;
    }
    c = in->p != in->end ? *in->p : -1;
    int negative = c == '-';
    if (c == '-' || c == '+') {
        ++in->p;
    }
    uint64_t v = 0;
    int digits = 0;
    while ((in->p != in->end || refill(in)) && (unsigned)(*in->p - '0') < 10) {
        v = v * 10 + (unsigned)(*in->p++ - '0');
        v = v > 2147483648U ? 2147483649U : v;
        ++digits;
    }
    if (digits == 0 || v > 2147483647U + (uint64_t)negative) {
        return 0;
    }
    *value = (int32_t)(negative ? -(int64_t)v : (int64_t)v);
    return 1;
}

static inline uint64_t load(const unsigned char* p)
{
    uint64_t w;
    memcpy(&w, p, sizeof w);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    w = __builtin_bswap64(w);
#endif
    return w;
}

static inline unsigned load2(const unsigned char* p)
{
    uint16_t w;
    memcpy(&w, p, sizeof w);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    w = __builtin_bswap16(w);
#endif
    return w;
}

/* The bytes of x, eight bytes each less '0' by an exclusive or, that are not digits, each by its
 * high bit: a digit is 0 to 9 then, and anything else has its high bit set already or sets it plus
 * 0x76. Carries only move upwards, and every byte below the first that is not a digit is one, with
 * none: so that byte is judged right, and it is the only one that counts. */
static inline uint64_t not_digits(uint64_t x)
{
    return ((x + 0x76 * ONES) | x) & 0x80 * ONES;
}

/* The value of eight digits, the first in the lowest byte, each 0 to 9; a zero byte reads as a
 * leading zero. Neighbours are paired, the pairs made fours and the fours eight, each step one
 * multiply. */
static inline uint32_t eight_digits(uint64_t x)
{
    x = x * (1 + (10 << 8)) >> 8;
    x = (x & 0x00FF00FF00FF00FFULL) * (1 + (100 << 16)) >> 16;
    return (uint32_t)((x & 0x0000FFFF0000FFFFULL) * (1 + (10000ULL << 32)) >> 32);
}

/* The number that starts at s, a sign or not and one to ten digits, and ends before white space in
 * the block: where it ends, or NULL for number_bytes to read it. A number that runs up to the zero
 * after the block goes there too, since the next block may go on with it. Where the number ends
 * depends on the two words at s alone, the sign cleared from the first: the next number's loads
 * need not wait for this one's value. */
static inline __attribute__((always_inline)) const unsigned char* fast_number(const unsigned char* s,
                                                                              int32_t* value)
{
    uint64_t first = load(s) ^ 0x30 * ONES;
    unsigned c = (unsigned)(first & 0xFF);
    unsigned negative = c == ('-' ^ 0x30);
    unsigned sign = negative | (c == ('+' ^ 0x30));
    uint64_t stops = not_digits(first) & ~((uint64_t)sign << 7);
    /* The second word's last byte stands for the end when nothing else does: more than ten digits
     * either way, for number_bytes. */
    uint64_t more = not_digits(load(s + 8) ^ 0x30 * ONES) | 1ULL << 63;
    unsigned len = stops != 0 ? (unsigned)__builtin_ctzll(stops) / 8 : 8 + (unsigned)__builtin_ctzll(more) / 8;
    unsigned digits = len - sign;
    const unsigned char* stop = s + len;
    unsigned after = *stop;
    if (__builtin_expect(digits - 1 > 9 || (after != '\n' && !is_white(after)), 0)) {
        return NULL;
    }
    /* The last eight bytes up to the end, the bytes before the first digit shifted out, and the two
     * before those for the first two of ten digits, masked to the digits there are. */
    unsigned low = digits < 8 ? 8 * (8 - digits) : 0;
    uint64_t v = eight_digits((load(stop - 8) ^ 0x30 * ONES) >> low << low);
    unsigned high = digits > 8 ? 8 * (10 - digits) : 16;
    unsigned top = load2(stop - 10) & (0x0F0Fu << high);
    /* The pair's value lands in the second byte, 256 times over: 10^8 is 256 times 390625. */
    v += (uint64_t)((top * (1 + (10 << 8))) & 0xFF00) * (100000000 / 256);
    int64_t signed_value = negative ? -(int64_t)v : (int64_t)v;
    /* Counted from the bottom of the 32-bit range, whatever is outside it is past its top. */
    if (__builtin_expect((uint64_t)(signed_value + 2147483648) > 4294967295U, 0)) {
        return NULL;
    }
    *value = (int32_t)signed_value;
    return stop;
}

/* A block and room for one more prompt, in buf; ok until a write fails. */
struct output {
    char* buf;
    int ok;
};

/* Writes the first n of the len bytes held and moves the rest to the front; what is held then. */
static size_t flush(struct output* out, size_t n, size_t len)
{
    const char* from = out->buf;
    size_t left = n;
    while (left > 0 && out->ok) {
        ssize_t done = write(1, from, left);
        out->ok = done > 0;
        from += done > 0 ? done : 0;
        left -= done > 0 ? (size_t)done : 0;
    }
    memmove(out->buf, out->buf + n, len - n);
    return len - n;
}

/* "A(z) " digits ". elem:", the last digit a placeholder; at the end of a decade the digits before
 * it count up, and a carry past the first digit makes room for one more. */
struct prompt {
    char text[prompt_room];
    size_t len;
    size_t last; /* where the last digit goes */
};

static void next_decade(struct prompt* t)
{
    size_t d = t->last - 1;
    while (t->text[d] == '9') {
        t->text[d--] = '0';
    }
    if (t->text[d] != ' ') {
        ++t->text[d];
        return;
    }
    /* The digits were all nines and are zeros now: a one goes before them, and a zero more after. */
    t->text[t->last] = '0';
    t->text[d + 1] = '1';
    ++t->last;
    memcpy(t->text + t->last + 1, ". elem:", 7);
    ++t->len;
}

/* Half a template: sixteen bytes kept in a register where the machine has one that wide, so that
 * the prompts' stores need not read the template again after each digit written. */
typedef char half __attribute__((vector_size(16)));

/* Prompts from the one ending in digit on, n of them, from o; where they end. */
static inline __attribute__((always_inline)) char* prompts(char* o, const struct prompt* t, char digit, int n)
{
    half front;
    half back;
    memcpy(&front, t->text, sizeof front);
    memcpy(&back, t->text + sizeof front, sizeof back);
    size_t len = t->len;
    size_t last = t->last;
    for (int k = 0; k < n; ++k) {
        /* The room is known to be there: a fortified memcpy would check it again, at a cost. */
        __builtin_memcpy(o, &front, sizeof front);
        __builtin_memcpy(o + sizeof front, &back, sizeof back);
        o[last] = (char)(digit + k);
        o += len;
    }
    return o;
}

/* A whole decade of prompts, its ten copies unrolled: no count of digits to keep. */
static inline __attribute__((always_inline)) char* decade(char* o, const struct prompt* t)
{
    half front;
    half back;
    memcpy(&front, t->text, sizeof front);
    memcpy(&back, t->text + sizeof front, sizeof back);
    size_t len = t->len;
    size_t last = t->last;
#pragma GCC unroll 10
    for (int k = 0; k < 10; ++k) {
        __builtin_memcpy(o, &front, sizeof front);
        __builtin_memcpy(o + sizeof front, &back, sizeof back);
        o[last] = (char)('0' + k);
        o += len;
    }
    return o;
}

int main(void)
{
    struct input in = {0};
    struct output output = {0};
    struct output* out = &output;
    /* Page-aligned: the kernel copies into a block that starts inside a cache line at a fraction of
     * its speed. The word parse reads up to ten bytes before a block and sixteen after its end: a
     * page each side, set once, whatever is left there after that never counting. */
    unsigned char* whole = aligned_alloc(page, block + 2 * page);
    out->buf = aligned_alloc(page, block + page);
    if (whole == NULL || out->buf == NULL) {
        return 1;
    }
    memset(whole, 0, block + 2 * page);
    in.buf = whole + page;
    in.p = in.end = in.buf;
    in.open = 1;
    out->ok = 1;
    const char head[] = "A beirando adatok szama:";
    memcpy(out->buf, head, sizeof head - 1);
    size_t len = sizeof head - 1;
    int32_t count = 0;
    int32_t* list = NULL;
    if (number_bytes(&in, &count) && count >= 0) {
        list = calloc(count > 0 ? (size_t)count : 1, sizeof *list);
    }
    if (list == NULL) {
        flush(out, len, len);
        return 1;
    }
    struct prompt t = {"A(z) 0. elem:", 13, 5};
    memset(t.text + t.len, ' ', prompt_room - t.len);
    char digit = '1';
    int reading = 1;
    /* Where the next read starts. */
    const unsigned char* at = in.p;
    for (int32_t i = 0; i < count;) {
        /* The rest of a decade of prompts at once, then its numbers: the prompts do not depend on
         * them. */
        int n = '9' + 1 - digit;
        n = count - i < n ? count - i : n;
        char* o = out->buf + len;
        if (n == 10) {
            o = decade(o, &t);
        } else {
            o = prompts(o, &t, digit, n);
        }
        len = (size_t)(o - out->buf);
        if (len >= block) {
            len = flush(out, block, len);
        }
        digit = (char)(digit + n);
        if (digit > '9') {
            digit = '0';
            next_decade(&t);
        }
        int32_t* to = list + i;
        i += n;
        for (int32_t* last = to + n; reading && to != last;) {
            if (is_white(*at)) {
                const unsigned char* next;
                while (to != last && (next = fast_number(at + 1, to)) != NULL) {
                    at = next;
                    ++to;
                }
                if (to == last) {
                    break;
                }
            }
            /* The end of the block, or what the word parse does not take: a byte at a time. */
            in.p = at;
            reading = number_bytes(&in, to++);
            at = in.p;
        }
    }
    free(list);
    flush(out, len, len);
    int ok = out->ok;
    free(out->buf);
    free(whole);
    return ok ? 0 : 1;
}
