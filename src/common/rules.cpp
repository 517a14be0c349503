#include "common/rules.h"

#include "platform/codec.h"

#include <QFile>

QList<Rule> Rules::defaults()
{
    // Each entry: the rule, the text it matches, whether it is on when no rules file says otherwise.
    return {
        // Main member screen: the payment-certificate button for an organisation whose name contains the match
        // (letter case counts; an empty match shows it to every organisation), and the member-category options for
        // accounts whose id begins with it.
        {QStringLiteral("top.certificateButton"), QStringLiteral("Corvella"), true},
        {QStringLiteral("top.memberCategory"), QString(), false},
        // Empty-field clean-up: for an organisation whose name contains the match, members without a member code
        // get one by class (class number in three digits, serial in four); the record display proposes such a
        // code when the 기수 box is left.
        {QStringLiteral("data.classMemberCode"), QStringLiteral("Pellmar"), true},
        // The zip-code window: the accounts (equal to the match) that see the batch fill's count-only box.
        {QStringLiteral("addresses.zipCountOnly"), QStringLiteral("brevold2"), true},
        // The item-list print window: the buttons of the bulk address conversion (Txt 출력, Txt 입력), for the
        // installations that run the outside converter.
        {QStringLiteral("print.addressTextButtons"), QString(), false},
        // Giro slips on continuous paper: a printer whose name holds every word of the match feeds three slips a
        // sheet.
        {QStringLiteral("print.threeSlipPrinter"), QStringLiteral("5500 canon"), true},
        // The recipient's company line on envelopes, labels and wrappers: for an organisation whose name contains
        // one of the first two matches (letter case counts) and not the third, the title follows the company name.
        {QStringLiteral("print.companyLineTitle.Tessaro"), QStringLiteral("Tessaro"), true},
        {QStringLiteral("print.companyLineTitle.Dorvan"), QStringLiteral("Dorvan"), true},
        {QStringLiteral("print.companyLineTitle.except"), QStringLiteral("Dorvanhelt"), true},
        // A4 label sheets: the accounts (an id equal to one of the words, letter case counted) whose name line
        // prints in the name size (성명) rather than the company size.
        {QStringLiteral("print.labelNameSize"), QStringLiteral("qn5810 qn581 brevold2"), true},
        // The dues workbooks: for an organisation whose name begins with the match (letter case counts), the
        // sheets get the member code and home address columns.
        {QStringLiteral("dues.extraColumns"), QStringLiteral("Valdren"), true},
        // The giro window's subscription bills: the accounts (one of the match's words, letter case counts) that
        // see the bill button and its "바로인쇄" box.
        {QStringLiteral("giro.billAccounts"), QStringLiteral("sorlenta brevold brevold2"), true},
        // Extra entries of the giro item list: "동호수", "헬스", "골프" for the account equal to the match; the four
        // billing entries for accounts whose id begins with it; "적요(월분)" for the accounts among its words.
        {QStringLiteral("giro.itemsResidence"), QStringLiteral("tevqa2936"), true},
        {QStringLiteral("giro.itemsBilling"), QStringLiteral("morvek"), true},
        {QStringLiteral("giro.itemsRemark"), QStringLiteral("lindup brevold2"), true},
        // The arrears amount ("미수금액") counts a fixed 400 won per unpaid earlier month for accounts whose id begins
        // with the match.
        {QStringLiteral("giro.flatArrears"), QStringLiteral("morvek"), true},
        // The bank file's customer code with year and month keeps its first 12 characters for member files whose
        // name begins with the match (letter case counts).
        {QStringLiteral("giro.shortCustomerCode"), QStringLiteral("푸른솔2016_3"), true},
        // Prepared giro slips: the payment number puts the year and month before the member code for organisations
        // whose name holds the match (letter case counts); the accounts among the words get two slips a year.
        {QStringLiteral("giro.dateFirstNumber"), QStringLiteral("Dovrane"), true},
        {QStringLiteral("giro.twoMonthsAYear"), QStringLiteral("dlox3157 pemuvart"), true},
        // Prepared giro slips: the company line shows the company, or the name when it has none, wherever the mail
        // goes, for organisations whose name holds the match (letter case counts).
        {QStringLiteral("giro.companyOrName"), QStringLiteral("Kesto신문"), true},
        // Prepared giro slips: the due day falls a week later for organisations whose name holds the match (letter
        // case counts), whose first month found is due a week after the working date, and for the accounts among
        // the second rule's words.
        {QStringLiteral("giro.dueWeekLater"), QStringLiteral("Quenlor"), true},
        {QStringLiteral("giro.dueWeekLaterAccounts"), QStringLiteral("surnix"), true},
        // The item name written on every line of the tax-invoice sheet.
        {QStringLiteral("giro.invoiceItem"), QStringLiteral("통신료"), true},
        // Giro slips go only to members with the address they mail to (and lifetime members only with a dues
        // amount) for organisations whose name holds one of the match's words (letter case counts).
        {QStringLiteral("giro.slipAddressRequired"), QStringLiteral("Varnek Ostvik"), true},
        // Live giro slips: the remarks line "적요(월분)" of a member who pays in advance runs a year from the last
        // unpaid month when that month's amount is above the match (won); off, it names the unpaid months only.
        {QStringLiteral("giro.remarkYearAbove"), QStringLiteral("20000"), true},
        // Giro slips drawn in 굴림체 whatever the preview's font box says, for the accounts among the match's words.
        {QStringLiteral("giro.slipFontGulim"), QStringLiteral("wzt4180"), true},
        // The "그림" item of giro slips shows the member's photo for organisations whose name holds the match
        // (letter case counts).
        {QStringLiteral("giro.slipPhotos"), QStringLiteral("///"), true},
        // The second giro slip of a sheet moves by the preview's offset box: its rows for organisations whose name
        // holds every word of the first match, unless the name is the second match or the user name the third
        // (letter case not counted); its rows and its OCR line for organisations whose name holds the fourth
        // (letter case counts).
        {QStringLiteral("giro.secondSlipRows"), QStringLiteral("Talvenor Velmora지사"), true},
        {QStringLiteral("giro.secondSlipRows.exceptOrganisation"), QStringLiteral("Talvenor Ostrin지사"), true},
        {QStringLiteral("giro.secondSlipRows.exceptUser"), QStringLiteral("Ostrin지사"), true},
        {QStringLiteral("giro.secondSlipOffset"), QStringLiteral("Vantorel"), true},
        // Live giro slips: the lifetime fee "평생회비" prints this amount (won).
        {QStringLiteral("giro.lifetimeFee"), QStringLiteral("300000"), true},
    };
}

Rules Rules::fromList(QList<Rule> rules)
{
    Rules r;
    r.rules_ = std::move(rules);
    return r;
}

Rules Rules::load(const QString &file)
{
    Rules r;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    const QStringList lines = codec::fromAnsi(f.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line.remove(QLatin1Char('\r'));
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.size() < 3)
            continue;
        Rule rule{parts[0].trimmed(), parts[1], parts[2].trimmed().compare(QLatin1String("on"), Qt::CaseInsensitive) == 0};
        bool replaced = false;
        for (Rule &existing : r.rules_) {
            if (existing.name == rule.name) {
                existing = rule;
                replaced = true;
            }
        }
        if (!replaced)
            r.rules_ << rule;
    }
    return r;
}

const Rule *Rules::find(const QString &name) const
{
    for (const Rule &r : rules_)
        if (r.name == name)
            return &r;
    return nullptr;
}

bool Rules::on(const QString &name) const
{
    const Rule *r = find(name);
    return r && r->on;
}

QString Rules::match(const QString &name) const
{
    const Rule *r = find(name);
    return r ? r->match : QString();
}

bool Rules::matches(const QString &name, const QString &value) const
{
    const Rule *r = find(name);
    return r && r->on && (r->match.isEmpty() || value.contains(r->match, Qt::CaseInsensitive));
}

bool Rules::containsCaseSensitive(const QString &name, const QString &value) const
{
    const Rule *r = find(name);
    return r && r->on && value.contains(r->match, Qt::CaseSensitive);
}

bool Rules::matchesAllWords(const QString &name, const QString &value) const
{
    const Rule *r = find(name);
    if (!r || !r->on)
        return false;
    const QStringList words = r->match.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words)
        if (!value.contains(word, Qt::CaseInsensitive))
            return false;
    return true;
}

bool Rules::equals(const QString &name, const QString &value) const
{
    const Rule *r = find(name);
    return r && r->on && value.compare(r->match, Qt::CaseInsensitive) == 0;
}

bool Rules::equalsOneOf(const QString &name, const QString &value) const
{
    const Rule *r = find(name);
    return r && r->on && r->match.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(value, Qt::CaseSensitive);
}

bool Rules::beginsWith(const QString &name, const QString &value) const
{
    const Rule *r = find(name);
    return r && r->on && value.startsWith(r->match, Qt::CaseSensitive);
}

