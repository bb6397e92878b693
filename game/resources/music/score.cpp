// SPDX-License-Identifier: GPL-2.0-or-later
// Reads the score notation into notes and writes them as a standard MIDI file.
#include "score.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <stdexcept>

namespace music {
namespace {

struct Voice {
    int octave = 4, length = 4, velocity = 96, gate = 7;
    uint32_t time = 0;
};

class NoteReader {
public:
    NoteReader(Track& track, Voice& voice, int line) : track_(track), v_(voice), line_(line) {}

    void read(const std::string& text)
    {
        s_ = text;
        pos_ = 0;
        sequence(false);
    }

private:
    [[noreturn]] void fail(const std::string& what) const
    {
        throw std::runtime_error("line " + std::to_string(line_) + ": " + what);
    }
    int peek() const { return pos_ < s_.size() ? s_[pos_] : 0; }
    bool digit() const { return std::isdigit(static_cast<unsigned char>(peek())) != 0; }
    int number()
    {
        if (!digit())
            fail("number expected");
        int n = 0;
        while (digit())
            n = n * 10 + (s_[pos_++] - '0');
        return n;
    }
    // Length in ticks: an optional number and dots after a note, rest or chord.
    uint32_t length()
    {
        int n = digit() ? number() : v_.length;
        if (n <= 0 || 4 * ticks_per_quarter % n != 0)
            fail("bad length");
        uint32_t t = 4 * ticks_per_quarter / n, add = t / 2;
        while (peek() == '.') {
            ++pos_;
            t += add;
            add /= 2;
        }
        return t;
    }
    int key(char c)
    {
        static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
        int k = (v_.octave + 1) * 12 + semis[c - 'a'];
        while (peek() == '+' || peek() == '-')
            k += s_[pos_++] == '-' ? -1 : 1;
        if (k < 0 || k > 127)
            fail("note out of range");
        return k;
    }
    void add(int k, uint32_t start, uint32_t len)
    {
        uint32_t held = len * v_.gate / 8;
        track_.notes.push_back({start, held > 0 ? held : 1, static_cast<uint8_t>(k), static_cast<uint8_t>(v_.velocity)});
    }
    void sequence(bool in_brackets)
    {
        while (pos_ < s_.size()) {
            char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s_[pos_++])));
            if (std::isspace(static_cast<unsigned char>(c)) || c == '|')
                continue;
            if (c >= 'a' && c <= 'g') {
                int k = key(c);
                uint32_t len = length();
                add(k, v_.time, len);
                v_.time += len;
            } else if (c == 'r') {
                v_.time += length();
            } else if (c == 'o') {
                v_.octave = number();
            } else if (c == '<') {
                --v_.octave;
            } else if (c == '>') {
                ++v_.octave;
            } else if (c == 'l') {
                v_.length = number();
            } else if (c == 'v') {
                v_.velocity = std::clamp(number(), 1, 127);
            } else if (c == 'q') {
                v_.gate = std::clamp(number(), 1, 8);
            } else if (c == '{') {
                chord();
            } else if (c == '[') {
                size_t body = pos_;
                sequence(true);
                int times = digit() ? number() : 2;
                size_t after = pos_;
                for (int i = 1; i < times; ++i) {
                    pos_ = body;
                    sequence(true);
                }
                pos_ = after;
            } else if (c == ']') {
                if (!in_brackets)
                    fail("']' without '['");
                return;
            } else {
                fail(std::string("unexpected '") + c + "'");
            }
        }
        if (in_brackets)
            fail("'[' without ']'");
    }
    void chord()
    {
        std::vector<int> keys;
        int octave = v_.octave;
        while (peek() != '}') {
            if (pos_ >= s_.size())
                fail("'{' without '}'");
            char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s_[pos_++])));
            if (c >= 'a' && c <= 'g')
                keys.push_back(key(c));
            else if (c == '<')
                --v_.octave;
            else if (c == '>')
                ++v_.octave;
            else if (!std::isspace(static_cast<unsigned char>(c)))
                fail("only notes and < > inside a chord");
        }
        ++pos_;
        v_.octave = octave;
        uint32_t len = length();
        for (int k : keys)
            add(k, v_.time, len);
        v_.time += len;
    }

    Track& track_;
    Voice& v_;
    int line_;
    std::string s_;
    size_t pos_ = 0;
};

const std::map<std::string, int> drum_keys = {
    {"kick", 36}, {"snare", 38}, {"clap", 39}, {"hat", 42}, {"open", 46}, {"crash", 49},
    {"ride", 51}, {"tom", 45},   {"hitom", 50}, {"tamb", 54}, {"rim", 37},  {"shaker", 70},
};

struct Pattern {
    std::vector<std::pair<int, std::string>> lanes;
    uint32_t steps = 0;
};

}  // namespace

Tune read_score(const std::string& text)
{
    Tune tune;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    Voice voice;
    std::map<std::string, Pattern> patterns;
    Pattern* pattern = nullptr;
    bool drums = false;
    uint32_t drum_time = 0;
    auto fail = [&](const std::string& what) { throw std::runtime_error("line " + std::to_string(line) + ": " + what); };
    while (std::getline(in, raw)) {
        ++line;
        std::string l = raw.substr(0, raw.find('#'));
        std::istringstream words(l);
        std::string word;
        if (!(words >> word))
            continue;
        if (word == "tempo") {
            if (!(words >> tune.tempo) || tune.tempo <= 0)
                fail("tempo needs a number");
        } else if (word == "track" || word == "drums") {
            Track t;
            drums = word == "drums";
            t.channel = drums ? 9 : 0;
            if (!(words >> t.name))
                fail("name expected");
            std::string key;
            int value;
            while (words >> key >> value) {
                if (key == "program")
                    t.program = value;
                else if (key == "channel")
                    t.channel = value;
                else if (key == "volume")
                    t.volume = value;
                else
                    fail("unknown setting " + key);
            }
            tune.tracks.push_back(t);
            voice = Voice{};
            pattern = nullptr;
            drum_time = 0;
        } else if (tune.tracks.empty()) {
            fail("notes before the first track");
        } else if (drums && word == "pattern") {
            if (!(words >> word))
                fail("pattern name expected");
            pattern = &patterns[word];
        } else if (drums && word == "play") {
            while (words >> word) {
                int times = 1;
                if (size_t star = word.find('*'); star != std::string::npos) {
                    times = std::stoi(word.substr(star + 1));
                    word = word.substr(0, star);
                }
                auto it = patterns.find(word);
                if (it == patterns.end())
                    fail("no pattern " + word);
                for (int i = 0; i < times; ++i) {
                    for (auto& [k, steps] : it->second.lanes) {
                        uint32_t step = 0;
                        for (char c : steps) {
                            if (c == 'x' || c == 'X')
                                tune.tracks.back().notes.push_back(
                                    {drum_time + step * ticks_per_quarter / 4, ticks_per_quarter / 8,
                                     static_cast<uint8_t>(k), static_cast<uint8_t>(c == 'X' ? 120 : 90)});
                            if (c == 'x' || c == 'X' || c == '.')
                                ++step;
                        }
                    }
                    drum_time += it->second.steps * ticks_per_quarter / 4;
                }
            }
        } else if (drums) {
            auto k = drum_keys.find(word);
            if (k == drum_keys.end() || !pattern)
                fail("unknown drum " + word);
            std::string rest, part;
            while (words >> part)
                rest += part;
            uint32_t steps = static_cast<uint32_t>(std::count_if(rest.begin(), rest.end(),
                                                                 [](char c) { return c == 'x' || c == 'X' || c == '.'; }));
            pattern->lanes.emplace_back(k->second, rest);
            pattern->steps = std::max(pattern->steps, steps);
        } else {
            NoteReader(tune.tracks.back(), voice, line).read(l);
        }
        if (!tune.tracks.empty())
            tune.tracks.back().length = drums ? drum_time : voice.time;
    }
    return tune;
}

std::vector<uint8_t> write_midi(const Tune& tune)
{
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) { for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto u16 = [&](uint32_t v) { out.push_back(static_cast<uint8_t>(v >> 8)); out.push_back(static_cast<uint8_t>(v)); };
    out.insert(out.end(), {'M', 'T', 'h', 'd'});
    u32(6);
    u16(1);
    u16(static_cast<uint32_t>(tune.tracks.size() + 1));
    u16(ticks_per_quarter);

    struct Event {
        uint32_t time;
        int order;  // note-offs before controls before note-ons at the same tick
        std::vector<uint8_t> bytes;
    };
    auto chunk = [&](std::vector<Event> events) {
        std::stable_sort(events.begin(), events.end(),
                         [](const Event& a, const Event& b) { return a.time != b.time ? a.time < b.time : a.order < b.order; });
        std::vector<uint8_t> data;
        uint32_t now = 0;
        for (const Event& e : events) {
            uint32_t delta = e.time - now;
            now = e.time;
            uint8_t buf[5];
            int n = 0;
            buf[n++] = delta & 0x7F;
            while (delta >>= 7)
                buf[n++] = static_cast<uint8_t>(0x80 | (delta & 0x7F));
            while (n)
                data.push_back(buf[--n]);
            data.insert(data.end(), e.bytes.begin(), e.bytes.end());
        }
        data.insert(data.end(), {0x00, 0xFF, 0x2F, 0x00});
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        u32(static_cast<uint32_t>(data.size()));
        out.insert(out.end(), data.begin(), data.end());
    };

    const uint32_t usec = 60000000u / static_cast<uint32_t>(tune.tempo);
    chunk({{0, 0, {0xFF, 0x51, 0x03, static_cast<uint8_t>(usec >> 16), static_cast<uint8_t>(usec >> 8), static_cast<uint8_t>(usec)}},
           {0, 0, {0xFF, 0x58, 0x04, 4, 2, 24, 8}}});
    for (const Track& t : tune.tracks) {
        const uint8_t ch = static_cast<uint8_t>(t.channel & 15);
        std::vector<Event> events;
        std::vector<uint8_t> name = {0xFF, 0x03, static_cast<uint8_t>(t.name.size())};
        name.insert(name.end(), t.name.begin(), t.name.end());
        events.push_back({0, 1, name});
        events.push_back({0, 1, {static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(t.program & 127)}});
        events.push_back({0, 1, {static_cast<uint8_t>(0xB0 | ch), 7, static_cast<uint8_t>(t.volume & 127)}});
        for (const Note& n : t.notes) {
            events.push_back({n.start, 2, {static_cast<uint8_t>(0x90 | ch), n.key, n.velocity}});
            events.push_back({n.start + n.length, 0, {static_cast<uint8_t>(0x80 | ch), n.key, 0}});
        }
        chunk(std::move(events));
    }
    return out;
}

}  // namespace music
