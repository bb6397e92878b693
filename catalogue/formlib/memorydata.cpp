// SPDX-License-Identifier: GPL-2.0-or-later
// In-memory table for lists a dialog builds and shows in a grid.
#include "memorydata.h"

#include "field_text.h"
#include "store_error.h"

using store::DataSetState;

MemoryData::MemoryData(QList<store::FieldDef> fields, QObject* parent) : store::DataSet(parent)
{
    setFields(std::move(fields));
}

void MemoryData::open()
{
    if (isOpen())
        return;
    setState(DataSetState::Browse);
    emit rowsChanged();
    moveTo(rows_.isEmpty() ? -1 : 0);
}

void MemoryData::close()
{
    if (!isOpen())
        return;
    rows_.clear();
    buffer_.clear();
    placeAt(-1);
    setState(DataSetState::Inactive);
    emit rowsChanged();
    emit recordChanged();
}

void MemoryData::moveTo(int position)
{
    placeAt(position);
    setBofEof(position <= 0, position < 0 || position >= rows_.size() - 1);
    emit recordChanged();
    if (position >= 0 || state() == DataSetState::Insert)
        emit afterScroll();
}

void MemoryData::append()
{
    checkBrowseMode();
    beginInsert(int(rows_.size()));
}

void MemoryData::insert()
{
    checkBrowseMode();
    beginInsert(qMax(recNo(), 0));
}

void MemoryData::beginInsert(int position)
{
    if (!isOpen())
        throw store::StoreError(QStringLiteral("Tabulka v paměti není otevřena."));
    positionBeforeAppend_ = recNo();
    insertAt_ = position;
    buffer_ = QList<QVariant>(fieldCount());
    setState(DataSetState::Insert);
    moveTo(position);
}

void MemoryData::edit()
{
    if (state() != DataSetState::Browse)
        return;
    if (rows_.isEmpty()) {
        append();
        return;
    }
    buffer_ = rows_[recNo()];
    setState(DataSetState::Edit);
}

void MemoryData::post()
{
    if (state() == DataSetState::Edit) {
        rows_[recNo()] = buffer_;
    } else if (state() == DataSetState::Insert) {
        rows_.insert(insertAt_, buffer_);
        placeAt(insertAt_);
    } else {
        return;
    }
    setState(DataSetState::Browse);
    emit rowsChanged();
    emit recordChanged();
    emit afterPost();
}

void MemoryData::cancel()
{
    if (state() == DataSetState::Edit) {
        setState(DataSetState::Browse);
        emit recordChanged();
    } else if (state() == DataSetState::Insert) {
        setState(DataSetState::Browse);
        moveTo(positionBeforeAppend_);
    }
}

void MemoryData::deleteRecord()
{
    if (state() == DataSetState::Insert) {
        cancel();
        return;
    }
    if (!isOpen() || rows_.isEmpty())
        throw store::StoreError(QStringLiteral("Tabulka v paměti je prázdná."));
    setState(DataSetState::Browse);
    rows_.removeAt(recNo());
    emit rowsChanged();
    moveTo(rows_.isEmpty() ? -1 : qMin(recNo(), int(rows_.size()) - 1));
}

void MemoryData::emptyTable()
{
    setState(isOpen() ? DataSetState::Browse : DataSetState::Inactive);
    rows_.clear();
    emit rowsChanged();
    moveTo(-1);
}

QVariant MemoryData::currentValue(int fieldIndex)
{
    if (state() == DataSetState::Edit || state() == DataSetState::Insert)
        return buffer_.value(fieldIndex);
    return storedValueAt(recNo(), fieldIndex);
}

void MemoryData::setCurrentValue(int fieldIndex, const QVariant& value)
{
    const store::FieldDef& def = fieldDef(fieldIndex);
    if (state() != DataSetState::Edit && state() != DataSetState::Insert)
        throw store::StoreError(QStringLiteral("Pole „%1“ nelze měnit: záznam není upravován.").arg(displayLabel(fieldIndex)));
    buffer_[fieldIndex] = store::fieldtext::coerce(def.kind, value, displayLabel(fieldIndex));
    emit recordChanged();
}

QVariant MemoryData::storedValueAt(int position, int fieldIndex)
{
    if (position < 0 || position >= rows_.size())
        return {};
    return rows_[position].value(fieldIndex);
}

void MemoryData::checkBrowseMode()
{
    if (state() == DataSetState::Edit || state() == DataSetState::Insert)
        post();
}
