// SPDX-License-Identifier: GPL-2.0-or-later
// Panel buttons, labels and placement of the lending dialogs.
#include "lending_look.h"

#include "bgrcolor.h"
#include "clickfilter.h"
#include "formfont.h"
#include "mainform.h"
#include "panel.h"

#include <QDialog>
#include <QLabel>

namespace lendinglook {

Panel* button(QWidget* parent, const QRect& geometry, const QString& text, QLabel** caption,
              QObject* receiver, std::function<void()> clicked)
{
    auto* panel = new Panel(parent, buttonColour);
    panel->setGeometry(geometry);
    auto* l = new QLabel(text, panel);
    l->setFont(formFont(11, true));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(panel->rect());
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, bgrColor(buttonTextColour));
    l->setPalette(pal);
    for (QWidget* target : {static_cast<QWidget*>(panel), static_cast<QWidget*>(l)})
        QObject::connect(ClickFilter::on(target), &ClickFilter::clicked, receiver, clicked);
    if (caption)
        *caption = l;
    return panel;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& geometry, bool bold, Qt::Alignment align)
{
    auto* l = new QLabel(text, parent);
    l->setFont(formFont(11, bold));
    l->setGeometry(geometry);
    l->setAlignment(align);
    return l;
}

void centreOverMainWindow(QDialog* dialog)
{
    const QRect over = mainFormFrame();
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(over.center());
    dialog->move(frame.topLeft());
}

} // namespace lendinglook
