// SPDX-License-Identifier: GPL-2.0-or-later
// Saved window settings as the main window restores them and the menu stores them.
#include "catalogue_fixture.h"

#include "datamodule.h"
#include "dbgrid.h"
#include "form1.h"
#include "form1colours.h"
#include "kill_points.h"
#include "loanoverviewwindow.h"
#include "panel.h"
#include "registry_file.h"
#include "startup.h"
#include "window_places.h"
#include "window_settings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>

namespace {
using namespace form1colour;
namespace settings = store::settings;

class SettingsWiringTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        writeStandardCatalogue();
    }

    void restart()
    {
        destroyCatalogueWindows();
        ASSERT_TRUE(startWindows());
    }

    // Writes the key with the values given; a missing entry is not written.
    static void writeKey(std::optional<int> width, const QString& mode, std::optional<int> statusBar)
    {
        store::RegistryFile registry;
        ASSERT_TRUE(registry.openKey(settings::kKeyPath, true));
        registry.writeInteger(settings::kLeft, 40);
        registry.writeInteger(settings::kTop, 30);
        if (width)
            registry.writeInteger(settings::kWidth, *width);
        registry.writeInteger(settings::kHeight, 480);
        registry.writeString(settings::kTitleMode, mode);
        if (statusBar)
            registry.writeInteger(settings::kStatusBar, *statusBar);
        registry.closeKey();
    }

    static bool inCzMode()
    {
        return Form1->titleField() == "TitulCZ" && Form1->Panel31->color() == modeActive
            && Form1->Panel32->color() == modeInactive;
    }
};

TEST_F(SettingsWiringTest, FirstRunIsCentredAtDefaultSizeInCzModeWithStatusBar)
{
    ASSERT_TRUE(startWindows());
    EXPECT_EQ(Form1->frameGeometry().size(), QSize(600, 453));
    EXPECT_EQ(Form1->frameGeometry().center(), Form1->screen()->availableGeometry().center());
    EXPECT_TRUE(inCzMode());
    EXPECT_TRUE(Form1->statusBarShown());
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(SettingsWiringTest, StoredWindowOpensAsItWasStored)
{
    ASSERT_TRUE(startWindows());
    Form1->move(25, 35);
    resizeOuter(700, 500);
    Form1->Panel32Click();
    DM->Zobrazenstavovhodku1Click();
    DM->Uloitsouasnnastaven1Click();
    restart();
    EXPECT_EQ(Form1->frameGeometry(), QRect(25, 35, 700, 500));
    EXPECT_EQ(Form1->titleField(), "TitulEN");
    EXPECT_EQ(Form1->Panel32->color(), modeActive);
    EXPECT_FALSE(Form1->statusBarShown());
    EXPECT_TRUE(errors().isEmpty());

    Form1->Panel31Click();
    DM->Zobrazenstavovhodku1Click();
    DM->Uloitsouasnnastaven1Click();
    restart();
    EXPECT_TRUE(inCzMode());
    EXPECT_TRUE(Form1->statusBarShown());
}

TEST_F(SettingsWiringTest, ModeTextOtherThanCzSelectsOrig)
{
    for (const char* mode : {"cz", "X", ""}) {
        writeKey(640, mode, 1);
        restart();
        EXPECT_EQ(Form1->titleField(), "TitulEN") << mode;
    }
}

TEST_F(SettingsWiringTest, NarrowStoredWidthOpensAtTheMinimum)
{
    writeKey(300, "CZ", 1);
    ASSERT_TRUE(startWindows());
    EXPECT_EQ(Form1->frameGeometry().width(), 560);
    EXPECT_EQ(Form1->DBGrid2->columnWidth(1), 170);
}

TEST_F(SettingsWiringTest, HugeStoredSizeOpensNoLargerThanTheDesktop)
{
    const QSize desktop = QGuiApplication::primaryScreen()->availableVirtualGeometry().size();
    for (const int width : {0x7fffffff, 16000}) {
        writeKey(width, "CZ", 1);
        store::RegistryFile registry;
        ASSERT_TRUE(registry.openKey(settings::kKeyPath, false));
        registry.writeInteger(settings::kHeight, width);
        registry.closeKey();
        restart();
        EXPECT_LE(Form1->frameGeometry().width(), std::max(desktop.width(), 560)) << width;
        EXPECT_LE(Form1->frameGeometry().height(), std::max(desktop.height(), 453)) << width;
        EXPECT_GE(Form1->frameGeometry().width(), 560) << width;
    }
}

TEST_F(SettingsWiringTest, MissingStatusBarValueIsReportedAndTheRestStaysApplied)
{
    writeKey(640, "ORIG", std::nullopt);
    ASSERT_TRUE(startWindows());
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains(settings::kStatusBar)) << errors().first().toStdString();
    EXPECT_EQ(Form1->frameGeometry(), QRect(40, 30, 640, 480));
    EXPECT_EQ(Form1->titleField(), "TitulEN");
    EXPECT_TRUE(Form1->statusBarShown());
}

TEST_F(SettingsWiringTest, DamagedSettingsFileIsReportedAndTheWindowStartsAsOnAFirstRun)
{
    const QString path = store::RegistryFile().filePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a settings file\n");
    file.close();
    ASSERT_TRUE(startWindows());
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains(path)) << errors().first().toStdString();
    EXPECT_EQ(Form1->frameGeometry().size(), QSize(600, 453));
    EXPECT_TRUE(inCzMode());
    EXPECT_TRUE(Form1->statusBarShown());
}
TEST_F(SettingsWiringTest, WindowsStoredOffTheDesktopComeBackWhollyOntoIt)
{
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QPoint stored : {QPoint(5000, 30), QPoint(40, 5000), QPoint(-5000, -5000), QPoint(-580, 10),
                                QPoint(desktop.right() - 100, 10)}) {
        store::RegistryFile registry;
        ASSERT_TRUE(registry.openKey(settings::kKeyPath, true));
        registry.writeInteger(settings::kLeft, stored.x());
        registry.writeInteger(settings::kTop, stored.y());
        registry.writeInteger(settings::kWidth, 600);
        registry.writeInteger(settings::kHeight, 480);
        registry.writeString(settings::kTitleMode, "CZ");
        registry.writeInteger(settings::kStatusBar, 1);
        for (const QString& window : {settings::kSearchWindow, settings::kLoanOverviewWindow}) {
            registry.writeInteger(window + " X", stored.x());
            registry.writeInteger(window + " Y", stored.y());
            registry.writeInteger(window + " šířka", 500);
            registry.writeInteger(window + " výška", 300);
        }
        registry.closeKey();
        destroyCatalogueWindows();
        ASSERT_TRUE(startWindows());
        EXPECT_TRUE(desktop.contains(Form1->frameGeometry())) << stored.x() << "," << stored.y();
        LoanOverviewForm->showAndRaise();
        EXPECT_TRUE(desktop.contains(LoanOverviewForm->frameGeometry())) << stored.x() << "," << stored.y() << " " << LoanOverviewForm->frameGeometry().x() << "," << LoanOverviewForm->frameGeometry().y() << " " << LoanOverviewForm->frameGeometry().width() << "x" << LoanOverviewForm->frameGeometry().height() << " in " << desktop.width() << "x" << desktop.height();
        LoanOverviewForm->hide();
    }
    // A window wholly on the desktop keeps its place.
    store::RegistryFile registry;
    ASSERT_TRUE(registry.openKey(settings::kKeyPath, true));
    registry.writeInteger(settings::kLeft, 25);
    registry.writeInteger(settings::kTop, 35);
    registry.writeInteger(settings::kLoanOverviewWindow + " X", 30);
    registry.writeInteger(settings::kLoanOverviewWindow + " Y", 40);
    registry.closeKey();
    destroyCatalogueWindows();
    ASSERT_TRUE(startWindows());
    EXPECT_EQ(Form1->frameGeometry().topLeft(), QPoint(25, 35));
    LoanOverviewForm->showAndRaise();
    EXPECT_EQ(LoanOverviewForm->frameGeometry().topLeft(), QPoint(30, 40));
}

TEST_F(SettingsWiringTest, AStoreIntoAWriteProtectedFolderSaysSoAndKeepsTheFile)
{
    ASSERT_TRUE(startWindows());
    DM->Uloitsouasnnastaven1Click();
    const QString file = store::RegistryFile::defaultPath();
    const QString folder = QFileInfo(file).absolutePath();
    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray before = stored.readAll();
    stored.close();
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    Form1->move(70, 80);
    // Chosen from the menu: the message reaches the default error display.
    QAction* item = DM->MainMenu->findChild<QAction*>("Uloitsouasnnastaven1");
    ASSERT_NE(item, nullptr);
    QMetaObject::invokeMethod(item, "trigger", Qt::QueuedConnection);
    QCoreApplication::processEvents();
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains("HKEY_CURRENT_USER.reg") && errors().first().contains("jen pro čtení"))
        << errors().first().toStdString();
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), before);
}

TEST_F(SettingsWiringTest, AKilledSaveLeavesTheOldSettingsOrTheNewAndTheNextSaveNothingElse)
{
    ASSERT_TRUE(startWindows());
    Form1->move(40, 30);
    DM->Uloitsouasnnastaven1Click();
    const QString folder = QFileInfo(store::RegistryFile::defaultPath()).absolutePath();
    const QString file = store::RegistryFile::defaultPath();
    const auto read = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    const QByteArray old = read();
    destroyCatalogueWindows();
    // The other program stores its own window place.
    const QStringList moveAndSave = {QDir::currentPath(), "move", "70", "80", "--", "save-settings"};
    const KillPointRun whole = runToKillPoint(SECOND_PROGRAM, moveAndSave, folder, 0);
    ASSERT_EQ(whole.exitCode, 0) << whole.output.toStdString();
    const QByteArray saved = read();
    ASSERT_NE(saved, old);
    ASSERT_FALSE(whole.calls.isEmpty());
    EXPECT_EQ(whole.calls.filter(QRegularExpression("^rename ")).size(), 1) << "the file is rewritten once per save: "
                                                                             << whole.calls.join(", ").toStdString();
    for (int at = 1; at <= whole.calls.size(); ++at) {
        const std::string point = std::to_string(at) + " " + whole.calls[at - 1].toStdString();
        QFile::remove(file);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
        f.close();
        ASSERT_TRUE(runToKillPoint(SECOND_PROGRAM, moveAndSave, folder, at).killed) << point;
        const QByteArray now = read();
        EXPECT_TRUE(now == old || now == saved) << "killed before " << point;
        ASSERT_TRUE(startWindows());
        DM->Uloitsouasnnastaven1Click();
        destroyCatalogueWindows();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"HKEY_CURRENT_USER.reg"}) << point;
    }
}

} // namespace
