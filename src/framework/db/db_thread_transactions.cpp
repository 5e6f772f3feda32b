/*
 * Keeps one process-wide list, guarded by one mutex, of connections with a running transaction,
 * each with its server and the thread that began it. Begun replaces a connection's entry, Ended
 * removes it, and the query looks for another connection on the calling thread and server.
 */
#include "framework/db/db_thread_transactions.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

namespace fw::db {

namespace {

struct HeldTransaction {
    const void* Connection;
    std::string Server;
    std::thread::id Thread;
};

std::mutex heldMutex;
std::vector<HeldTransaction> held;

} // namespace

void NoteTransactionBegun(const void* connection, const std::string& server)
{
    const std::lock_guard lock(heldMutex);
    // Erasing first leaves at most one entry per connection, so a second begin moves it to the
    // current thread.
    std::erase_if(held, [connection](const HeldTransaction& each) { return each.Connection == connection; });
    held.push_back({connection, server, std::this_thread::get_id()});
}

void NoteTransactionEnded(const void* connection)
{
    const std::lock_guard lock(heldMutex);
    std::erase_if(held, [connection](const HeldTransaction& each) { return each.Connection == connection; });
}

bool ThreadHoldsTransactionBeside(const void* connection, const std::string& server)
{
    const std::lock_guard lock(heldMutex);
    const std::thread::id thread = std::this_thread::get_id();
    return std::any_of(held.begin(), held.end(), [&](const HeldTransaction& each) {
        // The asking connection's own entry never counts.
        return each.Connection != connection && each.Thread == thread && each.Server == server;
    });
}

} // namespace fw::db
