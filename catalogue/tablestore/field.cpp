// SPDX-License-Identifier: GPL-2.0-or-later
// Field accessors: typed reads and writes of the current record through the
// conversions of field_text.
#include "field.h"

#include "dataset.h"
#include "field_text.h"

namespace store {

const QString& Field::name() const { return dataSet_->fieldDef(index_).name; }
FieldKind Field::kind() const { return dataSet_->fieldDef(index_).kind; }

QVariant Field::value() const { return dataSet_->currentValue(index_); }

bool Field::isNull() const {
    const QVariant v = value();
    return !v.isValid() || v.isNull();
}

QString Field::asString() const { return fieldtext::display(kind(), value()); }

qint64 Field::asInteger() const {
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return 0;
    switch (kind()) {
    case FieldKind::Text: return fieldtext::parse(FieldKind::Integer, v.toString(), dataSet_->displayLabel(index_)).toLongLong();
    case FieldKind::Logical: return v.toBool() ? 1 : 0;
    default: return v.toLongLong();
    }
}

bool Field::asBoolean() const {
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return false;
    if (kind() == FieldKind::Text)
        return fieldtext::parse(FieldKind::Logical, v.toString(), dataSet_->displayLabel(index_)).toBool();
    return v.toBool();
}

QDate Field::asDate() const {
    const QVariant v = value();
    return kind() == FieldKind::Date && v.isValid() ? v.toDate() : QDate();
}

QTime Field::asTime() const {
    const QVariant v = value();
    return kind() == FieldKind::Time && v.isValid() ? v.toTime() : QTime();
}

void Field::setAsString(const QString& text) { dataSet_->setCurrentValue(index_, text); }
void Field::setAsInteger(qint64 value) { dataSet_->setCurrentValue(index_, QVariant::fromValue(value)); }
void Field::setAsBoolean(bool value) { dataSet_->setCurrentValue(index_, value); }
void Field::setAsDate(const QDate& date) { dataSet_->setCurrentValue(index_, date); }
void Field::setAsTime(const QTime& time) { dataSet_->setCurrentValue(index_, time); }
void Field::setValue(const QVariant& value) { dataSet_->setCurrentValue(index_, value); }
void Field::clear() { dataSet_->setCurrentValue(index_, QVariant()); }

} // namespace store
