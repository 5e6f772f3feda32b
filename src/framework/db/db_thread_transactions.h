#pragma once

#include <string>

namespace fw::db {

// Which connections hold a transaction, and on which thread it was begun. A statement on
// one connection that waits for a lock held by another connection's transaction of the same
// thread waits for ever: that transaction cannot go on until the statement ends. So a
// statement learns here whether its thread holds a transaction on another connection to the
// same database (server), and then waits for no lock longer than a moment. Safe from any
// thread.
void NoteTransactionBegun(const void* connection, const std::string& server);
void NoteTransactionEnded(const void* connection);
bool ThreadHoldsTransactionBeside(const void* connection, const std::string& server);

} // namespace fw::db
