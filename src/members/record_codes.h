#pragma once
// The ten code boxes of the record display: which field box each stands for and which code list (Code_T kind)
// fills it; and the member code proposed from the class number when the 기수 box is left.
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

class Rules;
namespace db { class Database; }

namespace members {

struct CodeBox {
    const char16_t *name;   // the box: xCboKwanD ...
    int position;           // its field box txtData(position) (the box's tag)
    int kind;               // KuB of its code list
};
// In screen order: 관리등급 0/8, 그룹1 17/2, 그룹2 18/11, 기수 19/10, 그룹3 26/12, 관계 27/3, 소속단체 28/4,
// 직종 29/5, 발송꼬리말 30/6, 수신꼬리말 31/7.
const std::array<CodeBox, 10> &codeBoxes();
// The code box paired with a field position, or nothing for a field without one.
std::optional<CodeBox> codeBoxAt(int position);

// Whether leaving the 기수 box proposes a member code: the organisation name (gsUser(0)) contains the text of the
// rule that gives that organisation member codes by class.
bool proposesClassCode(const Rules &rules, const QString &organisation);
// The class number of the 기수 box's text as the code's first part: its leading number, at least three digits
// ("7" gives "007", "가" gives "000", "1000" stays "1000").
QString classCodePrefix(const QString &kisText);
// The statement for the next number among the member codes (참고14) that begin with the prefix (bound).
QString classCodeSql();
// The proposed code: the prefix, then the next number (1 when there is none) in at least four digits.
QString classCode(const QString &prefix, const QVariant &nextNumber);
// Runs the statement on the member file and returns the proposed code for txtData(33).
QString proposeClassCode(db::Database &member, const QString &kisText);

} // namespace members
