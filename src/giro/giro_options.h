#pragma once
// The giro options of one giro style as the giro window holds them, and the ten option files that keep them from
// one opening of the window to the next. The print run, the slips and the exports read this record, never the
// window's boxes.
#include "platform/option_file.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

namespace giro {

// What the giro kind option selects (OCR위치 line 1).
enum class GiroKind { Micr = 0, Ocr = 1, Fixed = 2 };   // "MICR", "OCR", "정액"

// The sheet kinds (장표종류), laid out by the preview.
enum PaperKind : int {
    kContinuousOrA4 = 0,   // "연속용지orA4"
    kSheet3 = 1,           // "낱장3단"
    kSheet1 = 2,           // "낱장1단"
    kA4Landscape2 = 3,     // "A4 가로2단"
    kA4Portrait2 = 4,      // "A4 세로2단"
    kPortrait3 = 5,        // "세로3단"
    kSheet2 = 6,           // "낱장2단"
};
constexpr int kPaperKinds = 7;

struct GiroOptions {
    // 간격등<s>.brv
    QString codeGap = QStringLiteral("3");       // txtCodeGap, mm between the characters of code items
    QString amountGap = QStringLiteral("3");     // txtAmtGap
    bool comma = false;                          // chkComma: amounts with thousands separators
    QString overPercent = QStringLiteral("5");   // xTxtOver, surcharge after the due date, % of the month's amount
    // 간격등two<s>.brv
    QString lateFeePercent = QStringLiteral("5");   // txtPersent
    std::array<QString, 12> notices;    // 전체알림마당<s>.brv: xTxtJun(0..11)
    std::array<QString, 7> online;      // 온라인입금<s>.brv: xTxtOn(0..6) (memo 0..3, 납입내역, 납입기한, 작성일자)
    QString company;                    // ATM회사명<s>.brv: xTxtCompany, the bank file's institution name
    std::array<QString, 13> itemTexts;  // 항목정의<s>.brv: xTxtHang(0..12), "[항목1]".."[기타2]"
    // 옵션/OCR위치<s>.brv
    GiroKind kind = GiroKind::Micr;
    QString ocrLeft = QStringLiteral("210");   // txtLeftOcr
    QString ocrTop = QStringLiteral("10");     // txtTopOcr
    QString giroNumber = QStringLiteral("1234567");   // txtOcr(0)
    int itemOcr = 0;                           // hidden cboItemOcr's index, kept for the file
    int fontOcr = 12;                          // hidden cboFontOcr's index, kept for the file
    QString paperHeight = QStringLiteral("88.92");   // txtHeight, mm
    // 옵션/장표종류<s>.brv
    int paperKind = kSheet3;
    // 옵션/출력월분.brv, shared by the styles: the output month's index 0..11 (-1: none chosen)
    int outputMonth = 0;
    // 옵션/PrnSu2<s>.brv: xChkOld "현재월이후 지로 포함 출력", the prepared-slip mode
    bool preparedSlips = false;
    // xTxtCha: the first running slip number; not kept
    QString firstInstalment = QStringLiteral("1");

    bool operator==(const GiroOptions &) const = default;
};

// The loading steps, in the order the window runs them. Missing files are written with their defaults (PrnSu2 only
// for style 0); a missing line takes its default.
// The six files of the program folder (RavoEnv); an institution name that is blank reads as the organisation's.
void loadRavoEnv(GiroOptions &o, const QString &programFolder, int style, const QString &organisation);
void loadOutputMonth(GiroOptions &o, const QString &programFolder);
void loadPreparedMode(GiroOptions &o, const QString &programFolder, int style);
// OCR위치 and 장표종류 (LoadOcrSettings). An empty or missing kind line is "MICR".
void loadOcrSettings(GiroOptions &o, const QString &programFolder, int style);
// All of them in that order.
GiroOptions loadGiroOptions(const QString &programFolder, int style, const QString &organisation);

// The 25th of the output month (index 0..11, carried as dates carry) in the working year: the tax-invoice date
// the window proposes.
QDate taxInvoiceDate(int workYear, int outputMonth);

// The ten files as the window's close writes them, in that order.
QList<OptionFile> giroOptionFiles(const GiroOptions &o, const QString &programFolder, int style);
// Writes all ten (each even when one before it fails); throws AppError with the first failure.
void saveGiroOptions(const GiroOptions &o, const QString &programFolder, int style);

} // namespace giro
