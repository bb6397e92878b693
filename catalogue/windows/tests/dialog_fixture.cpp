// Fresh catalogue and active main window for each dialog test case.
#include "dialog_fixture.h"

#include "form1.h"
#include "startup.h"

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
}

void DialogFixture::pressShortcut(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    QTest::keyClick(Form1, key, modifiers);
}
