// Saved window settings as the main window restores them and the menu stores them.
#include "catalogue_fixture.h"

#include "datamodule.h"
#include "form1.h"
#include "form1colours.h"
#include "formlib/dbgrid.h"
#include "formlib/panel.h"
#include "registry_file.h"
#include "startup.h"
#include "window_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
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
TEST_F(SettingsWiringTest, WindowStoredOffTheScreenComesBackWithItsTitleBar)
{
    for (const QPoint stored : {QPoint(5000, 30), QPoint(40, 5000), QPoint(-5000, -5000), QPoint(-580, 10)}) {
        store::RegistryFile registry;
        ASSERT_TRUE(registry.openKey(settings::kKeyPath, true));
        registry.writeInteger(settings::kLeft, stored.x());
        registry.writeInteger(settings::kTop, stored.y());
        registry.writeInteger(settings::kWidth, 600);
        registry.writeInteger(settings::kHeight, 480);
        registry.writeString(settings::kTitleMode, "CZ");
        registry.writeInteger(settings::kStatusBar, 1);
        registry.closeKey();
        destroyCatalogueWindows();
        ASSERT_TRUE(startWindows());
        const QRect screen = Form1->screen()->availableGeometry();
        const QRect titleBar(Form1->frameGeometry().topLeft(), QSize(Form1->frameGeometry().width(), 20));
        const QRect shown = screen.intersected(titleBar);
        EXPECT_GE(shown.width(), 100) << stored.x() << "," << stored.y();
        EXPECT_EQ(shown.height(), 20) << stored.x() << "," << stored.y();
    }
    // A window wholly on the screen keeps its place.
    store::RegistryFile registry;
    ASSERT_TRUE(registry.openKey(settings::kKeyPath, true));
    registry.writeInteger(settings::kLeft, 25);
    registry.writeInteger(settings::kTop, 35);
    registry.closeKey();
    destroyCatalogueWindows();
    ASSERT_TRUE(startWindows());
    EXPECT_EQ(Form1->frameGeometry().topLeft(), QPoint(25, 35));
}
}
