// SPDX-License-Identifier: GPL-2.0-or-later
// A report over a connection's rows whose pages are laid out when they are
// needed: counting them walks the rows once and keeps only where each page
// begins; a page asked for is laid out from its start. Nothing holds the rows.
#pragma once

#include "report_pages.h"

#include <QDeadlineTimer>

namespace report {

// Runs after each page counted or output with its number; false stops the work.
using PageProgress = std::function<bool(int page)>;

class ReportDocument {
public:
    // `layout` and `data` must outlive the document.
    ReportDocument(const Layout& layout, DataConnection& data, const QString& projectDir,
                   const QDate& today = QDate::currentDate());
    ~ReportDocument();

    const QString& name() const { return layout_.name; }
    QSizeF pageSize() const { return layout_.pageSize; }

    // Counts pages until all are counted, `deadline` passes or `progress`
    // says stop; true when all are counted. Throws ReportError.
    bool countPages(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever),
                    const PageProgress& progress = {});
    int countedPages() const { return std::max(0, int(starts_.size()) - 1); }
    bool isCounted() const { return counted_; }

    // Page `index` (0-based), which must be counted already, with the number
    // of pages filled in, or "…" while they are not all counted. Pages asked
    // for in order are laid out in one walk over the rows.
    Page page(int index);

private:
    void ensureRowCount();

    const Layout& layout_;
    DataConnection& data_;
    QString dir_;
    QDate today_;
    int rowCount_ = -1;
    std::unique_ptr<Paginator> counter_;
    std::unique_ptr<Paginator> renderer_;
    QList<PageStart> starts_;   // of every counted page, then of the next one
    bool counted_ = false;
};

// The pages of a report, all in memory: for small reports and tests.
struct RenderedReport {
    QString name;
    QSizeF pageSize;
    QList<Page> pages;
};

RenderedReport renderAll(ReportDocument& document);

} // namespace report
