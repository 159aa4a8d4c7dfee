#pragma once
// Kill trials: a child process writes and acknowledges each write that returned (over a pipe),
// the parent kills it with SIGKILL at a random moment and then checks, after reopening, that
// every acknowledged write is there. The number of trials is BREAKROOM_KILL_TRIALS (a default
// for `make test`; `make reliability` runs a thousand).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>
#include <vector>

namespace breakroom::testing {

inline int KillTrialCount(int fallback) {
    if (const char* text = std::getenv("BREAKROOM_KILL_TRIALS")) {
        const int n = std::atoi(text);
        if (n > 0)
            return n;
    }
    return fallback;
}

// Runs `writer` in a child process; it calls `ack(n)` after each write n that returned. The
// child is killed after a random delay of up to `maxDelay` (drawn from `random`). Returns the
// acknowledged numbers in order.
inline std::vector<std::int64_t> RunKilledWriter(
    const std::function<void(const std::function<void(std::int64_t)>& ack)>& writer,
    std::chrono::microseconds maxDelay, std::mt19937& random) {
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        writer([&](std::int64_t n) {
            // A write to a pipe of this size is atomic: the parent reads whole numbers only.
            [[maybe_unused]] auto written = ::write(fds[1], &n, sizeof n);
        });
        ::_exit(0);
    }
    ::close(fds[1]);
    std::uniform_int_distribution<long> delay(0, maxDelay.count());
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::vector<std::int64_t> acks;
    std::int64_t n = 0;
    while (::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n))
        acks.push_back(n);
    ::close(fds[0]);
    return acks;
}

}  // namespace breakroom::testing
