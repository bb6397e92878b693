// SPDX-License-Identifier: GPL-2.0-or-later
// Click and double-click signals for panels and labels used as buttons.
#include "clickfilter.h"

#include <QMouseEvent>
#include <QWidget>

ClickFilter::ClickFilter(QWidget* widget) : QObject(widget)
{
    widget->installEventFilter(this);
}

ClickFilter* ClickFilter::on(QWidget* widget)
{
    if (auto* existing = widget->findChild<ClickFilter*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new ClickFilter(widget);
}

bool ClickFilter::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            pressed_ = true;
            afterDoubleClick_ = false;
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            pressed_ = false;
            afterDoubleClick_ = true;
            emit doubleClicked();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        const bool click = pressed_ && !afterDoubleClick_ && widget->rect().contains(mouse->position().toPoint());
        pressed_ = false;
        afterDoubleClick_ = false;
        if (click)
            emit clicked();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
