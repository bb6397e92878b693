// SPDX-License-Identifier: GPL-2.0-or-later
// The changes this program made to the catalogue in this run, as steps that
// "Zpět" takes back and "Znovu" makes again, many levels deep. Every row a
// table cursor or bulk writer of this program commits is recorded; the commits
// of one user action (one pass of the event loop, or a Scope) form one step.
#pragma once

#include "row_change.h"
#include "undo_labels.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <optional>

namespace store::undo {

struct LanguageListChange {
    QString path;
    QStringList before;
    QStringList after;
};

struct Step {
    QString label;  // "smazání filmu „Obecná škola“"
    QList<RowChange> rows;
    std::optional<LanguageListChange> languages;
};

class UndoHistory : public QObject {
    Q_OBJECT
public:
    // Listens to the table store's commits until destroyed; one at a time.
    explicit UndoHistory(QObject* parent = nullptr);
    ~UndoHistory() override;

    // Everything committed while a scope lives is one step (a dialog that
    // writes at many user actions). Scopes nest; the outermost one counts.
    class Scope {
    public:
        Scope(UndoHistory& history, StepKind kind = StepKind::Changes);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        UndoHistory& history_;
    };

    // A rewrite of "lang.lst" that this program made, part of the open step.
    void recordLanguageList(const LanguageListChange& change);

    // The label of the step undo() or redo() would replay; empty when none.
    QString undoLabel() const;
    QString redoLabel() const;

    // Replays the newest step back (undo) or again (redo) and returns it. When
    // another program changed a record of the step since, nothing is written,
    // the step leaves the history and StoreError says which record; any other
    // refusal (StoreError) keeps the step where it was.
    Step undo();
    Step redo();

signals:
    // The steps or their labels changed.
    void changed();

private:
    void record(const QList<RowChange>& rows);
    void openStep(StepKind kind);
    void closeStep();
    Step replay(QList<Step>& from, QList<Step>& to, bool undo);

    QList<Step> undo_;
    QList<Step> redo_;
    std::optional<Step> open_;
    StepKind openKind_ = StepKind::Changes;
    int scopes_ = 0;
    bool closeQueued_ = false;
};

} // namespace store::undo
