#include "transfer/roster_import.h"

#include "common/text_helpers.h"
#include "data/member_schema.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "platform/reader_process.h"
#include "platform/spreadsheet_reader.h"
#include "platform/xls_shown.h"
#include "platform/safe_file.h"
#include "transfer/import_rules.h"
#include "transfer/merge_rules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <vector>

namespace transfer {
namespace {

const QString kSource = QStringLiteral("roster_import");

enum class Rule {
    Text,
    Phone,      // area code from the column, the number from `number`
    Sex,        // "0" for exactly "남", otherwise "1"
    Delivery,   // 배달장소: "1" when the text begins with "자택", otherwise "0"
    Hanja,      // 수신성명: "1" when the text ends with "한자", otherwise "0"
    Calendar,   // 분기구분: "0" for exactly "양력", otherwise "1"
    Excluded,   // 입력일시: "1" (left out of printing) when the delivery text begins with "안함"
};

struct Column {
    int position;      // in the member table; -1: by name
    const char *name;  // the field's name where the position is not fixed
    Rule rule;
    int column[2];     // sheet column in layout 1 and layout 2
    int number[2];     // Phone: the number's column
};

// Layout 2 puts one column more in front of most of layout 1's. Its home telephone is taken from columns 26 and
// 27, and its 발송꼬리말 from 33: the columns that shift gives, column 32 holding the delivery place.
const Column kColumns[] = {
    {0, nullptr, Rule::Text, {5, 6}, {}},
    {1, nullptr, Rule::Text, {1, 1}, {}},
    {2, nullptr, Rule::Text, {15, 16}, {}},
    {3, nullptr, Rule::Text, {16, 17}, {}},
    {4, nullptr, Rule::Text, {17, 18}, {}},
    {5, nullptr, Rule::Text, {18, 19}, {}},
    {6, nullptr, Rule::Text, {22, 23}, {}},
    {7, nullptr, Rule::Text, {23, 24}, {}},
    {8, nullptr, Rule::Text, {24, 25}, {}},
    {9, nullptr, Rule::Text, {14, 15}, {}},
    {10, nullptr, Rule::Phone, {19, 20}, {21, 21}},
    {11, nullptr, Rule::Phone, {25, 26}, {26, 27}},
    {13, nullptr, Rule::Text, {27, 28}, {}},
    {14, nullptr, Rule::Text, {9, 10}, {}},
    {15, nullptr, Rule::Text, {30, 31}, {}},
    {16, nullptr, Rule::Text, {29, 30}, {}},
    {19, nullptr, Rule::Text, {10, 11}, {}},
    {20, nullptr, Rule::Text, {3, 4}, {}},
    {21, nullptr, Rule::Text, {6, 7}, {}},
    {25, nullptr, Rule::Sex, {4, 5}, {}},
    {27, nullptr, Rule::Text, {11, 12}, {}},
    {28, nullptr, Rule::Text, {12, 13}, {}},
    {29, nullptr, Rule::Text, {13, 14}, {}},
    {30, nullptr, Rule::Text, {31, 33}, {}},
    {-1, "배달장소", Rule::Delivery, {32, 32}, {}},
    {32, nullptr, Rule::Hanja, {32, 32}, {}},
    {36, nullptr, Rule::Calendar, {7, 8}, {}},
    {-1, "입력일시", Rule::Excluded, {32, 32}, {}},
};

QString ruled(Rule rule, const QString &t, const QString &number)
{
    const QString one = QStringLiteral("1"), zero = QStringLiteral("0");
    switch (rule) {
    case Rule::Text: return t;
    case Rule::Phone: return rosterPhone(t, number);
    case Rule::Sex: return t == QStringLiteral("남") ? zero : one;
    case Rule::Delivery: return t.startsWith(QStringLiteral("자택")) ? one : zero;
    case Rule::Hanja: return t.endsWith(QStringLiteral("한자")) ? one : zero;
    case Rule::Calendar: return t == QStringLiteral("양력") ? zero : one;
    case Rule::Excluded: return t.startsWith(QStringLiteral("안함")) ? one : QString(QLatin1String(""));
    }
    return t;
}

int namedPosition(const db::TableDef &target, const QString &name)
{
    const int p = target.fieldIndex(name);
    if (p < 0 || p >= target.fieldCount() - 1)
        throw AppError(AppError::InvalidArgument, QStringLiteral("회원 파일에 '%1' 필드가 없습니다.").arg(name), kSource);
    return p;
}

struct Book {
    QString file;   // in the program folder
    QString copy;   // its working copy, below it
    RosterLayout layout;
};

// The rows of a sheet that hold anything, in order.
QList<int> filledRows(const sheet::Sheet &s)
{
    QList<int> rows;
    for (const sheet::Cell &cell : s.cells) {
        if ((rows.isEmpty() || rows.last() != cell.row) && !TrimSpaces(s.textOf(cell)).isEmpty())
            rows << cell.row;
    }
    return rows;
}

} // namespace

QString rosterPhone(const QString &area, const QString &number)
{
    const QString a = RemoveEnter(area);
    const QString digits = Su(a);
    QString part;
    if (a == QLatin1String("2"))
        part = QStringLiteral("02");
    else if (!digits.isEmpty() && digits != QLatin1String("-"))
        part = QStringLiteral("%1").arg(digits.toLongLong(), 3, 10, QLatin1Char('0'));
    // An area cell with no digits in it names no area.
    return part.isEmpty() ? number : part + QLatin1Char('-') + number;
}

QStringList rosterMember(RosterLayout layout, const std::function<QString(int column)> &cell,
                         const db::TableDef &target)
{
    const int l = layout == RosterLayout::Ho ? 0 : 1;
    QStringList values(target.fieldCount() - 1, QString(QLatin1String("")));
    for (const Column &c : kColumns) {
        const int p = c.position >= 0 ? c.position : namedPosition(target, QString::fromUtf8(c.name));
        const QString number = c.rule == Rule::Phone ? cell(c.number[l]) : QString();
        values[p] = ruled(c.rule, cell(c.column[l]), number);
    }
    values[namedPosition(target, QStringLiteral("인쇄추가"))] = QStringLiteral("1");
    values[namedPosition(target, QStringLiteral("가입년월일"))] = QLatin1String("");
    values[namedPosition(target, QStringLiteral("납입유무"))] = QStringLiteral("1");
    return values;
}

RosterOutcome importRoster(const QString &appPath, db::Database &target, const office::Program &office)
{
    const Book books[] = {
        {QStringLiteral("ho.xls"), QStringLiteral("Excel/Imsi.xls"), RosterLayout::Ho},
        {QStringLiteral("ho2.xls"), QStringLiteral("Excel/Imsi2.xls"), RosterLayout::Ho2},
    };
    RosterOutcome out;
    QString reading, warning;
    int rowNumber = 0;
    try {
        // Both workbooks are read before anything is added.
        std::vector<sheet::Sheet> sheets;
        for (const Book &b : books) {
            reading = b.file;
            const QString file = appPath + b.file, copy = appPath + b.copy;
            if (!QFileInfo::exists(file))
                throw AppError(AppError::FileNotFound,
                               QStringLiteral("프로그램 폴더에 %1 파일이 없습니다.").arg(b.file), kSource);
            QDir().mkpath(QFileInfo(copy).absolutePath());
            if (const safefile::Result copied = safefile::copy(file, copy); !copied)
                throw AppError(AppError::PermissionDenied,
                               QStringLiteral("%1 파일을 %2(으)로 복사하지 못했습니다.").arg(b.file, b.copy)
                                   + QLatin1Char('\n') + copied.message,
                               kSource);
            sheet::ShownSheet read = sheet::readShownSheet(copy, 0, -1, {}, office);
            if (warning.isEmpty())
                warning = read.warning;   // the same for both workbooks: said once
            sheets.push_back(std::move(read.sheet));
        }
        const db::TableDef def = target.tableDef(data::kMemberTable);
        const int count = def.fieldCount() - 1;
        const QList<int> sizes = fieldSizes(def, count);
        const QStringList captions = fieldCaptions(target, def, count);
        CutList cuts;
        const QString insert = db::Database::insertStatement(def.name, def.fieldNames().mid(0, count));
        db::Transaction transaction(target);
        for (int i = 0; i < 2; ++i) {
            reading = books[i].file;
            const sheet::Sheet &s = sheets.at(i);
            // A cut names its workbook with the field: the rows of both are counted from 1.
            QStringList fields;
            for (const QString &caption : captions)
                fields << books[i].file + QLatin1Char(' ') + caption;
            int added = 0;
            for (int row : filledRows(s)) {
                rowNumber = row + 1;
                cuts.setRow(rowNumber);
                QStringList values = rosterMember(
                    books[i].layout, [&](int column) { return TrimSpaces(s.text(row, column - 1)); }, def);
                fitListed(values, sizes, fields, cuts);
                target.executeTexts(insert, values);
                ++added;
            }
            out.added << added;
        }
        rowNumber = 0;
        transaction.commit();
        out.cuts = cuts.values();
    } catch (const std::exception &e) {
        const AppError error = reader::readFailure(e, reading);
        LogError(kSource, QStringLiteral("ImportRosterSheet"), error);
        out = RosterOutcome{};
        out.message = QStringLiteral("엑셀자료를 결합하지 못했습니다\r\n")
                      + (rowNumber > 0 ? QStringLiteral("%1 %2행: ").arg(reading).arg(rowNumber) : QString())
                      + error.description + QStringLiteral("\r\n결합된 자료는 없습니다");
        return out;
    }
    out.ok = true;
    if (out.added.at(0) + out.added.at(1) == 0)
        out.message = QStringLiteral("ho.xls와 ho2.xls에 결합할 자료가 없습니다");
    else
        out.message = QStringLiteral("엑셀자료가 성공적으로 결합되었습니다\r\n(ho.xls %1건, ho2.xls %2건)")
                          .arg(out.added.at(0))
                          .arg(out.added.at(1));
    out.message += cutListNote(out.cuts, true);
    if (!warning.isEmpty() && out.added.at(0) + out.added.at(1) > 0)
        out.message += QStringLiteral("\r\n\r\n") + warning;
    return out;
}

} // namespace transfer
