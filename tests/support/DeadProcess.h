// A process id that belonged to a process which has ended: a child that exits at once, reaped.
// Tests of what a killed game leaves behind name their files after it. Returns 0 if no child could
// be made.
#pragma once

#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

inline pid_t DeadProcessId() {
    const pid_t child = fork();
    if (child < 0) return 0;
    if (child == 0) _exit(0);
    if (waitpid(child, nullptr, 0) != child) return 0;
    return child;
}

} // namespace testsupport
