// SPDX-License-Identifier: GPL-2.0-or-later
// Why a file could not be read or written, in Czech, from what the file
// system says about the file and its folder (no system message text).
#pragma once

#include <QFileDevice>
#include <QString>

namespace store {

// `writing`: the file was to be created or written. Tells a missing file, a
// read-only file, a read-only or missing folder, a full disk and other errors apart.
QString fileReason(const QString& path, QFileDevice::FileError error, bool writing);

// True when the file system refuses new files in the folder of `path`
// (no write permission for the owner, or not writable by this user).
bool folderReadOnly(const QString& path);

// True when the table store must not write `path`: the file lacks its owner's
// write permission (which holds also for the administrator) or its folder
// takes no journal files.
bool writeProtected(const QString& path);

// The refusal of a change to `table` whose file `path` is write-protected
// (StoreError naming the table and the file, or its read-only folder).
class StoreError;
StoreError writeProtectedError(const QString& table, const QString& path);

} // namespace store
