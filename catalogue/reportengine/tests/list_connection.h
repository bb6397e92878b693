// Rows held in memory for the engine's tests.
#pragma once

#include "report_data.h"

#include <QList>
#include <QMap>

struct ListConnection : report::DataConnection {
    QList<QMap<QString, QString>> rows;
    int rowCount() override { return int(rows.size()); }
    QString text(int row, const QString& field) override { return rows.value(row).value(field); }
};
