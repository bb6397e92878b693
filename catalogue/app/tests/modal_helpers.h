// SPDX-License-Identifier: GPL-2.0-or-later
// Test helpers for modal windows and plain reads of the table files.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class DBGrid;

// Runs `action` on the first modal window of type W once it is up (the modal
// loop of the code under test keeps running the timer). The watch ends by
// itself after it ran; delete it to end it before.
template <class W>
QPointer<QTimer> whenModal(std::function<void(W*)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto* window = qobject_cast<W*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(window);
        }
    });
    timer->start();
    return timer;
}

// From now on every error is shown in a real modal message box, closed after
// a moment, as the program shows it: the focus leaves the dialog and comes
// back. Returns the list the shown messages are added to.
QStringList& showErrorsInMessageBoxes();

// One column of a query on a table file of the working directory, read with
// SQLite itself, past the table store.
QStringList rawColumn(const QString& file, const QString& sql);

// Opens the grid's editor on a cell, replaces its text with `text` typed
// key by key and leaves the editor open.
void typeIntoCell(DBGrid* grid, int row, int column, const QString& text);
