#pragma once
// The program-wide values, under the names the rest of the program knows them by. main makes one and passes it
// by reference; a test makes its own on a temporary folder.
#include "common/rules.h"
#include "common/print_environment.h"
#include "platform/db/file_check.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <functional>
#include <array>
#include <memory>

namespace db { class Database; }

struct AppState {
    // The program title; the pointer file and some captions derive from it.
    QString gsTitle = QStringLiteral("동문회원관리");

    // Folders, each ending in "/" (set by GetDir).
    QString gsAppPath;   // program folder
    QString gsSysDir;    // where system programs live
    QString gsWinDir;    // settings folder

    // Sign-in.
    QString gsLoginId;
    QString gsLoginProvider;   // "google", "kakao", "naver"; empty after a password sign-in

    // User settings: the eight lines of brvuse60.txt.
    std::array<QString, 8> gsUser;

    // Databases: the open member file and the per-account temporary database.
    std::shared_ptr<db::Database> gdbMember;
    std::shared_ptr<db::Database> gdbTemp;
    QString gsTmpTable;   // " tmp_tb_<id> "
    QString gsTmpIndex;   // " tmp_idx_<id> "

    // True while a command moves through the member list or adds members in bulk.
    bool gbBusy = false;

    // Dialog results; "-1" means cancelled.
    QString gsRet;
    QString gsRet2;
    QString gsFindWord;
    QString gsFindMode;
    int giFindField = 0;
    std::array<QString, 10> gsWhere;

    QString gsFilePath;   // the file chosen in the last file dialog
    int giPrintKind = 0;
    // The printer prints go to: the system's default ("PDF 파일" when there is none), then the one last printed to.
    QString currentPrinter;

    // The online service's base address (first line of <settings>/service.txt).
    QString serviceBase = QStringLiteral("http://127.0.0.1:34480");

    // Behaviour tied to named customers, accounts or printers.
    Rules rules;

    // --- member data file ---
    QString gsDbDir;            // folder of the open member file, ending in "/"
    QString gsDbName;           // its file name ("Member.mdb")
    QString msIniFile;          // the pointer file Ravo<first 3 characters of the title>.ini in the settings folder
    QString gvFieldList;        // the member table's field names joined by ","; "a."-prefixed after the first print
    QString gvFieldListPlain;   // the unprefixed list, kept once the prefixed one is made
    // How a member file's check after a crash is run when it is opened: the main screen shows its busy window
    // meanwhile. Unset, the check simply runs.
    db::CheckRunner runFileCheck;

    // --- common services ---

    // --- shell and sign-in ---
    // The account profile read at sign-in (the reply's password field is neither read nor kept).
    struct AccountProfile {
        QString kwanhan;
        QString lgId;
        qint16 lgBrevold = 0;
        QString fax;
        QString serviceId;   // at most 8 characters
        QString ravoNo;
        QString company;
    };
    AccountProfile profile;
    // The main frame's working date ("today" for what the screens record or print); set by the frame, empty
    // before it exists. Read it through WorkingDate() (shell/working_date.h).
    std::function<QDate()> workingDateSource;

    // --- main member screen ---
    QString sSort;                              // ORDER BY of the member list (DefSort); prints and exports append it
    std::array<QVariantList, 10> gsWhereParams; // the values of the "?" placeholders of gsWhere, part by part
    std::array<QString, 10> gsWhereSave;              // the slots a search set aside (roster/member_filter.h)
    std::array<QVariantList, 10> gsWhereParamsSave;   // and their values
    PrintEnvironment printEnv;                  // 옵션/Env70.brv: gsHonorific ... giMarkBorder

    // --- record display ---

    // --- schedule ---
    // The schedule's search conditions in force (filled from 0 without gaps) and their bound values; they last
    // while the program runs, across closing and opening its window.
    std::array<QString, 10> gsPlanWhere;
    std::array<QVariantList, 10> gsPlanWhereParams;

    // --- addresses and postal codes ---
    // The zip-code file zipcode.mdb, open from the main screen's start-up to its unload (addresses/zip_file.h).
    std::shared_ptr<db::Database> gdbZip;
    // The five-digit zips the service answered without a delivery code while the program runs: a later print does
    // not ask for them again (addresses/delivery_code_fill.h).
    QSet<QString> jbCodeNone;
};

// Sets gsAppPath, gsSysDir, gsWinDir from the environment, points the error log at the program folder and reads
// the service address and the rules table from the settings folder.
void GetDir(AppState &state);
QString GetCompName();
