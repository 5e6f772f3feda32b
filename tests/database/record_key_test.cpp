/*
 * Exercises the record key registry, whose GetKey hands out a rising number per name and keeps the
 * last one in a Key_Registry row. Names are trimmed and upper-cased, so every spelling of a name
 * shares one row. Each draw is made under a Data_Locks lock on that name. The tests cover failure
 * reports, alternate registries, draws made inside open transactions and a process killed
 * mid-transaction. Each test gets fresh layer tables and a user named "alice" over the fixture's
 * database.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "database/db_generic_query.h"
#include "database/db_record_key.h"
#include "database_test_support.h"

namespace {

class RecordKeyTest : public EngineTest {
protected:
    // Returns early if the base fixture already failed, so no tables or user are built on a
    // database that was never set up.
    void SetUp() override
    {
        EngineTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The layer's tables exist before the user is built over the same database.
        CreateLayerTables(Db());
        user = std::make_unique<LayerUser>(Db(), "alice");
    }
    void TearDown() override
    {
        // The user goes first, while the engine it works against is still up.
        user.reset();
        EngineTest::TearDown();
    }

    std::unique_ptr<LayerUser> user;
};

} // namespace

// Trace: "Order", " ORDER " and "order" all reach the ORDER row and get 1, 2, 3. "Card" makes a
// second row starting at 1, so the registry ends with two rows and ORDER at 3.
TEST_P(RecordKeyTest, TheFirstKeyOfANameIsOneAndNamesIgnoreCaseAndBlanks)
{
    TDBGenericRecordKey& keys = user->info.RecordKey();
    EXPECT_EQ(keys.GetKey("Order"), 1);
    EXPECT_EQ(keys.GetKey(" ORDER "), 2);
    EXPECT_EQ(keys.GetKey("order"), 3);
    EXPECT_EQ(keys.GetKey("Card"), 1);
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM Key_Registry"), "2");
    EXPECT_EQ(Db().Scalar("SELECT LastValue FROM Key_Registry WHERE KeyName = 'ORDER'"), "3");
    // The alternate registry keeps its own table.
    EXPECT_EQ(user->info.RecordKeyAlt().GetKey("Order"), 1);
    // Drawn with the name's lock taken and given back.
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM Data_Locks"), "0");
}

TEST_P(RecordKeyTest, TheStatementsAreTheLayersOwnAndRunOnTheRegistrysConnection)
{
    StatementLog keyLog;
    StatementLog lockLog;
    // Called before the log starts watching, so whatever it runs on the key connection is left out
    // of the texts checked below.
    user->info.RecordKey().Session()->GetDatabase();
    keyLog.Watch(user->KeyConnection());
    user->connection.Open();
    lockLog.Watch(user->connection);
    user->info.RecordKey().GetKey("Order");
    user->info.RecordKey().GetKey("Order");
    // The first draw finds no ORDER row. It then reads every row before inserting one with 1. The
    // second draw finds the row and writes 2 back with an UPDATE.
    EXPECT_EQ(keyLog.Texts(), (std::vector<std::string>{
                                  "SELECT LastValue FROM Key_Registry WHERE Upper(KeyName) = 'ORDER'",
                                  "SELECT KeyName, LastValue FROM Key_Registry",
                                  "INSERT INTO Key_Registry (KeyName, LastValue) VALUES ('ORDER', 1)",
                                  "SELECT LastValue FROM Key_Registry WHERE Upper(KeyName) = 'ORDER'",
                                  "UPDATE Key_Registry SET LastValue = 2 WHERE Upper(KeyName) = 'ORDER'",
                              }));
    ASSERT_FALSE(lockLog.Texts().empty());
    // The lock lookup runs on the user's own connection, not on the key connection.
    EXPECT_EQ(lockLog.Texts()[1], "SELECT * FROM Data_Locks WHERE TableName = 'Key_Registry' AND Keys = 'ORDER'");
}

TEST_P(RecordKeyTest, NewRecordKeysFollowTheTablesRegistry)
{
    TDBGenericTableInfo* cards = user->info.TableList().AddItem();
    cards->SetTableName("Cards");
    cards->SetRecordKeyName("CARD");
    cards->SetAlternateTable("A_Cards");
    TDBGenericTableInfo* plain = user->info.TableList().AddItem();
    plain->SetTableName("Plain");
    plain->SetUseRecordKey(false);
    // Table id 1 answers with the Cards info; any other id answers with Plain.
    user->info.OnGetTableByID = [&](TDBGenericInfo&, int id) { return id == 1 ? cards : plain; };

    // Trace with alternates off: modes 1 and 0 draw from Key_Registry (1, 2) and mode 2 from
    // A_Key_Registry (1). With alternates on, mode 0 moves to the alternate table (2). Once Cards
    // is set to never use it, mode 0 is back on the main one (3). Plain has no record key and gets
    // 0.
    EXPECT_EQ(user->info.NewRecordKey(1, 1), 1);
    EXPECT_EQ(user->info.NewRecordKey(1, 0), 2);
    EXPECT_EQ(user->info.NewRecordKey(1, 2), 1); // the alternate registry
    user->info.SetAlternateTables(true);
    EXPECT_EQ(user->info.NewRecordKey(1, 0), 2);
    cards->SetUseAlternate(dbgAltTableNever);
    EXPECT_EQ(user->info.NewRecordKey(1, 0), 3);
    EXPECT_EQ(user->info.NewRecordKey(2, 0), 0);
    EXPECT_EQ(Db().Scalar("SELECT LastValue FROM A_Key_Registry WHERE KeyName = 'CARD'"), "2");
}

TEST_P(RecordKeyTest, AFailedDrawIsReportedWithCode2AndGivesMinusOneToAHostThatAnswers)
{
    // Pointing the registry at a missing table makes the first SELECT of the draw fail.
    user->info.RecordKey().SetKeyTable("NoSuchTable");
    try {
        user->info.RecordKey().GetKey("Order");
        FAIL() << "drew a key";
    } catch (const TDBGenericException& error) {
        // The outer entry names the key and carries code 2. The entry under it holds the statement
        // that failed.
        EXPECT_EQ(error.GetInfo(0)->Code, 2);
        EXPECT_EQ(error.GetInfo(0)->Message, "Failed to generate key ORDER.\r\nRefObj = TDBGenericInfo");
        EXPECT_EQ(error.GetInfo(0)->SenderName, "TDBGenericRecordKey");
        ASSERT_GE(error.InfoCount(), 2);
        EXPECT_EQ(error.GetInfo(1)->Message, "Error during key generation.");
        EXPECT_EQ(error.GetInfo(1)->MethodName, "_GetKey");
        EXPECT_EQ(error.GetInfo(1)->SQLText(), "SELECT LastValue FROM NoSuchTable WHERE Upper(KeyName) = 'ORDER'");
    }
    // The name's lock was given back.
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM Data_Locks"), "0");

    // A host handler that answers 0 turns the failure into a return value of -1 instead of a
    // throw.
    user->info.OnHandleException = [](const std::string&, int, fw::Object*, const std::exception*, const std::string&,
                                      const fw::Object*, const std::string&, const std::string&) { return 0; };
    EXPECT_EQ(user->info.RecordKey().GetKey("Order"), -1);
}

TEST_P(RecordKeyTest, ALockHeldByAnotherUserFailsTheDrawAndKeepsThatLock)
{
    LayerUser bob(Db(), "bob");
    // Bob holds the ORDER lock once, with a LockCount of 1.
    ASSERT_EQ(bob.info.LockRecord("Key_Registry", "ORDER"), 1);
    const FirstRecord failure = FailureOf([&] { user->info.RecordKey().GetKey("Order"); });
    EXPECT_EQ(failure.Code, 2);
    // Alice never had the lock, so she gave nothing back: Bob's stays as it was.
    EXPECT_EQ(Db().Scalar("SELECT UserID FROM Data_Locks"), "bob");
    EXPECT_EQ(Db().Scalar("SELECT LockCount FROM Data_Locks"), "1");
    // The failed draw wrote no row.
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM Key_Registry"), "0");
}

TEST_P(RecordKeyTest, AKeyIsDrawnWhileTheThreadWritesInATransactionOfAnotherSession)
{
    Db().Execute({"CREATE TABLE Packs (ID INT PRIMARY KEY)"});
    TDBGSessionRef& pooled = *user->info.SessionPool().RequestSession();
    int packs = 0;
    // The first pass uses a pooled session and the second the default one. Each starts a
    // transaction with an insert and then draws while it is still open.
    for (TDBGSessionRef* session : {&pooled, &user->info.DefaultSession()}) {
        auto work = std::make_unique<TDBGenericQuery>(*session, nullptr, true);
        work->SQL().Add("INSERT INTO Packs (ID) VALUES (" + std::to_string(++packs) + ")");
        work->ExecSQL();
        const int first = user->info.RecordKey().GetKey("Pack");
        // Two draws in a row are consecutive even with the other session's transaction
        // uncommitted: 1 and 2 on the first pass, 3 and 4 on the second.
        EXPECT_EQ(user->info.RecordKey().GetKey("Pack"), first + 1) << session->SessionName();
        EXPECT_TRUE(work->GetConnection()->InTransaction());
        TDBGenericQuery::ReleaseCommit(work);
        // After the commit the registry holds the last key drawn in that pass.
        EXPECT_EQ(Db().Scalar("SELECT LastValue FROM Key_Registry WHERE KeyName = 'PACK'"),
                  std::to_string(first + 1));
    }
    EXPECT_EQ(Db().Scalar("SELECT LastValue FROM Key_Registry WHERE KeyName = 'PACK'"), "4");
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM Packs"), "2");
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM Data_Locks"), "0");
}

TEST_P(RecordKeyTest, EverySpellingOfANameBeyondAsciiFindsItsOneRowWhateverFormItWasStoredIn)
{
    // Rows left by an earlier build, which upper-cased ASCII letters only, and by the host.
    Db().Execute({"INSERT INTO Key_Registry (KeyName, LastValue) VALUES ('\xC3\xB6SE', 4)",
                  "INSERT INTO Key_Registry (KeyName, LastValue) VALUES ('stra\xC3\x9F" "e', 7)",
                  "INSERT INTO Key_Registry (KeyName, LastValue) VALUES ('\xC3\x84RGER', 2)"});
    // Trace: the three stored rows go on from 4, 7 and 2. The first row takes 5, 6, 7 under three
    // spellings, the second 8 and 9, the third 3. No new row is added, so the count stays 3.
    TDBGenericRecordKey& keys = user->info.RecordKey();
    EXPECT_EQ(keys.GetKey("\xC3\xB6se"), 5);
    EXPECT_EQ(keys.GetKey("\xC3\x96SE"), 6);
    EXPECT_EQ(keys.GetKey(" \xC3\xB6Se "), 7);
    EXPECT_EQ(keys.GetKey("Stra\xC3\x9F" "e"), 8);
    EXPECT_EQ(keys.GetKey("STRASSE"), 9);
    EXPECT_EQ(keys.GetKey("\xC3\xA4rger"), 3);
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM Key_Registry"), "3");
    EXPECT_EQ(Db().Scalar("SELECT LastValue FROM Key_Registry WHERE KeyName = '\xC3\xB6SE'"), "7");
    EXPECT_EQ(Db().Scalar("SELECT LastValue FROM Key_Registry WHERE KeyName = 'stra\xC3\x9F" "e'"), "9");
    // A name first drawn now is stored upper-cased, and found by every spelling after.
    EXPECT_EQ(keys.GetKey("\xC3\xBC" "ber"), 1);
    EXPECT_EQ(keys.GetKey("\xC3\x9C" "BER"), 2);
    EXPECT_EQ(Db().Scalar("SELECT KeyName FROM Key_Registry WHERE LastValue = 2"), "\xC3\x9C" "BER");
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM Key_Registry"), "4");
}

TEST_P(RecordKeyTest, AKeyDrawnInATransactionThatIsRolledBackIsNeverDrawnAgain)
{
    Db().Execute({"CREATE TABLE Packs (ID INT PRIMARY KEY)",
                  "INSERT INTO Key_Registry (KeyName, LastValue) VALUES ('LOOM', 100)"});
    LayerUser bob(Db(), "bob");
    TDBGenericRecordKey& keys = user->info.RecordKey();
    std::vector<int> drawn;
    // Opens a transaction on the user's connection by inserting a pack before any key is drawn.
    auto work = std::make_unique<TDBGenericQuery>(user->info, nullptr, true);
    work->SQL().Add("INSERT INTO Packs (ID) VALUES (1)");
    work->ExecSQL();
    // LOOM goes 100 to 101. CARD has no row yet, so its row is created inside the open
    // transaction.
    drawn.push_back(keys.GetKey("Loom"));
    drawn.push_back(keys.GetKey("Card")); // the name's row made inside the transaction
    // A statement of the transaction fails: it can only be rolled back now.
    work->SQL().Clear();
    work->SQL().Add("INSERT INTO Packs (ID) VALUES (1)");
    // A second insert of ID 1 breaks the primary key, leaving only rollback.
    EXPECT_ANY_THROW(work->ExecSQL());
    TDBGenericQuery::ReleaseRollback(work);

    // The keys stay drawn for every connection from the moment the rollback is over; the
    // rest of the transaction is gone.
    EXPECT_EQ(Db().Scalar("SELECT LastValue FROM Key_Registry WHERE KeyName = 'LOOM'"), "101");
    // Both keys survive the rollback; only the pack is gone.
    EXPECT_EQ(Db().Scalar("SELECT LastValue FROM Key_Registry WHERE KeyName = 'CARD'"), "1");
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM Packs"), "0");
    // Bob draws 102, Alice 103 and Bob CARD 2. Keys drawn before the rollback are never handed out
    // again.
    drawn.push_back(bob.info.RecordKey().GetKey("Loom"));
    drawn.push_back(keys.GetKey("Loom"));
    drawn.push_back(bob.info.RecordKey().GetKey("Card"));

    // A transaction committed keeps its keys and its work alike.
    work = std::make_unique<TDBGenericQuery>(user->info, nullptr, true);
    work->SQL().Add("INSERT INTO Packs (ID) VALUES (2)");
    work->ExecSQL();
    // Drawn inside the new transaction (104), then once more after its commit (105).
    drawn.push_back(keys.GetKey("Loom"));
    TDBGenericQuery::ReleaseCommit(work);
    drawn.push_back(keys.GetKey("Loom"));

    EXPECT_EQ(drawn, (std::vector<int>{101, 1, 102, 103, 2, 104, 105}));
    EXPECT_EQ(Db().Scalar("SELECT LastValue FROM Key_Registry WHERE KeyName = 'LOOM'"), "105");
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM Key_Registry"), "2");
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM Packs"), "1");
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM Data_Locks"), "0");
    EXPECT_FALSE(user->connection.InTransaction());
}

TEST_P(RecordKeyTest, AStoredNameWithBlanksAroundItIsTheNamesOneRow)
{
    // Rows the host stored with blanks around the name, in another case than the layer's.
    Db().Execute({"INSERT INTO Key_Registry (KeyName, LastValue) VALUES (' Loom ', 41)",
                  "INSERT INTO Key_Registry (KeyName, LastValue) VALUES ('\xC3\xB6se  ', 8)"});
    TDBGenericRecordKey& keys = user->info.RecordKey();
    // The stored " Loom " row, at 41, answers to "LOOM" and " loom" (42, 43). The lower-case row
    // with trailing blanks goes from 8 to 9, and no row is added.
    EXPECT_EQ(keys.GetKey("LOOM"), 42);
    EXPECT_EQ(keys.GetKey(" loom"), 43);
    EXPECT_EQ(keys.GetKey("\xC3\x96SE"), 9);
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM Key_Registry"), "2");
    EXPECT_EQ(Db().Scalar("SELECT LastValue FROM Key_Registry WHERE KeyName = ' Loom '"), "43");
}

// A process killed inside a host transaction: nothing it wrote is stored. PostgreSQL drew its
// keys on a connection of their own, committed at once; on SQLite one writer holds the file
// at a time, so they were written in the transaction that died with the process, and are
// given again.
TEST_P(RecordKeyTest, KeysDrawnByAProcessKilledInATransactionStayDrawnOnPostgresOnly)
{
    Db().Execute({"CREATE TABLE Packs (ID INT PRIMARY KEY)",
                  "INSERT INTO Key_Registry (KeyName, LastValue) VALUES ('LOOM', 100)"});
    // The pipe lets the child report that it reached the point where it must be killed.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        try {
            LayerUser carol(Db(), "carol");
            auto work = std::make_unique<TDBGenericQuery>(carol.info, nullptr, true);
            work->SQL().Add("INSERT INTO Packs (ID) VALUES (1)");
            work->ExecSQL();
            int last = 0;
            // Sixty draws from LOOM at 100 take keys 101 through 160 inside the child's open
            // transaction.
            for (int i = 0; i < 60; ++i) {
                last = carol.info.RecordKey().GetKey("Loom");
            }
            // Only when the last key is 160 does the child signal the parent, then it waits
            // forever for the kill.
            if (last == 160 && write(ready[1], "k", 1) == 1) {
                pause();
            }
        } catch (...) {
        }
        // _exit leaves without running atexit handlers or static destructors, so the child never
        // tears down state the parent still shares.
        _exit(1);
    }
    // The parent closes its write end so that read sees end of file if the child exits without
    // writing; otherwise read would block forever.
    close(ready[1]);
    char drawn = 0;
    const bool reached = read(ready[0], &drawn, 1) == 1;
    close(ready[0]);
    // SIGKILL ends the child at once, with no rollback or cleanup of its own.
    kill(child, SIGKILL);
    int status = 0;
    // Reaps the child so no zombie stays behind.
    waitpid(child, &status, 0);
    ASSERT_TRUE(reached) << "the other process did not draw 101 to 160";

    LayerUser dave(Db(), "dave");
    // PostgreSQL kept 101 to 160 drawn and goes on at 161. SQLite lost them with the transaction
    // and hands out 101 again.
    EXPECT_EQ(dave.info.RecordKey().GetKey("Loom"), IsPostgres() ? 161 : 101);
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM Packs"), "0");
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM Data_Locks"), "0");
}

// Runs every TEST_P of this fixture once per engine, which IsPostgres tells apart.
TAVELIN_ON_BOTH_ENGINES(RecordKeyTest);
