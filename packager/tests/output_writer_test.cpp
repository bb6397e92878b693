// SPDX-License-Identifier: GPL-2.0-or-later
// Writing the output: layout, chunking, the DLL, replacing, modes and file errors.
#include "file_size_signal.h"
#include "io_error_text.h"
#include "output_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
using Bytes = std::vector<unsigned char>;

Bytes pattern(std::size_t size, unsigned seed)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>((i * 131 + seed) >> 3);
    return bytes;
}

Bytes readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Every call the writer makes, as "op name size"; a new file is named "new1", "new2"... in
// the order of creation, any other by its own file name.
class RecordingFileSystem : public FileSystem {
public:
    std::vector<std::string> log;
    int open = 0;
    std::size_t shortWriteAt = 0; // the n-th write (1-based) reports half its bytes; 0: never

    std::unique_ptr<File> openRead(const std::string& path) override
    {
        auto file = real_.openRead(path);
        return wrap(std::move(file), nameOf(path), "read");
    }
    NewFile createTemporary(const std::string& folder) override
    {
        NewFile created = real_.createTemporary(folder);
        const std::string name = "new" + std::to_string(++created_);
        names_[created.path] = name;
        created.file = wrap(std::move(created.file), name, "create");
        return created;
    }
    void rename(const std::string& from, const std::string& to) override
    {
        real_.rename(from, to);
        log.push_back("rename " + nameOf(from) + " " + nameOf(to));
    }
    void remove(const std::string& path) noexcept override
    {
        real_.remove(path);
        log.push_back("remove " + nameOf(path));
    }
    std::optional<FileId> idOf(const std::string& path) override { return real_.idOf(path); }
    bool isFolder(const std::string& path) override { return real_.isFolder(path); }

    std::vector<std::size_t> sizes(const std::string& op, const std::string& name) const
    {
        std::vector<std::size_t> found;
        const std::string prefix = op + " " + name + " ";
        for (const std::string& entry : log)
            if (entry.rfind(prefix, 0) == 0)
                found.push_back(std::stoul(entry.substr(prefix.size())));
        return found;
    }

    std::vector<std::string> entries(const std::string& op) const
    {
        std::vector<std::string> found;
        for (const std::string& entry : log)
            if (entry.rfind(op + " ", 0) == 0)
                found.push_back(entry.substr(op.size() + 1));
        return found;
    }

private:
    class Recorded : public File {
    public:
        Recorded(std::unique_ptr<File> file, std::string name, RecordingFileSystem& owner)
            : file_(std::move(file)), name_(std::move(name)), owner_(owner)
        {
            ++owner_.open;
        }
        ~Recorded() override { --owner_.open; }
        std::size_t read(void* buffer, std::size_t size) override
        {
            std::size_t got = file_->read(buffer, size);
            owner_.log.push_back("read " + name_ + " " + std::to_string(got));
            return got;
        }
        std::size_t write(const void* data, std::size_t size) override
        {
            if (++owner_.writes_ == owner_.shortWriteAt)
                size /= 2;
            std::size_t put = file_->write(data, size);
            owner_.log.push_back("write " + name_ + " " + std::to_string(put));
            return put;
        }
        void setMode(unsigned mode) override
        {
            file_->setMode(mode);
            char octal[8];
            std::snprintf(octal, sizeof octal, "%o", mode);
            owner_.log.push_back("mode " + name_ + " " + octal);
        }
        void close() override
        {
            file_->close();
            owner_.log.push_back("close " + name_);
        }
        FileId id() const override { return file_->id(); }

    private:
        std::unique_ptr<File> file_;
        std::string name_;
        RecordingFileSystem& owner_;
    };

    std::string nameOf(const std::string& path) const
    {
        auto found = names_.find(path);
        return found != names_.end() ? found->second : std::string(fs::path(path).filename());
    }

    std::unique_ptr<File> wrap(std::unique_ptr<File> file, const std::string& name, const char* op)
    {
        log.push_back(std::string(op) + " " + name);
        return std::make_unique<Recorded>(std::move(file), name, *this);
    }

    PosixFileSystem real_;
    std::size_t writes_ = 0;
    int created_ = 0;
    std::map<std::string, std::string> names_;
};

// Runs `job` in a child process, unprivileged when run as root so that file modes apply,
// with an optional file size limit and SIGXFSZ ignored as the packagers do; returns the error
// text, or "" on success.
std::string runInChild(const std::function<void()>& job, rlim_t sizeLimit = RLIM_INFINITY)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return "pipe failed";
    pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        ignore_file_size_signal();
        const rlimit limit{sizeLimit, sizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string message;
        try {
            job();
        } catch (const FileError& failure) {
            message = ioErrorText(failure.error);
        }
        if (write(pipeFds[1], message.data(), message.size()) < 0)
            _exit(4);
        _exit(0);
    }
    close(pipeFds[1]);
    std::string message;
    char buffer[256];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        message.append(buffer, std::size_t(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child failed";
    return message;
}

std::string errorOf(const std::function<void()>& job)
{
    try {
        job();
    } catch (const FileError& failure) {
        return ioErrorText(failure.error);
    }
    return "";
}

std::set<std::string> namesIn(const fs::path& dir)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.insert(entry.path().filename());
    return names;
}

ino_t inodeOf(const fs::path& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_ino;
}

class OutputWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/packager-writer-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        dir = pattern;
        fs::permissions(dir, fs::perms::all); // the unprivileged child works in it too
        for (int i = 0; i < 3; ++i)
            images[i] = pattern_(70000 + i * 1000, i);
        dll = pattern_(40000, 7);
        snapshot = pattern_(49179, 3);
        writeFile(dir / "game.sna", snapshot);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(dir, fs::perms::all, ignored);
        fs::remove_all(dir, ignored);
    }

    static Bytes pattern_(std::size_t size, unsigned seed) { return pattern(size, seed); }

    // Writes the output of `target` as the window does.
    void pack(FileSystem& files, int target, const std::string& output = "game.exe",
              const std::string& input = "game.sna")
    {
        const Payload image{images[target].data(), images[target].size()};
        const Payload library{dll.data(), dll.size()};
        writeOutput(files, image, "SNAB", (dir / input).string(), (dir / output).string(),
                    needsDll(target) ? &library : nullptr);
    }

    void pack(int target, const std::string& output = "game.exe", const std::string& input = "game.sna")
    {
        PosixFileSystem files;
        pack(files, target, output, input);
    }

    // An earlier output and DLL that a failed packing must leave as they are.
    void writePrevious()
    {
        writeFile(dir / "game.exe", previousOutput);
        writeFile(dir / "Alleg40.dll", previousDll);
    }
    void expectPreviousKept()
    {
        EXPECT_EQ(readFile(dir / "game.exe"), previousOutput);
        EXPECT_EQ(readFile(dir / "Alleg40.dll"), previousDll);
        EXPECT_EQ(namesIn(dir), (std::set<std::string>{"Alleg40.dll", "game.exe", "game.sna"}))
            << "no new file left behind";
    }

    fs::path dir;
    Bytes images[3];
    Bytes dll;
    Bytes snapshot;
    const Bytes marker{'S', 'N', 'A', 'B'};
    const Bytes previousOutput = Bytes(90000, 0xAA);
    const Bytes previousDll = Bytes(30000, 0xBB);
};
}

TEST_F(OutputWriterTest, WritesImageMarkerAndSnapshotForEveryTarget)
{
    for (int target = 0; target < 3; ++target) {
        SCOPED_TRACE(target);
        fs::remove(dir / "Alleg40.dll");
        pack(target);
        const Bytes output = readFile(dir / "game.exe");
        ASSERT_EQ(output.size(), images[target].size() + 4 + snapshot.size());
        EXPECT_EQ(output, concat({images[target], marker, snapshot}));
        if (target == 0) {
            EXPECT_EQ(namesIn(dir), (std::set<std::string>{"game.exe", "game.sna"}));
        } else {
            EXPECT_EQ(namesIn(dir), (std::set<std::string>{"Alleg40.dll", "game.exe", "game.sna"}));
            EXPECT_EQ(readFile(dir / "Alleg40.dll"), dll);
        }
    }
}

TEST_F(OutputWriterTest, WritesInTheStepsOrderAndPutsCompleteFilesInPlace)
{
    RecordingFileSystem files;
    pack(files, targetFullscreen);
    // Chunks of at most 32768; modes given before the files take their names, the output last.
    const std::vector<std::string> expected = {
        "read game.sna", "create new1",
        "write new1 32768", "write new1 32768", "write new1 5464",
        "create new2", "write new2 32768", "write new2 7232", "mode new2 666", "close new2",
        "write new1 4",
        "read game.sna 49179", "write new1 49179", "read game.sna 0",
        "mode new1 777", "close new1", "close game.sna",
        "rename new2 Alleg40.dll", "rename new1 game.exe",
    };
    EXPECT_EQ(files.log, expected);
    EXPECT_EQ(files.open, 0);

    RecordingFileSystem dos;
    pack(dos, targetDos);
    EXPECT_EQ(dos.sizes("write", "new1"), (std::vector<std::size_t>{32768, 32768, 4464, 4, 49179}));
    EXPECT_EQ(dos.entries("rename"), std::vector<std::string>{"new1 game.exe"});
}

TEST_F(OutputWriterTest, CopiesTheSnapshotThroughOneBufferOf65280)
{
    struct Case {
        std::size_t size;
        std::vector<std::size_t> reads;
    } cases[] = {
        {0, {0}},
        {1, {1, 0}},
        {65280, {65280, 0}},
        {65281, {65280, 1, 0}},
        {3 * 65280 + 17, {65280, 65280, 65280, 17, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        snapshot = pattern_(c.size, 11);
        writeFile(dir / "game.sna", snapshot);
        RecordingFileSystem files;
        pack(files, targetDos);
        EXPECT_EQ(files.sizes("read", "game.sna"), c.reads);
        EXPECT_EQ(readFile(dir / "game.exe"), concat({images[0], marker, snapshot}));
    }
}

TEST_F(OutputWriterTest, ReplacesAnExistingOutputAndDllAndMakesTheOutputExecutable)
{
    writePrevious();
    fs::permissions(dir / "game.exe", fs::perms::owner_read | fs::perms::owner_write);
    const mode_t previous = umask(022);
    pack(targetWindowed);
    umask(previous);
    EXPECT_EQ(readFile(dir / "game.exe"), concat({images[2], marker, snapshot}));
    EXPECT_EQ(readFile(dir / "Alleg40.dll"), dll);
    struct stat info;
    ASSERT_EQ(stat((dir / "game.exe").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0755u);
    ASSERT_EQ(stat((dir / "Alleg40.dll").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);

    // A new output and DLL: executable and plain readable file, less the umask.
    fs::create_directory(dir / "new");
    const mode_t strict = umask(027);
    pack(targetWindowed, "new/game.exe");
    umask(strict);
    ASSERT_EQ(stat((dir / "new/game.exe").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0750u);
    ASSERT_EQ(stat((dir / "new/Alleg40.dll").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(OutputWriterTest, ARunningProgramKeepsTheFilesItStartedWith)
{
    // A program started from the previous output holds both files open (and the DLL mapped).
    writePrevious();
    const int oldOutput = open((dir / "game.exe").c_str(), O_RDONLY);
    const int oldDll = open((dir / "Alleg40.dll").c_str(), O_RDONLY);
    ASSERT_GE(oldOutput, 0);
    ASSERT_GE(oldDll, 0);
    pack(targetFullscreen);
    for (auto [fd, bytes] : {std::pair{oldOutput, &previousOutput}, {oldDll, &previousDll}}) {
        Bytes seen(bytes->size() + 1);
        EXPECT_EQ(pread(fd, seen.data(), seen.size(), 0), ssize_t(bytes->size()));
        seen.pop_back();
        EXPECT_EQ(seen, *bytes) << "the running program's file was rewritten in place";
        close(fd);
    }
    EXPECT_EQ(readFile(dir / "game.exe"), concat({images[1], marker, snapshot}));
    EXPECT_EQ(readFile(dir / "Alleg40.dll"), dll);

    // Packing again: the DLL in place is the carried one and stays the same file.
    const ino_t dllInode = inodeOf(dir / "Alleg40.dll");
    const ino_t outputInode = inodeOf(dir / "game.exe");
    RecordingFileSystem files;
    pack(files, targetWindowed);
    EXPECT_EQ(inodeOf(dir / "Alleg40.dll"), dllInode);
    EXPECT_NE(inodeOf(dir / "game.exe"), outputInode);
    EXPECT_EQ(files.entries("rename"), std::vector<std::string>{"new1 game.exe"});
    EXPECT_EQ(readFile(dir / "game.exe"), concat({images[2], marker, snapshot}));

    // A DLL that only starts like the carried one, or is longer, is replaced.
    for (Bytes other : {Bytes(dll.begin(), dll.begin() + 32768), concat({dll, Bytes{0}})}) {
        SCOPED_TRACE(other.size());
        writeFile(dir / "Alleg40.dll", other);
        pack(targetWindowed);
        EXPECT_EQ(readFile(dir / "Alleg40.dll"), dll);
    }
}

TEST_F(OutputWriterTest, MissingFilesStopWithFileNotFound)
{
    RecordingFileSystem files;
    EXPECT_EQ(errorOf([&] { pack(files, targetWindowed, "game.exe", "missing.sna"); }), "File not found");
    EXPECT_FALSE(fs::exists(dir / "game.exe"));
    EXPECT_EQ(errorOf([&] { pack(files, targetWindowed, "no-such-folder/game.exe"); }), "File not found");
    EXPECT_EQ(files.open, 0);
}

TEST_F(OutputWriterTest, AccessDeniedForLockedFilesAndFolders)
{
    fs::create_directory(dir / "locked");
    writeFile(dir / "locked/game.exe", previousOutput);
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
                                        | fs::perms::group_exec | fs::perms::others_read
                                        | fs::perms::others_exec);
    EXPECT_EQ(runInChild([&] { pack(targetWindowed, "locked/game.exe"); }), "File access denied");
    EXPECT_EQ(namesIn(dir / "locked"), std::set<std::string>{"game.exe"});
    EXPECT_EQ(readFile(dir / "locked/game.exe"), previousOutput);

    // An unreadable snapshot, and a folder named as the snapshot, as the output or as the DLL.
    writeFile(dir / "secret.sna", snapshot);
    fs::permissions(dir / "secret.sna", fs::perms::owner_write);
    EXPECT_EQ(runInChild([&] { pack(targetDos, "game.exe", "secret.sna"); }), "File access denied");
    EXPECT_EQ(errorOf([&] { pack(targetDos, "game.exe", "locked"); }), "File access denied");
    EXPECT_EQ(errorOf([&] { pack(targetDos, "locked"); }), "File access denied");
    fs::create_directory(dir / "dllfolder");
    fs::create_directory(dir / "dllfolder/Alleg40.dll");
    EXPECT_EQ(errorOf([&] { pack(targetWindowed, "dllfolder/game.exe"); }), "File access denied");
    EXPECT_EQ(namesIn(dir / "dllfolder"), std::set<std::string>{"Alleg40.dll"});
    EXPECT_FALSE(fs::exists(dir / "game.exe"));
}

TEST_F(OutputWriterTest, TheSnapshotAndTheOutputAreNeverReplaced)
{
    // The output is the snapshot, by its name or by a second link; the DLL is the snapshot or
    // the output.
    fs::create_hard_link(dir / "game.sna", dir / "link.exe");
    writeFile(dir / "Alleg40.dll", snapshot);
    struct Case {
        int target;
        const char* output;
        const char* input;
    } cases[] = {
        {targetDos, "game.sna", "game.sna"},
        {targetDos, "link.exe", "game.sna"},
        {targetWindowed, "game.exe", "Alleg40.dll"},
        {targetFullscreen, "Alleg40.dll", "game.sna"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output + std::string(" from ") + c.input);
        const std::set<std::string> before = namesIn(dir);
        const Bytes input = readFile(dir / c.input);
        RecordingFileSystem files;
        EXPECT_EQ(errorOf([&] { pack(files, c.target, c.output, c.input); }), "File access denied");
        EXPECT_EQ(files.open, 0);
        EXPECT_TRUE(files.entries("create").empty());
        EXPECT_EQ(readFile(dir / c.input), input);
        EXPECT_EQ(namesIn(dir), before);
    }
}

TEST_F(OutputWriterTest, AFileSizeLimitIsAFullDiskAndKeepsThePreviousFiles)
{
    // Limits at a chunk's start (the size the signal used to end the process at), inside the
    // image, exactly at its end (the marker fails) and inside the snapshot.
    for (rlim_t limit : {32768ul, 65536ul, 50000ul, 72000ul, 72004ul + 1000}) {
        SCOPED_TRACE(limit);
        writePrevious();
        EXPECT_EQ(runInChild([&] { pack(targetWindowed); }, limit), "Disk full");
        expectPreviousKept();
    }
}

TEST_F(OutputWriterTest, AShortWriteIsAFailureAndKeepsThePreviousFiles)
{
    // Writes 1 to 3 are the image, 4 and 5 the DLL, 6 the marker, 7 the snapshot.
    for (std::size_t write : {1, 2, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE(write);
        writePrevious();
        RecordingFileSystem files;
        files.shortWriteAt = write;
        EXPECT_EQ(errorOf([&] { pack(files, targetFullscreen); }), "Disk full");
        EXPECT_EQ(files.open, 0);
        EXPECT_TRUE(files.entries("rename").empty());
        const std::vector<std::string> created = files.entries("create");
        std::vector<std::string> removed = files.entries("remove");
        std::sort(removed.begin(), removed.end());
        EXPECT_EQ(removed, created) << "every new file removed again";
        expectPreviousKept();
    }
}

TEST(IoErrorText, NamesTheRunTimeLibrarysTexts)
{
    EXPECT_EQ(ioErrorText(ENOENT), "File not found");
    EXPECT_EQ(ioErrorText(EACCES), "File access denied");
    EXPECT_EQ(ioErrorText(EROFS), "File access denied");
    EXPECT_EQ(ioErrorText(ENOSPC), "Disk full");
    EXPECT_EQ(ioErrorText(EFBIG), "Disk full");
    EXPECT_EQ(ioErrorText(EIO), "I/O error 5");
    EXPECT_EQ(ioErrorText(ENAMETOOLONG), "I/O error " + std::to_string(ENAMETOOLONG));
}
