// SPDX-License-Identifier: GPL-2.0-or-later
// Drives a modal dialog from inside its own event loop: the command that opens
// it runs, and the driver acts on the dialog once it is shown.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Runs `open` (a key, a click, a handler) and, once a dialog of type D is the
// active modal window, `drive` on it. A dialog that the driver leaves open is
// a failure and is closed, and so is a dialog that did not open. Returns
// whether a dialog of type D was shown.
template <class D>
bool withDialog(const std::function<void()>& open, const std::function<void(D*)>& drive)
{
    bool shown = false;
    // Polled, as `open` may run the event loop before it shows the dialog.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!dialog || shown)
            return;
        shown = true;
        poll.stop();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        drive(dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog " << dialog->objectName().toStdString() << " stayed open";
            dialog->close();
            if (dialog->isVisible())
                dialog->QDialog::done(QDialog::Rejected);
        }
    });
    poll.start();
    open();
    poll.stop();
    if (!shown)
        ADD_FAILURE() << "the dialog did not open";
    return shown;
}

// Keys and text sent to the dialog's focused control, as typed: posted events
// (a new focus widget's own set-up) are handled before each key, as between
// two keys a user presses.
inline void pressKey(QWidget* dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QCoreApplication::processEvents();
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, key, modifiers);
}

inline void typeText(QWidget* dialog, const QString& text)
{
    for (const QChar ch : text) {
        QCoreApplication::processEvents();
        QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

inline void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
