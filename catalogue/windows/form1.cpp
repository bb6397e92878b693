// SPDX-License-Identifier: GPL-2.0-or-later
// Building the main window's panels, captions and bound displays.
#include "form1.h"

#include "bgrcolor.h"
#include "clickfilter.h"
#include "dbcontrols.h"
#include "dbgrid.h"
#include "form1colours.h"
#include "formbackground.h"
#include "formfont.h"
#include "hints.h"
#include "panel.h"
#include "statusbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TForm1* Form1 = nullptr;

namespace {

// Inner width of the right column.
constexpr int detailWidth = 285;

QVBoxLayout* column(QWidget* parent, int margin)
{
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(0);
    return layout;
}

Panel* dockedPanel(QWidget* parent, int height, quint32 colour, const QString& hint = {})
{
    auto* panel = new Panel(parent, colour);
    panel->setFixedHeight(height);
    panel->resize(detailWidth, height);
    setHint(panel, hint);
    static_cast<QBoxLayout*>(parent->layout())->addWidget(panel);
    return panel;
}

QLabel* label(QWidget* parent, const QString& text, const QFont& font, QRect geometry,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->setGeometry(geometry);
    l->setAlignment(align);
    return l;
}

void onClick(QWidget* widget, TForm1* form, void (TForm1::*handler)())
{
    QObject::connect(ClickFilter::on(widget), &ClickFilter::clicked, form, handler);
}

void onDoubleClick(QWidget* widget, TForm1* form, void (TForm1::*handler)())
{
    QObject::connect(ClickFilter::on(widget), &ClickFilter::doubleClicked, form, handler);
}
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("Form1");
    setWindowTitle("Vidrola");
    setFont(formFont(11));
    setFormBackground(*this, form1colour::window);

    client_ = new QWidget(this);
    setCentralWidget(client_);
    auto* outer = column(client_, 0);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    outer->addLayout(body, 1);

    Panel25 = new Panel(client_, form1colour::frame);
    body->addWidget(Panel25, 1);
    Panel2 = new Panel(client_, form1colour::frame);
    Panel2->setFixedWidth(295);
    column(Panel2, 5);
    body->addWidget(Panel2);
    StatusBar1 = new StatusBar(client_, 2);
    StatusBar1->setPanelWidth(1, 50);
    QPalette barPalette = StatusBar1->palette();
    barPalette.setColor(QPalette::WindowText, bgrColor(form1colour::barText));
    StatusBar1->setPalette(barPalette);
    outer->addWidget(StatusBar1);

    buildDetails();
    buildFlags();
    buildNotes();
    buildLending();
    buildButtons();
    buildList();

    hints_ = new HintTracker(this);
    resize(644, 417);
    FormCreate();
}

Panel* TForm1::header(QWidget* parent, const QString& hint, const QString& caption, QPoint lift)
{
    Panel* panel = dockedPanel(parent, 21, form1colour::header, hint);
    ShadowCaption::centred(panel, caption, formFont(12, true), lift);
    return panel;
}

void TForm1::buildDetails()
{
    Panel3 = header(Panel2, "Detaily o filmu", "DETAILY O FILMU", {1, 2});
    Panel4 = dockedPanel(Panel2, 95, form1colour::body, "Detaily o filmu");

    struct Row {
        int row;
        bool right;
        const char* caption;
        const char* field;
        const char* hint;
    };
    const Row rows[] = {
        {0, false, "Číslo filmu :", "CisloCD", "Detaily o filmu - Evidenční číslo CD"},
        {1, false, "Český název :", "TitulCZ", "Detaily o filmu - Český název filmu"},
        {2, false, "Orig. název :", "TitulEN", "Detaily o filmu - Originální název filmu"},
        {3, false, "Délka :", "Delka", "Detaily o filmu - Délka filmu"},
        {3, true, "Produkce :", "Produkce", "Detaily o filmu - Produkce filmu"},
        {4, false, "Žánr :", "Zanr", "Detaily o filmu - Detaily o filmu - Žánr filmu"},
        {4, true, "Jazyk :", "Jazykfilmu", "Detaily o filmu - Jazyk filmu"},
        {5, false, "Kvalita :", "Kvalitafilmu", "Detaily o filmu - Kvalita záznamu filmu"},
        {5, true, "Rok :", "Roknatoceni", "Detaily o filmu - Rok natočení filmu"},
        {6, false, "Počet CD :", "PocetCD", "Detaily o filmu - Počet CD filmu"},
    };
    const QFont captionFont = formFont(11, true);
    for (const Row& r : rows) {
        const int top = 2 + r.row * 13;
        const int captionLeft = r.right ? 132 : 0;
        const int displayLeft = captionLeft + 74;
        const bool wide = r.row < 3;
        const int displayWidth = wide ? detailWidth - displayLeft - 3 : (r.right ? detailWidth - displayLeft - 3 : 57);
        // Rows overlap by the accent room: captions let the mouse through, and each
        // display stays above the next row's, so hints keep to the 13-pixel rows.
        QLabel* caption = label(Panel4, r.caption, captionFont, {captionLeft, top - accentRoom, 70, 13 + accentRoom},
                                Qt::AlignRight | Qt::AlignBottom);
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* display = new DBText(Panel4, r.field);
        display->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        display->setGeometry(displayLeft, top - accentRoom, displayWidth, 13 + accentRoom);
        display->lower();
        setHint(display, r.hint);
    }

    Panel24 = new Panel(Panel4, form1colour::button);
    Panel24->setGeometry(232, 75, 48, 18);
    setHint(Panel24, "Otevřít editor záznamů");
    editCaption = ShadowCaption::centred(Panel24, "ZMĚNA", formFont(9, true), {1, 1});
    onClick(Panel24, this, &TForm1::Panel24Click);
    onClick(editCaption.white, this, &TForm1::Panel24Click);
}

Panel* TForm1::flagButton(int left, int width, const QString& caption, const QString& hint, quint32 colour,
                          void (TForm1::*handler)())
{
    auto* panel = new Panel(Panel19, colour);
    panel->setGeometry(left, 4, width, 18);
    setHint(panel, hint);
    const ShadowCaption text = ShadowCaption::centred(panel, caption, formFont(11, true), {0, 1});
    onDoubleClick(panel, this, handler);
    onDoubleClick(text.white, this, handler);
    return panel;
}

void TForm1::buildFlags()
{
    Panel19 = dockedPanel(Panel2, 26, form1colour::frame);
    Panel20 = flagButton(0, 68, "Dolby", "Označení DOLBY kvality zvuku (změna dvojklikem)", form1colour::flagSet,
                         &TForm1::LMDSpeedButton9DblClick);
    Panel21 = flagButton(72, 68, "Stereo", "Označení STEREO kvality zvuku (změna dvojklikem)", form1colour::flagClear,
                         &TForm1::LMDSpeedButton10DblClick);
    Panel22 = flagButton(144, 69, "Titulky", "Označení filmu s TITULKY (změna dvojklikem)", form1colour::flagSet,
                         &TForm1::LMDSpeedButton11DblClick);
    Panel23 = flagButton(217, 68, "Dubbing", "Označení filmu s DUBBINGEM (změna dvojklikem)", form1colour::flagSet,
                         &TForm1::LMDSpeedButton12DblClick);
}

void TForm1::buildNotes()
{
    Panel5 = header(Panel2, "Zobrazení poznámek k filmu", "POZNÁMKY K FILMU", {0, 2});
    Panel6 = new Panel(Panel2, form1colour::body);
    setHint(Panel6, "Zobrazení poznámek k filmu");
    static_cast<QBoxLayout*>(Panel2->layout())->addWidget(Panel6, 1);
    column(Panel6, 5);
    DBMemo1 = new DBMemo(Panel6, "Pozn");
    DBMemo1->setReadOnly(true);
    DBMemo1->setFrameStyle(QFrame::NoFrame);
    DBMemo1->setFocusPolicy(Qt::ClickFocus);
    DBMemo1->setBackground(bgrColor(form1colour::body));
    Panel6->layout()->addWidget(DBMemo1);
    Panel7 = dockedPanel(Panel2, 5, form1colour::frame);
}

void TForm1::buildLending()
{
    Panel8 = header(Panel2, "Stav půjčování CD", "STAV PŮJČOVÁNÍ", {0, 2});
    Panel9 = dockedPanel(Panel2, 30, form1colour::lent, "Stav půjčování CD");
    const QFont small = formFont(9, true);
    const Qt::Alignment bottomLeft = Qt::AlignLeft | Qt::AlignBottom;
    Label3 = label(Panel9, "Zapůjčen pro :", small, {6, 3 - accentRoom, 70, 12 + accentRoom}, bottomLeft);
    DBText1 = new DBText(Panel9, "Pujcenokomu");
    DBText1->setFont(small);
    DBText1->setAlignment(bottomLeft);
    DBText1->setGeometry(78, 3 - accentRoom, 200, 12 + accentRoom);
    setHint(DBText1, "Jméno osoby jíž byl film zapůjčen");
    Label4 = label(Panel9, "Datum :", small, {6, 16 - accentRoom, 70, 12 + accentRoom}, bottomLeft);
    DBText2 = new DBText(Panel9, "Pujcenokdy");
    DBText2->setFont(small);
    DBText2->setAlignment(bottomLeft);
    DBText2->setGeometry(78, 16 - accentRoom, 200, 12 + accentRoom);
    setHint(DBText2, "Datum zapůjčení CD");
    DBText1->raise();
    Label1 = label(Panel9, "Film není v současné době nikomu zapůjčen.", formFont(11), {0, 0, detailWidth, 30},
                   Qt::AlignCenter);
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
}

Panel* TForm1::commandButton(int left, int top, const QString& caption, const QString& hint,
                             void (TForm1::*handler)(), QLabel** dark, QLabel** white)
{
    auto* panel = new Panel(Panel10, form1colour::button);
    panel->setGeometry(left, top, 69, 17);
    setHint(panel, hint);
    const ShadowCaption text = ShadowCaption::centred(panel, caption, formFont(11, true), {1, 1});
    onClick(panel, this, handler);
    onClick(text.white, this, handler);
    if (dark)
        *dark = text.dark;
    if (white)
        *white = text.white;
    return panel;
}

void TForm1::buildButtons()
{
    Panel10 = dockedPanel(Panel2, 40, form1colour::frame);
    Panel11 = commandButton(0, 3, "Předchozí", "Posun na předchozí záznam o CD", &TForm1::Label30Click);
    Panel12 = commandButton(72, 3, "Další", "Posun na další záznam o CD", &TForm1::Label31Click);
    Panel13 = commandButton(144, 3, "Nový", "Vytvoření záznamu o CD", &TForm1::Label32Click);
    Panel14 = commandButton(216, 3, "Odstranit", "Vymazání záznamu o CD", &TForm1::Label33Click);
    Panel15 = commandButton(0, 21, "Zapůjčit", "Zapůjčení / vrácení CD", &TForm1::Label2Click, &Label28, &Label29);
    Label28->move(13, Label28->y());
    Label29->move(12, Label29->y());
    Panel16 = commandButton(72, 21, "Hledat film", "Vyhledávání filmu podle jména filmu", &TForm1::Label7Click);
    Panel17 = commandButton(144, 21, "Hledat CD", "Vyhledávání filmu podle čísla CD", &TForm1::Label5Click);
    Panel18 = commandButton(216, 21, "KONEC", "Konec programu", &TForm1::Label6Click);
}

void TForm1::buildList()
{
    auto* frameLayout = new QVBoxLayout(Panel25);
    frameLayout->setContentsMargins(5, 5, 0, 5);
    Panel28 = new Panel(Panel25, form1colour::frame);
    frameLayout->addWidget(Panel28);
    column(Panel28, 0);

    Panel29 = new Panel(Panel28, form1colour::header);
    Panel29->setFixedHeight(21);
    Panel29->installEventFilter(this);
    setHint(Panel29, "Seznam filmů na CD");
    Panel28->layout()->addWidget(Panel29);
    const ShadowCaption caption = ShadowCaption::make(Panel29, "SEZNAM FILMŮ", formFont(12, true), {0, 0}, {0, 2});
    Label46 = caption.dark;
    Label47 = caption.white;
    Label46->setFixedWidth(91);
    Label47->setFixedWidth(91);

    Panel33 = new Panel(Panel29, form1colour::header);
    Panel33->resize(34, 21);
    const QFont modeFont = formFont(9, true);
    Panel31 = new Panel(Panel33, form1colour::modeActive);
    Panel31->setGeometry(0, 0, 34, 10);
    setHint(Panel31, "Režim českých názvů filmů v seznamu");
    Panel32 = new Panel(Panel33, form1colour::modeInactive);
    Panel32->setGeometry(0, 11, 34, 10);
    setHint(Panel32, "Režim originálních názvů filmů v seznamu");
    for (Panel* mode : {Panel31, Panel32}) {
        auto* text = label(mode, mode == Panel31 ? "CZ" : "ORIG", modeFont, {0, 0, 34, 12}, Qt::AlignCenter);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    onClick(Panel31, this, &TForm1::Panel31Click);
    onClick(Panel32, this, &TForm1::Panel32Click);

    Panel30 = new Panel(Panel28, form1colour::body);
    Panel28->layout()->addWidget(Panel30);
    column(Panel30, 5);
    DBGrid2 = new DBGrid(Panel30);
    setHint(DBGrid2, "Seznam filmů na CD");
    DBGrid2->setCellFont(formFont(11, true));
    DBGrid2->setTitleFont(formFont(11));
    DBGrid2->setBackground(bgrColor(form1colour::body));
    DBGrid2->setSelectionColour(bgrColor(form1colour::selectedRow));
    DBGrid2->setColumns({
        {"CisloCD", "CD", Qt::AlignCenter, 32, form1colour::cdCell, form1colour::cdTitle, true},
        {"TitulCZ", "Český název filmu", Qt::AlignLeft | Qt::AlignVCenter, 644 - 390, form1colour::titleCell,
         form1colour::titleTitle, true},
    });
    DBGrid2->setCellParams([this](const GridRow& row, const QString& field, QColor& font, QColor& background) {
        DBGrid2GetCellParams(row, field, font, background);
    });
    Panel30->layout()->addWidget(DBGrid2);
}
