#pragma once
// Zip codes from the online address search: the reply read into hits, the zip-code window's search text and hit
// list, and the batch fill that gives every member of the member file without a zip code the zip of its company
// and home address. The batch takes a hit only when it agrees with the area the member's address names, so that a
// road name found in several cities writes no wrong zip.
#include "addresses/address_split.h"
#include "common/app_state.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace addresses {

// One line of the address search's reply: "zip TAB part 1 TAB part 2".
struct AddressHit {
    QString zip;     // the first field, trimmed
    QString part1;
    QString part2;
};

// The hits of a reply in reply order: carriage returns removed, lines cut at line feeds; blank lines and lines
// whose zip field is blank are passed over (they name no zip).
QList<AddressHit> addressHits(const QString &reply);

// The text the zip-code window sends for what the user typed: trimmed, and without blanks when it ends in 길
// ("언주로 30길" is sent as "언주로30길"). Empty when shorter than two characters: nothing is searched.
QString zipWindowSearchText(const QString &typed);

// The hit list's first row ("우편번호      주    소       총3건 -선택하세요-") and the row of one hit
// (" 06236 서울특별시 강남구 테헤란로 152 (역삼동)").
QString hitListHeader(int hits);
QString hitListRow(const AddressHit &hit);

// The area an address names at its start: the province or metropolitan city (short name, "서울") and the city,
// county and district words that follow it ("성남시", "분당구").
struct AddressArea {
    QString province;
    QString provinceWord;   // the word as written ("광주시" may also be the city of 경기)
    QStringList districts;
    bool namesNone() const { return province.isEmpty() && districts.isEmpty(); }
};
AddressArea addressArea(const QString &address);

// The hit the batch fill takes for a member's address: the first whose province and city or district words
// agree with those the address names; when the address names none, the first hit only when every hit has the
// same zip. -1: none is taken.
int agreeingHit(const QString &address, const QList<AddressHit> &hits);

// The busy label's text while the batch runs.
inline const QString kBusyZipFill = QStringLiteral("우편번호 자동변환중..");

// Where the batch fill stands, after each address group it looked at.
struct ZipFillProgress {
    int position = 0;      // the member, from 0, in the run's order
    int total = 0;         // members in the run
    int group = 3;         // 3 company, 6 home
    bool worked = false;   // the group had no zip and an address: it was counted or searched
    int filled = 0;        // groups filled (count only: company addresses that would be searched)
    int homeCount = 0;     // count only: home addresses that would be searched
    RoadSplit split;       // the group's address as the batch split it
};

// The progress box's text: "성공12  345/2000"; count only "성공12  3  345/2000" (the home count shows as nothing
// until it is first raised).
QString zipFillProgressText(const ZipFillProgress &p, bool countOnly);

struct ZipFillOutcome {
    bool ok = false;           // true: the run went through; false: a write failed and the whole run was rolled back
    bool refused = false;      // the run did not start (another runs)
    bool stopped = false;      // the user stopped it; what was found is kept
    bool serviceDown = false;  // the address search stopped answering; what was found before is kept
    QString searchFailure;     // then why (the web client's failure)
    int total = 0;             // members with a company or home line 1
    int reached = 0;           // members walked
    int filled = 0;            // zip fields written (count only: company addresses to search)
    int homeCount = 0;         // count only: home addresses to search
    int leftEmpty = 0;         // groups searched whose hits did not agree with the address (or had none)
    QString message;           // the summary; empty when there was nothing to do
};

// The batch fill over the whole member file (not the list): every member whose 주소11 or 주소21 holds text, in
// file order; for the company group and then the home group whose zip field is empty (Null counts as empty) and
// whose address gives a search text, the agreeing hit's zip is written. countOnly: nothing is searched or
// written, the groups are only counted. progress is called after each group; returning false stops the run
// after that group. One transaction for the file; gbBusy is raised for the run and lowered on every way out.
ZipFillOutcome fillMissingZips(AppState &state, bool countOnly,
                               const std::function<bool(const ZipFillProgress &)> &progress = {});

} // namespace addresses
