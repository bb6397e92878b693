// SPDX-License-Identifier: GPL-2.0-or-later
// Status bar panels: sunken text cells laid out left to right.
#include "statusbar.h"

#include <QHBoxLayout>
#include <QLabel>

StatusBar::StatusBar(QWidget* parent, int panelCount) : QWidget(parent)
{
    setFixedHeight(19);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(2);
    for (int i = 0; i < panelCount; ++i) {
        auto* panel = new QLabel(this);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setFixedWidth(50);
        panel->setTextFormat(Qt::PlainText);
        layout->addWidget(panel);
        panels_.push_back(panel);
    }
    layout->addStretch(1);
}

QString StatusBar::text(int panel) const { return panels_.at(panel)->text(); }

void StatusBar::setText(int panel, const QString& text) { panels_.at(panel)->setText(text); }

int StatusBar::panelWidth(int panel) const { return panels_.at(panel)->width(); }

void StatusBar::setPanelWidth(int panel, int width) { panels_.at(panel)->setFixedWidth(qMax(0, width)); }
