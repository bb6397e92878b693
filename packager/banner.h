// SPDX-License-Identifier: GPL-2.0-or-later
// The banner pictures of the two machines, drawn with QPainter at 294 x 183.
#pragma once

#include <QFont>
#include <QPixmap>

QPixmap drawZxBanner();
QPixmap drawPmdBanner();

// DejaVu Sans, antialiased, at a pixel size.
QFont bannerFont(int pixels, bool bold = false);
