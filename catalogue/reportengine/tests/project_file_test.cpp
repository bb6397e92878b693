// SPDX-License-Identifier: GPL-2.0-or-later
// Reading report project files: every statement and option, and the faults
// reported with their line.
#include "project_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

TEST(ProjectFile, ReadsLayoutsBandsAndElements)
{
    const Project p = parseProject(R"(# two layouts
report First
  data Rows
  page 148 210
  margins 10 11 12 13
  font "DejaVu Serif" 11
  band title 12
    text 0 0 100 8 "Název \"x\" %p" size=16 bold italic align=center color=#2f6091 font="DejaVu Sans" rotate=90 fit minsize=6.5
  band detail 5
    field 0 0 20 5 CisloCD align=right wrap when=Pujcenokomu unless=Vraceno
    line 0 5 100 5 width=0.5 color=#ff0000
    box 1 2 3 4 fill=#00ff00 width=0
    picture 0 0 10 10 "logo.png"
end
report Second
end
)", "/x/p.rav");
    ASSERT_EQ(p.layouts.size(), 2);
    const Layout& l = p.layouts["First"];
    EXPECT_EQ(l.connection, "Rows");
    EXPECT_EQ(l.pageSize, QSizeF(148, 210));
    EXPECT_EQ(l.marginLeft + l.marginTop + l.marginRight + l.marginBottom, 46);
    EXPECT_EQ(l.fontFamily, "DejaVu Serif");
    ASSERT_EQ(l.bands.size(), 2);
    const Element& title = l.bands[0].elements[0];
    EXPECT_EQ(title.text, "Název \"x\" %p");
    EXPECT_EQ(title.style.size, 16);
    EXPECT_TRUE(title.style.bold && title.style.italic);
    EXPECT_EQ(title.style.align, Qt::AlignHCenter);
    EXPECT_EQ(title.style.colour, QColor("#2f6091"));
    EXPECT_EQ(title.style.family, "DejaVu Sans");
    EXPECT_EQ(title.style.rotation, 90);
    EXPECT_TRUE(title.style.fit);
    EXPECT_EQ(title.style.minSize, 6.5);
    EXPECT_TRUE(title.when.isEmpty());
    const QList<Element>& detail = l.bands[1].elements;
    ASSERT_EQ(detail.size(), 4);
    EXPECT_EQ(detail[0].kind, Element::Kind::Field);
    EXPECT_TRUE(detail[0].style.wrap);
    EXPECT_EQ(detail[0].when, "Pujcenokomu");
    EXPECT_EQ(detail[0].unless, "Vraceno");
    EXPECT_EQ(detail[0].style.rotation, 0);
    EXPECT_EQ(detail[1].rect, QRectF(QPointF(0, 5), QPointF(100, 5)));
    EXPECT_EQ(detail[1].penWidth, 0.5);
    EXPECT_EQ(detail[2].fill, QColor("#00ff00"));
    EXPECT_EQ(detail[2].penWidth, 0);
    EXPECT_EQ(detail[3].text, "logo.png");
    EXPECT_TRUE(p.layouts["Second"].bands.isEmpty());
}

TEST(ProjectFile, NamesTheLineOfEachFault)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"report A\n  band detail 5\n    text 0 0 10 \"x\"\nend\n", "řádek 3"},
        {"report A\n  band middle 5\nend\n", "neznámý pás „middle“"},
        {"report A\n  band detail 5\n    text 0 0 1 1 \"x\" colour=#000000\nend\n", "neznámá volba"},
        {"report A\n  band detail 5\n    field 0 0 -1 1 X\nend\n", "„-1“"},
        {"report A\n  text 0 0 1 1 \"x\"\nend\n", "mimo pás"},
        {"band detail 5\n", "mimo sestavu"},
        {"report A\nreport B\n", "nemá „end“"},
        {"report A\nend\nreport A\nend\n", "dvakrát"},
        {"report A\n  band detail 5\n    text 0 0 1 1 \"open\nend\n", "uvozovka"},
        {"report A\n  band detail 5\n    box 0 0 1 1 fill=red\nend\n", "barva"},
        {"report A\n  band detail 5\n    text 0 0 1 1 \"x\" rotate=45\nend\n", "rotate=45"},
        {"report A\n  band detail 5\n    text 0 0 1 1 \"x\" when=\nend\n", "when="},
        {"report A\n  band detail 5\n    text 0 0 1 1 \"x\" unless=\nend\n", "unless="},
        {"report A\n", "nemá „end“"},
        // Values out of range, each of which once hung the page layout.
        {"report A\n  band detail 5\n    line 53 841e9 133 84\nend\n", "„841e9“ není délka od 0 do 10000 mm"},
        {"report A\n  band detail inf\nend\n", "„inf“ není délka"},
        {"report A\n  band detail 5\n    text 0 0 1 1 \"x\" fit minsize=0\nend\n", "„0“ není velikost písma"},
        {"report A\n  font \"DejaVu Sans\" nan\nend\n", "„nan“ není velikost písma"},
        {"report A\n  page 100 60\n  margins 5 25 5 26\nend\n", "řádek 4: sestava „A“: okraje, záhlaví a zápatí nechávají na stránce méně než 10 mm"},
        {"report A\n  page 100 60\n  margins 5 5 5 5\n  band header 20\n  band footer 21\nend\n", "méně než 10 mm"},
        {"report A\n  page 100 60\n  margins 50 5 45 5\nend\n", "méně než 10 mm"},
    };
    for (const auto& c : cases) {
        try {
            parseProject(QString::fromUtf8(c.text), "/x/p.rav");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ReportError& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.expected)))
                << error.message().toStdString() << " for " << c.text;
        }
    }
}

TEST(ProjectFile, AMissingFileNamesItsFullPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.rav");
    try {
        loadProject(path);
        ADD_FAILURE() << "a missing project loaded";
    } catch (const ReportError& error) {
        EXPECT_EQ(error.message(), QString("Projekt sestav „%1“ neexistuje.").arg(path));
    }
}

TEST(ProjectFile, AFileOverFourMegabytesIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.rav");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize((4 << 20) + 1));
    file.close();
    try {
        loadProject(path);
        ADD_FAILURE() << "a project of 4 MiB and a byte loaded";
    } catch (const ReportError& error) {
        EXPECT_EQ(error.message(), QString("Projekt sestav „%1“ je větší než 4 MiB.").arg(path));
    }
}
