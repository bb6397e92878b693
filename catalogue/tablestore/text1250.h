// Windows-1250 text: the 8-bit character set of every file the catalogue
// writes ("lang.lst", the exports), with CR LF line ends.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace store::text1250 {

// True when every character of `text` has a Windows-1250 byte.
bool canEncode(const QString& text);
// Encodes; throws StoreError naming the first character Windows-1250 lacks.
QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);
// Encodes for a file that must be written whatever the text holds: a
// character Windows-1250 lacks becomes one "?".
QByteArray encodeReplacing(const QString& text);

// Whole-file helpers: lines joined with CR LF, each line ended by CR LF
// (no byte-order mark). Errors throw StoreError naming the file, as does a
// file of more than `largest` bytes, which is not read.
void writeLines(const QString& path, const QStringList& lines);
QStringList readLines(const QString& path, qint64 largest);
// Writes `bytes` beside `path` and renames the result over it once it is on
// the disk: a failure throws StoreError naming the file and the reason and
// leaves the previous file as it was, with no file of its own.
void writeWhole(const QString& path, const QByteArray& bytes);

} // namespace store::text1250
