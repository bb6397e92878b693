// Raw byte files behind a small interface, so that the output writer can be watched in tests.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

// A failed file operation, carrying the system's error number; a short write carries ENOSPC.
struct FileError {
    int error;
};

// Which file a path or an open file is (device and inode), to tell when two names meet.
struct FileId {
    unsigned long long device, inode;
    bool operator==(const FileId&) const = default;
};

class File {
public:
    virtual ~File() = default;
    // Reads up to `size` bytes; returns how many were read, 0 at the end of the file.
    virtual std::size_t read(void* buffer, std::size_t size) = 0;
    // Writes up to `size` bytes; returns how many the system reported written.
    virtual std::size_t write(const void* data, std::size_t size) = 0;
    // Closes the file, reporting a failure; a file not closed is closed silently on destruction.
    virtual void close() = 0;
    virtual FileId id() const = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual std::unique_ptr<File> openRead(const std::string& path) = 0;
    // Creates or empties `path` for writing. Its mode is `mode` less the umask, also when it
    // existed before, so an executable written over an old file can still be started.
    virtual std::unique_ptr<File> create(const std::string& path, unsigned mode) = 0;
    // The file at `path`, or nothing when there is none.
    virtual std::optional<FileId> idOf(const std::string& path) = 0;
};

// The operating system's files.
class PosixFileSystem : public FileSystem {
public:
    std::unique_ptr<File> openRead(const std::string& path) override;
    std::unique_ptr<File> create(const std::string& path, unsigned mode) override;
    std::optional<FileId> idOf(const std::string& path) override;
};
