// SPDX-License-Identifier: GPL-2.0-or-later
// Saved window settings: the settings file, store and every restore path.
#include "file_size_limit.h"
#include "registry_file.h"
#include "store_error.h"
#include "window_settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using store::RegistryFile;
using store::StoreError;
namespace settings = store::settings;
using settings::TitleMode;

namespace {

class Settings : public ::testing::Test {
protected:
    QString file() const { return dir.filePath(QStringLiteral("vidrola/HKEY_CURRENT_USER.reg")); }
    void storeState(const settings::WindowState& state) {
        RegistryFile registry(file());
        settings::store(registry, state);
    }
    settings::Restored restore() {
        RegistryFile registry(file());
        return settings::restore(registry);
    }
    QString text() const {
        QFile f(file());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }
    void writeText(const QString& text) {
        QDir().mkpath(QFileInfo(file()).absolutePath());
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }
    void editValue(void (*change)(RegistryFile&)) {
        RegistryFile registry(file());
        ASSERT_TRUE(registry.openKey(settings::kKeyPath, false));
        change(registry);
        registry.closeKey();
    }

    QTemporaryDir dir;
    const settings::WindowState stored{-8, 40, 700, 500, TitleMode::ORIG, false};
};

TEST_F(Settings, DefaultPathFollowsXdgConfigHome) {
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    EXPECT_EQ(RegistryFile::defaultPath(), file());
}

TEST_F(Settings, FirstRunFindsNoKey) {
    const settings::Restored r = restore();
    EXPECT_FALSE(r.keyFound);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_FALSE(r.left || r.width || r.titleMode || r.statusBarShown);
    EXPECT_FALSE(QFile::exists(file()));  // restoring creates nothing
}

TEST_F(Settings, StoredValuesComeBackWithTheirNamesAndTypes) {
    storeState(stored);
    const QString t = text();
    EXPECT_TRUE(t.contains(QStringLiteral("[HKEY_CURRENT_USER\\Software\\Vidrola]")));
    EXPECT_TRUE(t.contains(QStringLiteral("\"Pozice okna X\"=dword:fffffff8")));
    EXPECT_TRUE(t.contains(QStringLiteral("\"Velikost okna Y\"=dword:000001f4")));
    EXPECT_TRUE(t.contains(QStringLiteral("\"Režim titulů filmů\"=\"ORIG\"")));
    EXPECT_TRUE(t.contains(QStringLiteral("\"Stavový rádek\"=dword:00000000")));

    const settings::Restored r = restore();
    EXPECT_TRUE(r.keyFound);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(*r.left, -8);
    EXPECT_EQ(*r.top, 40);
    EXPECT_EQ(*r.width, 700);
    EXPECT_EQ(*r.height, 500);
    EXPECT_EQ(*r.titleMode, TitleMode::ORIG);
    EXPECT_FALSE(*r.statusBarShown);

    storeState({10, 20, 600, 453, TitleMode::CZ, true});  // each store overwrites all six
    const settings::Restored again = restore();
    EXPECT_EQ(*again.titleMode, TitleMode::CZ);
    EXPECT_TRUE(*again.statusBarShown);
    EXPECT_EQ(*again.left, 10);
}

TEST_F(Settings, OnlyExactlyCzSelectsCzMode) {
    storeState(stored);
    for (const auto& [value, mode] : {std::pair{"CZ", TitleMode::CZ}, std::pair{"cz", TitleMode::ORIG},
                                      std::pair{"X", TitleMode::ORIG}, std::pair{"", TitleMode::ORIG}}) {
        RegistryFile registry(file());
        ASSERT_TRUE(registry.openKey(settings::kKeyPath, false));
        registry.writeString(settings::kTitleMode, QString::fromLatin1(value));
        registry.closeKey();
        EXPECT_EQ(*restore().titleMode, mode) << value;
    }
    editValue([](RegistryFile& r) { r.deleteValue(settings::kTitleMode); });
    const settings::Restored r = restore();
    EXPECT_EQ(*r.titleMode, TitleMode::ORIG);  // a missing text reads empty, without an error
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_FALSE(*r.statusBarShown);
}

TEST_F(Settings, MissingValueStopsTheRestoreThereAndNamesIt) {
    storeState(stored);
    editValue([](RegistryFile& r) { r.deleteValue(settings::kStatusBar); });
    const settings::Restored r = restore();
    EXPECT_TRUE(r.error.contains(QStringLiteral("„Stavový rádek“"))) << r.error.toStdString();
    EXPECT_EQ(*r.left, -8);
    EXPECT_EQ(*r.height, 500);
    EXPECT_EQ(*r.titleMode, TitleMode::ORIG);
    EXPECT_FALSE(r.statusBarShown.has_value());  // stays as designed: shown
}

TEST_F(Settings, ValueOfAnotherTypeStopsTheRestoreThereAndNamesIt) {
    storeState(stored);
    editValue([](RegistryFile& r) { r.writeString(settings::kTop, QStringLiteral("40")); });
    settings::Restored r = restore();
    EXPECT_TRUE(r.error.contains(QStringLiteral("„Pozice okna Y“"))) << r.error.toStdString();
    EXPECT_EQ(*r.left, -8);
    EXPECT_FALSE(r.top || r.width || r.height || r.titleMode || r.statusBarShown);

    storeState(stored);
    editValue([](RegistryFile& r) { r.writeInteger(settings::kTitleMode, 1); });
    r = restore();
    EXPECT_TRUE(r.error.contains(QStringLiteral("„Režim titulů filmů“"))) << r.error.toStdString();
    EXPECT_EQ(*r.height, 500);
    EXPECT_FALSE(r.titleMode.has_value());
}

TEST_F(Settings, SizeIsRaisedToTheMinimum) {
    storeState({0, 0, 300, 100, TitleMode::CZ, true});
    const settings::Restored r = restore();
    EXPECT_EQ(*r.width, settings::kMinimumWidth);
    EXPECT_EQ(*r.height, settings::kMinimumHeight);
}

TEST_F(Settings, ValuesOutOfRangeFallBackToTheDefaults) {
    struct Case {
        settings::WindowState state;
        std::optional<int> left, top;
        int width, height;
        bool centre;
    };
    const int big = 0x7fffffff;
    const Case cases[] = {
        {{10, 20, big, big, TitleMode::CZ, true}, 10, 20, settings::kDefaultWidth, settings::kDefaultHeight, false},
        {{10, 20, -5, 700, TitleMode::CZ, true}, 10, 20, settings::kDefaultWidth, 700, false},
        {{10, 20, 16384, 16385, TitleMode::CZ, true}, 10, 20, 16384, settings::kDefaultHeight, false},
        {{big, 20, 800, 600, TitleMode::CZ, true}, std::nullopt, std::nullopt, 800, 600, true},
        {{0, -big - 1, 800, 600, TitleMode::CZ, true}, std::nullopt, std::nullopt, 800, 600, true},
        {{-32000, 32000, 800, 600, TitleMode::CZ, true}, -32000, 32000, 800, 600, false},
    };
    for (const Case& c : cases) {
        storeState(c.state);
        const settings::Restored r = restore();
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(r.left, c.left) << c.state.left;
        EXPECT_EQ(r.top, c.top) << c.state.top;
        EXPECT_EQ(r.width, c.width) << c.state.width;
        EXPECT_EQ(r.height, c.height) << c.state.height;
        EXPECT_EQ(r.centre, c.centre) << c.state.left << "," << c.state.top;
        EXPECT_EQ(r.statusBarShown, true);  // the values after them are still read
    }
}

TEST_F(Settings, PositionOutOfRangeIsDroppedWhenTheNextValueIsMissing) {
    storeState({0x10000078, 20, 800, 600, TitleMode::CZ, true});
    editValue([](RegistryFile& r) { r.deleteValue(settings::kTop); });
    const settings::Restored r = restore();
    EXPECT_TRUE(r.error.contains(QStringLiteral("„Pozice okna Y“"))) << r.error.toStdString();
    EXPECT_FALSE(r.left || r.top);
    EXPECT_TRUE(r.centre);
}

TEST_F(Settings, DamagedFileIsReportedKeptAndReplacedOnStore) {
    writeText(QStringLiteral("this is not a settings file\n\"Pozice"));
    settings::Restored r = restore();
    EXPECT_FALSE(r.keyFound);
    EXPECT_TRUE(r.error.contains(file())) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QStringLiteral("poškozený")));
    EXPECT_TRUE(text().startsWith(QStringLiteral("this is not")));  // restore changes nothing

    storeState(stored);
    EXPECT_TRUE(QFile::exists(file() + QStringLiteral(".damaged")));
    r = restore();
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(*r.width, 700);
}

TEST_F(Settings, FileOverOneMegabyteCountsAsDamaged) {
    storeState(stored);
    QFile big(file());
    ASSERT_TRUE(big.resize((1 << 20) + 1));
    settings::Restored r = restore();
    EXPECT_FALSE(r.keyFound);
    EXPECT_TRUE(r.error.contains(QStringLiteral("větší než 1 MiB"))) << r.error.toStdString();

    storeState(stored);
    EXPECT_EQ(QFile(file() + QStringLiteral(".damaged")).size(), (1 << 20) + 1);
    r = restore();
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(*r.width, 700);
}

TEST_F(Settings, OtherKeysAndValuesOfTheFileSurviveAStore) {
    writeText(QStringLiteral("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Jiny]\n"
                             "\"Cesta\"=\"C:\\\\data \\\"x\\\"\"\n\"Binarni\"=hex:01,02\n"));
    storeState(stored);
    const QString t = text();
    EXPECT_TRUE(t.contains(QStringLiteral("\"Cesta\"=\"C:\\\\data \\\"x\\\"\"")));
    EXPECT_TRUE(t.contains(QStringLiteral("\"Binarni\"=hex:01,02")));
    RegistryFile registry(file());
    ASSERT_TRUE(registry.openKey(QStringLiteral("\\software\\jiny"), false));
    EXPECT_EQ(registry.readString(QStringLiteral("cesta")), QStringLiteral("C:\\data \"x\""));
    EXPECT_THROW(registry.readInteger(QStringLiteral("Binarni")), StoreError);
}

TEST_F(Settings, AStoreWritesTheFileOnceWhenTheKeyCloses) {
    storeState(stored);
    const QString before = text();
    RegistryFile registry(file());
    ASSERT_TRUE(registry.openKey(settings::kKeyPath, false));
    registry.writeInteger(settings::kLeft, 1);
    registry.writeString(settings::kTitleMode, QStringLiteral("CZ"));
    registry.deleteValue(settings::kStatusBar);
    EXPECT_EQ(text(), before) << "nothing is written before the key closes";
    registry.closeKey();
    const QString after = text();
    EXPECT_TRUE(after.contains(QStringLiteral("\"Pozice okna X\"=dword:00000001")) && after.contains(QStringLiteral("=\"CZ\""))
                && !after.contains(settings::kStatusBar))
        << after.toStdString();
}

TEST_F(Settings, AStoreThatCannotWriteNamesTheFileAndItsReasonAndKeepsTheFile) {
    const QString folder = QFileInfo(file()).absolutePath();
    const struct {
        const char* name;
        void (*arrange)(const QString& file);
        const char* reason;
    } cases[] = {
        {"read-only folder", [](const QString& f) { QFile::setPermissions(QFileInfo(f).absolutePath(), QFileDevice::ReadOwner | QFileDevice::ExeOwner); },
         "je jen pro čtení"},
        {"full disk", nullptr, "soubor by byl větší, než systém dovoluje"},
        {"write-protected file", [](const QString& f) { QFile::setPermissions(f, QFileDevice::ReadOwner); },
         "soubor je jen pro čtení"},
    };
    for (const auto& c : cases) {
        storeState(stored);
        if (c.arrange)
            c.arrange(file());
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const QString old = text();
        try {
            const FileSizeLimit limit(c.arrange ? RLIM_INFINITY : 50);
            storeState({1, 2, 800, 600, TitleMode::CZ, true});
            ADD_FAILURE() << c.name << ": stored";
        } catch (const StoreError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("HKEY_CURRENT_USER.reg")) && e.message().contains(QString::fromUtf8(c.reason)))
                << c.name << ": " << e.message().toStdString();
        }
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(text(), old) << c.name;
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before) << c.name;
        QDir(folder).removeRecursively();
    }
    // A settings file that cannot even get its folder says so too.
    writeText(QString());
    RegistryFile under(file() + QStringLiteral("/under-a-file.reg"));
    EXPECT_THROW(settings::store(under, stored), StoreError);
}

} // namespace
