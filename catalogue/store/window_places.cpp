// SPDX-License-Identifier: GPL-2.0-or-later
// Place, size and day limit values of the catalogue's further windows.
#include "window_places.h"

#include "store_error.h"
#include "window_settings.h"

#include <cstdlib>

namespace store::settings {
namespace {

QString valueName(const QString& window, const char* part) { return window + QLatin1Char(' ') + QString::fromUtf8(part); }

// Runs `body` on the open key; a missing key or a store error gives `fallback`.
template <class T, class Body>
T withKey(RegistryFile& registry, bool create, T fallback, Body body) {
    try {
        if (!registry.openKey(kKeyPath, create))
            return fallback;
        T result = body();
        registry.closeKey();
        return result;
    } catch (const StoreError&) {
        registry.closeKey();
        return fallback;
    }
}

} // namespace

std::optional<QRect> readPlace(RegistryFile& registry, const QString& window) {
    return withKey<std::optional<QRect>>(registry, false, std::nullopt, [&]() -> std::optional<QRect> {
        const qint64 x = registry.readInteger(valueName(window, "X")), y = registry.readInteger(valueName(window, "Y"));
        const int width = registry.readInteger(valueName(window, "šířka"));
        const int height = registry.readInteger(valueName(window, "výška"));
        const auto size = [](int value) { return value > 0 && value <= kLargestSize; };
        if (std::abs(x) > kFarthestPosition || std::abs(y) > kFarthestPosition || !size(width) || !size(height))
            return std::nullopt;
        return QRect(int(x), int(y), width, height);
    });
}

bool writePlace(RegistryFile& registry, const QString& window, const QRect& frame) {
    return withKey(registry, false, false, [&] {
        registry.writeInteger(valueName(window, "X"), frame.x());
        registry.writeInteger(valueName(window, "Y"), frame.y());
        registry.writeInteger(valueName(window, "šířka"), frame.width());
        registry.writeInteger(valueName(window, "výška"), frame.height());
        return true;
    });
}

int readLoanDays(RegistryFile& registry) {
    return withKey(registry, false, kDefaultLoanDays, [&] {
        const int days = registry.readInteger(kLoanDays);
        return days >= 1 && days <= 9999 ? days : kDefaultLoanDays;
    });
}

bool writeLoanDays(RegistryFile& registry, int days) {
    return withKey(registry, false, false, [&] {
        registry.writeInteger(kLoanDays, days);
        return true;
    });
}

} // namespace store::settings
