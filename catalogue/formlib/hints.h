// SPDX-License-Identifier: GPL-2.0-or-later
// Hints shown in a status bar instead of pop-up tips: each widget may carry a
// hint; one without shows its parent's. HintTracker reports the hint under the mouse.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

void setHint(QWidget* widget, const QString& hint);
// The hint of widget or of its nearest ancestor that has one.
QString hintOf(const QWidget* widget);
// The part shown in the status bar: after "|" when there is one, else the whole text.
QString longHint(const QString& hint);

class HintTracker : public QObject {
    Q_OBJECT
public:
    explicit HintTracker(QObject* parent);
    QString current() const { return current_; }

signals:
    void hintChanged(const QString& hint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(const QString& hint);

    QString current_;
    quint64 crossings_ = 0;  // enter and leave events seen
};
