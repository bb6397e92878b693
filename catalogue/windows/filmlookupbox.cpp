// SPDX-License-Identifier: GPL-2.0-or-later
// Lookup box over the film table: drop-down list, arrow keys and type-ahead search.
#include "filmlookupbox.h"

#include "accentroomstyle.h"
#include "formfont.h"

#include "datasource.h"
#include "table.h"
#include "text1250.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QTimer>
#include <utility>

// The titles of all films, one row per film in the cursor's current order,
// read only for the rows that are drawn.
class FilmTitles : public QAbstractListModel {
public:
    FilmTitles(QObject* parent, store::Table* films, const QString& field)
        : QAbstractListModel(parent), films_(films), field_(films->fieldIndex(field))
    {
    }

    void reload()
    {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !films_->isOpen() ? 0 : films_->recordCount();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        return films_->textAt(index.row(), field_);
    }

private:
    store::Table* films_;
    int field_;
};

namespace {
constexpr int kListRows = 8;

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
}

FilmLookupBox::FilmLookupBox(QWidget* parent, DataSource* films, const QString& titleField)
    : QComboBox(parent), films_(films), field_(titleField)
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The box itself holds only the title it shows; the list reads them all.
    titles_ = new FilmTitles(this, table(), titleField);
    connect(films_, &DataSource::rowsChanged, titles_, &FilmTitles::reload);

    list_ = new QListView;
    list_->setParent(this, Qt::Popup);
    list_->setModel(titles_);
    list_->setUniformItemSizes(true);
    list_->setItemDelegate(new AccentRowDelegate(list_));
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    waitForTitles_ = new QTimer(this);
    waitForTitles_->setInterval(20);
    connect(waitForTitles_, &QTimer::timeout, this, &FilmLookupBox::takeWaitingKeys);
    sinceTyped_.invalidate();
}

store::Table* FilmLookupBox::table() const { return static_cast<store::Table*>(films_->dataSet()); }

bool FilmLookupBox::listShown() const { return list_->isVisible(); }

void FilmLookupBox::showPopup()
{
    list_->setFont(font());
    const int rowHeight = list_->sizeHintForRow(0) > 0 ? list_->sizeHintForRow(0) : accentRowHeight(fontMetrics());
    const int rows = std::min(kListRows, std::max(1, titles_->rowCount()));
    list_->setGeometry(QRect(mapToGlobal(QPoint(0, height())), QSize(width(), rows * rowHeight + 2)));
    const int current = table()->recNo();
    if (current >= 0) {
        list_->setCurrentIndex(titles_->index(current));
        list_->scrollTo(titles_->index(current), QAbstractItemView::PositionAtCenter);
    }
    list_->show();
    list_->setFocus();
}

void FilmLookupBox::hidePopup()
{
    list_->hide();
    setFocus();
}

void FilmLookupBox::pick(int row)
{
    if (row < 0)
        return;
    // A film without a title cannot be located by it: the row itself is taken.
    if (!table()->locate(field_, titles_->index(row).data()))
        table()->setRecNo(row);
    showCurrentFilm();
}

void FilmLookupBox::showCurrentFilm()
{
    const QString title = table()->field(field_).asString();
    if (count() == 0)
        addItem(title);
    else
        setItemText(0, title);
    setCurrentIndex(0);
}

void FilmLookupBox::step(int delta)
{
    store::Table* films = table();
    if (currentIndex() < 0)
        films->first();
    else
        films->moveBy(delta);
    showCurrentFilm();
}

void FilmLookupBox::clearSearch()
{
    search_.clear();
    waiting_.clear();
    waitForTitles_->stop();
}

void FilmLookupBox::typeAhead(const QString& character)
{
    if (sinceTyped_.isValid() && sinceTyped_.elapsed() > kSearchPauseMs)
        clearSearch();
    sinceTyped_.start();
    // A large catalogue's titles may still be being sorted: the keys wait, the window does not.
    if (!waiting_.isEmpty() || !table()->prefixSearchReady(field_)) {
        waiting_ += character;
        waitForTitles_->start();
        return;
    }
    search(character[0]);
}

void FilmLookupBox::takeWaitingKeys()
{
    if (!table()->prefixSearchReady(field_))
        return;
    waitForTitles_->stop();
    const QString keys = std::exchange(waiting_, QString());
    for (const QChar key : keys)
        search(key);
}

void FilmLookupBox::search(QChar character)
{
    if (search_.size() >= kSearchLimit)
        return;
    const QString wanted = search_ + character;
    const int row = table()->positionWithPrefix(field_, wanted);
    if (row < 0)
        return;
    table()->setRecNo(row);
    search_ = wanted;
    showCurrentFilm();
}

void FilmLookupBox::showEvent(QShowEvent* event)
{
    QComboBox::showEvent(event);
    // Sorted in the background while the dialog opens, so that no typed key waits for it.
    table()->prepareLookup(field_);
}

void FilmLookupBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        if (alt)
            showPopup();
        else
            step(key == Qt::Key_Up ? -1 : 1);
    } else if (isEnter(key) || key == Qt::Key_Escape) {
        if (key == Qt::Key_Escape)
            clearSearch();
        emit closingKey(key);
    } else if (key == Qt::Key_Backspace) {
        clearSearch();
    } else {
        // Typed characters of the catalogue's 8-bit character set, codes 32 to 255.
        const QString text = event->text();
        if (text.size() == 1 && text[0] >= QChar(32) && text[0] != QChar(127) && store::text1250::canEncode(text))
            typeAhead(text);
    }
    event->accept();
}

void FilmLookupBox::wheelEvent(QWheelEvent* event) { event->accept(); }

bool FilmLookupBox::listKey(QKeyEvent* event)
{
    const int key = event->key();
    const int count = titles_->rowCount();
    const int row = list_->currentIndex().isValid() ? list_->currentIndex().row() : -1;
    int target = row;
    const int page = std::max(1, kListRows - 1);
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (event->modifiers() & Qt::AltModifier) {
            hidePopup();
            return true;
        }
        target = key == Qt::Key_Up ? row - 1 : row + 1;
        break;
    case Qt::Key_PageUp: target = row - page; break;
    case Qt::Key_PageDown: target = row + page; break;
    case Qt::Key_Home: target = 0; break;
    case Qt::Key_End: target = count - 1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        hidePopup();
        pick(row);
        emit closingKey(key);
        return true;
    case Qt::Key_Escape:
        hidePopup();
        emit closingKey(key);
        return true;
    default:
        return true;
    }
    if (count == 0)
        return true;
    target = std::clamp(target, 0, count - 1);
    list_->setCurrentIndex(titles_->index(target));
    // The highlight carries the current film along with it.
    table()->setRecNo(target);
    showCurrentFilm();
    return true;
}

bool FilmLookupBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress)
        return listKey(static_cast<QKeyEvent*>(event));
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QModelIndex at = list_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (at.isValid()) {
            hidePopup();
            pick(at.row());
        }
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}
