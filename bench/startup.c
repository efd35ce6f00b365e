/* Start-up cost, side by side: runs each program RUNS times in a row with an empty environment,
 * standard input from INPUT and standard output to /dev/null, and prints, for every round, one line
 * with each program's processor time (user + system) per run in microseconds. The programs take
 * turns within a round, each round in another order, so that what else the machine does falls on
 * all of them alike.
 * Usage: startup ROUNDS RUNS INPUT PROGRAM... */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

/* Processor seconds of one run of program. */
static double one_run(const char* input, const char* program)
{
    pid_t child = fork();
    if (child == 0) {
        int in = open(input, O_RDONLY);
        int out = open("/dev/null", O_WRONLY);
        char* const argv[] = {(char*)program, NULL};
        char* const envp[] = {NULL};
        if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0) {
            _exit(127);
        }
        execve(program, argv, envp);
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (child < 0 || wait4(child, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "startup: %s failed\n", program);
        exit(2);
    }
    return (double)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + (double)(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int main(int argc, char** argv)
{
    if (argc < 5) {
        fprintf(stderr, "usage: startup ROUNDS RUNS INPUT PROGRAM...\n");
        return 2;
    }
    int rounds = atoi(argv[1]);
    int runs = atoi(argv[2]);
    const char* input = argv[3];
    int programs = argc - 4;
    double per_run[64];
    if (programs > 64) {
        return 2;
    }
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < programs; ++k) {
            int p = (k + round) % programs;
            double total = 0;
            for (int i = 0; i < runs; ++i) {
                total += one_run(input, argv[4 + p]);
            }
            per_run[p] = total / runs * 1e6;
        }
        for (int p = 0; p < programs; ++p) {
            printf("%s%.2f", p == 0 ? "" : " ", per_run[p]);
        }
        printf("\n");
    }
    return 0;
}
