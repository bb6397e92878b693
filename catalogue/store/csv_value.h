// SPDX-License-Identifier: GPL-2.0-or-later
// One value of the catalogue's CSV files (the film export, the loan overview).
#pragma once

#include <QString>

// A value as a CSV file of the catalogue holds it: in double quotes with its
// quotes doubled when it holds ";", a double quote or a line break (so that
// it reads back as one value), else as it is.
QString csvValue(const QString& text);
