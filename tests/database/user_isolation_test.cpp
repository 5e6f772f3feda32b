#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "record_support.h"

// Two users on one thread, each with his own settings component and connections, while one
// of them holds a transaction of the host's open: the other reads only what is committed,
// and what he writes is either his for good or refused at once, never answered as done and
// then undone by the first user's rollback.

namespace {

// What one of Bob's operations answered: done, or the messages of the error it raised.
struct Outcome {
    bool Done = false;
    std::vector<std::string> Messages;
    std::chrono::milliseconds Took{0};

    bool Says(const std::string& text) const
    {
        for (const std::string& message : Messages) {
            if (message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

template <class Action>
Outcome Attempt(Action action)
{
    Outcome outcome;
    const auto start = std::chrono::steady_clock::now();
    try {
        outcome.Done = action();
    } catch (const TGenericException& error) {
        for (int i = 0; i < error.InfoCount(); ++i) {
            outcome.Messages.push_back(error.GetInfo(i)->Message);
        }
    }
    outcome.Took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return outcome;
}

// Ends the run when the test outlives the limit: a wait that never ends fails instead of
// hanging the suite.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : thread_([this, limit] {
              std::unique_lock lock(mutex_);
              if (!ended_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fputs("Watchdog: the test waits for ever.\n", stderr);
                  std::abort();
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

class UserIsolationTest : public RecordEngineTest {
protected:
    void SetUp() override
    {
        RecordEngineTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        bob = std::make_unique<RecordUser>(Db(), "bob");
        SetToday(2024, 6, 30);
        bob->info.OnGetSystemDate = alice->info.OnGetSystemDate;
        Db().Execute({"INSERT INTO Looms (ID, Name, Qty) VALUES (1, 'Warp', 1)",
                      "INSERT INTO Looms (ID, Name, Qty) VALUES (2, 'Weft', 2)",
                      "INSERT INTO Key_Registry (KeyName, LastValue) VALUES ('LOOM', 10)"});
    }
    void TearDown() override
    {
        bob.reset();
        RecordEngineTest::TearDown();
        for (const std::string& alias : hostAliases) {
            fw::db::RemoveAlias(alias);
        }
    }

    // Bob again, through an alias to the test's database as a host sets one up: the file, or
    // the database with the schema as search path, and no lock timeout of its own besides the
    // alias's wait (its default when none is given).
    void BobThroughHostAlias(int waitMs = fw::db::AliasDefinition().BusyTimeoutMs)
    {
        auto definition = *fw::db::FindAlias(Db().Alias());
        definition.StartupStatements.resize(IsPostgres() ? 1 : 0);
        definition.BusyTimeoutMs = waitMs;
        hostAliases.push_back(Db().Alias() + "_host" + std::to_string(waitMs));
        fw::db::RegisterAlias(hostAliases.back(), definition);
        bob->connection.Close();
        bob->connection.SetAliasName(hostAliases.back());
        bob->info.SetDBAlias(hostAliases.back());
    }
    // Bob renames loom 1 and saves it.
    Outcome BobRenames()
    {
        auto loom = bob->Loom();
        return Attempt([&] {
            if (!loom->Load(1)) {
                return false;
            }
            loom->SetText("Name", "Bob's");
            return loom->Save();
        });
    }

    // A transaction of the host's on Alice's default session.
    std::unique_ptr<TDBGenericQuery> AliceBegins()
    {
        return std::make_unique<TDBGenericQuery>(alice->info, nullptr, true);
    }
    static void Run(TDBGenericQuery& work, const std::string& statement)
    {
        work.SQL().Clear();
        work.SQL().Add(statement);
        work.ExecSQL();
    }
    // What Bob finds for the key on the day: its Name, or "absent".
    std::string BobFinds(int key, const std::string& date = "20240630")
    {
        auto loom = bob->Loom();
        return loom->Load(key, date) ? loom->AsText("Name") : "absent";
    }
    // Carol, on a thread of her own as another process would be, holds a transaction of the
    // host's open (having renamed loom 1 and locked loom 7 in it when asked) while the work
    // runs on this one.
    template <class Work>
    void WhileCarolHolds(bool writes, Work work)
    {
        std::promise<void> begun;
        std::promise<void> done;
        auto carol = std::async(std::launch::async, [&, this] {
            LayerUser user(Db(), "carol");
            std::unique_ptr<TDBGenericQuery> held;
            try {
                held = std::make_unique<TDBGenericQuery>(user.info, nullptr, true);
                if (writes) {
                    Run(*held, "UPDATE Looms SET Name = 'Carol''s' WHERE ID = 1");
                    user.info.LockRecord("Looms", "7");
                }
            } catch (...) {
                begun.set_exception(std::current_exception());
                return;
            }
            begun.set_value();
            done.get_future().wait();
            TDBGenericQuery::ReleaseRollback(held);
        });
        struct Release {
            std::promise<void>& done;
            ~Release() { done.set_value(); }
        };
        {
            const Release release{done};
            begun.get_future().get();
            work();
        }
        carol.get();
    }

    std::unique_ptr<RecordUser> bob;
    std::vector<std::string> hostAliases;
};

} // namespace

TEST_P(UserIsolationTest, AnotherUserReadsOnlyWhatIsCommittedWhileATransactionIsOpen)
{
    auto work = AliceBegins();
    Run(*work, "INSERT INTO Looms (ID, Name) VALUES (3, 'Open')");
    Run(*work, "UPDATE Looms SET Name = 'Changed' WHERE ID = 1");
    Run(*work, "DELETE FROM Looms WHERE ID = 2");
    // Alice's own records see her work.
    auto hers = alice->Loom();
    ASSERT_TRUE(hers->Load(3, "20240630"));
    EXPECT_EQ(hers->AsText("Name"), "Open");

    EXPECT_EQ(BobFinds(3), "absent");
    EXPECT_EQ(BobFinds(1), "Warp");
    EXPECT_EQ(BobFinds(2), "Weft");
    LoomList list(bob->info.DefaultSession());
    list.order = "ID";
    ASSERT_TRUE(list.LoadCondition("", "20240630"));
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"Warp", "Weft"}));
    EXPECT_FALSE(bob->connection.InTransaction());

    TDBGenericQuery::ReleaseCommit(work);
    EXPECT_EQ(BobFinds(3), "Open");
    EXPECT_EQ(BobFinds(1), "Changed");
    EXPECT_EQ(BobFinds(2), "absent");
}

TEST_P(UserIsolationTest, AReaderIsAnsweredAtOnceWhileAUserOnAnotherThreadHoldsATransaction)
{
    Db().Execute({Period(1, "Old", "20240101", "20240301")});
    for (const bool writes : {false, true}) {
        WhileCarolHolds(writes, [&] {
            std::string now;
            std::string then;
            const Outcome loads = Attempt([&] {
                now = BobFinds(1);
                then = BobFinds(1, "20240201");
                bob->LoomSet()->Load(1, "20240630");
                return true;
            });
            EXPECT_TRUE(loads.Done) << ::testing::PrintToString(loads.Messages);
            EXPECT_LT(loads.Took, std::chrono::milliseconds(1000)) << "waited for Carol's transaction";
            EXPECT_EQ(now, "Warp");
            EXPECT_EQ(then, "Old");
        });
    }
}

TEST_P(UserIsolationTest, AnotherUsersWriteIsKeptOrRefusedAtOnceButNeverUndoneByTheRollback)
{
    auto work = AliceBegins();
    auto hers = alice->Loom();
    hers->SetKeyValue(5);
    hers->SetText("Name", "Hers");
    ASSERT_TRUE(hers->Save());

    auto drawn = bob->Loom();
    drawn->SetText("Name", "Drawn");
    auto keyed = bob->Loom();
    keyed->SetKeyValue(20);
    keyed->SetText("Name", "Keyed");
    auto changed = bob->Loom();
    ASSERT_TRUE(changed->Load(1));
    changed->SetText("Name", "Bob's");
    const Outcome drawnSave = Attempt([&] { return drawn->Save(); });
    const Outcome keyedSave = Attempt([&] { return keyed->Save(); });
    const Outcome update = Attempt([&] { return changed->Save(); });
    const Outcome lock = Attempt([&] { return bob->info.LockRecord("Looms", "7") == 1; });
    EXPECT_FALSE(bob->connection.InTransaction());
    TDBGenericQuery::ReleaseRollback(work);

    const std::vector<Outcome> outcomes{drawnSave, keyedSave, update, lock};
    if (IsPostgres()) {
        // Each user's transaction is his own: Bob's work stays.
        for (const Outcome& outcome : outcomes) {
            EXPECT_TRUE(outcome.Done) << (outcome.Messages.empty() ? "" : outcome.Messages.front());
        }
        EXPECT_EQ(Rows("SELECT ID, Name FROM Looms ORDER BY ID"),
                  (std::vector<std::string>{"1|Bob's", "2|Weft", std::to_string(drawn->KeyValue()) + "|Drawn",
                                            "20|Keyed"}));
        EXPECT_EQ(Rows("SELECT Keys, UserID FROM Data_Locks"), std::vector<std::string>{"7|bob"});
        return;
    }
    // SQLite lets one writer in at a time: Bob's writes are refused at once, saying so.
    for (const Outcome& outcome : outcomes) {
        EXPECT_FALSE(outcome.Done);
        EXPECT_TRUE(outcome.Says("the database is held by another transaction")) << ::testing::PrintToString(
            outcome.Messages);
        EXPECT_LT(outcome.Took, std::chrono::milliseconds(1500)) << "waited for the busy timeout";
    }
    EXPECT_TRUE(keyedSave.Says("Table Looms cannot be written now")) << ::testing::PrintToString(keyedSave.Messages);
    EXPECT_TRUE(update.Says("Table Looms cannot be written now")) << ::testing::PrintToString(update.Messages);
    EXPECT_TRUE(lock.Says("Data_Locks")) << ::testing::PrintToString(lock.Messages);
    // Nothing of Bob's was kept, half or whole, and nothing of Alice's.
    EXPECT_EQ(Rows("SELECT ID, Name FROM Looms ORDER BY ID"), (std::vector<std::string>{"1|Warp", "2|Weft"}));
    EXPECT_TRUE(Rows("SELECT Keys FROM Data_Locks").empty());
    EXPECT_EQ(Db().Scalar("SELECT LastValue FROM Key_Registry"), "10");

    // The file free again, Bob's records save as they stood.
    ASSERT_TRUE(drawn->Save());
    ASSERT_TRUE(keyed->Save());
    ASSERT_TRUE(changed->Save());
    EXPECT_EQ(bob->info.LockRecord("Looms", "7"), 1);
    EXPECT_EQ(Rows("SELECT ID, Name FROM Looms ORDER BY ID"),
              (std::vector<std::string>{"1|Bob's", "2|Weft", std::to_string(drawn->KeyValue()) + "|Drawn",
                                        "20|Keyed"}));
}

TEST_P(UserIsolationTest, AWriteThatWouldWaitForATransactionOfItsOwnThreadIsRefusedAtOnce)
{
    const Watchdog watchdog(std::chrono::seconds(30));
    BobThroughHostAlias();
    auto work = AliceBegins();
    Run(*work, "UPDATE Looms SET Name = 'Hers' WHERE ID = 1");
    const Outcome save = BobRenames();
    TDBGenericQuery::ReleaseCommit(work);
    EXPECT_FALSE(save.Done);
    EXPECT_TRUE(save.Says("Table Looms cannot be written now: the database is held by another transaction."))
        << ::testing::PrintToString(save.Messages);
    EXPECT_LT(save.Took, std::chrono::milliseconds(1000)) << "waited for its own thread";
    EXPECT_EQ(Rows("SELECT Name FROM Looms WHERE ID = 1"), std::vector<std::string>{"Hers"});
}

TEST_P(UserIsolationTest, AWriteThatWaitsForAUserOnAnotherThreadEndsWithinTheAliasWait)
{
    const Watchdog watchdog(std::chrono::seconds(30));
    BobThroughHostAlias(300);
    WhileCarolHolds(true, [&] {
        const Outcome save = BobRenames();
        EXPECT_FALSE(save.Done);
        EXPECT_TRUE(save.Says("lock")) << ::testing::PrintToString(save.Messages);
        EXPECT_GE(save.Took, std::chrono::milliseconds(300)) << "did not wait";
        EXPECT_LT(save.Took, std::chrono::milliseconds(1500)) << "waited past the alias's wait";
        // A lock of the table Carol locks in, and a key draw: done or refused, within the wait.
        const Outcome lock = Attempt([&] { return bob->info.LockRecord("Looms", "8") == 1; });
        const Outcome draw = Attempt([&] { return bob->info.RecordKey().GetKey("Loom") > 0; });
        for (const Outcome& outcome : {lock, draw}) {
            EXPECT_TRUE(outcome.Done || outcome.Says("lock")) << ::testing::PrintToString(outcome.Messages);
            EXPECT_LT(outcome.Took, std::chrono::milliseconds(1500)) << "waited past the alias's wait";
        }
    });
    EXPECT_EQ(Rows("SELECT Name FROM Looms WHERE ID = 1"), std::vector<std::string>{"Warp"});
}

TEST_P(UserIsolationTest, AThreadWaitsForAnotherThreadsTransactionOnItsSessionNoLongerThanTheAliasWait)
{
    const Watchdog watchdog(std::chrono::seconds(30));
    BobThroughHostAlias(300);
    auto work = std::make_unique<TDBGenericQuery>(bob->info, nullptr, true);
    auto other = std::async(std::launch::async, [this] {
        auto loom = bob->Loom();
        return Attempt([&] { return loom->Load(1); });
    });
    const Outcome load = other.get();
    TDBGenericQuery::ReleaseRollback(work);
    EXPECT_FALSE(load.Done);
    EXPECT_TRUE(load.Says("held by another thread")) << ::testing::PrintToString(load.Messages);
    EXPECT_LT(load.Took, std::chrono::milliseconds(1500)) << "waited past the alias's wait";
}

TEST_P(UserIsolationTest, AnotherUsersKeyDrawIsAnsweredAtOnceWhileAKeyWasDrawnInAnOpenTransaction)
{
    auto work = AliceBegins();
    auto hers = alice->Loom();
    hers->SetText("Name", "Hers");
    ASSERT_TRUE(hers->Save());
    EXPECT_EQ(hers->KeyValue(), 11);
    int bobs = -1;
    const Outcome draw = Attempt([&] {
        bobs = bob->info.RecordKey().GetKey("Loom");
        return bobs > 0;
    });
    EXPECT_LT(draw.Took, std::chrono::milliseconds(1500)) << "waited for Alice's transaction";
    TDBGenericQuery::ReleaseRollback(work);
    if (IsPostgres()) {
        // The draw commits whatever becomes of the transaction around it, its name's lock too.
        EXPECT_TRUE(draw.Done) << ::testing::PrintToString(draw.Messages);
        EXPECT_EQ(bobs, 12);
    } else {
        EXPECT_FALSE(draw.Done);
        EXPECT_TRUE(draw.Says("the database is held by another transaction")) << ::testing::PrintToString(
            draw.Messages);
    }
    const int next = bob->info.RecordKey().GetKey("Loom");
    EXPECT_EQ(next, IsPostgres() ? 13 : 12);
    EXPECT_EQ(Db().Scalar("SELECT LastValue FROM Key_Registry"), std::to_string(next));
    EXPECT_TRUE(Rows("SELECT Keys FROM Data_Locks").empty());
}

TEST_P(UserIsolationTest, AUserOnAnotherThreadDrawsPastAKeyDrawnInATransactionRolledBackMeanwhile)
{
    auto work = AliceBegins();
    EXPECT_EQ(alice->info.RecordKey().GetKey("Loom"), 11);
    // Carol works as another process would: her own connections, on a thread of her own.
    // On SQLite she waits for the file until Alice's transaction ends.
    auto carols = std::async(std::launch::async, [this] {
        LayerUser carol(Db(), "carol");
        return carol.info.RecordKey().GetKey("Loom");
    });
    const bool drawn = carols.wait_for(std::chrono::milliseconds(300)) == std::future_status::ready;
    if (!IsPostgres()) {
        EXPECT_FALSE(drawn) << "drew while Alice's transaction held the file";
    }
    TDBGenericQuery::ReleaseRollback(work);
    EXPECT_EQ(carols.get(), 12);
    EXPECT_EQ(alice->info.RecordKey().GetKey("Loom"), 13);
    EXPECT_TRUE(Rows("SELECT Keys FROM Data_Locks").empty());
}

TEST_P(UserIsolationTest, AUsersWriteIsTakenWhileAnotherUsersTransactionOnlyReads)
{
    auto work = AliceBegins();
    // Begun while Alice holds the SQLite file: Bob's transaction can only read.
    auto bobs = std::make_unique<TDBGenericQuery>(bob->info, nullptr, true);
    auto hers = alice->Loom();
    hers->SetKeyValue(5);
    hers->SetText("Name", "Hers");
    const Outcome save = Attempt([&] { return hers->Save(); });
    TDBGenericQuery::ReleaseCommit(bobs);
    TDBGenericQuery::ReleaseCommit(work);
    EXPECT_TRUE(save.Done) << ::testing::PrintToString(save.Messages);
    EXPECT_EQ(BobFinds(5), "Hers");
}

TAVELIN_ON_BOTH_ENGINES(UserIsolationTest);
