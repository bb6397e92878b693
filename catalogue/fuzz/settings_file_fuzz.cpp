// SPDX-License-Identifier: GPL-2.0-or-later
// libFuzzer target: arbitrary bytes as the settings file, read as the catalogue
// reads it: the main window's six values at start, the other windows' places
// and the loan overview's limit. What restore hands the window must lie in
// the ranges it promises, and a file it read whole must, once the settings
// are stored into it, read back the same.
#include "input_file.h"
#include "registry_file.h"
#include "store_error.h"
#include "window_places.h"
#include "window_settings.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace store::settings;

const InputFile input(QStringLiteral("HKEY_CURRENT_USER.reg"));

void checkRanges(const Restored& restored)
{
    const auto within = [](const std::optional<int>& value, int low, int high) {
        return !value || (*value >= low && *value <= high);
    };
    if (!within(restored.left, -kFarthestPosition, kFarthestPosition)
        || !within(restored.top, -kFarthestPosition, kFarthestPosition)
        || !within(restored.width, kMinimumWidth, kLargestSize)
        || !within(restored.height, kMinimumHeight, kLargestSize) || (restored.left && restored.centre))
        std::abort();
}

bool sameState(const Restored& a, const Restored& b)
{
    return a.keyFound == b.keyFound && a.left == b.left && a.top == b.top && a.width == b.width
        && a.height == b.height && a.centre == b.centre && a.titleMode == b.titleMode
        && a.statusBarShown == b.statusBarShown && a.error == b.error;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    store::RegistryFile registry(input.write(data, size));
    const Restored restored = restore(registry);
    checkRanges(restored);
    const int days = readLoanDays(registry);
    if (days < 1 || days > 9999)
        std::abort();
    const std::optional<QRect> place = readPlace(registry, kSearchWindow);
    readPlace(registry, kLoanOverviewWindow);
    if (!restored.keyFound || !restored.error.isEmpty())
        return 0;

    const WindowState state{restored.left.value_or(0), restored.top.value_or(0), *restored.width, *restored.height,
                            *restored.titleMode, *restored.statusBarShown};
    try {
        store::settings::store(registry, state);
    } catch (const store::StoreError&) {
        std::abort();  // the file is ours and was just read
    }
    store::RegistryFile again(input.path());
    Restored reread = restore(again);
    if (restored.centre) {
        // Stored as 0, 0: the out-of-range position is not written back.
        reread.left.reset();
        reread.top.reset();
        reread.centre = true;
    }
    if (!sameState(restored, reread) || readLoanDays(again) != days || readPlace(again, kSearchWindow) != place)
        std::abort();
    return 0;
}
