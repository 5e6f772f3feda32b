#pragma once

// Runs a statement on SQLite through the engine's own interface, for the files of this
// folder only (Qt and SQLite stay behind our interface).

#include <QSqlDatabase>

#include <string_view>

#include "framework/db/qt_sql_backend.h"

namespace fw::db {

// Qt's SQLite driver reads texts as UTF-16, and SQLite's conversion to it puts U+FFFD in
// place of U+FFFE and U+FFFF (in the engine's own value, so its UTF-8 is lost too): the
// statements run on the driver's connection handle instead, and every text is taken as
// the bytes the engine holds. Raises EDatabaseError as the driver would: the engine's
// message and its extended result code.
ResultData RunSqliteStatement(const QSqlDatabase& database, std::string_view sent);

} // namespace fw::db
