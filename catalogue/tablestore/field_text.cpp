// SPDX-License-Identifier: GPL-2.0-or-later
// Text forms of field values and their parsing, with the store's messages
// for values a field cannot take.
#include "field_text.h"

#include "store_error.h"
#include "text1250.h"

#include <QRegularExpression>
#include <limits>

namespace store::fieldtext {
namespace {

QString quoted(const QString& text) { return QStringLiteral("„%1“").arg(text); }

[[noreturn]] void refuseInteger(const QString& text, const QString& field) {
    throw StoreError(QStringLiteral("%1 není platné celé číslo (pole „%2“).").arg(quoted(text), field));
}
[[noreturn]] void refuseDate(const QString& text, const QString& field) {
    throw StoreError(QStringLiteral("%1 není platné datum (pole „%2“). Zadejte den.měsíc.rok, např. 5.3.2024.")
                         .arg(quoted(text), field));
}
[[noreturn]] void refuseTime(const QString& text, const QString& field) {
    throw StoreError(QStringLiteral("%1 není platný čas (pole „%2“). Zadejte hodiny:minuty, hodiny 0 až 23, minuty 0 až 59.")
                         .arg(quoted(text), field));
}
[[noreturn]] void refuseLogical(const QString& text, const QString& field) {
    throw StoreError(QStringLiteral("%1 není platná logická hodnota (pole „%2“). Zadejte Ano nebo Ne.")
                         .arg(quoted(text), field));
}

qint64 parseInteger(const QString& text, const QString& field) {
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]{1,18}$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        refuseInteger(text, field);
    const qint64 value = trimmed.toLongLong();
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        refuseInteger(text, field);
    return value;
}

QDate parseDate(const QString& text, const QString& field) {
    // "15.12.2024", "3.1.19" (00-29: 20xx, 30-99: 19xx), "15.12." (this year).
    static const QRegularExpression dotted(
        QStringLiteral("^([0-9]{1,2})\\.\\s*([0-9]{1,2})\\.\\s*([0-9]{4}|[0-9]{2})?$"));
    static const QRegularExpression iso(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})$"));
    const QString trimmed = text.trimmed();
    QDate date;
    if (const auto m = dotted.match(trimmed); m.hasMatch()) {
        const QString year = m.captured(3);
        const int y = year.isEmpty() ? QDate::currentDate().year()
                    : year.size() == 2 ? (year.toInt() < 30 ? 2000 : 1900) + year.toInt()
                                       : year.toInt();
        date = QDate(y, m.captured(2).toInt(), m.captured(1).toInt());
    }
    else if (const auto m2 = iso.match(trimmed); m2.hasMatch())
        date = QDate(m2.captured(1).toInt(), m2.captured(2).toInt(), m2.captured(3).toInt());
    if (!date.isValid())
        refuseDate(text, field);
    return date;
}

QTime parseTime(const QString& text, const QString& field) {
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{1,9}):([0-9]{1,9})(?::([0-9]{1,9}))?$"));
    const auto m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        refuseTime(text, field);
    const int hours = m.captured(1).toInt();
    const int minutes = m.captured(2).toInt();
    const int seconds = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    if (hours > 23 || minutes > 59 || seconds > 59)
        refuseTime(text, field);
    return QTime(hours, minutes, seconds);
}

bool parseLogical(const QString& text, const QString& field) {
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("ano") || t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("ne") || t == QLatin1String("false") || t == QLatin1String("0"))
        return false;
    refuseLogical(text, field);
}

QString checkText(const QString& text, const QString& field) {
    if (!text1250::canEncode(text)) {
        // Whole characters: a character beyond the 16-bit range (an emoji) is two units.
        for (const char32_t code : text.toUcs4()) {
            const QString character = QString::fromUcs4(&code, 1);
            if (!text1250::canEncode(character))
                throw StoreError(QStringLiteral("Text pole „%1“ obsahuje znak %2, který nelze uložit (tabulky používají kódování Windows-1250).")
                                     .arg(field, quoted(character)));
        }
    }
    return text;
}

// The form every write gives a time ("HH:mm:ss"), read without the format
// parser; any other text gives an invalid time here.
QTime storedTimeStamp(QStringView t) {
    if (t.size() != 8 || t[2] != u':' || t[5] != u':')
        return {};
    int parts[3];
    for (int p = 0; p < 3; ++p) {
        const char16_t high = t[p * 3].unicode(), low = t[p * 3 + 1].unicode();
        if (high < u'0' || high > u'9' || low < u'0' || low > u'9')
            return {};
        parts[p] = (high - u'0') * 10 + (low - u'0');
    }
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        return {};
    return QTime(parts[0], parts[1], parts[2]);
}

// The form every write gives a date ("yyyy-MM-dd", perhaps with a time
// after it), read without the format parser; any other text gives an invalid date here.
QDate storedDay(QStringView t) {
    if (t.size() < 10 || t[4] != u'-' || t[7] != u'-')
        return {};
    int value[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9')
                return {};
            value[p] = value[p] * 10 + (c - u'0');
        }
    return value[0] == 0 ? QDate() : QDate(value[0], value[1], value[2]);
}

} // namespace

QString shortDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("d.M.yyyy")) : QString();
}

QString longTime(const QTime& time) {
    if (!time.isValid())
        return {};
    // "H:mm:ss", built directly: the format parser of QTime::toString costs more than the text.
    const int m = time.minute(), s = time.second();
    const char16_t tail[] = {u':', char16_t(u'0' + m / 10), char16_t(u'0' + m % 10),
                             u':', char16_t(u'0' + s / 10), char16_t(u'0' + s % 10)};
    return QString::number(time.hour()).append(QStringView(tail, 6));
}

QString display(FieldKind kind, const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return {};
    switch (kind) {
    case FieldKind::AutoInc:
    case FieldKind::Integer: return QString::number(value.toLongLong());
    case FieldKind::Text: return value.toString();
    case FieldKind::Logical: return value.toBool() ? QStringLiteral("Ano") : QStringLiteral("Ne");
    case FieldKind::Date: return shortDate(value.toDate());
    case FieldKind::Time: return longTime(value.toTime());
    }
    return value.toString();
}

QVariant parse(FieldKind kind, const QString& text, const QString& fieldName) {
    if (kind == FieldKind::Text)
        return text.isEmpty() ? QVariant() : QVariant(checkText(text, fieldName));
    if (text.trimmed().isEmpty())
        return {};
    switch (kind) {
    case FieldKind::AutoInc:
    case FieldKind::Integer: return QVariant::fromValue(parseInteger(text, fieldName));
    case FieldKind::Logical: return parseLogical(text, fieldName);
    case FieldKind::Date: return parseDate(text, fieldName);
    case FieldKind::Time: return parseTime(text, fieldName);
    case FieldKind::Text: break;
    }
    return {};
}

QVariant coerce(FieldKind kind, const QVariant& value, const QString& fieldName) {
    if (!value.isValid() || value.isNull())
        return {};
    const int type = value.typeId();
    if (type == QMetaType::QString)
        return parse(kind, value.toString(), fieldName);
    switch (kind) {
    case FieldKind::AutoInc:
    case FieldKind::Integer:
        if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt
            || type == QMetaType::ULongLong || type == QMetaType::Short || type == QMetaType::Long) {
            const qint64 v = value.toLongLong();
            if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max()
                || (type == QMetaType::ULongLong && value.toULongLong() > quint64(std::numeric_limits<qint32>::max())))
                refuseInteger(value.toString(), fieldName);
            return QVariant::fromValue(v);
        }
        if (type == QMetaType::Double) {
            // Out of the 32-bit range the cast below is not reached.
            const double d = value.toDouble();
            if (d >= std::numeric_limits<qint32>::min() && d <= std::numeric_limits<qint32>::max() && d == double(qint64(d)))
                return coerce(kind, QVariant::fromValue(qint64(d)), fieldName);
        }
        refuseInteger(value.toString(), fieldName);
    case FieldKind::Logical:
        if (type == QMetaType::Bool)
            return value.toBool();
        if ((type == QMetaType::Int || type == QMetaType::LongLong) && (value.toLongLong() == 0 || value.toLongLong() == 1))
            return value.toLongLong() == 1;
        refuseLogical(value.toString(), fieldName);
    case FieldKind::Date:
        if (type == QMetaType::QDate && value.toDate().isValid())
            return value.toDate();
        if (type == QMetaType::QDateTime && value.toDateTime().isValid())
            return value.toDateTime().date();
        refuseDate(value.toString(), fieldName);
    case FieldKind::Time:
        if (type == QMetaType::QTime && value.toTime().isValid())
            return value.toTime();
        refuseTime(value.toString(), fieldName);
    case FieldKind::Text:
        return parse(kind, value.toString(), fieldName);
    }
    return {};
}

QVariant toStorage(FieldKind kind, const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return {};
    switch (kind) {
    case FieldKind::AutoInc:
    case FieldKind::Integer: return QVariant::fromValue(value.toLongLong());
    case FieldKind::Logical: return QVariant::fromValue(qint64(value.toBool() ? 1 : 0));
    case FieldKind::Date: return value.toDate().toString(Qt::ISODate);
    case FieldKind::Time: return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case FieldKind::Text: return value.toString();
    }
    return {};
}

QVariant fromStorage(FieldKind kind, const QVariant& stored) {
    if (!stored.isValid() || stored.isNull())
        return {};
    const bool isText = stored.typeId() == QMetaType::QString || stored.typeId() == QMetaType::QByteArray;
    switch (kind) {
    case FieldKind::AutoInc:
    case FieldKind::Integer: {
        if (stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Int)
            return QVariant::fromValue(stored.toLongLong());
        if (!isText) {
            // A real number counts when it is whole and inside the 64-bit range.
            const double d = stored.toDouble();
            constexpr double limit = 9223372036854775808.0;  // 2^63
            const bool whole = d >= -limit && d < limit && d == double(qint64(d));
            return whole ? QVariant::fromValue(qint64(d)) : QVariant();
        }
        bool ok = false;
        const qint64 v = stored.toString().trimmed().toLongLong(&ok);
        return ok ? QVariant::fromValue(v) : QVariant();
    }
    case FieldKind::Logical: {
        if (!isText)
            return stored.toDouble() != 0;
        const QString t = stored.toString().trimmed().toLower();
        if (t.isEmpty())
            return {};
        return t == QLatin1String("1") || t == QLatin1String("true") || t == QLatin1String("ano");
    }
    case FieldKind::Date: {
        const QString text = stored.toString();
        if (const QDate day = storedDay(text); day.isValid())
            return day;
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case FieldKind::Time: {
        const QString t = stored.toString().trimmed();
        if (const QTime stamp = storedTimeStamp(t); stamp.isValid())
            return stamp;
        QTime time = QTime::fromString(t, QStringLiteral("H:m:s"));
        if (!time.isValid())
            time = QTime::fromString(t, QStringLiteral("H:m"));
        return time.isValid() ? QVariant(time) : QVariant();
    }
    case FieldKind::Text:
        return stored.typeId() == QMetaType::QByteArray ? QString::fromUtf8(stored.toByteArray())
                                                        : stored.toString();
    }
    return {};
}

} // namespace store::fieldtext
