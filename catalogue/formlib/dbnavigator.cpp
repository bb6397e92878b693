// SPDX-License-Identifier: GPL-2.0-or-later
// Record navigator: buttons with painted glyphs, enabled as the table's
// position and state allow.
#include "dbnavigator.h"

#include "datasource.h"
#include "hints.h"
#include "table.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

// Glyphs in a 16 x 16 box, black on the button face.
QIcon glyph(DBNavigator::Button which, const QColor& colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const auto triangle = [&p](QPointF a, QPointF b, QPointF c) { p.drawPolygon(QPolygonF{a, b, c}); };
    switch (which) {
    case DBNavigator::First:
        p.drawRect(QRectF(3, 3, 2, 10));
        triangle({12, 3}, {12, 13}, {6, 8});
        break;
    case DBNavigator::Prior:
        triangle({11, 3}, {11, 13}, {5, 8});
        break;
    case DBNavigator::Next:
        triangle({5, 3}, {5, 13}, {11, 8});
        break;
    case DBNavigator::Last:
        triangle({4, 3}, {4, 13}, {10, 8});
        p.drawRect(QRectF(11, 3, 2, 10));
        break;
    case DBNavigator::Insert:
        p.drawRect(QRectF(7, 2, 2, 12));
        p.drawRect(QRectF(2, 7, 12, 2));
        break;
    case DBNavigator::Delete:
        p.drawRect(QRectF(2, 7, 12, 2));
        break;
    case DBNavigator::Edit:
        triangle({3, 11}, {13, 11}, {8, 4});
        break;
    case DBNavigator::Post: {
        QPen pen(colour, 2.2);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF{QPointF(3, 8), QPointF(6.5, 12), QPointF(13, 4)});
        break;
    }
    case DBNavigator::Cancel: {
        QPen pen(colour, 2.2);
        p.setPen(pen);
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    }
    case DBNavigator::Refresh: {
        QPen pen(colour, 2);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(3, 3, 10, 10), 90 * 16, 270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        triangle({8, 0.5}, {8, 5.5}, {11.5, 3});
        break;
    }
    }
    return QIcon(pixmap);
}

bool askBeforeDelete(QWidget* parent)
{
    return QMessageBox::question(parent, QApplication::applicationName(), "Odstranit záznam?",
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

} // namespace

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < kButtons; ++i) {
        auto* b = new QToolButton(this);
        const auto which = Button(i);
        QIcon icon = glyph(which, Qt::black);
        icon.addPixmap(glyph(which, QColor(0x80, 0x80, 0x80)).pixmap(16, 16), QIcon::Disabled);
        b->setIcon(icon);
        b->setIconSize(QSize(16, 16));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Taking the focus makes an open cell editor hand its text over first.
        b->setFocusPolicy(Qt::ClickFocus);
        connect(b, &QToolButton::clicked, this, [this, which] { click(which); });
        row->addWidget(b);
        buttons_[size_t(i)] = b;
    }
    confirmDelete_ = [this] { return askBeforeDelete(window()); };
    updateButtons();
}

void DBNavigator::setDataSource(DataSource* source)
{
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
        connect(source_, &DataSource::recordChanged, this, &DBNavigator::updateButtons);
        connect(source_, &DataSource::rowsChanged, this, &DBNavigator::updateButtons);
    }
    updateButtons();
}

void DBNavigator::setHints(const QStringList& hints)
{
    for (int i = 0; i < kButtons && i < hints.size(); ++i) {
        setHint(buttons_[size_t(i)], hints[i]);
        buttons_[size_t(i)]->setToolTip(hints[i]);
    }
}

void DBNavigator::click(Button which)
{
    auto* table = source_ ? qobject_cast<store::Table*>(source_->dataSet()) : nullptr;
    if (!table || !table->isOpen())
        return;
    switch (which) {
    case First: table->first(); break;
    case Prior: table->prior(); break;
    case Next: table->next(); break;
    case Last: table->last(); break;
    case Insert: table->insert(); break;
    case Delete:
        if (confirmDelete_())
            table->deleteRecord();
        break;
    case Edit: table->edit(); break;
    case Post:
        source_->updateRecord();
        table->post();
        break;
    case Cancel: table->cancel(); break;
    case Refresh: table->refresh(); break;
    }
    updateButtons();
}

void DBNavigator::updateButtons()
{
    auto* table = source_ ? qobject_cast<store::Table*>(source_->dataSet()) : nullptr;
    const bool open = table && table->isOpen();
    const bool browsing = open && table->state() == store::DataSetState::Browse;
    const bool editing = open && !browsing;
    const bool empty = !open || table->isEmpty();
    const bool atFirst = empty || (browsing && table->recNo() <= 0);
    const bool atLast = empty || (browsing && table->recNo() >= table->recordCount() - 1);
    const bool enabled[kButtons] = {open && !atFirst, open && !atFirst, open && !atLast, open && !atLast,
                                    open, open && (!empty || editing), browsing, editing, editing, browsing};
    for (int i = 0; i < kButtons; ++i)
        buttons_[size_t(i)]->setEnabled(enabled[i]);
}
