// SPDX-License-Identifier: GPL-2.0-or-later
// About box of the catalogue.
#include "form13.h"

#include "formfont.h"
#include "panel.h"
#include "shadowcaption.h"
#include "vidrolalogo.h"

#include <QLabel>

namespace {
constexpr const char* kVersion = "1.0";
constexpr const char* kBuild = "1";

QLabel* text(QWidget* parent, const QString& content, const QFont& font, QRect geometry)
{
    auto* label = new QLabel(content, parent);
    label->setFont(font);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return label;
}
}

TForm13::TForm13(QWidget* parent) : PresetDialog(parent, "Form13", "Informace o programu", {330, 246})
{
    headerBar("INFORMACE O PROGRAMU");
    Panel* body = bodyPanel();

    Image1 = new VidrolaLogo(body);
    Image1->setGeometry(10, 10, 96, 96);

    ShadowCaption::make(body, "Vidrola", formFont(26, true), {122, 6}, {1, 2});
    const QFont plain = formFont(11);
    const QFont bold = formFont(11, true);
    text(body, QString("Verze %1").arg(kVersion), plain, {124, 48, 180, 16});
    text(body, QString("Build %1").arg(kBuild), plain, {124, 64, 180, 16});
    text(body, "Katalog filmů na CD", plain, {124, 84, 180, 16});

    text(body, "Autor :", bold, {10, 114, 150, 16});
    text(body, "Tým programu Vidrola", plain, {20, 130, 290, 16});
    text(body, "Na testování spolupracovali :", bold, {10, 150, 290, 16});
    text(body, "uživatelé zkušebních verzí programu", plain, {20, 166, 290, 16});

    roundButton(body, {body->width() - 80, body->height() - 28, 70, 20}, "OK", [this] { Label30Click(); });
}

void TForm13::Label30Click() { accept(); }
