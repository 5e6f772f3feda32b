/*
 * Runs one SQL text directly through the SQLite C API under a Qt SQL connection. HandleOf takes
 * the sqlite3 pointer out of the Qt driver's handle. RunSqliteStatement prepares the text, refuses
 * anything after the first statement other than blanks and semicolons, steps to the end while
 * collecting rows with CellOf, and for a statement without columns records its change count and
 * last row id. Failures become EDatabaseError through ErrorOf, whose kind KindOf takes from the
 * extended result code. The prepared statement is owned by a unique_ptr with Finalizer, so it is
 * finalized on every exit, throws included.
 */
#include "framework/db/db_sqlite_statement.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <string>

#include "framework/core/strings.h"
#include "framework/db/db_error.h"

namespace fw::db {

namespace {

sqlite3* HandleOf(const QSqlDatabase& database)
{
    const QSqlDriver* driver = database.driver();
    const QVariant handle = driver != nullptr ? driver->handle() : QVariant();
    // The handle's data is reinterpreted as a sqlite3 pointer only when its type is registered as
    // "sqlite3*"; a handle of any other type is refused.
    if (!handle.isValid() || handle.typeName() == nullptr || std::strcmp(handle.typeName(), "sqlite3*") != 0
        || handle.constData() == nullptr) {
        throw EDatabaseError("The SQLite connection has no engine handle.", ErrorKind::NotConnected);
    }
    sqlite3* engine = *static_cast<sqlite3* const*>(handle.constData());
    if (engine == nullptr) {
        throw EDatabaseError("The database connection is not open.", ErrorKind::NotConnected);
    }
    return engine;
}

// The kinds as database errors tell them, from the engine's extended result code.
ErrorKind KindOf(int code)
{
    // Other constraint failures, such as NOT NULL, fall to Other.
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY) {
        return ErrorKind::UniqueViolation;
    }
    // An extended code keeps its primary code in the low byte, so every BUSY or LOCKED variant
    // maps to Busy.
    const int primary = code & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        return ErrorKind::Busy;
    }
    return ErrorKind::Other;
}

EDatabaseError ErrorOf(sqlite3* engine, int code)
{
    const int extended = sqlite3_extended_errcode(engine);
    // The extended code is preferred and also travels as the error's code text.
    const int reported = extended != 0 ? extended : code;
    return EDatabaseError(Trim(std::string(sqlite3_errmsg(engine))), KindOf(reported), std::to_string(reported));
}

struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

CellValue CellOf(sqlite3_stmt* statement, int column)
{
    // SQLite types each value, not each column, so one column can give different alternatives from
    // row to row.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_NULL:
        return std::monostate{};
    default: {
        // Texts and blobs as the bytes the engine holds: no conversion on the way.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        // Text and blob values both become std::string with their bytes as stored. The length is
        // asked after the pointer, and a zero length gives the empty string.
        const int length = sqlite3_column_bytes(statement, column);
        return bytes != nullptr && length > 0 ? std::string(bytes, static_cast<std::size_t>(length)) : std::string();
    }
    }
}

} // namespace

ResultData RunSqliteStatement(const QSqlDatabase& database, std::string_view sent)
{
    sqlite3* engine = HandleOf(database);
    sqlite3_stmt* prepared = nullptr;
    const char* tail = nullptr;
    // The size is passed explicitly, so sent need not end in a NUL; tail points just past the
    // first statement.
    const int prepareCode =
        sqlite3_prepare_v2(engine, sent.data(), static_cast<int>(sent.size()), &prepared, &tail);
    // Wrapped before the code is checked, so even a failed prepare is finalized.
    const std::unique_ptr<sqlite3_stmt, Finalizer> statement(prepared);
    if (prepareCode != SQLITE_OK) {
        throw ErrorOf(engine, prepareCode);
    }
    // One statement a call, as the driver allows: what follows may only be blanks.
    const char* end = sent.data() + sent.size();
    // Only blanks and semicolons may follow; any other character, including one inside a trailing
    // comment, refuses the text.
    for (const char* rest = tail; rest != nullptr && rest < end; ++rest) {
        if (!IsBlank(*rest) && *rest != ';') {
            throw EDatabaseError("Unable to execute multiple statements at a time", ErrorKind::Refused);
        }
    }
    ResultData result;
    // A text of blanks or comments prepares to no statement and returns an empty result.
    if (!statement) {
        // Blanks or a comment only: nothing to run.
        return result;
    }
    const int columns = sqlite3_column_count(statement.get());
    // Any statement that has result columns counts as giving rows, whether or not it changes data.
    result.IsSelect = columns > 0;
    for (int i = 0; i < columns; ++i) {
        const char* name = sqlite3_column_name(statement.get(), i);
        result.Columns.emplace_back(name != nullptr ? name : "");
    }
    // The total is taken first because sqlite3_changes still reports the last completed change;
    // comparing totals keeps a statement that changes nothing, such as CREATE TABLE, at 0.
    const int changesBefore = sqlite3_total_changes(engine);
    for (;;) {
        const int code = sqlite3_step(statement.get());
        if (code == SQLITE_DONE) {
            break;
        }
        // An error while stepping throws, and the rows read so far are dropped.
        if (code != SQLITE_ROW) {
            throw ErrorOf(engine, code);
        }
        if (result.IsSelect) {
            std::vector<CellValue> row;
            row.reserve(static_cast<std::size_t>(columns));
            for (int i = 0; i < columns; ++i) {
                row.push_back(CellOf(statement.get(), i));
            }
            result.Rows.push_back(std::move(row));
        }
    }
    if (!result.IsSelect) {
        result.RowsAffected = sqlite3_total_changes(engine) != changesBefore ? sqlite3_changes(engine) : 0;
        // The row id belongs to the connection, so a statement that inserts nothing reports the
        // previous insert's id.
        result.LastRowId = sqlite3_last_insert_rowid(engine);
    }
    return result;
}

} // namespace fw::db
