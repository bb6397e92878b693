// SPDX-License-Identifier: GPL-2.0-or-later
// Text measured and broken into lines at a fixed high resolution, so that the
// layout of a page does not depend on the device it is drawn on. Sizes in mm.
#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace report {

// Height of one line of `font`.
double lineHeight(const QFont& font);
// Width of `text` on one line.
double textWidth(const QString& text, const QFont& font);

// `text` broken into lines no wider than `width`: at blanks where it can, inside
// a word that is longer than a line, and at every line feed. Never empty.
QStringList breakLines(const QString& text, const QFont& font, double width);

// `text` on one line, ending with "…" where it is wider than `width`; a
// number is kept whole or left out, never cut.
QString elide(const QString& text, const QFont& font, double width);

struct FittedText {
    QFont font;
    QStringList lines;
};

// The largest font from `font` down to `minPoints`, in half points, at which
// `text` broken into lines fits `box`. When even the smallest does not, the
// lines that fit are kept and the last of them ends with "…".
FittedText fitText(const QString& text, QFont font, const QSizeF& box, double minPoints);

// The lines of `lines` that fit a height of `height`, the last one ending with
// "…" (elided to `width`) when some were left out.
QStringList cutLines(const QStringList& lines, const QFont& font, double width, double height);

} // namespace report
