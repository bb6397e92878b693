// SPDX-License-Identifier: GPL-2.0-or-later
// The body of a PDF file written object by object, then its cross-reference
// table and trailer. Objects are numbered before they are written, so an
// object may name one that comes later.
#pragma once

#include <QByteArray>
#include <QList>

class QIODevice;

namespace report {

inline constexpr double kPdfPointsPerMm = 72 / 25.4;

// A number as PDF writes it: at most three decimals, no exponent.
QByteArray pdfNumber(double value);

// Appends pdfNumber(value), or the number with up to `decimals`, and a blank.
void appendNumber(QByteArray& out, double value, int decimals = 3);

// Appends `value` as four hexadecimal digits.
void appendHex16(QByteArray& out, quint32 value);

// A text string: UTF-16BE with its byte order mark, in hex.
QByteArray pdfText(const QString& text);

// `data` compressed for /FlateDecode.
QByteArray deflated(const QByteArray& data);

class PdfFile {
public:
    // Writes the file header to `out`.
    explicit PdfFile(QIODevice& out);

    // A number for an object written later.
    int reserve();

    void writeObject(int id, const QByteArray& body);

    // A stream object; `data` is compressed unless it is already (`filter`
    // then names its decoding, such as "/FlateDecode" after deflated()) and
    // `dictionary` holds the other entries.
    void writeStream(int id, const QByteArray& dictionary, const QByteArray& data,
                     const QByteArray& filter = {});

    // The cross-reference table and the trailer naming the catalogue `root`
    // and the document information `info`.
    void finish(int root, int info);

private:
    void write(const QByteArray& bytes);

    QIODevice& out_;
    qint64 written_ = 0;
    QList<qint64> offsets_{0};  // by object number; object 0 is the free list's head
};

} // namespace report
