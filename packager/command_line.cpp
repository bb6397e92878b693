// SPDX-License-Identifier: GPL-2.0-or-later
// Parses the command line and runs the output writer for the chosen target.
#include "command_line.h"

#include "io_error_text.h"
#include "output_writer.h"
#include "program_version.h"

#include <array>
#include <optional>

namespace {
struct NamedTarget {
    const char* name;
    bool linux;
    int target;
    const char* description;
};

constexpr std::array<NamedTarget, 5> targets = {{
    {"dos", false, targetDos, "the MS-DOS target's stand-in: one self-contained Linux program"},
    {"win-fullscreen", false, targetFullscreen, "Windows 32bit fullscreen program, and Alleg40.dll"},
    {"win-windowed", false, targetWindowed, "Windows 32bit windowed program, and Alleg40.dll"},
    {"linux-fullscreen", true, targetFullscreen, "Linux fullscreen program, and its library as Alleg40.dll"},
    {"linux-windowed", true, targetWindowed, "Linux windowed program, and its library as Alleg40.dll"},
}};

std::optional<NamedTarget> targetNamed(const std::string& name)
{
    for (const NamedTarget& target : targets)
        if (name == target.name)
            return target;
    return std::nullopt;
}

void usage(const CommandLineBuild& build, std::ostream& out)
{
    out << "Usage: " << build.program << " --target TARGET SNAPSHOT OUTPUT\n"
        << "       " << build.program << " --help | --version\n"
        << "Writes OUTPUT: the runtime of TARGET, the marker " << std::string(build.marker, 4)
        << " and SNAPSHOT;\nthe fullscreen and windowed targets also write Alleg40.dll in OUTPUT's folder.\n"
        << "Without arguments the window opens.\n\nTargets:\n";
    for (const NamedTarget& target : targets) {
        const std::string name = target.name;
        out << "  " << name << std::string(18 - name.size(), ' ') << target.description << "\n";
    }
    out << "\nExit codes: 0 written, 1 a file could not be read or written, 2 wrong usage.\n";
}

CommandLineResult wrongUsage(const CommandLineBuild& build, std::ostream& err, const std::string& problem)
{
    err << build.program << ": " << problem << "\nTry '" << build.program << " --help'.\n";
    return usageWrong;
}
}

CommandLineResult runCommandLine(const CommandLineBuild& build, const std::vector<std::string>& arguments,
                                 FileSystem& files, std::ostream& out, std::ostream& err)
{
    std::optional<std::string> targetName;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help") {
            usage(build, out);
            return packed;
        }
        if (argument == "--version") {
            out << version_text(build.program, Text_language::english);
            return packed;
        }
        if (argument == "--target") {
            if (++i == arguments.size())
                return wrongUsage(build, err, "--target needs a target name");
            targetName = arguments[i];
        } else if (argument.rfind("--target=", 0) == 0) {
            targetName = argument.substr(9);
        } else if (argument.size() > 1 && argument[0] == '-') {
            return wrongUsage(build, err, "unknown option " + argument);
        } else {
            paths.push_back(argument);
        }
    }
    if (!targetName)
        return wrongUsage(build, err, "no --target given");
    const std::optional<NamedTarget> target = targetNamed(*targetName);
    if (!target)
        return wrongUsage(build, err, "unknown target " + *targetName);
    if (paths.size() != 2)
        return wrongUsage(build, err, "give one SNAPSHOT and one OUTPUT");

    const CarriedPayloads* payloads = target->linux ? build.linux : build.windows;
    if (payloads->images[target->target].size == 0)
        return wrongUsage(build, err, "this build carries no Windows programs: target " + *targetName + " is not available");
    try {
        writeOutput(files, payloads->images[target->target], build.marker, paths[0], paths[1],
                    needsDll(target->target) ? &payloads->dll : nullptr, build.conversion);
    } catch (const FileError& failure) {
        err << build.program << ": " << ioErrorText(failure.error) << "\n";
        return fileFailed;
    } catch (const SnapshotError& failure) {
        err << build.program << ": " << failure.text << "\n";
        return fileFailed;
    }
    if (needsDll(target->target))
        out << "Warning: Library Alleg40.dll must be distributed with compiled program !\n";
    return packed;
}
