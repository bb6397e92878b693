// Place, size and day limit values of the catalogue's further windows.
#include "window_places.h"

#include "store_error.h"
#include "window_settings.h"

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
        const QRect frame(registry.readInteger(valueName(window, "X")), registry.readInteger(valueName(window, "Y")),
                          registry.readInteger(valueName(window, "šířka")), registry.readInteger(valueName(window, "výška")));
        if (frame.width() <= 0 || frame.height() <= 0)
            return std::nullopt;
        return frame;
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
