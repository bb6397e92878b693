// SPDX-License-Identifier: GPL-2.0-or-later
// The fuzzer's input as a file, for readers that take a path: one file per
// process, rewritten for every input, in /dev/shm where there is one (the
// writers' syncs cost nothing there), else in the temporary folder.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include <unistd.h>

class InputFile {
public:
    explicit InputFile(const QString& name)
        : folder_((QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QDir(QStringLiteral("/dev/shm")) : QDir::temp())
                      .filePath(QStringLiteral("%1-%2").arg(name).arg(getpid())))
    {
        if (!QDir().mkpath(folder_))
            std::abort();
        path_ = QDir(folder_).filePath(name);
    }

    ~InputFile() { QDir(folder_).removeRecursively(); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const QString& folder() const { return folder_; }
    const QString& path() const { return path_; }

    const QString& write(const uint8_t* data, size_t size) const
    {
        QFile file(path_);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
        return path_;
    }

private:
    QString folder_;
    QString path_;
};
