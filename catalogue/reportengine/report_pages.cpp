// Band placement and page breaking; text measurement at a fixed high resolution
// so that the layout does not depend on the output device.
#include "report_pages.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImageReader>

namespace report {
namespace {

constexpr double kMeasureDpi = 1200;
constexpr QChar kPageCount(0xE000);  // stands for %P until the pages are counted

const QImage& measureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(kMeasureDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kMeasureDpi / 0.0254));
        return image;
    }();
    return device;
}

double toMm(double pixels) { return pixels * 25.4 / kMeasureDpi; }

class Runner {
public:
    Runner(const Layout& layout, DataConnection& data, const QString& projectDir, const QDate& today,
           const PageStarted& pageStarted)
        : layout_(layout), data_(data), dir_(projectDir), today_(today), pageStarted_(pageStarted),
          rows_(data.rowCount())
    {
    }

    RenderedReport run()
    {
        result_.name = layout_.name;
        result_.pageSize = layout_.pageSize;
        const Band* detail = layout_.band(BandKind::Detail);
        const Band* footer = layout_.band(BandKind::Footer);
        bodyBottom_ = layout_.pageSize.height() - layout_.marginBottom - (footer ? footer->height : 0);

        startPage();
        for (int row = 0; detail && row < rows_; ++row)
            place(*detail, row, true);
        if (rows_ == 0)
            if (const Band* empty = layout_.band(BandKind::Empty))
                place(*empty, -1, false);
        if (const Band* summary = layout_.band(BandKind::Summary))
            place(*summary, rows_ - 1, false);
        finishPage();

        const QString count = QString::number(result_.pages.size());
        for (Page& page : result_.pages)
            for (PageItem& item : page.items)
                item.text.replace(kPageCount, count);
        return std::move(result_);
    }

private:
    void startPage()
    {
        result_.pages.append(Page{});
        if (pageStarted_)
            pageStarted_(int(result_.pages.size()));
        y_ = layout_.marginTop;
        bandsOnPage_ = 0;
        if (result_.pages.size() == 1)
            if (const Band* title = layout_.band(BandKind::Title))
                put(*title, rows_ > 0 ? 0 : -1);
        if (const Band* header = layout_.band(BandKind::Header))
            put(*header, rows_ > 0 ? 0 : -1);
    }

    void finishPage()
    {
        if (const Band* footer = layout_.band(BandKind::Footer)) {
            y_ = bodyBottom_;
            put(*footer, rows_ - 1);
        }
    }

    // A band that does not fit below what the page holds starts a new page.
    void place(const Band& band, int row, bool counts)
    {
        if (y_ + height(band, row) > bodyBottom_ + 1e-6 && bandsOnPage_ > 0) {
            finishPage();
            startPage();
        }
        put(band, row);
        if (counts)
            ++bandsOnPage_;
    }

    double height(const Band& band, int row)
    {
        double h = band.height;
        for (const Element& e : band.elements)
            if (e.style.wrap && (e.kind == Element::Kind::Text || e.kind == Element::Kind::Field))
                h = std::max(h, e.rect.top() + std::max(e.rect.height(),
                                                        topPad(e) + wrappedHeight(text(e, row), font(e.style),
                                                                                  e.rect.width())));
        return h;
    }

    // Wrapped text starts where a centred single line of its element would, so
    // its first line keeps to the baseline of the single-line texts beside it.
    double topPad(const Element& e) const
    {
        return std::max(0.0, (e.rect.height() - wrappedHeight(QStringLiteral(" "), font(e.style), e.rect.width())) / 2);
    }

    void put(const Band& band, int row)
    {
        const double h = height(band, row);
        const QPointF origin(layout_.marginLeft, y_);
        for (const Element& e : band.elements) {
            PageItem item;
            item.kind = e.kind == Element::Kind::Field ? Element::Kind::Text : e.kind;
            item.rect = e.rect.translated(origin);
            item.penWidth = e.penWidth;
            item.penColour = e.penColour;
            item.fill = e.fill;
            if (item.kind == Element::Kind::Text) {
                item.text = text(e, row);
                item.font = font(e.style);
                item.align = e.style.align;
                item.wrap = e.style.wrap;
                item.colour = e.style.colour;
                item.fit = e.style.fit;
                if (item.fit)
                    item.font = fittingFont(item.text, item.font, item.rect.size());
                if (item.wrap) {
                    item.rect.setHeight(std::max(e.rect.height(), h - e.rect.top()));
                    item.rect.setTop(item.rect.top() + topPad(e));
                }
            } else if (item.kind == Element::Kind::Picture) {
                item.picture = picture(e.text);
            }
            result_.pages.last().items.append(item);
        }
        y_ += h;
    }

    QString text(const Element& e, int row)
    {
        if (e.kind == Element::Kind::Field)
            return row >= 0 ? data_.text(row, e.text) : QString();
        QString out;
        const QString& t = e.text;
        for (int i = 0; i < t.size(); ++i) {
            if (t[i] == '%' && i + 1 < t.size()) {
                const QChar code = t[++i];
                if (code == 'p')
                    out += QString::number(result_.pages.size());
                else if (code == 'P')
                    out += kPageCount;
                else if (code == 'n')
                    out += QString::number(rows_);
                else if (code == 'r')
                    out += row >= 0 ? QString::number(row + 1) : QString();
                else if (code == 'd')
                    out += today_.toString("d.M.yyyy");
                else
                    out += code;
            } else if (t[i] == '{' && t.indexOf('}', i) > i) {
                const int end = t.indexOf('}', i);
                out += row >= 0 ? data_.text(row, t.mid(i + 1, end - i - 1)) : QString();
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
    QDir dir_;
    QDate today_;
    const PageStarted& pageStarted_;
    int rows_;
    RenderedReport result_;
    QMap<QString, QImage> pictures_;
    double y_ = 0;
    double bodyBottom_ = 0;
    int bandsOnPage_ = 0;
};

} // namespace

double wrappedHeight(const QString& text, const QFont& font, double width)
{
    const QFontMetricsF metrics(font, &measureDevice());
    const double pixels = width * kMeasureDpi / 25.4;
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, pixels, 1e7), Qt::TextWordWrap, text.isEmpty() ? " " : text);
    // A line's worth of room against rounding between devices.
    return toMm(bounds.height()) + toMm(metrics.lineSpacing()) * 0.15;
}

QFont fittingFont(const QString& text, QFont font, const QSizeF& size)
{
    const double pixels = size.width() * kMeasureDpi / 25.4;
    while (font.pointSizeF() > 4) {
        const QFontMetricsF metrics(font, &measureDevice());
        const QRectF bounds = metrics.boundingRect(QRectF(0, 0, pixels, 1e7), Qt::TextWordWrap, text);
        if (bounds.width() <= pixels + 0.5 && toMm(bounds.height()) <= size.height())
            break;
        font.setPointSizeF(std::max(4.0, font.pointSizeF() - 0.5));
    }
    return font;
}

RenderedReport renderReport(const Layout& layout, DataConnection& data, const QString& projectDir,
                            const QDate& today, const PageStarted& pageStarted)
{
    return Runner(layout, data, projectDir, today, pageStarted).run();
}

} // namespace report
