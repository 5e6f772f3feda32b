#include "database/db_generic_query.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <vector>

#include "database/db_exception_log.h"
#include "database/db_generic_functions.h"
#include "database/db_generic_info.h"
#include "database/db_session_pool.h"
#include "foundation/generic_exception.h"
#include "framework/core/strings.h"
#include "framework/db/db_alias.h"
#include "framework/db/db_connection.h"
#include "framework/db/db_error.h"

namespace {

// The transactions this thread owns, the latest last. One begun to read, or begun while
// another user's transaction held its SQLite file, holds no file: Writes is false; in the
// latter, BegunWhileHeld, every write is refused.
struct OwnedTransaction {
    TDBGSessionRef* Session;
    bool Writes;
    bool BegunWhileHeld;
};
thread_local std::vector<OwnedTransaction> ownedTransactions;

bool SameSqliteDatabase(fw::db::Connection& one, fw::db::Connection& other)
{
    if (one.GetEngine() != fw::db::Engine::Sqlite || other.GetEngine() != fw::db::Engine::Sqlite) {
        return false;
    }
    const auto first = fw::db::FindAlias(one.AliasName());
    const auto second = fw::db::FindAlias(other.AliasName());
    return first && second && first->Database == second->Database;
}

// One user is one settings component with its sessions.
bool SameUser(const TDBGSessionRef& one, const TDBGSessionRef& other)
{
    return &one.Pool().Info() == &other.Pool().Info();
}

// SQLite lets one connection at a time write to a database file. A thread that owns a
// transaction on one session and writes through a second connection to the same file
// would wait for itself until the busy timeout, and fail. So the user's own work on
// another of his sessions joins his transaction, as a query on the same session would:
// what it does (a key drawn, a lock taken) commits or rolls back with it. Another user's
// work never joins it: he has a transaction of his own.
TDBGSessionRef& SessionToWorkOn(TDBGSessionRef& wanted)
{
    const auto owns = [&wanted](const OwnedTransaction& owned) { return owned.Session == &wanted; };
    if (ownedTransactions.empty() || std::any_of(ownedTransactions.begin(), ownedTransactions.end(), owns)) {
        return wanted;
    }
    fw::db::Connection& connection = *wanted.GetDatabase();
    for (auto owner = ownedTransactions.rbegin(); owner != ownedTransactions.rend(); ++owner) {
        if (SameUser(*owner->Session, wanted) && SameSqliteDatabase(*owner->Session->GetDatabase(), connection)) {
            return *owner->Session;
        }
    }
    return wanted;
}

// Whether this thread writes to the connection's SQLite file in a transaction on another
// connection: that transaction cannot end while this thread waits for it.
bool HeldByAnotherTransaction(fw::db::Connection& connection)
{
    for (const OwnedTransaction& owned : ownedTransactions) {
        fw::db::Connection& holder = *owned.Session->GetDatabase();
        if (owned.Writes && &holder != &connection && SameSqliteDatabase(holder, connection)) {
            return true;
        }
    }
    return false;
}

// Whether the connection's transaction was begun only to read while another transaction of
// this thread held its file.
bool ReadsOnly(const fw::db::Connection& connection)
{
    const auto reads = [&connection](const OwnedTransaction& owned) {
        return owned.BegunWhileHeld && owned.Session->GetDatabase() == &connection;
    };
    return std::any_of(ownedTransactions.begin(), ownedTransactions.end(), reads);
}

// The table a writing statement names ("INSERT INTO t", "UPDATE t", "DELETE FROM t"), or
// its first words when it names none so.
std::string WrittenTable(std::string_view sql)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : sql) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '(') {
            if (!word.empty()) {
                words.push_back(std::move(word));
                word.clear();
            }
            if (words.size() >= 3) {
                break;
            }
            continue;
        }
        word += c;
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    if (words.size() >= 2 && fw::SameText(words[0], "UPDATE")) {
        return words[1];
    }
    if (words.size() >= 3 && (fw::SameText(words[1], "INTO") || fw::SameText(words[1], "FROM"))) {
        return words[2];
    }
    std::string named;
    for (const std::string& each : words) {
        named += (named.empty() ? "" : " ") + each;
    }
    return named;
}

// Enters the session's critical section, waiting for another thread's transaction on the
// session no longer than the alias lets a statement wait for another transaction's lock.
void EnterSection(TDBGSessionRef& session, const fw::db::Connection& connection)
{
    std::recursive_timed_mutex& section = session.CriticalSection();
    if (section.try_lock()) {
        return;
    }
    const auto alias = fw::db::FindAlias(connection.AliasName());
    const int wait = alias ? alias->BusyTimeoutMs : fw::db::AliasDefinition().BusyTimeoutMs;
    if (!section.try_lock_for(std::chrono::milliseconds(std::max(wait, 0)))) {
        throw fw::db::EDatabaseError("The session " + session.SessionName()
                                         + " is held by another thread's transaction.",
                                     fw::db::ErrorKind::Busy);
    }
}

// The refusal of a write that would wait for a transaction that cannot end meanwhile.
fw::db::EDatabaseError HeldRefusal(std::string_view sql)
{
    return fw::db::EDatabaseError("Table " + WrittenTable(sql)
                                      + " cannot be written now: the database is held by another transaction.",
                                  fw::db::ErrorKind::Refused);
}

} // namespace

TDBGenericQuery::TDBGenericQuery(TDBGenericInfo& info, fw::Object* owner, bool startTransaction,
                                 TDBGTransactionUse use)
    : info_(info), session_(SessionToWorkOn(info.DefaultSession())), owner_(owner)
{
    Begin(startTransaction, use);
}

TDBGenericQuery::TDBGenericQuery(TDBGSessionRef& session, fw::Object* owner, bool startTransaction,
                                 TDBGTransactionUse use)
    : info_(session.Pool().Info()), session_(SessionToWorkOn(session)), owner_(owner)
{
    Begin(startTransaction, use);
}

TDBGenericQuery::~TDBGenericQuery()
{
    try {
        EndTransaction(false);
    } catch (const std::exception&) {
        // A query dropped without Release ends its transaction without keeping it.
    }
    Unlock();
}

void TDBGenericQuery::Begin(bool startTransaction, TDBGTransactionUse use)
{
    fw::db::Connection* connection = session_.GetDatabase();
    SetSessionName(session_.SessionName());
    SetDatabaseName(connection->DatabaseName());
    SetConnection(connection);
    if (!startTransaction) {
        return;
    }
    // Enter first, then look: a transaction found after entering is this thread's own.
    EnterSection(session_, *connection);
    if (connection->InTransaction()) {
        session_.CriticalSection().unlock();
        return;
    }
    // Another user's transaction holding the SQLite file on this thread would keep this
    // one from beginning to write until the busy timeout: it begins to read, and what it
    // would write is refused at once (BeforeExecute).
    const bool held = HeldByAnotherTransaction(*connection);
    const bool writes = use == TDBGTransactionUse::Writes && !held;
    try {
        if (writes) {
            connection->StartTransaction();
        } else {
            connection->StartReadTransaction();
        }
    } catch (...) {
        session_.CriticalSection().unlock();
        throw;
    }
    ownsTransaction_ = true;
    ownedTransactions.push_back({&session_, writes, held});
    OwnedTransactionBegun();
}

void TDBGenericQuery::EndTransaction(bool commit)
{
    if (!ownsTransaction_) {
        return;
    }
    ownsTransaction_ = false;
    const auto mine = [this](const OwnedTransaction& owned) { return owned.Session == &session_; };
    if (const auto owned = std::find_if(ownedTransactions.rbegin(), ownedTransactions.rend(), mine);
        owned != ownedTransactions.rend()) {
        ownedTransactions.erase(std::next(owned).base());
    }
    // The section is left whatever the engine answers; then the log rows that waited for
    // the transaction are written.
    struct Leave {
        std::recursive_timed_mutex& section;
        ~Leave()
        {
            section.unlock();
            OwnedTransactionEnded();
        }
    } leave{session_.CriticalSection()};
    fw::db::Connection* connection = GetConnection();
    if (connection == nullptr || !connection->InTransaction()) {
        return;
    }
    if (commit) {
        connection->Commit();
    } else {
        connection->Rollback();
    }
}

void TDBGenericQuery::CommitOwned()
{
    EndTransaction(true);
}

void TDBGenericQuery::RollbackOwned()
{
    EndTransaction(false);
}

void TDBGenericQuery::Release(std::unique_ptr<TDBGenericQuery>& query, bool commit)
{
    std::unique_ptr<TDBGenericQuery> released = std::move(query);
    if (!released) {
        return;
    }
    released->Close();
    released->EndTransaction(commit);
    released->Unlock();
}

void TDBGenericQuery::Lock()
{
    EnterSection(session_, *GetConnection());
    holdsLock_ = true;
    ApplyDialect();
    LogSQL();
}

void TDBGenericQuery::Unlock()
{
    if (holdsLock_) {
        holdsLock_ = false;
        session_.CriticalSection().unlock();
    }
}

void TDBGenericQuery::CheckConnected() const
{
    const fw::db::Connection* connection = GetConnection();
    if (connection == nullptr || !connection->Connected()) {
        throw TGenericException("Cannot create SQL query:\r\nNo database connection has been established.",
                                nullptr, fw::SenderName(this), "Create");
    }
}

void TDBGenericQuery::ApplyDialect()
{
    if (info_.DBType() == dbgDBType_Oracle) {
        const std::string text = Text();
        std::string rewritten = ReplaceEmptyLiterals(text);
        if (rewritten != text) {
            SetText(rewritten);
        }
    }
}

void TDBGenericQuery::LogSQL()
{
    if (info_.Options().Contains(dbfSQLLogging) && info_.OnLogSQL) {
        info_.OnLogSQL(*this);
    }
}

void TDBGenericQuery::BeforeOpen()
{
    CheckConnected();
    ApplyDialect();
    LogSQL();
}

void TDBGenericQuery::BeforeExecute()
{
    // What a statement writes must be what later reads look for: the empty-literal rewrite
    // applies to every statement, not only to those that give rows.
    CheckConnected();
    ApplyDialect();
    RefuseWhileHeld();
}

void TDBGenericQuery::RefuseWhileHeld() const
{
    fw::db::Connection& connection = *GetConnection();
    if (HeldByAnotherTransaction(connection) || ReadsOnly(connection)) {
        throw HeldRefusal(Text());
    }
}

void TDBGenericQuery::ExecuteFailed(const fw::db::EDatabaseError& error)
{
    if (error.Kind() == fw::db::ErrorKind::HeldByThisThread) {
        throw HeldRefusal(Text());
    }
}

void DeleteTableEntries(TDBGSessionRef& session, const std::string& table, const std::string& condition)
{
    TDBGenericInfo& info = session.Pool().Info();
    std::unique_ptr<TDBGenericQuery> query;
    std::string sql;
    try {
        query = std::make_unique<TDBGenericQuery>(session, nullptr, true);
        bool run = true;
        if (info.DBType() == dbgDBType_Progress) {
            query->SQL().Add(" SELECT Count(*) FROM " + table);
            if (!condition.empty()) {
                query->SQL().Add(" WHERE " + condition);
            }
            sql = query->Text();
            query->Open();
            run = !query->Eof() && query->Fields(0).AsInteger() > 0;
            query->Close();
            query->SQL().Clear();
        }
        if (run) {
            query->SQL().Add(" DELETE FROM " + table);
            if (!condition.empty()) {
                query->SQL().Add(" WHERE " + condition);
            }
            sql = query->Text();
            query->ExecSQL();
        }
        TDBGenericQuery::ReleaseCommit(query);
    } catch (const std::exception& error) {
        try {
            TDBGenericQuery::ReleaseRollback(query);
        } catch (const std::exception&) {
            // The deletion's own failure is the one to report.
        }
        info.HandleException("Attempt to delete records failed.\r\nTable = " + table + "\r\n" + "Criteria = "
                                 + condition,
                             35, sql, "DeleteTableEntries", &info, {}, &error, &info);
    }
}
