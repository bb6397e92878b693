// SPDX-License-Identifier: GPL-2.0-or-later
// The catalogue's tools answer --help and refuse options they do not know,
// without making a catalogue.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int code;
    QString out;
    QString err;
};

ToolRun run(const char* tool, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QString::fromUtf8(tool), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(Tools, HelpAndUnknownOptionsMakeNoCatalogue)
{
    for (const char* tool : {SAMPLE_TOOL, NEW_CATALOGUE_TOOL}) {
        QTemporaryDir folder;
        for (const char* help : {"--help", "-h"}) {
            const ToolRun r = run(tool, {help}, folder.path());
            EXPECT_EQ(r.code, 0) << tool << " " << help;
            EXPECT_TRUE(r.out.contains("Použití")) << r.out.toStdString();
        }
        for (const QStringList& bad : {QStringList{"--bogus"}, QStringList{"-x", "katalog"}, QStringList{}}) {
            const ToolRun r = run(tool, bad, folder.path());
            EXPECT_EQ(r.code, 2) << tool << " " << bad.join(' ').toStdString();
            EXPECT_TRUE(r.err.contains("Použití")) << r.err.toStdString();
        }
        EXPECT_TRUE(run(tool, {"--bogus"}, folder.path()).err.contains("Neznámá volba „--bogus“"));
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty()) << tool;

        // "--" ends the options: a folder may begin with a dash.
        EXPECT_EQ(run(tool, {"--", "-katalog"}, folder.path()).code, 0) << tool;
        EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath("-katalog/vidrolfm.db"))) << tool;
    }
}

} // namespace
