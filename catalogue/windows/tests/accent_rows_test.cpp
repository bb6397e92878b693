// SPDX-License-Identifier: GPL-2.0-or-later
// Rows of every kind of list tall enough for Czech capitals: each list is
// drawn with "ŽŠČŘĎŤŇ" and "ZSCRDTN" and the carons must show whole above
// the capitals, not cut by the row's top edge.
#include "dialog_fixture.h"
#include "modal_driver.h"

#include "datamodule.h"
#include "dbcontrols.h"
#include "dbgrid.h"
#include "filmlookupbox.h"
#include "form1.h"
#include "form15.h"
#include "form8.h"
#include "form9.h"
#include "panel.h"
#include "searchwindow.h"
#include "table.h"

#include <QAbstractItemView>
#include <QHash>
#include <QImage>
#include <QListView>
#include <QAction>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <cstdlib>

namespace {

const QString accented = QString::fromUtf8("ŽŠČŘĎŤŇ");
const QString plain = "ZSCRDTN";

// Offset of the first row of text pixels below the top of `cell`, or -1 when
// the cell holds none. The cell's most common colour counts as background.
int inkTop(const QImage& image, QRect cell)
{
    cell = cell.adjusted(1, 0, -1, -1) & image.rect();
    QHash<QRgb, int> counts;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), background = it.key();
    const int backgroundGrey = qGray(background);
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (std::abs(qGray(image.pixel(x, y)) - backgroundGrey) > 60)
                return y - cell.top();
    return -1;
}

// The carons of the accented row are drawn (above where the plain capitals
// begin) and none touches the row's top edge, where the row would cut them.
void expectWholeCarons(QAbstractItemView* view, const QModelIndex& accentedCell, const QModelIndex& plainCell)
{
    const auto top = [view](const QModelIndex& cell) {
        view->scrollTo(cell);
        QCoreApplication::processEvents();
        return inkTop(view->viewport()->grab().toImage(), view->visualRect(cell));
    };
    const int plainTop = top(plainCell);
    const int accentedTop = top(accentedCell);
    ASSERT_GE(plainTop, 0) << "the plain row shows no text";
    EXPECT_GE(accentedTop, 1) << "the carons reach the row's top edge (row height "
                              << view->visualRect(accentedCell).height() << ")";
    EXPECT_LT(accentedTop, plainTop) << "no caron drawn above the capitals";
}

QModelIndex rowWith(QAbstractItemView* view, const QString& text, int column = 0)
{
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, column);
        if (index.data(Qt::DisplayRole).toString() == text)
            return index;
    }
    return {};
}

class AccentRowsTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        start({{1, accented, accented, accented, {}}, {2, plain, plain, plain, {}}, {3, "Anděl", "Angel", "", {}}});
        ASSERT_TRUE(DM->zanr->isOpen());
        for (const QString& genre : {accented, plain}) {
            DM->zanr->append();
            DM->zanr->field("Zanr").setAsString(genre);
            DM->zanr->field("Barva").setAsInteger(0);
            DM->zanr->post();
        }
        ASSERT_TRUE(DM->vidrolfm->locate("CisloCD", 3)) << "neither test row is the selected one";
    }
};

TEST_F(AccentRowsTest, GridsShowWholeCarons)
{
    struct Case {
        const char* name;
        std::function<QTableView*()> grid;
        int titleColumn;
    };
    const Case cases[] = {
        {"main window's film list", [] { return Form1->DBGrid2; }, 1},
        {"film list window", [] { return Form15->DBGrid2; }, 1},
        {"search everywhere results",
         [] {
             DM->MainMenu->findChild<QAction*>("Hledatvsude1")->trigger();
             // Every film is listed once the word index has been read.
             EXPECT_TRUE(QTest::qWaitFor([] { return SearchWindow->Grid1->model()->rowCount() == 3; }));
             return SearchWindow->Grid1;
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTableView* grid = c.grid();
        QWidget* window = grid->window();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        expectWholeCarons(grid, rowWith(grid, accented, c.titleColumn), rowWith(grid, plain, c.titleColumn));
        if (window != Form1)
            window->hide();
    }
}

// The editor's drop-downs are combo box popups; the title search's lists are
// its lookup boxes' own lists, opened with Alt+Down as a user does.
TEST_F(AccentRowsTest, DropDownsShowWholeCarons)
{
    withDialog<TForm8>([] { click(Form1->Panel24); }, [](TForm8* editor) {
        editor->DBComboBox3->addItems({accented, plain});
        for (QComboBox* box : std::initializer_list<QComboBox*>{editor->DBLookupComboBox2, editor->DBComboBox3}) {
            SCOPED_TRACE(box->objectName().toStdString());
            box->showPopup();
            QAbstractItemView* list = box->view();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
            expectWholeCarons(list, rowWith(list, accented), rowWith(list, plain));
            box->hidePopup();
        }
        click(editor->Label4);
    });
    withDialog<TForm9>([] { Form1->Label7Click(); }, [](TForm9* search) {
        for (FilmLookupBox* box : {search->DBLookupComboBox1, search->DBLookupComboBox2}) {
            SCOPED_TRACE(box == search->DBLookupComboBox1 ? "title search by Czech title" : "title search by original title");
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
            ASSERT_TRUE(box->listShown());
            QListView* list = box->list();
            expectWholeCarons(list, rowWith(list, accented), rowWith(list, plain));
            QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
        }
        click(search->Label30);
    });
}

} // namespace
