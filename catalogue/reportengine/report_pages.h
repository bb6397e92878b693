// Running a layout over a connection's rows: the bands placed on pages, every
// text resolved, wrapped texts measured so that nothing is cut off.
#pragma once

#include "report_data.h"
#include "report_layout.h"

#include <QDate>
#include <QFont>
#include <QImage>
#include <functional>

namespace report {

// One drawn thing on a finished page, in millimetres from the page's top left.
struct PageItem {
    Element::Kind kind = Element::Kind::Text;  // never Field: fields become texts
    QRectF rect;
    QString text;
    QFont font;
    Qt::Alignment align = Qt::AlignLeft;
    bool wrap = false;        // broken into lines from the top of its box
    bool fit = false;         // broken into lines, centred in its box
    QColor colour = Qt::black;
    double penWidth = 0;
    QColor penColour = Qt::black;
    QColor fill;
    QImage picture;
};

struct Page {
    QList<PageItem> items;
};

struct RenderedReport {
    QString name;
    QSizeF pageSize;
    QList<Page> pages;
};

using PageStarted = std::function<void(int page)>;

// Places the layout's bands over every row of `data`, calling `pageStarted`
// with each new page's number. Pictures are read from `projectDir`; a missing
// picture throws ReportError naming it.
RenderedReport renderReport(const Layout& layout, DataConnection& data, const QString& projectDir,
                            const QDate& today = QDate::currentDate(), const PageStarted& pageStarted = {});

// Height in millimetres that `text` takes when broken into lines of `width` mm.
double wrappedHeight(const QString& text, const QFont& font, double width);
// The font, from `font` down to 4 pt in half points, at which `text` broken
// into lines fits a box of `size` mm (the smallest when none does).
QFont fittingFont(const QString& text, QFont font, const QSizeF& size);

} // namespace report
