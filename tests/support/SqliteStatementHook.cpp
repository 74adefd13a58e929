/*
 * Kills the process at a chosen point of SQLite's work, either as a counted statement starts or at
 * a counted write or sync of the write-ahead log. The first way is a trace callback on one
 * connection; the second is a file system layer that passes calls on to the unix one. The callback
 * joins the two: on a COMMIT it arms the layer, so log writes are counted from that commit on. The
 * hook's counters belong to one object, the layer's to the whole process. The layer must be
 * registered before a connection opens, since a database keeps the layer it was opened with.
 */
#include "SqliteStatementHook.h"

#include "data/Connection.h"
#include "data/DriverTypes.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include <strings.h>

sqlite3 *sqliteHandleOf(Connection &connection)
{
    const QSqlDatabase db = driverDatabase(connection);
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The type name is checked before the cast, because each Qt driver puts its own handle type in
    // the variant. A missing driver leaves the variant invalid and ends here too.
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // The variant holds the pointer itself, so constData() is the address of a pointer and needs
    // one dereference. The connection goes on owning the handle.
    return *static_cast<sqlite3 *const *>(handle.constData());
}

SqliteStatementHook::~SqliteStatementHook()
{
    // SQLite holds a bare pointer to this object, so the trace must come off before the object
    // goes. The connection has to be still open at this point.
    remove();
}

// Starts afresh on every call: an earlier trace is taken off, and the count and texts are cleared.
// Only the number set by armWalKillerAtCommit outlives it. On failure m_handle stays null, so a
// later remove() does nothing.
bool SqliteStatementHook::install(Connection &connection, int killAt, bool printing)
{
    remove();
    m_handle = sqliteHandleOf(connection);
    if (!m_handle)
        return false;
    m_killAt = killAt;
    m_printing = printing;
    m_count = 0;
    m_statements.clear();
    // A connection has one trace callback, so this replaces any other. The last argument comes
    // back to traced() as self.
    if (sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &SqliteStatementHook::traced, this)
        != SQLITE_OK) {
        m_handle = nullptr;
        return false;
    }
    return true;
}

void SqliteStatementHook::remove()
{
    // An empty mask with no callback turns tracing off. The count and the texts stay readable
    // afterwards.
    if (m_handle)
        sqlite3_trace_v2(m_handle, 0, nullptr, nullptr);
    m_handle = nullptr;
}

int SqliteStatementHook::traced(unsigned type, void *self, void *, void *text)
{
    if (type != SQLITE_TRACE_STMT)
        return 0;
    const char *sql = static_cast<const char *>(text);
    // A trigger's statements are reported with a leading comment; they are part of
    // the statement that fired them.
    if (sql && std::strncmp(sql, "--", 2) == 0)
        return 0;
    auto *hook = static_cast<SqliteStatementHook *>(self);
    // Counted before the kill is tested: with killAt 3, two statements run and the process dies as
    // the third starts.
    ++hook->m_count;
    hook->m_statements << QString::fromUtf8(sql ? sql : "");
    // Compares six characters without regard to case, so "commit" and "COMMIT TRANSACTION" both
    // match. Each commit arms again and so restarts the count of writes from zero.
    if (hook->m_walKillAt > 0 && sql && strncasecmp(sql, "COMMIT", 6) == 0)
        WalWriteKiller::arm(hook->m_walKillAt);
    if (hook->m_killAt > 0 && hook->m_count == hook->m_killAt)
        std::raise(SIGKILL);
    if (hook->m_printing) {
        std::printf("SQL %d ", hook->m_count);
        // Line breaks become blanks so that a statement takes one line of output.
        for (const char *c = sql ? sql : ""; *c; ++c)
            std::putchar(*c == '\n' ? ' ' : *c);
        std::putchar('\n');
    }
    return 0;
}

namespace {

// The layer every call is passed on to; writes are counted from arm() on.
sqlite3_vfs *g_inner = nullptr;
// Static, because SQLite keeps the pointer to it after registration.
sqlite3_vfs g_shim;
int g_killAt = 0;
int g_writes = 0;

// The front part of the memory SQLite allocates for an open file; the inner layer's own file
// object follows directly behind it. base must stay the first member, since SQLite's sqlite3_file
// pointer is cast to this type and back.
struct ShimFile
{
    sqlite3_file base;
    bool wal;
    sqlite3_file *inner() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};

ShimFile *shim(sqlite3_file *file)
{
    return reinterpret_cast<ShimFile *>(file);
}

// Called before the write or sync is passed on, so a kill at 3 leaves two of them done and the
// third undone. Other files are not counted, nor is anything while g_killAt is 0.
void countWrite(ShimFile *file)
{
    if (!file->wal || g_killAt <= 0)
        return;
    if (++g_writes == g_killAt)
        std::raise(SIGKILL);
}

int shimClose(sqlite3_file *file)
{
    sqlite3_file *inner = shim(file)->inner();
    return inner->pMethods ? inner->pMethods->xClose(inner) : SQLITE_OK;
}

int shimRead(sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset)
{
    return shim(f)->inner()->pMethods->xRead(shim(f)->inner(), buffer, amount, offset);
}

int shimWrite(sqlite3_file *f, const void *buffer, int amount, sqlite3_int64 offset)
{
    countWrite(shim(f));
    return shim(f)->inner()->pMethods->xWrite(shim(f)->inner(), buffer, amount, offset);
}

// Passed on uncounted: only writes and syncs move the count.
int shimTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    return shim(f)->inner()->pMethods->xTruncate(shim(f)->inner(), size);
}

int shimSync(sqlite3_file *f, int flags)
{
    // A sync is a step of its own, so the kill can also fall between a write and the sync after
    // it.
    countWrite(shim(f));
    return shim(f)->inner()->pMethods->xSync(shim(f)->inner(), flags);
}

int shimFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return shim(f)->inner()->pMethods->xFileSize(shim(f)->inner(), size);
}

int shimLock(sqlite3_file *f, int level)
{
    return shim(f)->inner()->pMethods->xLock(shim(f)->inner(), level);
}

int shimUnlock(sqlite3_file *f, int level)
{
    return shim(f)->inner()->pMethods->xUnlock(shim(f)->inner(), level);
}

int shimCheckReservedLock(sqlite3_file *f, int *out)
{
    return shim(f)->inner()->pMethods->xCheckReservedLock(shim(f)->inner(), out);
}

int shimFileControl(sqlite3_file *f, int op, void *argument)
{
    return shim(f)->inner()->pMethods->xFileControl(shim(f)->inner(), op, argument);
}

int shimSectorSize(sqlite3_file *f)
{
    return shim(f)->inner()->pMethods->xSectorSize(shim(f)->inner());
}

int shimDeviceCharacteristics(sqlite3_file *f)
{
    return shim(f)->inner()->pMethods->xDeviceCharacteristics(shim(f)->inner());
}

// The log's index lives in this shared memory; changes to it are not counted as log writes.
int shimShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **map)
{
    return shim(f)->inner()->pMethods->xShmMap(shim(f)->inner(), region, size, extend, map);
}

int shimShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    return shim(f)->inner()->pMethods->xShmLock(shim(f)->inner(), offset, n, flags);
}

void shimShmBarrier(sqlite3_file *f)
{
    shim(f)->inner()->pMethods->xShmBarrier(shim(f)->inner());
}

int shimShmUnmap(sqlite3_file *f, int deleteFlag)
{
    return shim(f)->inner()->pMethods->xShmUnmap(shim(f)->inner(), deleteFlag);
}

int shimFetch(sqlite3_file *f, sqlite3_int64 offset, int amount, void **page)
{
    return shim(f)->inner()->pMethods->xFetch(shim(f)->inner(), offset, amount, page);
}

int shimUnfetch(sqlite3_file *f, sqlite3_int64 offset, void *page)
{
    return shim(f)->inner()->pMethods->xUnfetch(shim(f)->inner(), offset, page);
}

// Version 3 methods, as the unix layer's.
const sqlite3_io_methods kShimMethods = {
    3,           shimClose,    shimRead,         shimWrite,
    shimTruncate, shimSync,    shimFileSize,     shimLock,
    shimUnlock,  shimCheckReservedLock, shimFileControl, shimSectorSize,
    shimDeviceCharacteristics, shimShmMap, shimShmLock, shimShmBarrier,
    shimShmUnmap, shimFetch,   shimUnfetch};

int shimOpen(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags,
             int *outFlags)
{
    ShimFile *opened = shim(file);
    // SQLite names the kind of file in the open flags, so the log is known without looking at its
    // name.
    opened->wal = (flags & SQLITE_OPEN_WAL) != 0;
    // Cleared first, so that a value found after the call can only have been set by the layer
    // below.
    opened->inner()->pMethods = nullptr;
    const int rc = g_inner->xOpen(g_inner, name, opened->inner(), flags, outFlags);
    // The layer below may fail after setting its methods; then close must still reach it.
    opened->base.pMethods = opened->inner()->pMethods ? &kShimMethods : nullptr;
    return rc;
}

int shimDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    return g_inner->xDelete(g_inner, name, syncDir);
}

int shimAccess(sqlite3_vfs *, const char *name, int flags, int *out)
{
    return g_inner->xAccess(g_inner, name, flags, out);
}

int shimFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return g_inner->xFullPathname(g_inner, name, size, out);
}

void *shimDlOpen(sqlite3_vfs *, const char *name)
{
    return g_inner->xDlOpen(g_inner, name);
}

void shimDlError(sqlite3_vfs *, int size, char *out)
{
    g_inner->xDlError(g_inner, size, out);
}

void (*shimDlSym(sqlite3_vfs *, void *library, const char *symbol))(void)
{
    return g_inner->xDlSym(g_inner, library, symbol);
}

void shimDlClose(sqlite3_vfs *, void *library)
{
    g_inner->xDlClose(g_inner, library);
}

int shimRandomness(sqlite3_vfs *, int size, char *out)
{
    return g_inner->xRandomness(g_inner, size, out);
}

int shimSleep(sqlite3_vfs *, int microseconds)
{
    return g_inner->xSleep(g_inner, microseconds);
}

int shimCurrentTime(sqlite3_vfs *, double *out)
{
    return g_inner->xCurrentTime(g_inner, out);
}

int shimGetLastError(sqlite3_vfs *, int size, char *out)
{
    return g_inner->xGetLastError ? g_inner->xGetLastError(g_inner, size, out) : 0;
}

int shimCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *out)
{
    return g_inner->xCurrentTimeInt64(g_inner, out);
}

} // namespace

namespace WalWriteKiller {

bool registerAsDefault()
{
    // A second call must not find this layer as the default and wrap it in itself, which would
    // send its calls round in a circle.
    if (g_inner)
        return true;
    // A null name asks for the present default layer.
    sqlite3_vfs *inner = sqlite3_vfs_find(nullptr);
    // Its files must have the shared-memory calls that the log needs.
    if (!inner || inner->iVersion < 2 || std::strcmp(inner->zName, "unix") != 0)
        return false;
    g_inner = inner;
    std::memset(&g_shim, 0, sizeof g_shim);
    // Version 2 adds xCurrentTimeInt64 to the calls, which is why an inner layer below that
    // version is turned down above.
    g_shim.iVersion = 2;
    // SQLite allocates this many bytes per file, and both objects must fit: 16 bytes here and 120
    // for the inner one would make 136.
    g_shim.szOsFile = int(sizeof(ShimFile)) + inner->szOsFile;
    g_shim.mxPathname = inner->mxPathname;
    g_shim.zName = "kill-at-wal-write";
    g_shim.xOpen = shimOpen;
    g_shim.xDelete = shimDelete;
    g_shim.xAccess = shimAccess;
    g_shim.xFullPathname = shimFullPathname;
    g_shim.xDlOpen = shimDlOpen;
    g_shim.xDlError = shimDlError;
    g_shim.xDlSym = shimDlSym;
    g_shim.xDlClose = shimDlClose;
    g_shim.xRandomness = shimRandomness;
    g_shim.xSleep = shimSleep;
    g_shim.xCurrentTime = shimCurrentTime;
    g_shim.xGetLastError = shimGetLastError;
    g_shim.xCurrentTimeInt64 = shimCurrentTimeInt64;
    return sqlite3_vfs_register(&g_shim, 1) == SQLITE_OK;
}

// Restarts the count; 0 switches both killing and counting off.
void arm(int killAt)
{
    g_killAt = killAt;
    g_writes = 0;
}

// Stays at 0 while armed with 0, as countWrite then returns early. To count without dying, arm
// with a number higher than the writes can reach.
int writesSinceArmed()
{
    return g_writes;
}

} // namespace WalWriteKiller
