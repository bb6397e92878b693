// SPDX-License-Identifier: GPL-2.0-or-later
// Common cursor of table cursors and queries: fields by name, positions in the
// current order, navigation with BOF/EOF, random read access for grids, events.
#pragma once

#include "field.h"
#include "field_kind.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

namespace store {

enum class DataSetState { Inactive, Browse, Edit, Insert };

class DataSet : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~DataSet() override;

    virtual void open() = 0;
    virtual void close() = 0;
    bool isOpen() const { return state_ != DataSetState::Inactive; }
    DataSetState state() const { return state_; }

    // Fields (valid while open).
    int fieldCount() const { return int(fields_.size()); }
    const FieldDef& fieldDef(int index) const { return fields_.at(index); }
    const QList<FieldDef>& fieldDefs() const { return fields_; }
    int fieldIndex(const QString& name) const;  // any letter case; -1 when absent
    Field field(const QString& name);           // throws StoreError when absent
    Field field(int index) { return Field(this, index); }
    // The name messages use for a field: its caption in the windows ("Počet CD")
    // when one was given, else the field's own name. Names match in any case.
    void setDisplayLabel(const QString& fieldName, const QString& label);
    QString displayLabel(int index) const;

    // Position in the current order. Positions run 0 .. recordCount()-1;
    // recNo() is -1 when there is no record. In insert state recNo() is the
    // position the new record was begun at (recordCount() for an append) and
    // recordCount() does not yet count it.
    virtual int recordCount() = 0;
    bool isEmpty() { return recordCount() == 0; }
    int recNo() const { return position_; }
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }

    // Moves first post a pending edit (or drop it when nothing was changed),
    // then run afterScroll when the current record changed. first() and last()
    // always run it on a non-empty set. moveBy returns the distance moved.
    void first();
    void last();
    void next() { moveBy(1); }
    void prior() { moveBy(-1); }
    int moveBy(int distance);
    void setRecNo(int position);  // a grid click: moves to that position

    // Read access to any stored row without moving the cursor (for grids and
    // exports). Row data is fetched lazily and cached; positions as recNo().
    QVariant valueAt(int position, int fieldIndex);
    QString textAt(int position, int fieldIndex);

    // The stored values of every record in the current order, handed to
    // `visit` one record at a time (fields in the data set's order), for walks
    // over the whole set such as exports. The base reads row by row.
    virtual void forEachRecord(const std::function<void(const QList<QVariant>& values)>& visit);

signals:
    // The current record changed (open of a non-empty set, moves, locate,
    // insert, cancel of an insert, delete). Not run by edit, cancel of an
    // edit or an order switch.
    void afterScroll();
    // A post stored the current record (the record has been re-read).
    void afterPost();
    // Values of the current record as seen through fields changed (any of the
    // above, a field set while editing, a cancel). For data-aware displays.
    void recordChanged();
    // Rows were added, removed or reordered, or the set was opened/closed:
    // positions and recordCount() may differ. Emitted before afterScroll/afterPost.
    void rowsChanged();
    // Browse/edit/insert/inactive changed.
    void stateChanged();

protected:
    friend class Field;

    // Subclass hooks.
    virtual QVariant currentValue(int fieldIndex) = 0;
    virtual void setCurrentValue(int fieldIndex, const QVariant& value);
    virtual QVariant storedValueAt(int position, int fieldIndex) = 0;
    // Called by moves before they move: post or drop a pending edit.
    virtual void checkBrowseMode() {}
    // Called after position_ changed so the subclass can load the record.
    virtual void currentMoved() {}

    void setState(DataSetState state);
    void setFields(QList<FieldDef> fields) { fields_ = std::move(fields); }
    // Positions the cursor without events (subclasses then emit what applies).
    void placeAt(int position);
    void setBofEof(bool bof, bool eof) { bof_ = bof; eof_ = eof; }

private:
    QList<FieldDef> fields_;
    QHash<QString, QString> displayLabels_;  // by lower-case field name
    DataSetState state_ = DataSetState::Inactive;
    int position_ = -1;
    bool bof_ = true;
    bool eof_ = true;
};

} // namespace store
