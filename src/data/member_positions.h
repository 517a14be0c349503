#pragma once
// The positions of 회원명부's fields that code addresses by number (what each holds: data/member_schema.h):
// the one naming of member-field positions, used for the screen boxes txtData(0..33) as for the table's columns.
namespace data::member {

enum Position : int {
    Grade = 0,            // 일자
    Name = 1,             // 성명
    Title = 2,            // 직책
    CompanyAddress1 = 3,  // 주소11
    CompanyAddress2 = 4,  // 주소12
    CompanyZip = 5,       // 우편번호1
    HomeAddress1 = 6,     // 주소21
    HomeAddress2 = 7,     // 주소22
    HomeZip = 8,          // 우편번호2
    Company = 9,          // 회사명
    Phone1 = 10,          // 전화1 .. 전화5 at 10..14 (전화5 the mobile)
    Phone2 = 11,
    Fax = 12,             // 전화3
    Phone4 = 13,
    Phone5 = 14,
    HomePage = 15,
    Email = 16,
    Group1 = 17,          // 비고1
    Group2 = 18,          // 비고2
    ClassYear = 19,       // 그룹 (기수)
    HanjaName = 20,
    ResidentNo = 21,
    Birthday = 22,
    BirthdayThisYear = 23,
    WeddingDay = 24,      // 참고6
    Gender = 25,          // 참고7: "0" male, "1" female
    Group3 = 26,          // 참고8
    Relation = 27,        // 참고13
    Organisation = 28,    // 소속단체
    Occupation = 29,      // 직종
    SenderTail = 30,      // 발송꼬리말
    RecipientTail = 31,   // 수신꼬리말
    PrintNameFlag = 32,   // 수신성명
    MemberCode = 33,      // 참고14
    Calendar = 36,        // 분기구분
    MemberKind = 44,      // 납입유무
    Memo1 = 47,
    Memo2 = 48,
    Codeman = 52,
    ScreenFieldCount = 34,   // positions 0..33 are the screen boxes
    FieldCount = 53,
};

} // namespace data::member
