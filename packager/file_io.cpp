// SPDX-License-Identifier: GPL-2.0-or-later
// POSIX files for the output writer.
#include "file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

    void setMode(unsigned mode) override
    {
        if (::fchmod(fd_, mode & ~currentUmask()) != 0)
            throw FileError{errno};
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
    static mode_t currentUmask()
    {
        mode_t mask = ::umask(0);
        ::umask(mask);
        return mask;
    }

    int fd_;
};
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

NewFile PosixFileSystem::createTemporary(const std::string& folder)
{
    std::string path = folder + ".pack-XXXXXX";
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        throw FileError{errno};
    return {std::make_unique<PosixFile>(fd), name.data()};
}

void PosixFileSystem::rename(const std::string& from, const std::string& to)
{
    if (std::rename(from.c_str(), to.c_str()) != 0)
        throw FileError{errno};
}

void PosixFileSystem::remove(const std::string& path) noexcept { ::unlink(path.c_str()); }

std::optional<FileId> PosixFileSystem::idOf(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileId{info.st_dev, info.st_ino};
}

bool PosixFileSystem::isFolder(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
