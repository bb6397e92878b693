// SPDX-License-Identifier: GPL-2.0-or-later
// Shared look and saved placement of the tool windows.
#include "toolwindowlook.h"

#include "bgrcolor.h"
#include "dialogcolours.h"
#include "formfont.h"
#include "mainform.h"
#include "onscreen.h"
#include "registry_file.h"
#include "window_places.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>

namespace toolwindowlook {

// Styles Qt widgets for the tool windows and keeps each window's geometry under a name. The
// styling functions copy a widget's palette, change single colour roles and set it back, so the
// other roles stay as they were. For placement, restorePlace comes before the window is shown and
// keepOnScreen after it, because only then does the frame geometry include the title bar.
// storePlace writes the record that restorePlace reads under the same name.
QLabel* headerBar(QWidget* parent, const QString& title)
{
    auto* bar = new QLabel(title, parent);
    bar->setObjectName("HeaderBar");
    bar->setFont(formFont(13, true));
    bar->setFixedHeight(21);
    bar->setContentsMargins(6, 0, 0, 0);
    // A child label paints no background of its own by default; without this the Window colour set
    // below would not show.
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, bgrColor(dialogcolour::headerBar));
    pal.setColor(QPalette::WindowText, Qt::white);
    bar->setPalette(pal);
    return bar;
}

void body(QWidget* window)
{
    window->setFont(formFont(11));
    window->setAutoFillBackground(true);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, bgrColor(dialogcolour::body));
    window->setPalette(pal);
}

QLabel* caption(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setFont(formFont(11, true));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, bgrColor(dialogcolour::caption));
    label->setPalette(pal);
    return label;
}

void input(QLineEdit* edit)
{
    edit->setFont(formFont(11, true));
    edit->setFrame(false);
    edit->setMinimumHeight(19);
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, bgrColor(dialogcolour::input));
    edit->setPalette(pal);
}

void grid(QAbstractItemView* view)
{
    view->setFont(formFont(11));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette pal = view->palette();
    pal.setColor(QPalette::Base, bgrColor(dialogcolour::input));
    pal.setColor(QPalette::AlternateBase, bgrColor(14200453));
    pal.setColor(QPalette::Highlight, bgrColor(dialogcolour::button));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    view->setPalette(pal);
    view->setAlternatingRowColors(true);
    // Only a table view has these headers and rows; another item view gets just the font, colours
    // and selection rules.
    if (auto* table = qobject_cast<QTableView*>(view)) {
        table->verticalHeader()->hide();
        // Measured with the view's font, so the font must be set before this step.
        table->verticalHeader()->setDefaultSectionSize(accentRowHeight(QFontMetrics(view->font())) + 1);  // + the grid line
        table->horizontalHeader()->setFont(formFont(11, true));
        table->horizontalHeader()->setHighlightSections(false);
        table->setWordWrap(false);
    }
}

void restorePlace(QWidget* window, const QString& name, QSize size)
{
    store::RegistryFile registry;
    if (const std::optional<QRect> frame = store::settings::readPlace(registry, name)) {
        const QSize desktop = QGuiApplication::primaryScreen()->availableGeometry().size();
        // Width and height are limited separately: a saved 1600x700 on a 1280x900 desktop becomes
        // 1280x700. The position is left for keepOnScreen.
        window->resize(frame->size().boundedTo(desktop));
        window->move(frame->topLeft());
        return;
    }
    window->resize(size);
    const QRect over = mainFormFrame();
    // Without a saved place, half of `size` is taken off the main window's centre: centre (499,
    // 399) and size 400x300 give (299, 249).
    window->move(over.center() - QPoint(size.width() / 2, size.height() / 2));
}

void keepOnScreen(QWidget* window) { window->move(placedOnScreen(window->frameGeometry())); }

void storePlace(QWidget* window, const QString& name)
{
    store::RegistryFile registry;
    // pos() includes the frame and size() does not, which is what move() and resize() expect, so a
    // window does not creep or grow from one session to the next.
    store::settings::writePlace(registry, name, QRect(window->pos(), window->size()));
}

}
