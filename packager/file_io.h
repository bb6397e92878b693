// SPDX-License-Identifier: GPL-2.0-or-later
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
    // Gives the file the mode `mode` less the umask.
    virtual void setMode(unsigned mode) = 0;
    // Closes the file, reporting a failure; a file not closed is closed silently on destruction.
    virtual void close() = 0;
    virtual FileId id() const = 0;
};

// A new file open for writing and the path it was created at.
struct NewFile {
    std::unique_ptr<File> file;
    std::string path;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual std::unique_ptr<File> openRead(const std::string& path) = 0;
    // Creates a file of a new, hidden name in `folder` ("" for the current directory, otherwise
    // ending in a separator), readable and writable by its owner only until setMode.
    virtual NewFile createTemporary(const std::string& folder) = 0;
    // Puts the file at `from` in the place of `to` in one step, replacing any file there.
    virtual void rename(const std::string& from, const std::string& to) = 0;
    // Removes `path` if it can; never fails.
    virtual void remove(const std::string& path) noexcept = 0;
    // The file at `path`, or nothing when there is none.
    virtual std::optional<FileId> idOf(const std::string& path) = 0;
    virtual bool isFolder(const std::string& path) = 0;
};

// The operating system's files.
class PosixFileSystem : public FileSystem {
public:
    std::unique_ptr<File> openRead(const std::string& path) override;
    NewFile createTemporary(const std::string& folder) override;
    void rename(const std::string& from, const std::string& to) override;
    void remove(const std::string& path) noexcept override;
    std::optional<FileId> idOf(const std::string& path) override;
    bool isFolder(const std::string& path) override;
};
