#pragma once

// The user's input as the random-input sessions record and replay it: one event a line of
// text, each resolved to what the event loop would deliver (points in the client
// coordinates of the window that has the input, keys as virtual keys, menu commands as
// the captions on the way to the item), so that a list replays the same without the
// generator that made it. And the shrinking of a failing list: delta debugging over the
// events, down to a list from which no single event can be left out.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace random_input {

enum class EventKind {
    Click,       // a, b: the point; c: the button (0 left, 1 right, 2 middle)
    DoubleClick, // a, b: the point
    Drag,        // a, b to c, d with the left button; e: the step in pixels; f: the keys held, as Key's b
    Wheel,       // a, b: the point; c: notches (positive away from the user)
    Key,         // a: the virtual key; b: the modifiers (1 Shift, 2 Ctrl, 4 Alt)
    Type,        // text: typed key by key
    Menu,        // text: the captions from the menu bar to the item, joined by '/'
    Tick,        // a: milliseconds on the virtual clock
    Resize,      // a, b: the width and height of the window that has the input
    Close,       // the window under test (or the dialog that has the input) is closed
    Reopen,      // the window under test is opened again
    Accept,      // the dialog that has the input is answered OK
    Cancel,      // the dialog that has the input is answered Cancel
};

// One event; `answers` seeds the answers to every message box, input box, file dialog and
// popup menu the event brings up, so that each event answers the same wherever it stands.
struct Event {
    EventKind Kind = EventKind::Tick;
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
    int e = 0;
    int f = 0;
    std::string Text;
    std::uint32_t Answers = 0;
    friend bool operator==(const Event&, const Event&) = default;
};

// An event of a kind that carries nothing else.
inline Event EventOf(EventKind kind)
{
    Event event;
    event.Kind = kind;
    return event;
}

namespace detail {

struct KindName {
    EventKind Kind;
    std::string_view Name;
    int Numbers;
    bool HasText;
};

inline constexpr KindName KindNames[] = {
    {EventKind::Click, "click", 3, false},  {EventKind::DoubleClick, "dblclick", 2, false},
    {EventKind::Drag, "drag", 6, false},    {EventKind::Wheel, "wheel", 3, false},
    {EventKind::Key, "key", 2, false},      {EventKind::Type, "type", 0, true},
    {EventKind::Menu, "menu", 0, true},     {EventKind::Tick, "tick", 1, false},
    {EventKind::Resize, "resize", 2, false}, {EventKind::Close, "close", 0, false},
    {EventKind::Reopen, "reopen", 0, false}, {EventKind::Accept, "accept", 0, false},
    {EventKind::Cancel, "cancel", 0, false},
};

inline const KindName* FindKind(EventKind kind)
{
    for (const KindName& name : KindNames) {
        if (name.Kind == kind) {
            return &name;
        }
    }
    return nullptr;
}

inline void AppendNumber(std::string& out, long long value)
{
    char buffer[24];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    out.append(buffer, end);
}

// The next blank-separated word of the line, from pos on.
inline std::string_view NextWord(std::string_view line, std::size_t& pos)
{
    while (pos < line.size() && line[pos] == ' ') {
        ++pos;
    }
    const std::size_t start = pos;
    while (pos < line.size() && line[pos] != ' ') {
        ++pos;
    }
    return line.substr(start, pos - start);
}

template <class Number>
bool ParseNumber(std::string_view word, Number& value)
{
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc{} && end == word.data() + word.size() && !word.empty();
}

} // namespace detail

// "<answers> <kind> <numbers...> [text]": the text runs to the end of the line, with its
// backslashes and line breaks escaped.
inline std::string FormatEvent(const Event& event)
{
    const detail::KindName* name = detail::FindKind(event.Kind);
    std::string line;
    detail::AppendNumber(line, event.Answers);
    line += ' ';
    line += name->Name;
    const int numbers[] = {event.a, event.b, event.c, event.d, event.e, event.f};
    for (int i = 0; i < name->Numbers; ++i) {
        line += ' ';
        detail::AppendNumber(line, numbers[i]);
    }
    if (name->HasText) {
        line += ' ';
        for (const char character : event.Text) {
            if (character == '\\') {
                line += "\\\\";
            } else if (character == '\n') {
                line += "\\n";
            } else if (character == '\r') {
                line += "\\r";
            } else {
                line += character;
            }
        }
    }
    return line;
}

// The event a line of FormatEvent holds; none for a line that is not one.
inline std::optional<Event> ParseEvent(std::string_view line)
{
    std::size_t pos = 0;
    Event event;
    if (!detail::ParseNumber(detail::NextWord(line, pos), event.Answers)) {
        return std::nullopt;
    }
    const std::string_view word = detail::NextWord(line, pos);
    const detail::KindName* found = nullptr;
    for (const detail::KindName& name : detail::KindNames) {
        if (name.Name == word) {
            found = &name;
        }
    }
    if (found == nullptr) {
        return std::nullopt;
    }
    event.Kind = found->Kind;
    int* numbers[] = {&event.a, &event.b, &event.c, &event.d, &event.e, &event.f};
    for (int i = 0; i < found->Numbers; ++i) {
        if (!detail::ParseNumber(detail::NextWord(line, pos), *numbers[i])) {
            return std::nullopt;
        }
    }
    if (found->HasText) {
        if (pos < line.size()) {
            ++pos; // the one blank before the text
        }
        for (; pos < line.size(); ++pos) {
            char character = line[pos];
            if (character == '\\' && pos + 1 < line.size()) {
                const char escaped = line[++pos];
                character = escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped;
            }
            event.Text += character;
        }
    } else if (!detail::NextWord(line, pos).empty()) {
        return std::nullopt;
    }
    return event;
}

// Delta debugging (ddmin): the events of a failing list are tried away in chunks, halving
// the chunks while nothing can go, until no single event can be left out and the list still
// fails. `fails` runs a candidate from a fresh start; it is called at most `budget` times,
// after which the shortest failing list found so far is answered.
template <class Item>
std::vector<Item> ShrinkFailingList(std::vector<Item> failing,
                                    const std::function<bool(const std::vector<Item>&)>& fails, int budget)
{
    std::size_t chunks = 2;
    while (failing.size() >= 2 && budget > 0) {
        chunks = std::min(chunks, failing.size());
        const std::size_t size = failing.size();
        bool reduced = false;
        // Each chunk alone, then each complement (the list without the chunk); of two
        // chunks the complements are the chunks again.
        for (int complement = 0; complement < (chunks > 2 ? 2 : 1) && !reduced; ++complement) {
            for (std::size_t i = 0; i < chunks && budget > 0; ++i) {
                const std::size_t begin = size * i / chunks;
                const std::size_t end = size * (i + 1) / chunks;
                std::vector<Item> candidate;
                if (complement == 0) {
                    candidate.assign(failing.begin() + static_cast<std::ptrdiff_t>(begin),
                                     failing.begin() + static_cast<std::ptrdiff_t>(end));
                } else {
                    candidate.assign(failing.begin(), failing.begin() + static_cast<std::ptrdiff_t>(begin));
                    candidate.insert(candidate.end(), failing.begin() + static_cast<std::ptrdiff_t>(end), failing.end());
                }
                if (candidate.empty() || candidate.size() == size) {
                    continue;
                }
                --budget;
                if (fails(candidate)) {
                    failing = std::move(candidate);
                    chunks = complement == 0 ? 2 : std::max<std::size_t>(chunks - 1, 2);
                    reduced = true;
                    break;
                }
            }
        }
        if (!reduced) {
            if (chunks >= size) {
                break;
            }
            chunks = std::min(size, chunks * 2);
        }
    }
    return failing;
}

} // namespace random_input
