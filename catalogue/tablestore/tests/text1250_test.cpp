// SPDX-License-Identifier: GPL-2.0-or-later
// Windows-1250 bytes straight from UTF-8: the bytes encodeReplacing gives for
// every character that has one byte, and nothing for the rest (left to
// encodeReplacing) or for malformed UTF-8.
#include "text1250.h"

#include <gtest/gtest.h>

using store::text1250::appendUtf8Encoded;
using store::text1250::encodeReplacing;

TEST(Text1250, Utf8BytesEncodeAsTheTextDoes) {
    int encoded = 0;
    for (char32_t code = 1; code < 0x10000; ++code) {
        if (code >= 0xD800 && code <= 0xDFFF)
            continue;
        const QString text = QString(QChar(char16_t(code)));
        QByteArray out("x");
        if (appendUtf8Encoded(out, text.toUtf8())) {
            ++encoded;
            EXPECT_EQ(out, "x" + encodeReplacing(text)) << std::hex << unsigned(code);
        } else {
            EXPECT_EQ(out, "x") << std::hex << unsigned(code);
        }
    }
    EXPECT_GE(encoded, 250);
    QByteArray line;
    EXPECT_TRUE(appendUtf8Encoded(line, QStringLiteral("Žluťoučký kůň; „úpí“").toUtf8()));
    EXPECT_EQ(line, encodeReplacing(QStringLiteral("Žluťoučký kůň; „úpí“")));
}

TEST(Text1250, MalformedUtf8AppendsNothing) {
    const char* const malformed[] = {
        "a\xC5",              // cut short
        "\xC1\xA1",           // overlong "a"
        "\xE0\x81\xA1",       // overlong "a" in three bytes
        "\xED\xA0\x80",       // a surrogate
        "\xF0\x9F\x98\x80",   // beyond 16 bits (an emoji)
        "\x80",               // a continuation byte alone
        "\xC5\xBD\xFF",       // a byte no UTF-8 has
    };
    for (const char* bytes : malformed) {
        QByteArray out("kept");
        EXPECT_FALSE(appendUtf8Encoded(out, QByteArrayView(bytes))) << bytes;
        EXPECT_EQ(out, "kept");
    }
}
