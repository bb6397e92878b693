// SPDX-License-Identifier: GPL-2.0-or-later
// The catalogue's widget style: Fusion with the rows of lists, drop-downs and
// menus tall enough for Czech capitals, whose carons and acutes rise above
// the font's ascent and were cut off by rows as tall as the font.
#pragma once

#include <QProxyStyle>
#include <QStyledItemDelegate>

// A list row at least accentRowHeight() tall, for lists that size their rows
// by their delegate (drop-down lists).
class AccentRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class AccentRoomStyle : public QProxyStyle {
public:
    AccentRoomStyle();
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    // Drop-down lists draw their rows through the style, so they get the room too.
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
};
