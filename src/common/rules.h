#pragma once
// Behaviour tied to a named organisation, account or printer, in one table: rule name, what it matches, on or off.
// The defaults carry the conditions the program has always had; <settings>/rules.txt overrides them, one rule a
// line: name TAB match TAB on|off. Code asks the table instead of testing names itself.
#include <QList>
#include <QString>

struct Rule {
    QString name;
    QString match;   // the text the rule looks for (an account id, an organisation name, a printer-name part...)
    bool on = false;
};

class Rules {
public:
    static QList<Rule> defaults();
    static Rules load(const QString &file);
    static Rules fromList(QList<Rule> rules);

    bool on(const QString &name) const;
    QString match(const QString &name) const;
    // True when the rule is on and its match text occurs in the value (case-insensitively); a rule whose match is
    // empty matches every value.
    bool matches(const QString &name, const QString &value) const;
    // True when the rule is on and its match text occurs in the value with letter case counting; a rule whose match
    // is empty matches every value.
    bool containsCaseSensitive(const QString &name, const QString &value) const;
    // True when the rule is on and every blank-separated word of its match text occurs in the value
    // (case-insensitively).
    bool matchesAllWords(const QString &name, const QString &value) const;
    // True when the rule is on and the value equals its match text (case-insensitively).
    bool equals(const QString &name, const QString &value) const;
    // True when the rule is on and the value begins with its match text, letter case counted.
    bool beginsWith(const QString &name, const QString &value) const;
    // True when the rule is on and the value equals one of the blank-separated words of its match text, letter
    // case counted.
    bool equalsOneOf(const QString &name, const QString &value) const;

    const QList<Rule> &all() const { return rules_; }

private:
    const Rule *find(const QString &name) const;
    QList<Rule> rules_ = defaults();
};
