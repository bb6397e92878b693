// SPDX-License-Identifier: GPL-2.0-or-later
// The HTML output: one web page holding every report page as a block of the
// page's size, each text, line, box and picture at its place.
#pragma once

#include "report_document.h"

class QIODevice;

namespace report {

// Writes UTF-8 HTML page by page; a failed write throws ReportError. False
// when `progress` stopped it.
bool writeHtml(QIODevice& out, ReportDocument& document, const QString& title, const PageProgress& progress = {});
// Writes the file beside its place and puts it there when complete: a failure
// (ReportError naming the file) or a stop leaves no file.
bool writeHtmlFile(const QString& path, ReportDocument& document, const QString& title,
                   const PageProgress& progress = {});

} // namespace report
