// SPDX-License-Identifier: GPL-2.0-or-later
// Character-grid drawings used for sprites, items and small ornaments.
#include "pictures.h"

namespace pictures {

void stamp(art::Image& img, int x, int y, const std::vector<std::string_view>& rows, const Legend& legend)
{
    for (size_t j = 0; j < rows.size(); ++j)
        for (size_t i = 0; i < rows[j].size(); ++i) {
            auto it = legend.find(rows[j][i]);
            if (it != legend.end())
                img.set(x + static_cast<int>(i), y + static_cast<int>(j), it->second);
        }
}

void stamp_mask(art::IndexImage& img, int x, int y, const std::vector<std::string_view>& rows, uint8_t value)
{
    for (size_t j = 0; j < rows.size(); ++j)
        for (size_t i = 0; i < rows[j].size(); ++i)
            if (rows[j][i] != '.' && rows[j][i] != ' ')
                img.set(x + static_cast<int>(i), y + static_cast<int>(j), value);
}

}  // namespace pictures
