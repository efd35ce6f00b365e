/* What heaplist's work costs at the least: the same bytes out and the same exit status for the
 * same bytes in, with nothing of heaplist's design kept. Input and output move through read and
 * write in blocks of 128 KiB, the positions stay in registers, most numbers are parsed eight
 * digits at a time in one 64-bit word, and each prompt is a fixed template copied whole with its
 * last digit written in, the template changed once every ten prompts. A yardstick for the
 * benchmark only: it ignores terminals, and does not read what is left of a line at the end. */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum {
    block = 1 << 17,
    /* Room for "A(z) ", the widest 32-bit number and ". elem:", copied whole every time. */
    prompt_room = 32,
    /* What the word parse may look at past the white space: a sign and two words. */
    word_room = 1 + 16,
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

/* How many bytes of w, first byte lowest, are digits before the first that is not. A byte below
 * '0' sets its high bit less '0', one past '9' sets it plus 0x46, and one of 0x80 or more has it
 * set already. Borrows and carries only move upwards, and every byte below the first that is not
 * a digit is one, with neither: so that byte is judged right, and it is the only one that counts. */
static inline unsigned leading_digits(uint64_t w)
{
    uint64_t m = ((w - 0x30 * ONES) | (w + 0x46 * ONES) | w) & 0x80 * ONES;
    return m == 0 ? 8 : (unsigned)__builtin_ctzll(m) / 8;
}

/* The value of eight digits, the first in the lowest byte, each already less '0'. */
static inline uint32_t eight_digits(uint64_t t)
{
    t = t * 10 + (t >> 8);
    t = (((t & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32)))
         + (((t >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32))))
        >> 32;
    return (uint32_t)t;
}

/* One number of up to ten digits, read as two words, where p to end holds it with room to spare;
 * where it is just past the number, or NULL for number_bytes to read it. */
static inline __attribute__((always_inline)) const unsigned char* fast_number(const unsigned char* p,
                                                                              const unsigned char* end,
                                                                              int32_t* value)
{
    while (end - p > word_room && is_white(*p)) {
        ++p;
    }
    if (end - p <= word_room) {
        return NULL;
    }
    int negative = *p == '-';
    p += *p == '-' || *p == '+';
    uint64_t first = load(p);
    unsigned n1 = leading_digits(first);
    uint64_t second = load(p + 8);
    unsigned n2 = n1 == 8 ? leading_digits(second) : 0;
    if (n1 == 0 || n2 > 2) {
        return NULL;
    }
    /* The digits moved to the top of the word, zeros below them read as leading zeros. */
    uint64_t v = eight_digits((first - 0x30 * ONES) << (8 * (8 - n1)));
    uint64_t tail = second - 0x30 * ONES;
    uint64_t d8 = tail & 0xFF;
    uint64_t d9 = (tail >> 8) & 0xFF;
    v = n2 == 0 ? v : n2 == 1 ? v * 10 + d8 : v * 100 + d8 * 10 + d9;
    if (v > 2147483647U + (uint64_t)negative) {
        return NULL;
    }
    *value = (int32_t)(negative ? -(int64_t)v : (int64_t)v);
    return p + n1 + n2;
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

/* One number, the word parse first; whether it was read. */
static inline __attribute__((always_inline)) int number(struct input* in, const unsigned char** p,
                                                        const unsigned char** end, int32_t* value)
{
    const unsigned char* next = fast_number(*p, *end, value);
    if (next != NULL) {
        *p = next;
        return 1;
    }
    in->p = *p;
    int ok = number_bytes(in, value);
    *p = in->p;
    *end = in->end;
    return ok;
}

int main(void)
{
    struct input in = {0};
    struct output output = {0};
    struct output* out = &output;
    /* Page-aligned: the kernel copies into a block that starts inside a cache line at a fraction of
     * its speed. */
    in.buf = aligned_alloc(page, block);
    out->buf = aligned_alloc(page, block + page);
    if (in.buf == NULL || out->buf == NULL) {
        return 1;
    }
    in.p = in.end = in.buf;
    in.open = 1;
    const unsigned char* p = in.buf;
    const unsigned char* end = in.buf;
    out->ok = 1;
    const char head[] = "A beirando adatok szama:";
    memcpy(out->buf, head, sizeof head - 1);
    size_t len = sizeof head - 1;
    int32_t count = 0;
    int32_t* list = NULL;
    if (number(&in, &p, &end, &count) && count >= 0) {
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
    for (int32_t i = 0; i < count; ++i) {
        /* The room is known to be there: a fortified memcpy would check it again, at a cost. */
        __builtin_memcpy(out->buf + len, t.text, prompt_room);
        out->buf[len + t.last] = digit;
        len += t.len;
        if (len >= block) {
            len = flush(out, block, len);
        }
        if (++digit > '9') {
            digit = '0';
            next_decade(&t);
        }
        reading = reading && number(&in, &p, &end, &list[i]);
    }
    free(list);
    flush(out, len, len);
    int ok = out->ok;
    free(out->buf);
    free(in.buf);
    return ok ? 0 : 1;
}
