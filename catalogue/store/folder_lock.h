// SPDX-License-Identifier: GPL-2.0-or-later
// An exclusive lock on a folder among programs, taken on the folder itself
// (flock): it ends with the program that holds it, also a killed one, and
// leaves no file behind.
#pragma once

#include <QString>

namespace store {

class FolderLock {
public:
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock, waiting up to `waitMs` while another holder (another
    // program, or another FolderLock of this one) has it. A file system that
    // cannot lock folders counts as locked: there is nothing else to wait for.
    bool tryLock(int waitMs = 0);

private:
    int fd_ = -1;
    bool locked_ = false;
};

} // namespace store
