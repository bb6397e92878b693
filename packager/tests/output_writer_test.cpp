// Writing the output: layout, chunking, the DLL, replacing, modes and file errors.
#include "io_error_text.h"
#include "output_writer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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

// Every call the writer makes, as "op name size", where name is the file's own name.
class RecordingFileSystem : public FileSystem {
public:
    std::vector<std::string> log;
    int open = 0;
    std::size_t shortWriteAt = 0; // the n-th write (1-based) reports half its bytes; 0: never

    std::unique_ptr<File> openRead(const std::string& path) override
    {
        return wrap(real_.openRead(path), path, "read");
    }
    std::unique_ptr<File> create(const std::string& path, unsigned mode) override
    {
        return wrap(real_.create(path, mode), path, "create");
    }
    std::optional<FileId> idOf(const std::string& path) override { return real_.idOf(path); }

    std::vector<std::size_t> sizes(const std::string& op, const std::string& name) const
    {
        std::vector<std::size_t> found;
        const std::string prefix = op + " " + name + " ";
        for (const std::string& entry : log)
            if (entry.rfind(prefix, 0) == 0)
                found.push_back(std::stoul(entry.substr(prefix.size())));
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

    std::unique_ptr<File> wrap(std::unique_ptr<File> file, const std::string& path, const char* op)
    {
        const std::string name = fs::path(path).filename();
        log.push_back(std::string(op) + " " + name);
        return std::make_unique<Recorded>(std::move(file), name, *this);
    }

    PosixFileSystem real_;
    std::size_t writes_ = 0;
};

// Runs `job` in a child process, unprivileged when run as root so that file modes apply,
// with an optional file size limit; returns the error text, or "" on success.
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
        std::signal(SIGXFSZ, SIG_IGN);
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
        payloads = {{{images[0].data(), images[0].size()},
                     {images[1].data(), images[1].size()},
                     {images[2].data(), images[2].size()}},
                    {dll.data(), dll.size()}};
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

    OutputJob job(int target, const std::string& output = "game.exe", const std::string& input = "game.sna")
    {
        return {(dir / input).string(), (dir / output).string(), target, &payloads, "SNAB"};
    }

    fs::path dir;
    Bytes images[3];
    Bytes dll;
    CarriedPayloads payloads{};
    Bytes snapshot;
    const Bytes marker{'S', 'N', 'A', 'B'};
};
}

TEST_F(OutputWriterTest, WritesImageMarkerAndSnapshotForEveryTarget)
{
    for (int target = 0; target < 3; ++target) {
        SCOPED_TRACE(target);
        fs::remove(dir / "Alleg40.dll");
        PosixFileSystem files;
        writeOutput(files, job(target));
        const Bytes output = readFile(dir / "game.exe");
        ASSERT_EQ(output.size(), images[target].size() + 4 + snapshot.size());
        EXPECT_EQ(output, concat({images[target], marker, snapshot}));
        EXPECT_EQ(fs::exists(dir / "Alleg40.dll"), target != 0);
        if (target != 0)
            EXPECT_EQ(readFile(dir / "Alleg40.dll"), dll);
    }
}

TEST_F(OutputWriterTest, WritesInTheStepsOrderWithChunksOfAtMost32768)
{
    RecordingFileSystem files;
    writeOutput(files, job(targetFullscreen));
    const std::vector<std::string> expected = {
        "read game.sna", "create game.exe",
        "write game.exe 32768", "write game.exe 32768", "write game.exe 5464",
        "create Alleg40.dll", "write Alleg40.dll 32768", "write Alleg40.dll 7232", "close Alleg40.dll",
        "write game.exe 4",
        "read game.sna 49179", "write game.exe 49179", "read game.sna 0",
        "close game.exe", "close game.sna",
    };
    EXPECT_EQ(files.log, expected);
    EXPECT_EQ(files.open, 0);

    RecordingFileSystem dos;
    writeOutput(dos, job(targetDos));
    EXPECT_TRUE(dos.sizes("write", "Alleg40.dll").empty());
    EXPECT_EQ(dos.sizes("write", "game.exe"), (std::vector<std::size_t>{32768, 32768, 4464, 4, 49179}));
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
        writeOutput(files, job(targetDos));
        EXPECT_EQ(files.sizes("read", "game.sna"), c.reads);
        EXPECT_EQ(readFile(dir / "game.exe"), concat({images[0], marker, snapshot}));
    }
}

TEST_F(OutputWriterTest, ReplacesAnExistingOutputAndDllAndMakesTheOutputExecutable)
{
    writeFile(dir / "game.exe", Bytes(500000, 0xAA));
    writeFile(dir / "Alleg40.dll", Bytes(500000, 0xBB));
    fs::permissions(dir / "game.exe", fs::perms::owner_read | fs::perms::owner_write);
    const mode_t previous = umask(022);
    PosixFileSystem files;
    writeOutput(files, job(targetWindowed));
    umask(previous);
    EXPECT_EQ(readFile(dir / "game.exe"), concat({images[2], marker, snapshot}));
    EXPECT_EQ(readFile(dir / "Alleg40.dll"), dll);
    struct stat info;
    ASSERT_EQ(stat((dir / "game.exe").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0755u);

    // A new output and DLL: executable and plain readable file, less the umask.
    fs::create_directory(dir / "new");
    const mode_t strict = umask(027);
    writeOutput(files, job(targetWindowed, "new/game.exe"));
    umask(strict);
    ASSERT_EQ(stat((dir / "new/game.exe").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0750u);
    ASSERT_EQ(stat((dir / "new/Alleg40.dll").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(OutputWriterTest, MissingFilesStopWithFileNotFound)
{
    RecordingFileSystem files;
    try {
        writeOutput(files, job(targetWindowed, "game.exe", "missing.sna"));
        FAIL() << "no error";
    } catch (const FileError& failure) {
        EXPECT_EQ(ioErrorText(failure.error), "File not found");
    }
    EXPECT_FALSE(fs::exists(dir / "game.exe"));

    try {
        writeOutput(files, job(targetWindowed, "no-such-folder/game.exe"));
        FAIL() << "no error";
    } catch (const FileError& failure) {
        EXPECT_EQ(ioErrorText(failure.error), "File not found");
    }
    EXPECT_EQ(files.open, 0);
}

TEST_F(OutputWriterTest, AccessDeniedForLockedFilesAndFolders)
{
    fs::create_directory(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
                                        | fs::perms::group_exec | fs::perms::others_read
                                        | fs::perms::others_exec);
    EXPECT_EQ(runInChild([&] {
                  PosixFileSystem files;
                  writeOutput(files, job(targetDos, "locked/game.exe"));
              }),
              "File access denied");
    EXPECT_FALSE(fs::exists(dir / "locked/game.exe"));

    // The output goes into a writable folder whose "Alleg40.dll" cannot be replaced: the image
    // written before stays, and no marker follows it.
    fs::create_directory(dir / "dll");
    fs::permissions(dir / "dll", fs::perms::all);
    writeFile(dir / "dll/Alleg40.dll", Bytes(10, 0));
    fs::permissions(dir / "dll/Alleg40.dll", fs::perms::owner_read);
    if (geteuid() == 0)
        ASSERT_EQ(chown((dir / "dll/Alleg40.dll").c_str(), 0, 0), 0);
    EXPECT_EQ(runInChild([&] {
                  PosixFileSystem files;
                  writeOutput(files, job(targetFullscreen, "dll/game.exe"));
              }),
              "File access denied");
    EXPECT_EQ(readFile(dir / "dll/game.exe"), images[1]);

    // An unreadable snapshot and a folder named as the snapshot.
    writeFile(dir / "secret.sna", snapshot);
    fs::permissions(dir / "secret.sna", fs::perms::owner_write);
    EXPECT_EQ(runInChild([&] {
                  PosixFileSystem files;
                  writeOutput(files, job(targetDos, "game.exe", "secret.sna"));
              }),
              "File access denied");
    PosixFileSystem files;
    try {
        writeOutput(files, job(targetDos, "game.exe", "locked"));
        FAIL() << "no error";
    } catch (const FileError& failure) {
        EXPECT_EQ(ioErrorText(failure.error), "File access denied");
    }
}

TEST_F(OutputWriterTest, AFileInUseIsNotEmptied)
{
    // The output is the snapshot, by its name or by a second link; the DLL is the snapshot or
    // the output.
    fs::create_hard_link(dir / "game.sna", dir / "link.exe");
    writeFile(dir / "Alleg40.dll", snapshot);
    struct Case {
        int target;
        const char* output;
        const char* input;
        std::vector<std::string> created;
    } cases[] = {
        {targetDos, "game.sna", "game.sna", {}},
        {targetDos, "link.exe", "game.sna", {}},
        {targetWindowed, "game.exe", "Alleg40.dll", {"game.exe"}},
        {targetFullscreen, "Alleg40.dll", "game.sna", {"Alleg40.dll"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output + std::string(" from ") + c.input);
        const Bytes before = readFile(dir / c.input);
        RecordingFileSystem files;
        try {
            writeOutput(files, job(c.target, c.output, c.input));
            FAIL() << "no error";
        } catch (const FileError& failure) {
            EXPECT_EQ(ioErrorText(failure.error), "File access denied");
        }
        EXPECT_EQ(files.open, 0);
        std::vector<std::string> created;
        for (const std::string& entry : files.log)
            if (entry.rfind("create ", 0) == 0)
                created.push_back(entry.substr(7));
        EXPECT_EQ(created, c.created);
        if (c.created.empty() || c.created[0] != c.input)
            EXPECT_EQ(readFile(dir / c.input), before);
        writeFile(dir / "Alleg40.dll", snapshot);
    }
}

TEST_F(OutputWriterTest, FullDiskStopsWithDiskFull)
{
    // Limits inside the image, exactly at its end (the marker fails) and inside the snapshot.
    for (rlim_t limit : {50000ul, 72000ul, 72004ul + 1000}) {
        SCOPED_TRACE(limit);
        EXPECT_EQ(runInChild(
                      [&] {
                          PosixFileSystem files;
                          writeOutput(files, job(targetWindowed));
                      },
                      limit),
                  "Disk full");
        EXPECT_LE(fs::file_size(dir / "game.exe"), limit);
    }
}

TEST_F(OutputWriterTest, AShortWriteIsAFailureAndClosesEverything)
{
    for (std::size_t write : {1, 2, 4, 6, 7}) {
        SCOPED_TRACE(write);
        RecordingFileSystem files;
        files.shortWriteAt = write;
        try {
            writeOutput(files, job(targetFullscreen));
            FAIL() << "no error";
        } catch (const FileError& failure) {
            EXPECT_EQ(ioErrorText(failure.error), "Disk full");
        }
        EXPECT_EQ(files.open, 0);
        EXPECT_EQ(files.log.back().rfind("write", 0), 0u) << "nothing after the failed write";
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
