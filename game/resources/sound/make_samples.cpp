// SPDX-License-Identifier: GPL-2.0-or-later
// Synthesises the game's seventeen samples and writes them as WAV files named after
// their place in the resource file (s08_hurt.wav ... s24_key.wav).
#include "synth.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <string>

namespace {

using namespace synth;

// The player is hit: a short buzzing yelp falling in pitch.
Sound hurt()
{
    Sound s = tone({.seconds = 0.22, .f0 = 620, .f1 = 180, .wave = Wave::square, .decay = 0.12,
                    .vibrato_hz = 30, .vibrato_depth = 0.08});
    s.mix(noise({.seconds = 0.08, .cut0 = 3000, .cut1 = 800, .decay = 0.03, .seed = 8}), 0, 0.5);
    s.normalise(0.8);
    return s;
}

// A beast bursts: a thump under a falling crackle and a last sparkle.
Sound beast_destroyed()
{
    Sound s = noise({.seconds = 0.6, .cut0 = 6000, .cut1 = 200, .decay = 0.15, .seed = 9});
    s.mix(tone({.seconds = 0.35, .f0 = 220, .f1 = 40, .decay = 0.12}), 0, 0.9);
    s.mix(tone({.seconds = 0.25, .f0 = 1800, .f1 = 2600, .wave = Wave::triangle, .decay = 0.06}), 0.05, 0.2);
    s.normalise(0.85);
    return s;
}

// The shot: a quick falling zap.
Sound shot()
{
    Sound s = tone({.seconds = 0.16, .f0 = 1900, .f1 = 320, .wave = Wave::saw, .decay = 0.07});
    s.mix(tone({.seconds = 0.16, .f0 = 950, .f1 = 160, .wave = Wave::square, .decay = 0.06}), 0, 0.4);
    s.normalise(0.7);
    return s;
}

// Death: a long wail sinking into a rumble.
Sound death()
{
    Sound s = tone({.seconds = 1.9, .f0 = 760, .f1 = 70, .wave = Wave::triangle, .attack = 0.02, .decay = 0.9,
                    .vibrato_hz = 6, .vibrato_depth = 0.04});
    s.mix(tone({.seconds = 1.9, .f0 = 380, .f1 = 35, .wave = Wave::square, .attack = 0.02, .decay = 0.8}), 0, 0.25);
    s.mix(noise({.seconds = 1.6, .cut0 = 400, .cut1 = 90, .attack = 0.3, .decay = 0.7, .seed = 11}), 0.3, 1.4);
    s.fade_out(0.3);
    s.normalise(0.85);
    return s;
}

// Cave sounds (rooms of types 2 to 6).
Sound water_drip()
{
    Sound s = tone({.seconds = 0.07, .f0 = 700, .f1 = 1700, .decay = 0.02});
    s.mix(Sound::silence(0.9));
    s.echo(0.19, 0.45, 4);
    s.normalise(0.55);
    return s;
}

Sound rockfall()
{
    Sound s = noise({.seconds = 1.6, .cut0 = 500, .cut1 = 120, .attack = 0.05, .decay = 0.6, .seed = 13});
    for (int i = 0; i < 9; ++i)
        s.mix(noise({.seconds = 0.04, .cut0 = 3500, .cut1 = 1500, .decay = 0.01, .seed = 100u + i}),
              0.05 + i * 0.11 + (i % 3) * 0.03, 0.5 - i * 0.04);
    s.normalise(0.6);
    return s;
}

Sound distant_growl()
{
    Sound s = tone({.seconds = 1.3, .f0 = 68, .f1 = 52, .wave = Wave::saw, .attack = 0.25, .decay = 0.7,
                    .vibrato_hz = 9, .vibrato_depth = 0.05});
    s.mix(noise({.seconds = 1.3, .cut0 = 300, .cut1 = 200, .attack = 0.25, .decay = 0.7, .seed = 14}), 0, 0.8);
    tremolo(s, 7, 0.5);
    s.echo(0.35, 0.35, 2);
    s.normalise(0.55);
    return s;
}

Sound cave_wind()
{
    Sound s = noise({.seconds = 2.2, .cut0 = 300, .cut1 = 900, .attack = 0.7, .decay = 1.2, .seed = 15, .band = true});
    s.mix(tone({.seconds = 2.2, .f0 = 240, .f1 = 310, .attack = 0.8, .decay = 1.0}), 0, 0.05);
    s.fade_out(0.4);
    s.normalise(0.5);
    return s;
}

Sound lava_bubbles()
{
    Sound s = Sound::silence(1.4);
    const double at[] = {0.0, 0.17, 0.29, 0.52, 0.61, 0.83, 1.02};
    for (int i = 0; i < 7; ++i) {
        double f = 90 + (i * 37) % 110;
        s.mix(tone({.seconds = 0.12, .f0 = f, .f1 = f * 2.2, .decay = 0.05}), at[i], 0.8);
    }
    s.mix(noise({.seconds = 1.4, .cut0 = 250, .cut1 = 250, .attack = 0.2, .decay = 0.8, .seed = 16}), 0, 0.5);
    s.normalise(0.55);
    return s;
}

Sound crystal_chime()
{
    Sound s;
    const double notes[] = {1568, 2093, 1760, 2637};
    for (int i = 0; i < 4; ++i) {
        s.mix(tone({.seconds = 1.6, .f0 = notes[i], .f1 = notes[i], .decay = 0.45}), i * 0.14, 0.6);
        s.mix(tone({.seconds = 1.0, .f0 = notes[i] * 2.76, .f1 = notes[i] * 2.76, .decay = 0.2}), i * 0.14, 0.2);
    }
    s.normalise(0.5);
    return s;
}

Sound temple_gong()
{
    Sound s;
    const double partials[][2] = {{110, 1.0}, {220.7, 0.5}, {297, 0.35}, {413, 0.2}, {561, 0.12}};
    for (auto& p : partials)
        s.mix(tone({.seconds = 2.6, .f0 = p[0], .f1 = p[0] * 0.995, .attack = 0.01, .decay = 0.9 - p[1] * 0.2,
                    .vibrato_hz = 3, .vibrato_depth = 0.003}),
              0, p[1]);
    s.fade_out(0.5);
    s.normalise(0.6);
    return s;
}

// Night sounds (rooms of type 1).
Sound owl()
{
    Sound s;
    s.mix(tone({.seconds = 0.32, .f0 = 390, .f1 = 350, .attack = 0.05, .decay = 0.25}), 0.0);
    s.mix(tone({.seconds = 0.55, .f0 = 400, .f1 = 340, .attack = 0.05, .decay = 0.35, .vibrato_hz = 12,
                .vibrato_depth = 0.02}),
          0.45);
    s.mix(noise({.seconds = 1.0, .cut0 = 500, .cut1 = 500, .attack = 0.05, .decay = 0.3, .seed = 19, .band = true}), 0,
          0.15);
    s.normalise(0.5);
    return s;
}

Sound thunder()
{
    Sound s = noise({.seconds = 2.8, .cut0 = 900, .cut1 = 60, .attack = 0.02, .decay = 0.9, .seed = 20});
    s.mix(noise({.seconds = 2.2, .cut0 = 200, .cut1 = 50, .attack = 0.4, .decay = 0.9, .seed = 21}), 0.3, 1.5);
    s.fade_out(0.6);
    s.normalise(0.7);
    return s;
}

Sound wolf_howl()
{
    Sound rise = tone({.seconds = 0.6, .f0 = 320, .f1 = 560, .wave = Wave::triangle, .attack = 0.15});
    Sound hold = tone({.seconds = 1.4, .f0 = 560, .f1 = 380, .wave = Wave::triangle, .decay = 0.9,
                       .vibrato_hz = 5, .vibrato_depth = 0.015});
    Sound s;
    s.mix(rise);
    s.mix(hold, 0.6);
    s.fade_out(0.5);
    s.echo(0.4, 0.3, 2);
    s.normalise(0.45);
    return s;
}

Sound crickets()
{
    Sound s = Sound::silence(1.6);
    for (int burst = 0; burst < 4; ++burst)
        for (int chirp = 0; chirp < 3; ++chirp)
            s.mix(tone({.seconds = 0.035, .f0 = 4300, .f1 = 4200, .attack = 0.005, .decay = 0.015}),
                  burst * 0.38 + chirp * 0.05, 0.6);
    s.normalise(0.35);
    return s;
}

// The looped night wind behind every room of type 1.
Sound night_wind()
{
    Sound s = noise({.seconds = 6.5, .cut0 = 420, .cut1 = 420, .seed = 23, .band = true});
    tremolo(s, 0.4, 0.6);
    Sound gust = noise({.seconds = 6.5, .cut0 = 150, .cut1 = 150, .seed = 24});
    tremolo(gust, 0.25, 0.8);
    s.mix(gust, 0, 1.2);
    s.make_loop(1.5);
    s.normalise(0.3);
    return s;
}

// A key is taken or a lock opened: a rising bright arpeggio.
Sound key_taken()
{
    Sound s;
    const double notes[] = {1047, 1319, 1568, 2093};
    for (int i = 0; i < 4; ++i) {
        s.mix(tone({.seconds = 0.45, .f0 = notes[i], .f1 = notes[i], .wave = Wave::triangle, .decay = 0.15}),
              i * 0.06, 0.7);
        s.mix(tone({.seconds = 0.3, .f0 = notes[i] * 2, .f1 = notes[i] * 2, .decay = 0.08}), i * 0.06, 0.2);
    }
    s.normalise(0.75);
    return s;
}

struct Entry {
    const char* file;
    std::function<Sound()> make;
};

const Entry samples[] = {
    {"s08_hurt.wav", hurt},           {"s09_burst.wav", beast_destroyed}, {"s10_shot.wav", shot},
    {"s11_death.wav", death},         {"s12_drip.wav", water_drip},       {"s13_rocks.wav", rockfall},
    {"s14_growl.wav", distant_growl}, {"s15_wind.wav", cave_wind},        {"s16_lava.wav", lava_bubbles},
    {"s17_chime.wav", crystal_chime}, {"s18_gong.wav", temple_gong},      {"s19_owl.wav", owl},
    {"s20_thunder.wav", thunder},     {"s21_howl.wav", wolf_howl},        {"s22_crickets.wav", crickets},
    {"s23_night.wav", night_wind},    {"s24_key.wav", key_taken},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    try {
        for (const Entry& e : samples)
            write_wav(std::string(argv[1]) + "/" + e.file, e.make());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
