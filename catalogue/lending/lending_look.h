// SPDX-License-Identifier: GPL-2.0-or-later
// Colours and the panel buttons shared by the lending dialogs (0x00BBGGRR).
#pragma once

#include <QRect>
#include <QString>
#include <functional>
#include <QtGlobal>

class Panel;
class QDialog;
class QLabel;
class QObject;
class QWidget;

namespace lendinglook {
constexpr quint32 headerColour = 11103544;
constexpr quint32 massHeaderColour = 9527343;
constexpr quint32 bodyColour = 14861737;
constexpr quint32 buttonColour = 10912842;
constexpr quint32 buttonTextColour = 16509394;
constexpr quint32 frameColour = 2960685;

// A steel-blue panel with a centred bold caption in pale blue; a single click
// on either runs `clicked`. The caption label is returned through `caption`.
Panel* button(QWidget* parent, const QRect& geometry, const QString& text, QLabel** caption,
              QObject* receiver, std::function<void()> clicked);
// A plain label in the dialogs' 11-pixel font.
QLabel* label(QWidget* parent, const QString& text, const QRect& geometry, bool bold = false,
              Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter);
// Centres a dialog over the main window (or the screen when there is none).
void centreOverMainWindow(QDialog* dialog);
}
