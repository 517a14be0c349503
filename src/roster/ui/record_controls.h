#pragma once
// The record display's own controls, made and laid out in one panel: the flags and option pairs (상호인쇄, 제외,
// 회사/자택, 일반/평생회원, 양/음, 선납/후납, 남/여, 성명/한자, each pair exclusive between itself only), the two
// memos, the dues panel in a column beside them, the photo and the two counters. RecordView binds them.
#include <QObject>
#include <QString>
#include <array>

class DuesPanel;
class PhotoBox;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

class RecordControls : public QObject {
    Q_OBJECT
public:
    using Pair = std::array<QRadioButton *, 2>;
    // optWhere, optKum: the screen's own pairs, or nullptr ones to make them here. duesTitle: the dues panel's
    // message title. The panel is made in parent (which may be nullptr); owner keeps this object.
    RecordControls(const Pair &optWhere, const Pair &optKum, const QString &duesTitle, QWidget *parent,
                   QObject *owner);

    // Option 1 of the pair checked for 1, option 0 for anything else (nothing for a missing pair).
    static void select(const Pair &pair, int option);
    // 1 when option 1 is checked, else 0.
    static int selected(const Pair &pair);

    QWidget *panel = nullptr;
    QCheckBox *ChkAdd = nullptr;
    QCheckBox *xChkPrint = nullptr;
    Pair OptWhere{};
    Pair OptKum{};
    Pair xOptYangEum{};
    Pair xOptSunNap{};
    Pair xOptSungB{};
    Pair xOptSuS{};
    std::array<QPlainTextEdit *, 2> RtxtData{};
    DuesPanel *duesPanel = nullptr;
    PhotoBox *photo = nullptr;
    QLabel *lblCount = nullptr;
    QLabel *lblSelCount = nullptr;
};
