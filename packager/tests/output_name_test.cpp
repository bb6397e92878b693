// SPDX-License-Identifier: GPL-2.0-or-later
// The output name rule in both builds, and FolderOf.
#include "output_name.h"

#include <gtest/gtest.h>

TEST(OutputName, FollowsTheRuleInBothBuilds)
{
    struct Case {
        const char* extension;
        const char* input;
        const char* output;
    } cases[] = {
        {".SNA", R"(C:\games\jumper.sna)", R"(C:\games\jumper.exe)"},
        {".SNA", R"(C:\games\JUMPER.SNA)", R"(C:\games\JUMPER.exe)"},
        {".SNA", R"(C:\games\jumper.Sna)", R"(C:\games\jumper.exe)"},
        {".SNA", R"(C:\games\jumper.z80)", R"(C:\games\jumper.z80.exe)"},
        {".SNA", "/home/u/jumper.snp", "/home/u/jumper.snp.exe"},
        {".SNP", "/home/u/flop.snp", "/home/u/flop.exe"},
        {".SNP", "/home/u/FLOP.SNP", "/home/u/FLOP.exe"},
        {".SNP", R"(C:\games\jumper.sna)", R"(C:\games\jumper.sna.exe)"},
        // Shorter than four characters: never the extension.
        {".SNA", "", ".exe"},
        {".SNA", "sna", "sna.exe"},
        {".SNP", ".sn", ".sn.exe"},
        // Exactly the extension: nothing is left in front of ".exe".
        {".SNA", ".sna", ".exe"},
        // Not an ASCII letter: no case folding beyond A to Z.
        {".SNA", "x.sná", "x.sná.exe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outputName(c.input, c.extension), c.output) << c.input << " with " << c.extension;
}

TEST(FolderOf, KeepsTheFolderWithItsLastSeparator)
{
    struct Case {
        const char* path;
        const char* folder;
    } cases[] = {
        {R"(C:\games\jumper.exe)", R"(C:\games\)"},
        {"/tmp/out/jumper.exe", "/tmp/out/"},
        {R"(C:\games/sub\x.exe)", R"(C:\games/sub\)"},
        {"/tmp/out/", "/tmp/out/"},
        {"/x", "/"},
        {"jumper.exe", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
}
