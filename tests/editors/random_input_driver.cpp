// Drives one window kind of the program with seeded random input, under the sanitizers the
// build has, and on a failure finds the shortest event list that still fails.
//
//   random_input --kind <kind> [--seed N] [--events N | --seconds S] [--timeout S]
//   random_input --kind <kind> --replay <file>
//
// Each session runs in a child process of this program (a crash, a sanitizer report or a
// hang ends the child, not the search): first the generated session, recording its events
// as they run; when it fails, the recorded list is shrunk by delta debugging, every candidate
// replayed from a fresh start in a child of its own and counted as failing only when it
// fails the same way (the same sanitizer summary, fault or hang). The seed, the failure and
// the shortest list are printed, and the list is kept in a file for --replay.
//
// A green run prints one line: the kind, the events, the time they took and their rate.
// The kinds: threaded, doubleface, twill, twist, brocade, lettered, font, browser, dialogs.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include <algorithm>
#include <charconv>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/files.h"
#include "random_input_events.h"
#include "random_input_session.h"
#include "support/test_data.h"

// The system's font configuration keeps what it reads as it first lists the fonts, for the
// process's life, beyond the reach of any pointer the leak checker sees: not ours to free.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace random_input;

struct Options {
    bool child = false;
    std::string kindName;
    WindowKind kind = WindowKind::Threaded;
    std::uint32_t seed = 1;
    int events = 0;
    double seconds = 0;
    double timeout = 0;
    std::string replay;
    std::string record;
    std::string scratch;
    int faultAtWindows = 0;
    int shrinkBudget = 400;
};

[[noreturn]] void Usage(const std::string& problem)
{
    std::cerr << problem << "\nusage: random_input --kind <kind> [--seed N] [--events N | --seconds S] [--timeout S]\n"
              << "       random_input --kind <kind> --replay <file>\nkinds:";
    for (const auto& [name, kind] : WindowKindNames()) {
        std::cerr << ' ' << name;
    }
    std::cerr << '\n';
    std::exit(2);
}

template <class Number>
Number NumberArgument(const std::string& text, const char* what)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        Usage(std::string("not a number for ") + what + ": " + text);
    }
    return value;
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                Usage(argument + " needs a value");
            }
            return argv[++i];
        };
        if (argument == "--child") {
            options.child = true;
        } else if (argument == "--kind") {
            options.kindName = value();
        } else if (argument == "--seed") {
            options.seed = NumberArgument<std::uint32_t>(value(), "--seed");
        } else if (argument == "--events") {
            options.events = NumberArgument<int>(value(), "--events");
        } else if (argument == "--seconds") {
            options.seconds = NumberArgument<double>(value(), "--seconds");
        } else if (argument == "--timeout") {
            options.timeout = NumberArgument<double>(value(), "--timeout");
        } else if (argument == "--replay") {
            options.replay = value();
        } else if (argument == "--record") {
            options.record = value();
        } else if (argument == "--scratch") {
            options.scratch = value();
        } else if (argument == "--fault-at-windows") {
            options.faultAtWindows = NumberArgument<int>(value(), "--fault-at-windows");
        } else if (argument == "--shrink-budget") {
            options.shrinkBudget = NumberArgument<int>(value(), "--shrink-budget");
        } else {
            Usage("unknown argument " + argument);
        }
    }
    bool known = false;
    for (const auto& [name, kind] : WindowKindNames()) {
        if (name == options.kindName) {
            options.kind = kind;
            known = true;
        }
    }
    if (!known) {
        Usage("unknown or missing --kind: " + options.kindName);
    }
    if (options.replay.empty() && options.events <= 0 && options.seconds <= 0) {
        options.events = 1000;
    }
    return options;
}

std::vector<Event> ReadEvents(const fs::path& file)
{
    std::vector<Event> events;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (const std::optional<Event> event = ParseEvent(line)) {
            events.push_back(*event);
        }
    }
    return events;
}

void WriteEvents(const fs::path& file, const std::vector<Event>& events)
{
    std::ofstream out(file, std::ios::trunc);
    for (const Event& event : events) {
        out << FormatEvent(event) << '\n';
    }
}

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// --- The child: one session in this process ------------------------------------------------

// The standard library's own checks (an index past a vector's end) abort without saying
// where: the stack is printed first, so that the failure names its place in our code. A
// build without the sanitizers has no stack printer; the abort is still reported.
extern "C" void PrintStackOnAbort(int signal)
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_print_stack_trace();
#endif
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

int RunChild(const Options& options)
{
    std::signal(SIGABRT, PrintStackOnAbort);
    const fs::path scratch = options.scratch;
    fs::create_directories(scratch / "config");
    fs::create_directories(scratch / "data");
    fs::create_directories(scratch / "runtime");
    fs::permissions(scratch / "runtime", fs::perms::owner_all);
    // No screen; the settings and the desktop's data stay in the scratch folder.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (scratch / "runtime").c_str(), 1);
    int argc = 1;
    char name[] = "random_input";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    SessionOptions session;
    session.Kind = options.kind;
    session.DataFolder = std::getenv("TAVELIN_TEST_DATA") != nullptr ? TestDataFolder() : fs::path(TAVELIN_SAMPLE_FOLDER);
    session.ScratchFolder = scratch / "program";
    session.Seed = options.seed;
    session.EventBudget = options.events;
    session.SecondsBudget = options.seconds;
    session.FaultAtWindows = options.faultAtWindows;
    if (!options.replay.empty()) {
        session.Replaying = true;
        session.Replay = ReadEvents(options.replay);
    }
    int record = -1;
    if (!options.record.empty()) {
        record = ::open(options.record.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (record < 0) {
            std::cerr << "cannot write " << options.record << '\n';
            return 2;
        }
    }
    session.RecordFd = record;
    const SessionResult result = RunSession(session);
    if (record >= 0) {
        ::close(record);
    }
    std::cout << "SESSION " << result.Events << ' ' << result.Seconds << std::endl;
    return 0;
}

// --- The parent: children, their outcome and the shrinking --------------------------------------

struct Outcome {
    bool failed = false;
    // What failed, the same for every run that fails the same way.
    std::string signature;
    std::string log;
    int events = 0;
    double seconds = 0;
    double wallSeconds = 0;
};

// "src/…/file.cpp:line" of a stack frame in the project's own sources; "" for other lines.
std::string SourcePlace(const std::string& line)
{
    if (line.find('#') == std::string::npos || line.find("libsanitizer") != std::string::npos) {
        return "";
    }
    const std::size_t at = line.rfind(' ');
    std::string place = line.substr(at == std::string::npos ? 0 : at + 1);
    const std::size_t src = place.find("src/");
    if (src == std::string::npos || (src > 0 && place[src - 1] != '/')) {
        return "";
    }
    place = place.substr(src);
    // Without the column, which a shrunk list need not hit the same.
    if (std::count(place.begin(), place.end(), ':') > 1) {
        place = place.substr(0, place.rfind(':'));
    }
    return place;
}

// The failure's report: from its first line (a sanitizer's, an assertion's or our own), a
// screenful.
std::string ReportOf(const std::string& log)
{
    std::size_t start = std::string::npos;
    for (const char* marker : {"FAULT: ", "ERROR: ", ": runtime error: ", ": Assertion '", "hang"}) {
        const std::size_t found = log.find(marker);
        if (found != std::string::npos && (start == std::string::npos || found < start)) {
            start = found;
        }
    }
    if (start == std::string::npos) {
        start = 0;
    }
    start = log.rfind('\n', start) == std::string::npos ? 0 : log.rfind('\n', start) + 1;
    std::size_t end = start;
    for (int i = 0; i < 60 && end != std::string::npos; ++i) {
        end = log.find('\n', end + 1);
    }
    return log.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The first line of the failure's own summary, without what varies between runs of the
// same fault (leak sizes, columns, function names).
std::string SignatureOf(const std::string& log)
{
    std::istringstream lines(log);
    std::string line;
    std::string runtimeError;
    std::string assertion;
    while (std::getline(lines, line)) {
        if (line.rfind("FAULT: ", 0) == 0) {
            return line;
        }
        if (assertion.empty() && line.find(": Assertion '") != std::string::npos) {
            assertion = line.substr(line.find("Assertion '"));
        } else if (!assertion.empty()) {
            // The first frame of the stack in our own code names the place.
            const std::string place = SourcePlace(line);
            if (!place.empty()) {
                return assertion + " at " + place;
            }
        }
        if (runtimeError.empty() && line.find(": runtime error: ") != std::string::npos) {
            runtimeError = "runtime error at " + line.substr(0, line.find(": runtime error: "));
        }
        const std::size_t summary = line.find("SUMMARY: ");
        if (summary != std::string::npos) {
            if (line.find(" leaked in ") != std::string::npos) {
                return "leak";
            }
            std::string text = line.substr(summary);
            const std::size_t in = text.find(" in ");
            return in == std::string::npos ? text : text.substr(0, in);
        }
    }
    return !runtimeError.empty() ? runtimeError : assertion;
}

class Runner {
public:
    explicit Runner(const Options& options) : options_(options)
    {
        folder_ = fs::path(fw::TempFolder()) / ("tavelin_random_input_" + options.kindName + "_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~Runner()
    {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    const fs::path& Folder() const { return folder_; }

    // Runs a child with these arguments after the common ones; its output goes to a log.
    Outcome Run(std::vector<std::string> arguments, double timeout)
    {
        const fs::path scratch = folder_ / ("run" + std::to_string(++runs_));
        const fs::path log = folder_ / "child.log";
        std::vector<std::string> all = {"random_input", "--child", "--kind", options_.kindName, "--scratch",
                                        scratch.string()};
        if (options_.faultAtWindows > 0) {
            all.insert(all.end(), {"--fault-at-windows", std::to_string(options_.faultAtWindows)});
        }
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : all) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = 0;
        const auto start = std::chrono::steady_clock::now();
        const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        Outcome outcome;
        if (spawned != 0) {
            outcome.failed = true;
            outcome.signature = "the child could not be started";
            return outcome;
        }
        int status = 0;
        bool hung = false;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > timeout) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                hung = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        outcome.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        outcome.log = ReadText(log);
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
        if (hung) {
            outcome.failed = true;
            outcome.signature = "hang (no end within " + std::to_string(static_cast<int>(timeout)) + " s)";
            return outcome;
        }
        const std::size_t session = outcome.log.rfind("SESSION ");
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && session != std::string::npos) {
            std::istringstream numbers(outcome.log.substr(session + 8));
            numbers >> outcome.events >> outcome.seconds;
            return outcome;
        }
        outcome.failed = true;
        outcome.signature = SignatureOf(outcome.log);
        if (outcome.signature.empty()) {
            outcome.signature = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                    : "exit status " + std::to_string(WEXITSTATUS(status));
        }
        return outcome;
    }

private:
    const Options& options_;
    fs::path folder_;
    int runs_ = 0;
};

int RunParent(const Options& options)
{
    Runner runner(options);
    const fs::path recorded = runner.Folder() / "recorded.events";
    Outcome first;
    std::vector<Event> events;
    if (!options.replay.empty()) {
        events = ReadEvents(options.replay);
        // Nothing replayed proves nothing: a wrong name or an empty list must not pass.
        std::error_code error;
        if (!fs::is_regular_file(options.replay, error)) {
            std::fprintf(stderr, "random_input: cannot replay %s: no such file\n", options.replay.c_str());
            return 2;
        }
        if (events.empty()) {
            std::fprintf(stderr, "random_input: cannot replay %s: it holds no events\n", options.replay.c_str());
            return 2;
        }
        first = runner.Run({"--replay", options.replay}, options.timeout > 0 ? options.timeout : 600);
    } else {
        double timeout = options.timeout;
        if (timeout <= 0) {
            timeout = options.seconds > 0 ? options.seconds * 2 + 120 : 600;
        }
        std::vector<std::string> arguments = {"--seed", std::to_string(options.seed), "--record", recorded.string()};
        if (options.events > 0) {
            arguments.insert(arguments.end(), {"--events", std::to_string(options.events)});
        }
        if (options.seconds > 0) {
            std::ostringstream seconds;
            seconds << options.seconds;
            arguments.insert(arguments.end(), {"--seconds", seconds.str()});
        }
        first = runner.Run(arguments, timeout);
        events = ReadEvents(recorded);
    }
    if (!first.failed) {
        const double rate = first.seconds > 0 ? first.events / first.seconds : 0;
        std::printf("Random input: %s: %d events in %.0f s (%.0f events/s) from seed %u; no crash, hang, leak or "
                    "sanitizer report\n",
                    options.kindName.c_str(), first.events, first.seconds, rate, options.seed);
        return 0;
    }

    std::printf("Random input: %s: FAILED with seed %u after %zu events: %s\n", options.kindName.c_str(), options.seed,
                events.size(), first.signature.c_str());
    std::fflush(stdout);
    // Each candidate gets the time the whole failing run took, and more: a hang must still
    // show as one.
    const double replayTimeout = std::max(60.0, first.wallSeconds * 2 + 30);
    const fs::path candidateFile = runner.Folder() / "candidate.events";
    std::string shortestLog = first.log;
    int replays = 0;
    const std::vector<Event> shortest = ShrinkFailingList<Event>(
        events,
        [&](const std::vector<Event>& candidate) {
            WriteEvents(candidateFile, candidate);
            ++replays;
            const Outcome outcome = runner.Run({"--replay", candidateFile.string()}, replayTimeout);
            const bool same = outcome.failed && outcome.signature == first.signature;
            if (same) {
                shortestLog = outcome.log;
            }
            return same;
        },
        options.shrinkBudget);
    const fs::path kept = fs::path(fw::TempFolder()) /
                          ("random_input_" + options.kindName + "_seed" + std::to_string(options.seed) + ".events");
    WriteEvents(kept, shortest);
    std::printf("The shortest event list that still fails (%zu of %zu events, after %d replays; replay it with "
                "random_input --kind %s --replay %s):\n",
                shortest.size(), events.size(), replays, options.kindName.c_str(), kept.c_str());
    for (const Event& event : shortest) {
        std::printf("  %s\n", FormatEvent(event).c_str());
    }
    std::printf("Its report:\n%s\n", ReportOf(shortestLog).c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = ParseOptions(argc, argv);
    return options.child ? RunChild(options) : RunParent(options);
}
