// The stop of a run between the window's thread, which asks the user, and
// the run thread, which looks between two files: while the question is
// open the run waits for the answer, and a yes stays for the rest of the run.
#include "RunStop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(RunStopTest, TheRunWaitsForAnOpenQuestionAndFollowsItsAnswer) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        RunStop stop;
        EXPECT_FALSE(stop.Requested()) << "nothing asked";
        stop.QuestionOpen();
        std::atomic<int> seen{-1};
        std::thread run([&] { seen = stop.Requested() ? 1 : 0; });
        Sleep(100);
        EXPECT_EQ(-1, seen.load()) << "the run did not wait for the answer";
        stop.Answer(yes);
        run.join();
        EXPECT_EQ(yes ? 1 : 0, seen.load());
        EXPECT_EQ(yes, stop.Requested());
        if (yes) {
            // Once stopping, no question opens again: the run does not wait.
            stop.QuestionOpen();
            EXPECT_TRUE(stop.Requested());
        }
        stop.Reset();
        EXPECT_FALSE(stop.Requested()) << "a new run";
    }
}

} // namespace
