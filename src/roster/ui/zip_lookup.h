#pragma once
// The address look-up while typing on the main screen: leaving the company or home address box with part of an
// address searches it (roster/address_lookup.h decides and fills); one hit fills the group's boxes, several open
// the pick list listZipCode under the box's caption, where the arrows move, Enter or a click takes a row and Esc
// empties the box. The search starts from the box's exit but runs once the focus has moved, never two at a time.
#include "members/field_positions.h"
#include "roster/ui/field_box_rules.h"

#include "roster/address_lookup.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>

class FieldBox;
class QLabel;
class QListWidget;
class QWidget;
struct AppState;

class ZipLookup : public QObject {
    Q_OBJECT
public:
    struct Screen {
        std::array<FieldBox *, members::kScreenFields> txtData{};
        std::array<QLabel *, members::kScreenFields> Label1{};
        QWidget *panel = nullptr;        // where the pick list stands
        QLabel *lblHelp = nullptr;
        std::function<bool()> lookupOn;  // "우편번호 자동입력 안함" is not ticked
    };
    // Binds itself to the field rules' address exit.
    ZipLookup(AppState &state, Screen screen, FieldBoxRules &rules, QObject *parent);

    QListWidget *listZipCode = nullptr;
    // The list hidden (a cancelled entry, the list left).
    void hideList();
    // A search is waiting or running.
    bool busy() const { return pending_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FieldBoxRules::AddressLeft addressLeft(int position, std::function<void()> rest);
    void lookUp(int position, const QString &text);
    void openList(int position);
    void take();       // the click action: the selected row into the group, or the heading closes the list
    void escape();     // the list closed and the address box emptied
    void fill(int position, const roster::AddressFill &fill);

    AppState &state_;
    Screen screen_;
    FieldBoxRules &rules_;
    bool pending_ = false;
    bool armed_ = false;       // mbZipListArmed: a row is taken only after Enter or a mouse press
    int group_ = 3;            // the address box the open list fills
    QString typedRegion_;      // msTypedRegion
    QList<addresses::AddressHit> hits_;
};
