// SPDX-License-Identifier: GPL-2.0-or-later
// Page counting and pages laid out on demand.
#include "report_document.h"

namespace report {

ReportDocument::ReportDocument(const Layout& layout, DataConnection& data, const QString& projectDir,
                               const QDate& today)
    : layout_(layout), data_(data), dir_(projectDir), today_(today)
{
}

ReportDocument::~ReportDocument() = default;

void ReportDocument::ensureRowCount()
{
    if (rowCount_ < 0) {
        rowCount_ = data_.rowCount();
        counter_ = std::make_unique<Paginator>(layout_, data_, rowCount_, dir_, today_);
        renderer_ = std::make_unique<Paginator>(layout_, data_, rowCount_, dir_, today_);
        starts_.append(counter_->position());
    }
}

bool ReportDocument::countPages(QDeadlineTimer deadline, const PageProgress& progress)
{
    ensureRowCount();
    while (!counted_) {
        counter_->nextPage(nullptr);
        starts_.append(counter_->position());
        if (starts_.last().phase == PageStart::Phase::Done) {
            counted_ = true;
            counter_.reset();
        }
        if ((progress && !progress(countedPages())) || deadline.hasExpired())
            break;
    }
    return counted_;
}

Page ReportDocument::page(int index)
{
    ensureRowCount();
    Page page;
    if (index < 0 || index >= countedPages())
        return page;
    const PageStart& start = starts_[index];
    const PageStart& at = renderer_->position();
    if (at.number != start.number || at.phase != start.phase || at.row != start.row || at.from != start.from)
        renderer_->seek(start);
    renderer_->nextPage(&page);
    const QString total = counted_ ? QString::number(countedPages()) : QStringLiteral("…");
    for (PageItem& item : page.items)
        for (QString& line : item.lines)
            line.replace(kPageCountMark, total);
    return page;
}

RenderedReport renderAll(ReportDocument& document)
{
    RenderedReport all{document.name(), document.pageSize(), {}};
    document.countPages();
    for (int i = 0; i < document.countedPages(); ++i)
        all.pages.append(document.page(i));
    return all;
}

} // namespace report
