// SPDX-License-Identifier: GPL-2.0-or-later
// The steps of "COMPILE" that touch files, in their order.
#include "output_writer.h"

#include "output_name.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

namespace {
constexpr unsigned executableMode = 0777;
constexpr unsigned libraryMode = 0666;
const std::string dllName = "Alleg40.dll";

// A new file that is removed again unless it has been put in its place.
class Temporary {
public:
    Temporary(FileSystem& files, const std::string& folder) : files_(files)
    {
        NewFile created = files.createTemporary(folder);
        file = std::move(created.file);
        path_ = std::move(created.path);
    }
    ~Temporary()
    {
        file.reset();
        if (!placed_)
            files_.remove(path_);
    }
    void placeAt(const std::string& path)
    {
        files_.rename(path_, path);
        placed_ = true;
    }

    std::unique_ptr<File> file;

private:
    FileSystem& files_;
    std::string path_;
    bool placed_ = false;
};

void writeAll(File& file, const unsigned char* data, std::size_t size)
{
    if (file.write(data, size) != size)
        throw FileError{ENOSPC};
}

void writeChunked(File& file, const Payload& block)
{
    std::size_t position = 0;
    while (position < block.size) {
        std::size_t chunk = std::min(carriedChunk, block.size - position);
        std::size_t written = file.write(block.data + position, chunk);
        if (written != chunk)
            throw FileError{ENOSPC};
        position += written;
    }
}

// Whether the file at `path` holds exactly `block`; a file that cannot be read does not.
bool holds(FileSystem& files, const std::string& path, const Payload& block)
{
    try {
        auto file = files.openRead(path);
        std::vector<unsigned char> buffer(carriedChunk);
        std::size_t position = 0;
        while (std::size_t got = file->read(buffer.data(), buffer.size())) {
            if (got > block.size - position || std::memcmp(buffer.data(), block.data + position, got) != 0)
                return false;
            position += got;
        }
        return position == block.size;
    } catch (const FileError&) {
        return false;
    }
}

// A file to be replaced must not be the snapshot being packed, nor a folder.
void refuseInUse(FileSystem& files, const std::string& path, const File& snapshot)
{
    if (files.isFolder(path))
        throw FileError{EISDIR};
    const std::optional<FileId> target = files.idOf(path);
    if (target && *target == snapshot.id())
        throw FileError{ETXTBSY};
}

// The snapshot's first buffer and, when `conversion` applies to it, the whole converted snapshot.
struct SnapshotStart {
    std::vector<unsigned char> head;
    std::optional<std::vector<unsigned char>> converted;
};

SnapshotStart startSnapshot(File& snapshot, const std::string& path, const SnapshotConversion& conversion)
{
    SnapshotStart start;
    start.head.resize(snapshotBuffer);
    start.head.resize(snapshot.read(start.head.data(), snapshotBuffer));
    if (!conversion.applies(path, start.head))
        return start;
    std::vector<unsigned char> whole = start.head;
    std::vector<unsigned char> buffer(snapshotBuffer);
    while (whole.size() <= conversion.largest) {
        const std::size_t got = snapshot.read(buffer.data(), buffer.size());
        if (got == 0)
            break;
        whole.insert(whole.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
    }
    std::vector<unsigned char> converted;
    if (std::string reason = conversion.convert(path, whole, converted); !reason.empty())
        throw SnapshotError{path + " " + reason};
    start.converted = std::move(converted);
    return start;
}
}

bool needsDll(int target) { return target == targetFullscreen || target == targetWindowed; }

void writeOutput(FileSystem& files, const Payload& image, const char* marker, const std::string& snapshotPath,
                 const std::string& outputPath, const Payload* dll, const SnapshotConversion* conversion)
{
    auto snapshot = files.openRead(snapshotPath);
    const std::string folder = FolderOf(outputPath);
    const std::string dllPath = folder + dllName;
    refuseInUse(files, outputPath, *snapshot);
    if (dll) {
        if (outputPath.substr(folder.size()) == dllName)
            throw FileError{ETXTBSY};
        refuseInUse(files, dllPath, *snapshot);
    }

    // Without a conversion the snapshot is read only once the marker is written.
    const SnapshotStart start = conversion ? startSnapshot(*snapshot, snapshotPath, *conversion) : SnapshotStart{};

    Temporary output(files, folder);
    writeChunked(*output.file, image);
    std::optional<Temporary> library;
    if (dll && !holds(files, dllPath, *dll)) {
        library.emplace(files, folder);
        writeChunked(*library->file, *dll);
        library->file->setMode(libraryMode);
        library->file->close();
    }
    writeAll(*output.file, reinterpret_cast<const unsigned char*>(marker), 4);
    if (start.converted) {
        writeAll(*output.file, start.converted->data(), start.converted->size());
    } else {
        if (!start.head.empty())
            writeAll(*output.file, start.head.data(), start.head.size());
        std::vector<unsigned char> buffer(snapshotBuffer);
        while (std::size_t got = snapshot->read(buffer.data(), buffer.size()))
            writeAll(*output.file, buffer.data(), got);
    }
    output.file->setMode(executableMode);
    output.file->close();
    snapshot->close();
    if (library)
        library->placeAt(dllPath);
    output.placeAt(outputPath);
}
