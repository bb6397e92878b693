// SPDX-License-Identifier: GPL-2.0-or-later
// Parser of the report project file: one statement per line, tokens split at
// blanks, quoted texts kept whole.
#include "project_file.h"

#include <QFile>
#include <QFileInfo>

namespace report {
namespace {

constexpr double kLargestLength = 10000;  // mm
constexpr double kSmallestFont = 1;       // points
constexpr double kLargestFont = 1000;
constexpr double kSmallestBody = 10;      // mm of a page left for the bands between header and footer
constexpr qint64 kLargestFile = 4 << 20;

struct Token {
    QString text;
    bool quoted = false;
};

class LineParser {
public:
    LineParser(const QString& file, int line) : file_(file), line_(line) {}

    [[noreturn]] void fail(const QString& why) const
    {
        throw ReportError(QStringLiteral("Projekt sestav „%1“, řádek %2: %3").arg(file_).arg(line_).arg(why));
    }

    QList<Token> split(const QString& line) const
    {
        QList<Token> tokens;
        int i = 0;
        while (i < line.size()) {
            if (line[i].isSpace()) {
                ++i;
            } else if (line[i] == '#') {
                break;
            } else if (const int end = nextBlank(line, i);
                       line[i] == '"' || QStringView(line).sliced(i, end - i).contains(u"=\"")) {
                tokens << quotedToken(line, i);
            } else {
                tokens << Token{line.mid(i, end - i), false};
                i = end;
            }
        }
        return tokens;
    }

    double length(const QString& text) const
    {
        if (!inRange(text, 0, kLargestLength))
            fail(QStringLiteral("„%1“ není délka od 0 do %2 mm").arg(text).arg(kLargestLength));
        return text.toDouble();
    }

    double points(const QString& text) const
    {
        if (!inRange(text, kSmallestFont, kLargestFont))
            fail(QStringLiteral("„%1“ není velikost písma od %2 do %3 bodů").arg(text).arg(kSmallestFont).arg(kLargestFont));
        return text.toDouble();
    }

    QColor colour(const QString& text) const
    {
        const QColor c(text);
        if (!text.startsWith('#') || !c.isValid())
            fail(QStringLiteral("„%1“ není barva #RRGGBB").arg(text));
        return c;
    }

private:
    // NaN and the infinities fail the comparisons.
    static bool inRange(const QString& text, double low, double high)
    {
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok && value >= low && value <= high;
    }

    static int nextBlank(const QString& line, int from)
    {
        int end = from;
        while (end < line.size() && !line[end].isSpace())
            ++end;
        return end;
    }

    // A quoted text, or key="quoted text" (kept as key=text).
    Token quotedToken(const QString& line, int& i) const
    {
        QString prefix;
        if (line[i] != '"') {
            const int quote = line.indexOf('"', i);
            prefix = line.mid(i, quote - i);
            i = quote;
        }
        QString text;
        ++i;
        while (i < line.size() && line[i] != '"') {
            if (line[i] == '\\' && i + 1 < line.size())
                ++i;
            text += line[i++];
        }
        if (i >= line.size())
            fail(QStringLiteral("chybí uzavírací uvozovka"));
        ++i;
        return Token{prefix + text, prefix.isEmpty()};
    }

    QString file_;
    int line_;
};

BandKind bandKind(const QString& name, const LineParser& p)
{
    static const QMap<QString, BandKind> kinds{
        {"title", BandKind::Title},     {"header", BandKind::Header},   {"detail", BandKind::Detail},
        {"footer", BandKind::Footer},   {"summary", BandKind::Summary}, {"empty", BandKind::Empty}};
    if (!kinds.contains(name))
        p.fail(QStringLiteral("neznámý pás „%1“").arg(name));
    return kinds.value(name);
}

void applyOption(Element& e, const Token& option, const LineParser& p)
{
    const QString key = option.text.section('=', 0, 0);
    const QString value = option.text.section('=', 1);
    if (option.text == "bold")
        e.style.bold = true;
    else if (option.text == "italic")
        e.style.italic = true;
    else if (option.text == "wrap")
        e.style.wrap = true;
    else if (option.text == "fit")
        e.style.fit = true;
    else if (key == "size")
        e.style.size = p.points(value);
    else if (key == "font")
        e.style.family = value;
    else if (key == "minsize")
        e.style.minSize = p.points(value);
    else if (key == "rotate" && (value == "90" || value == "270"))
        e.style.rotation = value.toInt();
    else if (key == "when" && !value.isEmpty())
        e.when = value;
    else if (key == "unless" && !value.isEmpty())
        e.unless = value;
    else if (key == "align" && value == "left")
        e.style.align = Qt::AlignLeft;
    else if (key == "align" && value == "center")
        e.style.align = Qt::AlignHCenter;
    else if (key == "align" && value == "right")
        e.style.align = Qt::AlignRight;
    else if (key == "color")
        e.style.colour = e.penColour = p.colour(value);
    else if (key == "fill")
        e.fill = p.colour(value);
    else if (key == "width")
        e.penWidth = p.length(value);
    else
        p.fail(QStringLiteral("neznámá volba „%1“").arg(option.text));
}

Element element(const QList<Token>& t, const LineParser& p)
{
    static const QMap<QString, Element::Kind> kinds{{"text", Element::Kind::Text},
                                                   {"field", Element::Kind::Field},
                                                   {"line", Element::Kind::Line},
                                                   {"box", Element::Kind::Box},
                                                   {"picture", Element::Kind::Picture}};
    Element e;
    e.kind = kinds.value(t[0].text);
    const bool named = e.kind == Element::Kind::Text || e.kind == Element::Kind::Field
                       || e.kind == Element::Kind::Picture;
    if (t.size() < (named ? 6 : 5))
        p.fail(QStringLiteral("„%1“ potřebuje čtyři rozměry%2").arg(t[0].text, named ? " a text" : ""));
    const double a = p.length(t[1].text), b = p.length(t[2].text), c = p.length(t[3].text),
                 d = p.length(t[4].text);
    e.rect = e.kind == Element::Kind::Line ? QRectF(QPointF(a, b), QPointF(c, d)) : QRectF(a, b, c, d);
    int next = 5;
    if (named)
        e.text = t[next++].text;
    if (e.kind == Element::Kind::Box)
        e.penWidth = 0.3;
    for (; next < t.size(); ++next)
        applyOption(e, t[next], p);
    return e;
}

// A page with next to no room between its margins, header and footer would
// take a page for every few tenths of a millimetre of a band.
void checkBody(const Layout& layout, const LineParser& p)
{
    const auto height = [&layout](BandKind kind) {
        const Band* band = layout.band(kind);
        return band ? band->height : 0;
    };
    const double width = layout.pageSize.width() - layout.marginLeft - layout.marginRight;
    const double body = layout.pageSize.height() - layout.marginTop - layout.marginBottom - height(BandKind::Header)
        - height(BandKind::Footer);
    if (width < kSmallestBody || body < kSmallestBody)
        p.fail(QStringLiteral("sestava „%1“: okraje, záhlaví a zápatí nechávají na stránce méně než %2 mm")
                   .arg(layout.name)
                   .arg(kSmallestBody));
}

} // namespace

Project parseProject(const QString& text, const QString& filePath)
{
    Project project;
    project.filePath = filePath;
    Layout* layout = nullptr;
    Band* band = nullptr;
    const QStringList lines = text.split('\n');
    for (int n = 0; n < lines.size(); ++n) {
        const LineParser p(QFileInfo(filePath).fileName(), n + 1);
        const QList<Token> t = p.split(lines[n]);
        if (t.isEmpty())
            continue;
        const QString& word = t[0].text;
        const auto expect = [&](int count) {
            if (t.size() != count)
                p.fail(QStringLiteral("„%1“ má mít %2 údajů").arg(word).arg(count - 1));
        };
        if (word == "report") {
            expect(2);
            if (layout)
                p.fail(QStringLiteral("sestava „%1“ nemá „end“").arg(layout->name));
            if (project.layouts.contains(t[1].text))
                p.fail(QStringLiteral("sestava „%1“ je v projektu dvakrát").arg(t[1].text));
            layout = &project.layouts[t[1].text];
            layout->name = t[1].text;
            band = nullptr;
        } else if (!layout) {
            p.fail(QStringLiteral("„%1“ stojí mimo sestavu").arg(word));
        } else if (word == "end") {
            expect(1);
            checkBody(*layout, p);
            layout = nullptr;
        } else if (word == "data") {
            expect(2);
            layout->connection = t[1].text;
        } else if (word == "page") {
            expect(3);
            layout->pageSize = QSizeF(p.length(t[1].text), p.length(t[2].text));
        } else if (word == "margins") {
            expect(5);
            layout->marginLeft = p.length(t[1].text);
            layout->marginTop = p.length(t[2].text);
            layout->marginRight = p.length(t[3].text);
            layout->marginBottom = p.length(t[4].text);
        } else if (word == "font") {
            expect(3);
            layout->fontFamily = t[1].text;
            layout->fontSize = p.points(t[2].text);
        } else if (word == "band") {
            expect(3);
            layout->bands.append(Band{bandKind(t[1].text, p), p.length(t[2].text), {}});
            band = &layout->bands.last();
        } else if (word == "text" || word == "field" || word == "line" || word == "box" || word == "picture") {
            if (!band)
                p.fail(QStringLiteral("„%1“ stojí mimo pás").arg(word));
            band->elements.append(element(t, p));
        } else {
            p.fail(QStringLiteral("neznámé slovo „%1“").arg(word));
        }
    }
    if (layout)
        throw ReportError(QStringLiteral("Projekt sestav „%1“: sestava „%2“ nemá „end“")
                              .arg(QFileInfo(filePath).fileName(), layout->name));
    return project;
}

Project loadProject(const QString& filePath)
{
    const QString path = QFileInfo(filePath).absoluteFilePath();
    QFile file(path);
    if (!file.exists())
        throw ReportError(QStringLiteral("Projekt sestav „%1“ neexistuje.").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Projekt sestav „%1“ nelze otevřít: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.read(kLargestFile + 1);
    if (bytes.size() > kLargestFile)
        throw ReportError(QStringLiteral("Projekt sestav „%1“ je větší než %2 MiB.").arg(path).arg(kLargestFile >> 20));
    return parseProject(QString::fromUtf8(bytes), path);
}

} // namespace report
