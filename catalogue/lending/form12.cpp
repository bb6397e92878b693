// SPDX-License-Identifier: GPL-2.0-or-later
// The mass lending dialog: its parts, modes and key handling.
#include "form12.h"

#include "bgrcolor.h"
#include "datasource.h"
#include "dbgrid.h"
#include "field_text.h"
#include "formbackground.h"
#include "formfont.h"
#include "lending_look.h"
#include "memorydata.h"
#include "panel.h"
#include "shadowcaption.h"

#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>


namespace {
// The dark-blue box with rounded corners behind the CD number.
class RoundedBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(bgrColor(lendinglook::headerColour));
        painter.drawRoundedRect(rect(), 10, 10);
    }
};

QLineEdit* edit(QWidget* parent, const QRect& geometry)
{
    auto* e = new QLineEdit(parent);
    e->setGeometry(geometry);
    e->setEnabled(false);
    return e;
}
}

TForm12::TForm12(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("Form12");
    setWindowTitle("Hromadné pujčování / vracení");
    setFont(formFont(11));
    setFixedSize(547, 423);
    setFormBackground(*this, lendinglook::frameColour);

    Panel1 = new Panel(this, lendinglook::massHeaderColour);
    Panel1->setGeometry(0, 0, 547, 28);
    ShadowCaption::centred(Panel1, "HROMADNÉ PŮJČOVÁNÍ / VRACENÍ", formFont(13, true), {2, 2});
    buildInput();
    buildResults();

    Panel4 = new Panel(this, lendinglook::frameColour);
    Panel4->setGeometry(0, 395, 547, 28);
    Panel5 = lendinglook::button(Panel4, {236, 5, 75, 17}, "Hotovo", &Label30, this, [this] { Label30Click(); });

    setTabOrder(Edit3, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, ComboBox1);
    setTabOrder(ComboBox1, DBGrid2);
}

void TForm12::buildInput()
{
    Panel2 = new Panel(this, lendinglook::bodyColour);
    Panel2->setGeometry(0, 28, 547, 90);
    lendinglook::label(Panel2, "Typ operace :", {6, 10, 80, 20}, true);
    ComboBox1 = new QComboBox(Panel2);
    ComboBox1->setGeometry(90, 10, 170, 21);
    ComboBox1->addItems({"Hromadné půjčování", "Hromadné vracení"});
    ComboBox1->setCurrentIndex(-1);
    connect(ComboBox1, &QComboBox::activated, this, &TForm12::ComboBox1Change);
    lendinglook::label(Panel2, "Jméno :", {6, 37, 80, 20}, true);
    Edit1 = edit(Panel2, {90, 37, 170, 20});
    lendinglook::label(Panel2, "Datum :", {6, 63, 80, 20}, true);
    Edit2 = edit(Panel2, {90, 63, 90, 20});

    Shape1 = new RoundedBox(Panel2);
    Shape1->setGeometry(284, 9, 254, 72);
    QLabel* caption =
        lendinglook::label(Shape1, "Číslo CD :", {10, 18, 118, 36}, true, Qt::AlignLeft | Qt::AlignVCenter);
    caption->setFont(formFont(21, true));
    QPalette white = caption->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    caption->setPalette(white);
    Edit3 = edit(Shape1, {132, 18, 110, 36});
    Edit3->setFont(formFont(21, true));
    for (QLineEdit* e : {Edit1, Edit3})
        e->installEventFilter(this);
}

void TForm12::buildResults()
{
    auto* area = new Panel(this, lendinglook::bodyColour);
    area->setGeometry(0, 118, 547, 277);
    RxMemoryData1 = new MemoryData({{"CisloCD", store::FieldKind::Integer},
                                    {"TitulCZ", store::FieldKind::Text},
                                    {"PujcenoKomu", store::FieldKind::Text},
                                    {"Datum", store::FieldKind::Date}},
                                   this);
    RxMemoryData1->open();
    DataSource1 = new DataSource(RxMemoryData1, this);
    DBGrid2 = new DBGrid(area);
    DBGrid2->setGeometry(5, 5, 537, 267);
    DBGrid2->setTitleFont(formFont(11));
    DBGrid2->setCellFont(formFont(11));
    DBGrid2->setColumns({{"CisloCD", "Číslo CD", Qt::AlignLeft | Qt::AlignVCenter, 48},
                         {"TitulCZ", "Český název filmu", Qt::AlignLeft | Qt::AlignVCenter, 263},
                         {"PujcenoKomu", "Půjčeno komu", Qt::AlignLeft | Qt::AlignVCenter, 108},
                         {"Datum", "Datum půjčení", Qt::AlignLeft | Qt::AlignVCenter, 81}});
    DBGrid2->setDataSource(DataSource1);
    DBGrid2->setEditing({[this](int row, const QString& field, const QString& text) { setResultCell(row, field, text); },
                         [this](int row) { deleteResultRow(row); }});
}

void TForm12::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    lendinglook::centreOverMainWindow(this);
    FormShow();
}

void TForm12::FormShow()
{
    Edit2->setText(store::fieldtext::shortDate(QDate::currentDate()));
    Edit1->clear();
    Edit3->clear();
    ComboBox1->setFocus();
}

void TForm12::ComboBox1Change()
{
    const bool lending = ComboBox1->currentIndex() == 0;
    Edit2->setEnabled(lending);
    Edit1->setEnabled(lending);
    Edit3->setEnabled(true);
    if (lending) {
        Edit2->setText(store::fieldtext::shortDate(QDate::currentDate()));
        Edit2->setFocus();
    } else {
        Edit3->setFocus();
    }
}

void TForm12::Edit1KeyPress(char& key)
{
    if (key != '\r')
        return;
    key = 0;
    Edit3->setFocus();
}

void TForm12::Edit3KeyPress(char& key)
{
    if (key != '\r')
        return;
    key = 0;
    processNumber(Edit3->text());
}

void TForm12::Label30Click() { accept(); }

bool TForm12::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int code = static_cast<QKeyEvent*>(event)->key();
        if (code == Qt::Key_Return || code == Qt::Key_Enter) {
            char key = '\r';
            if (watched == Edit1)
                Edit1KeyPress(key);
            else if (watched == Edit3)
                Edit3KeyPress(key);
            return key == 0;
        }
    }
    return QDialog::eventFilter(watched, event);
}
