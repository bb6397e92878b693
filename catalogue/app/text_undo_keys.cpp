// SPDX-License-Identifier: GPL-2.0-or-later
// A shortcut override accepted by the focused text field keeps the key from
// the menu; Ctrl+Y, which is no redo key of text fields on every platform,
// is turned into the field's redo here.
#include "text_undo_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <functional>

namespace {

bool isUndoOrRedo(const QKeyEvent& key)
{
    return key.modifiers() == Qt::ControlModifier && (key.key() == Qt::Key_Z || key.key() == Qt::Key_Y);
}

class TextUndoKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!isUndoOrRedo(*key))
            return false;
        const auto redo = redoOf(watched);
        if (!redo)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            key->accept();
            return true;
        }
        if (key->key() != Qt::Key_Y)
            return false;
        redo();
        return true;
    }

private:
    // The redo of an editable text field; none for any other object.
    static std::function<void()> redoOf(QObject* object)
    {
        if (auto* line = qobject_cast<QLineEdit*>(object); line && !line->isReadOnly())
            return [line] { line->redo(); };
        if (auto* plain = qobject_cast<QPlainTextEdit*>(object); plain && !plain->isReadOnly())
            return [plain] { plain->redo(); };
        if (auto* rich = qobject_cast<QTextEdit*>(object); rich && !rich->isReadOnly())
            return [rich] { rich->redo(); };
        return {};
    }
};

} // namespace

void keepTextUndoKeys(QWidget* window) { qApp->installEventFilter(new TextUndoKeys(window)); }
