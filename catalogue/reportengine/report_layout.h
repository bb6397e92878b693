// SPDX-License-Identifier: GPL-2.0-or-later
// What a report project holds: named layouts made of bands (title, page header,
// detail per row, page footer, summary, empty) and the elements on them.
// All positions and sizes are millimetres.
#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>
#include <stdexcept>

namespace report {

// Any failure of the engine: a project that cannot be read, an unknown data
// connection, an output that cannot be written. The text is for the user.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

struct TextStyle {
    QString family;           // empty: the layout's font
    double size = 0;          // points; 0: the layout's size
    bool bold = false;
    bool italic = false;
    Qt::Alignment align = Qt::AlignLeft;
    bool wrap = false;        // break into lines and let the band grow
    bool fit = false;         // break into lines and shrink the font to fit the box
    double minSize = 4;       // points: the smallest font of a fitted text
    int rotation = 0;         // 0, 90 (reads upwards) or 270 (reads downwards)
    QColor colour = Qt::black;
};

// One thing drawn on a band. Texts may hold %p (page), %P (pages), %n (rows),
// %d (today), %r (row number) and {Field} (the row's field text); a field
// element shows one field's text. A text that is neither wrapped nor fitted
// keeps to one line and ends with "…" where it is cut.
struct Element {
    enum class Kind { Text, Field, Line, Box, Picture };
    Kind kind = Kind::Text;
    QRectF rect;              // a line runs from rect.topLeft() to rect.bottomRight()
    QString text;             // text, field name or picture file
    TextStyle style;
    double penWidth = 0.2;    // lines and box borders; 0: no border
    QColor fill;              // boxes; invalid: not filled
    QColor penColour = Qt::black;
    QString when;             // a field: drawn only when its text is not empty
    QString unless;           // a field: drawn only when its text is empty
};

enum class BandKind { Title, Header, Detail, Footer, Summary, Empty };

struct Band {
    BandKind kind = BandKind::Detail;
    double height = 0;
    QList<Element> elements;
};

struct Layout {
    QString name;
    QString connection;       // the data connection the rows come through
    QSizeF pageSize{210, 297};
    double marginLeft = 15, marginTop = 15, marginRight = 15, marginBottom = 15;
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 10;
    QList<Band> bands;

    const Band* band(BandKind kind) const
    {
        for (const Band& b : bands)
            if (b.kind == kind)
                return &b;
        return nullptr;
    }
};

struct Project {
    QString filePath;         // absolute; pictures are found beside it
    QMap<QString, Layout> layouts;  // by name, compared exactly
};

} // namespace report
