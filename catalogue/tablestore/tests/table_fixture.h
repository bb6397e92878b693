// SPDX-License-Identifier: GPL-2.0-or-later
// Test fixture: three table files of its own (films, a loan log, genres) in a
// temporary folder, films added through the store, and a recorder of cursor events.
#pragma once

#include "dataset.h"
#include "table.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

struct FilmRow {
    int cd;
    QString titleCZ;
    QString titleEN = {};
    QString genre = {};
    QString lentTo = {};
};

// Table files of the fixture: "vidrolfm.db" (films, orders "Index_CD" and
// "Index_Titul"), "pujcovna.db" (loans), "zanr.db" (genres, unique "Index_Zanr",
// with a few starting rows).
class TableFixture : public ::testing::Test {
protected:
    void SetUp() override;
    QString path(const QString& file) const { return dir.filePath(file); }
    // Opens the film table ("index_CD" order) after adding `films`.
    std::unique_ptr<store::Table> filmTable(const std::vector<FilmRow>& films = {});
    // Raw SQL on a table file (for checking what the store wrote).
    QStringList rawColumn(const QString& file, const QString& sql) const;

    QTemporaryDir dir;
};

// Counts the events of a data set.
struct EventCounter {
    explicit EventCounter(store::DataSet& dataSet);
    QObject context;  // disconnects the counters when the counter goes
    int scrolls = 0;
    int posts = 0;
    int rowChanges = 0;
};

// CisloCD of every row in the current order.
std::vector<int> cdOrder(store::Table& table);
