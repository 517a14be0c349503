#pragma once
// Delivery codes before printing: the print chooser's 집배코드 box (its option file and when it shows), the print
// command's preparation of the print table, and the fill that gives every row to be printed its delivery-code
// text, from the zip-code file's table or, for a zip the table lacks, from the online service.
//
// Use from the print chooser (it owns the JBApi map and keeps it for the preview):
//   box->setChecked(addresses::readJBCodeBox(state.gsAppPath));              // on load
//   box->setVisible(addresses::jbCodeBoxVisible(kind));                      // on every kind chosen
//   const auto r = addresses::preparePrint(state, {remove, visible, ticked}, jbApi, hooks);
//   if (!r.fill.failure.isEmpty()) show it;  if (!r.message.isEmpty()) { show it; return; }
//   box->setProperty("tag", r.jbCodeTag); ... open the kind's dialog or the preview
//   addresses::writeJBCodeBox(state.gsAppPath, box->isChecked());            // on unload
// The preview prints addresses::routeCodeToPrint(gdbZip, jbApi, zip) while the tag is "OK".
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

struct AppState;
namespace db { class Database; }

namespace addresses {

// 옵션/집배코드.brv: one line, "1" ticked, "0" not; made with "0" when missing. Reading never fails (a file that
// cannot be read or made gives "not ticked").
inline const QString kJBCodeBoxFile = QStringLiteral("집배코드.brv");
bool readJBCodeBox(const QString &programFolder);
// Writes the box's state; the failure's description when the file cannot be written, else empty.
QString writeJBCodeBox(const QString &programFolder, bool ticked);
// The box shows for the print kinds 7 to 15, 18 and 19 only.
bool jbCodeBoxVisible(int printKind);

// The delivery-code texts of the zips the zip-code file lacks, for one print run, keyed "Z" + zip.
using JBApi = QHash<QString, QString>;
// "Z" + the zip with every "-" removed and blanks trimmed ("06-236" gives "Z06236").
QString jbApiKey(const QString &zip);

// What the route-code print shows for a zip: the table's code when the zip-code file has the zip, else the JBApi
// entry; the trimmed part after the first "|" (a value without one whole); empty when neither knows it. zipFile
// may be null (not open).
QString routeCodeToPrint(db::Database *zipFile, const JBApi &api, const QString &zip);

// How the fill reaches the window: `busy` gets the busy text when the walk starts and "" when it ends (however it
// ends); `events` is called now and then so that the window stays painted.
struct JBCodeFillHooks {
    std::function<void(const QString &text)> busy;
    std::function<void()> events;
};

struct JBCodeFillResult {
    bool refused = false;      // a fill was already running: nothing done
    int target = 0;            // rows without a cached code
    int filled = 0;            // rows that got a text
    int service = 0;           // of those, texts from the service (directly or through JBApi)
    int requests = 0;          // look-ups sent to the service
    bool serviceDown = false;  // the service did not answer once; no further look-up was sent
    QString failure;           // a write failed: nothing of this run was written (shown by the window)

    // "집배코드 채움 대상 <target>건, 넣음 <filled>건 (API <service>건)": the daily log's summary.
    QString summary() const;
};

// The answer for a zip: JBApi's entry when there is one (empty or not), else the service's, stored in JBApi. Once
// the service has not answered (serviceDown set), it is not asked again: the answer is empty. A zip the service
// has answered without a code is kept in state.jbCodeNone and not asked for again while the program runs. A
// look-up that fails with an error is logged under "PrintBrv" and "psJBApiFind" and taken as empty.
QString psJBApiFind(AppState &state, JBApi &api, const QString &zip5, const QString &address, bool &serviceDown,
                    int *requests = nullptr);

// The fill (the print table is state.gsTmpTable in state.gdbTemp; the member file state.gdbMember, may be null;
// the codes' table in state.gdbZip, may be null). JBApi is emptied, then gets the cached text (참고12) of each row
// whose zip the table lacks, without a request. Each row with an empty 참고12 and a five-digit zip (hyphens
// dropped) gets the table's text or the service's answer: the print table its first 55 characters, the member with
// the same codeman (> 0) the whole text where its own 참고12 is still empty. Both files change in one transaction
// each; a failure rolls both back and is logged under "PrintBrv" and "psJBCodeFill". A finished run with rows to
// fill appends its summary to the daily log (psJBCodeLog). A fill asked for while one runs is refused.
JBCodeFillResult psJBCodeFill(AppState &state, JBApi &api, const JBCodeFillHooks &hooks = {});

// Appends the time, "PrintBrv", "psJBCodeFill" and the summary, TAB-separated, to today's daily log.
void psJBCodeLog(const QString &summary);

// The chooser's print command before the printing, in its order: (1) with removeEmpty, the rows without their
// chosen address deleted; (2) the tag emptied; (3) with the box visible and ticked, the tag "OK", the codes' table
// made sure of (TableDefJBCode) and the fill run; (4) the rows counted: none gives the message
// "선택된 데이타의 주소가 없습니다." and the printing does not go on. A removal that fails is logged and reported in
// `failures` (the rows stay, the steps go on); a count that fails is logged and its reason is the message.
struct PrintCommand {
    bool removeEmpty = false;   // xChkRemove "주소가 없는 자료는 제외"
    bool codeBoxVisible = false;
    bool codeBoxTicked = false;
};
struct PrintPrepared {
    QString jbCodeTag;      // "OK" when the fill ran for this print: the renderers print codes
    int rows = 0;           // rows left to print
    QString message;        // non-empty: shown, and the printing does not go on
    JBCodeFillResult fill;
    QStringList failures;   // steps that failed and went on: shown by the window
    bool proceeds() const { return message.isEmpty(); }
};
PrintPrepared preparePrint(AppState &state, const PrintCommand &command, JBApi &api,
                           const JBCodeFillHooks &hooks = {});

} // namespace addresses
