// SPDX-License-Identifier: GPL-2.0-or-later
// A status bar of text panels with fixed widths, as the main window uses it.
#pragma once

#include <QWidget>
#include <vector>

class QLabel;

class StatusBar : public QWidget {
    Q_OBJECT
public:
    StatusBar(QWidget* parent, int panelCount);

    int panelCount() const { return int(panels_.size()); }
    QString text(int panel) const;
    void setText(int panel, const QString& text);
    int panelWidth(int panel) const;
    void setPanelWidth(int panel, int width);

private:
    std::vector<QLabel*> panels_;
};
