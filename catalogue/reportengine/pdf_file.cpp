// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf_file.h"

#include <QIODevice>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace report {

void appendNumber(QByteArray& out, double value, int decimals)
{
    char buffer[48];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer - 1, std::isfinite(value) ? value : 0.0,
                                      std::chars_format::fixed, decimals);
    if (error != std::errc())
        end = std::copy_n("0", 1, buffer);
    if (std::find(buffer, end, '.') != end) {
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    if (end - buffer == 2 && buffer[0] == '-' && buffer[1] == '0')
        end = std::copy_n("0", 1, buffer);
    *end++ = ' ';
    out.append(buffer, end - buffer);
}

QByteArray pdfNumber(double value)
{
    QByteArray number;
    appendNumber(number, value);
    number.chop(1);
    return number;
}

void appendHex16(QByteArray& out, quint32 value)
{
    static constexpr char digits[] = "0123456789abcdef";
    const char hex[4] = {digits[value >> 12 & 15], digits[value >> 8 & 15], digits[value >> 4 & 15], digits[value & 15]};
    out.append(hex, 4);
}

QByteArray pdfText(const QString& text)
{
    QByteArray utf16 = "\xfe\xff";
    for (QChar c : text) {
        utf16.append(char(c.unicode() >> 8));
        utf16.append(char(c.unicode()));
    }
    return '<' + utf16.toHex() + '>';
}

QByteArray deflated(const QByteArray& data)
{
    return qCompress(data).mid(4);  // qCompress puts the length before the zlib stream
}

PdfFile::PdfFile(QIODevice& out) : out_(out)
{
    write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
}

int PdfFile::reserve()
{
    offsets_.append(-1);
    return int(offsets_.size()) - 1;
}

void PdfFile::writeObject(int id, const QByteArray& body)
{
    offsets_[id] = written_;
    write(QByteArray::number(id) + " 0 obj\n" + body + "\nendobj\n");
}

void PdfFile::writeStream(int id, const QByteArray& dictionary, const QByteArray& data, const QByteArray& filter)
{
    QByteArray bytes = data;
    QByteArray decode = filter;
    if (filter.isEmpty()) {
        bytes = deflated(data);
        decode = "/FlateDecode";
    }
    offsets_[id] = written_;
    write(QByteArray::number(id) + " 0 obj\n<< " + dictionary + " /Filter " + decode + " /Length "
          + QByteArray::number(bytes.size()) + " >>\nstream\n");
    write(bytes);
    write("\nendstream\nendobj\n");
}

void PdfFile::finish(int root, int info)
{
    const qint64 xref = written_;
    QByteArray table = "xref\n0 " + QByteArray::number(offsets_.size()) + "\n0000000000 65535 f \n";
    for (qsizetype id = 1; id < offsets_.size(); ++id)
        table += QByteArray::number(std::max<qint64>(offsets_[id], 0)).rightJustified(10, '0') + " 00000 n \n";
    table += "trailer\n<< /Size " + QByteArray::number(offsets_.size()) + " /Root " + QByteArray::number(root)
             + " 0 R /Info " + QByteArray::number(info) + " 0 R >>\nstartxref\n" + QByteArray::number(xref)
             + "\n%%EOF\n";
    write(table);
}

void PdfFile::write(const QByteArray& bytes)
{
    out_.write(bytes);
    written_ += bytes.size();
}

} // namespace report
