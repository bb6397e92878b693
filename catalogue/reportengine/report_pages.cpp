// SPDX-License-Identifier: GPL-2.0-or-later
// Band placement and page breaking. A band's elements are placed for one row
// (a "band instance"); an instance that does not fit the rest of the page goes
// to the next one whole, or, when taller than a page, in pieces cut between
// the lines of its wrapped texts and above its other elements.
#include "report_pages.h"

#include "text_lines.h"

#include <QDir>
#include <QImageReader>
#include <QRegularExpression>

namespace report {
namespace {

constexpr double kEps = 1e-6;
// Texts kept laid out per element; titles and notes seldom come again.
constexpr int kKeptTexts = 512;
using Phase = PageStart::Phase;

struct BandInstance {
    double height = 0;
    QList<PageItem> items;    // rects from the band's top left
    QList<bool> split;        // per item: its lines may go to different pages
};

double itemTop(const PageItem& item) { return item.rect.normalized().top(); }
double itemBottom(const PageItem& item) { return item.rect.normalized().bottom(); }

// The lowest cut at or above `limit` that passes through no line of a split
// item and through no other item that begins below `from`.
double cutAbove(const BandInstance& band, double from, double limit)
{
    double to = limit;
    for (bool moved = true; moved;) {
        moved = false;
        for (int i = 0; i < band.items.size(); ++i) {
            const PageItem& item = band.items[i];
            if (band.split[i]) {
                for (int line = 0; line < item.lines.size(); ++line) {
                    const double top = item.rect.top() + line * item.lineHeight;
                    if (top < to - kEps && top + item.lineHeight > to + kEps) {
                        to = top;
                        moved = true;
                    }
                }
            } else if (itemTop(item) >= from - kEps && itemTop(item) < to - kEps && itemBottom(item) > to + kEps) {
                to = itemTop(item);
                moved = true;
            }
        }
    }
    return to;
}

// Fields named by the elements of `band` ({Field} in texts, field elements, when=, unless=).
QStringList fieldsOf(const Band* band)
{
    QStringList fields;
    if (!band)
        return fields;
    static const QRegularExpression braces(QStringLiteral("\\{([^}]*)\\}"));
    for (const Element& e : band->elements) {
        if (e.kind == Element::Kind::Field)
            fields << e.text;
        for (const QString& condition : {e.when, e.unless})
            if (!condition.isEmpty())
                fields << condition;
        if (e.kind == Element::Kind::Text)
            for (const QRegularExpressionMatch& m : braces.globalMatch(e.text))
                fields << m.captured(1);
    }
    return fields;
}

} // namespace

class Paginator::Impl {
public:
    Impl(const Layout& layout, DataConnection& data, int rowCount, const QString& projectDir, const QDate& today)
        : layout_(layout), data_(data), rows_(rowCount), dir_(projectDir), today_(today),
          detail_(layout.band(BandKind::Detail)), footer_(layout.band(BandKind::Footer)),
          header_(layout.band(BandKind::Header))
    {
        bodyBottom_ = layout_.pageSize.height() - layout_.marginBottom - (footer_ ? footer_->height : 0);
        freshRoom_ = bodyBottom_ - layout_.marginTop - (header_ ? header_->height : 0);
        snapshotFields_ = fieldsOf(footer_) + fieldsOf(layout.band(BandKind::Summary));
        snapshotFields_.removeDuplicates();
    }

    PageStart at;

    bool nextPage(Page* page)
    {
        if (at.phase == Phase::Done)
            return false;
        page_ = page;
        if (at.phase == Phase::Start) {
            at.phase = Phase::Details;
            loadNextRow();
        }
        startPage();
        bool full = false;
        while (!full && at.phase != Phase::Done) {
            switch (at.phase) {
            case Phase::Details:
                if (at.row < 0 || !rowLoaded_) {
                    if (!loadNextRow()) {
                        at.phase = rowsRead_ == 0 ? Phase::Empty : Phase::Summary;
                        break;
                    }
                }
                if (!detail_) {
                    rowLoaded_ = false;
                    break;
                }
                full = !placeBand(*detail_, Source::Row);
                if (!full)
                    rowLoaded_ = false;
                break;
            case Phase::Empty:
                full = !placeOptional(BandKind::Empty, Source::None);
                if (!full)
                    at.phase = Phase::Summary;
                break;
            case Phase::Summary:
                full = !placeOptional(BandKind::Summary, Source::LastRow);
                if (!full)
                    at.phase = Phase::Done;
                break;
            default:
                break;
            }
        }
        finishPage();
        ++at.number;
        return true;
    }

    void seek(const PageStart& start)
    {
        at = start;
        rowLoaded_ = false;
        rowsRead_ = start.row + 1;
        if (start.phase == Phase::Start)
            cursor_.reset();
        if (start.phase != Phase::Details)
            return;
        if (!cursor_ || cursorRow_ > start.row) {
            cursor_ = data_.rows();
            cursorRow_ = -1;
        }
        while (cursorRow_ < start.row && cursor_->next())
            ++cursorRow_;
        rowLoaded_ = cursorRow_ == start.row;
    }

private:
    enum class Source { None, Row, LastRow };

    bool loadNextRow()
    {
        if (!cursor_) {
            cursor_ = data_.rows();
            cursorRow_ = -1;
        }
        if (!cursor_->next())
            return rowLoaded_ = false;
        at.row = ++cursorRow_;
        at.from = 0;
        rowsRead_ = at.row + 1;
        return rowLoaded_ = true;
    }

    void startPage()
    {
        y_ = layout_.marginTop;
        bandsOnPage_ = 0;
        const Source first = rowLoaded_ ? Source::Row : Source::None;
        if (at.number == 1)
            if (const Band* title = layout_.band(BandKind::Title))
                putWhole(*title, first);
        if (header_)
            putWhole(*header_, first);
    }

    void finishPage()
    {
        if (footer_) {
            y_ = bodyBottom_;
            putWhole(*footer_, Source::LastRow);
        }
    }

    bool placeOptional(BandKind kind, Source source)
    {
        const Band* band = layout_.band(kind);
        return !band || placeBand(*band, source);
    }

    void putWhole(const Band& band, Source source)
    {
        const BandInstance instance = lay(band, source);
        draw(instance, 0, instance.height);
        y_ += instance.height;
    }

    // Places what is left of the band from at.from; false when the page is
    // full and the rest goes on the next page.
    bool placeBand(const Band& band, Source source)
    {
        const BandInstance instance = lay(band, source);
        const double h = instance.height;
        const double room = bodyBottom_ - y_;
        double to = h;
        if (h - at.from > room + kEps) {
            // A band that fits a page of its own is not split.
            if (at.from < kEps && bandsOnPage_ > 0 && h <= freshRoom_ + kEps)
                return false;
            to = cutAbove(instance, at.from, at.from + room);
            if (to <= at.from + kEps) {
                if (bandsOnPage_ > 0)
                    return false;
                // Nothing fits even an empty page: cut anyway so the report ends.
                to = room > kEps ? at.from + room : h;
            }
        }
        draw(instance, at.from, to);
        y_ += to - at.from;
        ++bandsOnPage_;
        if (source == Source::Row && !snapshotFields_.isEmpty())
            for (const QString& field : snapshotFields_)
                at.lastRow.insert(field, cursor_->text(field));
        if (to >= h - kEps) {
            at.from = 0;
            return true;
        }
        at.from = to;
        return false;
    }

    // The part of the instance between `from` and `to` at the page's y_.
    void draw(const BandInstance& instance, double from, double to)
    {
        if (!page_)
            return;
        const QPointF origin(layout_.marginLeft, y_ - from);
        for (int i = 0; i < instance.items.size(); ++i) {
            PageItem item = instance.items[i];
            if (instance.split[i]) {
                int first = 0;
                while (first < item.lines.size() && item.rect.top() + first * item.lineHeight < from - kEps)
                    ++first;
                int end = first;
                while (end < item.lines.size() && item.rect.top() + end * item.lineHeight < to - kEps)
                    ++end;
                if (first == end)
                    continue;
                item.lines = item.lines.mid(first, end - first);
                item.rect.setTop(item.rect.top() + first * item.lineHeight);
                item.rect.setHeight(item.lines.size() * item.lineHeight);
            } else if ((from > kEps && itemTop(item) < from - kEps)
                       || (to < instance.height - kEps && itemTop(item) >= to - kEps)) {
                continue;  // drawn with an earlier or a later piece
            }
            item.rect.translate(origin);
            page_->items.append(std::move(item));
        }
    }

    BandInstance lay(const Band& band, Source source)
    {
        BandInstance instance;
        instance.height = band.height;
        for (const Element& e : band.elements) {
            if (!e.when.isEmpty() && fieldText(e.when, source).isEmpty())
                continue;
            if (!e.unless.isEmpty() && !fieldText(e.unless, source).isEmpty())
                continue;
            PageItem item;
            item.kind = e.kind == Element::Kind::Field ? Element::Kind::Text : e.kind;
            item.rect = e.rect;
            item.penWidth = e.penWidth;
            item.penColour = e.penColour;
            item.fill = e.fill;
            bool split = false;
            if (item.kind == Element::Kind::Text) {
                split = e.style.wrap && e.style.rotation == 0;
                if (split || page_)
                    layText(e, text(e, source), item);
            } else if (item.kind == Element::Kind::Picture && page_) {
                item.picture = picture(e.text);
            }
            instance.height = std::max(instance.height, itemBottom(item));
            instance.items.append(std::move(item));
            instance.split.append(split);
        }
        return instance;
    }

    void layText(const Element& e, const QString& text, PageItem& item)
    {
        item.align = e.style.align;
        item.colour = e.style.colour;
        item.rotation = e.style.rotation;
        // Values that come again (genres, years, flags) are measured once.
        QHash<QString, Cached>& laid = cache_[&e];
        auto found = laid.constFind(text);
        if (found == laid.constEnd()) {
            if (laid.size() >= kKeptTexts)
                laid.clear();
            found = laid.insert(text, layLines(e, text));
        }
        const Cached& cached = *found;
        item.font = cached.font;
        item.lines = cached.lines;
        item.lineHeight = cached.lineHeight;
        item.centred = !(e.style.wrap && e.style.rotation == 0);
        if (!item.centred) {
            // Wrapped lines start where a centred single line would, keeping
            // the baseline of the one-line texts beside them.
            const double pad = std::max(0.0, (e.rect.height() - item.lineHeight) / 2);
            item.rect.setTop(e.rect.top() + pad);
            item.rect.setHeight(std::max(e.rect.height() - pad, item.lines.size() * item.lineHeight));
        }
    }

    struct Cached {
        QFont font;
        QStringList lines;
        double lineHeight = 0;
    };

    Cached layLines(const Element& e, const QString& text) const
    {
        Cached c;
        c.font = font(e.style);
        const QSizeF box = e.style.rotation ? e.rect.size().transposed() : e.rect.size();
        if (e.style.wrap && e.style.rotation == 0) {
            c.lines = breakLines(text, c.font, box.width());
        } else if (e.style.fit || e.style.wrap) {
            const FittedText fitted = fitText(text, c.font, box, e.style.minSize);
            c.font = fitted.font;
            c.lines = fitted.lines;
        } else {
            c.lines = QStringList{elide(text, c.font, box.width())};
        }
        c.lineHeight = lineHeight(c.font);
        return c;
    }

    QString fieldText(const QString& field, Source source) const
    {
        if (source == Source::Row && rowLoaded_)
            return cursor_->text(field);
        if (source == Source::LastRow)
            return at.lastRow.value(field);
        return {};
    }

    QString text(const Element& e, Source source) const
    {
        if (e.kind == Element::Kind::Field)
            return fieldText(e.text, source);
        QString out;
        const QString& t = e.text;
        for (int i = 0; i < t.size(); ++i) {
            if (t[i] == '%' && i + 1 < t.size()) {
                const QChar code = t[++i];
                if (code == 'p')
                    out += QString::number(at.number);
                else if (code == 'P')
                    out += kPageCountMark;
                else if (code == 'n')
                    out += QString::number(rows_);
                else if (code == 'r')
                    out += source == Source::Row && rowLoaded_ ? QString::number(at.row + 1) : QString();
                else if (code == 'd')
                    out += today_.toString("d.M.yyyy");
                else
                    out += code;
            } else if (t[i] == '{' && t.indexOf('}', i) > i) {
                const int end = t.indexOf('}', i);
                out += fieldText(t.mid(i + 1, end - i - 1), source);
                i = end;
            } else {
                out += t[i];
            }
        }
        return out;
    }

    QFont font(const TextStyle& style) const
    {
        QFont f(style.family.isEmpty() ? layout_.fontFamily : style.family);
        f.setPointSizeF(style.size > 0 ? style.size : layout_.fontSize);
        f.setBold(style.bold);
        f.setItalic(style.italic);
        f.setHintingPreference(QFont::PreferNoHinting);
        return f;
    }

    QImage picture(const QString& file)
    {
        if (!pictures_.contains(file)) {
            QImageReader reader(dir_.filePath(file));
            const QImage image = reader.read();
            if (image.isNull())
                throw ReportError(QStringLiteral("Obrázek „%1“ nelze načíst: %2")
                                      .arg(dir_.filePath(file), reader.errorString()));
            pictures_.insert(file, image);
        }
        return pictures_.value(file);
    }

    const Layout& layout_;
    DataConnection& data_;
    const int rows_;
    QDir dir_;
    QDate today_;
    const Band* detail_;
    const Band* footer_;
    const Band* header_;
    QStringList snapshotFields_;
    double bodyBottom_ = 0;
    double freshRoom_ = 0;

    std::unique_ptr<RowCursor> cursor_;
    int cursorRow_ = -1;
    bool rowLoaded_ = false;
    int rowsRead_ = 0;
    Page* page_ = nullptr;
    double y_ = 0;
    int bandsOnPage_ = 0;
    QHash<const Element*, QHash<QString, Cached>> cache_;
    QMap<QString, QImage> pictures_;
};

Paginator::Paginator(const Layout& layout, DataConnection& data, int rowCount, const QString& projectDir,
                     const QDate& today)
    : d(std::make_unique<Impl>(layout, data, rowCount, projectDir, today))
{
}

Paginator::~Paginator() = default;

bool Paginator::nextPage(Page* page) { return d->nextPage(page); }

const PageStart& Paginator::position() const { return d->at; }

void Paginator::seek(const PageStart& start) { d->seek(start); }

} // namespace report
