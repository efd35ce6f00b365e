/* The rate at which the kernel copies a read of a file in the page cache into a block that starts
 * a given number of bytes past a cache line, as the console's input block is filled: each read
 * goes to another block of a large area, so that none is in the cache already, as at a start.
 * Prints one line for each offset: the offset in bytes and the rate in GB/s, the best of five.
 * Usage: copy_rate FILE OFFSET... (FILE of at least 128 KiB) */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { block = 1 << 17, room = block + 4096, blocks = 512, tries = 5 };

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

int main(int argc, char** argv)
{
    int fd = argc > 2 ? open(argv[1], O_RDONLY) : -1;
    char* area = aligned_alloc(4096, (size_t)blocks * room);
    if (fd < 0 || area == NULL) {
        fprintf(stderr, "usage: copy_rate FILE OFFSET...\n");
        return 2;
    }
    /* Every page touched once, so that no read meets a page fault. */
    memset(area, 1, (size_t)blocks * room);
    for (int a = 2; a < argc; ++a) {
        const size_t offset = (size_t)atoi(argv[a]);
        double best = 1e9;
        for (int t = 0; t < tries; ++t) {
            const double start = now();
            for (size_t i = 0; i < blocks; ++i) {
                if (pread(fd, area + i * room + offset, block, 0) != block) {
                    fprintf(stderr, "copy_rate: %s holds less than %d bytes\n", argv[1], block);
                    return 1;
                }
            }
            const double took = now() - start;
            best = took < best ? took : best;
        }
        printf("%zu %.1f\n", offset, (double)blocks * block / best / 1e9);
    }
    return 0;
}
