// SPDX-License-Identifier: GPL-2.0-or-later
// The new contents in an unnamed file (O_TMPFILE), synced, then linked under a
// name of its own and renamed over the target. A new file that has a name is
// held under an flock() while its writer lives, so leftovers of killed writers
// are told from files being written and removed at the next write.
#include "whole_file_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kBufferSize = 1 << 16;

QString nativeFolder(const QByteArray& folder) { return QDir::toNativeSeparators(QString::fromLocal8Bit(folder)); }

QByteArray baseName(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// New files of this target are named ".NAME.part-XXXXXXXX" in its folder.
QByteArray partPrefix(const QByteArray& target) { return '.' + baseName(target) + ".part-"; }

QByteArray partName(const QByteArray& folder, const QByteArray& target)
{
    return folder + '/' + partPrefix(target) + QByteArray::number(QRandomGenerator::global()->generate(), 16);
}

int retryingOpen(const char* path, int flags, mode_t mode)
{
    int fd;
    do
        fd = ::open(path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Removes the new files that writers of `target` left when they were killed:
// a living writer holds its file locked.
void removeLeftovers(const QByteArray& folder, const QByteArray& target)
{
    const QString prefix = QString::fromLocal8Bit(partPrefix(target));
    const QStringList names = QDir(QString::fromLocal8Bit(folder)).entryList({prefix + '*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QByteArray path = folder + '/' + name.toLocal8Bit();
        const int fd = retryingOpen(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0);
        if (fd < 0)
            continue;
        struct stat opened {}, named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0
            && opened.st_ino == named.st_ino && opened.st_dev == named.st_dev)
            ::unlink(path.constData());
        ::close(fd);
    }
}

// Makes the renamed file's entry last: a failure only costs durability, the
// contents are whole either way.
void syncFolder(const QByteArray& folder)
{
    const int fd = retryingOpen(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

WholeFileWriter::WholeFileWriter(const QString& path) : requested_(path)
{
    const QFileInfo info(path);
    const QString resolved = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    target_ = QFile::encodeName(QDir::cleanPath(resolved));
    folder_ = QFile::encodeName(QFileInfo(QString::fromLocal8Bit(target_)).absolutePath());
}

WholeFileWriter::~WholeFileWriter() { cancel(); }

bool WholeFileWriter::fail(const QString& reason)
{
    if (failure_.isEmpty())
        failure_ = reason;
    setErrorString(failure_);
    return false;
}

bool WholeFileWriter::failWithErrno(int error)
{
    switch (error) {
    case ENOSPC: return fail(QStringLiteral("na disku není místo"));
    case EDQUOT: return fail(QStringLiteral("je vyčerpána disková kvóta"));
    case EFBIG: return fail(QStringLiteral("soubor by byl větší, než systém dovoluje"));
    case EROFS: return fail(QStringLiteral("disk je jen pro čtení"));
    case EACCES:
    case EPERM:
        if (::access(folder_.constData(), W_OK) != 0)
            return fail(QStringLiteral("složka %1 je jen pro čtení").arg(nativeFolder(folder_)));
        return fail(QStringLiteral("chybí oprávnění"));
    case ENOENT: return fail(QStringLiteral("složka %1 neexistuje").arg(nativeFolder(folder_)));
    case EIO: return fail(QStringLiteral("chyba zařízení při zápisu"));
    default: return fail(QStringLiteral("chyba systému č. %1").arg(error));
    }
}

bool WholeFileWriter::open(OpenMode mode)
{
    if (fd_ >= 0 || !(mode & WriteOnly) || (mode & ReadOnly))
        return fail(QStringLiteral("soubor nelze otevřít pro zápis"));
    failure_.clear();
    struct stat folder {};
    if (::stat(folder_.constData(), &folder) != 0 || !S_ISDIR(folder.st_mode))
        return fail(QStringLiteral("složka %1 neexistuje").arg(nativeFolder(folder_)));
    struct stat old {};
    existed_ = ::stat(target_.constData(), &old) == 0;
    if (existed_ && S_ISDIR(old.st_mode))
        return fail(QStringLiteral("na jeho místě je složka"));
    if (existed_ && !S_ISREG(old.st_mode))
        return fail(QStringLiteral("není to obyčejný soubor"));
    // Write protection holds also for the administrator, who could replace the file.
    if (existed_ && !(old.st_mode & S_IWUSR))
        return fail(QStringLiteral("soubor je jen pro čtení"));
    if (!(folder.st_mode & S_IWUSR) || ::access(folder_.constData(), W_OK | X_OK) != 0)
        return fail(QStringLiteral("složka %1 je jen pro čtení").arg(nativeFolder(folder_)));
    removeLeftovers(folder_, target_);

    named_.clear();
    fd_ = retryingOpen(folder_.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // No unnamed files here: a named one, locked before anyone could take it for a leftover.
        do {
            named_ = partName(folder_, target_);
            fd_ = retryingOpen(named_.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        } while (fd_ < 0 && errno == EEXIST);
    }
    if (fd_ < 0) {
        named_.clear();
        return failWithErrno(errno);
    }
    ::flock(fd_, LOCK_EX);
    if (existed_)
        ::fchmod(fd_, old.st_mode & 07777);
    buffer_.clear();
    buffer_.reserve(kBufferSize);
    return QIODevice::open(mode | Unbuffered);
}

qint64 WholeFileWriter::readData(char*, qint64) { return -1; }

qint64 WholeFileWriter::writeData(const char* data, qint64 size)
{
    if (fd_ < 0 || !failure_.isEmpty())
        return -1;
    buffer_.append(data, size);
    if (buffer_.size() >= kBufferSize && !flushBuffer())
        return -1;
    return size;
}

bool WholeFileWriter::flushBuffer()
{
    const char* at = buffer_.constData();
    qsizetype left = buffer_.size();
    while (left > 0) {
        const ssize_t written = ::write(fd_, at, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return failWithErrno(written < 0 ? errno : ENOSPC);
        at += written;
        left -= written;
    }
    buffer_.clear();
    return true;
}

bool WholeFileWriter::linkUnnamed(const QByteArray& name) const
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    // Without /proc: linking the descriptor itself, which needs more rights.
    return ::linkat(fd_, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0;
}

// Gives the synced new file the target's name.
bool WholeFileWriter::linkInPlace()
{
    if (named_.isEmpty()) {
        if (!existed_) {
            if (linkUnnamed(target_))
                return true;
            if (errno != EEXIST)
                return failWithErrno(errno);
            // A file of that name appeared meanwhile: it is replaced like an old one.
        }
        for (;;) {
            named_ = partName(folder_, target_);
            if (linkUnnamed(named_))
                break;
            if (errno != EEXIST) {
                const int error = errno;
                named_.clear();
                return failWithErrno(error);
            }
        }
    }
    if (::rename(named_.constData(), target_.constData()) != 0)
        return failWithErrno(errno);
    named_.clear();
    return true;
}

bool WholeFileWriter::commit()
{
    if (fd_ < 0)
        return fail(failure_.isEmpty() ? QStringLiteral("soubor nebyl otevřen") : failure_);
    bool whole = failure_.isEmpty() && flushBuffer();
    while (whole && ::fsync(fd_) != 0) {
        if (errno != EINTR)
            whole = failWithErrno(errno);
    }
    if (whole && linkInPlace()) {
        closeFile();
        syncFolder(folder_);
        return true;
    }
    cancel();
    return false;
}

void WholeFileWriter::cancel()
{
    if (!named_.isEmpty())
        ::unlink(named_.constData());
    named_.clear();
    closeFile();
}

void WholeFileWriter::closeFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    buffer_.clear();
    if (isOpen())
        QIODevice::close();
}

QString WholeFileWriter::message() const
{
    const QString name = QDir::toNativeSeparators(QFileInfo(requested_).absoluteFilePath());
    return QStringLiteral("Soubor „%1“ nelze zapsat: %2; %3")
        .arg(name, failure_,
             existed_ ? QStringLiteral("dosavadní obsah souboru zůstal beze změny.")
                      : QStringLiteral("soubor nebyl vytvořen."));
}

QString writeWholeFile(const QString& path, const QByteArray& bytes)
{
    WholeFileWriter file(path);
    if (!file.open() || file.write(bytes) != bytes.size() || !file.commit())
        return file.message();
    return {};
}
