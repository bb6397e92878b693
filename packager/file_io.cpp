// POSIX files for the output writer.
#include "file_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
class PosixFile : public File {
public:
    explicit PosixFile(int fd) : fd_(fd) {}
    ~PosixFile() override
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    std::size_t read(void* buffer, std::size_t size) override
    {
        ssize_t n;
        do
            n = ::read(fd_, buffer, size);
        while (n < 0 && errno == EINTR);
        if (n < 0)
            throw FileError{errno};
        return std::size_t(n);
    }

    std::size_t write(const void* data, std::size_t size) override
    {
        ssize_t n;
        do
            n = ::write(fd_, data, size);
        while (n < 0 && errno == EINTR);
        if (n < 0)
            throw FileError{errno};
        return std::size_t(n);
    }

    void close() override
    {
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR)
            throw FileError{errno};
    }

    FileId id() const override
    {
        struct stat info {};
        ::fstat(fd_, &info);
        return {info.st_dev, info.st_ino};
    }

private:
    int fd_;
};

mode_t currentUmask()
{
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}
}

std::unique_ptr<File> PosixFileSystem::openRead(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw FileError{errno};
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        throw FileError{EISDIR};
    }
    return std::make_unique<PosixFile>(fd);
}

std::unique_ptr<File> PosixFileSystem::create(const std::string& path, unsigned mode)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        throw FileError{errno};
    auto file = std::make_unique<PosixFile>(fd);
    // A file that existed keeps its old mode through O_TRUNC; give it the new file's mode.
    // An old file of another owner cannot be changed and keeps its mode.
    struct stat info;
    mode_t wanted = mode & ~currentUmask();
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 07777) != wanted
        && info.st_uid == ::geteuid())
        ::fchmod(fd, wanted);
    return file;
}

std::optional<FileId> PosixFileSystem::idOf(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileId{info.st_dev, info.st_ino};
}
