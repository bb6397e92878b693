// SPDX-License-Identifier: GPL-2.0-or-later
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
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && !dynamic_cast<AccentRowDelegate*>(combo->itemDelegate()))
        combo->setItemDelegate(new AccentRowDelegate(combo));
}

QSize AccentRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QFont font = index.data(Qt::FontRole).canConvert<QFont>() ? index.data(Qt::FontRole).value<QFont>() : option.font;
    size.setHeight(std::max(size.height(), accentRowHeight(QFontMetrics(font))));
    return size;
}
