/* What a typical run of backwards costs at the least: the same bytes out for the same one-line
 * answer in, by a program with no C library at all. Its own entry point writes the prompt, reads
 * the answer with one read, writes the length line and the reversed line with one write, and
 * ends. A yardstick for the start-up benchmark only, on x86-64 Linux: it ignores a line longer
 * than its buffer and any failure, and what is left is the floor of starting a process.
 * Built with: cc -O2 -static -nostdlib -fno-builtin -fno-stack-protector -o limit-backwards backwards.c */

enum { room = 512, sys_read = 0, sys_write = 1, sys_exit = 60 };

static long call3(long number, long a, long b, long c)
{
    long result;
    __asm__ volatile("syscall" : "=a"(result) : "a"(number), "D"(a), "S"(b), "d"(c) : "rcx", "r11", "memory");
    return result;
}

static long text(char* to, const char* from)
{
    long n = 0;
    while (from[n] != 0) {
        to[n] = from[n];
        ++n;
    }
    return n;
}

static const char prompt[] = "Kerek egy szoveget";

void _start(void)
{
    char line[room];
    char out[2 * room];
    call3(sys_write, 1, (long)prompt, sizeof prompt - 1);
    long got = call3(sys_read, 0, (long)line, room);
    long length = 0;
    while (length < got && line[length] != '\n') {
        ++length;
    }
    long n = text(out, "a megadott szoveg hossza: ");
    char digits[12];
    long d = 0;
    long rest = length;
    do {
        digits[d++] = (char)('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    while (d > 0) {
        out[n++] = digits[--d];
    }
    n += text(out + n, "\nA megadott szoveg forditva:");
    for (long i = length - 1; i >= 0; --i) {
        out[n++] = line[i];
    }
    out[n++] = '\n';
    call3(sys_write, 1, (long)out, n);
    call3(sys_exit, 0, 0, 0);
    __builtin_unreachable();
}
