// SPDX-License-Identifier: GPL-2.0-or-later
// Tokenizer-based translation of local SQL text to SQLite text.
#include "local_sql.h"

#include "store_error.h"

#include <QList>

namespace store::localsql {
namespace {

enum class TokenType { Word, String, Number, Parameter, Symbol, Space };

struct Token {
    TokenType type;
    QString text;  // for String: the literal's value without quotes
};

QList<Token> tokenize(const QString& s) {
    QList<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            qsizetype j = i;
            while (j < n && s[j].isSpace())
                ++j;
            tokens.push_back({TokenType::Space, QStringLiteral(" ")});
            i = j;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            QString value;
            qsizetype j = i + 1;
            bool closed = false;
            while (j < n) {
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        value += c;
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                value += s[j++];
            }
            if (!closed)
                throw StoreError(QStringLiteral("Dotaz obsahuje neukončený řetězec: %1").arg(s.mid(i)));
            tokens.push_back({TokenType::String, value});
            i = j;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype j = i;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_')))
                ++j;
            tokens.push_back({TokenType::Word, s.mid(i, j - i)});
            i = j;
        } else if (c.isDigit()) {
            qsizetype j = i;
            while (j < n && (s[j].isDigit() || s[j] == QLatin1Char('.')))
                ++j;
            tokens.push_back({TokenType::Number, s.mid(i, j - i)});
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && (s[i + 1].isLetter() || s[i + 1] == QLatin1Char('_'))) {
            qsizetype j = i + 1;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_')))
                ++j;
            tokens.push_back({TokenType::Parameter, s.mid(i, j - i)});
            i = j;
        } else {
            QString symbol(c);
            if (i + 1 < n) {
                const QString two = s.mid(i, 2);
                if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=")
                    || two == QLatin1String("!=") || two == QLatin1String("||"))
                    symbol = two;
            }
            tokens.push_back({TokenType::Symbol, symbol});
            i += symbol.size();
        }
    }
    return tokens;
}

bool isWord(const Token& t, const char* word) {
    return t.type == TokenType::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isClauseWord(const Token& t) {
    for (const char* w : {"where", "order", "group", "having", "limit", "union", "join", "inner", "left",
                          "right", "outer", "cross", "on", "natural", "except", "intersect"})
        if (isWord(t, w))
            return true;
    return false;
}

// Index of the next non-space token after `i`, or -1.
qsizetype nextToken(const QList<Token>& tokens, qsizetype i) {
    for (qsizetype j = i + 1; j < tokens.size(); ++j)
        if (tokens[j].type != TokenType::Space)
            return j;
    return -1;
}

qsizetype previousToken(const QList<Token>& tokens, qsizetype i) {
    for (qsizetype j = i - 1; j >= 0; --j)
        if (tokens[j].type != TokenType::Space)
            return j;
    return -1;
}

QList<Token> checkedTokens(const QString& text) {
    QList<Token> tokens = tokenize(text);
    while (!tokens.isEmpty() && (tokens.last().type == TokenType::Space
                                 || (tokens.last().type == TokenType::Symbol && tokens.last().text == QLatin1String(";"))))
        tokens.removeLast();
    const qsizetype first = nextToken(tokens, -1);
    if (first < 0 || !isWord(tokens[first], "select"))
        throw StoreError(QStringLiteral("Dotaz musí být jediný příkaz SELECT: %1").arg(text));
    for (const Token& t : tokens)
        if (t.type == TokenType::Symbol && t.text == QLatin1String(";"))
            throw StoreError(QStringLiteral("Dotaz musí být jediný příkaz SELECT: %1").arg(text));
    return tokens;
}

QString sqlString(const QString& value) {
    return QLatin1Char('\'') + QString(value).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

} // namespace

QStringList tablesOf(const QString& text) {
    const QList<Token> tokens = checkedTokens(text);
    QStringList tables;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const bool from = isWord(tokens[i], "from");
        if (!from && !isWord(tokens[i], "join"))
            continue;
        qsizetype j = nextToken(tokens, i);
        while (j >= 0 && tokens[j].type == TokenType::Word && !isClauseWord(tokens[j])) {
            if (!tables.contains(tokens[j].text, Qt::CaseInsensitive))
                tables << tokens[j].text;
            // Skip an alias ("from vidrolfm f", "from vidrolfm as f").
            j = nextToken(tokens, j);
            if (j >= 0 && isWord(tokens[j], "as"))
                j = nextToken(tokens, j);
            if (j >= 0 && tokens[j].type == TokenType::Word && !isClauseWord(tokens[j]))
                j = nextToken(tokens, j);
            if (!from || j < 0 || tokens[j].text != QLatin1String(","))
                break;
            j = nextToken(tokens, j);
        }
    }
    if (tables.isEmpty())
        throw StoreError(QStringLiteral("Dotaz neuvádí žádnou tabulku: %1").arg(text));
    return tables;
}

QString translate(const QString& text, const std::function<bool(const QString&)>& isTextColumn,
                  const QString& collation) {
    const QList<Token> tokens = checkedTokens(text);
    enum class Clause { Other, Condition, OrderBy } clause = Clause::Other;
    QString out;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.type == TokenType::Word) {
            if (isWord(t, "where") || isWord(t, "having") || isWord(t, "on"))
                clause = Clause::Condition;
            else if (isWord(t, "order"))
                clause = Clause::OrderBy;
            else if (isWord(t, "group") || isWord(t, "limit") || isWord(t, "union") || isWord(t, "join"))
                clause = Clause::Other;
        }
        switch (t.type) {
        case TokenType::String:
            out += sqlString(t.text);
            break;
        case TokenType::Word: {
            const qsizetype next = nextToken(tokens, i);
            const qsizetype previous = previousToken(tokens, i);
            const bool plainName = (next < 0 || (tokens[next].text != QLatin1String("(")
                                                 && tokens[next].text != QLatin1String(".")))
                && (previous < 0 || tokens[previous].text != QLatin1String("."))
                && isTextColumn(t.text);
            if (plainName && clause == Clause::Condition && !(next >= 0 && isWord(tokens[next], "is")))
                out += QStringLiteral("ifnull(%1,'')").arg(t.text);
            else if (plainName && clause == Clause::OrderBy)
                out += QStringLiteral("%1 COLLATE %2").arg(t.text, collation);
            else
                out += t.text;
            break;
        }
        default:
            out += t.text;
        }
    }
    return out;
}

} // namespace store::localsql
