// SPDX-License-Identifier: GPL-2.0-or-later
// flock on a folder opened for reading.
#include "folder_lock.h"

#include <QElapsedTimer>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace store {

// Opens the folder once and holds the flock through that descriptor until the destructor closes
// it. If the folder cannot be opened, the descriptor is negative and tryLock fails at once.
FolderLock::FolderLock(const QString& folder)
    : fd_(::open(folder.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

FolderLock::~FolderLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool FolderLock::tryLock(int waitMs) {
    if (locked_)
        return true;
    if (fd_ < 0)
        return false;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK)
            return locked_ = true;
        // Checked after an attempt, so waitMs 0 still tries once.
        if (waited.elapsed() >= waitMs)
            return false;
        QThread::msleep(10);
    }
}

} // namespace store
