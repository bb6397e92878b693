// SPDX-License-Identifier: GPL-2.0-or-later
// Other programs' readings of a PDF file, for the PDF output's tests: poppler's
// and mupdf's text, pages rendered by poppler against the painter's own.
#pragma once

#include "report_document.h"

#include <QString>
#include <QStringList>
#include <optional>

// Runs `tool`; its standard output, or nothing when it cannot be run or fails
// to finish. `errors` gets its standard error.
std::optional<QString> runTool(const QString& tool, const QStringList& arguments, QString* errors = nullptr);

// The text of the file as poppler's pdftotext and mupdf's `mutool draw -F txt`
// read it, one entry per line, blank lines dropped; poppler's marks around
// right-to-left lines dropped too.
QStringList popplerText(const QString& pdf);
QStringList mupdfText(const QString& pdf);

struct PageLikeness {
    int inked = 0;       // cells inked in either picture
    int different = 0;   // cells that differ
    QString problem;     // what went wrong, if anything
};

// Page `page` (from 0) rendered by poppler against the same page painted by
// Qt, both at 288 dpi (where hinting hardly moves a letter) smoothed to an
// eighth of that: misplaced, flipped or missing drawing shows; the
// rasterisers' edges do not.
PageLikeness comparePage(const QString& pdf, report::ReportDocument& document, int page, const QString& workDir);
