// SPDX-License-Identifier: GPL-2.0-or-later
// A flat coloured panel; with ClickFilter it doubles as a button.
#pragma once

#include <QFrame>

class Panel : public QFrame {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent, quint32 bgrColour = 0);

    quint32 color() const { return colour_; }
    void setColor(quint32 bgrColour);

private:
    quint32 colour_ = 0;
};
