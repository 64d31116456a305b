#pragma once

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "tests/support/Await.h"
#include "tests/support/TempSandbox.h"

// Crash rounds, as SQLite's crash tests run them: a child process makes numbered changes
// with the client's code and reports through a pipe each change the client acknowledged;
// the parent kills it with SIGKILL at a varied point of the writes that follow, then a
// fresh child opens the stores again and checks them. The parent touches no store itself,
// so every child starts from the files alone.
namespace crash {

// Reads one int from fd; false at the end of the pipe. A child that says nothing for the
// hang guard is taken as hung.
inline bool readInt(int fd, int& value)
{
    auto* bytes = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        pollfd p {fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(hangGuard() * 1000));
        if (ready == 0) throw std::runtime_error("the child hung");
        if (ready < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("poll failed");
        }
        const ssize_t n = ::read(fd, bytes + got, sizeof value - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

inline void writeInt(int fd, int value)
{
    [[maybe_unused]] const ssize_t n = ::write(fd, &value, sizeof value);
}

// The books of a run of rounds: every change acknowledged so far, and those that may or
// may not have been made when their child died.
struct Ledger {
    std::set<int> acknowledged;
    std::set<int> maybe;
    int next = 0;
};

// What one round found and did: the check of the stores as the child found them ("" when
// they held), then the numbers of the changes it reported done, in order.
struct Round {
    std::string verdict;
    std::vector<int> acknowledged;
    int inFlight = -1; // the change it may have been making when it died
    std::string death; // empty when it died of the kill
};

using Changes = std::function<void(int first, const std::function<void(int)>& acknowledge)>;
using Check = std::function<std::string(const Ledger&)>;

// One round in a child: it opens the stores and checks them against the ledger, then runs
// changes(ledger.next, acknowledge); the parent kills it once killAfter acknowledgements
// have come and it has turned spin idle loops more, so the kill lands somewhere in the
// writes of the next change. Without changes the child only checks and ends.
inline Round killDuring(const Ledger& ledger, int killAfter, unsigned spin, const Check& check, const Changes* changes)
{
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::close(fds[0]);
        std::string verdict;
        try {
            verdict = check(ledger);
        } catch (const std::exception& e) {
            verdict = std::string("the check threw: ") + e.what();
        }
        writeInt(fds[1], static_cast<int>(verdict.size()));
        for (char c : verdict)
            writeInt(fds[1], static_cast<unsigned char>(c));
        if (!verdict.empty() || !changes) ::_exit(0);
        try {
            (*changes)(ledger.next, [fd = fds[1]](int n) { writeInt(fd, n); });
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    Round round;
    bool killed = false;
    auto killNow = [&] {
        volatile unsigned turns = 0;
        for (unsigned i = 0; i < spin; ++i)
            turns = i;
        ::kill(pid, SIGKILL);
        killed = true;
    };
    try {
        int length = 0;
        if (!readInt(fds[0], length)) length = -1;
        for (int i = 0, c = 0; i < length && readInt(fds[0], c); ++i)
            round.verdict += static_cast<char>(c);
        if (length < 0) round.verdict = "the child died before its check";
        if (changes && round.verdict.empty()) {
            if (killAfter == 0) killNow();
            int n = 0;
            while (readInt(fds[0], n)) {
                round.acknowledged.push_back(n);
                if (!killed && static_cast<int>(round.acknowledged.size()) >= killAfter) killNow();
            }
        }
    } catch (...) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ::close(fds[0]);
        throw;
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (changes && round.verdict.empty()) {
        if (!killed || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
            round.death = "the child ended on its own (status " + std::to_string(status) + ")";
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        round.death = "the checking child died (status " + std::to_string(status) + ")";
    }
    round.inFlight = round.acknowledged.empty() ? ledger.next : round.acknowledged.back() + 1;
    return round;
}

// Files a store set aside as damaged anywhere under root: none may appear, as a kill
// must never damage a store.
inline std::vector<std::string> setAside(const std::string& root)
{
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.find(".damaged") != std::string::npos || name.find(".corrupt-") != std::string::npos)
            found.push_back(it->path().string());
    }
    return found;
}

inline constexpr int kRounds = 200;

// The kill points of round i: how many acknowledgements to wait for (0 kills while the
// child opens its stores), and how long to turn after the last.
inline int killAfterFor(int round)
{
    return round % 5;
}
inline unsigned spinFor(int round)
{
    return static_cast<unsigned>((round * 7919u) % 40000u);
}

// Runs the rounds: each child checks the stores the last one left, then makes changes
// and is killed; a last child only checks. check answers "" when the stores hold.
inline void runRounds(const TempSandbox& sandbox, const Changes& changes, const Check& check, int rounds = kRounds)
{
    platform::RunLoop::main(); // the children's main thread is this one
    Ledger ledger;
    for (int i = 0; i <= rounds; ++i) {
        const bool last = i == rounds;
        const Round round = killDuring(ledger, killAfterFor(i), spinFor(i), check, last ? nullptr : &changes);
        ASSERT_EQ(round.verdict, "") << "after kill " << i;
        ASSERT_EQ(round.death, "") << "round " << i;
        const auto aside = setAside(sandbox.path());
        ASSERT_TRUE(aside.empty()) << "after kill " << i << ": " << aside.front();
        if (last) break;
        ledger.acknowledged.insert(round.acknowledged.begin(), round.acknowledged.end());
        ledger.maybe.insert(round.inFlight);
        ledger.next = round.inFlight + 1;
    }
    // The kills landed among the writes: most rounds had acknowledged something first.
    EXPECT_GT(ledger.acknowledged.size(), static_cast<std::size_t>(rounds));
}

} // namespace crash
