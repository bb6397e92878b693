// SPDX-License-Identifier: GPL-2.0-or-later
// The application object hands the activation back to the owner of a modal
// window that closed, as a window manager would: offscreen, as without a
// window manager, nothing else does.
#include "application.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Closes the modal window once it is up, as the user would.
void closeWhenModal()
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->deleteLater();
            poll->stop();
            modal->close();
        }
    });
    poll->start();
}

TEST(FormApplicationTest, ClosedModalWindowGivesTheKeysBackToItsOwnersFocusedControl)
{
    struct Case {
        const char* name;
        bool modalOwner;  // the owner is itself a modal dialog (an editor)
        std::function<void(QWidget* owner)> open;
    };
    const Case cases[] = {
        {"dialog over a window", false, [](QWidget* owner) { QDialog(owner).exec(); }},
        {"dialog over a modal dialog", true, [](QWidget* owner) { QDialog(owner).exec(); }},
        {"error message over a window", false, [](QWidget*) { FormApplication::showError("Chyba."); }},
        {"error message over a modal dialog", true, [](QWidget*) { FormApplication::showError("Chyba."); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget main;
        main.show();
        QDialog owner(&main);
        owner.setModal(c.modalOwner);
        auto* layout = new QVBoxLayout(&owner);
        auto* first = new QLineEdit(&owner);
        auto* second = new QLineEdit(&owner);
        layout->addWidget(first);
        layout->addWidget(second);
        owner.show();
        owner.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
        second->setFocus();

        closeWhenModal();
        c.open(&owner);
        EXPECT_TRUE(QTest::qWaitFor([&owner] { return QApplication::activeWindow() == &owner; }));
        EXPECT_EQ(QApplication::focusWidget(), second);
    }
}

// The next dialog, opened as soon as one closes (the same command again),
// keeps the activation.
TEST(FormApplicationTest, DialogOpenedRightAfterAnotherClosedKeepsTheActivation)
{
    QWidget main;
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    closeWhenModal();
    QDialog(&main).exec();
    QDialog next(&main);
    QTimer::singleShot(50, &next, [&next] {
        EXPECT_EQ(QApplication::activeWindow(), &next);
        next.accept();
    });
    next.exec();
}

// A window that is not modal leaves the activation to whoever takes it.
TEST(FormApplicationTest, ClosedToolWindowActivatesNothing)
{
    QWidget owner;
    owner.show();
    QWidget tool(&owner, Qt::Tool);
    tool.show();
    tool.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tool));
    tool.hide();
    QTest::qWait(50);
    EXPECT_NE(QApplication::activeWindow(), &owner);
}

} // namespace
