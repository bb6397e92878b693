// SPDX-License-Identifier: GPL-2.0-or-later
// Data source: forwards the data set's events to bound controls.
#include "datasource.h"

#include "table.h"

DataSource::DataSource(store::DataSet* dataSet, QObject* parent) : QObject(parent), dataSet_(dataSet)
{
    connect(dataSet, &store::DataSet::recordChanged, this, &DataSource::recordChanged);
    connect(dataSet, &store::DataSet::afterScroll, this, &DataSource::recordChanged);
    connect(dataSet, &store::DataSet::afterPost, this, &DataSource::recordChanged);
    connect(dataSet, &store::DataSet::stateChanged, this, &DataSource::recordChanged);
    connect(dataSet, &store::DataSet::rowsChanged, this, &DataSource::rowsChanged);
    connect(dataSet, &store::DataSet::afterPost, this, &DataSource::rowsChanged);
}

void DataSource::edit()
{
    if (dataSet_->state() != store::DataSetState::Browse)
        return;
    if (auto* table = qobject_cast<store::Table*>(dataSet_))
        table->edit();
}
