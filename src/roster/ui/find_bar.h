#pragma once
// The find bar above the member list, bound to frmTop's widgets: the find button, Enter in the word box, the
// remember box that shows only while a filter found members.
#include "roster/member_find.h"

#include <QObject>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
struct AppState;

class FindBar : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QFrame *frame = nullptr;        // FrameFind
        QPushButton *find = nullptr;    // xCmdFind; its tag (the property "tag") is the word last located
        QComboBox *item = nullptr;      // xCboFindItem
        QComboBox *mode = nullptr;      // cboFind
        QLineEdit *word = nullptr;      // txtFind
        QCheckBox *remember = nullptr;  // xChkRem
    };
    struct Hooks {
        std::function<QStringList()> fieldNames;             // the member table's fields by position
        std::function<roster::FieldKinds()> fieldKinds;
        std::function<bool()> entering;
        std::function<void()> showFiltered;                  // reload the list under the slots, first member shown
        std::function<int()> currentRow;
        std::function<const std::vector<qint64> &()> listKeys;
        std::function<void(int row)> moveTo;
        std::function<void(int position)> fieldSearch;       // the field-caption search of a range field
    };

    FindBar(AppState &state, const Widgets &widgets, Hooks hooks, QObject *parent = nullptr);

    // xCmdFind_Click (the screen binds the button, so its failures are logged and shown as the screen's). Enter in
    // the word box presses the button.
    void find();
    // The frame's widths: narrow while no search filters the list, wide (showing "기억") while one does.
    void narrow();
    // 위치: moves to the first member of the list whose field ends with `word`, or to the next one after the
    // current row when `typed` is the word located last (the find button's tag, which then holds `typed`).
    void locate(const QString &field, const QString &word, const QString &typed);

    static constexpr int kNarrowTwips = 4455;
    static constexpr int kWideTwips = 5295;

private:
    void setWidth(int twipsWidth);

    AppState &state_;
    Widgets w_;
    Hooks hooks_;
};
