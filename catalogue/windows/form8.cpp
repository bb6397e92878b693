// SPDX-License-Identifier: GPL-2.0-or-later
// The film record editor: bound controls, running time in two boxes, the Enter
// chain, and saving or cancelling the record.
#include "form8.h"

#include "application.h"
#include "bgrcolor.h"
#include "catalogue_files.h"
#include "datamodule.h"
#include "dbcontrols.h"
#include "dialogcolours.h"
#include "formfont.h"
#include "store_error.h"
#include "table.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

namespace {
// Left edge of the controls of the left column; captions end 6 pixels before it.
constexpr int fieldLeft = 86;
constexpr int rowHeight = 19;

QRect captionBefore(int controlLeft, int top, int width = 80)
{
    return {controlLeft - 6 - width, top, width, rowHeight};
}
}

TForm8::TForm8(QWidget* owner) : DialogForm(owner, "Form8", {353, 395})
{
    Label5 = header("Zadání nového filmu", true, &Label23);
    buildFields();
    Label2 = button("Uložit", {fieldLeft, 367}, true, [this] { Label2Click(); });
    Label4 = button("Zrušit", {277, 367}, true, [this] { Label4Click(); });
    setTabOrder();

    enterChain_ = {DBEdit8,     DBEdit9,     Edit1,       Edit2,       DBLookupComboBox2,
                   DBComboBox3, DBEdit7,     DBEdit14,    DBLookupComboBox1,
                   DBComboBox1, DBCheckBox1, DBCheckBox2, DBCheckBox3, DBCheckBox4,
                   DBMemo1};
    for (QWidget* control : enterChain_)
        control->installEventFilter(this);
}

void TForm8::buildFields()
{
    DataSource* films = DM->vidrolfms;
    const auto edit = [&](const char* field, QRect geometry) {
        auto* e = new DBEdit(this, field);
        e->setGeometry(geometry);
        e->setDataSource(films);
        return e;
    };
    caption("Číslo filmu :", captionBefore(fieldLeft, 28));
    DBEdit1 = edit("CisloCD", {fieldLeft, 28, 47, rowHeight});
    cdTakenNote = new QLabel(this);
    cdTakenNote->setFont(formFont(9, true));
    QPalette maroon = cdTakenNote->palette();
    maroon.setColor(QPalette::WindowText, bgrColor(dialogcolour::maroon));
    cdTakenNote->setPalette(maroon);
    cdTakenNote->setGeometry(fieldLeft + 53, 28, 353 - 7 - fieldLeft - 53, rowHeight);
    connect(DBEdit1, &QLineEdit::textChanged, this, &TForm8::showWhetherCdIsTaken);
    caption("Český název :", captionBefore(fieldLeft, 52));
    DBEdit8 = edit("TitulCZ", {fieldLeft, 52, 260, rowHeight});
    caption("Orig. název :", captionBefore(fieldLeft, 76));
    DBEdit9 = edit("TitulEN", {fieldLeft, 76, 260, rowHeight});

    caption("Délka :", captionBefore(fieldLeft, 100));
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(fieldLeft, 100, 25, rowHeight);
    auto* colon = new QLabel(":", this);
    colon->setFont(formFont(11, true));
    colon->setAlignment(Qt::AlignCenter);
    colon->setGeometry(fieldLeft + 25, 100, 8, rowHeight);
    Edit2 = new QLineEdit(this);
    Edit2->setGeometry(fieldLeft + 33, 100, 25, rowHeight);

    caption("Počet CD :", captionBefore(294, 100, 60));
    DBComboBox1 = new DBComboBox(this, "PocetCD");
    DBComboBox1->setGeometry(294, 100, 52, rowHeight);
    DBComboBox1->addItems({"1", "2", "3", "4", "5"});
    DBComboBox1->setDataSource(films);

    caption("Žánr :", captionBefore(fieldLeft, 124));
    DBLookupComboBox2 = new DBLookupComboBox(this, "Zanr");
    DBLookupComboBox2->setGeometry(fieldLeft, 124, 100, rowHeight);
    DBLookupComboBox2->setListSource(DM->zanrs, "Zanr", "Zanr");
    DBLookupComboBox2->setDataSource(films);
    caption("Jazyk :", captionBefore(246, 124, 50));
    DBComboBox3 = new DBComboBox(this, "Jazykfilmu");
    DBComboBox3->setGeometry(246, 124, 100, rowHeight);
    DBComboBox3->setDataSource(films);

    caption("Rok :", captionBefore(fieldLeft, 148));
    DBEdit7 = edit("Roknatoceni", {fieldLeft, 148, 44, rowHeight});
    caption("Produkce :", captionBefore(247, 148, 70));
    DBEdit14 = edit("Produkce", {247, 148, 99, rowHeight});

    caption("Kvalita :", captionBefore(fieldLeft, 172));
    DBLookupComboBox1 = new DBLookupComboBox(this, "Kvalitafilmu");
    DBLookupComboBox1->setGeometry(fieldLeft, 172, 156, rowHeight);
    DBLookupComboBox1->setListSource(DM->qualitys, "IDkvalita", "Popis");
    DBLookupComboBox1->setDataSource(films);

    const auto check = [&](const char* text, const char* field, QPoint at) {
        auto* box = new DBCheckBox(text, this, field);
        box->setFont(formFont(11, true));
        box->setGeometry(at.x(), at.y(), 130, 17);
        box->setDataSource(films);
        return box;
    };
    DBCheckBox1 = check("České titulky", "TitulkyCZ", {fieldLeft, 198});
    DBCheckBox2 = check("Český dubbing", "DubbingCZ", {fieldLeft, 216});
    DBCheckBox3 = check("Stereo", "Stereo", {216, 198});
    DBCheckBox4 = check("Dolby Surround", "Dolby", {216, 216});

    caption("Poznámky :", captionBefore(fieldLeft, 240));
    DBMemo1 = new DBMemo(this, "Pozn");
    DBMemo1->setGeometry(fieldLeft, 240, 259, 116);
    DBMemo1->setTabChangesFocus(true);
    DBMemo1->setDataSource(films);
}

void TForm8::setTabOrder()
{
    const QList<QWidget*> order = {DBEdit8, DBEdit9, Edit1, Edit2, DBComboBox3, DBEdit7, DBEdit14,
                                   DBLookupComboBox1, DBComboBox1, DBCheckBox1, DBCheckBox2, DBCheckBox3,
                                   DBCheckBox4, DBMemo1, DBEdit1, DBLookupComboBox2};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm8::showEvent(QShowEvent* event)
{
    DialogForm::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TForm8::FormShow()
{
    store::Table* films = DM->vidrolfm;
    {
        const QSignalBlocker quiet(DBComboBox1);
        DBComboBox1->setEditText(films->field("PocetCD").asString());
    }

    QString languageError;
    {
        const QSignalBlocker quiet(DBComboBox3);
        const QString language = DBComboBox3->currentText();
        DBComboBox3->clear();
        try {
            DBComboBox3->addItems(store::catalogue::readLanguageList("lang.lst"));
        } catch (const store::StoreError& error) {
            languageError = error.message();
        }
        DBComboBox3->setEditText(language);
    }

    const store::Field length = films->field("Delka");
    if (!length.asString().isEmpty()) {
        Edit1->setText(QString::number(length.asTime().hour()));
        Edit2->setText(QString::number(length.asTime().minute()));
    }
    // Numbers may repeat (title order proposes the last film's number + 1):
    // the editor only warns.
    const QStringList numbers = films->textsInOrder("CisloCD");
    const QStringList titles = films->textsInOrder("TitulCZ");
    const int editedPosition = films->state() == store::DataSetState::Edit ? films->recNo() : -1;
    for (int p = 0; p < numbers.size(); ++p)
        if (p != editedPosition && !numbers[p].isEmpty())
            titlesByCd_.insert(numbers[p], titles.value(p));
    showWhetherCdIsTaken();

    DBEdit8->setFocus();

    // Shown once the editor stands on the screen, over it.
    if (!languageError.isEmpty())
        QTimer::singleShot(0, this, [languageError] { FormApplication::showError(languageError); });
}

void TForm8::showWhetherCdIsTaken()
{
    const QString number = DBEdit1->text().trimmed();
    const QStringList titles = titlesByCd_.values(number);
    if (titles.isEmpty()) {
        cdTakenNote->clear();
        return;
    }
    const QString text = titles.size() == 1
        ? QString("Toto číslo už má film „%1“.").arg(titles.first())
        : QString("Toto číslo už mají filmy „%1“ a další.").arg(titles.last());
    cdTakenNote->setText(cdTakenNote->fontMetrics().elidedText(text, Qt::ElideMiddle, cdTakenNote->width()));
    cdTakenNote->setToolTip(text);
}

void TForm8::updateRecord()
{
    for (DBEdit* edit : findChildren<DBEdit*>())
        edit->updateRecord();
    DBComboBox3->updateRecord();
    DBComboBox1->updateRecord();
    DBMemo1->updateRecord();
}

void TForm8::Label2Click()
{
    store::Table* films = DM->vidrolfm;
    updateRecord();
    // An edit writes the length and the number of CDs only when the user
    // changed them: a value another program stored meanwhile is kept (or the
    // post is refused when the user changed it too). A new film takes both.
    const bool inserting = films->state() == store::DataSetState::Insert;
    if (inserting || Edit1->isModified() || Edit2->isModified()) {
        if (Edit1->text().isEmpty())
            Edit1->setText("0");
        if (Edit2->text().isEmpty())
            Edit2->setText("0");
        films->field("Delka").setAsString(Edit1->text() + ":" + Edit2->text());
    }
    if (inserting)
        films->field("PocetCD").setAsString(DBComboBox1->currentText());
    // The flags and Stav go to the file in one post: a refused post, or a
    // program killed meanwhile, never leaves one without the other.
    films->field("Stav").setAsString(DM->stavText());
    films->post();
    DM->UpdateStav();
    done(Accepted);
}

void TForm8::Label4Click()
{
    DM->vidrolfm->cancel();
    done(Rejected);
}

void TForm8::reject() { Label4Click(); }

bool TForm8::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched != DBMemo1) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const qsizetype at = enterChain_.indexOf(static_cast<QWidget*>(watched));
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && at >= 0 && at + 1 < enterChain_.size()) {
            enterChain_[at + 1]->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return DialogForm::eventFilter(watched, event);
}
