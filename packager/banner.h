// The banner pictures of the two machines, drawn with QPainter at 294 x 183.
#pragma once

#include <QPixmap>

QPixmap drawZxBanner();
QPixmap drawPmdBanner();
