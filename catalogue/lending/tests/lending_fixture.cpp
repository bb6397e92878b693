// SPDX-License-Identifier: GPL-2.0-or-later
// Catalogue and dialog driving for the lending tests.
#include "lending_fixture.h"

#include "datamodule.h"
#include "field_text.h"
#include "table.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <sqlite3.h>

void LendingFixture::startStandard()
{
    writeStandardCatalogue();
    ASSERT_TRUE(startWindows()) << errors().join("\n").toStdString();
}

void LendingFixture::moveToCd(int cd) { ASSERT_TRUE(DM->vidrolfm->locate("CisloCD", cd)) << cd; }

void LendingFixture::refuseLogInserts()
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open("pujcovna.db", &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE INSERT ON pujcovna "
                               "BEGIN SELECT RAISE(ABORT, 'log refused'); END", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

QWidget* LendingFixture::modalDialog() { return QApplication::activeModalWidget(); }

void whenShownImpl(std::function<void(QWidget*)> act)
{
    QTimer::singleShot(0, [act] {
        QWidget* dialog = QApplication::activeModalWidget();
        act(dialog);
        if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget()); open && open == dialog)
            open->reject();
    });
}

void LendingFixture::typeText(QWidget* widget, const QString& text)
{
    widget->setFocus();
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

QString LendingFixture::today() { return store::fieldtext::shortDate(QDate::currentDate()); }
