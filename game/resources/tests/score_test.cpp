// SPDX-License-Identifier: GPL-2.0-or-later
// The score notation: lengths, octaves, chords, repeats and drum patterns, and the MIDI it gives.
#include "music/score.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

using music::read_score;

TEST(Score, NotesFollowLengthsOctavesAndAccidentals)
{
    const auto tune = read_score("tempo 100\ntrack t program 5 channel 2 volume 90\nq8 o4 l8 c d+4. <b- >>c1 r2 e\n");
    ASSERT_EQ(tune.tracks.size(), 1u);
    const auto& n = tune.tracks[0].notes;
    ASSERT_EQ(n.size(), 5u);
    const int keys[] = {60, 63, 58, 72, 76};
    const unsigned starts[] = {0, 48, 192, 240, 240 + 384 + 192};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(n[i].key, keys[i]) << i;
        EXPECT_EQ(n[i].start, starts[i]) << i;
    }
    EXPECT_EQ(n[1].length, 144u);  // dotted quarter, held fully with q8
    EXPECT_EQ(tune.tempo, 100);
    EXPECT_EQ(tune.tracks[0].program, 5);
    EXPECT_EQ(tune.tracks[0].channel, 2);
}

TEST(Score, ChordsAndRepeatsKeepTime)
{
    const auto tune = read_score("track t\no4 [ {c e g}2 c ]3 d\n");
    const auto& n = tune.tracks[0].notes;
    ASSERT_EQ(n.size(), 13u);
    EXPECT_EQ(n[0].start, n[2].start);
    EXPECT_EQ(n[3].start, 192u);
    EXPECT_EQ(n[12].start, 3u * 288u);
    EXPECT_EQ(n[12].key, 62);
}

TEST(Score, DrumPatternsAreLaidOutInSixteenths)
{
    const auto tune = read_score("drums d\npattern p\n kick x...X...\n hat  ..x.\nplay p*2\n");
    const auto& n = tune.tracks[0].notes;
    EXPECT_EQ(tune.tracks[0].channel, 9);
    ASSERT_EQ(n.size(), 6u);
    EXPECT_EQ(n[0].key, 36);
    EXPECT_EQ(n[1].start, 96u);
    EXPECT_EQ(n[1].velocity, 120);
    EXPECT_EQ(n[3].start, 192u);  // the second play starts after the longest lane
}

TEST(Score, MistakesNameTheirLine)
{
    const char* bad[] = {"c d e\n", "track t\n\nc [ d\n", "track t\nc5\n", "track t\n{c e\n", "drums d\nsnare x\n",
                         "drums d\nplay nothing\n", "track t\no4 c x\n"};
    for (const char* text : bad) {
        try {
            read_score(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("line "), std::string::npos) << e.what();
        }
    }
}

TEST(Score, MidiFileHasAHeaderAndOneTrackPerPartPlusTempo)
{
    const auto bytes = music::write_midi(read_score("tempo 120\ntrack a\nc\ntrack b\nd\n"));
    ASSERT_GT(bytes.size(), 14u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "MThd");
    EXPECT_EQ(bytes[9], 1);   // format 1
    EXPECT_EQ(bytes[11], 3);  // tempo track and two parts
    EXPECT_EQ(bytes[13], 96);
}

// The game loops every tune: each part must last exactly as long as the others, in whole bars,
// or the parts drift apart at every repeat.
TEST(Score, GameTunesLoopInWholeBarsWithAllPartsTogether)
{
    const struct {
        const char* name;
        double min_seconds, max_seconds;
    } tunes[] = {{"mint", 20, 90}, {"mgam", 30, 120}, {"mgov", 10, 60}, {"mcon", 10, 60}};
    for (const auto& t : tunes) {
        std::ifstream in(std::string(SCORES_DIR) + "/" + t.name + ".score");
        ASSERT_TRUE(in) << t.name;
        std::stringstream text;
        text << in.rdbuf();
        const auto tune = read_score(text.str());
        ASSERT_GE(tune.tracks.size(), 3u) << t.name;
        const uint32_t length = tune.tracks[0].length;
        for (const auto& track : tune.tracks)
            EXPECT_EQ(track.length, length) << t.name << " part " << track.name;
        EXPECT_EQ(length % (4 * music::ticks_per_quarter), 0u) << t.name;
        const double seconds = length / double(music::ticks_per_quarter) * 60.0 / tune.tempo;
        EXPECT_GE(seconds, t.min_seconds) << t.name;
        EXPECT_LE(seconds, t.max_seconds) << t.name;
    }
}

}  // namespace
