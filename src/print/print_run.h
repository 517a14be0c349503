#pragma once
// What one print run hands down from the print-type chooser to the kind's option window, the preview and the
// renderers: the kind, the chooser's options, the route codes, the member current when printing started, and the
// settings of the kind's option window. The renderers read this record, never a window.
#include "addresses/delivery_code_fill.h"
#include "members/field_positions.h"

#include <any>
#include <QList>
#include <QString>

namespace print {

// The chooser's options (frmPrint).
struct ChooserOptions {
    bool continuousPaper = false;   // OptPaper(1) "80~136 Column" (kinds 0-6); A4 otherwise
    bool landscape = false;         // OptOrient(1)
    bool twoUp = false;             // xChkTwo "2단" (kinds 8, 12, 18)
    int giroStyle = 0;              // xCboRavoStyle 0..2
    bool zipBarcode = false;        // xChkBarCode
    bool routeCodes = false;        // xChkJBCode ticked
    bool removeWithoutAddress = false;   // xChkRemove

    bool operator==(const ChooserOptions &) const = default;
};

// Which address the address books of kinds 0 and 5 print.
enum class AddressChoice { Company, Home };

struct PrintRun {
    int kind = 0;                       // giPrintKind, 0..19
    ChooserOptions options;
    bool routeCodesMarked = false;      // xChkJBCode's tag "OK": the fill ran, the route codes print
    addresses::JBApi jbApi;             // the service's route codes of the last fill, keyed "Z" + zip
    qint64 currentKey = 0;              // the member current in the list when printing started (0: none)
    AddressChoice address = AddressChoice::Company;
    // The members selected in the list, in the order of selection (the print entry's PrintSelection::selected):
    // the item list's Excel export writes these, members left out of printing included.
    QList<qint64> selectedKeys;
    // The main screen's telephone-field marks when printing started (the address block's "☎" lines).
    members::FieldFlags phoneFields{};
    // The working year of the main screen's year picker when printing started (0: not known).
    int workYear = 0;
    // The settings of the kind's option window (its own struct; the renderer of the kind knows which).
    std::any settings;

    template <class T> const T *settingsAs() const { return std::any_cast<T>(&settings); }
};

} // namespace print
