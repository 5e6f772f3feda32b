/*
 * Exercises the database connection layer: connecting by alias, parameter lists, sessions and the
 * connections registered with them, and transactions on each engine. Small helpers run one
 * statement through a fresh Query bound to a given Connection, so each test drives the Connection
 * under test directly and counts rows through the TestDatabase. Parameterised tests run per engine
 * and branch on IsPostgres() where PostgreSQL and SQLite differ, for example in how a second
 * writer is held off. A final SQLite-only test races two threads to check that statements kept on
 * rollback run before any other writer gets the file.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "framework/db/db_connection.h"
#include "framework/db/db_error.h"
#include "framework/db/db_query.h"
#include "framework/db/db_session.h"
#include "support/test_databases.h"

using fw::db::Connection;
using fw::db::EDatabaseError;
using fw::db::ErrorKind;
using fw::db::Query;

namespace {

int RowCount(const TestDatabase& db, const std::string& table)
{
    // The count comes back as text, and std::stoi turns it into an int; it throws if the text is
    // not a number.
    return std::stoi(db.Scalar("SELECT COUNT(*) FROM " + table));
}

void RunStatement(Connection& connection, const std::string& statement)
{
    // A fresh Query per call, bound to the caller's connection, so the statement runs inside
    // whatever transaction that connection has open; any EDatabaseError propagates to the caller.
    Query query;
    query.SetConnection(&connection);
    query.SetText(statement);
    query.ExecSQL();
}

int ScalarOn(Connection& connection, const std::string& statement)
{
    Query query;
    query.SetConnection(&connection);
    query.SetText(statement);
    // Open rather than ExecSQL because the statement must return a row; the result is the first
    // column of the first row, read as an integer.
    query.Open();
    return query.Fields(0).AsInteger();
}

ErrorKind KindOfFailure(Connection& connection, const std::string& statement)
{
    // Only EDatabaseError is caught; any other exception passes through to the test.
    try {
        RunStatement(connection, statement);
    } catch (const EDatabaseError& error) {
        return error.Kind();
    }
    // Reaching here means the statement succeeded; a non-fatal failure is recorded and Other is
    // returned so the test can carry on.
    ADD_FAILURE() << "No failure from: " << statement;
    return ErrorKind::Other;
}

} // namespace

TEST(Connection, AnUnknownAliasDoesNotConnect)
{
    Connection connection;
    connection.SetAliasName("no_such_alias");
    try {
        // An alias that cannot be resolved fails in Open with NotConnected and this exact message,
        // naming the alias in angle brackets, and the connection stays closed.
        connection.Open();
        FAIL() << "opened";
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(error.Kind(), ErrorKind::NotConnected);
        EXPECT_EQ(error.Message(), "The database alias <no_such_alias> is not known.");
    }
    EXPECT_FALSE(connection.Connected());
}

TEST(Connection, ParametersAreNameValueLinesFoundWithoutRegardToCase)
{
    fw::StringList params;
    // SetParamValue looks names up without regard to case, so the third call replaces the first
    // line rather than adding one: two lines remain, and the replaced line, still at index 0, now
    // carries the new spelling "user name=bob".
    fw::db::SetParamValue(params, "USER NAME", "alice");
    fw::db::SetParamValue(params, "PASSWORD", "a=b");
    fw::db::SetParamValue(params, "user name", "bob");
    EXPECT_EQ(params.Count(), 2);
    EXPECT_EQ(params.Strings(0), "user name=bob");
    EXPECT_EQ(fw::db::ParamValue(params, "User Name"), "bob");
    // Only the first '=' separates name from value, so "a=b" comes back whole; a name with no line
    // gives the empty string.
    EXPECT_EQ(fw::db::ParamValue(params, "PASSWORD"), "a=b");
    EXPECT_EQ(fw::db::ParamValue(params, "UID"), "");
}

TEST(Session, TheDefaultSessionIsOneAndNamedDefault)
{
    // Default() hands out the same object on every call.
    EXPECT_EQ(&fw::db::Session::Default(), &fw::db::Session::Default());
    EXPECT_EQ(fw::db::Session::Default().SessionName(), "Default");

    fw::db::Session session;
    session.SetSessionName("DBGSession");
    // With AutoSessionName on, two sessions given the same base name end up with distinct names,
    // each starting with the base and an underscore.
    session.SetAutoSessionName(true);
    fw::db::Session other;
    other.SetSessionName("DBGSession");
    other.SetAutoSessionName(true);
    EXPECT_TRUE(session.SessionName().starts_with("DBGSession_"));
    EXPECT_NE(session.SessionName(), other.SessionName());

    int startups = 0;
    session.SetOnStartup([&](fw::db::Session&) { ++startups; });
    // OnStartup fires only when the session goes from inactive to active: of true, true, false,
    // true the second true changes nothing, so the count is 2.
    session.SetActive(true);
    session.SetActive(true);
    session.SetActive(false);
    session.SetActive(true);
    EXPECT_EQ(startups, 2);
}

TEST(Session, ConnectionsRegisterWithTheirSessionAndLeaveItWhenFreed)
{
    fw::db::Session session;
    // Passing the session to the constructor registers the connection with it; neither connection
    // is deleted here because FreeDatabases frees both.
    auto* first = new Connection(&session);
    first->SetDatabaseName("Cards");
    new Connection(&session);
    EXPECT_EQ(session.Databases().size(), 2u);
    // FindDatabase matches the database name without regard to case.
    EXPECT_EQ(session.FindDatabase("cards"), first);
    session.FreeDatabases();
    EXPECT_TRUE(session.Databases().empty());
    EXPECT_EQ(session.FindDatabase("Cards"), nullptr);
}

class ConnectionOnEngine : public EngineTest {};

TEST_P(ConnectionOnEngine, ACommitIsSeenFromAnotherConnectionAndARollbackIsNot)
{
    Db().Execute({"CREATE TABLE Packs (ID INT, Name VARCHAR(20))"});
    auto writer = Db().Connect();
    auto reader = Db().Connect();

    // writer and reader are separate connections to one database, so the reader shows what another
    // client would see.
    writer->StartTransaction();
    EXPECT_TRUE(writer->InTransaction());
    RunStatement(*writer, "INSERT INTO Packs (ID, Name) VALUES (1, 'kept')");
    // Not yet: the other connection sees committed rows only.
    Query look;
    look.SetConnection(reader.get());
    look.SetText("SELECT COUNT(*) FROM Packs");
    look.Open();
    EXPECT_EQ(look.Fields(0).AsInteger(), 0);
    writer->Commit();
    EXPECT_FALSE(writer->InTransaction());
    // Opening the same Query again reruns the count, now after the commit.
    look.Open();
    EXPECT_EQ(look.Fields(0).AsInteger(), 1);

    writer->StartTransaction();
    RunStatement(*writer, "INSERT INTO Packs (ID, Name) VALUES (2, 'dropped')");
    writer->Rollback();
    EXPECT_FALSE(writer->InTransaction());
    look.Open();
    EXPECT_EQ(look.Fields(0).AsInteger(), 1);
    // After the rollback only the committed row is left.
    EXPECT_EQ(Db().Scalar("SELECT Name FROM Packs"), "kept");
}

TEST_P(ConnectionOnEngine, ATransactionWithAFailedStatementIsRolledBackAtItsCommit)
{
    Db().Execute({"CREATE TABLE Packs (ID INT PRIMARY KEY)"});
    auto connection = Db().Connect();
    connection->StartTransaction();
    // A second StartTransaction while one is open throws instead of nesting.
    EXPECT_THROW(connection->StartTransaction(), EDatabaseError);
    RunStatement(*connection, "INSERT INTO Packs (ID) VALUES (1)");
    EXPECT_EQ(KindOfFailure(*connection, "INSERT INTO Packs (ID) VALUES (1)"), ErrorKind::UniqueViolation);
    // PostgreSQL would answer COMMIT with a silent rollback; we say so, on both engines.
    EXPECT_THROW(connection->Commit(), EDatabaseError);
    // Commit threw, yet the transaction is over and even the earlier successful insert of 1 is
    // gone, hence a count of 0.
    EXPECT_FALSE(connection->InTransaction());
    EXPECT_EQ(RowCount(Db(), "Packs"), 0);
    // The connection is usable at once.
    connection->StartTransaction();
    RunStatement(*connection, "INSERT INTO Packs (ID) VALUES (2)");
    connection->Commit();
    EXPECT_EQ(RowCount(Db(), "Packs"), 1);
}

TEST_P(ConnectionOnEngine, StackedStatementsNeverReachTheEngine)
{
    Db().Execute({"CREATE TABLE Packs (ID INT)"});
    auto connection = Db().Connect();
    std::vector<std::string> sent;
    connection->SetBeforeStatement([&](const fw::db::StatementEvent& statement) {
        sent.emplace_back(statement.Sent);
    });
    // Two statements joined by a semicolon are refused before the BeforeStatement hook sees them,
    // so nothing is recorded, and the table still exists with no rows.
    EXPECT_EQ(KindOfFailure(*connection, "INSERT INTO Packs (ID) VALUES (1); DROP TABLE Packs"),
              ErrorKind::Refused);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(RowCount(Db(), "Packs"), 0);
}

TEST_P(ConnectionOnEngine, AWriterWaitsForAnotherOnlyAsLongAsAllowed)
{
    Db().Execute({"CREATE TABLE Packs (ID INT PRIMARY KEY)", "INSERT INTO Packs (ID) VALUES (1)"});
    auto first = Db().Connect();
    auto second = Db().ConnectImpatient();
    first->StartTransaction();
    // first now holds the row with ID 1 in an open transaction, on this same thread as second.
    RunStatement(*first, "UPDATE Packs SET ID = 2 WHERE ID = 1");
    if (IsPostgres()) {
        // The row's holder began its transaction on this same thread, so it cannot end while
        // the second waits: the wait is cut short and says so.
        second->StartTransaction();
        EXPECT_EQ(KindOfFailure(*second, "UPDATE Packs SET ID = 3 WHERE ID = 1"), ErrorKind::HeldByThisThread);
        second->Rollback();
    } else {
        // SQLite's writers queue at BEGIN IMMEDIATE.
        try {
            second->StartTransaction();
            ADD_FAILURE() << "a second writer began";
        } catch (const EDatabaseError& error) {
            // On SQLite the refusal comes already at StartTransaction, as Busy, and the second
            // connection is left outside any transaction.
            EXPECT_EQ(error.Kind(), ErrorKind::Busy);
        }
        EXPECT_FALSE(second->InTransaction());
    }
    first->Commit();
    // Only first's update survives: the value is 2, not 3.
    EXPECT_EQ(Db().Scalar("SELECT ID FROM Packs"), "2");
}

TEST_P(ConnectionOnEngine, EveryStatementPassesTheSeamWithItsKind)
{
    Db().Execute({"CREATE TABLE Packs (ID INT)"});
    auto connection = Db().Connect();
    std::vector<std::string> seen;
    connection->SetBeforeStatement([&](const fw::db::StatementEvent& statement) {
        const char* kind = statement.Kind == fw::db::StatementKind::Query ? "Q" : statement.Kind == fw::db::StatementKind::Transaction ? "T" : "I";
        seen.push_back(std::string(kind) + ":" + std::string(statement.Text));
    });
    connection->StartTransaction();
    Query query;
    query.SetConnection(connection.get());
    query.SQL().Add("SELECT ID FROM Packs");
    query.SQL().Add("WHERE ID = 1");
    query.SetLockRows(true);
    query.Open();
    connection->Commit();
    ASSERT_EQ(seen.size(), 3u);
    // Three statements pass the hook, in order: the begin (BEGIN IMMEDIATE on SQLite), the query
    // with its SQL lines joined by CR LF, and COMMIT; the text seen carries no row-lock clause
    // although SetLockRows is on.
    EXPECT_EQ(seen[0], IsPostgres() ? "T:BEGIN" : "T:BEGIN IMMEDIATE");
    EXPECT_EQ(seen[1], "Q:SELECT ID FROM Packs\r\nWHERE ID = 1");
    EXPECT_EQ(seen[2], "T:COMMIT");
}

TEST_P(ConnectionOnEngine, ClosingEndsARunningTransactionWithoutKeepingIt)
{
    Db().Execute({"CREATE TABLE Packs (ID INT)"});
    auto connection = Db().Connect();
    connection->StartTransaction();
    RunStatement(*connection, "INSERT INTO Packs (ID) VALUES (1)");
    // Close ends the open transaction by rolling it back, so the inserted row is not kept; the
    // connection can then be opened again.
    connection->Close();
    EXPECT_FALSE(connection->Connected());
    EXPECT_FALSE(connection->InTransaction());
    EXPECT_EQ(RowCount(Db(), "Packs"), 0);
    connection->Open();
    EXPECT_TRUE(connection->Connected());
}

TEST_P(ConnectionOnEngine, TheUndoOfATransactionRunsWhenItIsRolledBackAndIsForgottenAtItsCommit)
{
    Db().Execute({"CREATE TABLE Packs (ID INT PRIMARY KEY)"});
    auto connection = Db().Connect();
    std::vector<std::string> undone;
    // Each call registers a callback that appends its label; what is copied into the lambda, while
    // undone is captured by reference.
    const auto remember = [&](const std::string& what) {
        connection->UndoOnRollback([&undone, what] { undone.push_back(what); });
    };
    // Registered outside a transaction, this one never runs in anything checked below.
    remember("outside");
    connection->StartTransaction();
    remember("first");
    remember("second");
    connection->Rollback();
    // The callbacks run in reverse order of registration.
    EXPECT_EQ(undone, (std::vector<std::string>{"second", "first"}));

    undone.clear();
    connection->StartTransaction();
    remember("committed");
    connection->Commit();
    // Commit drops the registered callbacks, so a later Rollback with no transaction runs none.
    connection->Rollback();
    EXPECT_TRUE(undone.empty());

    // A commit that fails rolls back, and so does closing.
    connection->StartTransaction();
    RunStatement(*connection, "INSERT INTO Packs (ID) VALUES (1)");
    remember("failed commit");
    EXPECT_EQ(KindOfFailure(*connection, "INSERT INTO Packs (ID) VALUES (1)"), ErrorKind::UniqueViolation);
    EXPECT_THROW(connection->Commit(), EDatabaseError);
    connection->StartTransaction();
    remember("closed");
    connection->Close();
    // A commit that throws after a failed statement runs the undo of its transaction, and so does
    // Close; nothing registered earlier reappears.
    EXPECT_EQ(undone, (std::vector<std::string>{"failed commit", "closed"}));
}

TEST_P(ConnectionOnEngine, StatementsKeptOnRollbackOutlastItAndNothingElseOfItDoes)
{
    Db().Execute({"CREATE TABLE Packs (ID INT PRIMARY KEY)", "CREATE TABLE Kept (ID INT)"});
    auto connection = Db().Connect();
    const auto keep = [&](int id) {
        connection->KeepOnRollback("INSERT INTO Kept (ID) VALUES (" + std::to_string(id) + ")");
    };
    // Reports the kept rows as count/sum; for example, two rows with IDs 1 and 2 give "2/3".
    const auto kept = [&] { return Db().Scalar("SELECT COUNT(*) || '/' || COALESCE(SUM(ID), 0) FROM Kept"); };
    keep(100); // outside a transaction: nothing to outlast
    connection->StartTransaction();
    RunStatement(*connection, "INSERT INTO Packs (ID) VALUES (1)");
    keep(1);
    keep(2);
    connection->Rollback();
    EXPECT_FALSE(connection->InTransaction());
    EXPECT_EQ(RowCount(Db(), "Packs"), 0);
    // The rollback undoes the insert into Packs, then the two kept inserts run: 2 rows, 1 + 2 = 3;
    // 100, kept outside any transaction, never ran.
    EXPECT_EQ(kept(), "2/3");

    // A commit keeps everything and forgets them.
    connection->StartTransaction();
    keep(10);
    RunStatement(*connection, "INSERT INTO Packs (ID) VALUES (1)");
    connection->Commit();
    // keep(10) is forgotten at the commit, so the Rollback after it runs nothing and the total
    // stays "2/3".
    connection->Rollback();
    EXPECT_EQ(RowCount(Db(), "Packs"), 1);
    EXPECT_EQ(kept(), "2/3");

    // A transaction that can only be rolled back, and one that is closed, keep them too.
    connection->StartTransaction();
    keep(20);
    EXPECT_EQ(KindOfFailure(*connection, "INSERT INTO Packs (ID) VALUES (1)"), ErrorKind::UniqueViolation);
    EXPECT_THROW(connection->Commit(), EDatabaseError);
    connection->StartTransaction();
    RunStatement(*connection, "INSERT INTO Packs (ID) VALUES (2)");
    keep(30);
    connection->Close();
    EXPECT_EQ(RowCount(Db(), "Packs"), 1);
    // keep(20) runs after the failed commit and keep(30) when Close rolls back: 4 rows, 3 + 20 +
    // 30 = 53; the insert of 2 is undone, leaving one row in Packs.
    EXPECT_EQ(kept(), "4/53");

    // One that cannot be kept is told after the rollback, which happened all the same.
    connection->Open();
    connection->StartTransaction();
    RunStatement(*connection, "INSERT INTO Packs (ID) VALUES (3)");
    connection->KeepOnRollback("INSERT INTO NoSuchTable (ID) VALUES (1)");
    // The kept statement names a table that does not exist, so Rollback throws; the rollback
    // itself has still happened, the transaction is over and the insert of 3 is gone.
    EXPECT_THROW(connection->Rollback(), EDatabaseError);
    EXPECT_FALSE(connection->InTransaction());
    EXPECT_EQ(RowCount(Db(), "Packs"), 1);
    connection->StartTransaction();
    RunStatement(*connection, "INSERT INTO Packs (ID) VALUES (3)");
    connection->Commit();
    EXPECT_EQ(RowCount(Db(), "Packs"), 2);
}

TAVELIN_ON_BOTH_ENGINES(ConnectionOnEngine);

// A writer that takes the SQLite file the moment it is free never comes between a rollback
// and what it keeps: each count the rolled-back transactions took stays taken.
TEST(ConnectionOnSqlite, NoWriterComesBetweenARollbackAndTheStatementsItKeeps)
{
    // One SQLite test database shared by both threads, each through its own connection.
    const TestDatabase db(TestEngine::Sqlite);
    db.Execute({"CREATE TABLE Counter (N INT)", "INSERT INTO Counter (N) VALUES (0)"});
    std::atomic<bool> done{false};
    std::vector<int> taken;
    // The other thread commits increments whenever it can begin a transaction; with busy_timeout 0
    // a busy begin fails at once, and the catch simply retries until done.
    std::thread other([&] {
        auto connection = db.Connect();
        ScalarOn(*connection, "PRAGMA busy_timeout = 0");
        while (!done) {
            try {
                connection->StartTransaction();
            } catch (const EDatabaseError&) {
                continue;
            }
            RunStatement(*connection, "UPDATE Counter SET N = N + 1");
            // taken is written only on this thread and read by the main thread only after join,
            // which orders the accesses.
            taken.push_back(ScalarOn(*connection, "SELECT N FROM Counter"));
            connection->Commit();
            // The pause gives the main thread a chance to take the file between commits.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    auto connection = db.Connect();
    std::vector<int> mine;
    // Each round takes the next count n inside a transaction, rolls back, and relies on the kept
    // UPDATE to set N back up to n.
    for (int i = 0; i < 100; ++i) {
        connection->StartTransaction();
        RunStatement(*connection, "UPDATE Counter SET N = N + 1");
        const std::string n = std::to_string(ScalarOn(*connection, "SELECT N FROM Counter"));
        // WHERE N < n keeps the statement from ever lowering N; a writer slipping in between the
        // rollback and this statement would read n - 1 and take n too, repeating a count.
        connection->KeepOnRollback("UPDATE Counter SET N = " + n + " WHERE N < " + n);
        connection->Rollback();
        mine.push_back(std::stoi(n));
    }
    done = true;
    other.join();
    std::set<int> all(mine.begin(), mine.end());
    all.insert(taken.begin(), taken.end());
    // The set holds as many values as both lists together only if no count was taken twice across
    // the two threads.
    EXPECT_EQ(all.size(), mine.size() + taken.size()) << "a count was taken twice";
}
