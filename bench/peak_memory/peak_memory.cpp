// wordwell_peak_memory OUTPUT PROGRAM [ARGUMENTS...]
// Runs PROGRAM with the given arguments (standard streams passed through), waits for it and
// writes its peak resident set size in kilobytes to the file OUTPUT; exits with its status.
//
// Why a process of its own: Linux carries the peak memory of the process that starts a program
// over into that program's figure, so a large benchmark process would see its own size in every
// program it starts. Started from this small process instead, the figure is the program's own.
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const pid_t child = fork();
    if (child < 0)
        return 2;
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) < 0)
        return 2;
    if (FILE* output = std::fopen(argv[1], "w")) {
        std::fprintf(output, "%ld\n", usage.ru_maxrss);
        std::fclose(output);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
