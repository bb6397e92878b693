// SPDX-License-Identifier: GPL-2.0-or-later
// Laying a layout's bands out on pages over a connection's rows, one page at a
// time: every text resolved and broken into lines, bands that do not fit moved
// to the next page, bands taller than a page split between lines.
#pragma once

#include "report_data.h"
#include "report_layout.h"

#include <QDate>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <functional>
#include <memory>

namespace report {

// One drawn thing on a finished page, in millimetres from the page's top left.
struct PageItem {
    Element::Kind kind = Element::Kind::Text;  // never Field: fields become texts
    QRectF rect;              // a rotated text turns about the centre of this box
    QStringList lines;        // texts: already broken, never wrapped again
    QFont font;
    Qt::Alignment align = Qt::AlignLeft;
    bool centred = false;     // lines centred in the box's height, else from its top
    double lineHeight = 0;
    int rotation = 0;
    QColor colour = Qt::black;
    double penWidth = 0;
    QColor penColour = Qt::black;
    QColor fill;
    QImage picture;

    QString text() const { return lines.join(QLatin1Char('\n')); }
};

struct Page {
    QList<PageItem> items;
};

// Stands in the lines of a page for the number of pages until it is known.
inline constexpr QChar kPageCountMark(0xE000);

// Where a page begins: enough to lay it out again on its own.
struct PageStart {
    enum class Phase { Start, Details, Empty, Summary, Done };
    Phase phase = Phase::Start;
    int number = 1;           // the page's number
    int row = -1;             // the row whose band the page begins with
    double from = 0;          // mm of that band already placed on earlier pages
    QHash<QString, QString> lastRow;  // fields of the last row placed, for footers
};

// Lays out pages in order from a page start. Pictures are read from
// `projectDir`; a missing one throws ReportError naming it.
class Paginator {
public:
    Paginator(const Layout& layout, DataConnection& data, int rowCount, const QString& projectDir,
              const QDate& today);
    ~Paginator();

    // Lays out the next page into `page` (nullptr: only where its bands go,
    // without drawing them); false when the report has no more pages.
    bool nextPage(Page* page);
    // The start of the page that nextPage lays out next.
    const PageStart& position() const;
    // Goes back or forward to a start that an earlier run recorded.
    void seek(const PageStart& start);

private:
    class Impl;
    std::unique_ptr<Impl> d;
};

} // namespace report
