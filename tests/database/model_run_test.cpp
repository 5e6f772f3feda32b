#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <exception>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "framework/core/datetime.h"
#include "framework/core/strings.h"
#include "framework/db/db_field_value.h"
#include "record_support.h"

// Two users work on one database through the layer's public interface, in seeded random
// sequences: looms inserted with values of every column kind to their limits (integers past
// 32 bits, amounts to 64 bits, which both engines refuse or keep exactly), changed in several
// columns, erased, deleted on a date (saved to history, the row kept), saved to history,
// loaded and listed for dates before, on and after each change, locks taken and given back,
// host transactions committed and rolled back, some after one of their statements failed
// (every later statement of one is refused, its commit too). After every step what the engine holds
// (every row, deleted or not, every history period and lock, read on a connection of its
// own) and every answer a user got, refusals with what they say, are checked against a
// model of what must be stored, and the answers of SQLite and PostgreSQL are compared. A
// failure prints its seed and the shortest sequence that still fails, found by replaying
// shorter ones on fresh tables.
//
// What the model expects is PostgreSQL's behaviour: a user's work joins his own transaction
// only; another user reads committed rows only. SQLite refuses a user's write at once while
// the other user's transaction holds the file, saying so; nothing of that write is kept,
// and it is done again once the transaction has ended, so that both engines hold the same
// again. The engines' answers are compared on every step, without what they say of looms
// written while the other user's transaction was open, until it has ended, or given an
// amount that only PostgreSQL keeps.
// A key is never given out twice, not even one whose transaction was rolled back.
//
// TAVELIN_MODEL_SEEDS and TAVELIN_MODEL_STEPS make a longer run (test.sh runs one beside
// the fuzzers); TAVELIN_SEED replays one seed.

namespace {

const std::string Today = "20240630";
const std::string OpenEnd = "99991231";
const std::string Mark = "\xEF\xBB\xBF";

// Texts as given and as a Name column (40 characters) holds them.
const std::vector<std::pair<std::string, std::string>> Names{
    {"Warp", "Warp"},
    {"", ""},
    {"a'b", "a'b"},
    {"O''Brien", "O''Brien"},
    {"  padded  ", "padded"},
    {Mark + "Mark", Mark + "Mark"},
    {"\xEF\xBF\xBE\xEF\xBF\xBFnon", "\xEF\xBF\xBE\xEF\xBF\xBFnon"},
    {"\xF0\x9F\x98\x80\xC3\x9F\xE2\x82\xAC", "\xF0\x9F\x98\x80\xC3\x9F\xE2\x82\xAC"},
    {std::string("ab\0cd", 5), "ab"},
    {std::string(38, 'x') + "yzw", std::string(38, 'x') + "yz"},
    {"back\\slash %_;--", "back\\slash %_;--"},
};
// Qty, an INT column: -1 breaks the table's CHECK, and the values past 32 bits its range;
// a save of either is refused on both engines.
const std::vector<std::int64_t> Quantities{0, 1, 7, 2147483647, -1, 3000000000, -2147483649};
// Price, in ten-thousandths: to the limits of 64 bits. SQLite keeps an amount with decimals
// as a double and refuses those it would not give back; PostgreSQL's NUMERIC(19,4) keeps
// every one.
const std::vector<std::int64_t> Prices{0,
                                       1,
                                       -1,
                                       125000,
                                       123456789,
                                       3999999999999999,
                                       -3999999999999999,
                                       INT64_MAX / 10000 * 10000,
                                       INT64_MIN / 10000 * 10000,
                                       9007199254740993,
                                       123456789012345678,
                                       INT64_MAX,
                                       INT64_MIN};
// The values first in each list that every engine takes (or, -1, refuses alike in a
// statement): three picks in four are of them, so that the looms live long enough to be
// changed.
constexpr std::size_t CommonQuantities = 5;
constexpr std::size_t CommonPrices = 9;

template <class Value>
const Value& Pick(const std::vector<Value>& values, std::size_t common, unsigned pick)
{
    return pick % 4 != 0 ? values[pick / 4 % common] : values[pick / 4 % values.size()];
}
// Width is a REAL column: single precision on PostgreSQL, so values it holds exactly.
const std::vector<double> Widths{0.0, 0.5, -2.25, 1024.125, 1e10, 16777216.0};
const std::vector<fw::DateTime> Moments{
    fw::ComposeDateTime(fw::EncodeDate(2024, 2, 29), fw::EncodeTime(12, 34, 56)),
    fw::EncodeDate(1900, 3, 1),
    fw::ComposeDateTime(fw::EncodeDate(9999, 12, 31), fw::EncodeTime(23, 59, 59)),
    fw::ComposeDateTime(fw::EncodeDate(1970, 1, 1), fw::EncodeTime(0, 0, 1)),
};
const std::vector<std::string> LockKeys{"1", "2", "3", Mark + "4"};
// The dates of deletes and history saves, today and a day after it among them, each with
// the day before it (where the period it closes ends) and the day after it.
struct ChangeDate {
    std::string On;
    std::string Before;
    std::string After;
};
const std::vector<ChangeDate> ChangeDates{{"20240610", "20240609", "20240611"},
                                          {"20240620", "20240619", "20240621"},
                                          {"20240630", "20240629", "20240701"},
                                          {"20240705", "20240704", "20240706"}};
// The dates of loads and lists: none, one before every period, and the day before, of and
// after each change date (those after today are refused).
const std::vector<std::string> ReadDates{"",         "20240101", "20240609", "20240610", "20240611",
                                         "20240619", "20240620", "20240621", "20240629", "20240630",
                                         "20240701", "20240705"};
// A key a user gives his new loom himself while the other user's transaction is open: no
// draw, so that SQLite's later write of it gives the same row as PostgreSQL's.
constexpr int OwnKeys = 1000;

enum class Kind { Insert, Update, Delete, DeleteOnDate, SaveHistory, Load, List, Begin, Commit, Rollback, Lock, Unlock };
const char* KindName(Kind kind)
{
    static const char* names[] = {"insert", "update", "delete", "delete-on", "save-history", "load",
                                  "list",   "begin",  "commit", "rollback",  "lock",         "unlock"};
    return names[static_cast<int>(kind)];
}

// One step: its kind, its user and numbers that pick its target and values from what the
// model holds when it runs, so that any part of a sequence is a sequence too.
struct Step {
    Kind What = Kind::Load;
    int User = 0;
    unsigned A = 0;
    unsigned B = 0;
    unsigned C = 0;
};

std::string Describe(const Step& step)
{
    return std::string(step.User == 0 ? "alice " : "bob ") + KindName(step.What) + " " + std::to_string(step.A) + " "
        + std::to_string(step.B) + " " + std::to_string(step.C);
}

std::vector<Step> RandomSteps(unsigned seed, int count)
{
    std::mt19937 random(seed);
    // Reads and writes of rows most often, transactions and locks less.
    const std::vector<std::pair<Kind, int>> weights{
        {Kind::Insert, 5}, {Kind::Update, 4}, {Kind::Delete, 1}, {Kind::DeleteOnDate, 2}, {Kind::SaveHistory, 2},
        {Kind::Load, 4},   {Kind::List, 3},   {Kind::Begin, 2},  {Kind::Commit, 1},       {Kind::Rollback, 2},
        {Kind::Lock, 2},   {Kind::Unlock, 2}};
    int total = 0;
    for (const auto& [kind, weight] : weights) {
        total += weight;
    }
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) {
        int pick = static_cast<int>(random() % static_cast<unsigned>(total));
        Step step;
        for (const auto& [kind, weight] : weights) {
            if (pick < weight) {
                step.What = kind;
                break;
            }
            pick -= weight;
        }
        step.User = static_cast<int>(random() % 2);
        step.A = random();
        step.B = random();
        step.C = random();
        steps.push_back(step);
    }
    return steps;
}

// A loom as the model and the checks see it.
struct Loom {
    std::string Name;
    std::int64_t Qty = 0;
    std::int64_t Price = 0;
    double Width = 0;
    bool Active = false;
    fw::DateTime Made = 0;

    std::string Text() const
    {
        return Name + "|" + std::to_string(Qty) + "|" + std::to_string(Price) + "|" + fw::FloatToStrExact(Width) + "|"
            + (Active ? "T" : "F") + "|" + fw::db::StandardDateTimeText(Made);
    }
};

// A row of the table: the loom and its delete date ("" while it is not deleted).
struct Row {
    Loom Values;
    std::string Deleted;
};

// A row of the history table.
struct Period {
    std::string Start;
    std::string End;
    Loom Values;
};
using Periods = std::vector<Period>; // by their start

struct Held {
    int User = 0;
    int Count = 0;
};

// What is stored: rows and periods by key, and the locks by key text.
struct Stored {
    std::map<int, Row> Looms;
    std::map<int, Periods> History;
    std::map<std::string, Held> Locks;
};

// The changes of one open transaction: a row (none when erased), the periods and a lock
// (none when given back) by key.
struct Pending {
    std::map<int, std::optional<Row>> Looms;
    std::map<int, Periods> History;
    std::map<std::string, std::optional<Held>> Locks;
    // A lock or unlock was tried, refused or not: the lock table's statements of a table
    // are serialised by a lock that a transaction holds to its end.
    bool Locked = false;
    // A key was drawn in it.
    bool DrewKey = false;
    // Looms it tried to write, refused or not: a history save takes a lock named after the
    // loom that the transaction holds to its end.
    std::set<int> Tried;
    // One of its statements failed: it can only be rolled back.
    bool Failed = false;
};

class Model {
public:
    Stored Committed;
    std::optional<Pending> Open[2];
    // Every key a save was answered with.
    std::set<int> Given;
    // What the other user wrote while a transaction was open: nobody writes them again
    // until it has ended, so that SQLite's writing them afterwards gives what PostgreSQL
    // has.
    std::set<int> WindowLooms;
    std::set<std::string> WindowLocks;
    // Looms given an amount SQLite refuses and PostgreSQL keeps: their rows differ between
    // the engines from then on, so nobody writes them again and their answers are not
    // compared.
    std::set<int> Apart;

    bool Failed(int user) const { return Open[user] && Open[user]->Failed; }
    // A transaction that drew a key was rolled back, and a key was drawn after it.
    bool RolledBackDraw = false;
    bool DrewAfterRollback = false;
    // The days before, of and after each change date tried: half the reads are for one.
    std::vector<std::string> ChangeDays;

    const std::string& ReadDate(unsigned pick) const
    {
        if (pick % 2 == 0 && !ChangeDays.empty()) {
            return ChangeDays[pick / 2 % ChangeDays.size()];
        }
        return ReadDates[pick / 2 % ReadDates.size()];
    }

    Stored ViewOf(int user) const
    {
        Stored view = Committed;
        if (Open[user]) {
            for (const auto& [key, row] : Open[user]->Looms) {
                if (row) {
                    view.Looms[key] = *row;
                } else {
                    view.Looms.erase(key);
                }
            }
            for (const auto& [key, periods] : Open[user]->History) {
                view.History[key] = periods;
            }
            for (const auto& [key, held] : Open[user]->Locks) {
                if (held) {
                    view.Locks[key] = *held;
                } else {
                    view.Locks.erase(key);
                }
            }
        }
        return view;
    }
    void SetLoom(int user, int key, std::optional<Row> row)
    {
        if (Open[user]) {
            Open[user]->Looms[key] = std::move(row);
        } else if (row) {
            Committed.Looms[key] = *row;
        } else {
            Committed.Looms.erase(key);
        }
    }
    void SetHistory(int user, int key, Periods periods)
    {
        if (Open[user]) {
            Open[user]->History[key] = std::move(periods);
        } else {
            Committed.History[key] = std::move(periods);
        }
    }
    void SetLock(int user, const std::string& key, std::optional<Held> held)
    {
        if (Open[user]) {
            Open[user]->Locks[key] = held;
        } else if (held) {
            Committed.Locks[key] = *held;
        } else {
            Committed.Locks.erase(key);
        }
    }
    // Whether the other user's open transaction has touched the loom, or any lock: the
    // engine would keep this user waiting for it, which the sequences leave out.
    bool TouchedByOther(int user, std::optional<int> loom, bool lock) const
    {
        const auto& other = Open[1 - user];
        return other
            && ((loom && (other->Looms.contains(*loom) || other->Tried.contains(*loom))) || (lock && other->Locked));
    }
    // The user writes while the other's transaction is open.
    bool InWindow(int user) const { return Open[1 - user].has_value(); }
    void Commit(int user)
    {
        const Pending pending = *Open[user];
        Open[user].reset();
        for (const auto& [key, row] : pending.Looms) {
            SetLoom(user, key, row);
        }
        for (const auto& [key, periods] : pending.History) {
            SetHistory(user, key, periods);
        }
        for (const auto& [key, held] : pending.Locks) {
            SetLock(user, key, held);
        }
    }
};

// A history save for the date: refused when a period starts on it or after it; else the
// latest period ends the day before and a new one opens.
bool SaveToHistory(Periods& periods, const ChangeDate& date, const Loom& values)
{
    if (!periods.empty() && date.On <= periods.back().Start) {
        return false;
    }
    if (!periods.empty()) {
        periods.back().End = date.Before;
    }
    periods.push_back(Period{date.On, OpenEnd, values});
    return true;
}

// What a record's load for the date (not after today) finds of the loom: today and without
// a date the row (without a date only one not deleted, with one only one deleted after the
// date); before today the period that holds the date, the first one for a date before
// them, or the row when it has no periods or they all ended before the date.
std::optional<Loom> FoundOn(const Stored& view, int key, const std::string& date)
{
    const auto row = view.Looms.find(key);
    const auto current = [&]() -> std::optional<Loom> {
        if (row == view.Looms.end()) {
            return std::nullopt;
        }
        const std::string& deleted = row->second.Deleted;
        if (deleted.empty() || (!date.empty() && deleted > date)) {
            return row->second.Values;
        }
        return std::nullopt;
    };
    const auto history = view.History.find(key);
    if (date.empty() || date >= Today || history == view.History.end() || history->second.empty()) {
        return current();
    }
    const Periods& periods = history->second;
    std::string latestEnd;
    std::string firstStart = periods.front().Start;
    for (const Period& period : periods) {
        latestEnd = std::max(latestEnd, period.End);
        firstStart = std::min(firstStart, period.Start);
    }
    if (date > latestEnd) {
        return current();
    }
    const std::string placed = std::max(date, firstStart);
    const Period* found = nullptr;
    for (const Period& period : periods) {
        if (period.Start <= placed && period.End >= placed && (found == nullptr || period.Start > found->Start)) {
            found = &period;
        }
    }
    return found != nullptr ? std::optional<Loom>(found->Values) : std::nullopt;
}

std::string LoomTextOf(TDBGenericAccessInternal& record)
{
    Loom loom;
    loom.Name = record.AsText("Name");
    loom.Qty = record.AsInteger("Qty");
    loom.Price = record.Fields().FieldByName("Price")->AsCurrency();
    loom.Width = record.Fields().FieldByName("Width")->AsFloat();
    loom.Active = record.Fields().FieldByName("Active")->AsBoolean();
    loom.Made = record.Fields().FieldByName("Made")->AsDateTime();
    return loom.Text();
}

std::string StoredText(const Stored& stored)
{
    std::string text;
    for (const auto& [key, row] : stored.Looms) {
        text += std::to_string(key) + ":" + row.Values.Text() + (row.Deleted.empty() ? "" : " deleted " + row.Deleted)
            + "\n";
    }
    for (const auto& [key, periods] : stored.History) {
        for (const Period& period : periods) {
            text += std::to_string(key) + " " + period.Start + "-" + period.End + ":" + period.Values.Text() + "\n";
        }
    }
    for (const auto& [key, held] : stored.Locks) {
        text += "lock " + key + " " + (held.User == 0 ? "alice" : "bob") + " " + std::to_string(held.Count) + "\n";
    }
    return text;
}

// The outcome of one replay of a sequence on one engine.
struct Outcome {
    // Empty when every step agreed with the model.
    std::string Failure;
    int FailedStep = -1;
    // The answer of every step, for the comparison of the engines: without what it says
    // of a loom written while another user's transaction was open (which the engines hold
    // differently until it ends).
    std::vector<std::string> Answers;
    // A key was drawn after a transaction that drew one had been rolled back.
    bool DrewAfterRollback = false;
};

// Runs what it is given on a thread of its own, one thing at a time while the caller waits:
// a user who works from another thread.
class Worker {
public:
    Worker() : thread_([this] { Serve(); }) {}
    ~Worker()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Run(const std::function<void()>& task)
    {
        std::unique_lock lock(mutex_);
        task_ = &task;
        error_ = nullptr;
        changed_.notify_all();
        changed_.wait(lock, [this] { return task_ == nullptr; });
        if (error_) {
            std::rethrow_exception(error_);
        }
    }

private:
    void Serve()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return task_ != nullptr || stopping_; });
            if (task_ == nullptr) {
                return;
            }
            try {
                (*task_)();
            } catch (...) {
                error_ = std::current_exception();
            }
            task_ = nullptr;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    const std::function<void()>* task_ = nullptr;
    std::exception_ptr error_;
    bool stopping_ = false;
    std::thread thread_;
};

// What SQLite's refusal of a write says while another user's transaction holds the file.
constexpr std::string_view HeldByAnother = "cannot be written now: the database is held by another transaction.";
constexpr std::string_view HistoryExists = "A history for the date exists already!";
constexpr std::string_view AfterToday = "This date lies after the current date.";
// The table's CHECK, as the layer and each engine say it.
constexpr std::string_view CheckBroken = "Failed to save information to table Looms.|check constraint";
constexpr std::string_view HistoryCheckBroken = "Error while trying to add new history record.|check constraint";
// A value refused before anything is written, naming the field.
constexpr std::string_view QtyOutOfRange = "of field <Qty> is beyond the range of its column";
constexpr std::string_view PriceNotKept = "of field <Price> cannot be kept exactly";
// Every statement of a transaction after one that failed.
constexpr std::string_view Poisoned = "a statement of this transaction failed: it can only be rolled back";

bool OutOfIntRange(std::int64_t value)
{
    return value > INT32_MAX || value < INT32_MIN;
}

// Whether SQLite gives the amount back: a whole one is an integer there; one with decimals
// a double, read back as the four-decimal amount nearest to it.
bool SqliteKeeps(std::int64_t units)
{
    if (units % 10000 == 0) {
        return true;
    }
    const std::uint64_t magnitude = units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    std::string fraction = std::to_string(magnitude % 10000);
    const std::string text = std::string(units < 0 ? "-" : "") + std::to_string(magnitude / 10000) + "."
        + std::string(4 - fraction.size(), '0') + fraction;
    double stored = 0;
    std::from_chars(text.data(), text.data() + text.size(), stored);
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, stored, std::chars_format::fixed, 4);
    return written.ec == std::errc() && std::string(buffer, written.ptr) == text;
}

// Whether the message says each "|"-separated part of the text, in any case.
bool Says(const std::string& message, std::string_view text)
{
    const std::string lower = fw::LowerCase(message);
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('|', start), text.size());
        if (lower.find(fw::LowerCase(std::string(text.substr(start, end - start)))) == std::string::npos) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

class ModelReplay {
public:
    // Every other seed the table keeps no history of deletes: a delete on a date only marks
    // the row, which lists for dates before today then read.
    // And one seed in four Bob works from a thread of his own.
    ModelReplay(TestEngine engine, unsigned seed)
        : engine_(engine), historyOnDelete_(seed % 2 == 1), threads_(seed % 4 == 2)
    {
    }

    Outcome Run(const std::vector<Step>& steps)
    {
        Outcome outcome;
        TestDatabase db(engine_);
        CreateRecordTables(db);
        // A user is made, used and freed on his thread.
        std::unique_ptr<Worker> worker = threads_ ? std::make_unique<Worker>() : nullptr;
        const auto on = [&worker](int user, const std::function<void()>& task) {
            if (worker && user == 1) {
                worker->Run(task);
            } else {
                task();
            }
        };
        std::unique_ptr<RecordUser> made[2];
        RecordUser* users[2] = {};
        for (int user = 0; user < 2; ++user) {
            on(user, [&] {
                made[user] = std::make_unique<RecordUser>(db, user == 0 ? "alice" : "bob");
                made[user]->info.OnGetSystemDate = [today = fw::EncodeDate(2024, 6, 30)](TDBGenericInfo&) {
                    return today;
                };
                if (!historyOnDelete_) {
                    made[user]->looms->SetOptions({dbgLoadCurrentIfNoHistory});
                }
            });
            users[user] = made[user].get();
        }
        auto neutral = db.Connect();
        Model model;
        std::unique_ptr<TDBGenericQuery> work[2];
        deferred_.clear();
        for (std::size_t i = 0; i < steps.size() && outcome.Failure.empty(); ++i) {
            std::string answer;
            std::string failure;
            // Looms the engines hold apart before or after the step.
            std::set<int> apart = model.WindowLooms;
            apart.insert(model.Apart.begin(), model.Apart.end());
            try {
                on(steps[i].User,
                   [&] { Apply(steps[i], users, model, work, answer, failure, static_cast<int>(i), std::nullopt); });
            } catch (const std::exception& error) {
                failure = std::string("unexpected error: ") + error.what();
            }
            if (failure.empty()) {
                const std::string held = ReadStored(*neutral);
                const std::string expected = StoredText(model.Committed);
                if (held != expected) {
                    failure = "the engine holds\n" + held + "where the model holds\n" + expected;
                }
            }
            apart.insert(model.WindowLooms.begin(), model.WindowLooms.end());
            apart.insert(model.Apart.begin(), model.Apart.end());
            outcome.Answers.push_back(Comparable(answer, apart));
            if (!failure.empty()) {
                outcome.Failure = failure;
                outcome.FailedStep = static_cast<int>(i);
            }
        }
        for (int user = 0; user < 2; ++user) {
            on(user, [&] {
                if (work[user]) {
                    TDBGenericQuery::ReleaseRollback(work[user]);
                }
                made[user].reset();
            });
        }
        outcome.DrewAfterRollback = model.DrewAfterRollback;
        return outcome;
    }

    int StepsRun = 0;

private:
    bool IsSqlite() const { return engine_ == TestEngine::Sqlite; }

    // The answer without its lines of looms in the window ("key:..."), or without a
    // load's answer of one.
    static std::string Comparable(const std::string& answer, const std::set<int>& window)
    {
        std::string kept;
        for (std::size_t start = 0; start < answer.size();) {
            const std::size_t end = std::min(answer.find('\n', start), answer.size());
            const std::string line = answer.substr(start, end - start);
            int key = 0;
            const std::size_t colon = line.find(':');
            if (colon == std::string::npos || !fw::TryStrToInt(line.substr(0, colon), key) || !window.contains(key)) {
                kept += line + (end < answer.size() ? "\n" : "");
            }
            start = end + 1;
        }
        return kept;
    }

    static Loom LoomOf(fw::db::Query& query, int first)
    {
        Loom loom;
        loom.Name = query.Fields(first).AsString();
        loom.Qty = query.Fields(first + 1).AsLargeInt();
        loom.Price = query.Fields(first + 2).AsCurrency();
        loom.Width = query.Fields(first + 3).AsFloat();
        loom.Active = query.Fields(first + 4).AsBoolean();
        loom.Made = query.Fields(first + 5).AsDateTime();
        return loom;
    }

    static std::string ReadStored(fw::db::Connection& connection)
    {
        Stored stored;
        fw::db::Query query;
        query.SetConnection(&connection);
        query.SetText("SELECT ID, Name, Qty, Price, Width, Active, Made, DeleteDate FROM Looms ORDER BY ID");
        query.Open();
        for (; !query.Eof(); query.Next()) {
            stored.Looms[query.Fields(0).AsInteger()] = Row{LoomOf(query, 1), query.Fields(7).AsString()};
        }
        query.Close();
        // A period's delete date is the row's when it was saved: never set in these runs.
        query.SetText("SELECT ID, Name, Qty, Price, Width, Active, Made, HistoryPeriodStart, HistoryPeriodEnd "
                      "FROM H_Looms WHERE DeleteDate = '' ORDER BY ID, HistoryPeriodStart");
        query.Open();
        for (; !query.Eof(); query.Next()) {
            stored.History[query.Fields(0).AsInteger()].push_back(
                Period{query.Fields(7).AsString(), query.Fields(8).AsString(), LoomOf(query, 1)});
        }
        query.Close();
        query.SetText("SELECT COUNT(*) FROM H_Looms WHERE DeleteDate <> ''");
        query.Open();
        if (query.Fields(0).AsInteger() != 0) {
            stored.History[-1].push_back(Period{"a period with a delete date", "", {}});
        }
        query.Close();
        query.SetText("SELECT Keys, UserID, LockCount FROM Data_Locks WHERE TableName = 'Looms'");
        query.Open();
        for (; !query.Eof(); query.Next()) {
            stored.Locks[query.Fields(0).AsString()] =
                Held{query.Fields(1).AsString() == "alice" ? 0 : 1, query.Fields(2).AsInteger()};
        }
        return StoredText(stored);
    }

    // Sets column `column` (0 to 5) of the record and of the model's loom to value `pick`.
    static void SetColumn(TDBGenericAccessInternal& record, Loom& loom, unsigned column, unsigned pick)
    {
        switch (column % 6) {
        case 0: {
            const auto& [given, held] = Names[pick % Names.size()];
            record.SetText("Name", given);
            loom.Name = held;
            break;
        }
        case 1:
            loom.Qty = Pick(Quantities, CommonQuantities, pick);
            record.SetInteger("Qty", loom.Qty);
            break;
        case 2:
            loom.Price = Pick(Prices, CommonPrices, pick);
            record.Fields().FieldByName("Price")->SetAsCurrency(loom.Price);
            break;
        case 3:
            loom.Width = Widths[pick % Widths.size()];
            record.SetVariant("Width", fw::Variant(loom.Width));
            break;
        case 4:
            loom.Active = pick % 2 == 1;
            record.SetVariant("Active", fw::Variant(loom.Active));
            break;
        default:
            loom.Made = Moments[pick % Moments.size()];
            record.SetVariant("Made", fw::Variant(fw::varDate, loom.Made));
            break;
        }
    }

    // One to three columns, picked by `columns`, to values picked by `values`.
    static void SetColumns(TDBGenericAccessInternal& record, Loom& loom, unsigned columns, unsigned values)
    {
        const unsigned count = 1 + columns % 3;
        for (unsigned i = 0; i < count; ++i) {
            SetColumn(record, loom, (columns >> (2 + i * 3)) % 6, (values >> (i * 5)) + i);
        }
    }

    // A loom SQLite refuses for its amount before writing and PostgreSQL for the CHECK
    // would fail PostgreSQL's transaction only: inside one, it keeps an amount both take.
    static void KeepTransactionsAlike(TDBGenericAccessInternal& record, Loom& loom, bool open)
    {
        if (open && loom.Qty < 0 && !OutOfIntRange(loom.Qty) && !SqliteKeeps(loom.Price)) {
            loom.Price = 0;
            record.Fields().FieldByName("Price")->SetAsCurrency(0);
        }
    }

    template <class Action>
    static bool Refused(Action action, bool& answer, std::string& message)
    {
        try {
            answer = action();
            return false;
        } catch (const TGenericException& error) {
            for (int i = 0; i < error.InfoCount(); ++i) {
                message += error.GetInfo(i)->Message + "\n";
            }
            return true;
        } catch (const std::exception& error) {
            message = error.what();
            return true;
        }
    }

    // What the layer refuses of the loom's values before it writes anything ("" for none).
    std::string_view ValuesRefused(const Loom* loom) const
    {
        if (loom != nullptr && OutOfIntRange(loom->Qty)) {
            return QtyOutOfRange;
        }
        if (loom != nullptr && IsSqlite() && !SqliteKeeps(loom->Price)) {
            return PriceNotKept;
        }
        return {};
    }

    // Runs a write of the loom's values (none for a delete or a lock); answers whether the
    // model takes it. `reason` is what the refusal of a write that must be refused says (""
    // for one that must be taken). In a transaction one of whose statements failed, every
    // write is refused; values the layer refuses are refused before anything is written; on
    // SQLite, while the other user's transaction holds the file, a write is refused at once,
    // saying so, unless it is refused before it writes (`beforeWriting`), and it is done
    // again once that transaction has ended. A statement the engine refuses inside a
    // transaction leaves it good for a rollback only.
    bool Write(int user, Model& model, const Loom* values, std::string_view reason, bool beforeWriting,
               const std::function<bool()>& action, std::string& answer, std::string& failure, bool& deferred)
    {
        bool ok = false;
        std::string message;
        const bool refused = Refused(action, ok, message) || !ok;
        const bool held = IsSqlite() && model.InWindow(user) && !beforeWriting;
        const std::string_view valuesRefused = ValuesRefused(values);
        const std::string_view expected = model.Failed(user) ? Poisoned
            : !valuesRefused.empty()                             ? valuesRefused
            : held                                               ? HeldByAnother
                                                                 : reason;
        deferred = expected == HeldByAnother && reason.empty();
        if (refused && model.Open[user] && (expected == CheckBroken || expected == HistoryCheckBroken)) {
            model.Open[user]->Failed = true;
        }
        if (expected.empty()) {
            answer = refused ? "refused: " + message : "taken";
            if (refused) {
                failure = "a write was refused: " + message;
            }
            return !refused;
        }
        answer = expected == HeldByAnother ? "refused while held" : "refused";
        if (!refused) {
            failure = "a write was answered true where it must be refused saying \"" + std::string(expected) + "\"";
        } else if (!Says(message, expected)) {
            failure = "a write was refused saying \"" + message + "\" where it must say \"" + std::string(expected)
                + "\"";
        }
        return false;
    }

    // Reads a record or a list: refused, saying so, for a date after today, and in a
    // transaction one of whose statements failed.
    static bool Read(const std::string& date, bool poisoned, const std::function<bool()>& action,
                     std::string& answer, std::string& failure, bool& found)
    {
        std::string message;
        const bool refused = Refused(action, found, message);
        if (date > Today || poisoned) {
            const std::string_view expected = date > Today ? AfterToday : Poisoned;
            answer = "refused";
            if (!refused || !Says(message, expected)) {
                failure = "a read for \"" + date + "\" was answered " + (refused ? "\"" + message + "\"" : "true")
                    + " where it must be refused saying \"" + std::string(expected) + "\"";
            }
            return false;
        }
        if (refused) {
            failure = "a read for " + date + " was refused: " + message;
            return false;
        }
        return true;
    }

    void Apply(const Step& step, RecordUser* (&users)[2], Model& model, std::unique_ptr<TDBGenericQuery> (&work)[2],
               std::string& answer, std::string& failure, int index, std::optional<int> again)
    {
        ++StepsRun;
        const int me = step.User;
        RecordUser& user = *users[me];
        const Stored view = model.ViewOf(me);
        const bool window = model.InWindow(me);
        // Rows not deleted, and not written by one user while the other's transaction is
        // open (their rows then differ between the engines until it ends).
        std::vector<int> live;
        for (const auto& [key, row] : view.Looms) {
            if (row.Deleted.empty() && !model.WindowLooms.contains(key) && !model.Apart.contains(key)) {
                live.push_back(key);
            }
        }
        const auto pickLive = [&](unsigned pick) -> std::optional<int> {
            if (again) {
                return view.Looms.contains(*again) && view.Looms.at(*again).Deleted.empty() ? again : std::nullopt;
            }
            if (live.empty()) {
                return std::nullopt;
            }
            return live[pick % live.size()];
        };
        // A write of this step that SQLite refused while the file was held: done again
        // when the transaction has ended.
        bool deferred = false;
        // From another thread, a write would wait for the other user's transaction on
        // SQLite (the busy timeout), which the sequences leave out; reads are answered at
        // once.
        const bool writes = step.What == Kind::Insert || step.What == Kind::Update || step.What == Kind::Delete
            || step.What == Kind::DeleteOnDate || step.What == Kind::SaveHistory || step.What == Kind::Lock
            || step.What == Kind::Unlock;
        if (threads_ && writes && window) {
            answer = "skipped";
            return;
        }
        const auto wrote = [&](int key) {
            if (window && !again) {
                model.WindowLooms.insert(key);
            }
            if (deferred) {
                deferred_.push_back({step, key});
            }
        };
        switch (step.What) {
        case Kind::Insert: {
            if (window && model.TouchedByOther(me, std::nullopt, true)) {
                answer = "skipped";
                return;
            }
            auto record = user.Loom();
            Loom loom;
            for (unsigned column = 0; column < 6; ++column) {
                SetColumn(*record, loom, column, (step.A >> (column * 4)) + step.B * column);
            }
            KeepTransactionsAlike(*record, loom, model.Open[me].has_value());
            // No draw while the engines would draw differently: in the window, in a
            // transaction whose statements are refused (PostgreSQL draws on a connection of
            // its own), or for an amount only PostgreSQL keeps.
            const bool apart = !SqliteKeeps(loom.Price);
            const std::optional<int> own =
                again ? again : window || model.Failed(me) || apart ? std::optional<int>(OwnKeys + index) : std::nullopt;
            if (own) {
                record->SetKeyValue(*own);
            }
            const bool apply = Write(me, model, &loom, loom.Qty < 0 ? CheckBroken : "", false,
                                     [&] { return record->Save(); }, answer, failure, deferred);
            if (own) {
                wrote(*own);
                if (apart) {
                    model.Apart.insert(*own);
                }
                answer = std::to_string(*own) + ":" + answer;
            }
            if (!apply) {
                return;
            }
            const int key = record->KeyValue();
            answer += " key " + std::to_string(key);
            if (!own) {
                if (model.Given.contains(key)) {
                    failure = "key " + std::to_string(key) + " was given out before";
                }
                model.Given.insert(key);
                if (model.Open[me]) {
                    model.Open[me]->DrewKey = true;
                }
                model.DrewAfterRollback = model.DrewAfterRollback || model.RolledBackDraw;
            } else if (key != *own) {
                failure = "the loom given key " + std::to_string(*own) + " was saved as " + std::to_string(key);
            }
            model.SetLoom(me, key, Row{loom, {}});
            return;
        }
        case Kind::Update:
        case Kind::Delete:
        case Kind::DeleteOnDate:
        case Kind::SaveHistory: {
            const std::optional<int> key = pickLive(step.A);
            if (!key || model.TouchedByOther(me, key, false)) {
                answer = "skipped";
                return;
            }
            auto record = user.Loom();
            if (model.Failed(me)) {
                bool found = false;
                Read("", true, [&] { return record->Load(*key); }, answer, failure, found);
                answer = std::to_string(*key) + ":" + answer;
                return;
            }
            if (!record->Load(*key)) {
                failure = "loom " + std::to_string(*key) + " did not load for its change";
                return;
            }
            Row row = view.Looms.at(*key);
            Periods periods = view.History.contains(*key) ? view.History.at(*key) : Periods();
            // Mostly the first date after the loom's latest period, so that periods follow
            // each other; else any, which may be refused.
            const ChangeDate* date = &ChangeDates[step.C % ChangeDates.size()];
            if (step.C % 4 != 0 && !periods.empty()) {
                for (const ChangeDate& later : ChangeDates) {
                    if (later.On > periods.back().Start) {
                        date = &later;
                        break;
                    }
                }
            }
            if ((step.What == Kind::DeleteOnDate || step.What == Kind::SaveHistory) && !again) {
                model.ChangeDays.insert(model.ChangeDays.end(), {date->Before, date->On, date->After});
            }
            bool apply = false;
            switch (step.What) {
            case Kind::Update:
                SetColumns(*record, row.Values, step.B, step.C);
                KeepTransactionsAlike(*record, row.Values, model.Open[me].has_value());
                // Values the row holds already: a save with nothing to write.
                apply = Write(me, model, &row.Values, row.Values.Qty < 0 ? CheckBroken : "", !record->IsModified(),
                              [&] { return record->Save(); }, answer, failure, deferred);
                if (!SqliteKeeps(row.Values.Price)) {
                    model.Apart.insert(*key);
                }
                break;
            case Kind::Delete:
                apply =
                    Write(me, model, nullptr, "", false, [&] { return record->Delete(); }, answer, failure, deferred);
                break;
            case Kind::DeleteOnDate: {
                // Saved to history for the date first (when the table keeps deletes in
                // history); the row stays, deleted on the date.
                const bool saved = !historyOnDelete_ || SaveToHistory(periods, *date, row.Values);
                row.Deleted = date->On;
                apply = Write(me, model, nullptr, saved ? "" : HistoryExists, !saved,
                              [&] { return record->Delete(date->On); }, answer, failure, deferred);
                break;
            }
            default: {
                // The record's values as they are now go into the period, not into the row.
                Loom changed = row.Values;
                SetColumns(*record, changed, step.B, step.C >> 8);
                KeepTransactionsAlike(*record, changed, model.Open[me].has_value());
                const bool saved = SaveToHistory(periods, *date, changed);
                // The values are asked before anything is written, the test for the date
                // included: a refusal leaves the latest period as it was.
                apply = Write(me, model, &changed,
                              !saved ? HistoryExists : changed.Qty < 0 ? HistoryCheckBroken : "",
                              !saved, [&] { return record->SaveToHistory(date->On); }, answer, failure, deferred);
                if (!SqliteKeeps(changed.Price)) {
                    model.Apart.insert(*key);
                }
                break;
            }
            }
            wrote(*key);
            if (model.Open[me]) {
                model.Open[me]->Tried.insert(*key);
            }
            answer = std::to_string(*key) + ":" + answer;
            if (apply) {
                model.SetLoom(me, *key, step.What == Kind::Delete ? std::nullopt : std::optional<Row>(row));
                model.SetHistory(me, *key, periods);
            }
            return;
        }
        case Kind::Load: {
            // A loom the user sees (outside the window), or a key that may have none
            // (erased, never made, or another's uncommitted).
            std::vector<int> known;
            for (const auto& [key, row] : view.Looms) {
                if (!model.WindowLooms.contains(key) && !model.Apart.contains(key)) {
                    known.push_back(key);
                }
            }
            const bool seen = !known.empty() && step.B % 3 != 0;
            const int key = seen ? known[step.A % known.size()] : static_cast<int>(step.A % 12) + 1;
            const std::string date = model.ReadDate(step.C);
            auto record = user.Loom();
            bool found = false;
            if (!Read(date, model.Failed(me), [&] { return record->Load(key, date); }, answer, failure, found)) {
                return;
            }
            answer = std::to_string(key) + ":" + (found ? LoomTextOf(*record) : "absent");
            const std::optional<Loom> expected = FoundOn(view, key, date);
            const std::string wanted = std::to_string(key) + ":" + (expected ? expected->Text() : "absent");
            if (answer != wanted) {
                failure = "load of loom " + std::to_string(key) + " for \"" + date + "\" gave " + answer
                    + " where the model has " + wanted;
            }
            return;
        }
        case Kind::List: {
            const std::string date = model.ReadDate(step.A);
            LoomList list(user.info.DefaultSession());
            list.order = "ID";
            bool found = false;
            if (!Read(date, model.Failed(me), [&] { return list.LoadCondition("", date); }, answer, failure, found)) {
                return;
            }
            std::set<int> keys;
            for (const auto& [key, row] : view.Looms) {
                keys.insert(key);
            }
            for (const auto& [key, periods] : view.History) {
                keys.insert(key);
            }
            std::string wanted;
            for (const int key : keys) {
                // Without a date the list holds the rows as they stand, deleted ones too.
                const std::optional<Loom> loom = date.empty() && view.Looms.contains(key)
                    ? std::optional<Loom>(view.Looms.at(key).Values)
                    : FoundOn(view, key, date);
                if (loom) {
                    wanted += std::to_string(key) + ":" + loom->Text() + "\n";
                }
            }
            for (int i = 0; i < list.Count(); ++i) {
                auto& record = dynamic_cast<TDBGenericAccessInternal&>(*list.Items(i));
                answer += std::to_string(record.KeyValue()) + ":" + LoomTextOf(record) + "\n";
            }
            if (answer != wanted) {
                failure = "the list for \"" + date + "\" holds\n" + answer + "where the model has\n" + wanted;
            }
            return;
        }
        case Kind::Begin:
            // One open transaction at a time: a second writer's BEGIN would wait on SQLite.
            if (model.Open[0] || model.Open[1]) {
                answer = "skipped";
                return;
            }
            work[me] = std::make_unique<TDBGenericQuery>(user.info, nullptr, true);
            model.Open[me] = Pending();
            answer = "begun";
            return;
        case Kind::Commit:
        case Kind::Rollback:
            if (!model.Open[me]) {
                answer = "skipped";
                return;
            }
            if (step.What == Kind::Commit && model.Failed(me)) {
                // Refused, and rolled back.
                std::string message;
                bool ok = false;
                if (!Refused([&] { TDBGenericQuery::ReleaseCommit(work[me]); return true; }, ok, message)) {
                    failure = "the commit of a transaction with a failed statement was taken";
                }
                work[me].reset();
                model.RolledBackDraw = model.RolledBackDraw || model.Open[me]->DrewKey;
                model.Open[me].reset();
            } else if (step.What == Kind::Commit) {
                TDBGenericQuery::ReleaseCommit(work[me]);
                model.Commit(me);
            } else {
                TDBGenericQuery::ReleaseRollback(work[me]);
                model.RolledBackDraw = model.RolledBackDraw || model.Open[me]->DrewKey;
                model.Open[me].reset();
            }
            answer = KindName(step.What);
            DoDeferred(users, model, work, failure, index);
            model.WindowLooms.clear();
            model.WindowLocks.clear();
            return;
        case Kind::Lock:
        case Kind::Unlock: {
            const std::string key = LockKeys[step.A % LockKeys.size()];
            if (model.TouchedByOther(me, std::nullopt, true) || (!again && model.WindowLocks.contains(key))) {
                answer = "skipped";
                return;
            }
            const auto held = view.Locks.find(key);
            const bool mine = held != view.Locks.end() && held->second.User == me;
            const bool others = held != view.Locks.end() && !mine;
            if (step.What == Kind::Unlock && !mine) {
                answer = "skipped";
                return;
            }
            if (model.Open[me]) {
                model.Open[me]->Locked = true;
            }
            int count = -1;
            const bool lock = step.What == Kind::Lock;
            const bool apply = Write(
                me, model, nullptr, others ? "The record or table has been locked by another user." : "", others,
                [&] {
                    count = lock ? user.info.LockRecord("Looms", key) : user.info.UnlockRecord("Looms", key);
                    return true;
                },
                answer, failure, deferred);
            if (window && !again) {
                model.WindowLocks.insert(key);
            }
            if (deferred) {
                deferred_.push_back({step, 0});
            }
            if (!apply) {
                return;
            }
            const int before = mine ? held->second.Count : 0;
            const int after = lock ? before + 1 : before - 1;
            answer += " " + std::to_string(count);
            if (count != after) {
                failure = std::string(lock ? "lock" : "unlock") + " of " + key + " answered " + std::to_string(count)
                    + " where the model counts " + std::to_string(after);
            }
            model.SetLock(me, key, after > 0 ? std::optional<Held>(Held{me, after}) : std::nullopt);
            return;
        }
        }
    }

    // The writes SQLite refused while the transaction that has just ended held the file,
    // done again in their order, as PostgreSQL did them at once.
    void DoDeferred(RecordUser* (&users)[2], Model& model, std::unique_ptr<TDBGenericQuery> (&work)[2],
                    std::string& failure, int index)
    {
        std::vector<std::pair<Step, int>> deferred;
        deferred.swap(deferred_);
        for (const auto& [step, key] : deferred) {
            std::string answer;
            Apply(step, users, model, work, answer, failure, index, key);
            if (!failure.empty()) {
                failure = "done again once the transaction ended, " + Describe(step) + ": " + failure;
                return;
            }
        }
    }

    TestEngine engine_;
    bool historyOnDelete_;
    bool threads_;
    std::vector<std::pair<Step, int>> deferred_;
};

// The kind of a failure: its text up to the first number or line break ("key ", "the
// engine holds", "load of loom ").
std::string KindOfFailure(const std::string& failure)
{
    return failure.substr(0, failure.find_first_of("0123456789\n"));
}

// Delta debugging: the shortest sequence found that still fails on the engine in the same
// kind of way.
std::vector<Step> Shrunk(TestEngine engine, unsigned seed, std::vector<Step> steps, int failedStep,
                         const std::string& failure)
{
    steps.resize(static_cast<std::size_t>(failedStep) + 1);
    ModelReplay replay(engine, seed);
    for (std::size_t chunk = steps.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start < steps.size();) {
            std::vector<Step> shorter(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(start));
            const std::size_t end = std::min(steps.size(), start + chunk);
            shorter.insert(shorter.end(), steps.begin() + static_cast<std::ptrdiff_t>(end), steps.end());
            const Outcome outcome = replay.Run(shorter);
            if (!outcome.Failure.empty() && KindOfFailure(outcome.Failure) == KindOfFailure(failure)) {
                shorter.resize(static_cast<std::size_t>(outcome.FailedStep) + 1);
                steps = shorter;
            } else {
                start += chunk;
            }
        }
    }
    return steps;
}

std::string Listing(const std::vector<Step>& steps)
{
    std::string text;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        text += "  " + std::to_string(i) + ": " + Describe(steps[i]) + "\n";
    }
    return text;
}

int EnvironmentNumber(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    int number = 0;
    return value != nullptr && fw::TryStrToInt(value, number) && number > 0 ? number : fallback;
}

} // namespace

// Runs on both engines in one test, so that their answers can be compared step by step.
TEST(ModelRunTest, TwoUsersSequencesAgreeWithTheModelOnBothEnginesAndWithEachOther)
{
    const int seeds = EnvironmentNumber("TAVELIN_MODEL_SEEDS", 6);
    const int length = EnvironmentNumber("TAVELIN_MODEL_STEPS", 50);
    const int only = EnvironmentNumber("TAVELIN_SEED", 0);
    int steps = 0;
    bool drewAfterRollback = false;
    const auto started = std::chrono::steady_clock::now();
    for (int n = 0; n < seeds; ++n) {
        const auto seed = static_cast<unsigned>(only > 0 ? only : 4501 + n);
        const std::vector<Step> sequence = RandomSteps(seed, length);
        Outcome outcomes[2];
        const TestEngine engines[2] = {TestEngine::Sqlite, TestEngine::Postgres};
        for (int e = 0; e < 2; ++e) {
            ModelReplay replay(engines[e], seed);
            try {
                outcomes[e] = replay.Run(sequence);
            } catch (const std::exception& error) {
                FAIL() << error.what();
            }
            steps += replay.StepsRun;
            if (!outcomes[e].Failure.empty()) {
                const std::vector<Step> shortest =
                    Shrunk(engines[e], seed, sequence, outcomes[e].FailedStep, outcomes[e].Failure);
                const Outcome again = ModelReplay(engines[e], seed).Run(shortest);
                ADD_FAILURE() << (e == 0 ? "SQLite" : "PostgreSQL") << ", seed " << seed << " (TAVELIN_SEED=" << seed
                              << " replays it), step " << outcomes[e].FailedStep << ": " << outcomes[e].Failure
                              << "\nThe shortest sequence that still fails (" << shortest.size() << " steps):\n"
                              << Listing(shortest) << "It fails so: " << again.Failure;
            }
        }
        // The same answers on every step; SQLite's refusal of a write while the file is
        // held is the one difference allowed.
        const std::size_t common = std::min(outcomes[0].Answers.size(), outcomes[1].Answers.size());
        for (std::size_t i = 0; i < common; ++i) {
            if (outcomes[0].Answers[i] != outcomes[1].Answers[i] && outcomes[0].Answers[i] != "refused while held") {
                ADD_FAILURE() << "seed " << seed << ", step " << i << " (" << Describe(sequence[i])
                              << "): SQLite answered\n" << outcomes[0].Answers[i] << "\nPostgreSQL answered\n"
                              << outcomes[1].Answers[i] << "\nThe steps up to it:\n"
                              << Listing(std::vector<Step>(sequence.begin(), sequence.begin() + static_cast<std::ptrdiff_t>(i) + 1));
                break;
            }
        }
        drewAfterRollback = drewAfterRollback || outcomes[0].DrewAfterRollback;
    }
    // The run reaches what it exists for: a key drawn after one drawn in a transaction that
    // was rolled back.
    if (only == 0) {
        EXPECT_TRUE(drewAfterRollback) << "no seed drew a key after a rolled-back transaction had drawn one";
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "model run: " << steps << " steps in " << seconds << " s, " << (seconds > 0 ? steps / seconds : 0)
              << " steps a second\n";
}
