/*
 * Runs the schedule's searches and its export to a workbook. A press on a column heading or its
 * menu entry leads to Label1_MouseDown, which asks for a period or a word, runs the search and
 * keeps the resulting filter in msWhere. The export passes the same filter on, so the sheet
 * follows the search in force. Dialogs, book, clock and redrawing come from the window through the
 * Screen callbacks.
 */
#include "books/ui/plan_search.h"

#include "books/schedule_search.h"
#include "books/schedule_sheet.h"
#include "books/ui/picture_button.h"
#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/text_helpers.h"
#include "common/ui/twips.h"
#include "platform/app_error.h"
#include "platform/error_log.h"
#include "platform/workbook.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

using books::ui::pictureButton;
using twips::place;

namespace {

const QString kSource = QStringLiteral("frmPlan");

} // namespace

const std::array<books::ui::PlanColumn, 5> &books::ui::planColumns()
{
    // Built once, on the first call, so the returned reference stays valid. The first four left
    // positions equal those of the entry boxes, 1200, 2460, 6840 and 7620; moving one means moving
    // both.
    static const std::array<PlanColumn, 5> columns = {{{QStringLiteral("날  짜"), 1200, 1215},
                                                       {QStringLiteral("내                용"), 2460, 4335},
                                                       {QStringLiteral("시간"), 6840, 735},
                                                       {QStringLiteral("비  고"), 7620, 1875},
                                                       {QStringLiteral("완 결"), 9540, 855}}};
    return columns;
}

PlanSearch::PlanSearch(AppState &state, Screen screen, QWidget *body, QMenu *mnuFind)
    : QObject(body), state_(state), screen_(std::move(screen))
{
    for (int i = 0; i < 5; ++i) {
        const books::ui::PlanColumn &c = books::ui::planColumns()[i];
        Label1[i] = place(new QLabel(c.caption), body, qPrintable(QStringLiteral("Label1_%1").arg(i)), c.left, 60,
                          c.width, 315);
        Label1[i]->setAlignment(Qt::AlignCenter);
        Label1[i]->setFrameShape(QFrame::Box);
        Label1[i]->setFont(QFont(QStringLiteral("굴림"), 11));
        Label1[i]->setStyleSheet(QStringLiteral("color: white; background: #4D7ED0;"));
        Label1[i]->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so presses are caught by the filter.
        Label1[i]->installEventFilter(this);
    }
    cmdFirst = pictureButton(body, "cmdFirst", QStringLiteral("view-refresh"), QStringLiteral("전체보기"), 1230, 7110,
                             1245, 345);
    xCmdExcel = pictureButton(body, "xCmdExcel", QStringLiteral("x-office-spreadsheet"), QStringLiteral("엑셀"), 2550,
                              7110, 1170, 330);
    xCmdExcel->setToolTip(QStringLiteral("엑셀로 선택된 데이타를 보냅니다."));

    for (int i = 0; i < 5; ++i) {
        mnuFindSql[i] = mnuFind->addAction(xTrim(books::ui::planColumns()[i].caption));
        // i is captured by value, since the loop variable is gone when the action is triggered.
        connect(mnuFindSql[i], &QAction::triggered, this, [this, i] { Label1_MouseDown(i); });
    }
    mnuFind->addSeparator();
    mnuFindSub3 = mnuFind->addAction(QStringLiteral("원래상태로"));
    connect(mnuFindSub3, &QAction::triggered, this, [this] { cmdFirst_Click(); });
    connect(cmdFirst, &QPushButton::clicked, this, [this] { cmdFirst_Click(); });
    connect(xCmdExcel, &QPushButton::clicked, this, [this] { xCmdExcel_Click(); });
}

bool PlanSearch::eventFilter(QObject *watched, QEvent *e)
{
    for (int i = 0; i < 5; ++i) {
        if (watched == Label1[i] && e->type() == QEvent::MouseButtonPress) {
            Label1_MouseDown(i);
            return true;
        }
    }
    return QObject::eventFilter(watched, e);
}

// Dropping the filter also widens the export, which would otherwise keep to the last search.
void PlanSearch::cmdFirst_Click()
{
    msWhere = {};
    screen_.guarded("cmdFirst_Click", [this] { screen_.showMonths(); });
}

void PlanSearch::Label1_MouseDown(int index)
{
    books::ScheduleBook *book = screen_.book();
    // While an entry is being typed, or with no book, the heading does nothing.
    if (screen_.entering() || !book)
        return;
    screen_.guarded("Label1_MouseDown", [&] {
        state_.giFindField = index;
        // Only a search without matches goes round again and reopens the dialog. Cancelling, a
        // match or a failure leaves the loop.
        for (;;) {
            books::PlanCondition c;
            c.column = index;
            bool wholeBook = false;   // a period joins the conditions in force
            if (index == 0) {
                const members::RangeResult r = screen_.askPeriod();
                if (!r.accepted)
                    return;
                c.from = r.from;
                c.to = r.to;
            } else {
                const PlanFindAnswer a = screen_.askFind(index);
                if (!a.accepted)
                    return;
                c.word = a.word;
                c.mode = a.mode;
                wholeBook = a.wholeBook;
            }
            const books::PlanSearchOutcome out = books::runPlanSearch(state_, *book, c, wholeBook);
            if (out.kind == books::PlanSearchOutcome::Found) {
                // The filter is replaced only on a match, so a cancelled, failed or empty search
                // leaves the earlier one in force.
                msWhere = out.filter;
                screen_.showMonths();
                return;
            }
            if (out.kind == books::PlanSearchOutcome::Failed) {
                MsgBox(out.message, vbExclamation, state_.gsTitle);
                return;
            }
            MsgBox(QStringLiteral("일치되는 데이타가 없습니다."), vbOKOnly, state_.gsTitle);
        }
    });
}

void PlanSearch::xCmdExcel_Click()
{
    screen_.guarded("xCmdExcel_Click", [this] {
        const members::RangeResult r = screen_.askPeriod();
        // An accepted period without a start is treated like a cancelled one: no sheet is written.
        if (!r.accepted || r.from.isEmpty())
            return;
        QString path;
        // An AppError from writing is handled here, so its message carries the program's title and
        // lastSheet_ keeps its previous path. Errors of other types go on to guarded.
        try {
            path = xlsx::newDatedPath(state_.gsAppPath + QStringLiteral("Excel"), screen_.now());
            books::writePlanSheet(*screen_.book(), r.from, r.to, msWhere, path);
        } catch (const AppError &e) {
            LogError(kSource, QStringLiteral("xCmdExcel_Click"), e);
            MsgBox(e.description, vbExclamation, state_.gsTitle);
            return;
        }
        // Set before the file is opened, because the sheet exists even when no program can show
        // it; the message below then gives its path.
        lastSheet_ = path;
        if (!screen_.openFile(QUrl::fromLocalFile(path)))
            MsgBox(QStringLiteral("엑셀 화일을 만들었습니다. 여는 프로그램을 찾지 못했습니다.\r\n%1").arg(path),
                   vbInformation, state_.gsTitle);
    });
}
