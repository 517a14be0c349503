/*
 * Builds the five menus once, in the constructor, and afterwards only changes their texts, marks,
 * visibility and enabled state. Items act through the screen's callbacks, the command objects or
 * the shell functions. The field lists start with the default captions, and sMenuAdd, showCaptions
 * and showItemCaptions put the file's own on them. An item's index is its field position, so
 * unwanted items are hidden and not removed; removing one would shift the items after it.
 */
#include "screen/ui/screen_menus.h"

#include "common/app_state.h"
#include "members/list_columns.h"
#include "print/ui/address_settings_dialogs.h"
#include "roster/ui/address_commands.h"
#include "roster/ui/bin_commands.h"
#include "roster/ui/entry_commands.h"
#include "roster/ui/file_commands.h"
#include "roster/ui/member_searches.h"
#include "screen/ui/area_windows.h"
#include "shell/ui/shell_commands.h"

#include <QMenu>
#include <QMenuBar>
#include <QWidget>

using namespace members;

namespace {

// One option menu: the kind selects its list in optionMenus, name becomes the submenu's object
// name and caption its visible text.
struct OptionMenu {
    FieldOption kind;
    const char *name;
    QString caption;
};
// The option menus in the order the 옵션 menu lists them.
const QList<OptionMenu> &optionMenuTable()
{
    // The order here decides only the order on screen. The actions are stored under int(kind), so
    // moving a row does not mix up the marks, but a new kind needs a value below
    // kFieldOptionKinds.
    static const QList<OptionMenu> menus{
        {FieldOption::Phone, "mnuTelField", QStringLiteral("전화번호(\"-\"자동입력) 필드로 지정")},
        {FieldOption::AreaCode, "mnuDDDfield", QStringLiteral("DDD 입력되는 필드로 지정")},
        {FieldOption::SkipTab, "mnuTabField", QStringLiteral("입력시 건너뛰는 필드로 지정")},
        {FieldOption::Date, "mnuNalField", QStringLiteral("날짜 입력되는 필드로 지정")},
        {FieldOption::Hangul, "mnuCodeField", QStringLiteral("한글전용 필드로 지정")},
        {FieldOption::Resident, "mnuJuMinField", QStringLiteral("주민번호 입력되는 필드로 지정")},
        {FieldOption::Numeric, "mnuSuField", QStringLiteral("수치형태로 정렬")},
        {FieldOption::SameCheck, "mnuSametxtField", QStringLiteral("입력중 중복 체크할 항목 선택")},
    };
    return menus;
}

} // namespace

ScreenMenus::ScreenMenus(AppState &state, Screen screen, const Commands &commands, QWidget *window)
    : QObject(window), state_(state), screen_(std::move(screen)), window_(window)
{
    // The build order is the order on the menu bar, and the file menu must stay first because
    // enableForFile takes it from headings.first(). The commands are used only while building,
    // apart from the connections made to them.
    buildFile(commands);
    buildFind(commands);
    buildOptions(commands);
    buildWrite(commands);
    buildHelp();
}

QMenu *ScreenMenus::heading(const char *name, const QString &text)
{
    auto *m = new QMenu(text, window_);
    // enableForFile finds the find and option menus by this object name, so a renamed heading
    // would no longer be switched with the file.
    m->setObjectName(QString::fromLatin1(name));
    headings << m;
    return m;
}

void ScreenMenus::buildFile(const Commands &commands)
{
    QMenu *mnuFile = heading("mnuFile", QStringLiteral("파  일"));
    for (int i = 0; i < 2; ++i) {
        mnuOpen[i] = mnuFile->addAction(i == 0 ? QStringLiteral("화일 열기") : QStringLiteral("새화일 만들기"),
                                        QKeySequence(i == 0 ? Qt::Key_F2 : Qt::Key_F3), this,
                                        [this, i] { screen_.open(i); });
        mnuOpen[i]->setObjectName(QStringLiteral("mnuOpen_%1").arg(i));
    }
    mnuFile->addSeparator();
    mnuChangeItem = mnuFile->addAction(QStringLiteral("항목 이름 변경"), this, [this] { screen_.changeCaptions(); });
    mnuFile->addAction(QStringLiteral("우편번호 검색/수정"), commands.areas, &AreaWindows::mnuZip_Click);
    commands.address->addSummaryMenu(mnuFile);
    commands.file->addFileItems(mnuFile);
    // Read only after addFileItems has put the file commands' items on the menu; keyActions hands
    // this pointer out later.
    blockSave_ = commands.file->mnuBlockSave;
    commands.address->addFileItems(mnuFile);
    mnuFile->addSeparator();
    commands.areas->addFileItems(mnuFile);
    mnuFile->addSeparator();
    // Closing the window, not quitting the application, lets the window's own close handling run
    // first, which may also refuse.
    mnuEnd = mnuFile->addAction(QStringLiteral("종 료"), window_, &QWidget::close);
}

void ScreenMenus::buildFind(const Commands &commands)
{
    QMenu *mnuFind = heading("mnuFind", QStringLiteral("찾  기"));
    for (int i = 0; i < 20; ++i)
        mnuFindList[i] = mnuFind->addAction(menuCaption(defaultCaptions()[i]));
    mnuFind->addSeparator();
    commands.searches->addFindItem(mnuFind);
    mnuAllChange = mnuFind->addAction(QStringLiteral("전체 내용 바꾸기"), this, [this] { screen_.allChange(); });
    mnuAllChange->setObjectName(QStringLiteral("mnuAllChange"));
    commands.entry->addFindItems(mnuFind);
    QMenu *same = mnuFind->addMenu(QStringLiteral("중복자 검색"));
    for (int i = 0; i < 20; ++i) {
        mnuSameList[i] = same->addAction(sameListCaption(defaultCaptions(), i));
        mnuSameList[i]->setCheckable(true);
    }
    // Bound only after the loop has filled all twenty entries, since the array would hold null
    // pointers before that.
    commands.bin->bindSameList(mnuSameList);
    mnuFind->addSeparator();
    commands.file->addFindItem(mnuFind);
}

void ScreenMenus::buildOptions(const Commands &commands)
{
    QMenu *mnuPrn = heading("mnuPrn", QStringLiteral("옵  션"));
    // The captions are fetched at the click, so the dialog gets the current ones and not those
    // from when the menu was built. The same holds for the next item, which takes the third
    // caption.
    mnuPrn->addAction(QStringLiteral("인쇄되는 줄수 변경"), this,
                      [this] { print::frmEnv49(state_, screen_.captions(), window_).exec(); });
    mnuEnv = mnuPrn->addAction(envMenuCaption(defaultCaptions()), this,
                               [this] { print::frmEnv20(state_, screen_.captions()[2], window_).exec(); });
    mnuPrn->addSeparator();
    for (const OptionMenu &om : optionMenuTable()) {
        QMenu *sub = mnuPrn->addMenu(om.caption);
        sub->setObjectName(QString::fromLatin1(om.name));
        // The number of positions depends on the kind. Every other loop over optionMenus uses the
        // same call as its bound, so the lists must be filled to exactly this length.
        for (int i = 0; i < fieldOptionPositions(om.kind); ++i) {
            QAction *a = sub->addAction(menuCaption(defaultCaptions()[i]));
            a->setCheckable(true);
            const FieldOption kind = om.kind;
            // triggered is sent for a user's click but not for setChecked, so showFieldOptions can
            // set the marks without toggling the options again.
            connect(a, &QAction::triggered, this, [this, kind, i] { screen_.optionClicked(kind, i); });
            optionMenus[int(om.kind)] << a;
        }
    }
    mnuPrn->addSeparator();
    mnuListFirst = mnuPrn->addAction(QStringLiteral("리스트항목 처음상태로"), QKeySequence(Qt::Key_F5), this,
                                     [this] { screen_.listFirst(); });
    commands.address->addSpaceItem(mnuPrn);
    // Made apart from the menu and owned by this object, because addPrintCheckMenu is given it to
    // place among the address commands' items.
    mnuSelectAllPrint = new QAction(QStringLiteral("인쇄 여부에 관계없이 모두 선택"), this);
    mnuSelectAllPrint->setObjectName(QStringLiteral("mnuSelectAllPrint"));
    mnuSelectAllPrint->setCheckable(true);
    commands.address->addPrintCheckMenu(mnuPrn, mnuSelectAllPrint);
    mnuZipCheck = mnuPrn->addAction(QStringLiteral("우편번호 자동입력 안함"));
    mnuZipCheck->setCheckable(true);
}

void ScreenMenus::buildWrite(const Commands &commands)
{
    QMenu *mnuWrite = heading("mnuWrite", QStringLiteral("등록"));
    mnuWrite->addAction(QStringLiteral("사용자 설정"), this, [this] {
        shellcmd::mnuUser_Click(state_, window_);
        // Runs whenever the settings call returns, with no test of whether anything was changed
        // there.
        screen_.userChanged();
    });
    mnuCode2 = mnuWrite->addAction(QStringLiteral("코드등록"), commands.areas, &AreaWindows::mnuCode2_Click);
    mnuCode2->setObjectName(QStringLiteral("mnuCode2"));
    commands.address->addWriteItems(mnuWrite);
}

void ScreenMenus::buildHelp()
{
    QMenu *mnuHelp = heading("mnuHelp", QStringLiteral("도움말"));
    mnuHelp0 = mnuHelp->addAction(QStringLiteral("설 명 서"), QKeySequence(Qt::Key_F1), this,
                                  [this] { screen_.manual(); });
    mnuHelp->addAction(QStringLiteral("프로그램 주문제작 안내"), this, [this] { screen_.orderInfo(); });
    mnuHelp->addAction(QStringLiteral("본사 약도"), this, [this] { shellcmd::mnuJiDo_Click(state_, window_); });
    mnuHelp->addSeparator();
    mnuHelp->addAction(QStringLiteral("자동 업데이트"), this, [this] {
        // The window closes only when the update call returns true; otherwise the program goes on
        // as before.
        if (shellcmd::mnuAutoUpdate_Click(state_))
            window_->close();
    });
    mnuHelp->addAction(QStringLiteral("원격지원요청"), QKeySequence(Qt::Key_F7), this,
                       [this] { shellcmd::mnuRemote_Click(state_, window_, screen_.openUrl); });
    mnuAbout = mnuHelp->addAction(QStringLiteral("About"), QKeySequence(Qt::Key_F9), this,
                                  [this] { shellcmd::mnuHelp4_Click(state_, window_); });
}

void ScreenMenus::addTo(QMenuBar *bar) const
{
    for (QMenu *m : headings)
        bar->addMenu(m);
}

QList<QAction *> ScreenMenus::keyActions() const
{
    return {mnuOpen[0], mnuOpen[1], blockSave_, mnuListFirst, mnuHelp0, mnuAbout};
}

void ScreenMenus::showCaptions(const Captions &c)
{
    for (int i = 0; i < 20; ++i)
        mnuFindList[i]->setText(menuCaption(c[i]));
    // Positions 4 and 7 are left out of the field lists; sMenuAdd hides the same two in the option
    // menus and the duplicate list.
    mnuFindList[4]->setVisible(false);
    mnuFindList[7]->setVisible(false);
    mnuEnv->setText(envMenuCaption(c));
}

void ScreenMenus::showItemCaptions(const Captions &c)
{
    // Only the texts change here. Marks and visibility stay as they were, so this can run again
    // after a caption edit without losing the user's choices.
    for (const OptionMenu &om : optionMenuTable())
        for (int i = 0; i < fieldOptionPositions(om.kind); ++i)
            optionMenus[int(om.kind)][i]->setText(menuCaption(c[i]));
    for (int i = 0; i < 20; ++i)
        mnuSameList[i]->setText(sameListCaption(c, i));
}

void ScreenMenus::sMenuAdd(const Captions &c, const FieldOptions &options)
{
    showItemCaptions(c);
    for (const OptionMenu &om : optionMenuTable())
        for (int i = 0; i < fieldOptionPositions(om.kind); ++i) {
            QAction *a = optionMenus[int(om.kind)][i];
            // Only positions from 20 up are hidden for an empty caption: an empty caption at 25
            // hides its item, while one at 3 leaves a blank item showing. Nothing in this class
            // shows a hidden item again.
            if (i >= 20 && menuCaption(c[i]).isEmpty())
                a->setVisible(false);
            if (i == 4 || i == 7)
                a->setVisible(false);
        }
    mnuSameList[4]->setVisible(false);
    mnuSameList[7]->setVisible(false);
    mnuSameList[9]->setChecked(true);
    // The marks come last, from the stored options; the duplicate list's marks are not among them
    // and were set just above.
    showFieldOptions(options);
}

void ScreenMenus::showFieldOptions(const FieldOptions &o)
{
    // Every mark is written, on or off, so marks from an earlier state do not remain.
    for (const OptionMenu &om : optionMenuTable())
        for (int i = 0; i < fieldOptionPositions(om.kind); ++i)
            optionMenus[int(om.kind)][i]->setChecked(o.on(om.kind, i));
}

void ScreenMenus::enableForFile(bool open)
{
    // These two menus are switched as a whole through their entry on the bar; 등록 and 도움말 are not
    // touched.
    for (QMenu *m : headings)
        if (m->objectName() == QLatin1String("mnuFind") || m->objectName() == QLatin1String("mnuPrn"))
            m->menuAction()->setEnabled(open);
    // The file menu stays open to the user, so its items are switched one by one and three are
    // spared. With open true all the others are enabled, including one that something else had
    // disabled.
    for (QAction *a : headings.first()->actions())
        if (a != mnuOpen[0] && a != mnuOpen[1] && a != mnuEnd)
            a->setEnabled(open);
}
