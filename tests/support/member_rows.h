#pragma once
// Print-table rows built in code: the member table's field names in order, and a row of them from the fields a test
// names (the rest Null); the member at the company that the renderer tests build on.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

namespace fixture {

const QStringList &memberFieldNames();
// A row in the member table's order; a name the table lacks is ignored.
QVariantList memberRow(const QVariantMap &fields);

// Member i (from 1) delivered at the company: 성명 "회원i", 주소11 "서울 중구 i", 주소12 "태평로 i", 우편번호1
// "135-792", 회사명 "한빛상사 i", 배달장소 "0"; `changes` sets or adds fields by name.
QVariantList companyMember(int i, const QVariantMap &changes = {});
// The rows of members 1 to count, each made by `member`.
QList<QVariantList> membersOf(int count, const std::function<QVariantList(int)> &member);

} // namespace fixture
