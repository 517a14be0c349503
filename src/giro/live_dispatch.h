#pragma once
// Which item draws a layout row: the item texts in the order they are tried, each with its kind of test on 내용
// and the family of items that draws it. The first test that holds wins; a 내용 that passes none is fixed text.
#include "giro/live_slip.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace giro {

enum class ItemTest {
    Equals,     // 내용 is one of the texts, exactly
    BeginsWith, // 내용 begins with the text (its characters)
    EndsWith,   // the last bytes of 내용 in code page 949, as many as the text has, are the text
    Contains,   // 내용 holds the text anywhere
};

struct DispatchEntry {
    int order = 0;             // from 2: order 1 is the member field
    QStringList texts;         // any of them
    ItemTest test = ItemTest::Equals;
    ItemFamily family = ItemFamily::MemberField;
};

// Orders 2 .. 75 in the order they are tried.
const QList<DispatchEntry> &dispatchTable();
// Whether 내용 passes the entry's test.
bool passes(const DispatchEntry &entry, const QString &content);

struct Dispatched {
    int order = 0;                      // the test that held (1 the member field); 0 for fixed text
    std::optional<ItemFamily> family;   // none: fixed text
    QString fixedText;                  // fixed text: 내용 without its leading and trailing blanks
    bool operator==(const Dispatched &) const = default;
};
// itemCount is the editor's item count: a member field's number is below it.
Dispatched dispatch(const QString &content, int itemCount);

} // namespace giro
