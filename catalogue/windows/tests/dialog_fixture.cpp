// SPDX-License-Identifier: GPL-2.0-or-later
// Fresh catalogue and active main window for each dialog test case.
#include "dialog_fixture.h"

#include "dbgrid.h"
#include "form1.h"
#include "startup.h"

#include <QApplication>
#include <QTest>

void DialogFixture::start(const QList<FilmRow>& films)
{
    destroyCatalogueWindows();
    QDir folder(folder_.path());
    for (const QString& file : folder.entryList(QDir::Files))
        folder.remove(file);
    writeCatalogue(films);
    ASSERT_TRUE(startWindows()) << errors().join("\n").toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    Form1->activateWindow();
    Form1->DBGrid2->setFocus();
}

void DialogFixture::pressShortcut(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1)) << "a closed dialog gives the keyboard back";
    // As typed: to the control with the focus, most often the film list.
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : Form1, key, modifiers);
}
