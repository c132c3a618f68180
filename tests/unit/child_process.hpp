#pragma once
// A scenario run in a forked child process, for what a test must not do to its own process: give
// up root, install a seccomp filter. The child prints its failures as usual and reports them
// through its exit status; the parent fails the test when the child did. POSIX only.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// `enter` changes the child (false, with a word on stderr, when it cannot); `scenario` then runs
// in it. `what` says in the parent's failure what the child was made.
template <typename Enter, typename Scenario>
void inChildProcess(const char* what, Enter enter, Scenario scenario) {
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_NE(child, -1) << std::strerror(errno);
    if (child == 0) {
        if (!enter()) {
            std::fflush(nullptr);
            std::_Exit(2);
        }
        scenario();
        std::fflush(nullptr);
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child) << std::strerror(errno);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the scenario failed " << what << ": see its output above";
}
