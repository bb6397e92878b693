// SPDX-License-Identifier: GPL-2.0-or-later
// Data-aware controls bound to a data source.
#include "dbcontrols.h"

#include <QTextBlockFormat>
#include <QTextCursor>

#include "datasource.h"
#include "application.h"
#include "dataset.h"
#include "store_error.h"

#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

FieldLink::FieldLink(QWidget* control, QString field, std::function<void()> refresh)
    : control_(control), field_(std::move(field)), refresh_(std::move(refresh))
{
}

void FieldLink::setDataSource(DataSource* source)
{
    for (const auto& c : connections_)
        QObject::disconnect(c);
    connections_.clear();
    source_ = source;
    if (source) {
        connections_ << QObject::connect(source, &DataSource::recordChanged, control_, refresh_);
    }
    refresh_();
}

bool FieldLink::hasRecord() const
{
    if (!source_)
        return false;
    store::DataSet* set = source_->dataSet();
    return set->state() == store::DataSetState::Insert || set->state() == store::DataSetState::Edit
        || (set->isOpen() && set->recNo() >= 0);
}

bool FieldLink::isEditing() const
{
    if (!source_)
        return false;
    const store::DataSetState state = source_->dataSet()->state();
    return state == store::DataSetState::Edit || state == store::DataSetState::Insert;
}

QString FieldLink::displayText() const
{
    return hasRecord() ? source_->dataSet()->field(field_).asString() : QString();
}

QVariant FieldLink::value() const { return hasRecord() ? source_->dataSet()->field(field_).value() : QVariant(); }

void FieldLink::setText(const QString& text) const
{
    if (!source_)
        return;
    source_->edit();
    source_->dataSet()->field(field_).setAsString(text);
}

void FieldLink::setValue(const QVariant& value) const
{
    if (!source_)
        return;
    source_->edit();
    source_->dataSet()->field(field_).setValue(value);
}

void FieldLink::storeForForm(const QString& text)
{
    try {
        setText(text);
        refused_.reset();
    } catch (const store::StoreError&) {
        refused_ = text;
        control_->setFocus();
        throw;
    }
}

bool FieldLink::storeTyped(const QString& text)
{
    QString message;
    if (refused_ != text) {
        try {
            setText(text);
            refused_.reset();
            return true;
        } catch (const store::StoreError& error) {
            refused_ = text;
            message = error.message();
        }
    }
    // Once the focus change that stored it is over, the focus comes back here
    // and a new refusal is reported; the message box taking the focus then
    // meets the same text and stays silent.
    QPointer<QWidget> control = control_;
    QTimer::singleShot(0, control_, [control, message] {
        if (!control || !control->isVisible())
            return;
        control->setFocus();
        if (!message.isEmpty())
            FormApplication::showError(message);
    });
    return false;
}

DBText::DBText(QWidget* parent, const QString& field)
    : QLabel(parent), link_(this, field, [this] { setText(link_.displayText()); })
{
    setTextFormat(Qt::PlainText);
}

DBEdit::DBEdit(QWidget* parent, const QString& field)
    : QLineEdit(parent), link_(this, field, [this] {
          // Text typed but not yet written stays while the record is edited:
          // another editor writing its own field must not wipe it.
          if (isModified() && link_.isEditing())
              return;
          setText(link_.displayText());
          setCursorPosition(0);  // a long text shows its beginning
          setModified(false);
          link_.forgetRefusal();
      })
{
    connect(this, &QLineEdit::editingFinished, this, &DBEdit::storeTyped);
}

// A refused text stays marked, so the next attempt to store the record meets it again.
void DBEdit::updateRecord()
{
    if (!isModified())
        return;
    link_.storeForForm(text());
    setModified(false);
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    storeTyped();
}

void DBEdit::storeTyped()
{
    if (!isModified())
        return;
    if (link_.storeTyped(text()))
        setModified(false);
}

DBMemo::DBMemo(QWidget* parent, const QString& field)
    : QTextEdit(parent), link_(this, field, [this] {
          setPlainText(link_.displayText());
          // Only where nothing is typed: in an empty line that carries the margin,
          // Enter clears the margin instead of starting a new line.
          if (isReadOnly())
              spaceLines();
          modified_ = false;
          link_.forgetRefusal();
      })
{
    setAcceptRichText(false);
    connect(this, &QTextEdit::textChanged, this, [this] { modified_ = true; });
}

void DBMemo::spaceLines()
{
    // Each line is drawn within its own height: room above it keeps the
    // carons of capitals (Č, Ř, Ž) that rise above the font's ascent.
    QTextBlockFormat spaced;
    spaced.setTopMargin(2);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    const bool wasModified = modified_;
    all.mergeBlockFormat(spaced);
    modified_ = wasModified;
    document()->setModified(false);
}

void DBMemo::setBackground(const QColor& colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, colour);
    setPalette(pal);
}

void DBMemo::updateRecord()
{
    if (!modified_ || isReadOnly())
        return;
    link_.storeForForm(toPlainText());
    modified_ = false;
}

void DBMemo::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    if (modified_ && !isReadOnly() && link_.storeTyped(toPlainText()))
        modified_ = false;
}

DBCheckBox::DBCheckBox(const QString& caption, QWidget* parent, const QString& field)
    : QCheckBox(caption, parent), link_(this, field, [this] {
          const QSignalBlocker block(this);
          setChecked(link_.value().toBool());
      })
{
    connect(this, &QCheckBox::clicked, this, [this](bool checked) { link_.setValue(checked); });
}

DBComboBox::DBComboBox(QWidget* parent, const QString& field)
    : QComboBox(parent), link_(this, field, [this] {
          const QSignalBlocker block(this);
          setEditText(link_.displayText());
          modified_ = false;
          link_.forgetRefusal();
      })
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::editTextChanged, this, [this] { modified_ = true; });
    connect(lineEdit(), &QLineEdit::editingFinished, this, &DBComboBox::storeTyped);
    connect(this, &QComboBox::activated, this, [this] {
        modified_ = true;
        storeTyped();
    });
}

void DBComboBox::updateRecord()
{
    if (!modified_)
        return;
    link_.storeForForm(currentText());
    modified_ = false;
}

void DBComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    storeTyped();
}

void DBComboBox::storeTyped()
{
    if (modified_ && link_.storeTyped(currentText()))
        modified_ = false;
}

DBLookupComboBox::DBLookupComboBox(QWidget* parent, const QString& field)
    : QComboBox(parent), link_(this, field, [this] { showCurrent(); })
{
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < keys_.size())
            link_.setText(keys_[index]);
    });
}

void DBLookupComboBox::setListSource(DataSource* list, const QString& keyField, const QString& listField)
{
    if (list_)
        disconnect(list_, nullptr, this, nullptr);
    list_ = list;
    keyField_ = keyField;
    listField_ = listField;
    if (list_)
        connect(list_, &DataSource::rowsChanged, this, &DBLookupComboBox::reloadList);
    reloadList();
}

void DBLookupComboBox::reloadList()
{
    const QSignalBlocker block(this);
    clear();
    keys_.clear();
    if (!list_)
        return;
    store::DataSet* set = list_->dataSet();
    const int key = set->fieldIndex(keyField_);
    const int shown = set->fieldIndex(listField_);
    const int count = set->isOpen() ? set->recordCount() : 0;
    for (int row = 0; row < count; ++row) {
        keys_ << set->textAt(row, key);
        addItem(set->textAt(row, shown));
    }
    showCurrent();
}

void DBLookupComboBox::showCurrent()
{
    const QSignalBlocker block(this);
    setCurrentIndex(int(keys_.indexOf(link_.displayText())));
}
