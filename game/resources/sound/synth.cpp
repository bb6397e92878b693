// SPDX-License-Identifier: GPL-2.0-or-later
// Oscillators, filtered noise, envelopes and the WAV writer of the sound generator.
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace synth {
namespace {

constexpr double pi = 3.14159265358979323846;

double envelope(double t, double attack, double decay)
{
    double a = attack > 0 && t < attack ? t / attack : 1.0;
    return decay > 0 ? a * std::exp(-t / decay) : a;
}

double oscillator(Wave w, double phase)
{
    double p = phase - std::floor(phase);
    switch (w) {
    case Wave::sine: return std::sin(2 * pi * p);
    case Wave::square: return p < 0.5 ? 0.7 : -0.7;
    case Wave::saw: return 2 * p - 1;
    case Wave::triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    }
    return 0;
}

size_t length(double seconds)
{
    return static_cast<size_t>(seconds * rate + 0.5);
}

}  // namespace

Sound Sound::silence(double seconds)
{
    Sound out;
    out.s.assign(length(seconds), 0.0f);
    return out;
}

void Sound::mix(const Sound& other, double at, double gain)
{
    const size_t start = length(at);
    if (s.size() < start + other.s.size())
        s.resize(start + other.s.size(), 0.0f);
    for (size_t i = 0; i < other.s.size(); ++i)
        s[start + i] += static_cast<float>(other.s[i] * gain);
}

void Sound::normalise(double peak)
{
    float top = 0;
    for (float v : s)
        top = std::max(top, std::fabs(v));
    if (top > 0)
        for (float& v : s)
            v = static_cast<float>(v * peak / top);
}

void Sound::fade_out(double seconds)
{
    const size_t n = std::min(length(seconds), s.size());
    for (size_t i = 0; i < n; ++i)
        s[s.size() - n + i] *= static_cast<float>(1.0 - static_cast<double>(i) / n);
}

void Sound::make_loop(double seconds)
{
    const size_t n = length(seconds);
    if (n * 2 > s.size())
        throw std::runtime_error("loop cross-fade longer than half the sound");
    const size_t tail = s.size() - n;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / n;
        s[i] = static_cast<float>(s[i] * t + s[tail + i] * (1 - t));
    }
    s.resize(tail);
}

void Sound::echo(double delay, double gain, int count)
{
    Sound dry = *this;
    double g = gain;
    for (int k = 1; k <= count; ++k, g *= gain)
        mix(dry, delay * k, g);
}

Sound tone(const Tone& t)
{
    Sound out;
    out.s.resize(length(t.seconds));
    double phase = 0;
    for (size_t i = 0; i < out.s.size(); ++i) {
        double time = static_cast<double>(i) / rate;
        double f = t.f0 * std::pow(t.f1 / t.f0, time / t.seconds);
        if (t.vibrato_hz > 0)
            f *= 1 + t.vibrato_depth * std::sin(2 * pi * t.vibrato_hz * time);
        phase += f / rate;
        out.s[i] = static_cast<float>(oscillator(t.wave, phase) * envelope(time, t.attack, t.decay));
    }
    return out;
}

Sound noise(const Noise& n)
{
    Sound out;
    out.s.resize(length(n.seconds));
    uint32_t state = n.seed * 2654435761u + 12345u;
    double low = 0, low2 = 0;
    for (size_t i = 0; i < out.s.size(); ++i) {
        double time = static_cast<double>(i) / rate;
        state = state * 1664525u + 1013904223u;
        double white = static_cast<double>(state >> 8) / (1 << 23) - 1.0;
        double cut = n.cut0 * std::pow(n.cut1 / n.cut0, time / n.seconds);
        double k = 1 - std::exp(-2 * pi * cut / rate);
        low += k * (white - low);
        low2 += k * (low - low2);
        double v = n.band ? (low - low2) * 3 : low2;
        out.s[i] = static_cast<float>(v * envelope(time, n.attack, n.decay));
    }
    return out;
}

void tremolo(Sound& s, double hz, double depth)
{
    for (size_t i = 0; i < s.s.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        s.s[i] *= static_cast<float>(1 - depth + depth * (0.5 + 0.5 * std::sin(2 * pi * hz * t)));
    }
}

void write_wav(const std::string& path, const Sound& snd)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + path);
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) std::fputc((v >> (8 * i)) & 255, f); };
    auto u16 = [&](uint32_t v) { std::fputc(v & 255, f); std::fputc((v >> 8) & 255, f); };
    const uint32_t bytes = static_cast<uint32_t>(snd.s.size() * 2);
    std::fputs("RIFF", f);
    u32(36 + bytes);
    std::fputs("WAVEfmt ", f);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    std::fputs("data", f);
    u32(bytes);
    for (float v : snd.s) {
        long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0);
        u16(static_cast<uint32_t>(q) & 0xFFFF);
    }
    if (std::fclose(f) != 0)
        throw std::runtime_error("write failed: " + path);
}

}  // namespace synth
