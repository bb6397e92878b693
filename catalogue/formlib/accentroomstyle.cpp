// Fusion with room above and below the text of list rows and menu items.
#include "accentroomstyle.h"

#include "formfont.h"

#include <QStyleFactory>

AccentRoomStyle::AccentRoomStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

QSize AccentRoomStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                        const QWidget* widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_ItemViewItem || type == CT_MenuItem)
        result.setHeight(std::max(result.height(), accentRowHeight(option->fontMetrics)));
    return result;
}
