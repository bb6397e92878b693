// SPDX-License-Identifier: GPL-2.0-or-later
// A caption drawn twice: a dark label and, on top of it and moved by an offset,
// a transparent white one that alone reacts to the mouse.
#pragma once

#include <QFont>
#include <QPoint>
#include <QString>

class QLabel;
class QWidget;

struct ShadowCaption {
    QLabel* dark = nullptr;
    QLabel* white = nullptr;

    // darkPos is the dark label's top left; the white one stands at darkPos - lift.
    static ShadowCaption make(QWidget* parent, const QString& text, const QFont& font,
                              QPoint darkPos, QPoint lift);
    // Centres the pair on its parent (lift kept between them).
    static ShadowCaption centred(QWidget* parent, const QString& text, const QFont& font, QPoint lift);

    void setText(const QString& text) const;
};
