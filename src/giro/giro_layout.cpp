/*
 * Builds the item list of the slip editor, translates between a row's stored content and that
 * list, and keeps the layout rows in step with their table. giroItems fixes the index of each
 * entry, and parseContent, editorContent and editorShow rely on those indexes. GiroLayout holds
 * the open store and a copy of its rows: changes go to the store first, then to the copy. A layout
 * starts empty until reload is called.
 */
#include "giro/giro_layout.h"

#include "giro/amount_due.h"

#include "common/rules.h"
#include "common/text_helpers.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/vb.h"
#include "print/giro_layout_schema.h"

namespace giro {

namespace {

// The named items every account has, from index 33 on.
const QStringList &namedItems()
{
    // An entry's index in the item list is 33 plus its place here, so inserting or moving an entry
    // shifts the numbers that parseContent returns for those after it.
    static const QStringList items = {
        QStringLiteral("미수포함금액"), QStringLiteral("인물메모"), QStringLiteral("기타메모"), QStringLiteral("미수금액"),
        QStringLiteral("미수금액원금"), QStringLiteral("고객코드"), QStringLiteral("고객코드(년월포함)"),
        QStringLiteral("전자납부번호"), QStringLiteral("금액"), QStringLiteral("금액(공급가액)"), QStringLiteral("금액(세액)"),
        QStringLiteral("금액당월(공급가액)"), QStringLiteral("금액당월(세액)"), QStringLiteral("가산금"),
        QStringLiteral("납기후 금액"), QStringLiteral("전월까지미납액"), QStringLiteral("전월까지연체료"),
        QStringLiteral("지로번호"), QStringLiteral("기간"), QStringLiteral("월분"), QStringLiteral("분기"),
        QStringLiteral("미납월분"), QStringLiteral("미납포함월분"), QStringLiteral("미납포함월분기간"),
        QStringLiteral("미납월수"), QStringLiteral("미납포함월수"), QStringLiteral("년"), QStringLiteral("월"),
        QStringLiteral("전체알림마당"), QStringLiteral("메모"), QStringLiteral("납입내역"), QStringLiteral("납입기한"),
        QStringLiteral("작성일자"), QStringLiteral("성명 & 존칭"), QStringLiteral("회사명(창봉투)"),
        QStringLiteral("주소1 & 주소2"), QStringLiteral("주소1"), QStringLiteral("주소2"), QStringLiteral("회사명"),
        QStringLiteral("우편번호"), QStringLiteral("전월누계액"), QStringLiteral("년누계액"),
        QStringLiteral("후원금 납부내역"), QStringLiteral("총금액"), QStringLiteral("총회차"), QStringLiteral("회차"),
        QStringLiteral("회차자동증가"), QStringLiteral("납입후잔액"), QStringLiteral("최종입금일&입금액"),
        QStringLiteral("집배코드"), QStringLiteral("집배코드(자택)"), QStringLiteral("집배코드(회사)"),
    };
    return items;
}

} // namespace

QStringList giroItems(const members::Captions &captions, const Rules &rules, const QString &loginId)
{
    // The captions must hold at least 33 entries, because the range is copied without a check.
    QStringList items(captions.begin(), captions.begin() + kFirstNamedItem);
    items << namedItems();
    if (rules.equalsOneOf(QStringLiteral("giro.itemsResidence"), loginId))
        items << QStringLiteral("동호수") << QStringLiteral("헬스") << QStringLiteral("골프");
    if (rules.beginsWith(QStringLiteral("giro.itemsBilling"), loginId))
        items << QStringLiteral("인출일자") << QStringLiteral("청구년도") << QStringLiteral("청구한달")
              << QStringLiteral("영수금액");
    if (rules.equalsOneOf(QStringLiteral("giro.itemsRemark"), loginId))
        items << QStringLiteral("적요(월분)");
    // Must stay the last entry: parseContent stops one short of the end so that this text is not
    // taken for a named item.
    items << kFreeTextItem;
    return items;
}

std::optional<int> memberFieldNumber(const QString &content, int itemCount)
{
    // The length is tested first, so the access to the fourth character is in range. With a list
    // of 86 entries "085 x" gives 85, while "086 x" gives nothing and is then treated as ordinary
    // text.
    if (content.size() >= 4 && isAsciiDigits(content.left(3)) && content[3] == QLatin1Char(' ')) {
        const int n = content.left(3).toInt();
        if (n <= itemCount - 1)
            return n;
    }
    return std::nullopt;
}

GiroContent parseContent(const QString &content, const QStringList &items)
{
    if (const std::optional<int> n = memberFieldNumber(content, int(items.size())))
        return {GiroContent::Field, *n, QString()};
    // The whole text has to match, so "금액 " with a trailing blank is free text, not the item "금액".
    for (int i = kFirstNamedItem; i < items.size() - 1; ++i)
        if (items[i] == content)
            return {GiroContent::Named, i, content};
    return {GiroContent::Free, -1, content};
}

QString editorContent(const QStringList &items, int item, bool freeTextShown, const QString &freeText)
{
    if (freeTextShown)
        return freeText;
    const QString text = items.value(item);
    if (item >= kFirstNamedItem)
        return text;
    // The number is what parseContent reads back; the caption behind it is for the reader. Item 3
    // becomes "003 " plus its caption, and renaming the caption later does not change which field
    // the row means.
    return vb::Format(item, QStringLiteral("000")) + QLatin1Char(' ') + xTrim(text);
}

EditorShow editorShow(const QString &content, const QStringList &items)
{
    const GiroContent c = parseContent(content, items);
    // Field and Named both carry an index into the same list, so either can select its entry
    // directly.
    if (c.kind != GiroContent::Free)
        return {c.number, false, QString()};
    return {std::nullopt, true, content.trimmed()};
}

QStringList rowContents(const QList<GiroRow> &rows)
{
    QStringList contents;
    contents.reserve(rows.size());
    for (const GiroRow &row : rows)
        contents << row.content;
    return contents;
}

QList<GiroRow> defaultGiroRows(const QStringList &items)
{
    // The member fields go through editorContent so that these rows have the same form as rows
    // made in the editor.
    const struct { int top; QString content; const char *size; } column[] = {
        {20, QStringLiteral("지로번호"), "10"},
        {30, editorContent(items, 1, false, {}), "13"},
        {40, editorContent(items, 3, false, {}), "10"},
        {50, editorContent(items, 9, false, {}), "10"},
        {60, QStringLiteral("감사합니다"), "10"},
        {70, QStringLiteral("금액"), "10"},
        {80, QStringLiteral("납기후 금액"), "10"},
    };
    QList<GiroRow> rows;
    // The left edge is the outer loop, so the rows come column by column. Their id stays 0 here;
    // writeDefaults reads the rows back after storing them.
    for (int left : {20, 100, 180})
        for (const auto &r : column)
            rows << GiroRow{0, QString::number(r.top), QString::number(left), r.content, QString::fromLatin1(r.size)};
    return rows;
}

bool hasArrearsItem(const QList<GiroRow> &rows)
{
    QStringList items;
    for (const GiroRow &r : rows)
        items << r.content;
    // The argument is a list of texts, so this calls the overload from amount_due.h and not this
    // function again.
    return hasArrearsItem(items);
}

// A default-constructed layout has no store; going through here turns its use into an AppError
// instead of a null access.
db::Database &GiroLayout::store() const
{
    if (!store_)
        throw AppError(AppError::InternalError, QStringLiteral("지로 양식 파일이 열려 있지 않습니다."),
                       QStringLiteral("Ravo.frm"));
    return *store_;
}

// The old rows are replaced after the read has succeeded, so a read that throws leaves them as
// they were.
void GiroLayout::reload() { rows_ = print::readLayout(store(), print::kGiroTable); }

QString GiroLayout::add(const GiroRow &row)
{
    if (const auto refusal = print::rowRefusal(row))
        return *refusal;
    GiroRow added = row;
    // The row joins the list after it is stored, so a failing insert leaves both alike. The id
    // from the store is needed later by change and remove.
    added.id = print::addRow(store(), row, print::kGiroTable);
    rows_ << added;
    return {};
}

// A position outside the list changes nothing and returns the same empty text as a success, so the
// caller cannot tell the two apart.
QString GiroLayout::change(int position, const GiroRow &row)
{
    if (position < 0 || position >= rows_.size())
        return {};
    if (const auto refusal = print::rowRefusal(row))
        return *refusal;
    GiroRow changed = row;
    // The id comes from the row being replaced, whatever the caller's row carries, so the update
    // reaches the right record.
    changed.id = rows_[position].id;
    print::changeRow(store(), changed, print::kGiroTable);
    rows_[position] = changed;
    return {};
}

int GiroLayout::remove(int position)
{
    if (position < 0 || position >= rows_.size())
        return print::currentAfterDelete(position, int(rows_.size()));
    // The id has to be read before removeAt, which moves the following rows up by one.
    print::deleteRow(store(), rows_[position].id, print::kGiroTable);
    rows_.removeAt(position);
    // The count passed is the one after the deletion: removing position 4 of 5 rows asks with 4
    // and 4, and row 3 becomes current.
    return print::currentAfterDelete(position, int(rows_.size()));
}

void GiroLayout::writeDefaults(const QStringList &items)
{
    print::replaceRows(store(), defaultGiroRows(items), print::kGiroTable);
    // The stored rows are read back because the list built in memory has no ids.
    reload();
}

// The file is made sure of before it is opened. Ownership is shared, so the database stays open as
// long as a GiroLayout holds it.
std::shared_ptr<db::Database> openGiroLayoutStore(const QString &programFolder, int style)
{
    return db::Database::open(print::ensureGiroLayoutFile(programFolder, style));
}

} // namespace giro
