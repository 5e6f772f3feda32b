/*
 * Routes each record operation to a direct (S) or client (C) implementation by client_; what a
 * client cannot do is refused through Refuse, which reports the refusal and returns a fixed
 * failure value. The handler keeps the record's working state (load condition, lock and its user,
 * loaded date, column names) and links the record to a container and to a remote stub made on
 * first use; a part of a compound uses the compound handler's stub instead of its own. Direct
 * operations take a query reference: the wrappers pass an empty one with commit true, and Finish
 * commits or rolls back only when commit is set and a query exists. The statement builders
 * (KeyCondition, InsertStatement, UpdateStatement, HistoryInsertStatement) turn the record's key
 * and field values into SQL text.
 */
#include "database/db_access_handler.h"

#include "database/db_access_base.h"
#include "database/db_field_val.h"
#include "database/db_generic_info.h"
#include "database/db_generic_query.h"
#include "database/db_hooks.h"
#include "database/db_session_pool.h"
#include "database/db_sql_literals.h"
#include "database/db_table_info.h"
#include "database/db_variants.h"
#include "foundation/generic_exception.h"
#include "framework/core/datetime.h"
#include "framework/core/strings.h"
#include "framework/db/db_connection.h"

// --- Construction, copying and links ---------------------------------------------------------

TDBGenericAccessHandlerBase::TDBGenericAccessHandlerBase(TDBGenericAccessBase& record, bool client)
    : TDBGenericAccessHandlerAbstract(client), record_(record)
{
}

// The record leaves its container first, while it still exists; ReleaseStub may then unlock
// through the server. Any exception from that is swallowed, because a destructor must not throw.
TDBGenericAccessHandlerBase::~TDBGenericAccessHandlerBase()
{
    SetContainer(nullptr);
    try {
        ReleaseStub();
    } catch (const std::exception&) {
        // The record is going; a server that cannot be told keeps its lock until it notices.
    }
}

// The handler holds no Info or Session of its own; both come from its record.
TDBGenericInfo& TDBGenericAccessHandlerBase::Info() const
{
    return record_.Info();
}

TDBGSessionRef& TDBGenericAccessHandlerBase::Session() const
{
    return record_.Session();
}

void TDBGenericAccessHandlerBase::Assign(const TDBGenericAccessHandlerBase& other)
{
    // Comparing class names means only handlers of the same concrete class copy. The record, the
    // container, the compound and the stub stay this handler's own; only the state fields below
    // are copied.
    if (other.className() != className()) {
        throw TGenericException("Error while attempting to copy DB AccessHandler data.\r\nThe two objects are not "
                                "of the same type.\r\nSource = "
                                    + std::string(other.className()) + "\r\n" + "Target = " + std::string(className()),
                                nullptr, fw::SenderName(this), "Assign");
    }
    condition_ = other.condition_;
    client_ = other.client_;
    nesting_ = other.nesting_;
    state_ = other.state_;
    locked_ = other.locked_;
    lockUser_ = other.lockUser_;
    loadedDate_ = other.loadedDate_;
    columnNames_.Assign(other.columnNames_);
}

// Setting the same container again returns early, so no detach and attach pair repeats. container_
// changes before either callback runs, and the old container is told before the new one.
void TDBGenericAccessHandlerBase::SetContainer(IDBGRecordContainer* container)
{
    if (container == container_) {
        return;
    }
    IDBGRecordContainer* previous = container_;
    container_ = container;
    if (previous != nullptr) {
        previous->DetachRecord(record_);
    }
    if (container != nullptr) {
        container->AttachRecord(record_);
    }
}

void TDBGenericAccessHandlerBase::Released()
{
    // Only the release that takes the count below 1 goes on: a count of 2 becomes 1 and returns,
    // while a count of 1 becomes 0 and continues.
    if (--useCount_ >= 1) {
        return;
    }
    // The container hears first, while the record still exists; freeing it frees this
    // handler too, so nothing may follow.
    TDBGenericAccessBase& record = record_;
    // The flag is read before RecordReleased, so the decision rests on the flag as it stood at
    // release.
    const bool free = record.HasFlag(dbrfFreeOnRelease);
    if (container_ != nullptr) {
        container_->RecordReleased(record);
    }
    if (free) {
        delete &record;
    }
}

void TDBGenericAccessHandlerBase::NotifyHooks(int event)
{
    // Every hook in the global register hears the event, with this record as its subject.
    TDBGenericInfoHookRegisterList::Instance().Notify(event, &record_);
}

// --- Routing -------------------------------------------------------------------------------

int TDBGenericAccessHandlerBase::Refuse(TDBGClientRefusal refusal)
{
    // The refusal's own message, code and operation name are what gets reported; the return value
    // is the host handler's answer to Report.
    const TDBGClientRefusalText& text = ClientRefusalOf(refusal);
    return Report(std::string(text.Message), text.Code, {}, std::string(text.Operation));
}

int TDBGenericAccessHandlerBase::Report(const std::string& message, int code, const std::string& sql,
                                        const std::string& method, const std::exception* previous)
{
    // The record is passed both as the sender and as the subject of the report.
    return Info().HandleException(message, code, sql, method, &record_, {}, previous, &record_);
}

bool TDBGenericAccessHandlerBase::IsNew()
{
    if (client_) {
        // A client reports the refusal but still answers: a record without a key counts as new.
        Refuse(TDBGClientRefusal::IsNew);
        return !record_.HasKey();
    }
    return IsNewS();
}

int TDBGenericAccessHandlerBase::SetRecordLock(bool lock, const std::string& user)
{
    return client_ ? SetRecordLockC(lock, user) : SetRecordLockS(lock, user);
}

bool TDBGenericAccessHandlerBase::Delete(const std::string& date)
{
    if (client_) {
        Refuse(TDBGClientRefusal::Delete);
        return false;
    }
    return DeleteS(date);
}

bool TDBGenericAccessHandlerBase::Undelete()
{
    if (client_) {
        Refuse(TDBGClientRefusal::Undelete);
        return false;
    }
    return UndeleteS();
}

bool TDBGenericAccessHandlerBase::LoadConditionWithQuery(const std::string& condition, const std::string& date,
                                                         TDBGQueryRef& query, bool commit)
{
    if (client_) {
        Refuse(TDBGClientRefusal::LoadConditionWithQuery);
        return false;
    }
    // The condition is kept in condition_ before the load, and -1 is passed in place of a record
    // key.
    condition_ = condition;
    return LoadWithQuery(fw::Variant(-1), date, query, commit);
}

bool TDBGenericAccessHandlerBase::LoadCondition(const std::string& condition, const std::string& date)
{
    if (client_) {
        Refuse(TDBGClientRefusal::LoadCondition);
        return false;
    }
    condition_ = condition;
    TDBGQueryRef query;
    return LoadWithQuery(fw::Variant(-1), date, query, true);
}

bool TDBGenericAccessHandlerBase::Load(const fw::Variant& key, const std::string& date)
{
    if (client_) {
        return LoadC(key, date);
    }
    // Clearing the condition means one left by an earlier LoadCondition does not carry into a load
    // by key.
    condition_.clear();
    // The query starts empty and commit is true, so a query made by the load is committed or
    // rolled back by Finish.
    TDBGQueryRef query;
    return LoadWithQuery(key, date, query, true);
}

bool TDBGenericAccessHandlerBase::LoadWithQuery(const fw::Variant& key, const std::string& date, TDBGQueryRef& query,
                                                bool commit)
{
    if (client_) {
        Refuse(TDBGClientRefusal::LoadWithQuery);
        return false;
    }
    return LoadWithQueryS(key, date, query, commit);
}

bool TDBGenericAccessHandlerBase::LoadCurrent(const fw::Variant& key, TDBGQueryRef& query, const std::string& date,
                                              bool commit)
{
    if (client_) {
        Refuse(TDBGClientRefusal::LoadCurrent);
        return false;
    }
    return LoadCurrentS(key, query, date, commit);
}

bool TDBGenericAccessHandlerBase::LoadFromHistory(const fw::Variant& key, TDBGQueryRef& query,
                                                  const std::string& date, bool commit)
{
    if (client_) {
        Refuse(TDBGClientRefusal::LoadFromHistory);
        return false;
    }
    return LoadFromHistoryS(key, query, date, commit);
}

bool TDBGenericAccessHandlerBase::LoadFromHistoryCondition(const std::string& condition, const std::string& date)
{
    if (client_) {
        Refuse(TDBGClientRefusal::LoadFromHistoryCondition);
        return false;
    }
    return LoadFromHistoryConditionS(condition, date);
}

bool TDBGenericAccessHandlerBase::LoadFields(const std::vector<std::string>& names, const std::string& date)
{
    return client_ ? LoadFieldsC(names, date) : LoadFieldsS(names);
}

bool TDBGenericAccessHandlerBase::Save()
{
    if (client_) {
        return SaveC();
    }
    // A read-only record is never written. The strict flag decides only whether this is reported
    // (code 28); the result is false either way.
    if (record_.IsReadOnly()) {
        if (record_.HasFlag(dbrfStrict)) {
            Report("Attempt to write a ReadOnly record to table " + record_.TableName() + ".\r\n", 28, {}, "SaveS");
        }
        return false;
    }
    TDBGQueryRef query;
    return SaveWithQuery(query, true);
}

bool TDBGenericAccessHandlerBase::SaveWithQuery(TDBGQueryRef& query, bool commit)
{
    if (client_) {
        Refuse(TDBGClientRefusal::SaveWithQuery);
        return false;
    }
    return SaveWithQueryS(query, commit);
}

bool TDBGenericAccessHandlerBase::SaveToHistory(const std::string& date)
{
    if (client_) {
        return SaveToHistoryC(date);
    }
    TDBGQueryRef query;
    return SaveToHistoryWithQuery(date, query, true);
}

bool TDBGenericAccessHandlerBase::SaveToHistoryWithQuery(const std::string& date, TDBGQueryRef& query, bool commit)
{
    if (client_) {
        Refuse(TDBGClientRefusal::SaveToHistoryWithQuery);
        return false;
    }
    return SaveToHistoryWithQueryS(date, query, commit);
}

bool TDBGenericAccessHandlerBase::UpdateFields(const std::vector<std::string>& names)
{
    // Names are trimmed and blanks dropped, so {" A ", "", "B"} keeps A and B. They are stored
    // before the client refusal, so a client handler keeps them too.
    columnNames_.Clear();
    for (const std::string& name : names) {
        if (!fw::Trim(name).empty()) {
            columnNames_.Add(fw::Trim(name));
        }
    }
    if (client_) {
        Refuse(TDBGClientRefusal::UpdateFields);
        return false;
    }
    return UpdateFieldsS();
}

bool TDBGenericAccessHandlerBase::RestoreFromHistory(const std::string& date, TDBGQueryRef& query, bool commit)
{
    if (client_) {
        Refuse(TDBGClientRefusal::RestoreFromHistory);
        return false;
    }
    return RestoreFromHistoryS(date, query, commit);
}

bool TDBGenericAccessHandlerBase::HistoryRollback(const std::string& date, TDBGQueryRef& query, bool commit)
{
    if (client_) {
        Refuse(TDBGClientRefusal::HistoryRollback);
        return false;
    }
    return HistoryRollbackS(date, query, commit);
}

int TDBGenericAccessHandlerBase::GetRecordKey()
{
    return client_ ? GetRecordKeyC() : GetRecordKeyS();
}

bool TDBGenericAccessHandlerBase::CreateKey()
{
    // A record that already has a key keeps it and the result is false; otherwise the result is
    // whatever AssignNewKey returns.
    return record_.HasKey() ? false : record_.AssignNewKey();
}

int TDBGenericAccessHandlerBase::IsDateInHistory(const std::string& date)
{
    if (client_) {
        Refuse(TDBGClientRefusal::IsDateInHistory);
        // -1 is the client's answer, since a client cannot ask.
        return -1;
    }
    return IsDateInHistoryS(date);
}

// --- Keys and locks ------------------------------------------------------------------------

bool TDBGenericAccessHandlerBase::TakeKeyFromVariant(const fw::Variant& key)
{
    // Only tables that use a record key take a key from a variant; the others answer false and the
    // key stays as it was.
    if (!record_.TableInfo().UseRecordKey()) {
        return false;
    }
    // An array gives its first element; an empty array stays itself and is then skipped by the
    // IsArray test below.
    const fw::Variant& value = key.IsArray() ? (key.Elements().empty() ? key : key.Elements().front()) : key;
    if (!value.IsArray() && !value.IsNull() && !value.IsEmpty()) {
        const auto number = static_cast<int>(VariantInteger(value));
        // -1 leaves the key unchanged: [17] sets key 17 and returns true, while [-1] returns true
        // only if the record already held a positive key.
        if (number != -1) {
            record_.SetKeyValue(number);
        }
    }
    return record_.KeyValue() > 0;
}

int TDBGenericAccessHandlerBase::GetRecordKeyS()
{
    // The key is made on demand, so the value returned may be a new key.
    if (!record_.HasKey()) {
        CreateKey();
    }
    return record_.KeyValue();
}

int TDBGenericAccessHandlerBase::SetRecordLockS(bool lock, const std::string& user)
{
    int result = 0;
    // Asking for the state already held makes no server call but still stores the user, so locking
    // twice replaces the lock user.
    if (lock != locked_) {
        // A conflict that the host's handler swallowed must not leave the record believing
        // it holds the lock (or has given it up).
        const TDBGErrorWatch watch;
        // A record without a key makes no server call: the result stays 0, yet locked_ still
        // follows the request.
        if (record_.HasKey()) {
            TDBGenericInfo& info = Info();
            result = lock ? info.LockRecord(record_.TableName(), record_.KeyText(), user)
                          : info.UnlockRecord(record_.TableName(), record_.KeyText(), false, user);
        }
        // On a report the state is left untouched: a failed lock keeps locked_ false, and a failed
        // unlock keeps it true.
        if (watch.Reported()) {
            // Whatever the host answered, a refused lock is not held.
            return lock ? 0 : result;
        }
    }
    locked_ = lock;
    lockUser_ = lock ? user : std::string();
    return result;
}

// --- Statement builders --------------------------------------------------------------------

std::string TDBGenericAccessHandlerBase::KeyCondition(int mode) const
{
    const TDBGenericTableInfo& table = record_.TableInfo();
    const TDBGenericInfo& info = Info();
    const fw::Variant& loaded = record_.LoadedKey();
    // Mode bit 1 uses the key as loaded, when it has a value, rather than the current one; bit 4
    // negates the test; bit 8 leaves out the delete-flag test.
    const bool stored = (mode & 1) != 0 && !loaded.IsEmpty() && !loaded.IsNull();
    const fw::Variant key = stored ? loaded : record_.KeyAsVariant();
    const bool exclude = (mode & 4) != 0;

    std::vector<std::string> columns;
    // Multi-key tables with key fields compare every key column; other tables compare the single
    // key field. A table with neither gives an empty condition, which IsNewOn treats as a new
    // record.
    if (table.UseMultiKeys() && !table.MultiKeyFields().Empty()) {
        for (const std::string& column : table.MultiKeyFields()) {
            columns.push_back(column);
        }
    } else if (!table.KeyField().empty()) {
        columns.push_back(table.KeyField());
    }
    if (columns.empty()) {
        return {};
    }
    std::vector<std::string> comparisons;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        std::string literal;
        // A single record key is compared as an integer literal; every other key goes through
        // VariantLiteral with that column's field type.
        if (table.UseRecordKey() && !table.UseMultiKeys()) {
            literal = fw::IntToStr(VariantInteger(key));
        } else {
            // Element i of an array key goes to column i, and Null fills the columns past its end;
            // a plain key fills only the first column.
            const fw::Variant element = key.IsArray()
                ? (i < key.Elements().size() ? key.Elements()[i] : fw::Variant::Null())
                : (i == 0 ? key : fw::Variant::Null());
            literal = VariantLiteral(info, table.Fields().FindName(columns[i]), element);
        }
        comparisons.push_back(columns[i] + (exclude ? " <> " : " = ") + literal);
    }
    std::string text;
    // Columns A and B give (A = a AND B = b), and with bit 4 they give (A <> a OR B <> b), its
    // exact negation. A single non-multi key has no parentheses.
    if (columns.size() == 1 && !table.UseMultiKeys()) {
        text = comparisons.front();
    } else {
        text = "(";
        for (std::size_t i = 0; i < comparisons.size(); ++i) {
            text += (i > 0 ? (exclude ? " OR " : " AND ") : "") + comparisons[i];
        }
        text += ")";
    }
    // In tables that can delete, this appends the delete-flag test. Bit 8 leaves it out, which
    // RowsOfRecord asks for when the record has a delete date.
    if ((mode & 8) == 0 && table.CanDelete()) {
        text += " AND " + info.DeleteFlagField() + " = " + info.QuoteValue("");
    }
    return text;
}

void TDBGenericAccessHandlerBase::FieldValues(TDBGFieldValList& values, int mode)
{
    // The list is cleared first, so the record adds to an empty list.
    values.Clear();
    record_.FieldValues(values, mode);
}

void TDBGenericAccessHandlerBase::CheckValuesKept()
{
    TDBGFieldValList values;
    // The values a write would use are built and then dropped. Building them is the check: an
    // exception from FieldValues reaches ValuesKept.
    FieldValues(values, 2 | 8);
}

bool TDBGenericAccessHandlerBase::ValuesKept(TDBGQueryRef& query, bool commit, const std::string& failure, int code,
                                             const std::string& method)
{
    // True when nothing throws. Otherwise the query is rolled back (when commit is set and a query
    // exists) and the failure is reported with the caught error as its cause.
    try {
        // In a transaction that can only be rolled back, that, not one of the values, is what
        // the host must learn.
        if (const fw::db::Connection* connection = Session().CurrentDatabase()) {
            connection->RefuseInFailedTransaction();
        }
        CheckValuesKept();
        return true;
    } catch (const std::exception& error) {
        Finish(query, commit, false);
        Report(failure, code, {}, method, &error);
        return false;
    }
}

std::string TDBGenericAccessHandlerBase::InsertStatement(const TDBGFieldValList& values,
                                                         const std::string& table) const
{
    // Names and values come from the same list, so the columns and values stay in the same order.
    return "INSERT INTO " + table + " (" + values.Names() + ") VALUES (" + values.Values() + ")";
}

std::string TDBGenericAccessHandlerBase::UpdateStatement(const TDBGFieldValList& values,
                                                         const std::string& condition) const
{
    return "UPDATE " + record_.TableName() + " SET " + values.Assignments() + " WHERE " + condition;
}

std::string TDBGenericAccessHandlerBase::HistoryInsertStatement(const std::string& start, const std::string& end)
{
    // The record's FieldValues runs while the handler is in the history-save state.
    const StateScope state(*this, dbhsHistorySave);
    TDBGFieldValList values;
    FieldValues(values, 2 | 8);
    // The period columns are set by name over any value the list already holds for them.
    values.Set(HistoryStartColumn(), Info().QuoteValue(start));
    values.Set(HistoryEndColumn(), Info().QuoteValue(end));
    return InsertStatement(values, record_.TableInfo().HistoryTable());
}

// These do nothing here; descendants that read rows supply them.
void TDBGenericAccessHandlerBase::BuildColumnMap(TDBGColumnMap&, const fw::db::Query&) {}

void TDBGenericAccessHandlerBase::ReadRow(const fw::db::Query&, bool, TDBGColumnMap*) {}

void TDBGenericAccessHandlerBase::ReadRemoteRow(const TDBGRemoteRow&, bool) {}

void TDBGenericAccessHandlerBase::ReadListRow(const fw::db::Query& query, TDBGColumnMap& map, bool history,
                                              const std::string& date)
{
    // The row is read under the history-load or current-load state, with the column map. The date
    // and the key just read are then stored as loaded, so KeyCondition with bit 1 finds this row
    // again.
    const StateScope state(*this, history ? dbhsHistoryLoad : dbhsLoadCurrent);
    ReadRow(query, true, &map);
    loadedDate_ = date;
    record_.SetLoadedKey(record_.KeyAsVariant());
}

// --- Names and dates -----------------------------------------------------------------------

std::string TDBGenericAccessHandlerBase::HistoryStartColumn() const
{
    const std::string& name = Info().HistoryPeriodStartField();
    // When Info names no column, a fixed default name is used.
    return name.empty() ? "HistoryPeriodStart" : name;
}

std::string TDBGenericAccessHandlerBase::HistoryEndColumn() const
{
    const std::string& name = Info().HistoryPeriodEndField();
    return name.empty() ? "HistoryPeriodEnd" : name;
}

std::string TDBGenericAccessHandlerBase::OpenPeriodEnd() const
{
    // The open end of a history period is 31 December 9999, in the database's date format.
    return Info().DateToDBStr(fw::EncodeDate(9999, 12, 31));
}

std::string TDBGenericAccessHandlerBase::CurrentDateText() const
{
    TDBGenericInfo& info = Info();
    return info.DateToDBStr(info.GetSystemDate());
}

std::string TDBGenericAccessHandlerBase::DisplayDate(const std::string& date) const
{
    // An empty date gives empty text. A date that fails to convert is returned as it came, not
    // raised.
    if (date.empty()) {
        return {};
    }
    try {
        return fw::FormatDate(Info().ConvertFromDBDateStr(date), "d mmm yyyy");
    } catch (const std::exception&) {
        return date;
    }
}

// --- Queries -------------------------------------------------------------------------------

void TDBGenericAccessHandlerBase::EnsureQuery(TDBGQueryRef& query)
{
    // A query passed in is reused, so several operations can share one query and its transaction.
    if (!query) {
        query = std::make_unique<TDBGenericQuery>(Session(), &record_, true);
    }
}

void TDBGenericAccessHandlerBase::EnsureReadQuery(TDBGQueryRef& query, bool commit)
{
    if (!query) {
        // commit selects the transaction use: Reads when true, Writes when false.
        query = std::make_unique<TDBGenericQuery>(Session(), &record_, true,
                                                  commit ? TDBGTransactionUse::Reads : TDBGTransactionUse::Writes);
    }
}

void TDBGenericAccessHandlerBase::Finish(TDBGQueryRef& query, bool commit, bool success)
{
    // Without commit the caller owns the transaction; with no query there is nothing to end.
    if (!commit || !query) {
        return;
    }
    if (success) {
        TDBGenericQuery::ReleaseCommit(query);
        return;
    }
    // A rollback that fails is swallowed.
    try {
        TDBGenericQuery::ReleaseRollback(query);
    } catch (const std::exception&) {
        // The operation's own failure is the one to report.
    }
}

bool TDBGenericAccessHandlerBase::IsNewOn(TDBGenericQuery& query, std::string& sql)
{
    // A record without a key is new without any query being run.
    if (!record_.HasKey()) {
        return true;
    }
    // RowsOfRecord lets a deleted record's row be found despite its delete flag.
    const std::string condition = KeyCondition(RowsOfRecord());
    if (condition.empty()) {
        return true;
    }
    query.Close();
    query.SQL().Clear();
    query.SQL().Add("SELECT COUNT(*) FROM " + record_.TableName() + " WHERE " + condition);
    sql = query.Text();
    query.Open();
    // No row, or a count of 0, means the record is new.
    const bool isNew = query.Eof() || query.Fields(0).AsLargeInt() == 0;
    query.Close();
    return isNew;
}

int TDBGenericAccessHandlerBase::RowsOfRecord() const
{
    // 8 is KeyCondition's bit for leaving out the delete-flag test, used only for a deletable
    // table and a record that has a delete date.
    return record_.TableInfo().CanDelete() && !record_.DeleteDate().empty() ? 8 : 0;
}

void TDBGenericAccessHandlerBase::InsertHistoryRow(TDBGenericQuery& query, const std::string& start,
                                                   const std::string& end, std::string& sql)
{
    // The query is closed and cleared before the new statement. sql is set before ExecSQL, so the
    // caller holds the statement text even if execution throws.
    query.Close();
    query.SQL().Clear();
    query.SQL().Add(HistoryInsertStatement(start, end));
    sql = query.Text();
    query.ExecSQL();
}

// --- The remote stub -----------------------------------------------------------------------

bool TDBGenericAccessHandlerBase::HasStub() const
{
    // A part asks its compound's handler, so all parts of a compound share one stub.
    if (compound_ != nullptr) {
        return compound_->Handler().HasStub();
    }
    return stub_ != nullptr;
}

IDBGenericAccessStub& TDBGenericAccessHandlerBase::GetStub()
{
    if (compound_ != nullptr) {
        return compound_->Handler().GetStub();
    }
    // The stub is made on first use and given the record's type ID, the current user and, when a
    // context hook is set, a context that the handler owns.
    if (!stub_) {
        std::unique_ptr<IDBGenericAccessStub> stub = StubFactory()(*this);
        // A factory that returns no stub is an error, never an empty stub.
        if (!stub) {
            throw TGenericException("The remote access server gave no stub.", nullptr, fw::SenderName(this),
                                    "GetStub");
        }
        stub->SetTypeID(record_.TypeID());
        stub->SetUser(Info().CurrentUserID());
        if (const TDBGStubContextHook hook = StubContextHook()) {
            stubContext_ = hook(*this);
            stub->SetContext(stubContext_.get());
        }
        stub_ = std::move(stub);
    }
    return *stub_;
}

void TDBGenericAccessHandlerBase::RequestStub(int key, const std::string& date)
{
    // An existing stub, the compound's included, is reported (code 15) and left as it is.
    if (HasStub()) {
        Report("Invalid call to RequestStub - a stub exists already.\r\nClass Name = "
                   + std::string(record_.className()) + "\r\n" + record_.KeyDescription(),
               15, {}, "RequestStub");
        return;
    }
    // The server opens the record before the key and date are stored, so a failing Open leaves
    // both unchanged.
    GetStub().Open(key, date);
    record_.SetKeyValue(key);
    loadedDate_ = date;
}

void TDBGenericAccessHandlerBase::ReleaseStub()
{
    // Only this handler's own stub is released, never a compound's. A held lock is given up before
    // the stub goes, and the context is freed after the stub that was handed it.
    if (stub_) {
        if (locked_) {
            SetRecordLock(false, Info().CurrentUserID());
        }
        stub_.reset();
    }
    stubContext_.reset();
}
