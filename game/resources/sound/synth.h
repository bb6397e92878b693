// SPDX-License-Identifier: GPL-2.0-or-later
// A small additive and subtractive synthesiser for the game's sound effects.
// All sounds are mono, 22050 samples per second, floating point until written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr int rate = 22050;

enum class Wave { sine, square, saw, triangle };

struct Sound {
    std::vector<float> s;

    static Sound silence(double seconds);
    double seconds() const { return static_cast<double>(s.size()) / rate; }
    // Mixes `other` in, starting `at` seconds from the start, growing as needed.
    void mix(const Sound& other, double at = 0.0, double gain = 1.0);
    // Scales so that the loudest sample reaches `peak`.
    void normalise(double peak);
    // Fades the last `seconds` down to silence.
    void fade_out(double seconds);
    // Makes the end flow into the start by cross-fading the last `seconds` over the first ones.
    void make_loop(double seconds);
    // One repeat of the whole sound after `delay` seconds at `gain`, `count` times over.
    void echo(double delay, double gain, int count);
};

// A tone gliding exponentially from f0 to f1 Hz, with an attack and exponential decay
// (decay = seconds for the level to fall to about a third; 0 = hold), optional vibrato.
struct Tone {
    double seconds = 0.2, f0 = 440, f1 = 440;
    Wave wave = Wave::sine;
    double attack = 0.005, decay = 0.0;
    double vibrato_hz = 0, vibrato_depth = 0;  // depth as a fraction of the frequency
};
Sound tone(const Tone& t);

// White noise shaped by a low-pass filter whose corner glides from cut0 to cut1 Hz.
struct Noise {
    double seconds = 0.5, cut0 = 2000, cut1 = 2000;
    double attack = 0.005, decay = 0.0;
    uint32_t seed = 1;
    bool band = false;  // band-pass around the corner instead of low-pass
};
Sound noise(const Noise& n);

// Multiplies the sound by 1 - depth + depth * (0.5 + 0.5 sin) at `hz`.
void tremolo(Sound& s, double hz, double depth);

void write_wav(const std::string& path, const Sound& s);

}  // namespace synth
