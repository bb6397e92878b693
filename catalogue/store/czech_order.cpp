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

std::string czechSortKey(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    const QStringView s(decomposed);
    std::string primary, secondary, tertiary;
    primary.reserve(s.size());
    static const QString punctuation =
        QStringLiteral("_-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$");

    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar ch = s[i];
        if (isCombining(ch.unicode()))
            continue; // handled with its base letter
        const bool upper = ch.isUpper();
        const QChar lower = ch.toLower();
        if (lower.unicode() >= 'a' && lower.unicode() <= 'z') {
            char letter = static_cast<char>(lower.unicode());
            unsigned char accent = 0x02;
            qsizetype j = i + 1;
            for (; j < s.size() && isCombining(s[j].unicode()); ++j) {
                if (s[j].unicode() == 0x030C && caronLetter(letter) && accent == 0x02)
                    letter = caronLetter(letter);
                else
                    accent = accentWeight(s[j].unicode());
            }
            if (letter == 'c' && j == i + 1 && j < s.size() && s[j].toLower() == QLatin1Char('h')
                && !(j + 1 < s.size() && isCombining(s[j + 1].unicode()))) {
                letter = 'C';
                ++i; // the "h" belongs to "ch"
            }
            primary += static_cast<char>(letterWeight(letter));
            secondary += static_cast<char>(accent);
            tertiary += static_cast<char>(upper ? 0x03 : 0x02);
        } else if (ch.isDigit() && ch.unicode() < 0x80) {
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
    return primary + kLevelSeparator + secondary + kLevelSeparator + tertiary;
}

int czechCompare(const QString& a, const QString& b) {
    return czechSortKey(a).compare(czechSortKey(b));
}

} // namespace store
