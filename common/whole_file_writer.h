// SPDX-License-Identifier: GPL-2.0-or-later
// Writing a file whole: the new contents go to a file of their own beside the
// target, reach the disk, and only then take the target's name. A failure (a
// full disk, a write-protected folder) or a killed program leaves the previous
// file byte for byte.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

class WholeFileWriter : public QIODevice {
public:
    // `path`: the file to replace or create; a symbolic link is followed.
    explicit WholeFileWriter(const QString& path);
    ~WholeFileWriter() override;  // not committed: the new file is dropped

    // Creates the new file in the target's folder (unnamed where the file
    // system allows, so a killed program leaves nothing). Refuses a target
    // that is write-protected, a folder or no plain file, and a folder that
    // takes no new files. Removes new files that killed writers of the same
    // target left. False with failure() set.
    bool open(OpenMode mode = WriteOnly) override;
    // Writes what is buffered, syncs the new file to the disk and renames it
    // over the target. False with failure() set when any write or step failed;
    // the new file is gone then and the target is as it was.
    bool commit();
    // Drops the new file.
    void cancel();

    // Why the file could not be written, in Czech ("na disku není místo");
    // empty while nothing failed.
    QString failure() const { return failure_; }
    // One message naming the file and the reason, and what became of the file.
    QString message() const;

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool fail(const QString& reason);
    bool failWithErrno(int error);
    bool flushBuffer();
    bool linkUnnamed(const QByteArray& name) const;
    bool linkInPlace();
    void closeFile();

    QString requested_;   // as given, for messages
    QByteArray target_;   // absolute path, links followed
    QByteArray folder_;
    QByteArray named_;    // the new file's name when the file system made it named
    int fd_ = -1;
    bool existed_ = false;
    QByteArray buffer_;
    QString failure_;
};

// Writes `bytes` as the whole new contents of `path`. Returns the message of a
// failure, or an empty text.
QString writeWholeFile(const QString& path, const QByteArray& bytes);
