/* heaplist as a plain loop: the same bytes out and the same exit status for the same bytes in,
 * with the C streams set aside. Input and output move through read and write in blocks of
 * 128 KiB, the numbers are parsed a byte at a time with the read position kept in registers, and
 * the prompts' numbers are decimal digits counted up in place. The second yardstick of the
 * benchmark, beside heaplist.c: what plain code costs without words of eight digits. It ignores
 * terminals. */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { block = 1 << 17, prompt_room = 32 };

/* The next byte from a block of input read whole into buf: *p up to *end, refilled when used up.
 * The positions stay in the caller's registers; only the refill is a call. */
static __attribute__((noinline)) int refill(unsigned char* buf, const unsigned char** p, const unsigned char** end)
{
    ssize_t n = read(0, buf, block);
    if (n <= 0) {
        *p = *end = buf;
        return -1;
    }
    *p = buf + 1;
    *end = buf + n;
    return buf[0];
}

#define NEXT() (p != end ? *p++ : refill(buf, &p, &end))

/* One number as "%d" reads it within 32 bits; the byte after it is kept in *ahead. */
static inline __attribute__((always_inline)) int number(unsigned char* buf, const unsigned char** pp,
                                                        const unsigned char** pend, int* ahead, int32_t* value)
{
    const unsigned char* p = *pp;
    const unsigned char* end = *pend;
    int c = *ahead;
    while (c == ' ' || (c >= '\t' && c <= '\r')) {
        c = NEXT();
    }
    int negative = c == '-';
    if (c == '-' || c == '+') {
        c = NEXT();
    }
    int ok = c >= '0' && c <= '9';
    /* Past 2^31 the value stays just past it, however many digits follow. */
    uint64_t v = 0;
    unsigned d;
    while ((d = (unsigned)c - '0') < 10) {
        v = v * 10 + d;
        v = v > 2147483648U ? 2147483649U : v;
        c = NEXT();
    }
    *ahead = c;
    *pp = p;
    *pend = end;
    if (!ok || v > (negative ? 2147483648U : 2147483647U)) {
        return 0;
    }
    *value = (int32_t)(negative ? -v : v);
    return 1;
}

struct output {
    char buf[block + prompt_room];
    size_t len;
};

static int flush(struct output* out)
{
    const char* from = out->buf;
    int ok = 1;
    while (out->len > 0 && ok) {
        ssize_t n = write(1, from, out->len);
        ok = n > 0;
        from += ok ? n : 0;
        out->len -= ok ? (size_t)n : 0;
    }
    out->len = 0;
    return ok;
}

int main(void)
{
    unsigned char* buf = aligned_alloc(4096, block);
    struct output* out = malloc(sizeof *out);
    if (buf == NULL || out == NULL) {
        return 1;
    }
    const unsigned char* p = buf;
    const unsigned char* end = buf;
    const char head[] = "A beirando adatok szama:";
    memcpy(out->buf, head, sizeof head - 1);
    out->len = sizeof head - 1;
    int ahead = ' ';
    int32_t count = 0;
    int32_t* list = NULL;
    if (number(buf, &p, &end, &ahead, &count) && count >= 0) {
        list = calloc(count > 0 ? (size_t)count : 1, sizeof *list);
    }
    if (list == NULL) {
        flush(out);
        return 1;
    }
    /* "A(z) " digits ". elem:", left-aligned; the tail moves on when a digit is gained. */
    char prompt[prompt_room] = "A(z) 1. elem:";
    size_t len = 13;
    int reading = 1;
    int ok = 1;
    for (int32_t i = 0; i < count; ++i) {
        memcpy(out->buf + out->len, prompt, prompt_room);
        out->len += len;
        if (out->len > block) {
            ok &= flush(out);
        }
        size_t d = len - 8;
        while (prompt[d] == '9') {
            prompt[d--] = '0';
        }
        if (prompt[d] == ' ') {
            prompt[d + 1] = '1';
            memcpy(prompt + len - 7, "0. elem:", 8);
            ++len;
        } else {
            ++prompt[d];
        }
        if (reading) {
            reading = number(buf, &p, &end, &ahead, &list[i]);
        }
    }
    free(list);
    ok &= flush(out);
    free(out);
    free(buf);
    return ok ? 0 : 1;
}
