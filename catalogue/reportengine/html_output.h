// The HTML output: one web page holding every report page as a block of the
// page's size, each text, line, box and picture at its place.
#pragma once

#include "report_pages.h"

class QIODevice;

namespace report {

// Writes UTF-8 HTML; a failed write throws ReportError.
void writeHtml(QIODevice& out, const RenderedReport& report, const QString& title);
// Writes the file `path`; failures throw ReportError naming it.
void writeHtmlFile(const QString& path, const RenderedReport& report, const QString& title);

} // namespace report
