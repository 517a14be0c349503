#pragma once
// The print kinds by name. The numbers are those the option file 인쇄종류.brv stores and the chooser's buttons
// carry, so they never change; every kind has a renderer and either an option window or a direct preview
// (registerPrintKinds in screen/ui/print_kinds.h puts them in the tables).
#include <array>

namespace print {

enum PrintKindId : int {
    kAddressBookCompact = 0,   // 주소록(Compact)
    kAddressBookFull = 1,      // 주소록(Full)
    kAddressBookForm = 2,      // 주소록(양식)
    kPocketPhoneList = 3,      // 포켓 전화번호
    kItemList = 4,             // 주소록(원하는 항목)
    kDiary = 5,                // 주소록(다이어리)
    kPersonalList = 6,         // 개인 명단
    kTwoFoldEnvelope = 7,      // 2단 봉투
    kSmallEnvelope = 8,        // 소봉투(연속용지)
    kCardEnvelope = 9,         // 편지봉투(규격,낱장봉투,카드,엽서)
    kLargeEnvelope = 10,       // 대봉투(연속용지)
    kPostcard = 11,            // 엽서(연속용지)
    kWrapper = 12,             // 신문띠지
    kLabelA4 = 13,             // 라벨(A4)
    kContinuousLabel = 14,     // 라벨(연속용지)
    kGiroSlip = 15,            // 지로용지
    kFreeForm = 16,            // 일반(원하는모양)
    kParcelSlip = 17,          // 택배용지(B)
    kMediumEnvelope = 18,      // 중봉투(연속용지)
    kWindowEnvelope = 19,      // 3단 봉투(창봉투용)
};

constexpr int kPrintKinds = 20;

// Every kind, in number order.
constexpr std::array<PrintKindId, kPrintKinds> kAllPrintKinds{
    kAddressBookCompact, kAddressBookFull, kAddressBookForm, kPocketPhoneList, kItemList,
    kDiary,              kPersonalList,    kTwoFoldEnvelope, kSmallEnvelope,   kCardEnvelope,
    kLargeEnvelope,      kPostcard,        kWrapper,         kLabelA4,         kContinuousLabel,
    kGiroSlip,           kFreeForm,        kParcelSlip,      kMediumEnvelope,  kWindowEnvelope,
};

} // namespace print
