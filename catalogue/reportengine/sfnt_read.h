// Big-endian numbers read from TrueType tables; 0 past a table's end.
#pragma once

#include <QByteArray>

namespace report {

inline quint16 sfntU16(const QByteArray& table, qsizetype at)
{
    if (at < 0 || at + 2 > table.size())
        return 0;
    return quint16(quint8(table[at]) << 8 | quint8(table[at + 1]));
}

inline quint32 sfntU32(const QByteArray& table, qsizetype at)
{
    return quint32(sfntU16(table, at)) << 16 | sfntU16(table, at + 2);
}

} // namespace report
