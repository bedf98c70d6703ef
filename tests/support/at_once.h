#pragma once
// Processes that start at one moment, for tests of files many programs write
// at once: each child waits on a pipe that the parent closes when all exist.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace mtw::testing {

// Runs `child(i)` for i = 0 .. n - 1, each in a process of its own, all let
// go together; what `child` returns is its exit code, and each must be 0.
inline void ForkAtOnce(int n, const std::function<int(int i)>& child) {
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> kids;
    for (int i = 0; i < n; ++i) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(gate[1]);
            char c;
            while (read(gate[0], &c, 1) < 0) {
            }
            _exit(child(i));
        }
        kids.push_back(pid);
    }
    close(gate[0]);
    close(gate[1]);  // every child's read returns now
    for (pid_t pid : kids) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}

}  // namespace mtw::testing
