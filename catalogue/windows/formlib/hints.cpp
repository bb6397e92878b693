// Status bar hints: a widget property looked up through the parent chain.
#include "hints.h"

#include <QApplication>
#include <QEvent>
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
    if (event->type() == QEvent::Enter && watched->isWidgetType()) {
        const QString hint = hintOf(static_cast<QWidget*>(watched));
        if (hint != current_) {
            current_ = hint;
            emit hintChanged(hint);
        }
    }
    return QObject::eventFilter(watched, event);
}
