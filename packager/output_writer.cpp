// The steps of "COMPILE" that touch files, in their order.
#include "output_writer.h"

#include "output_name.h"

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <optional>
#include <vector>

namespace {
constexpr unsigned executableMode = 0777;
constexpr unsigned libraryMode = 0666;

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

// Creating `path` would empty a file that is already open (the snapshot being packed, or the
// output being written): refused as a file in use before anything is emptied.
void refuseOpenFile(FileSystem& files, const std::string& path, std::initializer_list<const File*> open)
{
    const std::optional<FileId> target = files.idOf(path);
    if (!target)
        return;
    for (const File* file : open)
        if (file->id() == *target)
            throw FileError{ETXTBSY};
}

void writeDll(FileSystem& files, const std::string& outputPath, const Payload& dll, const File& snapshot,
              const File& output)
{
    const std::string path = FolderOf(outputPath) + "Alleg40.dll";
    refuseOpenFile(files, path, {&snapshot, &output});
    auto file = files.create(path, libraryMode);
    writeChunked(*file, dll);
    file->close();
}
}

bool needsDll(int target) { return target == targetFullscreen || target == targetWindowed; }

void writeOutput(FileSystem& files, const OutputJob& job)
{
    auto snapshot = files.openRead(job.snapshotPath);
    refuseOpenFile(files, job.outputPath, {snapshot.get()});
    auto output = files.create(job.outputPath, executableMode);
    writeChunked(*output, job.payloads->images[job.target]);
    if (needsDll(job.target))
        writeDll(files, job.outputPath, job.payloads->dll, *snapshot, *output);
    writeAll(*output, reinterpret_cast<const unsigned char*>(job.marker), 4);
    std::vector<unsigned char> buffer(snapshotBuffer);
    while (std::size_t got = snapshot->read(buffer.data(), buffer.size()))
        writeAll(*output, buffer.data(), got);
    output->close();
    snapshot->close();
}
