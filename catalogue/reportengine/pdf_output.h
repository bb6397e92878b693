// The PDF output: every page drawn into a PDF file with the document title.
#pragma once

#include "report_pages.h"

namespace report {

// Failures throw ReportError naming the file.
void writePdfFile(const QString& path, const RenderedReport& report, const QString& title);

} // namespace report
