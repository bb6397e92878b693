// SPDX-License-Identifier: GPL-2.0-or-later
// The packager window driven by mouse and key events: its placement, the file dialogs,
// "COMPILE" with its dialogs, warning and error boxes.
#include "form1.h"
#include "modal_script.h"
#include "output_writer.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Readable QStrings in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {
std::string nameOf(QWidget* widget) { return widget ? widget->objectName().toStdString() + " " + widget->metaObject()->className() : "none"; }

const unsigned char imageBytes[3][5] = {{'d', 'o', 's', 0, 1}, {'f', 'u', 'l', 'l', 2}, {'w', 'i', 'n', 'd', 3}};
const unsigned char dllBytes[] = {'d', 'l', 'l'};
const CarriedPayloads payloads = {
    {{imageBytes[0], 5}, {imageBytes[1], 5}, {imageBytes[2], 5}}, {dllBytes, 3}};

QLineEdit* fileNameEdit(QWidget* dialog) { return dialog->findChild<QLineEdit*>("fileNameEdit"); }

// A file dialog handler: notes the dialog's title, starting name and filter, then types `name`
// (a path relative to the dialog's folder) and clicks the accept button, or presses Escape
// when `name` is empty.
struct DialogSeen {
    QString title, startName, filter;
    QStringList filters;
};
ModalScript::Handler answer(const QString& path, DialogSeen* seen = nullptr)
{
    return [path, seen](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog) << modal->windowTitle().toStdString();
        QLineEdit* edit = fileNameEdit(dialog);
        ASSERT_TRUE(edit);
        // Qt's dialog applies its starting name and folder once the folder has been read.
        QTest::qWait(150);
        if (seen)
            *seen = {dialog->windowTitle(), edit->text(), dialog->selectedNameFilter(),
                     dialog->nameFilters()};
        if (path.isEmpty()) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, path);
        auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
        ASSERT_TRUE(buttons);
        QPushButton* accept = buttons->button(dialog->acceptMode() == QFileDialog::AcceptOpen
                                                  ? QDialogButtonBox::Open
                                                  : QDialogButtonBox::Save);
        ASSERT_TRUE(accept && accept->isEnabled());
        QTest::mouseClick(accept, Qt::LeftButton);
    };
}

struct BoxSeen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};
ModalScript::Handler acknowledge(BoxSeen* seen)
{
    return [seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_TRUE(box) << modal->windowTitle().toStdString();
        *seen = {box->windowTitle(), box->text(), box->icon(), int(box->buttons().size())};
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    };
}

// The real files, noting whether the window took input while each file was created.
class WatchingFileSystem : public PosixFileSystem {
public:
    QWidget* window = nullptr;
    std::vector<bool> enabledAtCreate;
    NewFile createTemporary(const std::string& folder) override
    {
        enabledAtCreate.push_back(window->isEnabled());
        return PosixFileSystem::createTemporary(folder);
    }
};

class Form1Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The open dialog starts in the working folder until a file has been chosen.
        QDir::setCurrent(dir.path());
        QFile snapshot(path("game.sna"));
        ASSERT_TRUE(snapshot.open(QIODevice::WriteOnly));
        snapshot.write("snapshot");
        form = std::make_unique<TForm1>(zxBuild, payloads, files);
        files.window = form.get();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    QByteArray contents(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Clicks `button` and returns once the command and every dialog it opened have ended.
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    void expectAllAnswered()
    {
        EXPECT_TRUE(script.done()) << "dialogs seen: " << script.seen.join(", ").toStdString();
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
    }

    QTemporaryDir dir;
    WatchingFileSystem files;
    std::unique_ptr<TForm1> form;
    ModalScript script;
};
}

TEST_F(Form1Test, IsPlacedAsDesigned)
{
    EXPECT_EQ(form->windowTitle(), "Zabalka - ZX Spectrum compiler");
    EXPECT_EQ(form->size(), QSize(294, 315));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(QFontInfo(form->Button3->font()).family(), "MS Sans Serif");
    EXPECT_EQ(QFontInfo(form->Button3->font()).pixelSize(), 13);

    struct Control {
        QWidget* widget;
        QRect place;
        QString caption;
    } controls[] = {
        {form->Image1, {0, 0, 294, 183}, ""},
        {form->Button3, {8, 192, 75, 25}, "COMPILE"},
        {form->Button1, {8, 224, 75, 25}, "Exit"},
        {form->RadioGroup1, {96, 184, 193, 73}, " Compile to: "},
        {form->Edit1, {8, 264, 193, 21}, ""},
        {form->Button2, {208, 264, 83, 25}, "Select IN file"},
        {form->Edit2, {8, 288, 193, 21}, ""},
        {form->Button4, {208, 288, 83, 25}, "Select OUT file"},
    };
    for (const Control& c : controls) {
        EXPECT_EQ(c.widget->geometry(), c.place) << c.caption.toStdString();
        if (auto* button = qobject_cast<QPushButton*>(c.widget)) {
            EXPECT_EQ(button->text(), c.caption);
        }
    }
    EXPECT_EQ(form->RadioGroup1->title(), " Compile to: ");
    EXPECT_EQ(form->Image1->pixmap().size(), QSize(294, 183));
    EXPECT_TRUE(form->Button3->isDefault());
    const char* items[] = {"MS DOS", "Windows 32bit fulscreen", "Windows 32bit windowed"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(form->RadioGroup1Items->button(i)->text(), items[i]);
        EXPECT_TRUE(form->RadioGroup1->geometry().contains(
            form->RadioGroup1Items->button(i)->geometry().translated(form->RadioGroup1->pos())));
    }
    EXPECT_EQ(form->RadioGroup1Items->checkedId(), 2);
}

TEST_F(Form1Test, TabVisitsTheControlsInOrderFromCompile)
{
    form->activateWindow();
    EXPECT_EQ(QApplication::focusWidget(), form->Button3);
    QWidget* order[] = {form->Button1, form->RadioGroup1Items->button(2), form->Edit1, form->Button2,
                        form->Edit2, form->Button4, form->Button3};
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(nameOf(QApplication::focusWidget()), nameOf(next));
    }
}

TEST_F(Form1Test, SelectInFileFillsAnEmptyOutputAndLeavesAFilledOneAlone)
{
    DialogSeen first, second;
    script.then(answer(QString("jumper.sna"), &first));
    click(form->Button2);
    EXPECT_EQ(form->Edit1->text(), path("jumper.sna"));
    EXPECT_EQ(form->Edit2->text(), path("jumper.exe"));
    EXPECT_EQ(first.title, "Select source ZX spectrum file");
    EXPECT_EQ(first.startName, "*.sna");
    EXPECT_EQ(first.filters, QStringList{"ZX snapshot files (*.sna *.z80 *.szx *.tap)"});
    EXPECT_EQ(first.filter, "ZX snapshot files");

    // The dialog starts from the name chosen last; a filled Edit2 is left alone.
    script.then(answer(QString("JUMPER.SNA"), &second));
    click(form->Button2);
    EXPECT_EQ(second.startName, "jumper.sna");
    EXPECT_EQ(form->Edit1->text(), path("JUMPER.SNA"));
    EXPECT_EQ(form->Edit2->text(), path("jumper.exe"));

    // Cancelling changes nothing.
    script.then(answer(""));
    click(form->Button2);
    EXPECT_EQ(form->Edit1->text(), path("JUMPER.SNA"));
    expectAllAnswered();
}

TEST_F(Form1Test, SelectOutFileUsesTheSaveDialog)
{
    DialogSeen seen;
    script.then(answer(QString("out.exe"), &seen));
    click(form->Button4);
    EXPECT_EQ(seen.title, "Select target EXE file");
    EXPECT_EQ(seen.startName, "*.exe");
    EXPECT_EQ(seen.filters, QStringList{"Executable files (*.exe)"});
    EXPECT_EQ(seen.filter, "Executable files");
    EXPECT_EQ(form->Edit2->text(), path("out.exe"));
    script.then(answer(""));
    click(form->Button4);
    EXPECT_EQ(form->Edit2->text(), path("out.exe"));
    expectAllAnswered();
}

TEST_F(Form1Test, CompileAsksForAMissingInputThenTheOutputThenWarns)
{
    DialogSeen open1, open2, save;
    BoxSeen warning;
    // A missing file chosen in the open dialog brings it back.
    script.then(answer(QString("missing.sna"), &open1));
    script.then(answer(QString("game.sna"), &open2));
    script.then(answer(QString("packed.exe"), &save));
    script.then(acknowledge(&warning));
    click(form->Button3);
    expectAllAnswered();
    EXPECT_EQ(open1.title, "Select source ZX spectrum file");
    EXPECT_EQ(open2.startName, "missing.sna");
    EXPECT_EQ(save.title, "Select target EXE file");
    EXPECT_EQ(save.startName, "game.exe") << "the save dialog starts with the derived name";
    EXPECT_EQ(form->Edit1->text(), path("game.sna"));
    EXPECT_EQ(form->Edit2->text(), path("packed.exe"));
    EXPECT_EQ(contents("packed.exe"), QByteArray("wind\3SNABsnapshot"));
    EXPECT_EQ(contents("Alleg40.dll"), QByteArray("dll"));
    EXPECT_EQ(warning.title, "Warning:");
    EXPECT_EQ(warning.text, "Library Alleg40.dll must be distributed with compiled program !");
    EXPECT_EQ(warning.icon, QMessageBox::NoIcon);
    EXPECT_EQ(warning.buttons, 1);
    EXPECT_EQ(files.enabledAtCreate, (std::vector<bool>{false, false})) << "disabled while writing";
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(Form1Test, CompileCancelledInADialogWritesNothing)
{
    script.then(answer(""));
    click(form->Button3);
    form->Edit1->setText(path("game.sna"));
    script.then(answer(""));
    click(form->Button3);
    expectAllAnswered();
    EXPECT_EQ(form->Edit2->text(), "");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"game.sna"});
}

TEST_F(Form1Test, EnterCompilesForMsDosWithoutDialogsOrWarning)
{
    QTest::mouseClick(form->RadioGroup1Items->button(0), Qt::LeftButton, {}, QPoint(6, 9));
    EXPECT_EQ(form->RadioGroup1Items->checkedId(), 0);
    QTest::keyClicks(form->Edit1, path("game.sna"));
    QTest::keyClicks(form->Edit2, path("dos.exe"));
    QTest::keyClick(form->Edit2, Qt::Key_Return);
    QTest::qWait(100);
    expectAllAnswered();
    EXPECT_TRUE(script.seen.isEmpty());
    EXPECT_EQ(contents("dos.exe"), QByteArray("dos\0\1SNABsnapshot", 17));
    EXPECT_FALSE(QFile::exists(path("Alleg40.dll")));
}

TEST_F(Form1Test, ABuildWithoutTheWindowsProgramsOffersOnlyMsDos)
{
    const CarriedPayloads noWindows = {{payloads.images[0], {nullptr, 0}, {nullptr, 0}}, {nullptr, 0}};
    TForm1 without(zxBuild, noWindows, files);
    EXPECT_TRUE(without.RadioGroup1Items->button(0)->isEnabled());
    EXPECT_FALSE(without.RadioGroup1Items->button(1)->isEnabled());
    EXPECT_FALSE(without.RadioGroup1Items->button(2)->isEnabled());
    EXPECT_EQ(without.RadioGroup1Items->checkedId(), 0);
    EXPECT_EQ(form->RadioGroup1Items->checkedId(), 2);
}

TEST_F(Form1Test, AFileErrorIsShownAndNothingClaimed)
{
    form->Edit1->setText(path("game.sna"));
    form->Edit2->setText(path("no-folder/out.exe"));
    BoxSeen error;
    script.then(acknowledge(&error));
    click(form->Button3);
    QTest::qWait(100);
    expectAllAnswered();
    EXPECT_EQ(error.text, "File not found");
    EXPECT_NE(error.title, "Warning:");
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(Form1Test, ExitClosesTheWindow)
{
    click(form->Button1);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Form1Test, ThePmdBuildUsesItsOwnConstants)
{
    TForm1 pmd(pmdBuild, payloads, files);
    pmd.show();
    EXPECT_EQ(pmd.windowTitle(), "Zabalka - PMD-85 compiler");
    DialogSeen seen;
    script.then(answer(QString("flop.SNP"), &seen));
    QTest::mouseClick(pmd.Button2, Qt::LeftButton);
    EXPECT_EQ(seen.title, "Select source PMD-85 file");
    EXPECT_EQ(seen.startName, "*.snp");
    EXPECT_EQ(seen.filters, QStringList{"PMD-85 snapshot files (*.snp)"});
    EXPECT_EQ(pmd.Edit2->text(), path("flop.exe"));

    // A ZX snapshot name is not this build's extension; the marker is "SNPB".
    pmd.Edit2->clear();
    script.then(answer(QString("game.sna")));
    QTest::mouseClick(pmd.Button2, Qt::LeftButton);
    EXPECT_EQ(pmd.Edit2->text(), path("game.sna.exe"));
    QTest::mouseClick(pmd.RadioGroup1Items->button(0), Qt::LeftButton, {}, QPoint(6, 9));
    QTest::mouseClick(pmd.Button3, Qt::LeftButton);
    expectAllAnswered();
    EXPECT_EQ(contents("game.sna.exe"), QByteArray("dos\0\1SNPBsnapshot", 17));
}
