// SPDX-License-Identifier: GPL-2.0-or-later
// Borderless dialogs of the catalogue: frame, header, body and rounded buttons.
#include "presetdialog.h"

#include "bgrcolor.h"
#include "clickfilter.h"
#include "form1.h"
#include "form1colours.h"
#include "formbackground.h"
#include "formfont.h"
#include "panel.h"
#include "shadowcaption.h"

#include <QLabel>
#include <QPainter>

namespace {
constexpr int kFrame = 5;
constexpr int kHeaderHeight = 21;

// A small rounded rectangle in the button colour, drawn over its parent's colour.
class RoundButton : public QWidget {
public:
    explicit RoundButton(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(bgrColor(form1colour::frame), 1));
        p.setBrush(bgrColor(form1colour::button));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    }
};
}

PresetDialog::PresetDialog(QWidget* parent, const char* objectName, const QString& title, QSize clientSize)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(objectName);
    setWindowTitle(title);
    setModal(true);
    setFixedSize(clientSize);
    setFont(formFont(11));
    setFormBackground(*this, form1colour::frame);
}

void PresetDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (Form1) {
        QRect box(QPoint(), size());
        box.moveCenter(Form1->frameGeometry().center());
        move(box.topLeft());
    }
}

Panel* PresetDialog::headerBar(const QString& caption)
{
    auto* panel = new Panel(this, form1colour::header);
    panel->setGeometry(kFrame, kFrame, width() - 2 * kFrame, kHeaderHeight);
    ShadowCaption::centred(panel, caption, formFont(12, true), {1, 2});
    return panel;
}

Panel* PresetDialog::bodyPanel()
{
    auto* panel = new Panel(this, form1colour::body);
    const int top = kFrame + kHeaderHeight;
    panel->setGeometry(kFrame, top, width() - 2 * kFrame, height() - top - kFrame);
    return panel;
}

QWidget* PresetDialog::roundButton(QWidget* parent, QRect geometry, const QString& caption,
                                   std::function<void()> handler)
{
    auto* button = new RoundButton(parent);
    button->setGeometry(geometry);
    const ShadowCaption text = ShadowCaption::centred(button, caption, formFont(11, true), {1, 1});
    for (QWidget* target : {static_cast<QWidget*>(button), static_cast<QWidget*>(text.white)})
        connect(ClickFilter::on(target), &ClickFilter::clicked, this, handler);
    return button;
}
