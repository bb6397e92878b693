// SPDX-License-Identifier: GPL-2.0-or-later
// The PDF output: every page drawn into a PDF file with the document title.
#pragma once

#include "report_document.h"

namespace report {

// Writes the file beside its place and puts it there when complete: a failure
// (ReportError naming the file) or a stop by `progress` (false returned)
// leaves no file and an earlier file of that name as it was.
bool writePdfFile(const QString& path, ReportDocument& document, const QString& title,
                  const PageProgress& progress = {});

} // namespace report
