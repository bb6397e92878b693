// SPDX-License-Identifier: GPL-2.0-or-later
/* Test helper preloaded into a program (LD_PRELOAD) that stops it just before
 * a call that changes a file or folder under the folder KILL_UNDER (an
 * absolute path without symbolic links): creating, truncating, writing,
 * syncing, renaming, linking or removing.
 *   KILL_AT=N       SIGKILL before the N-th such call (1, 2, ...). The calls
 *                   come in the same order in every run, so N = 1, 2, ...
 *                   kills the program once before each of them.
 *   STOP_BEFORE=F   SIGSTOP before the first such call on a file named F,
 *                   for the test to act while the program holds its state. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

static long calls;

static int under_folder(const char* path)
{
    const char* folder = getenv("KILL_UNDER");
    if (!folder || !path)
        return 0;
    const size_t n = strlen(folder);
    return strncmp(path, folder, n) == 0 && (path[n] == '/' || path[n] == '\0');
}

static int stopped;

static void count_change(const char* path)
{
    const char* at = getenv("KILL_AT");
    if (at && ++calls == atol(at))
        kill(getpid(), SIGKILL);
    const char* name = getenv("STOP_BEFORE");
    const char* slash = strrchr(path, '/');
    if (name && !stopped && slash && strcmp(slash + 1, name) == 0) {
        stopped = 1;
        kill(getpid(), SIGSTOP);
    }
}

static int fd_path(int fd, char* path, size_t size)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, size - 1);
    if (n < 0)
        return 0;
    path[n] = '\0';
    return 1;
}

static void changing_fd(int fd)
{
    char path[PATH_MAX];
    if (fd_path(fd, path, sizeof path) && under_folder(path))
        count_change(path);
}

/* A path as the call names it, made absolute against `dirfd`. */
static void changing_path(int dirfd, const char* name)
{
    char path[PATH_MAX];
    if (!name)
        return;
    if (name[0] == '/') {
        snprintf(path, sizeof path, "%s", name);
    } else {
        char base[PATH_MAX];
        if (dirfd == AT_FDCWD) {
            if (!getcwd(base, sizeof base))
                return;
        } else if (!fd_path(dirfd, base, sizeof base)) {
            return;
        }
        /* A path longer than the system allows is no file the tests use. */
        if (snprintf(path, sizeof path, "%s/%s", base, name) >= (int)sizeof path)
            return;
    }
    if (under_folder(path))
        count_change(path);
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

static int creates(int flags) { return (flags & (O_CREAT | O_TRUNC)) || (flags & O_TMPFILE) == O_TMPFILE; }

int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = va_arg(args, mode_t);
    va_end(args);
    if (creates(flags))
        changing_path(AT_FDCWD, path);
    return NEXT(open)(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = va_arg(args, mode_t);
    va_end(args);
    if (creates(flags))
        changing_path(AT_FDCWD, path);
    return NEXT(open64)(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = va_arg(args, mode_t);
    va_end(args);
    if (creates(flags))
        changing_path(dirfd, path);
    return NEXT(openat)(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = va_arg(args, mode_t);
    va_end(args);
    if (creates(flags))
        changing_path(dirfd, path);
    return NEXT(openat64)(dirfd, path, flags, mode);
}

ssize_t write(int fd, const void* data, size_t size)
{
    changing_fd(fd);
    return NEXT(write)(fd, data, size);
}

ssize_t writev(int fd, const struct iovec* iov, int count)
{
    changing_fd(fd);
    return NEXT(writev)(fd, iov, count);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset)
{
    changing_fd(fd);
    return NEXT(pwrite)(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset)
{
    changing_fd(fd);
    return NEXT(pwrite64)(fd, data, size, offset);
}

int ftruncate(int fd, off_t length)
{
    changing_fd(fd);
    return NEXT(ftruncate)(fd, length);
}

int ftruncate64(int fd, off64_t length)
{
    changing_fd(fd);
    return NEXT(ftruncate64)(fd, length);
}

int fsync(int fd)
{
    changing_fd(fd);
    return NEXT(fsync)(fd);
}

int fdatasync(int fd)
{
    changing_fd(fd);
    return NEXT(fdatasync)(fd);
}

int rename(const char* from, const char* to)
{
    changing_path(AT_FDCWD, to);
    return NEXT(rename)(from, to);
}

int renameat(int fromdir, const char* from, int todir, const char* to)
{
    changing_path(todir, to);
    return NEXT(renameat)(fromdir, from, todir, to);
}

int renameat2(int fromdir, const char* from, int todir, const char* to, unsigned int flags)
{
    changing_path(todir, to);
    return NEXT(renameat2)(fromdir, from, todir, to, flags);
}

int link(const char* from, const char* to)
{
    changing_path(AT_FDCWD, to);
    return NEXT(link)(from, to);
}

int linkat(int fromdir, const char* from, int todir, const char* to, int flags)
{
    changing_path(todir, to);
    return NEXT(linkat)(fromdir, from, todir, to, flags);
}

int unlink(const char* path)
{
    changing_path(AT_FDCWD, path);
    return NEXT(unlink)(path);
}

int unlinkat(int dirfd, const char* path, int flags)
{
    changing_path(dirfd, path);
    return NEXT(unlinkat)(dirfd, path, flags);
}

int mkdir(const char* path, mode_t mode)
{
    changing_path(AT_FDCWD, path);
    return NEXT(mkdir)(path, mode);
}

int rmdir(const char* path)
{
    changing_path(AT_FDCWD, path);
    return NEXT(rmdir)(path);
}
