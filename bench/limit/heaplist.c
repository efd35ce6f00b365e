/* What heaplist's work costs at the least: the same bytes out for the same bytes in, with the
 * C streams set aside. Input and output move through read and write in blocks of 128 KiB (here
 * faster than 1 MiB, whose blocks no longer fit the processor's cache), the numbers are parsed by
 * hand with the read position kept in registers, and the prompts' numbers are decimal digits
 * counted up in place. A yardstick for the benchmark only: it ignores terminals, and its input is
 * a file of well-formed numbers (the first answer that is not one ends the reading, as in
 * heaplist). */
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
    /* Up to 18 digits cannot overflow; the benchmark input has none longer. */
    uint64_t v = 0;
    int digits = 0;
    unsigned d;
    while ((d = (unsigned)c - '0') < 10) {
        v = v * 10 + d;
        ++digits;
        c = NEXT();
    }
    if (digits > 18) {
        v = UINT64_MAX;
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
    int ok = write(1, out->buf, out->len) == (ssize_t)out->len;
    out->len = 0;
    return ok;
}

int main(void)
{
    unsigned char* buf = malloc(block);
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
        list = calloc((size_t)count, sizeof *list);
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
