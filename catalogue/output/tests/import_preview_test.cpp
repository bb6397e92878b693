// SPDX-License-Identifier: GPL-2.0-or-later
// The import window with long files: the preview's report shown a slice at a
// time and whole in the end, a short one whole at once; a long file checked
// and written while the event loop turns.
#include "datamodule.h"
#include "form1.h"
#include "generated_csv.h"
#include "import_command.h"
#include "output_fixture.h"
#include "table.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

TEST(ImportPreviewReport, ShowsTheWholeReportShortOrLong)
{
    for (const int films : {3, 4000, 9999}) {
        const ImportPlan plan = checkCsvImport(generatedCsv(films), {});
        ASSERT_EQ(plan.films.size(), films);
        const QString report = importReport(plan);
        ImportPreview preview(nullptr, "import.csv", plan, [] { return ImportResult{}; });
        if (films == 3) {
            EXPECT_EQ(preview.report()->toPlainText(), report);
        }
        // Every slice takes a turn of the event loop; a few thousand lines take a few turns.
        for (int turn = 0; turn < 100 && preview.report()->toPlainText() != report; ++turn)
            QCoreApplication::processEvents();
        EXPECT_EQ(preview.report()->toPlainText(), report) << films << " films";
    }
}

namespace {

class LongImport : public OutputFixture {};

} // namespace

// A file too long to check at once is read, checked and written on a thread
// of its own, with the result of a short one.
TEST_F(LongImport, ChecksAndWritesWhileTheWindowAnswers)
{
    writeCatalogue({{1, "Žluťoučký kůň číslo 0"}});
    ASSERT_TRUE(startWindows());
    const QByteArray csv = generatedCsv(5000);
    ASSERT_GT(csv.size(), 256 << 10);
    QFile file(path("long.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size());
    file.close();

    QString verdict, done;
    bool answered = false;
    // Confirms the preview once shown, then closes it.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<ImportPreview*>(QApplication::activeModalWidget());
        if (!preview || answered)
            return;
        answered = true;
        verdict = preview->verdict()->text();
        preview->importButton()->click();
        done = preview->verdict()->text();
        preview->closeButton()->click();
    });
    user.start(5);
    importFile(Form1, *DM->vidrolfm, path("long.csv"));
    EXPECT_EQ(verdict, "Přidá se 4999 nových filmů.") << "CD 1 of the file is there already";
    EXPECT_EQ(done, "Zapsáno 4999 nových filmů.");
    EXPECT_EQ(DM->vidrolfm->recordCount(), 5000);
}
