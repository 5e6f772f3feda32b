// Seeded random input on every window kind: each editor, the pattern browser and the main
// window's dialogs get a sample opened and 800 random clicks, drags, wheel turns,
// keys, menu commands, closes and reopenings (the clicks and drags mostly on every cell,
// card and row the window shows), in a process of their own under the
// sanitizers (random_input_driver.cpp); a failure names the seed and the shortest event list
// that still fails. And the parts of the driver that must hold for that report to be true:
// events read back as written, and the shrinking keeps a failing list failing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "random_input_events.h"

namespace {

using random_input::Event;
using random_input::EventKind;

// Runs the driver with the arguments; answers its exit status and output.
struct DriverRun {
    int Status = -1;
    std::string Output;
};

DriverRun RunDriver(const std::string& arguments)
{
    DriverRun run;
    const std::string command = std::string(TAVELIN_RANDOM_INPUT) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return run;
    }
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.Output.append(buffer, read);
    }
    const int status = ::pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

Event RandomEvent(std::mt19937& random)
{
    static const EventKind kinds[] = {EventKind::Click, EventKind::DoubleClick, EventKind::Drag, EventKind::Wheel,
                                      EventKind::Key,   EventKind::Type,        EventKind::Menu, EventKind::Tick,
                                      EventKind::Resize, EventKind::Close,      EventKind::Reopen, EventKind::Accept,
                                      EventKind::Cancel};
    Event event;
    event.Kind = kinds[random() % std::size(kinds)];
    event.Answers = static_cast<std::uint32_t>(random());
    const bool text = event.Kind == EventKind::Type || event.Kind == EventKind::Menu;
    const int numbers = event.Kind == EventKind::Click    ? 3
                        : event.Kind == EventKind::DoubleClick || event.Kind == EventKind::Key
                                || event.Kind == EventKind::Resize
                            ? 2
                        : event.Kind == EventKind::Drag  ? 6
                        : event.Kind == EventKind::Wheel ? 3
                        : event.Kind == EventKind::Tick  ? 1
                                                         : 0;
    int* fields[] = {&event.a, &event.b, &event.c, &event.d, &event.e, &event.f};
    for (int i = 0; i < numbers; ++i) {
        *fields[i] = static_cast<int>(random() % 4001) - 2000;
    }
    if (text) {
        static const char characters[] = "ab /\\\n\r-&.\t Z9";
        const int length = static_cast<int>(random() % 9);
        for (int i = 0; i < length; ++i) {
            event.Text += characters[random() % (sizeof characters - 1)];
        }
    }
    return event;
}

TEST(RandomInputEvents, EveryEventReadsBackAsItWasWrittenAndOtherLinesAreRefused)
{
    std::mt19937 random(44);
    for (int i = 0; i < 2000; ++i) {
        const Event event = RandomEvent(random);
        const std::string line = random_input::FormatEvent(event);
        ASSERT_EQ(line.find('\n'), std::string::npos) << line;
        const std::optional<Event> read = random_input::ParseEvent(line);
        ASSERT_TRUE(read.has_value()) << line;
        EXPECT_EQ(*read, event) << line;
    }
    for (const char* line : {"", "click 1 2 0", "7 click 1 2", "7 click 1 2 0 9", "7 jump 1", "x tick 5", "7 tick",
                             "7 tick 5x", "-1 tick 5"}) {
        EXPECT_FALSE(random_input::ParseEvent(line).has_value()) << line;
    }
}

TEST(RandomInputShrinking, AFailingListShrinksToExactlyTheEventsThatMakeItFail)
{
    std::mt19937 random(9);
    for (int round = 0; round < 300; ++round) {
        // A list of distinct events; it fails when it holds every one of a few culprits.
        const int size = 1 + static_cast<int>(random() % 400);
        std::vector<int> list(static_cast<std::size_t>(size));
        for (int i = 0; i < size; ++i) {
            list[static_cast<std::size_t>(i)] = i;
        }
        std::set<int> culprits;
        const int wanted = 1 + static_cast<int>(random() % 4);
        while (static_cast<int>(culprits.size()) < std::min(wanted, size)) {
            culprits.insert(static_cast<int>(random() % static_cast<unsigned>(size)));
        }
        int calls = 0;
        const std::vector<int> shortest = random_input::ShrinkFailingList<int>(
            list,
            [&](const std::vector<int>& candidate) {
                ++calls;
                // Replayed from a fresh start: a candidate keeps the order of the list.
                EXPECT_TRUE(std::is_sorted(candidate.begin(), candidate.end()));
                std::size_t found = 0;
                for (const int item : candidate) {
                    found += culprits.count(item);
                }
                return found == culprits.size();
            },
            100000);
        EXPECT_EQ(shortest, std::vector<int>(culprits.begin(), culprits.end())) << "round " << round;
        // Far fewer replays than subsets: the search halves its way down.
        EXPECT_LE(calls, 40 * static_cast<int>(culprits.size()) * 10) << "round " << round;
    }
    // The budget bounds the replays; what is answered still fails.
    std::vector<int> list(200);
    for (int i = 0; i < 200; ++i) {
        list[static_cast<std::size_t>(i)] = i;
    }
    int calls = 0;
    const auto fails = [&](const std::vector<int>& candidate) {
        ++calls;
        return std::find(candidate.begin(), candidate.end(), 150) != candidate.end()
               && std::find(candidate.begin(), candidate.end(), 160) != candidate.end();
    };
    const std::vector<int> partly = random_input::ShrinkFailingList<int>(list, fails, 5);
    EXPECT_EQ(calls, 5);
    EXPECT_TRUE(fails(partly));
    EXPECT_LT(partly.size(), list.size());
}

// Each window kind with its seed: 800 events, well under a minute under the
// sanitizers. test.sh runs every kind longer, from a seed of its own.
struct KindRun {
    const char* Kind;
    unsigned Seed;
    int Events;
};

void PrintTo(const KindRun& run, std::ostream* out)
{
    *out << run.Kind << ", seed " << run.Seed << ", " << run.Events << " events";
}

class RandomInput : public testing::TestWithParam<KindRun> {};

TEST_P(RandomInput, AWindowTakesRandomInputWithoutAFault)
{
    const KindRun& run = GetParam();
    const DriverRun driven = RunDriver(std::string("--kind ") + run.Kind + " --seed " + std::to_string(run.Seed) +
                                       " --events " + std::to_string(run.Events));
    EXPECT_EQ(driven.Status, 0) << driven.Output;
    EXPECT_NE(driven.Output.find("Random input: " + std::string(run.Kind) + ": " + std::to_string(run.Events) +
                                 " events in "),
              std::string::npos)
        << driven.Output;
}

INSTANTIATE_TEST_SUITE_P(EveryWindowKind, RandomInput,
                         testing::Values(KindRun{"threaded", 1, 800}, KindRun{"doubleface", 1, 800},
                                         KindRun{"twill", 1, 800}, KindRun{"twist", 1, 800},
                                         KindRun{"brocade", 1, 800}, KindRun{"lettered", 1, 800},
                                         KindRun{"font", 1, 800}, KindRun{"browser", 1, 800},
                                         KindRun{"dialogs", 1, 800}),
                         [](const testing::TestParamInfo<KindRun>& run) { return std::string(run.param.Kind); });

TEST(RandomInputFailures, AFailureIsReportedWithItsSeedAndTheShortestListThatStillFails)
{
    // The driver's own check stands in for a fault: a second window in the main window.
    // Only the events that open one can make it, and one is enough.
    const DriverRun driven = RunDriver("--kind threaded --seed 3 --events 300 --fault-at-windows 2");
    EXPECT_EQ(driven.Status, 1) << driven.Output;
    EXPECT_NE(driven.Output.find("Random input: threaded: FAILED with seed 3 after "), std::string::npos)
        << driven.Output;
    EXPECT_NE(driven.Output.find("FAULT: 2 windows are open"), std::string::npos) << driven.Output;
    const std::size_t list = driven.Output.find("The shortest event list that still fails (1 of ");
    ASSERT_NE(list, std::string::npos) << driven.Output;
    std::istringstream lines(driven.Output.substr(list));
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    const std::optional<Event> event = random_input::ParseEvent(line.substr(line.find_first_not_of(' ')));
    ASSERT_TRUE(event.has_value()) << line;
    EXPECT_TRUE(event->Kind == EventKind::Reopen || event->Kind == EventKind::Menu) << line;
}

TEST(RandomInputFailures, AReplayOfAMissingFileOrOfAFileWithoutEventsFails)
{
    const std::string missing = testing::TempDir() + "random_input_missing.events";
    std::remove(missing.c_str());
    const DriverRun none = RunDriver("--kind twill --replay " + missing);
    EXPECT_EQ(none.Status, 2) << none.Output;
    EXPECT_NE(none.Output.find("cannot replay " + missing + ": no such file"), std::string::npos) << none.Output;

    const std::string empty = testing::TempDir() + "random_input_empty.events";
    std::ofstream(empty) << "no event on this line\n";
    const DriverRun nothing = RunDriver("--kind twill --replay " + empty);
    EXPECT_EQ(nothing.Status, 2) << nothing.Output;
    EXPECT_NE(nothing.Output.find("cannot replay " + empty + ": it holds no events"), std::string::npos)
        << nothing.Output;
    std::remove(empty.c_str());
}

} // namespace
