// SPDX-License-Identifier: GPL-2.0-or-later
// The film list window: its columns, colours and placement.
#include "form15.h"

#include "bgrcolor.h"
#include "datamodule.h"
#include "dbgrid.h"
#include "form1.h"
#include "form15colours.h"
#include "formfont.h"
#include "table.h"

#include <QVBoxLayout>

TForm15* Form15 = nullptr;

namespace {

constexpr int kDefaultWidth = 64;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

std::vector<DBGridColumn> filmColumns()
{
    struct Spec {
        const char* field;
        const char* title;
        int width;
        Qt::Alignment cells;
        Qt::Alignment titleAlign = kLeft;
    };
    const Spec specs[] = {
        {"CisloCD", "CD", 30, kLeft, kRight},
        {"TitulCZ", "Český název filmu", 180, kLeft},
        {"TitulEN", "Originální název filmu", 234, kLeft},
        {"Zanr", "Žánr filmu", 64, kLeft},
        {"Delka", "Délka", kDefaultWidth, kRight},
        {"PocetCD", "CD (ks)", kDefaultWidth, kCentre},
        {"TitulkyCZ", "Titulky", 64, kCentre},
        {"DubbingCZ", "Dubbing", 64, kCentre},
        {"Stereo", "Stereo", 64, kCentre},
        {"Dolby", "Dolby", 64, kCentre},
        {"Roknatoceni", "Rok", kDefaultWidth, kCentre},
        {"Kvalitafilmu", "Kvalita", kDefaultWidth, kCentre},
        {"Jazykfilmu", "Jazyk filmu", 64, kLeft},
        {"Produkce", "Produkce", 64, kLeft},
        {"Pozn", "Pozn", 41, kCentre},
    };
    std::vector<DBGridColumn> columns;
    bool odd = true;
    for (const Spec& s : specs) {
        DBGridColumn c;
        c.field = s.field;
        c.title = s.title;
        c.titleAlignment = s.titleAlign;
        c.width = s.width;
        c.colour = odd ? form15colour::oddCell : form15colour::evenCell;
        c.titleColour = odd ? form15colour::oddTitle : form15colour::evenTitle;
        c.titleBold = true;
        c.titleFontColour = form15colour::titleFont;
        c.alignment = s.cells;
        columns.push_back(c);
        odd = !odd;
    }
    return columns;
}
}

TForm15::TForm15(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form15");
    setWindowTitle("Seznam filmů");
    setFont(formFont(11));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    DBGrid2 = new DBGrid(this);
    DBGrid2->setCellFont(formFont(11));
    DBGrid2->setTitleFont(formFont(11, true));
    DBGrid2->setColumns(filmColumns());
    DBGrid2->setCellParams([this](const GridRow& row, const QString& field, QColor& font, QColor& background) {
        DBGrid2GetCellParams(row, field, font, background);
    });
    DBGrid2->setDataSource(DM->vidrolfms);
    layout->addWidget(DBGrid2);
    resize(800, 580);
}

void TForm15::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // 800 x 580 outer size at first; later the size the user left it at.
    if (!sized_) {
        resize(QSize(800, 580) - (frameGeometry().size() - size()));
        sized_ = true;
    }
    QRect outer(QPoint(), frameGeometry().size());
    outer.moveCenter(Form1->frameGeometry().center());
    move(outer.topLeft());
}

void TForm15::DBGrid2GetCellParams(const GridRow& row, const QString& fieldName, QColor& font, QColor& background)
{
    const QString genre = row.text("Zanr");
    DM->zanr->locate("Zanr", genre);
    const bool titleCell = fieldName == QLatin1String("TitulCZ") || fieldName == QLatin1String("TitulEN");
    if (titleCell && DM->zanr->recNo() >= 0 && DM->zanr->field("Zanr").asString().toUpper() == genre.toUpper())
        font = bgrColor(quint32(DM->zanr->field("Barva").asInteger()));
    if (!row.text("Pujcenokomu").isEmpty())
        background = bgrColor(form15colour::lentRow);
}
