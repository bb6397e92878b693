// SPDX-License-Identifier: GPL-2.0-or-later
// Steps gathered from the store's commit reports; a step without a scope
// closes when control returns to the event loop.
#include "undo_history.h"

#include "catalogue_files.h"
#include "change_replay.h"

#include <QTimer>

namespace store::undo {
namespace {

// Gathers committed changes into steps and moves them between an undo and a redo list. The store's
// listener calls record(), which opens a step if none is open; closeStep() labels it and files it
// when the outermost Scope ends, when a language list is recorded outside a scope, or when a zero
// timer fires. undo() and redo() share replay(), which moves a step to the other list only once
// all of it has been replayed. A language list that differs from the expected one is refused with
// change number -1, as it belongs to no row.
void replayLanguageList(const LanguageListChange& change, bool undo)
{
    const QStringList& expected = undo ? change.after : change.before;
    if (catalogue::readLanguageList(change.path) != expected)
        throw RowChangedSince(-1, QString());
    catalogue::saveLanguageList(change.path, expected, undo ? change.before : change.after);
}

} // namespace

UndoHistory::UndoHistory(QObject* parent) : QObject(parent)
{
    setChangeListener([this](const QList<RowChange>& rows) { record(rows); });
}

// The listener holds a pointer to this object, so it must be removed before the object goes.
UndoHistory::~UndoHistory() { setChangeListener({}); }

UndoHistory::Scope::Scope(UndoHistory& history, StepKind kind) : history_(history)
{
    if (history_.scopes_++ == 0) {
        // Commits made earlier in the same pass become a step of their own and do not mix with the
        // scope's.
        history_.closeStep();
        history_.openStep(kind);
    }
}

UndoHistory::Scope::~Scope()
{
    if (--history_.scopes_ == 0)
        history_.closeStep();
}

void UndoHistory::openStep(StepKind kind)
{
    open_ = Step{};
    openKind_ = kind;
}

void UndoHistory::record(const QList<RowChange>& rows)
{
    if (!open_) {
        openStep(StepKind::Changes);
        // One timer is enough: if the step is closed early and another opens in the same pass, the
        // timer already waiting closes that one.
        if (!closeQueued_) {
            closeQueued_ = true;
            QTimer::singleShot(0, this, [this] {
                closeQueued_ = false;
                // A dialog may run its own event loop inside a scope; the step then has to stay
                // open until the scope ends.
                if (scopes_ == 0)
                    closeStep();
            });
        }
    }
    open_->rows << rows;
}

void UndoHistory::recordLanguageList(const LanguageListChange& change)
{
    if (change.before == change.after)
        return;
    if (!open_)
        openStep(StepKind::Changes);
    open_->languages = change;
    if (scopes_ == 0)
        closeStep();
}

void UndoHistory::closeStep()
{
    if (!open_)
        return;
    Step step = std::move(*open_);
    open_.reset();
    // A scope in which nothing was written leaves no step, and the redo list survives it.
    if (step.rows.isEmpty() && !step.languages)
        return;
    step.label = stepLabel(openKind_, step.rows, step.languages.has_value());
    undo_ << std::move(step);
    // The steps to redo started from a state that the new change has replaced.
    redo_.clear();
    emit changed();
}

QString UndoHistory::undoLabel() const
{
    if (open_ && (!open_->rows.isEmpty() || open_->languages))
        return stepLabel(openKind_, open_->rows, open_->languages.has_value());
    return undo_.isEmpty() ? QString() : undo_.last().label;
}

QString UndoHistory::redoLabel() const { return open_ || redo_.isEmpty() ? QString() : redo_.last().label; }

Step UndoHistory::undo()
{
    if (scopes_ == 0)
        closeStep();
    return replay(undo_, redo_, true);
}

Step UndoHistory::redo() { return replay(redo_, undo_, false); }

Step UndoHistory::replay(QList<Step>& from, QList<Step>& to, bool undo)
{
    // An open step blocks replaying. undo() has closed it beforehand unless a scope is alive;
    // redo() does not close it and returns an empty step.
    if (from.isEmpty() || open_)
        return {};
    const Step step = from.last();
    // Only a record changed elsewhere drops the step; any other exception passes through with both
    // lists untouched.
    try {
        replayChanges(step.rows, undo ? Replay::Undo : Replay::Redo);
        if (step.languages)
            replayLanguageList(*step.languages, undo);
    } catch (const RowChangedSince& refusal) {
        from.removeLast();
        emit changed();
        const QString record = refusal.change() >= 0 ? recordName(step.rows.at(refusal.change()))
                                                     : QStringLiteral("soubor „%1“").arg(step.languages->path);
        throw StoreError(QStringLiteral("Nelze %1 (%2): %3 mezitím změnil jiný program. "
                                        "Tento krok byl z nabídky „%4“ vyřazen.")
                             .arg(undo ? QStringLiteral("vzít zpět") : QStringLiteral("provést znovu"), step.label, record,
                                  undo ? QStringLiteral("Zpět") : QStringLiteral("Znovu")));
    }
    from.removeLast();
    to << step;
    emit changed();
    return step;
}

} // namespace store::undo
