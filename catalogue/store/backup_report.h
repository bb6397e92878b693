// SPDX-License-Identifier: GPL-2.0-or-later
// The differences between the catalogue and a backup in words, section by
// section, as the restore window and the command line show them.
#pragma once

#include "backup_compare.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace store::backup {

struct ReportSection {
    QString title;      // with the number of lines where it lists any
    QStringList lines;
};

// The counts, then each kind of difference that occurs (films added, removed,
// changed; loans; the preset lists), or one section saying there is none.
QList<ReportSection> differenceReport(const CatalogueDifferences& differences);

// The whole report as text: titles, and lines indented below them.
QString differenceText(const CatalogueDifferences& differences);

} // namespace store::backup
