// SPDX-License-Identifier: GPL-2.0-or-later
// The content of PDF pages: the items of report pages drawn as the painter
// draws them on a printer or the preview, in millimetres from the page's top
// left corner.
#pragma once

#include "report_pages.h"

#include <QHash>

namespace report {

class PdfFile;
class PdfFonts;

class PdfPageContent {
public:
    // Pictures are written to `file` as they come; texts are set in `fonts`.
    PdfPageContent(PdfFile& file, PdfFonts& fonts) : file_(file), fonts_(fonts) {}

    // The content stream of `page` for a page `heightMm` tall.
    QByteArray content(const Page& page, double heightMm);

    // The pictures written so far, for a resource dictionary's /XObject.
    const QByteArray& pictures() const { return pictures_; }

private:
    // The graphics state set in the content so far: only changes are written.
    struct State {
        QRgb fill = 0xff000000, stroke = 0xff000000;
        double lineWidth = 1;
    };

    void setFill(const QColor& colour);
    void setStroke(const QColor& colour, double width);
    void addText(const PageItem& item);
    void addPicture(const PageItem& item);

    PdfFile& file_;
    PdfFonts& fonts_;
    QHash<qint64, int> pictureByImage_;  // by QImage::cacheKey(), to /Im<n>
    QByteArray pictures_;
    QByteArray out_;
    State state_;
};

} // namespace report
