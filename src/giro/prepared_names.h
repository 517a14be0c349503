#pragma once
// The recipient's lines on prepared giro slips: the name with title and honorific, the company and the address
// lines of the address the mail goes to, and the window's thirteen placeholder texts.
#include <QString>
#include <array>
#include <optional>

class Rules;

namespace giro {

struct PreparedMember;

// What these lines read of the run besides the member.
struct PreparedNames {
    QString honorific;                  // gsHonorific of the address settings, as stored (" 귀 하")
    int titleIncl = 0;                  // giTitleIncl: 0 prints the title 직책 with the name
    std::array<QString, 13> itemTexts;  // xTxtHang(0..12), the texts of "[항목1]".."[기타2]"
    bool companyOrName = false;         // the company line shows the company, or the name when it has none
};
// The organisation's variant of the company line from the rules table.
void applyNameRules(PreparedNames &names, const Rules &rules, const QString &organisation);

// The text of a row naming one of these items: "성명 & 존칭", "회사명(창봉투)", "주소1 & 주소2", "주소1", "주소2",
// a row holding "주소1 & 주소2(", "주소1(", "주소2(", "회사명(" or "성명(" (tested in that order), "회사명" and the
// placeholders. Nothing for any other row.
std::optional<QString> preparedName(const QString &content, const PreparedMember &member,
                                    const PreparedNames &names);

} // namespace giro
