// SPDX-License-Identifier: GPL-2.0-or-later
// Navigation shared by table cursors and queries.
#include "dataset.h"

#include "field_text.h"
#include "store_error.h"

#include <algorithm>

namespace store {

DataSet::~DataSet() = default;

int DataSet::fieldIndex(const QString& name) const {
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Field DataSet::field(const QString& name) {
    const int index = fieldIndex(name);
    if (index < 0) {
        if (!isOpen())
            throw StoreError(QStringLiteral("Pole „%1“ nelze použít: data nejsou otevřena.").arg(name));
        throw StoreError(QStringLiteral("Pole „%1“ neexistuje.").arg(name));
    }
    return Field(this, index);
}

void DataSet::setDisplayLabel(const QString& fieldName, const QString& label) {
    displayLabels_.insert(fieldName.toLower(), label);
}

QString DataSet::displayLabel(int index) const {
    const QString& name = fieldDef(index).name;
    return displayLabels_.value(name.toLower(), name);
}

void DataSet::setCurrentValue(int fieldIndex, const QVariant&) {
    throw StoreError(QStringLiteral("Pole „%1“ je jen pro čtení.").arg(displayLabel(fieldIndex)));
}

void DataSet::setState(DataSetState state) {
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged();
}

void DataSet::placeAt(int position) { position_ = position; }

void DataSet::first() {
    if (!isOpen())
        return;
    checkBrowseMode();
    if (recordCount() == 0) {
        setBofEof(true, true);
        return;
    }
    placeAt(0);
    setBofEof(true, false);
    currentMoved();
    emit recordChanged();
    emit afterScroll();
}

void DataSet::last() {
    if (!isOpen())
        return;
    checkBrowseMode();
    const int count = recordCount();
    if (count == 0) {
        setBofEof(true, true);
        return;
    }
    placeAt(count - 1);
    setBofEof(false, true);
    currentMoved();
    emit recordChanged();
    emit afterScroll();
}

int DataSet::moveBy(int distance) {
    if (!isOpen() || distance == 0)
        return 0;
    checkBrowseMode();
    const int count = recordCount();
    if (count == 0) {
        setBofEof(true, true);
        return 0;
    }
    const int from = std::clamp(position_, 0, count - 1);
    const int target = int(std::clamp<qint64>(qint64(from) + distance, 0, count - 1));
    const int moved = target - from;
    if (distance > 0)
        setBofEof(moved > 0 ? false : bof_, moved < distance);
    else
        setBofEof(moved > distance, moved < 0 ? false : eof_);
    if (moved != 0 || position_ != target) {
        placeAt(target);
        currentMoved();
        emit recordChanged();
        emit afterScroll();
    }
    return moved;
}

void DataSet::setRecNo(int position) {
    if (!isOpen())
        return;
    checkBrowseMode();
    moveBy(position - position_);
}

QVariant DataSet::valueAt(int position, int fieldIndex) {
    if (!isOpen() || position < 0 || fieldIndex < 0 || fieldIndex >= fieldCount())
        return {};
    return storedValueAt(position, fieldIndex);
}

QString DataSet::textAt(int position, int fieldIndex) {
    if (fieldIndex < 0 || fieldIndex >= fieldCount())
        return {};
    return fieldtext::display(fields_[fieldIndex].kind, valueAt(position, fieldIndex));
}

void DataSet::forEachRecord(const std::function<void(const QList<QVariant>& values)>& visit) {
    if (!isOpen())
        return;
    const int count = recordCount();
    QList<QVariant> values(fieldCount());
    for (int position = 0; position < count; ++position) {
        for (int i = 0; i < fieldCount(); ++i)
            values[i] = storedValueAt(position, i);
        visit(values);
    }
}

} // namespace store
