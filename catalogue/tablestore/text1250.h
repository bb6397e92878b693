// SPDX-License-Identifier: GPL-2.0-or-later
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
// Appends the Windows-1250 bytes of UTF-8 `text` when it is valid UTF-8 and
// every character has a byte, as encodeReplacing would give them; otherwise
// appends nothing and returns false.
bool appendUtf8Encoded(QByteArray& out, QByteArrayView text);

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
