#pragma once
// The per-field options of the main screen: for each field position, whether it is a phone number, an area-code
// field, skipped by Tab, a date, Hangul-only, a resident number, sorted as a number, or checked for duplicates
// while typing. Each kind lives in one option file ("1" or "0" a line, one line per position); the option menus
// show and toggle them, and other code asks whether a position is marked.
#include "members/field_positions.h"

#include <QString>
#include <array>

namespace members {

enum class FieldOption {
    Numeric,     // 옵션/su3.brv      수치형태로 정렬 (positions 0..33)
    Date,        // 옵션/nal.brv      날짜 입력되는 필드 (0..33)
    Phone,       // 옵션/Tel.brv      전화번호("-"자동입력) (0..19)
    AreaCode,    // 옵션/ddd.brv      DDD 입력되는 필드 (0..19)
    SkipTab,     // 옵션/Tab.brv      입력시 건너뛰는 필드 (0..19)
    Hangul,      // 옵션/HanGul.brv   한글전용 (0..19)
    Resident,    // 옵션/JUMIN2.brv   주민번호 (0..33)
    SameCheck,   // 옵션/sametxt.brv  입력중 중복 체크 (0..19)
};
constexpr int kFieldOptionKinds = 8;

// The file of a kind (its one spelling) and the number of positions it holds (20 or 34).
QString fieldOptionFile(FieldOption kind);
int fieldOptionPositions(FieldOption kind);

class FieldOptions {
public:
    // The marks a new program starts with.
    FieldOptions();

    bool on(FieldOption kind, int position) const;
    void set(FieldOption kind, int position, bool value);
    const FieldFlags &flags(FieldOption kind) const { return flags_[int(kind)]; }

    // A click on the menu item of a position: turns the mark off, or turns it on and clears the marks it
    // excludes (a phone number is not a date ...). Positions outside the kind's range change nothing.
    void toggle(FieldOption kind, int position);

    // psLoadFieldOptions: each file, written with its defaults when missing; a line is a mark only when it is
    // exactly "1". A line missing from a short file keeps the default mark of that position.
    static FieldOptions load(const QString &programFolder);
    // The shutdown's writing of the eight files; throws AppError when one cannot be written (the others after
    // it are still written first).
    void save(const QString &programFolder) const;

    bool operator==(const FieldOptions &) const = default;

private:
    std::array<FieldFlags, kFieldOptionKinds> flags_{};
};

} // namespace members
