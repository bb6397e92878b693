// SPDX-License-Identifier: GPL-2.0-or-later
/* Test tool, preloaded into a program (LD_PRELOAD): numbers the calls that
 * change files in one folder (writes, syncs, truncations, renames, links and
 * removals, of files or of the folder itself) and stops the program right
 * before the chosen one, as a crash or a power cut at that step would.
 *
 *   KILL_POINT_FOLDER  the folder whose files count (absolute path)
 *   KILL_POINT_AT      number of the call to stop before (1 = the first);
 *                      unset or 0: the program runs to its end
 *   KILL_POINT_SIGNAL  "STOP" to suspend the program there (SIGSTOP) instead
 *                      of killing it (SIGKILL)
 *   KILL_POINT_LOG     file that gets one line per counted call: "N call path"
 *   KILL_POINT_BUSY    file created when the program first finds a file of the
 *                      folder locked by another program (a failed F_SETLK)
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static atomic_int calls;
static atomic_int busySeen;

#define REAL(name) ((__typeof__(&name))real(#name))

static void* real(const char* name)
{
    return dlsym(RTLD_NEXT, name);
}

static int inFolder(const char* path)
{
    const char* folder = getenv("KILL_POINT_FOLDER");
    if (!folder || !*folder || !path)
        return 0;
    const size_t n = strlen(folder);
    return strncmp(path, folder, n) == 0 && (path[n] == '\0' || path[n] == '/');
}

/* The absolute path of `path` as seen from `dirfd`. */
static void absolute(int dirfd, const char* path, char* out, size_t size)
{
    if (path && path[0] == '/') {
        snprintf(out, size, "%s", path);
        return;
    }
    char base[PATH_MAX] = "";
    if (dirfd == AT_FDCWD) {
        if (!getcwd(base, sizeof base))
            base[0] = '\0';
    } else {
        char link[64];
        snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        const ssize_t len = readlink(link, base, sizeof base - 1);
        base[len > 0 ? len : 0] = '\0';
    }
    snprintf(out, size, "%s/%s", base, path ? path : "");
}

static void pathOfFd(int fd, char* out, size_t size)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t len = readlink(link, out, size - 1);
    out[len > 0 ? len : 0] = '\0';
}

/* Counts a call on `path` and stops the program when it is the chosen one. */
static void point(const char* call, const char* path)
{
    if (!inFolder(path))
        return;
    const int number = atomic_fetch_add(&calls, 1) + 1;
    const char* log = getenv("KILL_POINT_LOG");
    if (log && *log) {
        const int fd = REAL(open)(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) {
            char line[2 * PATH_MAX + 64];
            const int len = snprintf(line, sizeof line, "%d %s %s\n", number, call, path);
            /* A test that finds its calls in the log must not miss one. */
            if (REAL(write)(fd, line, (size_t)len) != len)
                abort();
            close(fd);
        }
    }
    const char* at = getenv("KILL_POINT_AT");
    if (at && atoi(at) == number) {
        const char* signal = getenv("KILL_POINT_SIGNAL");
        raise(signal && strcmp(signal, "STOP") == 0 ? SIGSTOP : SIGKILL);
    }
}

static void fdPoint(const char* call, int fd)
{
    char path[PATH_MAX];
    pathOfFd(fd, path, sizeof path);
    point(call, path);
}

static void atPoint(const char* call, int dirfd, const char* name)
{
    char path[2 * PATH_MAX + 2];
    absolute(dirfd, name, path, sizeof path);
    point(call, path);
}

ssize_t write(int fd, const void* buffer, size_t size)
{
    fdPoint("write", fd);
    return REAL(write)(fd, buffer, size);
}

ssize_t pwrite(int fd, const void* buffer, size_t size, off_t offset)
{
    fdPoint("pwrite", fd);
    return REAL(pwrite)(fd, buffer, size, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t size, off64_t offset)
{
    fdPoint("pwrite64", fd);
    return REAL(pwrite64)(fd, buffer, size, offset);
}

ssize_t writev(int fd, const struct iovec* parts, int count)
{
    fdPoint("writev", fd);
    return REAL(writev)(fd, parts, count);
}

int fsync(int fd)
{
    fdPoint("fsync", fd);
    return REAL(fsync)(fd);
}

int fdatasync(int fd)
{
    fdPoint("fdatasync", fd);
    return REAL(fdatasync)(fd);
}

int ftruncate(int fd, off_t length)
{
    fdPoint("ftruncate", fd);
    return REAL(ftruncate)(fd, length);
}

int ftruncate64(int fd, off64_t length)
{
    fdPoint("ftruncate64", fd);
    return REAL(ftruncate64)(fd, length);
}

int rename(const char* from, const char* to)
{
    atPoint("rename", AT_FDCWD, to);
    return REAL(rename)(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    atPoint("renameat", toDir, to);
    return REAL(renameat)(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    atPoint("renameat2", toDir, to);
    return REAL(renameat2)(fromDir, from, toDir, to, flags);
}

int link(const char* from, const char* to)
{
    atPoint("link", AT_FDCWD, to);
    return REAL(link)(from, to);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags)
{
    atPoint("linkat", toDir, to);
    return REAL(linkat)(fromDir, from, toDir, to, flags);
}

int unlink(const char* path)
{
    atPoint("unlink", AT_FDCWD, path);
    return REAL(unlink)(path);
}

int unlinkat(int dirfd, const char* path, int flags)
{
    atPoint("unlinkat", dirfd, path);
    return REAL(unlinkat)(dirfd, path, flags);
}

/* Locks are taken with F_SETLK and retried: the first refusal is a wait for another program. */
static void noteBusy(int fd, int command, int result, int error)
{
    const char* mark = getenv("KILL_POINT_BUSY");
    if (result == 0 || command != F_SETLK || (error != EAGAIN && error != EACCES) || !mark || !*mark)
        return;
    char path[PATH_MAX];
    pathOfFd(fd, path, sizeof path);
    if (!inFolder(path) || atomic_exchange(&busySeen, 1))
        return;
    const int made = REAL(open)(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (made >= 0)
        close(made);
}

int fcntl(int fd, int command, ...)
{
    va_list args;
    va_start(args, command);
    void* argument = va_arg(args, void*);
    va_end(args);
    const int result = REAL(fcntl)(fd, command, argument);
    const int error = errno;
    noteBusy(fd, command, result, error);
    errno = error;
    return result;
}

int fcntl64(int fd, int command, ...)
{
    va_list args;
    va_start(args, command);
    void* argument = va_arg(args, void*);
    va_end(args);
    const int result = REAL(fcntl64)(fd, command, argument);
    const int error = errno;
    noteBusy(fd, command, result, error);
    errno = error;
    return result;
}
