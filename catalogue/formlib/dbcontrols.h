// SPDX-License-Identifier: GPL-2.0-or-later
// Data-aware controls: each shows one field of its data source's current record
// and follows every scroll and post; editors write typed text back into the field.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <functional>
#include <optional>

class DataSource;

// The binding every control shares: a data source and a field name.
class FieldLink {
public:
    FieldLink(QWidget* control, QString field, std::function<void()> refresh);
    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    const QString& field() const { return field_; }
    // The field's display text, empty when there is no record.
    QString displayText() const;
    QVariant value() const;
    void setText(const QString& text) const;
    void setValue(const QVariant& value) const;
    // Stores text the user typed. A refusal keeps the text, brings the focus
    // back to the control and reports once: `typed` is the store that leaving
    // the control or Enter makes, which stays silent for a text already
    // refused; the form's own store (a save button) reports on each click.
    // storeTyped says whether the text was stored.
    bool storeTyped(const QString& text);
    void storeForForm(const QString& text);
    // The control shows the record's value again.
    void forgetRefusal() { refused_.reset(); }
    bool hasRecord() const;
    // The record is in edit or insert state.
    bool isEditing() const;

private:
    QWidget* control_;
    QString field_;
    std::function<void()> refresh_;
    DataSource* source_ = nullptr;
    QList<QMetaObject::Connection> connections_;
    std::optional<QString> refused_;
};

class DBText : public QLabel {
    Q_OBJECT
public:
    DBText(QWidget* parent, const QString& field);
    void setDataSource(DataSource* source) { link_.setDataSource(source); }

private:
    FieldLink link_;
};

class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    DBEdit(QWidget* parent, const QString& field);
    void setDataSource(DataSource* source) { link_.setDataSource(source); }
    // Writes the typed text into the field when it was changed.
    void updateRecord();

protected:
    // Leaving the box meets a refused text again (editingFinished does not,
    // when the text is unchanged since Enter): the focus comes back.
    void focusOutEvent(QFocusEvent* event) override;

private:
    void storeTyped();

    FieldLink link_;
};

class DBMemo : public QTextEdit {
    Q_OBJECT
public:
    DBMemo(QWidget* parent, const QString& field);
    void setDataSource(DataSource* source) { link_.setDataSource(source); }
    void setBackground(const QColor& colour);
    void updateRecord();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void spaceLines();

    FieldLink link_;
    bool modified_ = false;
};

class DBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    DBCheckBox(const QString& caption, QWidget* parent, const QString& field);
    void setDataSource(DataSource* source) { link_.setDataSource(source); }

private:
    FieldLink link_;
};

// An editable combo box over a text field: pick an item or type free text.
class DBComboBox : public QComboBox {
    Q_OBJECT
public:
    DBComboBox(QWidget* parent, const QString& field);
    void setDataSource(DataSource* source) { link_.setDataSource(source); }
    void updateRecord();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void storeTyped();

    FieldLink link_;
    bool modified_ = false;
};

// A list of another source's rows that stores the chosen row's key field and
// shows its list field.
class DBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    DBLookupComboBox(QWidget* parent, const QString& field);
    void setDataSource(DataSource* source) { link_.setDataSource(source); }
    void setListSource(DataSource* list, const QString& keyField, const QString& listField);

private:
    void reloadList();
    void showCurrent();

    FieldLink link_;
    DataSource* list_ = nullptr;
    QString keyField_;
    QString listField_;
    QStringList keys_;
};
