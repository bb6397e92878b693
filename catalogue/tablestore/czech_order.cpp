// SPDX-License-Identifier: GPL-2.0-or-later
// Czech sort keys: primary letters (with "ch" and the carons of č ř š ž as
// letters of their own), then accents, then letter case, as three key levels.
#include "czech_order.h"

#include <QStringView>

namespace store {
namespace {

constexpr char kLevelSeparator = 0x01;
constexpr unsigned char kSpace = 0x02;
constexpr unsigned char kPunctuationBase = 0x04;
constexpr unsigned char kDigitBase = 0x30;
constexpr unsigned char kLetterBase = 0x40;
constexpr unsigned char kOtherMarker = 0x70;

// Czech alphabet: primary rank of each letter ("C" stands for "ch").
constexpr const char kAlphabet[] = "abc\x01" "defghCijklmnopqr\x02s\x03tuvwxyz\x04";
// \x01..\x04 above mark č, ř, š, ž.

unsigned char letterWeight(char letter) {
    for (int i = 0; kAlphabet[i]; ++i)
        if (kAlphabet[i] == letter)
            return static_cast<unsigned char>(kLetterBase + i);
    return kLetterBase;
}

char caronLetter(char base) {
    switch (base) {
    case 'c': return '\x01';
    case 'r': return '\x02';
    case 's': return '\x03';
    case 'z': return '\x04';
    default: return 0;
    }
}

unsigned char accentWeight(char16_t mark) {
    switch (mark) {
    case 0x0301: return 0x03; // acute
    case 0x030C: return 0x04; // caron
    case 0x030A: return 0x05; // ring
    case 0x0308: return 0x06; // diaeresis
    case 0x0302: return 0x07; // circumflex
    case 0x0300: return 0x08; // grave
    default: return static_cast<unsigned char>(0x10 + (mark & 0x3F));
    }
}

bool isCombining(char16_t c) { return c >= 0x0300 && c <= 0x036F; }

void appendOther(std::string& primary, char32_t code) {
    primary += static_cast<char>(kOtherMarker);
    primary += static_cast<char>(0x02 + ((code >> 14) & 0x7F));
    primary += static_cast<char>(0x02 + ((code >> 7) & 0x7F));
    primary += static_cast<char>(0x02 + (code & 0x7F));
}

} // namespace

namespace {

// Letters as the key sees them: base letter (or the caron letter), accent
// weight and case. Precomputed for Latin-1 and Latin Extended-A, where every
// letter of Czech and its neighbours lives.
struct LetterInfo {
    char letter = 0;  // 0: not a Latin letter
    unsigned char accent = 0x02;
    bool upper = false;
};

LetterInfo describe(QChar ch) {
    LetterInfo info;
    const QString decomposed = QString(ch).normalized(QString::NormalizationForm_D);
    const QChar base = decomposed.isEmpty() ? ch : decomposed[0];
    const QChar lower = base.toLower();
    if (lower.unicode() < 'a' || lower.unicode() > 'z')
        return info;
    info.letter = static_cast<char>(lower.unicode());
    info.upper = base.isUpper();
    for (qsizetype j = 1; j < decomposed.size(); ++j) {
        const char16_t mark = decomposed[j].unicode();
        if (mark == 0x030C && caronLetter(info.letter) && info.accent == 0x02)
            info.letter = caronLetter(info.letter);
        else
            info.accent = accentWeight(mark);
    }
    return info;
}

const LetterInfo* latinTable() {
    static const auto table = [] {
        static LetterInfo infos[0x180];
        for (char16_t c = 0; c < 0x180; ++c)
            infos[c] = describe(QChar(c));
        return infos;
    }();
    return table;
}

} // namespace

std::string czechSortKey(QStringView text) {
    const LetterInfo* latin = latinTable();
    // Characters beyond the table (and combining marks) go through decomposition.
    bool simple = true;
    for (const QChar ch : text)
        simple = simple && ch.unicode() < 0x180;
    const QString decomposed = simple ? QString() : text.toString().normalized(QString::NormalizationForm_D);
    const QStringView s = simple ? text : QStringView(decomposed);

    // The two lower levels are gathered in reused buffers: keys are made for
    // every title when an order is built.
    thread_local std::string secondary, tertiary;
    secondary.clear();
    tertiary.clear();
    std::string primary;
    primary.reserve(3 * size_t(s.size()) + 2);
    static const QString punctuation =
        QStringLiteral("_-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$");

    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar ch = s[i];
        if (isCombining(ch.unicode()))
            continue; // handled with its base letter
        LetterInfo info = ch.unicode() < 0x180 ? latin[ch.unicode()] : LetterInfo{};
        if (info.letter) {
            qsizetype j = i + 1;
            for (; j < s.size() && isCombining(s[j].unicode()); ++j) {
                if (s[j].unicode() == 0x030C && caronLetter(info.letter) && info.accent == 0x02)
                    info.letter = caronLetter(info.letter);
                else
                    info.accent = accentWeight(s[j].unicode());
            }
            if (info.letter == 'c' && info.accent == 0x02 && j == i + 1 && j < s.size()
                && s[j].toLower() == QLatin1Char('h')
                && !(j + 1 < s.size() && isCombining(s[j + 1].unicode()))) {
                info.letter = 'C';
                ++i; // the "h" belongs to "ch"
            }
            primary += static_cast<char>(letterWeight(info.letter));
            secondary += static_cast<char>(info.accent);
            tertiary += static_cast<char>(info.upper ? 0x03 : 0x02);
        } else if (ch.unicode() >= '0' && ch.unicode() <= '9') {
            primary += static_cast<char>(kDigitBase + (ch.unicode() - '0'));
        } else if (ch.isSpace()) {
            primary += static_cast<char>(kSpace);
        } else if (const qsizetype p = punctuation.indexOf(ch); p >= 0) {
            primary += static_cast<char>(kPunctuationBase + p);
        } else {
            char32_t code = ch.unicode();
            if (ch.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
                code = QChar::surrogateToUcs4(ch, s[++i]);
            appendOther(primary, code);
        }
    }
    // Trailing "no accent" and "lower case" weights are the smallest of their
    // level: dropping them keeps the order and makes keys of plain titles short.
    const auto trimmed = [](std::string& level) {
        while (!level.empty() && level.back() == '\x02')
            level.pop_back();
    };
    trimmed(secondary);
    trimmed(tertiary);
    primary += kLevelSeparator;
    primary += secondary;
    primary += kLevelSeparator;
    primary += tertiary;
    return primary;
}

int czechCompare(const QString& a, const QString& b) {
    return czechSortKey(a).compare(czechSortKey(b));
}

} // namespace store
