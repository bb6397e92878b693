// SPDX-License-Identifier: GPL-2.0-or-later
// Drawing finished pages on any paint device: printer, PDF, preview image.
#pragma once

#include "report_document.h"

class QPainter;
class QPrinter;

namespace report {

// Draws `page` with the painter's device resolution; (0, 0) is the page's
// top left corner and `dotsPerMm` the device's dots per millimetre.
void paintPage(QPainter& painter, const Page& page, double dotsPerMm);

// The page as an image of `dotsPerInch`, white background.
QImage pageImage(const Page& page, const QSizeF& pageSize, double dotsPerInch);

// Prints every page on `printer`, whose page size is set to the report's
// (full page, no margins); counts the pages first when they are not counted.
// A printer set to write a PDF file gets writePdfFile() instead.
// `progress` runs after each page; when it says stop, the print job is
// aborted and false returned.
bool printReport(QPrinter& printer, ReportDocument& document, const PageProgress& progress = {});

} // namespace report
