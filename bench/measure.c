/* Runs one program with standard input from a file, or with -p from a pipe that a second process
 * fills from the file in blocks as cat does, and standard output to /dev/null, and prints
 * its wall time and its processor time (user and system) in seconds, its peak resident memory in
 * KiB and its exit status. Started from this small process
 * rather than from the benchmark script, so that the peak is the program's own and not inherited
 * from a large parent.
 * Usage: measure [-p] INPUT PROGRAM */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { block = 1 << 17 };

/* Starts a process that copies the file at path into a pipe; the pipe's reading end. */
static int piped(const char* path)
{
    int ends[2];
    if (pipe(ends) != 0) {
        return -1;
    }
    if (fork() == 0) {
        static char buf[block];
        int in = open(path, O_RDONLY);
        ssize_t n = 0;
        close(ends[0]);
        while (in >= 0 && (n = read(in, buf, sizeof buf)) > 0) {
            if (write(ends[1], buf, (size_t)n) != n) {
                _exit(1);
            }
        }
        _exit(0);
    }
    close(ends[1]);
    return ends[0];
}

int main(int argc, char** argv)
{
    int pipe_input = argc == 4 && argv[1][0] == '-' && argv[1][1] == 'p';
    if (argc != 3 && !pipe_input) {
        fprintf(stderr, "usage: measure [-p] INPUT PROGRAM\n");
        return 2;
    }
    argv += pipe_input;
    struct timespec start;
    struct timespec end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t child = fork();
    if (child == 0) {
        int in = pipe_input ? piped(argv[1]) : open(argv[1], O_RDONLY);
        int out = open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0) {
            _exit(127);
        }
        execl(argv[2], argv[2], (char*)NULL);
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (child < 0 || wait4(child, &status, 0, &usage) < 0) {
        perror("measure");
        return 2;
    }
    clock_gettime(CLOCK_MONOTONIC, &end);
    double seconds = (double)(end.tv_sec - start.tv_sec) + (double)(end.tv_nsec - start.tv_nsec) / 1e9;
    double cpu = (double)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                 + (double)(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    printf("%.6f %.6f %ld %d\n", seconds, cpu, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : 128);
    return 0;
}
