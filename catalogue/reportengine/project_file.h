// SPDX-License-Identifier: GPL-2.0-or-later
// Reading a report project file: a readable text format of named layouts.
//
//   # comment
//   report NAME                      begins a layout; "end" closes it
//     data CONNECTION                the connection its rows come through
//     page WIDTH HEIGHT              millimetres (default 210 297)
//     margins LEFT TOP RIGHT BOTTOM
//     font "FAMILY" SIZE             default font, size in points
//     band title|header|detail|footer|summary|empty HEIGHT
//       text X Y W H "TEXT" [options]
//       field X Y W H FIELD [options]
//       line X1 Y1 X2 Y2 [width=W] [color=#RRGGBB]
//       box X Y W H [width=W] [color=#RRGGBB] [fill=#RRGGBB]
//       picture X Y W H "FILE"      a PNG or JPEG beside the project file
//   end
//
// Text options: size=PT bold italic align=left|center|right wrap fit
// minsize=PT rotate=90|270 color=#RRGGBB font="FAMILY". wrap breaks a text into
// lines and makes its band grow (a band taller than a page goes on over the
// next pages); fit breaks it into lines within its box and shrinks the font
// (down to minsize, default 4 pt) until it fits, and ends it with "…" where
// even that does not; any other text keeps to one line and ends with "…" where
// it is cut. rotate turns a text with its box (90: reading upwards). Any
// element takes when=FIELD: it is drawn only for rows whose FIELD is not
// empty, and unless=FIELD: only for rows whose FIELD is empty (two elements
// in one place, one with when= and one with unless= of the same field, are
// drawn one at a time). Quoted texts take \" and \\.
//
// Limits: a file of at most 4 MiB, UTF-8; lines of any length (read in time
// linear in their length); nesting is fixed (report > band > element).
// Lengths (positions, sizes, widths, page, margins, band heights) are 0 to
// 10000 mm, font sizes 1 to 1000 points; the margins, the header and the
// footer leave at least 10 mm of the page's width and height. Anything else,
// a value out of range included, is refused with the file, the line and the
// value; nothing of the project is then used.
#pragma once

#include "report_layout.h"

namespace report {

// Throws ReportError naming the file and line of the first fault.
Project parseProject(const QString& text, const QString& filePath);
// Reads and parses the file; a missing file throws ReportError saying that the
// reporting project does not exist, with the file's full path.
Project loadProject(const QString& filePath);

} // namespace report
