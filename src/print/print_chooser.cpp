/*
 * Holds the chooser's table of print kinds and derives the rest from it: a clicked kind's row
 * gives the height at which the option frames are placed. Choices travel as a ChooserState, filled
 * from the option files by loadChooserOptions and written back by saveChooserOptions. Both use the
 * same small factory functions for each file's path and default lines, so reading and writing
 * agree on the layout. Nothing here touches a window; the caller applies the returned values.
 */
#include "print/print_chooser.h"

#include "addresses/delivery_code_fill.h"
#include "platform/app_error.h"
#include "platform/error_log.h"
#include "platform/option_file.h"

#include <algorithm>

namespace print {

namespace {

const QString kSource = QStringLiteral("PrintBrv");

// The classic colour numbers are &H00BBGGRR&.
QColor vbColour(quint32 bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

// Blue is the high byte: 0x800000 becomes QColor(0, 0, 128), a dark blue, and 0x0000FF becomes
// pure red.
const QColor kLists = vbColour(0x800000);
const QColor kEnvelopes = vbColour(0x000040);
const QColor kLabels = vbColour(0x0000FF);
const QColor kGiro = vbColour(0x800080);

// Row order is screen order, not kind number, so a row must be found by its kind and not by its
// position. The first row also serves as printKind's fallback, and the tops feed chooserLayout.
QList<PrintKind> makeKinds()
{
    const QString preview = QStringLiteral("frmBomPrn");
    return {
        {kAddressBookCompact, QStringLiteral("주소록(Compact)"), 120, kLists, preview},
        {kAddressBookFull, QStringLiteral("주소록(Full)"), 480, kLists, preview},
        {kAddressBookForm, QStringLiteral("주소록(양식)"), 840, kLists, preview},
        {kItemList, QStringLiteral("주소록(원하는 항목)"), 1200, kLists, QStringLiteral("frmPrnOpt")},
        {kDiary, QStringLiteral("주소록(다이어리)"), 1560, kLists, QStringLiteral("frmPDiary")},
        {kPocketPhoneList, QStringLiteral("포켓 전화번호"), 1920, kLists, preview},
        {kPersonalList, QStringLiteral("개인 명단"), 2280, kLists, QStringLiteral("frmCustPrint")},
        {kTwoFoldEnvelope, QStringLiteral("2단 봉투"), 2640, kEnvelopes, QStringLiteral("frmPutSend")},
        {kWindowEnvelope, QStringLiteral("3단 봉투(창봉투용)"), 2970, kEnvelopes, QStringLiteral("frmPutSend")},
        {kSmallEnvelope, QStringLiteral("소봉투(연속용지)"), 3330, kEnvelopes, QStringLiteral("frmPutSend")},
        {kMediumEnvelope, QStringLiteral("중봉투(연속용지)"), 3690, kEnvelopes, QStringLiteral("frmJung")},
        {kLargeEnvelope, QStringLiteral("대봉투(연속용지)"), 4050, kEnvelopes, QStringLiteral("frmBig")},
        {kCardEnvelope, QStringLiteral("편지봉투(규격,낱장봉투,카드,엽서)"), 4410, kEnvelopes, QStringLiteral("frmCard")},
        {kPostcard, QStringLiteral("엽서(연속용지)"), 4770, QColor(), QStringLiteral("frmPCard4")},
        {kWrapper, QStringLiteral("신문띠지"), 5130, QColor(), QStringLiteral("frmNews")},
        {kLabelA4, QStringLiteral("라벨(A4)"), 5490, kLabels, QStringLiteral("frmPLabelA4")},
        {kContinuousLabel, QStringLiteral("라벨(연속용지)"), 5850, kLabels, QStringLiteral("frmPLabel80")},
        {kGiroSlip, QStringLiteral("지로용지"), 6210, kGiro, QStringLiteral("frmRavo"), true},
        {kFreeForm, QStringLiteral("일반(원하는모양)"), 6570, kGiro, QStringLiteral("frmTak"), true},
        {kParcelSlip, QStringLiteral("택배용지(B)"), 6930, kGiro, QStringLiteral("frmTak"), true, true},
    };
}

bool oneOf(int kind, std::initializer_list<int> kinds) { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); }

const QString kZero = QStringLiteral("0");
QString flag(bool on) { return on ? QStringLiteral("1") : kZero; }

OptionFile kindFile(const QString &folder)
{
    return OptionFile(OptionFile::optionPath(folder, kKindFile), {OptionValue::value(kZero), OptionValue::value(kZero)});
}
OptionFile removeFile(const QString &folder)
{
    return OptionFile(OptionFile::optionPath(folder, kRemoveFile), {OptionValue::value(kZero)});
}
OptionFile giroStyleFile(const QString &folder)
{
    return OptionFile(OptionFile::optionPath(folder, kGiroStyleFile), {OptionValue::num(0)});
}
OptionFile orientFile(const QString &folder)
{
    return OptionFile(OptionFile::optionPath(folder, kOrientFile), {OptionValue::value(kZero), OptionValue::num(0)});
}
OptionFile opened(const OptionFile &f) { return OptionFile::open(f.path(), f.layout()); }

// A value the control takes: inside first..last, else the control's default.
int inRange(int value, int first, int last, int def) { return value >= first && value <= last ? value : def; }

} // namespace

// Built on the first call and kept for the rest of the program, so references handed out by
// printKind stay valid.
const QList<PrintKind> &printKinds()
{
    static const QList<PrintKind> kinds = makeKinds();
    return kinds;
}

// An unknown number gives the first row instead of failing, so callers need no check.
const PrintKind &printKind(int kind)
{
    for (const PrintKind &k : printKinds())
        if (k.kind == kind)
            return k;
    return printKinds().front();
}

bool opensPreviewDirectly(int kind) { return kind >= kAddressBookCompact && kind <= kPocketPhoneList; }

// Works from a copy of the previous layout, so whatever a branch leaves alone carries over from
// the kind clicked before. The three flags reset at the start would otherwise stay on after
// leaving a kind that set them. For kind 4, whose row stands at 1200, the paper frame goes to 1080
// and the orientation frame directly beneath it at 1080 + 555 = 1635.
ChooserLayout chooserLayout(int kind, const ChooserLayout &before)
{
    ChooserLayout l = before;
    l.paperToA4 = false;
    l.giroStyle = false;
    l.twoUp = false;
    const int top = printKind(kind).top - 120;
    if (kind >= 0 && kind <= 6) {
        l.paperFrame = true;
        l.paperTop = top;
        l.paperToA4 = true;
        l.orientFrame = kind == 4;
        if (kind == 4)
            l.orientTop = l.paperTop + kPaperFrameHeight;
    } else if (oneOf(kind, {8, 10, 11, 12, 18})) {
        // The paper frame is not touched here: it stays shown or hidden, and where it was, as the
        // previous click left it.
        l.twoUp = oneOf(kind, {8, 12, 18});
        l.orientFrame = true;
        l.orientTop = top;
    } else {
        // Only visibility changes; the old tops remain in the layout.
        l.paperFrame = false;
        l.orientFrame = false;
    }
    l.codeBoxes = addresses::jbCodeBoxVisible(kind);
    l.giroStyle = kind == 15;
    return l;
}

ChooserState loadChooserOptions(const QString &folder)
{
    ChooserState s;
    const OptionFile kinds = opened(kindFile(folder));
    // A stored kind of 20 falls back to 0, so the result has a row in the table.
    s.kind = inRange(kinds.intAt(0, 0), 0, kPrintKinds - 1, 0);
    s.options.zipBarcode = kinds.intAt(1, 0) == 1;
    s.options.routeCodes = addresses::readJBCodeBox(folder);
    s.options.removeWithoutAddress = opened(removeFile(folder)).intAt(0, 0) == 1;
    s.options.giroStyle = inRange(opened(giroStyleFile(folder)).intAt(0, 0), 0, 2, 0);
    // Called only so that the file gets made; the returned values are dropped.
    OptionFile::options(folder, kPrnSuFile, {OptionValue::value(kZero)});
    const OptionFile orient = opened(orientFile(folder));
    s.options.landscape = inRange(orient.intAt(0, 0), 0, 1, 0) == 1;
    s.options.twoUp = orient.intAt(1, 0) == 1;
    return s;
}

// Each file is rebuilt from its defaults and not from what is on disk, so every line of a layout
// has to be set here. A line added to a factory but not set below would go back to its default at
// each save.
QStringList saveChooserOptions(const QString &folder, const ChooserState &s)
{
    QStringList failures;
    // Catching the error per file lets the later files still be written. Only AppError is caught;
    // anything else leaves the function.
    auto save = [&](OptionFile f) {
        try {
            f.save();
        } catch (const AppError &e) {
            LogError(kSource, QStringLiteral("Form_Unload"), e);
            failures << e.description;
        }
    };
    OptionFile kinds = kindFile(folder);
    kinds.setLine(0, QString::number(s.kind));
    kinds.setLine(1, flag(s.options.zipBarcode));
    save(kinds);
    // This one reports failure through its returned text, empty meaning success, so it bypasses
    // the lambda.
    const QString codes = addresses::writeJBCodeBox(folder, s.options.routeCodes);
    if (!codes.isEmpty())
        failures << codes;
    OptionFile remove = removeFile(folder);
    remove.setLine(0, flag(s.options.removeWithoutAddress));
    save(remove);
    OptionFile style = giroStyleFile(folder);
    style.setNumber(0, s.options.giroStyle);
    save(style);
    OptionFile orient = orientFile(folder);
    orient.setLine(0, flag(s.options.landscape));
    orient.setNumber(1, s.options.twoUp ? 1 : 0);
    save(orient);
    return failures;
}

} // namespace print
