// SPDX-License-Identifier: GPL-2.0-or-later
// The command line: every target writes its image and DLL, usage errors and file errors give
// their exit codes and texts.
#include "command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
using Bytes = std::vector<unsigned char>;

Bytes bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Distinct contents for every carried block, so that a wrong pick shows.
const Bytes dosImage = bytes("dos image"), winFull = bytes("windows fullscreen image"),
            winWindowed = bytes("windows windowed image"), winDll = bytes("windows dll"),
            linuxFull = bytes("linux fullscreen image"), linuxWindowed = bytes("linux windowed image"),
            linuxDll = bytes("linux dll");

Payload payload(const Bytes& block) { return {block.data(), block.size()}; }

const CarriedPayloads windowsSet = {{payload(dosImage), payload(winFull), payload(winWindowed)}, payload(winDll)};
const CarriedPayloads linuxSet = {{payload(dosImage), payload(linuxFull), payload(linuxWindowed)}, payload(linuxDll)};
const CommandLineBuild build{"zxpack", "SNAB", &windowsSet, &linuxSet};

class CommandLine : public testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("command_line_test_" + std::to_string(::getpid()));
    PosixFileSystem files;
    std::ostringstream out, err;

    void SetUp() override
    {
        fs::create_directories(dir);
        writeFile(dir / "game.sna", "snapshot bytes");
    }
    void TearDown() override { fs::remove_all(dir); }

    CommandLineResult run(const std::vector<std::string>& arguments)
    {
        return runCommandLine(build, arguments, files, out, err);
    }
};

struct TargetCase {
    const char* name;
    const Bytes* image;
    const Bytes* dll; // nullptr: no DLL is written
};

TEST_F(CommandLine, EveryTargetWritesItsImageMarkerSnapshotAndItsDll)
{
    const TargetCase cases[] = {
        {"dos", &dosImage, nullptr},
        {"win-fullscreen", &winFull, &winDll},
        {"win-windowed", &winWindowed, &winDll},
        {"linux-fullscreen", &linuxFull, &linuxDll},
        {"linux-windowed", &linuxWindowed, &linuxDll},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path outDir = dir / c.name;
        fs::create_directory(outDir);
        out.str("");
        ASSERT_EQ(run({"--target", c.name, (dir / "game.sna").string(), (outDir / "game.exe").string()}), packed)
            << err.str();
        Bytes expected = *c.image;
        for (unsigned char b : bytes("SNABsnapshot bytes"))
            expected.push_back(b);
        EXPECT_EQ(readFile(outDir / "game.exe"), expected);
        if (c.dll) {
            EXPECT_EQ(readFile(outDir / "Alleg40.dll"), *c.dll);
            EXPECT_EQ(out.str(), "Warning: Library Alleg40.dll must be distributed with compiled program !\n");
        } else {
            EXPECT_FALSE(fs::exists(outDir / "Alleg40.dll"));
            EXPECT_EQ(out.str(), "");
        }
    }
}

TEST_F(CommandLine, TargetMayBeJoinedToItsOption)
{
    ASSERT_EQ(run({(dir / "game.sna").string(), "--target=dos", (dir / "game").string()}), packed) << err.str();
    EXPECT_EQ(readFile(dir / "game").size(), dosImage.size() + 4 + 14);
}

TEST_F(CommandLine, WrongUsageWritesNothingAndExitsWithTwo)
{
    const std::string snapshot = (dir / "game.sna").string(), output = (dir / "out.exe").string();
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{}, "no --target given"},
        {{snapshot, output}, "no --target given"},
        {{"--target"}, "--target needs a target name"},
        {{"--target", "windows", snapshot, output}, "unknown target windows"},
        {{"--target", "DOS", snapshot, output}, "unknown target DOS"},
        {{"--target", "dos", snapshot}, "give one SNAPSHOT and one OUTPUT"},
        {{"--target", "dos", snapshot, output, output}, "give one SNAPSHOT and one OUTPUT"},
        {{"--target", "dos", "-x", snapshot, output}, "unknown option -x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        err.str("");
        EXPECT_EQ(run(c.arguments), usageWrong);
        EXPECT_EQ(err.str(), std::string("zxpack: ") + c.message + "\nTry 'zxpack --help'.\n");
        EXPECT_FALSE(fs::exists(output));
    }
}

TEST_F(CommandLine, ABuildWithoutTheWindowsProgramsRefusesTheirTargetsOnly)
{
    const CarriedPayloads noWindows = {{payload(dosImage), {nullptr, 0}, {nullptr, 0}}, {nullptr, 0}};
    const CommandLineBuild withoutWindows{"zxpack", "SNAB", &noWindows, &linuxSet};
    const std::string snapshot = (dir / "game.sna").string(), output = (dir / "out.exe").string();
    for (const char* target : {"win-fullscreen", "win-windowed"}) {
        SCOPED_TRACE(target);
        err.str("");
        EXPECT_EQ(runCommandLine(withoutWindows, {"--target", target, snapshot, output}, files, out, err), usageWrong);
        EXPECT_NE(err.str().find("this build carries no Windows programs"), std::string::npos) << err.str();
        EXPECT_FALSE(fs::exists(output));
        EXPECT_FALSE(fs::exists(dir / "Alleg40.dll"));
    }
    EXPECT_EQ(runCommandLine(withoutWindows, {"--target", "dos", snapshot, output}, files, out, err), packed);
    EXPECT_EQ(runCommandLine(withoutWindows, {"--target", "linux-windowed", snapshot, output}, files, out, err), packed);
}

TEST_F(CommandLine, HelpNamesEveryTargetAndExitsWithZero)
{
    ASSERT_EQ(run({"--target", "nonsense", "--help"}), packed);
    for (const char* name : {"dos", "win-fullscreen", "win-windowed", "linux-fullscreen", "linux-windowed"})
        EXPECT_NE(out.str().find(std::string("\n  ") + name + " "), std::string::npos) << name;
    EXPECT_NE(out.str().find("Usage: zxpack --target TARGET SNAPSHOT OUTPUT"), std::string::npos);
    EXPECT_EQ(err.str(), "");
}

TEST_F(CommandLine, FileErrorsPrintTheWindowsTextAndExitWithOne)
{
    const std::string snapshot = (dir / "game.sna").string();
    const struct {
        std::vector<std::string> arguments;
        const char* text;
    } cases[] = {
        {{"--target", "dos", (dir / "missing.sna").string(), (dir / "a.exe").string()}, "File not found"},
        {{"--target", "win-windowed", snapshot, (dir / "no" / "such" / "a.exe").string()}, "File not found"},
        {{"--target", "linux-windowed", snapshot, snapshot}, "File access denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[2] + " " + c.arguments[3]);
        err.str("");
        out.str("");
        EXPECT_EQ(run(c.arguments), fileFailed);
        EXPECT_EQ(err.str(), std::string("zxpack: ") + c.text + "\n");
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_EQ(readFile(dir / "game.sna"), bytes("snapshot bytes"));
}
}
