// SPDX-License-Identifier: GPL-2.0-or-later
// make_catalogue_corpora REPORT_PROJECT FOLDER: the seed corpora of the
// catalogue's fuzz targets, written by the catalogue's own writers into
// FOLDER/csv_import (the sample catalogue's CSV export, whole and in slices of
// a few films), FOLDER/settings_file (saved settings), FOLDER/language_list
// (the starting lang.lst) and FOLDER/report_project (the shipped project,
// whole and one file per layout).
#include "catalogue_files.h"
#include "catalogue_schema.h"
#include "film_export.h"
#include "registry_file.h"
#include "sample_catalogue.h"
#include "store_error.h"
#include "table.h"
#include "window_places.h"
#include "window_settings.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kFilmsPerSlice = 6;

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw store::StoreError(QStringLiteral("%1 cannot be written").arg(path));
}

QByteArray read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw store::StoreError(QStringLiteral("%1 cannot be read").arg(path));
    return file.readAll();
}

QDir made(const QDir& folder, const QString& name)
{
    folder.mkpath(name);
    return QDir(folder.filePath(name));
}

void csvCorpus(const QDir& catalogue, const QDir& out)
{
    store::Table films(catalogue.filePath(store::catalogue::kFilmFile));
    store::catalogue::openCatalogueTable(films);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeFilmExport(buffer, films, ExportFormat::Csv);
    const QByteArray whole = buffer.data();
    write(out.filePath("sample.csv"), whole);
    // The two header lines, then a few films each.
    QList<QByteArray> lines = whole.split('\n');
    const QByteArray header = lines[0] + '\n' + lines[1] + '\n';
    for (qsizetype first = 2, n = 0; first < lines.size(); first += kFilmsPerSlice, ++n) {
        QByteArray slice = header;
        for (qsizetype i = first; i < std::min(first + kFilmsPerSlice, lines.size()); ++i)
            slice += lines[i] + '\n';
        write(out.filePath(QStringLiteral("slice_%1.csv").arg(n)), slice.trimmed() + "\r\n");
    }
}

void settingsCorpus(const QDir& out)
{
    using namespace store::settings;
    {
        store::RegistryFile saved(out.filePath("saved.reg"));
        store::settings::store(saved, WindowState{120, 80, 900, 640, TitleMode::CZ, true});
        writePlace(saved, kSearchWindow, QRect(200, 150, 700, 500));
        writePlace(saved, kLoanOverviewWindow, QRect(-1200, 40, 820, 560));
        writeLoanDays(saved, 45);
    }
    store::RegistryFile original(out.filePath("original_titles.reg"));
    store::settings::store(original, WindowState{0, 0, 560, 453, TitleMode::ORIG, false});
}

void reportCorpus(const QString& project, const QDir& out)
{
    const QByteArray whole = read(project);
    write(out.filePath("report.rav"), whole);
    QByteArray layout;
    int n = 0;
    for (const QByteArray& line : whole.split('\n')) {
        if (line.startsWith("report "))
            layout.clear();
        layout += line + '\n';
        if (line.trimmed() == "end")
            write(out.filePath(QStringLiteral("layout_%1.rav").arg(n++)), layout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Usage: %s REPORT_PROJECT FOLDER\n", argv[0]);
        return 2;
    }
    try {
        const QDir out(QString::fromLocal8Bit(argv[2]));
        QTemporaryDir temporary;
        const QDir catalogue(temporary.filePath("catalogue"));
        store::sample::writeSampleCatalogue(catalogue.path(), QDate(2024, 3, 1));
        csvCorpus(catalogue, made(out, "csv_import"));
        settingsCorpus(made(out, "settings_file"));
        const QDir languages = made(out, "language_list");
        write(languages.filePath("lang.lst"), read(catalogue.filePath(store::catalogue::kLanguageFile)));
        reportCorpus(QString::fromLocal8Bit(argv[1]), made(out, "report_project"));
    } catch (const store::StoreError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
