// Fusion with room above and below the text of list rows and menu items.
#include "accentroomstyle.h"

#include "formfont.h"

#include <QComboBox>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <algorithm>

AccentRoomStyle::AccentRoomStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

QSize AccentRoomStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                        const QWidget* widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (option && (type == CT_ItemViewItem || type == CT_MenuItem))
        result.setHeight(std::max(result.height(), accentRowHeight(option->fontMetrics)));
    return result;
}

void AccentRoomStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && !qobject_cast<QStyledItemDelegate*>(combo->itemDelegate()))
        combo->setItemDelegate(new QStyledItemDelegate(combo));
}
