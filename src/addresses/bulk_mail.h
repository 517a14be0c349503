#pragma once
// The two bulk-mail workbooks (집계) made from the print table: the count of pieces per delivering post office
// ("배달국 번호별 집계") and the list of every piece with its address and full delivery code ("주소&집배코드").
// Each is saved as Excel/<yyyyMMddhhmmss>.xlsx under the program folder ("_2" ... when the name is taken) and
// handed to the desktop's program.
//
// Use, after BuildPrintSelection has filled the print table (it has told the user when nothing was selected):
//   const BulkMailOutcome o = addresses::officeSummary(state, QDateTime::currentDateTime(), desktop::openUrl);
//   if (!o.message.isEmpty()) MsgBox(o.message);
#include "platform/desktop.h"
#include "platform/workbook.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

struct AppState;

namespace addresses {

struct BulkMailOutcome {
    enum class Kind {
        Opened,           // saved and opened
        Saved,            // saved, but the desktop has no program for it: message names the file
        NothingSelected,  // the print table is empty: no workbook
        Failed,           // nothing saved, nothing written into the files: message gives the reason
    };
    Kind kind = Kind::Failed;
    QString path;      // the saved workbook
    QString message;   // what the window shows; empty when there is nothing to say
    int rows = 0;      // print rows written or counted
};

// One delivering office's line of the summary.
struct OfficeCount {
    QString office;   // three characters
    int pieces = 0;
};
// The summary sheet: title (A1:C1 merged, centred), "작성일 : yyyy-MM-dd", the header, one line per office, the
// total; counts are number cells "#,##0".
xlsx::Workbook officeSummarySheet(const QList<OfficeCount> &offices, const QDate &today);

struct AddressLine {
    QString zip, line1, line2, code;
};
// The address-list sheet: the header "구분자" "우편번호" "주소" "상세주소" "집배코드", then one row per piece, column A
// empty.
xlsx::Workbook addressListSheet(const QList<AddressLine> &lines);

// The delivering office of a delivery-code text: the part before its first "|", or the whole text.
QString officeOfCodeText(const QString &text);

// 배달국 번호별 집계. Each print row's group (배달장소 "0", empty or Null: company; else home) with a five-digit zip
// gets its code from JBCode, or else from the online look-up (asked once per zip in a run; a service that does not
// answer stops the run with the reason). Its 참고3 becomes the office (empty when no code) and its member's 참고12
// the delivery-code text (empty when no code). Offices of three characters are counted. The writes to the print
// table and the member file commit only once the workbook is saved; an error of the look-up or of the save
// changes nothing. gbBusy is raised for the run.
BulkMailOutcome officeSummary(AppState &state, const QDateTime &now, const desktop::UrlOpener &open);

// 주소&집배코드: one line per print row, the group's zip and lines as stored and the full delivery code of JBCode
// (jjkuk_no, bdkuk_no, jbTeam_no, jbKu_no); nothing is asked online and no file changes but the workbook.
BulkMailOutcome addressList(AppState &state, const QDateTime &now, const desktop::UrlOpener &open);

} // namespace addresses
