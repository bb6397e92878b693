// SPDX-License-Identifier: GPL-2.0-or-later
// Places of the further windows and the loan overview's day limit: kept beside
// the main window's six values without changing them, defaults when missing.
#include "registry_file.h"
#include "window_places.h"
#include "window_settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace settings = store::settings;

namespace {

class WindowPlaces : public ::testing::Test {
protected:
    QString file() const { return dir.filePath(QStringLiteral("vidrola/HKEY_CURRENT_USER.reg")); }
    QTemporaryDir dir;
};

TEST_F(WindowPlaces, PlacesAndDayLimitLiveBesideTheSixValuesWithoutChangingThem) {
    store::RegistryFile registry(file());
    EXPECT_FALSE(settings::readPlace(registry, settings::kSearchWindow).has_value()) << "no key yet";
    EXPECT_EQ(settings::readLoanDays(registry), 30);
    EXPECT_FALSE(settings::writeLoanDays(registry, 14));
    EXPECT_FALSE(settings::writePlace(registry, settings::kSearchWindow, QRect(5, 6, 620, 380)));
    EXPECT_FALSE(registry.openKey(settings::kKeyPath, false))
        << "no key is made: the next start would report the six values missing";

    settings::WindowState main;
    main.left = 10, main.top = 20, main.width = 700, main.height = 500;
    main.titleMode = settings::TitleMode::ORIG;
    main.statusBarShown = false;
    settings::store(registry, main);
    ASSERT_TRUE(settings::writePlace(registry, settings::kSearchWindow, QRect(5, 6, 620, 380)));
    ASSERT_TRUE(settings::writePlace(registry, settings::kLoanOverviewWindow, QRect(-40, 0, 640, 400)));
    ASSERT_TRUE(settings::writeLoanDays(registry, 14));

    store::RegistryFile again(file());
    EXPECT_EQ(settings::readPlace(again, settings::kSearchWindow), QRect(5, 6, 620, 380));
    EXPECT_EQ(settings::readPlace(again, settings::kLoanOverviewWindow), QRect(-40, 0, 640, 400));
    EXPECT_EQ(settings::readLoanDays(again), 14);
    const settings::Restored restored = settings::restore(again);
    EXPECT_TRUE(restored.error.isEmpty()) << restored.error.toStdString();
    EXPECT_EQ(restored.left, 10);
    EXPECT_EQ(restored.width, 700);
    EXPECT_EQ(restored.titleMode, settings::TitleMode::ORIG);
    EXPECT_EQ(restored.statusBarShown, false);
}

TEST_F(WindowPlaces, DamagedOrPartialValuesGiveTheDefaults) {
    store::RegistryFile registry(file());
    ASSERT_TRUE(registry.openKey(settings::kKeyPath, true));
    registry.writeInteger(settings::kSearchWindow + " X", 5);  // the other three are missing
    registry.writeString(settings::kLoanDays, "30");           // another type
    registry.closeKey();
    EXPECT_FALSE(settings::readPlace(registry, settings::kSearchWindow).has_value());
    EXPECT_EQ(settings::readLoanDays(registry), 30);
    // Four numbers, not a QRect: a QRect of such values overflows.
    const int big = 0x7fffffff;
    const struct {
        int x, y, width, height;
    } outOfRange[] = {{big, 16, 256, 256}, {0, -32001, 256, 256}, {0, 0, 16385, 100}, {0, 0, 100, 0}};
    for (const auto& stored : outOfRange) {
        ASSERT_TRUE(registry.openKey(settings::kKeyPath, false));
        registry.writeInteger(settings::kSearchWindow + " X", stored.x);
        registry.writeInteger(settings::kSearchWindow + " Y", stored.y);
        registry.writeInteger(settings::kSearchWindow + " šířka", stored.width);
        registry.writeInteger(settings::kSearchWindow + " výška", stored.height);
        registry.closeKey();
        EXPECT_FALSE(settings::readPlace(registry, settings::kSearchWindow).has_value()) << stored.x << "," << stored.y;
    }
    for (const int days : {0, -5, 10000}) {
        ASSERT_TRUE(registry.openKey(settings::kKeyPath, false));
        registry.deleteValue(settings::kLoanDays);
        registry.writeInteger(settings::kLoanDays, days);
        registry.closeKey();
        EXPECT_EQ(settings::readLoanDays(registry), 30) << days;
    }
}

} // namespace
