// SPDX-License-Identifier: GPL-2.0-or-later
// Conversions between typed text and field values, and their refusals.
#include "field_text.h"
#include "store_error.h"

#include <gtest/gtest.h>
#include <limits>

using store::FieldKind;
using store::StoreError;
namespace ft = store::fieldtext;

namespace {

struct Accepted {
    FieldKind kind;
    const char* text;
    const char* display;  // display text of the parsed value
};

class AcceptedText : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedText, ParsesAndDisplays) {
    const Accepted c = GetParam();
    const QVariant value = ft::parse(c.kind, QString::fromUtf8(c.text), QStringLiteral("Pole"));
    EXPECT_EQ(ft::display(c.kind, value), QString::fromUtf8(c.display)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Kinds, AcceptedText, ::testing::Values(
    Accepted{FieldKind::Time, "1:35", "1:35:00"},
    Accepted{FieldKind::Time, "1:5", "1:05:00"},
    Accepted{FieldKind::Time, "0:0", "0:00:00"},
    Accepted{FieldKind::Time, "23:59", "23:59:00"},
    Accepted{FieldKind::Time, "2:0", "2:00:00"},
    Accepted{FieldKind::Time, "1:35:00", "1:35:00"},  // its own display text reads back
    Accepted{FieldKind::Integer, "07", "7"},
    Accepted{FieldKind::Integer, " 12 ", "12"},
    Accepted{FieldKind::Integer, "-3", "-3"},
    Accepted{FieldKind::Integer, "2147483647", "2147483647"},
    Accepted{FieldKind::Date, "5.3.2024", "5.3.2024"},
    Accepted{FieldKind::Date, "05.03.2024", "5.3.2024"},
    Accepted{FieldKind::Date, "5. 3. 2024", "5.3.2024"},
    Accepted{FieldKind::Date, "2024-03-05", "5.3.2024"},
    Accepted{FieldKind::Date, "29.2.2024", "29.2.2024"},
    // Two-digit years as people type them: 00-29 are 20xx, 30-99 are 19xx.
    Accepted{FieldKind::Date, "3.1.19", "3.1.2019"},
    Accepted{FieldKind::Date, "5.3.24", "5.3.2024"},
    Accepted{FieldKind::Date, "1.1.00", "1.1.2000"},
    Accepted{FieldKind::Date, "31.12.29", "31.12.2029"},
    Accepted{FieldKind::Date, "1.1.30", "1.1.1930"},
    Accepted{FieldKind::Date, "24. 12. 99", "24.12.1999"},
    Accepted{FieldKind::Logical, "Ano", "Ano"},
    Accepted{FieldKind::Logical, "false", "Ne"},
    Accepted{FieldKind::Text, "Žluťoučký kůň", "Žluťoučký kůň"},
    Accepted{FieldKind::Text, "  mezery  ", "  mezery  "}));

struct Refused {
    FieldKind kind;
    const char* text;
};

class RefusedText : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedText, RaisesErrorNamingFieldAndText) {
    const Refused c = GetParam();
    try {
        ft::parse(c.kind, QString::fromUtf8(c.text), QStringLiteral("Delka"));
        FAIL() << "accepted " << c.text;
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Delka"))) << e.message().toStdString();
        EXPECT_FALSE(e.message().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RefusedText, ::testing::Values(
    Refused{FieldKind::Time, "24:00"},
    Refused{FieldKind::Time, "1:60"},
    Refused{FieldKind::Time, "1:x"},
    Refused{FieldKind::Time, "a:10"},
    Refused{FieldKind::Time, "1:"},
    Refused{FieldKind::Time, ":30"},
    Refused{FieldKind::Time, "-1:30"},
    Refused{FieldKind::Time, "130"},
    Refused{FieldKind::Integer, "12a"},
    Refused{FieldKind::Integer, "1.5"},
    Refused{FieldKind::Integer, "2147483648"},
    Refused{FieldKind::Date, "31.2.2024"},
    Refused{FieldKind::Date, "5.3.241"},
    Refused{FieldKind::Date, "15.12"},
    Refused{FieldKind::Date, "29.2.23"},
    Refused{FieldKind::Date, "32.1."},
    Refused{FieldKind::Date, "zítra"},
    Refused{FieldKind::Logical, "možná"},
    Refused{FieldKind::Text, "Sněhová vločka ❄"}));

TEST(FieldText, EmptyTextIsNullForEveryKind) {
    for (FieldKind kind : {FieldKind::Integer, FieldKind::Text, FieldKind::Logical, FieldKind::Date, FieldKind::Time}) {
        EXPECT_FALSE(ft::parse(kind, QString(), QStringLiteral("X")).isValid());
        EXPECT_EQ(ft::display(kind, QVariant()), QString());
    }
    EXPECT_FALSE(ft::parse(FieldKind::Time, QStringLiteral("  "), QStringLiteral("X")).isValid());
}

TEST(FieldText, StorageFormsArePlain) {
    EXPECT_EQ(ft::toStorage(FieldKind::Date, QDate(2024, 3, 5)).toString(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(ft::toStorage(FieldKind::Time, QTime(1, 5)).toString(), QStringLiteral("01:05:00"));
    EXPECT_EQ(ft::toStorage(FieldKind::Logical, true).toLongLong(), 1);
    EXPECT_EQ(ft::toStorage(FieldKind::Logical, false).toLongLong(), 0);
    EXPECT_FALSE(ft::toStorage(FieldKind::Text, QVariant()).isValid());
}

TEST(FieldText, ValuesWrittenByOtherToolsAreRead) {
    EXPECT_EQ(ft::fromStorage(FieldKind::Logical, QStringLiteral("true")).toBool(), true);
    EXPECT_EQ(ft::fromStorage(FieldKind::Time, QStringLiteral("1:35")).toTime(), QTime(1, 35));
    EXPECT_EQ(ft::fromStorage(FieldKind::Date, QStringLiteral("2024-03-05 10:00:00")).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(ft::fromStorage(FieldKind::Integer, QStringLiteral("42")).toLongLong(), 42);
    EXPECT_FALSE(ft::fromStorage(FieldKind::Date, QStringLiteral("garbage")).isValid());
}

TEST(FieldText, CoerceChecksTypedValues) {
    EXPECT_EQ(ft::coerce(FieldKind::Integer, 5, QStringLiteral("X")).toLongLong(), 5);
    EXPECT_THROW(ft::coerce(FieldKind::Integer, 1.5, QStringLiteral("X")), StoreError);
    EXPECT_THROW(ft::coerce(FieldKind::Time, QTime(), QStringLiteral("X")), StoreError);
    EXPECT_THROW(ft::coerce(FieldKind::Integer, qint64(1) << 40, QStringLiteral("X")), StoreError);
    EXPECT_EQ(ft::coerce(FieldKind::Logical, 1, QStringLiteral("X")).toBool(), true);
}

TEST(FieldText, DateWithoutAYearIsInThisYear) {
    const int year = QDate::currentDate().year();
    EXPECT_EQ(ft::parse(FieldKind::Date, QStringLiteral("15.12."), QStringLiteral("X")).toDate(), QDate(year, 12, 15));
    EXPECT_EQ(ft::parse(FieldKind::Date, QStringLiteral("1. 2."), QStringLiteral("X")).toDate(), QDate(year, 2, 1));
}

TEST(FieldText, WholeNumbersStayExactOverTheWhole64BitRange) {
    for (const qint64 n : {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(), qint64(9007199254740993)}) {
        EXPECT_EQ(ft::fromStorage(FieldKind::Integer, QVariant::fromValue(n)).toLongLong(), n);
        EXPECT_EQ(ft::display(FieldKind::Integer, ft::fromStorage(FieldKind::Integer, QVariant::fromValue(n))),
                  QString::number(n));
        EXPECT_EQ(ft::toStorage(FieldKind::Integer, QVariant::fromValue(n)).toLongLong(), n);
    }
    // Reals outside the range read as no number rather than an undefined cast.
    EXPECT_FALSE(ft::fromStorage(FieldKind::Integer, 1e300).isValid());
    EXPECT_FALSE(ft::fromStorage(FieldKind::Integer, 9223372036854775808.0).isValid());
    EXPECT_EQ(ft::fromStorage(FieldKind::Integer, 42.0).toLongLong(), 42);
    EXPECT_THROW(ft::coerce(FieldKind::Integer, 1e300, QStringLiteral("X")), StoreError);
}

TEST(FieldText, FormatsOfTheCatalogue) {
    EXPECT_EQ(ft::shortDate(QDate(2024, 12, 24)), QStringLiteral("24.12.2024"));
    EXPECT_EQ(ft::longTime(QTime(9, 5, 7)), QStringLiteral("9:05:07"));
}

} // namespace
