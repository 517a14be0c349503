#pragma once
// The address look-up while typing: leaving the company or home address box (3 or 6) with part of an address
// sends it to the address search; one hit fills the group (zip, address, its second line), several are offered
// in a pick list. The region word the user typed first ("서울") is put back in front of the found address in place
// of the service's form ("서울특별시").
#include "addresses/zip_fill.h"

#include <QString>

namespace roster {

// The region (one of the 17 provinces and metropolitan cities, by its short name) that a word names in one of its
// exact forms, after trimming: "서울특별시", "서울시" and "서울" give "서울", "강원특별자치도" gives "강원". Any other
// word gives "".
QString pfRegionName(const QString &word);

// The first word of the address as the user typed it, kept to be put back in front of the found address.
QString typedRegionWord(const QString &typed);

// psFixRegionWord: the address (trimmed) with its first word replaced by the typed word when both name the same
// region, or when the found word has five or more characters holding "특별" and the typed word's region.
struct RegionFix {
    QString address;
    bool fixed = false;
};
RegionFix psFixRegionWord(const QString &address, const QString &typedRegion);

// What leaving an address box does about the look-up.
enum class LookupGate {
    NotRun,      // the look-up is off or its pick list is open: the box is left like any other
    Unchanged,   // the text is what the box held when it got the focus: the exit ends, the caret stays
    TooShort,    // one character at most, or more than three blanks: the exit ends without a search
    Search,      // the trimmed text is searched
};
LookupGate lookupGate(const QString &text, const QString &entryText, bool lookupOn, bool listOpen);

// The group's boxes after a hit was taken: the zip box, the address box and, when the address was split, its
// second line (which then also holds what the split put on a third line).
struct AddressFill {
    QString zip;
    QString line1;           // the address box's text
    QString line2;           // the second-line box's text, when fillsSecond
    bool fillsSecond = false;
};

// The one hit of a search: the service's address with only the region word put back.
AddressFill oneHitFill(const addresses::AddressHit &hit, const QString &typedRegion);

// A hit taken from the pick list: its address tidied ("  ", "- " and "-0 " left by the service), the region word
// put back or else an official province name shortened.
AddressFill pickedFill(const addresses::AddressHit &hit, const QString &typedRegion);

} // namespace roster
