#pragma once

// One random-input session inside this process: the program started headless (the main
// window with its data module and notes window, the editors registered, text drawn by Qt
// on its offscreen platform), a sample of one window kind opened, then events delivered
// through the entry points the event loop uses (the input router for the mouse, keys and
// wheel, the menu items as the menu bar clicks them, the forms' close and the loader), on a
// virtual clock. Every dialog is answered through its seam: message boxes, input boxes,
// file, colour, folder and printer dialogs and popup menus from the event's own answer
// seed; modal forms take the next events as their input until one accepts or cancels them.
//
// The generator aims most clicks and drags at what the window holds, the cells of its design
// grid, its card frames and the rows of its lists, taking each in turn, so that a run reaches
// the editors' own operations and not only the panels around them.
//
// The events come from a seeded generator or from a recorded list; each is written to the
// record file before it runs, so that after a crash the file ends with the event that made
// it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "random_input_events.h"

namespace random_input {

enum class WindowKind { Threaded, DoubleFace, Twill, Twist, Brocade, Lettered, Font, Browser, Dialogs };

// The kinds by the names the driver takes: threaded, doubleface, twill, twist, brocade,
// lettered, font, browser, dialogs.
const std::vector<std::pair<std::string_view, WindowKind>>& WindowKindNames();

struct SessionOptions {
    WindowKind Kind = WindowKind::Threaded;
    // The samples (tests/data).
    std::filesystem::path DataFolder;
    // A folder of the session's own for saved files and the program's settings.
    std::filesystem::path ScratchFolder;
    // Generated events: the seed, and how many, or for how long (0: no limit of that kind).
    std::uint32_t Seed = 1;
    int EventBudget = 0;
    double SecondsBudget = 0;
    // Replayed instead when set.
    bool Replaying = false;
    std::vector<Event> Replay;
    // Where each event is written before it runs; -1 for nowhere.
    int RecordFd = -1;
    // A check of the driver itself: the session ends as a fault once this many windows are
    // open in the main window (0: never).
    int FaultAtWindows = 0;
};

struct SessionResult {
    int Events = 0;
    // Wall-clock seconds the events took, for the rate only.
    double Seconds = 0;
};

// Runs the session; a fault ends the process (abort) with a line starting "FAULT:" on the
// error stream, or through a sanitizer.
SessionResult RunSession(const SessionOptions& options);

} // namespace random_input
