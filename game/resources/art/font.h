// SPDX-License-Identifier: GPL-2.0-or-later
// The game's own 5 x 7 pixel lettering, drawn at any whole-number scale.
#pragma once

#include <functional>
#include <string_view>

namespace art {

// Calls plot(x, y) for every lit font pixel of `text` at scale `s`, starting at (x, y).
// Letters are 5 x 7 cells with one empty column between them; unknown characters are blank.
void draw_text(std::string_view text, int x, int y, int s, const std::function<void(int, int)>& plot);

// Width in pixels of `text` at scale `s`.
int text_width(std::string_view text, int s);

}  // namespace art
