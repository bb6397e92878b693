// SPDX-License-Identifier: GPL-2.0-or-later
// Rows held in memory for the engine's tests; counts the cursors opened.
#pragma once

#include "report_data.h"

#include <QList>
#include <QMap>

struct ListConnection : report::DataConnection {
    QList<QMap<QString, QString>> table;
    int cursorsOpened = 0;

    struct Cursor : report::RowCursor {
        const QList<QMap<QString, QString>>& rows;
        int at = -1;
        explicit Cursor(const QList<QMap<QString, QString>>& r) : rows(r) {}
        bool next() override { return ++at < rows.size(); }
        QString text(const QString& field) override { return rows.value(at).value(field); }
    };

    int rowCount() override { return int(table.size()); }
    std::unique_ptr<report::RowCursor> rows() override
    {
        ++cursorsOpened;
        return std::make_unique<Cursor>(table);
    }
};
