// SPDX-License-Identifier: GPL-2.0-or-later
// Working folder, error capture and window start-up shared by the window tests.
#include "window_fixture.h"

#include "application.h"
#include "form1.h"
#include "startup.h"

#include <QDir>
#include <QFile>

QStringList& WindowFixture::errors()
{
    static QStringList messages;
    return messages;
}

void WindowFixture::SetUp()
{
    ASSERT_TRUE(folder_.isValid());
    previousDir_ = QDir::currentPath();
    QDir::setCurrent(folder_.path());
    qputenv("XDG_CONFIG_HOME", folder_.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", folder_.filePath("data").toUtf8());
    errors().clear();
    FormApplication::setErrorDisplay([](const QString& message) { errors() << message; });
}

void WindowFixture::TearDown()
{
    destroyCatalogueWindows();
    FormApplication::setErrorDisplay(nullptr);
    QDir::setCurrent(previousDir_);
}

bool WindowFixture::startWindows()
{
    if (!createCatalogueWindows())
        return false;
    Form1->show();
    return true;
}

void WindowFixture::damageFilmFile()
{
    QFile file("vidrolfm.db");
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(4096);
    file.write(QByteArray(4096, '\xA5'));
    file.seek(24);
    file.write(QByteArray::fromHex("7fffffff"));
}
