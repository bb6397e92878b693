// SPDX-License-Identifier: GPL-2.0-or-later
// A lookup box over one title field of a table cursor, bound to no field:
// picking a title, the arrow keys or typing ahead move the cursor itself.
// Its drop-down list reads the titles as it draws them, in the cursor's order.
#pragma once

#include <QComboBox>
#include <QElapsedTimer>

class DataSource;
class FilmTitles;
class QListView;
class QTimer;

namespace store {
class Table;
}

class FilmLookupBox : public QComboBox {
    Q_OBJECT
public:
    // The search text is emptied after this pause between two typed characters.
    static constexpr qint64 kSearchPauseMs = 2000;
    static constexpr int kSearchLimit = 32;

    FilmLookupBox(QWidget* parent, DataSource* films, const QString& titleField);

    const QString& searchText() const { return search_; }
    QListView* list() const { return list_; }
    bool listShown() const;

    void showPopup() override;
    void hidePopup() override;

signals:
    // Enter or Escape, after the box has handled it (an Enter in the open
    // list has picked the highlighted title).
    void closingKey(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    store::Table* table() const;
    // Makes the first film of the current order with this title current.
    void pick(int row);
    // Shows the current film's title in the box.
    void showCurrentFilm();
    void step(int delta);
    void typeAhead(const QString& character);
    void search(QChar character);
    void clearSearch();
    // Searches the keys typed while the titles were still being sorted, once they are.
    void takeWaitingKeys();
    bool listKey(QKeyEvent* event);

    DataSource* films_;
    QString field_;
    FilmTitles* titles_;
    QListView* list_;
    QString search_;
    QString waiting_;
    QTimer* waitForTitles_;
    QElapsedTimer sinceTyped_;
};
