// SPDX-License-Identifier: GPL-2.0-or-later
// Plain table reads and typing into grid cells for the window tests.
#include "modal_helpers.h"

#include "application.h"
#include "dbgrid.h"

#include <QMessageBox>

#include <QLineEdit>
#include <QTest>
#include <sqlite3.h>

QStringList& showErrorsInMessageBoxes()
{
    static QStringList shown;
    shown.clear();
    FormApplication::setErrorDisplay([](const QString& message) {
        shown << message;
        QMessageBox box(QMessageBox::Critical, "Vidrola", message, QMessageBox::Ok, QApplication::activeWindow());
        QTimer::singleShot(30, &box, &QMessageBox::accept);
        box.exec();
    });
    return shown;
}

QStringList rawColumn(const QString& file, const QString& sql)
{
    QStringList values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                values << (text ? QString::fromUtf8(text) : QString());
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return values;
}

void typeIntoCell(DBGrid* grid, int row, int column, const QString& text)
{
    const QModelIndex index = grid->model()->index(row, column);
    grid->setCurrentIndex(index);
    grid->edit(index);
    // Editors closed before linger until deleted later: the open one is visible.
    QLineEdit* editor = nullptr;
    for (QLineEdit* candidate : grid->viewport()->findChildren<QLineEdit*>())
        if (candidate->isVisible())
            editor = candidate;
    if (!editor)
        return;
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
}
