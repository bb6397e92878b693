// SPDX-License-Identifier: GPL-2.0-or-later
// Status bar hints: a widget property looked up through the parent chain.
#include "hints.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace {
const char* const hintProperty = "formHint";
}

void setHint(QWidget* widget, const QString& hint)
{
    widget->setProperty(hintProperty, hint);
}

QString hintOf(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        const QString hint = widget->property(hintProperty).toString();
        if (!hint.isEmpty())
            return hint;
    }
    return {};
}

QString longHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf('|');
    return bar < 0 ? hint : hint.mid(bar + 1);
}

HintTracker::HintTracker(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool HintTracker::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Enter) {
        ++crossings_;
        show(hintOf(widget));
    } else if (event->type() == QEvent::Leave) {
        // Going back from a child to its parent sends the parent no Enter: when no
        // Enter follows this Leave, the mouse is on the parent.
        const quint64 seen = ++crossings_;
        const QPointer<QWidget> parent = widget->parentWidget();
        QTimer::singleShot(0, this, [this, seen, parent] {
            if (crossings_ == seen)
                show(hintOf(parent));
        });
    }
    return QObject::eventFilter(watched, event);
}

void HintTracker::show(const QString& hint)
{
    if (hint == current_)
        return;
    current_ = hint;
    emit hintChanged(hint);
}
