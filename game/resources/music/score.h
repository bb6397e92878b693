// SPDX-License-Identifier: GPL-2.0-or-later
// A tune as written in a score file, and the reader of that notation.
//
// A score file holds one tune:
//   # comment
//   tempo 120
//   track NAME program P channel C [volume V]    then lines of notes (below)
//   drums NAME [volume V]                        then pattern lines and `play`
//
// Notes: c d e f g a b with + (sharp) or - (flat), an optional length (1, 2, 4, 8,
// 16, 32) and dots; r is a rest; oN sets the octave (o4 c = middle C); < and > step an
// octave; lN sets the default length; vN the loudness (1-127); qN holds each note for N
// eighths of its length; {c e g}2 is a chord; [ ... ]N repeats; | is a bar line (ignored).
// Drums: `pattern NAME` then lanes like `kick x...x...`, one step per sixteenth
// (x hit, X accent, . rest), and `play NAME*N NAME ...` to lay the patterns out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace music {

constexpr int ticks_per_quarter = 96;

struct Note {
    uint32_t start, length;
    uint8_t key, velocity;
};

struct Track {
    std::string name;
    int program = 0, channel = 0, volume = 100;
    std::vector<Note> notes;
    uint32_t length = 0;  // ticks from the start to the end of the last note or rest
};

struct Tune {
    int tempo = 120;
    std::vector<Track> tracks;
};

// Throws std::runtime_error with the line number on a mistake.
Tune read_score(const std::string& text);

// Standard MIDI file, format 1, one conductor track and one track per part.
std::vector<uint8_t> write_midi(const Tune& tune);

}  // namespace music
