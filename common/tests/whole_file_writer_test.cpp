// SPDX-License-Identifier: GPL-2.0-or-later
// Whole-file writes: the old file stays byte for byte whenever the new one
// cannot be written whole, the message names the file and the reason, and no
// file of the writer's own is left, also none of a writer killed earlier.
#include "file_size_limit.h"
#include "whole_file_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the writer on real files in a temporary folder and compares contents, permissions and the
// complete folder listing with what is expected. Success is an empty message, failure a text with
// path and reason. Failures are provoked through permissions, a folder in the way, a missing
// folder and a file-size limit.
const QByteArray kOld = "the old contents\n";
// 17 bytes repeated 2000 times make 34000, far over the 100-byte limit of the "full disk" case,
// while the 17 bytes of kOld fit.
const QByteArray kNew = QByteArray("the new contents\n").repeated(2000);

class WholeFileWriterTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    void writeOld(const QString& name) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kOld);
    }
    QByteArray read(const QString& name) const
    {
        QFile file(path(name));
        // A file that cannot be opened reads differently from an empty one, and a path that was
        // unreadable before and after still compares equal.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QStringList entries(const QString& folder = {}) const
    {
        // Hidden entries are included because the writer's own files begin with a dot.
        return QDir(folder.isEmpty() ? dir_.path() : folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QTemporaryDir dir_;
};

TEST_F(WholeFileWriterTest, ReplacesTheFileWholeKeepingItsPermissionsAndLink)
{
    writeOld("real.txt");
    // 0640 differs from the 0644 a new file gets under the common umask of 022, so the mode has to
    // be carried over on purpose.
    ASSERT_EQ(::chmod(path("real.txt").toLocal8Bit().constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(path("real.txt"), path("link.txt")));
    EXPECT_EQ(writeWholeFile(path("link.txt"), kNew), QString());
    EXPECT_EQ(read("real.txt"), kNew);
    // Renaming the new file onto the link itself would have turned link.txt into a regular file.
    EXPECT_TRUE(QFileInfo(path("link.txt")).isSymLink());
    struct stat st {};
    ASSERT_EQ(::stat(path("real.txt").toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(writeWholeFile(path("new.txt"), kOld), QString());
    EXPECT_EQ(read("new.txt"), kOld);
    EXPECT_EQ(entries(), (QStringList{"link.txt", "new.txt", "real.txt"}));
}

TEST_F(WholeFileWriterTest, AFailureKeepsTheOldFileNamesTheReasonAndLeavesNothing)
{
    // Read and execute still let the folder be listed and entered, but nothing can be created or
    // renamed in it.
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    // Each arranges the folder "out" holding "f.txt".
    const struct {
        const char* name;
        // Left empty for the case that needs no preparation, which is also the one that runs under
        // the size limit.
        std::function<void(const QString& out)> arrange;
        const char* reason;
    } cases[] = {
        {"full disk", {}, "soubor by byl větší, než systém dovoluje"},
        {"write-protected file", [](const QString& out) { QFile::setPermissions(out + "/f.txt", QFileDevice::ReadOwner); },
         "soubor je jen pro čtení"},
        {"read-only folder", [&](const QString& out) { QFile::setPermissions(out, readOnly); }, "je jen pro čtení"},
        {"folder in its place", [](const QString& out) {
             QFile::remove(out + "/f.txt");
             // The inner folder keeps f.txt from being empty, so neither a rename nor a plain
             // folder removal could put a file in its place.
             QDir().mkpath(out + "/f.txt/inside");
         }, "na jeho místě je složka"},
        {"missing folder", [](const QString& out) { QDir(out).removeRecursively(); }, "neexistuje"},
    };
    for (const auto& c : cases) {
        QDir().mkpath(path("out"));
        writeOld("out/f.txt");
        if (c.arrange)
            c.arrange(path("out"));
        // Taken after the arranging, so any difference later comes from the writer.
        const QStringList before = entries(path("out"));
        const QByteArray old = read("out/f.txt");
        QString message;
        {
            const FileSizeLimit limit(c.arrange ? RLIM_INFINITY : 100);
            message = writeWholeFile(path("out/f.txt"), kNew);
        }
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path("out/f.txt"))) && message.contains(QString::fromUtf8(c.reason)))
            << c.name << ": " << message.toStdString();
        EXPECT_EQ(read("out/f.txt"), old) << c.name;
        EXPECT_EQ(entries(path("out")), before) << c.name;
        // A folder made read-only by its case must be writable again before its contents can be
        // removed for the next one.
        QFile::setPermissions(path("out"), readOnly | QFileDevice::WriteOwner);
        QDir(path("out")).removeRecursively();
    }
}

TEST_F(WholeFileWriterTest, UncommittedWriterLeavesTheOldFile)
{
    writeOld("f.txt");
    {
        // The writer goes out of scope with all bytes written but no commit, so its destructor has
        // to discard the new file.
        WholeFileWriter writer(path("f.txt"));
        ASSERT_TRUE(writer.open());
        ASSERT_EQ(writer.write(kNew), kNew.size());
    }
    EXPECT_EQ(read("f.txt"), kOld);
    EXPECT_EQ(entries(), QStringList{"f.txt"});
}

TEST_F(WholeFileWriterTest, LeftoversOfKilledWritersGoAndFilesBeingWrittenStay)
{
    writeOld("f.txt");
    // A part file is named after its target, with a dot in front and ".part-" behind; the one for
    // other.txt must therefore survive a write of f.txt.
    writeOld(".f.txt.part-dead");
    writeOld(".f.txt.part-alive");
    writeOld(".other.txt.part-dead");
    // A writer still at work holds its new file locked.
    const int alive = ::open(path(".f.txt.part-alive").toLocal8Bit().constData(), O_RDONLY);
    ASSERT_GE(alive, 0);
    // flock() belongs to the open file description, so this lock also holds against a second open
    // within the same process.
    ASSERT_EQ(::flock(alive, LOCK_EX), 0);
    EXPECT_EQ(writeWholeFile(path("f.txt"), kNew), QString());
    ::close(alive);
    EXPECT_EQ(entries(), (QStringList{".f.txt.part-alive", ".other.txt.part-dead", "f.txt"}));
    EXPECT_EQ(read("f.txt"), kNew);
}

} // namespace
