// SPDX-License-Identifier: GPL-2.0-or-later
// Borderless modal dialogs of the catalogue: header bar, captions, buttons.
#include "dialogform.h"

#include "bgrcolor.h"
#include "clickfilter.h"
#include "dialogcolours.h"
#include "formbackground.h"
#include "formfont.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

void setTextColour(QWidget* widget, quint32 bgr)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, bgrColor(bgr));
    widget->setPalette(pal);
}

class HeaderBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), bgrColor(dialogcolour::headerBar)); }
};

class ButtonShape : public QWidget {
public:
    ButtonShape(QWidget* parent, bool rounded) : QWidget(parent), rounded_(rounded) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (!rounded_) {
            painter.fillRect(rect(), bgrColor(dialogcolour::button));
            return;
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(bgrColor(dialogcolour::button));
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
    }

private:
    bool rounded_;
};
}

DialogForm::DialogForm(QWidget* owner, const char* objectName, QSize clientSize)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(objectName);
    setModal(true);
    setFixedSize(clientSize);
    setFont(formFont(11));
    setFormBackground(*this, dialogcolour::body);
}

QLabel* DialogForm::header(const QString& title, bool shadowed, QLabel** shadow)
{
    auto* bar = new HeaderBar(this);
    bar->setGeometry(0, 0, width(), 21);
    const auto text = [&](QPoint pos, Qt::GlobalColor colour) {
        auto* label = new QLabel(title, bar);
        label->setFont(formFont(13, true));
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, colour);
        label->setPalette(pal);
        label->setGeometry(pos.x(), pos.y() - accentRoom, width() - pos.x(), 16 + accentRoom);
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    };
    if (shadowed) {
        QLabel* black = text({10, 4}, Qt::black);
        if (shadow)
            *shadow = black;
    }
    return text({8, 2}, Qt::white);
}

QLabel* DialogForm::caption(const QString& text, QRect geometry)
{
    auto* label = new QLabel(text, this);
    label->setFont(formFont(11, true));
    setTextColour(label, dialogcolour::caption);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(geometry);
    return label;
}

QLabel* DialogForm::button(const QString& text, QPoint topLeft, bool rounded, std::function<void()> onClick)
{
    auto* shape = new ButtonShape(this, rounded);
    shape->setGeometry(QRect(topLeft, QSize(69, 17)));
    auto* label = new QLabel(text, shape);
    label->setFont(formFont(9, true));
    setTextColour(label, dialogcolour::buttonCaption);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(shape->rect());
    label->setCursor(Qt::PointingHandCursor);
    connect(ClickFilter::on(label), &ClickFilter::clicked, this, std::move(onClick));
    return label;
}

void DialogForm::showEvent(QShowEvent* event)
{
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        QRect placed(QPoint(), size());
        placed.moveCenter(owner->frameGeometry().center());
        move(placed.topLeft());
    }
    QDialog::showEvent(event);
}

void DialogForm::done(int result)
{
    QDialog::done(result);
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr)
        owner->activateWindow();
}

void DialogForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
