// SPDX-License-Identifier: GPL-2.0-or-later
// One column of raw SQL on a table file, read with SQLite itself past the store,
// for tests that check what the store wrote.
#pragma once

#include <QString>
#include <QStringList>

// Values of the first column in order, NULL as "<NULL>"; a file or statement
// SQLite refuses fails the running test.
QStringList readRawColumn(const QString& filePath, const QString& sql);
