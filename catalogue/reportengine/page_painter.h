// Drawing finished pages on any paint device: printer, PDF, preview image.
#pragma once

#include "report_pages.h"

class QPainter;
class QPrinter;

namespace report {

// Draws `page` with the painter's device resolution; (0, 0) is the page's
// top left corner and `dotsPerMm` the device's dots per millimetre.
void paintPage(QPainter& painter, const Page& page, double dotsPerMm);

// The page as an image of `dotsPerInch`, white background.
QImage pageImage(const RenderedReport& report, int pageIndex, double dotsPerInch);

// Prints every page on `printer`, whose page size is set to the report's
// (full page, no margins). `pageDone` runs after each page with its number.
void printReport(QPrinter& printer, const RenderedReport& report,
                 const std::function<void(int page)>& pageDone = {});

} // namespace report
