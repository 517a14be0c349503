#pragma once
// The member file's tables, as data. A new member file (and the recycle bin) is made from these: this is what
// "copy the template MemberC.mdb" means.
//
// 회원명부 has 53 fields in fixed positions; half the program addresses them by position (screen boxes
// txtData(0..33), option files, export column orders, import mappings, print layouts), so the order below is part
// of the file format and never changes:
//
//  pos field        size  default caption   what it holds
//   0  일자          20   관리등급          grade (code kind 8); merges write the entry date here
//   1  성명          30   성명              name
//   2  직책          30   직책              position or title
//   3  주소11        50   주소(회사)        company address, line 1
//   4  주소12        50   주소2             company address, line 2
//   5  우편번호1     10   우편(회사)        company postal code
//   6  주소21        50   주소(자택)        home address, line 1
//   7  주소22        50   주소2             home address, line 2
//   8  우편번호2     10   우편(자택)        home postal code
//   9  회사명        50   회사/부서         company or department
//  10  전화1         20   전화(회사)
//  11  전화2         20   전화(자택)
//  12  전화3         20   팩스
//  13  전화4         20   분담금            the member's own dues amount, or a further telephone
//  14  전화5         20   휴대폰            mobile; messages go only to numbers beginning "01"
//  15  홈페이지      50   홈페이지
//  16  이메일        50   E-Mail
//  17  비고1         30   그룹1             code kind 2
//  18  비고2         30   그룹2             code kind 11
//  19  그룹          20   기수              code kind 10
//  20  참고1         30   한자              the name in Chinese characters (printed when position 32 is not 0)
//  21  참고2         20   주민번호
//  22  참고4         20   생일              "yyyy-mm-dd"
//  23  참고5         20   금년생일          computed by the birthday tool from 22 and 36
//  24  참고6         20   결혼기념일
//  25  참고7         10   성별              "0" male, "1" female
//  26  참고8         30   그룹3             code kind 12
//  27  참고13        30   관계              code kind 3
//  28  소속단체      30   소속단체          code kind 4
//  29  직종          30   직종              code kind 5
//  30  발송꼬리말    30   발송꼬리말        code kind 6
//  31  수신꼬리말    30   수신꼬리말        code kind 7, printed after the addressee's name
//  32  수신성명      10   수신성명          0 or empty: print 성명; any other number: print position 20
//  33  참고14        30   고유번호          the member's own code (giro customer number)
//  34  참고3         50                     the delivery summary's scratch column in the print table
//  35  참고9         50                     instalment plan: first month ("2019-03")
//  36  분기구분      10   음양              birthday calendar "0" solar, "1" lunar; giro: months
//  37  참고10        50                     instalment plan: total amount
//  38  참고11        50                     instalment plan: number of instalments
//  39  참고12       100                     cached delivery-route code, rewritten on every save
//  40  인쇄추가      10                     "1": print the company name with the address
//  41  배달장소      10                     "0" company address, "1" home address
//  42  입력일시      20                     "1": left out of printing; merges write a date here
//  43  가입년월일    20                     "1" dues paid in advance, "2" afterwards
//  44  납입유무      10                     "1" or empty ordinary, "2" life member
//  45  금액유무      10                     set to "1" by merges of older files
//  46  예비1         50                     spare
//  47  메모1       memo                     memo about the person (Count - 6)
//  48  메모2       memo                     other memo (Count - 5)
//  49  예비2         50                     spare
//  50  예비3         50                     spare
//  51  예비4         50                     spare
//  52  codeman  autonumber                  the member number, unique; always last
//
// 참고3, 참고9..참고12 stand outside the screen fields on purpose: 참고12 is overwritten on every save and 참고3
// is overwritten in the print table, so neither may be a box the user types into; the instalment plan fields are
// kept away from the code-list boxes, whose save would replace them.
// The sizes are what the screen lets the user type; the database does not cut longer values.
#include "data/member_positions.h"
#include "platform/db/table_def.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace db { class Database; }

namespace data {

inline const QString kMemberTable = QStringLiteral("회원명부");
inline const QString kDuesTable = QStringLiteral("금액");
inline const QString kMoneyTable = QStringLiteral("Money");
inline const QString kCodeTable = QStringLiteral("Code_T");
inline const QString kCaptionTable = QStringLiteral("항목이름");
inline const QString kDuplicateTable = QStringLiteral("중복테이블");
inline const QString kGiroAccountTable = QStringLiteral("ravoAdd");
inline const QString kPaidTable = QStringLiteral("납입");

// The kind written into every member file (and the recycle bin).
inline const QString kMemberKind = QStringLiteral("member");

// The member table, fields in their positions, codeman its integer primary key (sought as "codeman" or
// "PrimaryKey" without an index of its own), and the sort indexes below.
db::TableDef memberTable();
// The indexes that let the member list come out in its usual orders without sorting the whole table: "성명순"
// (성명, 전화1, 일자) covers the default order by name and phone, in either direction, and a filter on the name.
QList<db::IndexDef> memberSortIndexes();
// The default captions of positions 0..34 (the user's own live in 항목이름).
QStringList defaultCaptions();

db::TableDef duesTable();        // 금액: Serial_KA first, PrimaryKey (회원번호, 년도, 월), the list index below
// The index the month lists of every member (payers, non-payers, the year sheet) read 금액 by: "년도월" (년도, 월,
// 납입여부).
QList<db::IndexDef> duesListIndexes();
db::TableDef moneyTable();       // Money: 수입지출 .. 내용 at 0..6, Serial_Money, Serial_KA_ID
db::TableDef codeTable();        // Code_T
db::TableDef captionTable();     // 항목이름: 항목0..항목34, Text(20)
db::TableDef duplicateTable(const QList<db::FieldDef> &memberFields);   // 중복테이블: memos stay memo, rest Text(55)
db::TableDef giroAccountTable(); // ravoAdd
db::TableDef paidTable();        // 납입

// Every table a new member file has.
QList<db::TableDef> memberFileTables();

// Makes a new member file at path from the schema (fails when the file exists) and returns it open.
std::shared_ptr<db::Database> createMemberFile(const QString &path);

// Adds 항목이름 when the file lacks it (TableDefLabel) and 중복테이블 likewise (TableDefX); each is created empty.
void ensureCaptionTable(db::Database &db);
void ensureDuplicateTable(db::Database &db);
// Adds the sort indexes and the dues list index a member file made by an older version lacks (once; later opens
// only look). A failure is logged and skipped: the list is then read without the index, as before.
void ensureSortIndexes(db::Database &db);

} // namespace data
