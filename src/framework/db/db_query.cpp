/*
 * Runs one statement through the connection and offers its result as rows read forward. Run closes
 * any earlier result, requires a connection and a single statement, appends the PostgreSQL clauses
 * to the sent text only, and hands both texts to the connection's Internals().Run. Take moves the
 * rows in and builds one FieldValue per column. Those FieldValues point into rows_, so PointFields
 * must follow any change to row_ or rows_, and Close clears both together.
 */
#include "framework/db/db_query.h"

#include "framework/core/strings.h"
#include "framework/db/db_connection.h"
#include "framework/db/db_error.h"
#include "framework/db/db_statement_text.h"
#include "framework/db/qt_sql_backend.h"

namespace fw::db {

Query::Query(Component* owner) : Component(owner) {}

Query::~Query() = default;

std::string Query::Text() const
{
    std::string text;
    for (int i = 0; i < sql_.Count(); ++i) {
        if (i > 0) {
            text += "\r\n";
        }
        text += sql_.Strings(i);
    }
    return text;
}

void Query::SetText(std::string_view text)
{
    sql_.SetText(text);
}

void Query::Open()
{
    // BeforeOpen runs before Run closes the earlier result, so a hook that throws leaves that
    // result in place.
    BeforeOpen();
    Run(true);
}

void Query::ExecSQL()
{
    BeforeExecute();
    // Only EDatabaseError reaches ExecuteFailed; the bare throw passes on the original error
    // unless the hook raised its own.
    try {
        Run(false);
    } catch (const EDatabaseError& error) {
        ExecuteFailed(error);
        throw;
    }
}

void Query::Close()
{
    active_ = false;
    // rows_ and fields_ are cleared together, so no FieldValue is left pointing at freed cells.
    rows_.clear();
    fields_.clear();
    row_ = 0;
}

void Query::Run(bool wantRows)
{
    Close();
    if (connection_ == nullptr) {
        throw EDatabaseError("The query has no database connection.", ErrorKind::NotConnected);
    }
    const std::string text = Text();
    // The check runs before anything is sent to the engine.
    if (!IsSingleStatement(text)) {
        throw EDatabaseError("Only one statement may be run at a time.", ErrorKind::Refused);
    }
    // The engines read the line breaks between the lines as blanks; those inside a literal
    // stay part of its value.
    std::string sent = text;
    const bool postgres = connection_->GetEngine() == Engine::Postgres;
    // FOR UPDATE is appended after the whole text, so the statement must end where such a clause
    // may follow.
    if (wantRows && lockRows_ && postgres) {
        sent += " FOR UPDATE";
    }
    const bool returning = !wantRows && postgres && !returningColumn_.empty();
    if (returning) {
        sent += " RETURNING " + returningColumn_;
    }
    // Reset before running, so a failed run cannot leave an earlier key for LastInsertId.
    returned_ = false;
    ResultData result = connection_->Internals().Run(text, sent, StatementKind::Query);
    if (returning) {
        // The key comes back as a row of an otherwise row-less statement.
        if (result.IsSelect && !result.Rows.empty() && !result.Rows.front().empty()) {
            // A NULL key reads as 0 through AsLargeInt.
            returnedKey_ = FieldValue({}, &result.Rows.front().front()).AsLargeInt();
            returned_ = true;
        }
        // Each changed row yields one RETURNING row, so their number is the count of affected
        // rows. The row itself is not kept: the query stays inactive.
        rowsAffected_ = static_cast<int>(result.Rows.size());
        lastRowId_ = 0;
        return;
    }
    Take(std::move(result));
}

void Query::Take(ResultData&& result)
{
    rowsAffected_ = result.RowsAffected;
    lastRowId_ = result.LastRowId;
    // A row-less statement leaves the query inactive with no fields.
    if (!result.IsSelect) {
        return;
    }
    rows_ = std::move(result.Rows);
    fields_.clear();
    fields_.reserve(result.Columns.size());
    for (std::string& name : result.Columns) {
        // Pointers are filled in by PointFields only once rows_ holds the moved rows.
        fields_.emplace_back(std::move(name), nullptr);
    }
    row_ = 0;
    active_ = true;
    PointFields();
}

void Query::PointFields()
{
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        // With no rows, or past the last one, every field gets nullptr and reads as NULL.
        fields_[i].Point(row_ < rows_.size() ? &rows_[row_][i] : nullptr);
    }
}

bool Query::Eof() const
{
    return !active_ || row_ >= rows_.size();
}

void Query::Next()
{
    // Next does nothing at Eof, so row_ never exceeds rows_.size().
    if (!Eof()) {
        ++row_;
        PointFields();
    }
}

const FieldValue& Query::Fields(int index) const
{
    if (index < 0 || index >= FieldCount()) {
        throw EDatabaseError("Field index out of range (" + std::to_string(index) + ")");
    }
    return fields_[static_cast<std::size_t>(index)];
}

const FieldValue* Query::FindField(std::string_view name) const
{
    for (const FieldValue& field : fields_) {
        // The first match wins when two columns share a name.
        if (SameText(field.FieldName(), name)) {
            return &field;
        }
    }
    return nullptr;
}

const FieldValue& Query::FieldByName(std::string_view name) const
{
    const FieldValue* field = FindField(name);
    if (field == nullptr) {
        throw EDatabaseError("Field '" + std::string(name) + "' not found");
    }
    return *field;
}

std::int64_t Query::LastInsertId()
{
    if (connection_ == nullptr) {
        throw EDatabaseError("The query has no database connection.", ErrorKind::NotConnected);
    }
    if (returned_) {
        return returnedKey_;
    }
    // On SQLite this is the row id Take stored from the last run; on PostgreSQL a separate
    // internal statement asks lastval().
    if (connection_->GetEngine() == Engine::Sqlite) {
        return lastRowId_;
    }
    const std::string statement = "SELECT lastval()";
    const ResultData result = connection_->Internals().Run(statement, statement, StatementKind::Internal);
    if (result.Rows.empty() || result.Rows.front().empty()) {
        return 0;
    }
    return FieldValue({}, &result.Rows.front().front()).AsLargeInt();
}

} // namespace fw::db
