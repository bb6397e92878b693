// SPDX-License-Identifier: GPL-2.0-or-later
// Declared SQLite column types of the field kinds.
#include "field_kind.h"

namespace store {

QString declaredType(FieldKind kind) {
    switch (kind) {
    case FieldKind::AutoInc:
    case FieldKind::Integer: return QStringLiteral("INTEGER");
    case FieldKind::Text: return QStringLiteral("TEXT");
    case FieldKind::Logical: return QStringLiteral("BOOLEAN");
    case FieldKind::Date: return QStringLiteral("DATE");
    case FieldKind::Time: return QStringLiteral("TIME");
    }
    return QStringLiteral("TEXT");
}

FieldKind kindFromDeclaredType(const QString& declared, bool autoIncrement) {
    const QString type = declared.trimmed().toUpper();
    if (type.startsWith(QLatin1String("INT")))
        return autoIncrement ? FieldKind::AutoInc : FieldKind::Integer;
    if (type.startsWith(QLatin1String("BOOL")))
        return FieldKind::Logical;
    if (type == QLatin1String("DATE"))
        return FieldKind::Date;
    if (type == QLatin1String("TIME"))
        return FieldKind::Time;
    return FieldKind::Text;
}

} // namespace store
