// Store and restore of the main window's settings under "\Software\Vidrola".
#include "window_settings.h"

#include "store_error.h"

#include <algorithm>

namespace store::settings {

void store(RegistryFile& registry, const WindowState& state) {
    try {
        if (!registry.openKey(kKeyPath, true))
            return;
    } catch (const StoreError&) {
        return;
    }
    try {
        registry.writeInteger(kLeft, state.left);
        registry.writeInteger(kTop, state.top);
        registry.writeInteger(kWidth, state.width);
        registry.writeInteger(kHeight, state.height);
        registry.writeString(kTitleMode, state.titleMode == TitleMode::CZ ? QStringLiteral("CZ") : QStringLiteral("ORIG"));
        registry.writeInteger(kStatusBar, state.statusBarShown ? 1 : 0);
    } catch (const StoreError&) {
        registry.closeKey();
        throw;
    }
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
        result.left = registry.readInteger(kLeft);
        result.top = registry.readInteger(kTop);
        result.width = std::max(registry.readInteger(kWidth), kMinimumWidth);
        result.height = std::max(registry.readInteger(kHeight), kMinimumHeight);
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
