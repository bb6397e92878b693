// SPDX-License-Identifier: GPL-2.0-or-later
// Saved settings of the main window: store on command, restore while the
// window is created, with the value names and types of the key "\Software\Vidrola".
#pragma once

#include "registry_file.h"

#include <QString>
#include <optional>

namespace store::settings {

inline const QString kKeyPath = QStringLiteral("\\Software\\Vidrola");
inline const QString kLeft = QStringLiteral("Pozice okna X");
inline const QString kTop = QStringLiteral("Pozice okna Y");
inline const QString kWidth = QStringLiteral("Velikost okna X");
inline const QString kHeight = QStringLiteral("Velikost okna Y");
inline const QString kTitleMode = QStringLiteral("Režim titulů filmů");
inline const QString kStatusBar = QStringLiteral("Stavový rádek");

inline constexpr int kDefaultWidth = 600;   // outer size without a stored key
inline constexpr int kDefaultHeight = 453;
inline constexpr int kMinimumWidth = 560;   // the window's minimum outer size
inline constexpr int kMinimumHeight = 453;
// Stored values beyond these are no sizes or positions of a real desktop.
inline constexpr int kLargestSize = 16384;
inline constexpr int kFarthestPosition = 32000;

enum class TitleMode { CZ, ORIG };

struct WindowState {
    int left = 0, top = 0, width = 0, height = 0;  // outer frame, screen pixels
    TitleMode titleMode = TitleMode::CZ;
    bool statusBarShown = true;
};

// Writes the six values in order, to the file at once. A settings file that
// cannot be read or written throws StoreError naming it and the reason; the
// file then stays as it was.
void store(RegistryFile& registry, const WindowState& state);

struct Restored {
    bool keyFound = false;  // false: 600 x 453 centred, design mode and status bar
    // Values read before an error; unset ones keep the system's placement or
    // the design state. Width and height are raised to the minimum size; a
    // size out of range reads as the default size, a position out of range
    // as none (the window is centred).
    std::optional<int> left, top, width, height;
    bool centre = false;  // a stored position was out of range
    std::optional<TitleMode> titleMode;  // missing text value reads as "" = ORIG
    std::optional<bool> statusBarShown;
    QString error;  // empty, or the message naming the value (or damaged file)
};

// Reads in order and stops at the first missing value or value of another
// type (the title mode text may be missing). Never throws.
Restored restore(RegistryFile& registry);

} // namespace store::settings
