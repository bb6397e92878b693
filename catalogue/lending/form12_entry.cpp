// SPDX-License-Identifier: GPL-2.0-or-later
// One CD number of the mass lending dialog, checked against the catalogue and
// answered by a row of the result list.
#include "form12.h"

#include "application.h"
#include "datamodule.h"
#include "field_text.h"
#include "loan.h"
#include "memorydata.h"
#include "store_error.h"
#include "table.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

namespace {
// The result list keeps titles and names in these lengths.
constexpr int titleLength = 100;
constexpr int borrowerLength = 30;

QVariant wholeNumber(const QString& text)
{
    try {
        return store::fieldtext::parse(store::FieldKind::Integer, text, "CisloCD");
    } catch (const store::StoreError&) {
        return {};
    }
}
}

void TForm12::processNumber(const QString& number)
{
    if (number.trimmed().isEmpty())
        return;
    const bool lendingMode = ComboBox1->currentIndex() == 0;
    store::Table& films = *DM->vidrolfm;
    // Text that is no whole number cannot name a CD: it counts as nonexistent.
    const QVariant cd = wholeNumber(number);
    if (cd.isValid())
        films.locate("CisloCD", cd);
    const bool exists = cd.isValid() && films.field("CisloCD").asString() == number;
    const QString title = films.field("TitulCZ").asString();
    const bool lent = !films.field("Pujcenokomu").asString().isEmpty();

    if (!exists) {
        addResult(cd, "Neexistující číslo CD", lendingMode ? "nelze zapůjčit" : QString(), {});
    } else if (lendingMode && lent) {
        addResult(cd, "Již zapůjčena - " + title, films.field("Pujcenokomu").asString(),
                  films.field("Pujcenokdy").asString());
    } else if (lendingMode) {
        // Only an entry that would lend needs the date; the number stays typed
        // for a second Enter once the date is corrected.
        try {
            // Shown back as stored ("3.1.19" becomes "3.1.2019").
            const QVariant date = store::fieldtext::parse(store::FieldKind::Date, Edit2->text(), "Datum");
            Edit2->setText(store::fieldtext::display(store::FieldKind::Date, date));
        } catch (const store::StoreError& error) {
            FormApplication::showError("CD nebylo zapůjčeno. " + error.message());
            Edit2->setFocus();
            return;
        }
        aboutToChange();
        lendCurrentFilm();
        addResult(cd, title, films.field("Pujcenokomu").asString(), films.field("Pujcenokdy").asString());
    } else if (lent) {
        aboutToChange();
        lending::returnCd(films);
        addResult(cd, title, "vraceno", store::fieldtext::shortDate(QDate::currentDate()));
    } else {
        addResult(cd, "Kazeta není zapůjčena - " + title, {}, {});
    }
    Edit3->clear();
}

void TForm12::aboutToChange()
{
    if (changed_)
        return;
    changed_ = true;
    if (beforeFirstChange)
        beforeFirstChange();
}

void TForm12::lendCurrentFilm()
{
    store::Table& films = *DM->vidrolfm;
    lending::beginLoan(films);
    try {
        films.field("Pujcenokomu").setAsString(Edit1->text());
        films.field("Pujcenokdy").setAsString(Edit2->text());
        lending::postLoan(films, *DM->Pujcovna);
    } catch (...) {
        films.cancel();
        // The lending display showed the refused loan while its log row was made.
        DM->vidrolfmAfterPost();
        throw;
    }
}

void TForm12::addResult(const QVariant& cd, const QString& title, const QString& borrower, const QString& date)
{
    RxMemoryData1->insert();
    RxMemoryData1->field("CisloCD").setValue(cd);
    RxMemoryData1->field("TitulCZ").setAsString(title.left(titleLength));
    RxMemoryData1->field("PujcenoKomu").setAsString(borrower.left(borrowerLength));
    RxMemoryData1->field("Datum").setAsString(date);
    RxMemoryData1->post();
}

void TForm12::setResultCell(int row, const QString& field, const QString& text)
{
    RxMemoryData1->setRecNo(row);
    RxMemoryData1->edit();
    try {
        const int length = field == QLatin1String("TitulCZ") ? titleLength
                         : field == QLatin1String("PujcenoKomu") ? borrowerLength : int(text.size());
        RxMemoryData1->field(field).setAsString(text.left(length));
        RxMemoryData1->post();
    } catch (...) {
        RxMemoryData1->cancel();
        throw;
    }
}

void TForm12::deleteResultRow(int row)
{
    RxMemoryData1->setRecNo(row);
    RxMemoryData1->deleteRecord();
}
