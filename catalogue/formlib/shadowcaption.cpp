// SPDX-License-Identifier: GPL-2.0-or-later
// Shadowed captions of headers and panel buttons.
#include "shadowcaption.h"

#include "formfont.h"

#include <QLabel>
#include <QWidget>

namespace {

void fitLabel(QLabel* label)
{
    label->adjustSize();
    label->resize(label->width() + 2, label->height());
}

QLabel* captionLabel(QWidget* parent, const QString& text, const QFont& font, Qt::GlobalColor colour)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    label->setContentsMargins(0, accentRoom, 0, 0);
    fitLabel(label);
    return label;
}
}

ShadowCaption ShadowCaption::make(QWidget* parent, const QString& text, const QFont& font,
                                  QPoint darkPos, QPoint lift)
{
    ShadowCaption caption;
    caption.dark = captionLabel(parent, text, font, Qt::black);
    caption.dark->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption.dark->move(darkPos);
    caption.white = captionLabel(parent, text, font, Qt::white);
    caption.white->move(darkPos - lift);
    return caption;
}

ShadowCaption ShadowCaption::centred(QWidget* parent, const QString& text, const QFont& font, QPoint lift)
{
    ShadowCaption caption = make(parent, text, font, {}, lift);
    const QSize size = caption.dark->size();
    const QPoint darkPos((parent->width() - size.width() + lift.x()) / 2,
                         (parent->height() - (size.height() - accentRoom) + lift.y()) / 2 - accentRoom);
    caption.dark->move(darkPos);
    caption.white->move(darkPos - lift);
    return caption;
}

void ShadowCaption::setText(const QString& text) const
{
    for (QLabel* label : {dark, white}) {
        label->setText(text);
        fitLabel(label);
    }
}
