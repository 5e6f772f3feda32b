#include <gtest/gtest.h>

#include <chrono>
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
#include <vector>

#include "framework/core/datetime.h"
#include "framework/core/strings.h"
#include "framework/db/db_field_value.h"
#include "record_support.h"

// Two users work on one database through the layer's public interface, in seeded random
// sequences: looms inserted with edge values of every column kind, changed, deleted, loaded
// and listed for a date, locks taken and given back, host transactions committed and rolled
// back. After every step what the engine holds (read on a connection of its own) and every
// answer a user got are checked against a model of what must be stored, and the answers of
// SQLite and PostgreSQL are compared. A failure prints its seed and the shortest sequence
// that still fails, found by replaying shorter ones on fresh tables.
//
// What the model expects is PostgreSQL's behaviour: a user's work joins his own transaction
// only; another user reads committed rows only. SQLite may refuse a user's write at once
// while the other user's transaction holds the file; then nothing of that write is kept.
// A key is never given out twice, not even one whose transaction was rolled back.
//
// TAVELIN_MODEL_SEEDS and TAVELIN_MODEL_STEPS make a longer run (test.sh runs one beside
// the fuzzers); TAVELIN_SEED replays one seed.

namespace {

const std::string Today = "20240630";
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
// Qty: -1 breaks the table's CHECK, so a save of it is refused on both engines.
const std::vector<std::int64_t> Quantities{0, 1, 7, 2147483647, -1};
const std::vector<std::int64_t> Prices{0, 1, -1, 125000, 123456789, 3999999999999999, -3999999999999999};
// Width is a REAL column: single precision on PostgreSQL, so values it holds exactly.
const std::vector<double> Widths{0.0, 0.5, -2.25, 1024.125, 1e10, 16777216.0};
const std::vector<fw::DateTime> Moments{
    fw::ComposeDateTime(fw::EncodeDate(2024, 2, 29), fw::EncodeTime(12, 34, 56)),
    fw::EncodeDate(1900, 3, 1),
    fw::ComposeDateTime(fw::EncodeDate(9999, 12, 31), fw::EncodeTime(23, 59, 59)),
    fw::ComposeDateTime(fw::EncodeDate(1970, 1, 1), fw::EncodeTime(0, 0, 1)),
};
const std::vector<std::string> LockKeys{"1", "2", "3", Mark + "4"};

enum class Kind { Insert, Update, Delete, Load, List, Begin, Commit, Rollback, Lock, Unlock, LoadPast };
const char* KindName(Kind kind)
{
    static const char* names[] = {"insert", "update", "delete", "load",   "list",
                                  "begin",  "commit", "rollback", "lock", "unlock", "load-past"};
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
    const std::vector<std::pair<Kind, int>> weights{{Kind::Insert, 5}, {Kind::Update, 5}, {Kind::Delete, 1},
                                                    {Kind::Load, 3},   {Kind::List, 2},   {Kind::Begin, 2},
                                                    {Kind::Commit, 1}, {Kind::Rollback, 1}, {Kind::Lock, 2},
                                                    {Kind::Unlock, 2}, {Kind::LoadPast, 2}};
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

struct Held {
    int User = 0;
    int Count = 0;
};

// What is stored: live looms by key, and the locks by key text.
struct Stored {
    std::map<int, Loom> Looms;
    std::map<std::string, Held> Locks;
};

// The changes of one open transaction: a loom (none when deleted) and a lock (none when
// given back) by key.
struct Pending {
    std::map<int, std::optional<Loom>> Looms;
    std::map<std::string, std::optional<Held>> Locks;
    // A key was drawn: the draw's lock of the key name is a row of the lock table written
    // in this transaction, which another user's draw of the name waits for.
    bool DrewKey = false;
    // A lock or unlock was tried, refused or not: the same for the lock table's rows of the
    // table.
    bool Locked = false;
};

class Model {
public:
    Stored Committed;
    std::optional<Pending> Open[2];
    // Every key a save was answered with.
    std::set<int> Given;

    Stored ViewOf(int user) const
    {
        Stored view = Committed;
        if (Open[user]) {
            for (const auto& [key, loom] : Open[user]->Looms) {
                if (loom) {
                    view.Looms[key] = *loom;
                } else {
                    view.Looms.erase(key);
                }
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
    void SetLoom(int user, int key, std::optional<Loom> loom)
    {
        if (Open[user]) {
            Open[user]->Looms[key] = std::move(loom);
        } else if (loom) {
            Committed.Looms[key] = *loom;
        } else {
            Committed.Looms.erase(key);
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
    // engine would keep this user waiting for it, which the sequences leave out. (The lock
    // table's statements of one table are serialised by a lock that a transaction holds to
    // its end, so another user's lock of any key of the table waits.)
    bool TouchedByOther(int user, std::optional<int> loom, bool lock) const
    {
        const auto& other = Open[1 - user];
        return other && ((loom && other->Looms.contains(*loom)) || (lock && other->Locked));
    }
    void Commit(int user)
    {
        const Pending pending = *Open[user];
        Open[user].reset();
        for (const auto& [key, loom] : pending.Looms) {
            SetLoom(user, key, loom);
        }
        for (const auto& [key, held] : pending.Locks) {
            SetLock(user, key, held);
        }
    }
};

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
    for (const auto& [key, loom] : stored.Looms) {
        text += std::to_string(key) + ":" + loom.Text() + "\n";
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
    // The answer of every step, for the comparison of the engines.
    std::vector<std::string> Answers;
    // The first step at which SQLite refused a write that PostgreSQL takes; -1 for none.
    int FirstRefusal = -1;
};

class ModelReplay {
public:
    ModelReplay(TestEngine engine) : engine_(engine) {}

    Outcome Run(const std::vector<Step>& steps)
    {
        Outcome outcome;
        TestDatabase db(engine_);
        CreateRecordTables(db);
        RecordUser alice(db, "alice");
        RecordUser bob(db, "bob");
        RecordUser* users[2] = {&alice, &bob};
        for (RecordUser* user : users) {
            user->info.OnGetSystemDate = [today = fw::EncodeDate(2024, 6, 30)](TDBGenericInfo&) { return today; };
        }
        auto neutral = db.Connect();
        Model model;
        std::unique_ptr<TDBGenericQuery> work[2];
        for (std::size_t i = 0; i < steps.size() && outcome.Failure.empty(); ++i) {
            std::string answer;
            std::string failure;
            try {
                Apply(steps[i], *users[steps[i].User], model, work, answer, failure, outcome, static_cast<int>(i));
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
            outcome.Answers.push_back(answer);
            if (!failure.empty()) {
                outcome.Failure = failure;
                outcome.FailedStep = static_cast<int>(i);
            }
        }
        for (auto& open : work) {
            if (open) {
                TDBGenericQuery::ReleaseRollback(open);
            }
        }
        return outcome;
    }

    int StepsRun = 0;

private:
    bool IsSqlite() const { return engine_ == TestEngine::Sqlite; }

    static std::string ReadStored(fw::db::Connection& connection)
    {
        Stored stored;
        fw::db::Query query;
        query.SetConnection(&connection);
        query.SetText("SELECT ID, Name, Qty, Price, Width, Active, Made FROM Looms WHERE DeleteDate = '' ORDER BY ID");
        query.Open();
        for (; !query.Eof(); query.Next()) {
            Loom loom;
            loom.Name = query.Fields(1).AsString();
            loom.Qty = query.Fields(2).AsLargeInt();
            loom.Price = query.Fields(3).AsCurrency();
            loom.Width = query.Fields(4).AsFloat();
            loom.Active = query.Fields(5).AsBoolean();
            loom.Made = query.Fields(6).AsDateTime();
            stored.Looms[query.Fields(0).AsInteger()] = loom;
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
            loom.Qty = Quantities[pick % Quantities.size()];
            record.SetInteger("Qty", loom.Qty);
            break;
        case 2:
            loom.Price = Prices[pick % Prices.size()];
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

    // A statement that fails inside a transaction leaves it good for a rollback only (so
    // PostgreSQL has it): inside one, no value the table refuses is written.
    static void KeepTransactionWhole(TDBGenericAccessInternal& record, Loom& loom, bool open)
    {
        if (open && loom.Qty < 0) {
            loom.Qty = 0;
            record.SetInteger("Qty", 0);
        }
    }

    // What SQLite's refusal of a write says while another user's transaction holds the file.
    static constexpr std::string_view HeldByAnother = "the database is held by another transaction";

    template <class Action>
    static bool Refused(Action action, bool& answer, std::string& message)
    {
        try {
            answer = action();
            return false;
        } catch (const std::exception& error) {
            message = error.what();
            return true;
        }
    }

    // Runs a write; answers whether it is to be applied to the model. A write may be
    // refused when it must be (`mustRefuse`), or on SQLite while the other user's
    // transaction is open; in every other case it must succeed.
    bool Write(int user, const Model& model, bool mustRefuse, const std::function<bool()>& action,
               std::string& answer, std::string& failure, Outcome& outcome, int index)
    {
        bool ok = false;
        std::string message;
        const bool refused = Refused(action, ok, message) || !ok;
        const bool otherOpen = model.Open[1 - user].has_value();
        if (mustRefuse) {
            answer = refused ? "refused" : "taken";
            if (!refused) {
                failure = "a write that breaks the table's CHECK was answered true";
            }
            // SQLite refused it for the held file before drawing a key, where PostgreSQL drew
            // one and then met the CHECK: the engines' keys part from here.
            if (refused && IsSqlite() && otherOpen && message.find(HeldByAnother) != std::string::npos
                && outcome.FirstRefusal < 0) {
                outcome.FirstRefusal = index;
            }
            return false;
        }
        if (refused && IsSqlite() && otherOpen) {
            answer = "refused while held";
            if (outcome.FirstRefusal < 0) {
                outcome.FirstRefusal = index;
            }
            return false;
        }
        answer = refused ? "refused: " + message : "taken";
        if (refused) {
            failure = "a write was refused: " + message;
        }
        return !refused;
    }

    void Apply(const Step& step, RecordUser& user, Model& model, std::unique_ptr<TDBGenericQuery> (&work)[2],
               std::string& answer, std::string& failure, Outcome& outcome, int index)
    {
        ++StepsRun;
        const int me = step.User;
        const Stored view = model.ViewOf(me);
        std::vector<int> live;
        for (const auto& [key, loom] : view.Looms) {
            live.push_back(key);
        }
        const auto pickLive = [&](unsigned pick) -> std::optional<int> {
            if (live.empty()) {
                return std::nullopt;
            }
            return live[pick % live.size()];
        };
        switch (step.What) {
        case Kind::Insert: {
            if (model.Open[1 - me] && model.Open[1 - me]->DrewKey) {
                answer = "skipped";
                return;
            }
            if (model.Open[me]) {
                model.Open[me]->DrewKey = true;
            }
            auto record = user.Loom();
            Loom loom;
            for (unsigned column = 0; column < 6; ++column) {
                SetColumn(*record, loom, column, (step.A >> (column * 4)) + step.B * column);
            }
            KeepTransactionWhole(*record, loom, model.Open[me].has_value());
            const bool apply = Write(me, model, loom.Qty < 0, [&] { return record->Save(); }, answer, failure,
                                     outcome, index);
            if (apply) {
                const int key = record->KeyValue();
                answer += " key " + std::to_string(key);
                if (model.Given.contains(key)) {
                    failure = "key " + std::to_string(key) + " was given out before";
                }
                model.Given.insert(key);
                model.SetLoom(me, key, loom);
            }
            return;
        }
        case Kind::Update:
        case Kind::Delete: {
            const std::optional<int> key = pickLive(step.A);
            if (!key || model.TouchedByOther(me, key, false)) {
                answer = "skipped";
                return;
            }
            auto record = user.Loom();
            if (!record->Load(*key)) {
                failure = "loom " + std::to_string(*key) + " did not load for its change";
                return;
            }
            Loom loom = view.Looms.at(*key);
            if (step.What == Kind::Delete) {
                if (Write(me, model, false, [&] { return record->Delete(); }, answer, failure, outcome, index)) {
                    model.SetLoom(me, *key, std::nullopt);
                }
                return;
            }
            SetColumn(*record, loom, step.B, step.C);
            KeepTransactionWhole(*record, loom, model.Open[me].has_value());
            if (Write(me, model, loom.Qty < 0, [&] { return record->Save(); }, answer, failure, outcome, index)) {
                model.SetLoom(me, *key, loom);
            }
            return;
        }
        case Kind::Load: {
            // A live loom, or one that is not (deleted, never made, or another's uncommitted).
            const bool alive = !live.empty() && step.B % 3 != 0;
            const int key = alive ? *pickLive(step.A) : static_cast<int>(step.A % 12) + 1;
            auto record = user.Loom();
            const bool found = record->Load(key, Today);
            answer = found ? LoomTextOf(*record) : "absent";
            const auto expected = view.Looms.find(key);
            const std::string wanted = expected != view.Looms.end() ? expected->second.Text() : "absent";
            if (answer != wanted) {
                failure = "load of loom " + std::to_string(key) + " gave " + answer + " where the model has " + wanted;
            }
            return;
        }
        case Kind::LoadPast: {
            // Half a year back: a live loom has no periods (none is saved to history but by
            // a delete, and keys are not given twice), so it is read as it is now; a deleted
            // one has no period that reaches back so far, and is not found.
            const int key = static_cast<int>(step.A % 12) + 1;
            auto record = user.Loom();
            const bool found = record->Load(key, "20240101");
            answer = found ? LoomTextOf(*record) : "absent";
            const auto now = view.Looms.find(key);
            const std::string wanted = now != view.Looms.end() ? now->second.Text() : "absent";
            if (answer != wanted) {
                failure = "load of loom " + std::to_string(key) + " for 20240101 gave " + answer
                    + " where the model has " + wanted;
            }
            return;
        }
        case Kind::List: {
            LoomList list(user.info.DefaultSession());
            list.order = "ID";
            list.LoadCondition("", Today);
            std::string wanted;
            for (const auto& [key, loom] : view.Looms) {
                wanted += std::to_string(key) + ":" + loom.Text() + "\n";
            }
            for (int i = 0; i < list.Count(); ++i) {
                auto& record = dynamic_cast<TDBGenericAccessInternal&>(*list.Items(i));
                answer += std::to_string(record.KeyValue()) + ":" + LoomTextOf(record) + "\n";
            }
            if (answer != wanted) {
                failure = "the list holds\n" + answer + "where the model has\n" + wanted;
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
            if (step.What == Kind::Commit) {
                TDBGenericQuery::ReleaseCommit(work[me]);
                model.Commit(me);
            } else {
                TDBGenericQuery::ReleaseRollback(work[me]);
                model.Open[me].reset();
            }
            answer = KindName(step.What);
            return;
        case Kind::Lock:
        case Kind::Unlock: {
            const std::string key = LockKeys[step.A % LockKeys.size()];
            if (model.TouchedByOther(me, std::nullopt, true)) {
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
                me, model, others,
                [&] {
                    count = lock ? user.info.LockRecord("Looms", key) : user.info.UnlockRecord("Looms", key);
                    return true;
                },
                answer, failure, outcome, index);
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

    TestEngine engine_;
};

// The kind of a failure: its text up to the first number or line break ("key ", "the
// engine holds", "load of loom ").
std::string KindOfFailure(const std::string& failure)
{
    return failure.substr(0, failure.find_first_of("0123456789\n"));
}

// Delta debugging: the shortest sequence found that still fails on the engine in the same
// kind of way.
std::vector<Step> Shrunk(TestEngine engine, std::vector<Step> steps, int failedStep, const std::string& failure)
{
    steps.resize(static_cast<std::size_t>(failedStep) + 1);
    ModelReplay replay(engine);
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
    const int seeds = EnvironmentNumber("TAVELIN_MODEL_SEEDS", 4);
    const int length = EnvironmentNumber("TAVELIN_MODEL_STEPS", 40);
    const int only = EnvironmentNumber("TAVELIN_SEED", 0);
    int steps = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int n = 0; n < seeds; ++n) {
        const auto seed = static_cast<unsigned>(only > 0 ? only : 4501 + n);
        const std::vector<Step> sequence = RandomSteps(seed, length);
        Outcome outcomes[2];
        const TestEngine engines[2] = {TestEngine::Sqlite, TestEngine::Postgres};
        for (int e = 0; e < 2; ++e) {
            ModelReplay replay(engines[e]);
            try {
                outcomes[e] = replay.Run(sequence);
            } catch (const std::exception& error) {
                FAIL() << error.what();
            }
            steps += replay.StepsRun;
            if (!outcomes[e].Failure.empty()) {
                const std::vector<Step> shortest = Shrunk(engines[e], sequence, outcomes[e].FailedStep, outcomes[e].Failure);
                const Outcome again = ModelReplay(engines[e]).Run(shortest);
                ADD_FAILURE() << (e == 0 ? "SQLite" : "PostgreSQL") << ", seed " << seed << " (TAVELIN_SEED=" << seed
                              << " replays it), step " << outcomes[e].FailedStep << ": " << outcomes[e].Failure
                              << "\nThe shortest sequence that still fails (" << shortest.size() << " steps):\n"
                              << Listing(shortest) << "It fails so: " << again.Failure;
            }
        }
        // The same answers up to the first write SQLite refused, or the first failure.
        std::size_t common = std::min(outcomes[0].Answers.size(), outcomes[1].Answers.size());
        if (outcomes[0].FirstRefusal >= 0) {
            common = std::min(common, static_cast<std::size_t>(outcomes[0].FirstRefusal));
        }
        for (std::size_t i = 0; i < common; ++i) {
            if (outcomes[0].Answers[i] != outcomes[1].Answers[i]) {
                ADD_FAILURE() << "seed " << seed << ", step " << i << " (" << Describe(sequence[i])
                              << "): SQLite answered\n" << outcomes[0].Answers[i] << "\nPostgreSQL answered\n"
                              << outcomes[1].Answers[i] << "\nThe steps up to it:\n"
                              << Listing(std::vector<Step>(sequence.begin(), sequence.begin() + static_cast<std::ptrdiff_t>(i) + 1));
                break;
            }
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "model run: " << steps << " steps in " << seconds << " s, " << (seconds > 0 ? steps / seconds : 0)
              << " steps a second\n";
}
