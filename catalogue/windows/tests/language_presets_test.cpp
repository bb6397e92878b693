// SPDX-License-Identifier: GPL-2.0-or-later
// The language presets window: "lang.lst" read and written in Windows-1250
// with CR LF, an empty list, refused and failed writes that keep the old file,
// and what another program saved meanwhile merged in.
#include "catalogue_fixture.h"
#include "modal_helpers.h"
#include "second_program_driver.h"

#include "catalogue_files.h"
#include "datamodule.h"
#include "file_size_limit.h"
#include "form1.h"
#include "form5.h"
#include "store_error.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

namespace {

// These tests compare lang.lst byte for byte with what the memo of the language window holds. The
// fixture starts the program and then writes a known two-line file, so a test about a refused,
// failed or cancelled save can check that exactly those bytes survived. Most tests build the
// window directly and call its handlers in the program's order: FormShow loads the file into the
// memo, then Label2Click saves or Label4Click cancels. The last one goes through the menu command.
class LanguagePresetsTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        writeStandardCatalogue();
        ASSERT_TRUE(startWindows()) << errors().join("\n").toStdString();
        writeFile(original);
    }

    // The name is relative, so the file lands in the working directory. Truncating makes the new
    // bytes the whole content.
    static void writeFile(const QByteArray& bytes)
    {
        QFile file("lang.lst");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // The marker text keeps a file that cannot be opened apart from an empty one, which is a valid
    // result here.
    static QByteArray fileBytes()
    {
        QFile file("lang.lst");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Angličtina, Němčina
    const QByteArray original = "Angli\xE8tina\r\nN\xECm\xE8ina\r\n";
};

TEST_F(LanguagePresetsTest, LinesRoundTripInWindows1250WithCrLf)
{
    struct Case {
        QString memo;
        QByteArray file;
    };
    // Some literals are split because a hex escape takes in every hex digit after it: "\xC8e"
    // would be read as one escape, "\xC8" "e" is a byte and a letter. The last cases fix the line
    // rules: a missing final line end is added, a blank line between two others is kept, and an
    // empty memo gives a file of no bytes.
    const Case cases[] = {
        {"Čeština\nŽluťoučký kůň\n", "\xC8" "e\x9Atina\r\n\x8Elu\x9Do" "u\xE8k\xFD k\xF9\xF2\r\n"},
        {"Ďábelská ŘEČ", "\xCF\xE1" "belsk\xE1 \xD8" "E\xC8\r\n"},
        {"A\n\nB", "A\r\n\r\nB\r\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        TForm5 form(Form1);
        form.FormShow();
        form.Memo1->setPlainText(c.memo);
        form.Label2Click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        // Compared as hex, so a failure prints the differing bytes and not unreadable text.
        EXPECT_EQ(fileBytes().toHex(' '), c.file.toHex(' ')) << c.memo.toStdString();
        // Read back, the window shows the same lines.
        TForm5 again(Form1);
        again.FormShow();
        EXPECT_EQ(again.lines(), form.lines());
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
}

TEST_F(LanguagePresetsTest, FileIsShownOneLanguagePerLine)
{
    // Mixes CR LF, a bare LF and a last line with no end. Each must still give one language.
    writeFile("Angli\xE8tina\r\nN\xECm\xE8ina\nRu\x9Atina");
    TForm5 form(Form1);
    form.FormShow();
    EXPECT_EQ(form.lines(), (QStringList{"Angličtina", "Němčina", "Ruština"}));
}

TEST_F(LanguagePresetsTest, LanguageWithoutAWindows1250FormIsRefusedAndTheFileKept)
{
    struct Case {
        const char* lines;
        const char* named;  // the character the message names, whole
    };
    // The second character lies outside the basic plane and takes two units in a QString, so the
    // message must quote both units and not half of the pair. The first line of each case can be
    // encoded, yet nothing of it may reach the file.
    for (const Case& c : {Case{"Čeština\n日本語\n", "„日“"}, Case{"Čeština\nSmajlík \U0001F600\n", "„\U0001F600“"}}) {
        SCOPED_TRACE(c.named);
        errors().clear();
        TForm5 form(Form1);
        // The window is really shown, or the later check that it stays open could not pass.
        form.show();
        form.FormShow();
        form.Memo1->setPlainText(QString::fromUtf8(c.lines));
        form.Label2Click();
        ASSERT_EQ(errors().size(), 1);
        EXPECT_TRUE(errors().first().contains("Windows-1250")) << errors().first().toStdString();
        EXPECT_TRUE(errors().first().contains(QString::fromUtf8(c.named))) << errors().first().toStdString();
        EXPECT_TRUE(form.isVisible()) << "the window stays open";
        EXPECT_EQ(fileBytes(), original);
    }
}

TEST_F(LanguagePresetsTest, FailedWriteKeepsTheOldFileWhole)
{
    writeFile(QByteArray("Jazyk\r\n").repeated(12));
    const QByteArray old = fileBytes();
    const QStringList before = QDir().entryList(QDir::Files | QDir::Hidden);
    QStringList many;
    for (int i = 0; i < 2000; ++i)
        many << QString("Jazyk %1").arg(i);
    // The starting list, written in one piece at the end, and a list written part by part.
    for (const QStringList& languages : {store::catalogue::startingLanguages(), many}) {
        errors().clear();
        TForm5 form(Form1);
        form.show();
        form.FormShow();
        form.Memo1->setPlainText(languages.join('\n'));
        {
            // The file size limit makes the write fail part way, as a full disk would.
            const FileSizeLimit limit(100);
            form.Label2Click();
        }
        ASSERT_EQ(errors().size(), 1) << languages.size();
        EXPECT_TRUE(errors().first().contains("lang.lst") && errors().first().contains("soubor by byl větší"))
            << errors().first().toStdString();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(fileBytes(), old);
        EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden), before) << "no temporary file is left behind";
    }
}

TEST_F(LanguagePresetsTest, WhatAnotherProgramSavedMeanwhileIsKept)
{
    TForm5 form(Form1);
    form.FormShow();
    {
        SecondProgram other(QDir::currentPath());
        ASSERT_TRUE(other.ready());
        EXPECT_EQ(other.command("add-language Finština"), "ok");
    }
    // The window still shows the list as it was: one language removed, one added.
    form.Memo1->setPlainText("Němčina\nEstonština\n");
    form.Label2Click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(fileBytes(), "N\xECm\xE8ina\r\nEston\x9Atina\r\nFin\x9Atina\r\n") << fileBytes().toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
}

TEST_F(LanguagePresetsTest, CancelWritesNothing)
{
    TForm5 form(Form1);
    form.FormShow();
    form.Memo1->setPlainText("Jiný seznam\n");
    form.Label4Click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(fileBytes(), original);
}

TEST_F(LanguagePresetsTest, MissingFileOpensNoWindow)
{
    QFile::remove("lang.lst");
    // Should a window open after all, it is closed so the test ends.
    bool opened = false;
    QPointer<QTimer> watch = whenModal<TForm5>([&opened](TForm5* window) {
        opened = true;
        window->reject();
    });
    try {
        // Called directly, the command lets the error out as an exception, so it is caught here
        // and not looked for in errors().
        DM->Nastavenvbrujazyk1Click();
        ADD_FAILURE() << "no error";
    } catch (const store::StoreError& error) {
        EXPECT_TRUE(error.message().contains("lang.lst")) << error.message().toStdString();
    }
    EXPECT_FALSE(opened);
    // The watch refers to the local variable above, so it must not outlive the test. If it has
    // already run and deleted itself, the pointer is null and this does nothing.
    delete watch.data();
    EXPECT_FALSE(QFile::exists("lang.lst")) << "the program never creates it";
}

} // namespace
