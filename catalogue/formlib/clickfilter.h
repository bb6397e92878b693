// SPDX-License-Identifier: GPL-2.0-or-later
// Turns mouse clicks on any widget into click and double-click signals with the
// form library's rule: the second press of a double-click is no click.
#pragma once

#include <QObject>

class QWidget;

class ClickFilter : public QObject {
    Q_OBJECT
public:
    // The filter installed on widget (made on first use, owned by the widget).
    static ClickFilter* on(QWidget* widget);

signals:
    void clicked();
    void doubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ClickFilter(QWidget* widget);
    bool pressed_ = false;
    bool afterDoubleClick_ = false;
};
