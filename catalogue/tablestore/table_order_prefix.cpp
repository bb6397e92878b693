// SPDX-License-Identifier: GPL-2.0-or-later
// Search of an order by one text field for the texts that begin with a typed
// text in any letter case, on the Czech sort keys: the primary level narrows
// the range one letter at a time, the accent level then decides per key.
#include "table_order.h"

#include "czech_order.h"

#include <algorithm>

namespace store {

// One typed letter (or "ch") as a key may hold it: its primary weight and,
// for a letter, its accent weight (0 for digits, blanks and other characters).
struct TableOrder::PrefixStep {
    std::string primary;
    char accent;

    bool operator==(const PrefixStep&) const = default;
};

namespace {

constexpr char kLevelSeparator = '\x01';
constexpr char kPlainAccent = '\x02';

TableOrder::PrefixStep stepOf(const QString& unit) {
    const std::string key = czechSortKey(unit);
    const size_t primaryEnd = key.find(kLevelSeparator);
    const size_t accentsEnd = key.find(kLevelSeparator, primaryEnd + 1);
    const std::string primary = key.substr(0, primaryEnd);
    const std::string accents = key.substr(primaryEnd + 1, accentsEnd - primaryEnd - 1);
    const auto first = static_cast<unsigned char>(primary.empty() ? 0 : primary[0]);
    const bool letter = primary.size() == 1 && first >= 0x40 && first < 0x70;
    return {primary, letter ? (accents.empty() ? kPlainAccent : accents[0]) : '\0'};
}

// Every form a title may hold for each typed letter: its letter cases, and a
// last "c" may begin a "ch" there. Ordered by primary weight, so the ranges
// they give follow the order.
std::vector<std::vector<TableOrder::PrefixStep>> stepsOf(QStringView text) {
    std::vector<std::vector<TableOrder::PrefixStep>> steps;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool ch = text[i].toLower() == QLatin1Char('c') && i + 1 < text.size()
            && text[i + 1].toLower() == QLatin1Char('h');
        QStringList forms;
        if (ch) {
            forms << QStringLiteral("ch");
            ++i;
        } else {
            const QChar c = text[i];
            forms << QString(c) << QString(c.toLower()) << QString(c.toUpper()) << QString(c.toCaseFolded());
            if (i + 1 == text.size() && c.toLower() == QLatin1Char('c'))
                forms << QStringLiteral("ch");
        }
        std::vector<TableOrder::PrefixStep> alternatives;
        for (const QString& form : forms) {
            TableOrder::PrefixStep step = stepOf(form);
            if (std::find(alternatives.begin(), alternatives.end(), step) == alternatives.end())
                alternatives.push_back(std::move(step));
        }
        std::sort(alternatives.begin(), alternatives.end(),
                  [](const auto& a, const auto& b) { return a.primary < b.primary; });
        steps.push_back(std::move(alternatives));
    }
    return steps;
}

// Whether the key's first accent weights are these (a key leaves out
// trailing plain accents).
bool accentsBegin(std::string_view key, const std::string& accents) {
    const size_t start = key.find(kLevelSeparator) + 1;
    const size_t end = std::min(key.find(kLevelSeparator, start), key.size());
    for (size_t k = 0; k < accents.size(); ++k) {
        const char held = start + k < end ? key[start + k] : kPlainAccent;
        if (held != accents[k])
            return false;
    }
    return true;
}

} // namespace

void TableOrder::visitPrefix(const std::vector<std::vector<PrefixStep>>& steps, size_t step, size_t depth,
                             int first, int last, std::string& accents, const RangeVisit& visit, bool& go) const {
    if (!go || first >= last)
        return;
    if (step == steps.size()) {
        go = visit(first, last, accents);
        return;
    }
    const auto begin = entries_.begin();
    for (const PrefixStep& alternative : steps[step]) {
        const size_t length = alternative.primary.size();
        const auto part = [&](const Entry& e) { return keyAt(e).substr(depth, length).compare(alternative.primary); };
        const auto low = std::partition_point(begin + first, begin + last, [&](const Entry& e) { return part(e) < 0; });
        const auto high = std::partition_point(low, begin + last, [&](const Entry& e) { return part(e) <= 0; });
        if (alternative.accent)
            accents.push_back(alternative.accent);
        visitPrefix(steps, step + 1, depth + length, int(low - begin), int(high - begin), accents, visit, go);
        if (alternative.accent)
            accents.pop_back();
    }
}

void TableOrder::visitRanges(QStringView text, const RangeVisit& visit) const {
    if (text.isEmpty()) {
        visit(0, size(), std::string());
        return;
    }
    if (kinds_.size() != 1 || kinds_[0] != FieldKind::Text)
        return;
    // Keys of texts begin with 0x03, those of NULL with 0x02.
    const std::vector<std::vector<PrefixStep>> steps = stepsOf(text);
    const auto notNull = std::partition_point(entries_.begin(), entries_.end(),
                                              [this](const Entry& e) { return keyAt(e).substr(0, 1) < "\x03"; });
    std::string accents;
    bool go = true;
    visitPrefix(steps, 0, 1, int(notNull - entries_.begin()), size(), accents, visit, go);
}

void TableOrder::forEachWithPrefix(QStringView text, const std::function<bool(int position)>& visit) const {
    visitRanges(text, [&](int first, int last, const std::string& accents) {
        for (int p = first; p < last; ++p)
            if (accentsBegin(keyAt(entries_[size_t(p)]), accents) && !visit(p))
                return false;
        return true;
    });
}

int TableOrder::boundWithPrefix(QStringView text) const {
    int bound = 0;
    visitRanges(text, [&bound](int first, int last, const std::string&) {
        bound += last - first;
        return true;
    });
    return bound;
}

} // namespace store
