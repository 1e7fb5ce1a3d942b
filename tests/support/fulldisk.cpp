/*
 * Simulates a full disk for tests by registering, as SQLite's default, a VFS that wraps the
 * previous default. Every VFS and file call is forwarded to the real one, except that files whose
 * path contains the chosen part refuse all writes with SQLITE_FULL. The constructor stores the
 * real VFS and the path part in globals that the shim functions read, and the destructor makes the
 * real VFS the default again. A replacement mkdir() refuses matching folders with ENOSPC while
 * folder refusal is on.
 */
#include "fulldisk.h"

#include <dlfcn.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {
sqlite3_vfs* g_real = nullptr;
// Kept in static storage because SQLite holds on to the pointer from registration until it is
// unregistered.
sqlite3_vfs g_shim;
// Held as UTF-8 bytes so that strstr can match it against the file names SQLite passes in.
QByteArray g_pathPart;
bool g_refuseFolders = false;

// A file of the shim: the real file's handle follows it in the same allocation.
struct ShimFile
{
    // Must stay the first member, so that the sqlite3_file pointer SQLite hands to every method
    // can be cast to a ShimFile.
    sqlite3_file base;
    sqlite3_file* real;
    // Decided once, when the file is opened; a later change to g_pathPart does not affect files
    // already open.
    bool full;
};

sqlite3_file* real(sqlite3_file* f)
{
    return reinterpret_cast<ShimFile*>(f)->real;
}

int shimClose(sqlite3_file* f)
{
    return real(f)->pMethods->xClose(real(f));
}
int shimRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 offset)
{
    return real(f)->pMethods->xRead(real(f), buf, n, offset);
}
int shimWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 offset)
{
    // The write is refused before it reaches the real file, so the file's contents stay as they
    // were; reads, truncation and sync still pass through.
    if (reinterpret_cast<ShimFile*>(f)->full)
        return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), buf, n, offset);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    return real(f)->pMethods->xTruncate(real(f), size);
}
int shimSync(sqlite3_file* f, int flags)
{
    return real(f)->pMethods->xSync(real(f), flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return real(f)->pMethods->xFileSize(real(f), size);
}
int shimLock(sqlite3_file* f, int level)
{
    return real(f)->pMethods->xLock(real(f), level);
}
int shimUnlock(sqlite3_file* f, int level)
{
    return real(f)->pMethods->xUnlock(real(f), level);
}
int shimCheckReservedLock(sqlite3_file* f, int* out)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg)
{
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int shimSectorSize(sqlite3_file* f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}
int shimDeviceCharacteristics(sqlite3_file* f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

// Version 1: no shared memory and no memory mapping, which the rollback journal does not need.
const sqlite3_io_methods kMethods = {1,
                                     shimClose,
                                     shimRead,
                                     shimWrite,
                                     shimTruncate,
                                     shimSync,
                                     shimFileSize,
                                     shimLock,
                                     shimUnlock,
                                     shimCheckReservedLock,
                                     shimFileControl,
                                     shimSectorSize,
                                     shimDeviceCharacteristics,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr};

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* shim = reinterpret_cast<ShimFile*>(f);
    // The real handle sits right after the ShimFile in the buffer SQLite allocated, which is why
    // szOsFile is set to sizeof(ShimFile) plus the real VFS's size.
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    // SQLite may open temporary files with a null name; those are never treated as full.
    shim->full = name && std::strstr(name, g_pathPart.constData());
    const int rc = g_real->xOpen(g_real, name, shim->real, flags, outFlags);
    // When pMethods is non-null, SQLite calls xClose even after a failed open. Leaving it null on
    // failure keeps shimClose from forwarding to a real file that never opened.
    shim->base.pMethods = rc == SQLITE_OK && shim->real->pMethods ? &kMethods : nullptr;
    return rc;
}

int shimDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    return g_real->xDelete(g_real, name, syncDir);
}
int shimAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return g_real->xAccess(g_real, name, flags, out);
}
int shimFullPathname(sqlite3_vfs*, const char* name, int n, char* out)
{
    return g_real->xFullPathname(g_real, name, n, out);
}
int shimRandomness(sqlite3_vfs*, int n, char* out)
{
    return g_real->xRandomness(g_real, n, out);
}
int shimSleep(sqlite3_vfs*, int micro)
{
    return g_real->xSleep(g_real, micro);
}
int shimCurrentTime(sqlite3_vfs*, double* now)
{
    return g_real->xCurrentTime(g_real, now);
}
int shimGetLastError(sqlite3_vfs*, int n, char* out)
{
    return g_real->xGetLastError(g_real, n, out);
}
int shimCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now)
{
    return g_real->xCurrentTimeInt64(g_real, now);
}
} // namespace

// Takes the place of the C library's mkdir() in a test program that uses FullDisk: the program's
// code and the shared libraries (Qt, the C++ library) all call this one.
extern "C" int mkdir(const char* path, mode_t mode) noexcept
{
    using Mkdir = int (*)(const char*, mode_t);
    // RTLD_NEXT finds the next definition after this one, the C library's mkdir; it is looked up
    // once.
    static const auto real = reinterpret_cast<Mkdir>(dlsym(RTLD_NEXT, "mkdir"));
    if (g_refuseFolders && std::strstr(path, g_pathPart.constData())) {
        errno = ENOSPC;
        return -1;
    }
    return real(path, mode);
}

FullDisk::FullDisk(const QString& pathPart, Folders folders)
{
    // This is read before the shim is registered, so it is the real default and not the shim.
    g_real = sqlite3_vfs_find(nullptr);
    g_pathPart = pathPart.toUtf8();
    g_shim = sqlite3_vfs{};
    // Version 2 provides xCurrentTimeInt64; the version 3 system-call hooks stay unset.
    g_shim.iVersion = 2;
    g_shim.szOsFile = int(sizeof(ShimFile)) + g_real->szOsFile;
    g_shim.mxPathname = g_real->mxPathname;
    g_shim.zName = "quarvel-full-disk";
    g_shim.xOpen = shimOpen;
    g_shim.xDelete = shimDelete;
    g_shim.xAccess = shimAccess;
    g_shim.xFullPathname = shimFullPathname;
    g_shim.xRandomness = shimRandomness;
    g_shim.xSleep = shimSleep;
    g_shim.xCurrentTime = shimCurrentTime;
    g_shim.xGetLastError = shimGetLastError;
    g_shim.xCurrentTimeInt64 = shimCurrentTimeInt64;
    // Registered as the default, so only connections opened from now on use it; connections
    // already open keep their VFS.
    sqlite3_vfs_register(&g_shim, 1);
    g_refuseFolders = folders == Folders::Refused;
}

FullDisk::~FullDisk()
{
    g_refuseFolders = false;
    // Unregistering the default leaves another VFS as default, so the real one is registered as
    // the default again.
    sqlite3_vfs_unregister(&g_shim);
    sqlite3_vfs_register(g_real, 1);
}
