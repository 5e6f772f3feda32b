// The direct variants of a record's handler that work on its current row: the existence
// test, loads, saves, deletes, column updates and the duplicate test.

#include <string>
#include <vector>

#include "database/db_access_base.h"
#include "database/db_access_handler.h"
#include "database/db_field_val.h"
#include "database/db_generic_info.h"
#include "database/db_generic_query.h"
#include "database/db_handler_steps.h"
#include "database/db_hooks.h"
#include "database/db_session_pool.h"
#include "database/db_sql_literals.h"
#include "database/db_table_info.h"
#include "foundation/generic_exception.h"
#include "framework/core/strings.h"

// Returns true at once for a record without a key, with no query run; otherwise it asks IsNewOn on
// a fresh query of the handler's session. Any exception is reported with code 21 and the method
// returns false, so a failed check reads as "not new". sql is declared before the try so that the
// catch can pass it to Report.
bool TDBGenericAccessHandlerBase::IsNewS()
{
    if (!Record().HasKey()) {
        return true;
    }
    std::string sql;
    try {
        TDBGenericQuery query(Session(), &Record(), false);
        return IsNewOn(query, sql);
    } catch (const std::exception& error) {
        Report("Failed to load information from table " + Record().TableName() + ".\r\n" + "Session = "
                   + Session().SessionName() + "\r\n",
               21, sql, "IsNewS", &error);
        return false;
    }
}

// Loads the current-table row picked by the record's key, or by condition_ when that is set, into
// the record, and returns whether a row was found. The handler is in state dbhsLoadCurrent for the
// whole call. Every path calls Finish with the caller's commit flag. A TDBGenericException is
// passed on to the caller after Finish, with no report here. Any other exception is reported with
// code 21 and gives false.
bool TDBGenericAccessHandlerBase::LoadCurrentS(const fw::Variant& key, TDBGQueryRef& query, const std::string& date,
                                              bool commit)
{
    const StateScope state(*this, dbhsLoadCurrent);
    TDBGenericAccessBase& record = Record();
    const TDBGenericTableInfo& table = record.TableInfo();
    TDBGenericInfo& info = Info();
    // With a caller condition_ the key is neither taken from key nor required: the condition alone
    // picks the row.
    if (condition_.empty()) {
        TakeKeyFromVariant(key);
        if (!record.HasKey()) {
            Finish(query, commit, true);
            if (record.HasFlag(dbrfReportLoadWithoutKey)) {
                Report("Unable to load record from table " + record.TableName() + ".\r\n"
                           + "The record does not have a valid key:\r\n" + record.KeyDescription(),
                       24, {}, "LoadCurrent");
            }
            return false;
        }
    }
    // A date filters by deletion only where the table can delete. The added test keeps rows whose
    // delete flag is empty or later than the date, that is rows not yet deleted on that date. An
    // empty date loads the row whatever its delete flag.
    const bool dated = !date.empty() && table.CanDelete();
    std::string condition = condition_.empty() ? KeyCondition(dated ? 8 : 0) : CallerCondition(condition_);
    if (dated) {
        condition += " AND (" + info.DeleteFlagField() + " = ''" + " OR " + info.DeleteFlagField() + " > "
            + info.QuoteValue(date) + ")";
    }
    std::string sql;
    try {
        // The query may be one the caller passes in and reuses, so it is closed and its SQL
        // cleared before the new SELECT is put in.
        EnsureReadQuery(query, commit);
        query->Close();
        query->SQL().Clear();
        query->SQL().Add("SELECT " + SelectList() + " FROM " + record.TableName() + " WHERE " + condition);
        sql = query->Text();
        query->Open();
        const bool found = !query->Eof();
        // On no match the record is cleared, so values of an earlier load do not stay behind a
        // false result.
        if (found) {
            ReadRow(*query, true, nullptr);
        } else {
            record.Clear(true);
        }
        query->Close();
        // loadedDate_ takes the date even when no row was found; the loaded key and AfterLoad
        // follow only on a match.
        loadedDate_ = date;
        if (found) {
            record.SetLoadedKey(record.KeyAsVariant());
            record.AfterLoad(date);
        }
        Finish(query, commit, true);
        return found;
    } catch (const TDBGenericException&) {
        Finish(query, commit, false);
        throw;
    } catch (const std::exception& error) {
        Finish(query, commit, false);
        Report("Failed to load information from table " + record.TableName() + ".\r\n" + "Session = "
                   + Session().SessionName() + "\r\n",
               21, sql, "LoadCurrent", &error);
        return false;
    }
}

// Reads only the named columns of the record's current row into the record. Names are trimmed, and
// empty or unknown ones are dropped: {" Name ", "", "Bogus"} gives "Name" when only Name is a
// column. It returns false with report 30 when no name is left, false when there is no key
// (reported only under dbrfReportLoadWithoutKey), false when no row matches, and true after a
// read. Unlike LoadCurrentS it sets no loaded key and calls no AfterLoad. Its own local query
// needs no Finish.
bool TDBGenericAccessHandlerBase::LoadFieldsS(const std::vector<std::string>& names)
{
    TDBGenericAccessBase& record = Record();
    std::string columns;
    // Only columns the record has, as UpdateFields takes them: a name is never SQL of its own.
    for (const std::string& name : names) {
        const std::string trimmed = fw::Trim(name);
        if (!trimmed.empty() && record.HasColumn(trimmed)) {
            columns += (columns.empty() ? "" : ", ") + trimmed;
        }
    }
    if (columns.empty()) {
        Report("No fields specified for LoadFields method.\r\n" + record.KeyDescription(), 30, {}, "LoadFields");
        return false;
    }
    if (!record.HasKey()) {
        if (record.HasFlag(dbrfReportLoadWithoutKey)) {
            Report("Unable to load fields from table " + record.TableName() + ".\r\n"
                       + "The record does not have a valid key:\r\n" + record.KeyDescription(),
                   24, {}, "LoadFieldsS");
        }
        return false;
    }
    // The state scope begins only after the early returns, so those leave the handler's state as
    // it was.
    const StateScope state(*this, dbhsLoadCurrent);
    std::string sql;
    try {
        TDBGenericQuery query(Session(), &record, false);
        query.SQL().Add("SELECT " + columns + " FROM " + record.TableName() + " WHERE " + KeyCondition(0));
        sql = query.Text();
        query.Open();
        if (query.Eof()) {
            return false;
        }
        ReadRow(query, false, nullptr);
        return true;
    } catch (const std::exception& error) {
        Report("Failed to load information from table " + record.TableName() + ".\r\n" + "Session = "
                   + Session().SessionName() + "\r\n",
               21, sql, "LoadFieldsS", &error);
        return false;
    }
}

// Saves the record to its current table. The order is BeforeSave, the write hooks, Validate,
// ValuesKept, key drawing, the key check, then an INSERT or an UPDATE followed by the hooks and
// Finish. A non-zero Validate result is reported as code 25, and a refusal from ValuesKept returns
// false with no report here. Only a save that got through the try reaches keys.Keep, SetLoadedKey
// and AfterSave.
bool TDBGenericAccessHandlerBase::SaveWithQueryS(TDBGQueryRef& query, bool commit)
{
    const StateScope state(*this, dbhsSave);
    TDBGenericAccessBase& record = Record();
    const TDBGenericTableInfo& table = record.TableInfo();
    TDBGenericInfo& info = Info();
    const std::string tableName = record.TableName();

    record.BeforeSave();
    NotifyHooks(dbheBeforeWrite);
    NotifyHooks(dbheWriting);
    const int validation = record.Validate();
    if (validation != 0) {
        Finish(query, commit, false);
        Report("Record validation on table " + tableName + " failed with error " + fw::IntToStr(validation) + "\r\n"
                   + record.FieldValuesText(),
               25, {}, "SaveWithQueryS");
        return false;
    }
    std::string failure = "Failed to save information to table " + tableName + ".\r\n" + "Session = "
        + Session().SessionName() + "\r\n";
    if (!ValuesKept(query, commit, failure, 20, "SaveWithQueryS")) {
        return false;
    }
    // keys.Keep is reached only after a successful write; every earlier return leaves keys without
    // it.
    TDBGKeysGivenBack keys(record);
    // Keys are drawn before the save's own transaction begins: the registry works on a
    // connection of its own, which SQLite would keep waiting behind this one's writes.
    bool keyDrawn = false;
    {
        // The watch notices any report made while CreateKey runs; in that case the query is
        // finished unsuccessfully and false returned, with no second report.
        const TDBGErrorWatch watch;
        keyDrawn = CreateKey();
        if (watch.Reported()) {
            Finish(query, commit, false);
            return false;
        }
    }
    if (record.NeedsKeyToSave() && !record.HasKey()) {
        Finish(query, commit, false);
        Report("Failed to save record to table " + tableName + ":\r\n" + "The record does not have a valid key:\r\n"
                   + record.KeyDescription(),
               26, {}, "SaveWithQueryS");
        return false;
    }

    std::string sql;
    std::string method = "SaveWithQueryS";
    // The connection is taken inside the try because the query may only exist after EnsureQuery;
    // keys.Keep uses it after the try.
    fw::db::Connection* connection = nullptr;
    try {
        EnsureQuery(query);
        connection = query->GetConnection();
        // A key drawn just now is no row's yet: such a record is inserted, so that a registry
        // behind its table makes the insert fail instead of overwriting another record.
        const bool isNew = keyDrawn || IsNewOn(*query, sql);
        TDBGFieldValList values;
        if (isNew) {
            // engineKey holds only for a single key field whose value the engine makes. That
            // column is then left out of the INSERT, and the query is asked to return it.
            const bool engineKey = record.EngineMakesKey() && !table.UseMultiKeys() && !table.KeyField().empty();
            FieldValues(values, 8);
            if (engineKey) {
                values.Remove(values.FindName(table.KeyField()));
            }
            query->SQL().Clear();
            query->SQL().Add(InsertStatement(values, tableName));
            query->SetReturningColumn(engineKey ? table.KeyField() : std::string());
            sql = query->Text();
            query->ExecSQL();
            // The returning column is reset after the statement, and in the catch as well, so that
            // later statements on the same query do not ask for it.
            query->SetReturningColumn({});
            NotifyHooks(dbheInserted);
            if (engineKey) {
                // The key of this connection's own insert: another user's insert may have
                // come after it, so the table's highest key is not necessarily this one.
                const auto key = static_cast<int>(query->LastInsertId());
                // A record key takes the value directly; otherwise the key is set from a
                // one-element array variant holding it.
                if (table.UseRecordKey()) {
                    record.SetKeyValue(key);
                } else {
                    record.SetKeyFromVariant(fw::Variant::Array({fw::Variant(key)}));
                }
            }
            // The first history row is inserted on the same query, from DefaultHistoryStart to
            // OpenPeriodEnd. failure and method are switched first so that an error there is
            // reported as the history step.
            if (table.hasHistory() && info.Options().Contains(dbfAutoCreateFirstHistory)) {
                failure = "Error while attempting to create default history record.\r\nSession = "
                    + Session().SessionName();
                method = "SaveWithQueryS.CreateHistoryRecord";
                InsertHistoryRow(*query, info.DefaultHistoryStart(), OpenPeriodEnd(), sql);
            }
        } else {
            // Only what changed: another user's changes to the other columns stay, and a
            // record with nothing changed sends nothing.
            FieldValues(values, 0);
            // When no value changed no statement runs, but dbheUpdated and the later hooks still
            // fire.
            if (values.Count() > 0) {
                query->SQL().Clear();
                query->SQL().Add(UpdateStatement(values, KeyCondition(1 | RowsOfRecord())));
                sql = query->Text();
                query->ExecSQL();
            }
            NotifyHooks(dbheUpdated);
        }
        NotifyHooks(dbheWritten);
        NotifyHooks(dbheAfterWrite);
        // dbheStatementsDone fires on both the success and the failure path, before Finish.
        // dbheCommitted or dbheRolledBack fire only when this call was given commit.
        NotifyHooks(dbheStatementsDone);
        Finish(query, commit, true);
        if (commit) {
            NotifyHooks(dbheCommitted);
        }
    } catch (const std::exception& error) {
        NotifyHooks(dbheStatementsDone);
        if (query) {
            query->SetReturningColumn({});
        }
        Finish(query, commit, false);
        if (commit) {
            NotifyHooks(dbheRolledBack);
        }
        Report(failure, 20, sql, method, &error);
        return false;
    }
    keys.Keep(connection);
    record.SetLoadedKey(record.KeyAsVariant());
    record.AfterSave();
    return true;
}

// Deletes the record either softly, by saving it with a delete date, or by erasing its rows. It
// can save history first, and can erase its history rows too. Every path calls Finish with commit
// true, so the whole delete is one transaction of its own. On failure the record's delete date,
// modify flag and modified marks are put back as they were before the call.
bool TDBGenericAccessHandlerBase::DeleteS(const std::string& date)
{
    const StateScope state(*this, dbhsDelete);
    TDBGenericAccessBase& record = Record();
    const TDBGenericTableInfo& table = record.TableInfo();
    const std::string tableName = record.TableName();
    NotifyHooks(dbheDeleting);
    // A delete that fails leaves the record as it was: a delete date still marked changed
    // would make the next ordinary save delete the row.
    const std::string deleteDate = record.DeleteDate();
    const bool modifyFlag = record.GetModifyFlag();
    const std::vector<int> marks = record.ModifiedMarks();
    // restore compares before setting, so fields the failed steps never touched are not written
    // again.
    const auto restore = [&] {
        try {
            if (record.DeleteDate() != deleteDate) {
                record.SetDeleteDate(deleteDate);
            }
            if (record.GetModifyFlag() != modifyFlag) {
                record.SetModifyFlag(modifyFlag);
            }
            record.RestoreModifiedMarks(marks);
        } catch (const std::exception&) {
            // The delete's own failure is the one to report.
        }
    };
    TDBGQueryRef query;
    std::string sql;
    try {
        // Without a key column the condition would be none, and the deletion every row.
        const std::string condition = KeyCondition(8);
        if (condition.empty()) {
            throw TGenericException("The record has no key condition: deleting it would erase every row of table "
                                        + tableName + ".",
                                    nullptr, fw::SenderName(&record), "DeleteS");
        }
        // Each step below is followed by CheckStep against this watch. The EStepReported branch
        // finishes and restores with no report of its own.
        const TDBGErrorWatch watch;
        EnsureQuery(query);
        // History is saved with commit false, inside the delete's transaction, and only when a
        // date is given.
        if (table.Options().Contains(dbgSaveToHistoryOnDelete) && table.hasHistory() && !date.empty()) {
            SaveToHistoryWithQuery(date, query, false);
            CheckStep(watch);
        }
        // A soft delete needs a table that can delete, a non-empty date, and no
        // dbgEraseCurrentOnDelete option. An empty date therefore always erases.
        if (table.CanDelete() && !date.empty() && !table.Options().Contains(dbgEraseCurrentOnDelete)) {
            record.SetDeleteDate(date);
            SaveWithQuery(query, false);
            CheckStep(watch);
        } else {
            // sql only records the statement text for a report; DeleteTableEntries does the
            // deletion on the query's session.
            sql = " DELETE FROM " + tableName + "\r\n WHERE " + condition;
            ::DeleteTableEntries(query->SessionRef(), tableName, condition);
            CheckStep(watch);
            if (table.Options().Contains(dbgDeleteHistoryOnErase) && table.hasHistory()) {
                sql = " DELETE FROM " + table.HistoryTable() + "\r\n WHERE " + condition;
                ::DeleteTableEntries(query->SessionRef(), table.HistoryTable(), condition);
                CheckStep(watch);
            }
        }
        // The record takes the date after an erase as well, so the record shows the delete date on
        // both paths.
        record.SetDeleteDate(date);
        NotifyHooks(dbheDeleted);
        Finish(query, true, true);
        NotifyHooks(dbheDeleteCommitted);
        return true;
    } catch (const EStepReported&) {
        Finish(query, true, false);
        restore();
        return false;
    } catch (const std::exception& error) {
        Finish(query, true, false);
        restore();
        Report("Failed to delete record!\r\nSession = " + Session().SessionName() + "\r\n" + "Table = " + tableName
                   + "\r\n" + "Date = " + DisplayDate(date) + "\r\n",
               31, sql, "DeleteS", &error);
        return false;
    }
}

// Clears the delete flag of the record's rows by setting it to the quoted empty value, in a
// transaction of its own. A table that cannot delete gives false with no report. The record's
// delete date is cleared only after the UPDATE was finished successfully. A failure is reported
// with code 37.
bool TDBGenericAccessHandlerBase::UndeleteS()
{
    const StateScope state(*this, dbhsUndelete);
    TDBGenericAccessBase& record = Record();
    TDBGenericInfo& info = Info();
    if (!record.TableInfo().CanDelete()) {
        return false;
    }
    TDBGQueryRef query;
    std::string sql;
    try {
        const std::string condition = KeyCondition(8);
        if (condition.empty()) {
            throw TGenericException("The record has no key condition.", nullptr, fw::SenderName(&record),
                                    "UndeleteS");
        }
        EnsureQuery(query);
        query->SQL().Add("UPDATE " + record.TableName() + " SET " + info.DeleteFlagField() + " = "
                         + info.QuoteValue("") + " WHERE " + condition);
        sql = query->Text();
        query->ExecSQL();
        Finish(query, true, true);
    } catch (const std::exception& error) {
        Finish(query, true, false);
        Report("Failed to undelete record!\r\nSession = " + Session().SessionName() + "\r\n" + "Table = "
                   + record.TableName() + "\r\n",
               37, sql, "UndeleteS", &error);
        return false;
    }
    record.SetDeleteDate({});
    return true;
}

// Writes the columns named in columnNames_ that the record has, using the record's literals, to
// the rows RowsOfRecord selects, and commits. Validation (code 25) and a key (code 66) are
// required first. When no named column exists it returns true from inside the try, before any
// query was made, so there is nothing to Finish.
bool TDBGenericAccessHandlerBase::UpdateFieldsS()
{
    const StateScope state(*this, dbhsSave);
    TDBGenericAccessBase& record = Record();
    const std::string tableName = record.TableName();
    const int validation = record.Validate();
    if (validation != 0) {
        Report("Record validation on table " + tableName + " failed with error " + fw::IntToStr(validation) + "\r\n"
                   + record.FieldValuesText(),
               25, {}, "UpdateFieldsS");
        return false;
    }
    if (!record.HasKey()) {
        Report("Unable to update record fields.\r\nThe record does not have a valid key:\r\n" + record.KeyDescription(),
               66, {}, "UpdateFieldsS");
        return false;
    }
    TDBGQueryRef query;
    std::string sql;
    try {
        // A value its column would not give back is refused here, before the statement, and
        // reported as the write's failure.
        TDBGFieldValList values;
        for (const std::string& name : columnNames_) {
            if (record.HasColumn(name)) {
                values.Set(name, record.ColumnLiteral(name));
            }
        }
        if (values.Count() == 0) {
            return true;
        }
        EnsureQuery(query);
        query->SQL().Add(UpdateStatement(values, KeyCondition(RowsOfRecord())));
        sql = query->Text();
        query->ExecSQL();
        Finish(query, true, true);
        return true;
    } catch (const std::exception& error) {
        Finish(query, true, false);
        Report("Failed to update record fields.Session = " + Session().SessionName() + "\r\n", 66, sql,
               "UpdateFieldsS", &error);
        return false;
    }
}

// Counts the rows of the table matching every name/value pair, optionally leaving out the record's
// own key. A mismatch in the parameters reports code 60 and gives 0; so does a query error, so 0
// also stands for failure.
int TDBGenericAccessHandlerBase::CheckDuplicate(const std::vector<std::string>& names,
                                                const std::vector<std::string>& values, bool excludeSelf)
{
    TDBGenericAccessBase& record = Record();
    const TDBGenericTableInfo& table = record.TableInfo();
    TDBGenericInfo& info = Info();
    const std::string tableName = record.TableName();
    const auto mismatch = [&] {
        Report("Error while trying to check for duplicates in table " + tableName + ":\r\n"
                   + "Parameter list mismatch.\r\n" + record.KeyDescription(),
               60, {}, "CheckDuplicate");
        return 0;
    };
    // The two lists must be the same length and not empty.
    if (names.size() != values.size() || names.empty()) {
        return mismatch();
    }
    // When the table has no field information, any non-empty name is accepted and its value is
    // quoted as text.
    const bool columnsKnown = table.Fields().Count() > 0;
    std::string condition;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = fw::Trim(names[i]);
        const TDBGenericFieldInfo* column = table.Fields().FindName(name);
        if (name.empty() || (columnsKnown && column == nullptr)) {
            return mismatch();
        }
        // Every value goes in as its column's literal: a caller's text never becomes SQL.
        std::string literal;
        // An empty value means the record's own value for that column.
        if (values[i].empty()) {
            literal = record.ColumnLiteral(name);
        } else if (column != nullptr) {
            if (!TextLiteral(info, *column, values[i], literal)) {
                return mismatch();
            }
        } else {
            literal = info.QuoteValue(values[i]);
        }
        // Text columns, and columns with no field information, compare in upper case on both
        // sides: name Code with value "ab" gives "Upper(Code) = " followed by the literal of "ab"
        // in upper case.
        const bool text = column == nullptr || column->DataType == dbfString;
        condition += (i > 0 ? " AND " : "")
            + (text ? "Upper(" + name + ") = " + fw::UpperCase(literal) : name + " = " + literal);
    }
    // excludeSelf has effect only when the record has a key; without one it is ignored.
    if (excludeSelf && record.HasKey()) {
        condition += " AND " + KeyCondition(4);
    }
    // Only the count matters, so the primary key columns are selected, or * when none are given.
    const std::string keys = table.PrimaryKey().empty() ? std::string("*") : table.PrimaryKey();
    std::string sql;
    try {
        TDBGenericQuery query(Session(), &record, false);
        query.SQL().Add("SELECT " + keys + " FROM " + tableName + " WHERE " + condition);
        sql = query.Text();
        query.Open();
        return query.RecordCount();
    } catch (const std::exception& error) {
        Report("Unable check for duplicates in table " + tableName + "." + "Session = " + Session().SessionName()
                   + "\r\n",
               60, sql, "CheckDuplicate", &error);
        return 0;
    }
}
