/*
 * Handles the choice of items to print, held as pairs of an upper and a lower row with item, flag
 * and width. A choice travels between memory and a text file of six lines per pair: itemRowLines
 * sets the order and fromLines reads it back, checking length and item numbers. A failed read
 * carries a reason, which openItemOptions answers with the defaults and openNamedLayout with the
 * rows it was given. Since setRowFlag also changes widths, callers set flags first and widths
 * after. itemValue and itemHeading then turn an item number into text.
 */
#include "print/item_list.h"

#include "common/msgbox.h"
#include "common/text_helpers.h"
#include "data/member_schema.h"
#include "platform/app_error.h"
#include "platform/option_file.h"
#include "platform/paths.h"
#include "platform/vb.h"

#include <QDir>
#include <QFileInfo>

namespace print {

namespace {

const QString kOptionName = QStringLiteral("optprn2.brv");
const QString kZeroWidth = QStringLiteral("0");
const QString kFlagWidth = QStringLiteral("15");   // what a ticked row with width "0" gets
const int kDeliveryPlace = 41;                       // 배달장소

// Must run in the same order as itemRowLines, upper row before lower, as lines are identified by
// position alone.
QList<OptionValue> itemFileLayout()
{
    QList<OptionValue> layout;
    const ItemRows d = defaultItemRows();
    for (int i = 0; i < kItemRows; ++i)
        for (const ItemRow *r : {&d.upper[i], &d.lower[i]})
            layout << OptionValue::num(r->item) << OptionValue::num(r->flag)
                   << OptionValue::num(int(vb::Val(r->width)));
    return layout;
}

// A position outside the record reads as empty, the same as a Null.
QString field(const QVariantList &member, int position)
{
    const QVariant v = member.value(position);
    return v.isNull() ? QString() : v.toString();
}

// Just the exact text "0" means the company; an empty field counts as home.
bool toCompany(const QVariantList &member) { return field(member, kDeliveryPlace) == u"0"; }

// Relies on the second address field standing right behind the first. The blank between them stays
// even when one of them is empty.
QString joined(const QVariantList &member, int first)
{
    return field(member, first) + QLatin1Char(' ') + field(member, first + 1);
}

// On a bad item number the rows before it are already filled in, so callers must look at ok before
// using rows.
ItemRowsRead fromLines(const QStringList &lines, const QString &path)
{
    ItemRowsRead out;
    // Only too few lines are refused; lines beyond the expected count are ignored.
    if (lines.size() < kItemFileLines) {
        out.reason = QStringLiteral("%1 파일이 짧습니다 (%2줄 중 %3줄).")
                         .arg(QDir::toNativeSeparators(path)).arg(kItemFileLines).arg(lines.size());
        return out;
    }
    // A number past the 16-bit range is no item or flag either.
    auto number = [&](int i) {
        // The range is tested before CInt because a VB integer has 16 bits. kItemCount is the
        // first number past the valid items, so as an item it is refused below.
        const double v = vb::Val(vb::InputFields(lines[i]).value(0));
        return v < -32768 || v > 32767 ? kItemCount : vb::CInt(v);
    };
    auto text = [&](int i) { return vb::InputFields(lines[i]).value(0); };
    for (int i = 0; i < kItemRows; ++i) {
        ItemRow *rows[2] = {&out.rows.upper[i], &out.rows.lower[i]};
        for (int l = 0; l < 2; ++l) {
            const int at = 6 * i + 3 * l;
            const int item = number(at);
            // -1 is let through; itemValue and itemHeading both give an empty text for it.
            if (item < -1 || item >= kItemCount) {
                out.reason = QStringLiteral("%1 파일의 %2번째 줄에 없는 항목 번호(%3)가 있습니다.")
                                 .arg(QDir::toNativeSeparators(path)).arg(at + 1).arg(item);
                return out;
            }
            *rows[l] = {item, number(at + 1) != 0 ? 1 : 0, text(at + 2)};   // a tick box is on or off
        }
    }
    out.ok = true;
    return out;
}

} // namespace

// A text's position is its item number, which itemHeading relies on, so the added texts must keep
// the order of the item constants.
QStringList itemTexts(const members::Captions &captions)
{
    QStringList texts = members::printCaptionList(captions);
    texts << QStringLiteral("고객코드") << QStringLiteral("주소연결-회사") << QStringLiteral("주소연결-자택")
          << QStringLiteral("주소-수신처별") << QStringLiteral("우편-수신처별") << QStringLiteral("빈칸(Space)");
    return texts;
}

// Unticked rows mostly keep width "15" here; openingItemRows is what brings them to "0".
ItemRows defaultItemRows()
{
    ItemRows r;
    for (int i = 0; i < kItemRows; ++i) {
        r.upper[i] = {i, i <= 2 ? 1 : 0, kFlagWidth};
        r.lower[i] = {i, 0, kFlagWidth};
    }
    r.upper[3] = {3, 1, QStringLiteral("45")};
    r.lower[3] = {kItemBlank, 1, QStringLiteral("45")};
    r.upper[4] = {4, 0, kZeroWidth};
    r.lower[4] = {4, 1, QStringLiteral("45")};
    return r;
}

// Applies the same rule as for rows loaded from a file: lower row 0 goes from flag 0, width "15"
// to flag 0, width "0".
ItemRows openingItemRows()
{
    ItemRows r = defaultItemRows();
    for (int i = 0; i < kItemRows; ++i) {
        r.upper[i] = loadedRow(r.upper[i]);
        r.lower[i] = loadedRow(r.lower[i]);
    }
    return r;
}

// Looks at the first kPrintedItemRows pairs only; a tick further down does not call for a second
// line.
bool hasSecondLine(const ItemRows &rows)
{
    for (int i = 0; i < kPrintedItemRows; ++i)
        if (rows.lower[i].checked())
            return true;
    return false;
}

int itemRecordLines(bool secondLine, bool separatorLine)
{
    return 1 + (secondLine ? 1 : 0) + (separatorLine ? 1 : 0);
}

// Item and flag go through PrintNumber, while the width is written as typed, so text that is no
// number survives a save.
QStringList itemRowLines(const ItemRows &rows)
{
    QStringList lines;
    for (int i = 0; i < kItemRows; ++i)
        for (const ItemRow *r : {&rows.upper[i], &rows.lower[i]})
            lines << vb::PrintNumber(r->item) << vb::PrintNumber(r->flag) << r->width;
    return lines;
}

ItemRowsRead readItemRows(const QString &path)
{
    OptionFile f(path, itemFileLayout());
    if (!f.load()) {
        ItemRowsRead out;
        out.reason = QStringLiteral("%1 파일을 읽을 수 없습니다.").arg(QDir::toNativeSeparators(path));
        return out;
    }
    return fromLines(f.lines, path);
}

void writeItemRows(const QString &path, const ItemRows &rows)
{
    OptionFile f(path, itemFileLayout());
    f.lines = itemRowLines(rows);
    f.save();
}

QString itemOptionPath(const QString &programFolder) { return OptionFile::optionPath(programFolder, kOptionName); }

// The caller gets usable rows in either case; a non-empty second value is the message saying that
// the defaults were taken and why.
ItemOptionOpen openItemOptions(const QString &programFolder)
{
    // A missing file is written with the defaults, whose widths are numbers (" 15 ") as they have always been.
    const OptionFile f = OptionFile::options(programFolder, kOptionName, itemFileLayout());
    const ItemRowsRead read = fromLines(f.lines, f.path());
    if (read.ok)
        return {read.rows, QString()};
    return {defaultItemRows(),
            (read.reason.isEmpty() ? QStringLiteral("인쇄 항목 설정 파일을 읽을 수 없습니다.") : read.reason) +
                QStringLiteral("\n기본값으로 엽니다.")};
}

ItemRow loadedRow(const ItemRow &read)
{
    return {read.item, read.flag, read.checked() ? read.width : kZeroWidth};
}

// Ticking replaces a width of "0" by "15" and keeps any other; unticking forces "0", so the former
// width is lost.
void setRowFlag(ItemRow &row, bool checked)
{
    if (checked == row.checked())
        return;   // a flag that does not change runs no click
    // Compares text, not numbers: a width of " 0 " would not be replaced.
    if (checked && row.width == kZeroWidth)
        row.width = kFlagWidth;
    else if (!checked)
        row.width = kZeroWidth;
    row.flag = checked ? 1 : 0;
}

// The width must come last, since setRowFlag may just have overwritten it. An unticked row
// therefore keeps the width from the file, unlike in loadedRow.
void applyLayoutRow(ItemRow &row, const ItemRow &read)
{
    row.item = read.item;
    setRowFlag(row, read.checked());
    row.width = read.width;
}

// Only pairs 0, 3 and 4 have their flags set; the other pairs get item and width and keep their
// ticks.
void resetItemRows(ItemRows &rows)
{
    for (int i = 0; i < kItemRows; ++i) {
        rows.upper[i].item = i;
        rows.lower[i].item = i;
    }
    const auto setFlags = [&](int i, bool upper, bool lower) {
        setRowFlag(rows.upper[i], upper);
        setRowFlag(rows.lower[i], lower);
    };
    setFlags(0, true, false);
    setFlags(3, true, false);
    setFlags(4, false, true);
    // Has to follow setFlags, which writes "0" into rows it unticks. Pairs 3 and 4 then get their
    // own widths over the common "15".
    for (int i = 0; i < kItemRows; ++i) {
        rows.upper[i].width = kFlagWidth;
        rows.lower[i].width = kFlagWidth;
    }
    rows.upper[3].width = QStringLiteral("45");
    rows.lower[3].width = kZeroWidth;
    rows.upper[4].width = kZeroWidth;
    rows.lower[4].width = QStringLiteral("45");
}

QString namedLayoutFolder(const QString &programFolder)
{
    const QString folder = paths::withSlash(programFolder) + QStringLiteral("인쇄폼저장/원하는항목/");
    QDir().mkpath(folder);
    return folder;
}

// Ignores case and adds rather than replaces: "a.TXT" stays as it is, "a.dat" becomes "a.dat.txt".
QString withTxtExtension(const QString &path)
{
    return path.right(4).toLower() == u".txt" ? path : path + QStringLiteral(".txt");
}

// done false with an empty message means the user backed out, by choosing no file or declining to
// overwrite; a failed save comes with a message.
LayoutOutcome saveNamedLayout(const QString &chosen, const ItemRows &rows)
{
    LayoutOutcome out;
    if (chosen.isEmpty())
        return out;
    out.path = withTxtExtension(chosen);
    out.rows = rows;
    // Tests the path with its extension added, as that is the file that would be overwritten.
    if (QFileInfo::exists(out.path) &&
        MsgBox(QStringLiteral("같은 이름의 화일이 존재합니다.\r\n덮어씌우기를 하시겠습니까?"), vbYesNo,
               QStringLiteral("화일 있슴")) != vbYes)
        return out;
    try {
        writeItemRows(out.path, rows);
        out.done = true;
    } catch (const AppError &e) {
        out.message = QStringLiteral("항목 설정을 저장하지 못했습니다.\n%1").arg(e.description);
    }
    return out;
}

LayoutOutcome openNamedLayout(const QString &chosen, const ItemRows &current)
{
    LayoutOutcome out;
    // Set before anything can fail, so that a cancelled or failed open hands back the current rows
    // unchanged.
    out.rows = current;
    if (chosen.isEmpty())
        return out;
    out.path = withTxtExtension(chosen);
    const ItemRowsRead read = readItemRows(out.path);
    if (!read.ok) {
        out.message = QStringLiteral("항목 설정을 열지 못했습니다.\n%1").arg(read.reason);
        return out;
    }
    // Starts only after the whole file has been read and checked, so a bad file cannot leave a mix
    // of old and new rows.
    for (int i = 0; i < kItemRows; ++i) {
        applyLayoutRow(out.rows.upper[i], read.rows.upper[i]);
        applyLayoutRow(out.rows.lower[i], read.rows.lower[i]);
    }
    out.done = true;
    return out;
}

QString itemValue(int item, const QVariantList &member)
{
    using namespace data::member;
    // Below ScreenFieldCount the item number is the position in the record; the numbers handled
    // below it are composed or looked up.
    if (item >= 0 && item < ScreenFieldCount)
        return field(member, item);
    switch (item) {
    case kItemCustomerCode:
        return field(member, MemberCode);
    case kItemCompanyAddress:
        return joined(member, CompanyAddress1);
    case kItemHomeAddress:
        return joined(member, HomeAddress1);
    case kItemDeliveryAddress:
        // Uses the same test as the zip case, so address and zip code belong to the same place.
        return joined(member, toCompany(member) ? CompanyAddress1 : HomeAddress1);
    case kItemDeliveryZip:
        return field(member, toCompany(member) ? CompanyZip : HomeZip);
    default:
        return QString();
    }
}

// A caption ending in "#2" gets no heading, nor does an item number outside the list. The two
// joined addresses are headed by the caption of their first field instead of their list text.
QString itemHeading(int item, const QStringList &texts, const members::Captions &captions)
{
    const QString text = texts.value(item);
    if (text.endsWith(QStringLiteral("#2")) || item == kItemBlank)
        return QString();
    if (item == kItemCompanyAddress)
        return xTrim(captions[data::member::CompanyAddress1]);
    if (item == kItemHomeAddress)
        return xTrim(captions[data::member::HomeAddress1]);
    return text;
}

} // namespace print
