// SPDX-License-Identifier: GPL-2.0-or-later
// Store and restore of the main window's settings under "\Software\Vidrola".
#include "window_settings.h"

#include "store_error.h"

#include <algorithm>
#include <cstdlib>

namespace store::settings {

void store(RegistryFile& registry, const WindowState& state) {
    registry.openKey(kKeyPath, true);
    registry.writeInteger(kLeft, state.left);
    registry.writeInteger(kTop, state.top);
    registry.writeInteger(kWidth, state.width);
    registry.writeInteger(kHeight, state.height);
    registry.writeString(kTitleMode, state.titleMode == TitleMode::CZ ? QStringLiteral("CZ") : QStringLiteral("ORIG"));
    registry.writeInteger(kStatusBar, state.statusBarShown ? 1 : 0);
    registry.closeKey();
}

Restored restore(RegistryFile& registry) {
    Restored result;
    try {
        if (!registry.openKey(kKeyPath, false))
            return result;
    } catch (const StoreError& error) {
        result.error = error.message();
        return result;
    }
    result.keyFound = true;
    try {
        const auto size = [](int value, int minimum, int fallback) {
            return value < 0 || value > kLargestSize ? fallback : std::max(value, minimum);
        };
        const auto outOfRange = [](int position) { return std::abs(qint64(position)) > kFarthestPosition; };
        // Each position is checked as soon as it is read: a missing value
        // after it must not leave an out-of-range one applied.
        const auto centre = [&result] {
            result.left.reset();
            result.top.reset();
            result.centre = true;
        };
        result.left = registry.readInteger(kLeft);
        if (outOfRange(*result.left))
            centre();
        const int top = registry.readInteger(kTop);
        if (result.centre || outOfRange(top))
            centre();
        else
            result.top = top;
        result.width = size(registry.readInteger(kWidth), kMinimumWidth, kDefaultWidth);
        result.height = size(registry.readInteger(kHeight), kMinimumHeight, kDefaultHeight);
        const QString mode = registry.valueType(kTitleMode) == RegistryFile::ValueType::None
            ? QString()
            : registry.readString(kTitleMode);
        result.titleMode = mode == QLatin1String("CZ") ? TitleMode::CZ : TitleMode::ORIG;
        result.statusBarShown = registry.readInteger(kStatusBar) != 0;
    } catch (const StoreError& error) {
        result.error = error.message();
    }
    registry.closeKey();
    return result;
}

} // namespace store::settings
