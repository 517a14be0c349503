/*
 * Shows the list's current member on the record display and turns the user's clicks into moves,
 * selections and flag writes. A move goes through moveTo, which asks mayLeave, emits
 * currentRowWanted and makes sure showRow has run; showRow lets RecordScreen::reposition decide
 * what to show and apply fill the controls. takeLoaded then keeps what was shown in loaded_, the
 * baseline for unsavedEdits, dues ticks and flag writes. mbNapBusy, msClearing and mirroring_ mark
 * changes made by the program, so that they aren't taken for the user's.
 */
#include "roster/ui/record_view.h"

#include "platform/app_error.h"
#include "platform/error_log.h"
#include "common/null_fields.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/vb.h"
#include "members/member_list.h"
#include "members/record_codes.h"
#include "roster/record_commands.h"
#include "roster/record_texts.h"
#include "common/msgbox.h"
#include "common/ui/shown_text.h"
#include "common/ui/window_helpers.h"
#include "dues/ui/dues_panel.h"
#include "shell/working_date.h"
#include "roster/ui/photos_box.h"
#include "roster/ui/record_code_boxes.h"
#include "roster/ui/record_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QEvent>
#include <algorithm>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using roster::FlagControl;

namespace {

// The tag a field box or memo keeps: the text the display loaded into it, for the save to compare with.
const char *const kTag = "Tag";

// With tag false an earlier tag stays untouched.
void setTagged(QLineEdit *box, const QString &text, bool tag)
{
    showText(box, text);
    if (tag)
        box->setProperty(kTag, text);
}

} // namespace

RecordView::RecordView(AppState &state, members::MemberListModel &list, const Boxes &boxes, QWidget *parent)
    : QObject(parent), state_(state), list_(list), boxes_(boxes),
      screen_(std::make_unique<roster::RecordScreen>(state, list))
{
    openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    screen_->workYear = QDate::currentDate().year();
    build(parent);
}

// Defaulted here, where RecordScreen is a complete type, as the unique_ptr needs for deleting it.
RecordView::~RecordView() = default;

void RecordView::build(QWidget *parent)
{
    // The controls object is owned by this view, while its panel is made in parent. The view
    // copies the pointers, so the rest of the code reaches the controls directly.
    auto *c = new RecordControls(boxes_.OptWhere, boxes_.OptKum, state_.gsTitle, parent, this);
    panel_ = c->panel;
    ChkAdd = c->ChkAdd;
    xChkPrint = c->xChkPrint;
    OptWhere = c->OptWhere;
    OptKum = c->OptKum;
    xOptYangEum = c->xOptYangEum;
    xOptSunNap = c->xOptSunNap;
    xOptSungB = c->xOptSungB;
    xOptSuS = c->xOptSuS;
    RtxtData = c->RtxtData;
    photo = c->photo;
    lblCount = c->lblCount;
    lblSelCount = c->lblSelCount;

    // The dues panel's month boxes write through the panel, which asks here where the list stands.
    duesPanel = c->duesPanel;
    xtxtDon = duesPanel->xtxtDon;
    xTxtDate = duesPanel->xTxtDate;
    xCheckNap = duesPanel->xCheckNap;
    gLblDate = duesPanel->gLblDate;
    xCmdFindIp = duesPanel->xCmdFindIp;
    gLblMisu = duesPanel->gLblMisu;
    // The panel holds no list or member of its own: it calls these back for the database, the
    // current row and the member's context at the moment it needs them. locked answers true while
    // the program itself sets the ticks.
    duesPanel->database = [this] { return list_.database().get(); };
    duesPanel->tickContext = [this] { return tickContext(); };
    duesPanel->locked = [this] { return mbNapBusy; };
    duesPanel->monthsStored = [this](const QList<int> &months, const members::StoredMonths &stored) {
        monthsStored(months, stored);
    };
    duesPanel->listPosition = [this] { return row_; };
    duesPanel->returnTo = [this](int row) { moveTo(row); };

    // Flags are written for the user's changes only: clicked() is not emitted when the display sets a box.
    connect(ChkAdd, &QCheckBox::clicked, this, [this](bool on) { flagClicked(FlagControl::ChkAdd, on); });
    connect(xChkPrint, &QCheckBox::clicked, this, [this](bool on) { flagClicked(FlagControl::xChkPrint, on); });
    // Both buttons report the state of option 1, so a click on option 0 sends false and one on
    // option 1 sends true.
    for (QRadioButton *b : OptWhere)
        connect(b, &QRadioButton::clicked, this,
                [this] { flagClicked(FlagControl::OptWhere, OptWhere[1]->isChecked()); });
    // The gender and addressee options stand for their field boxes, which the save stores.
    auto optionToBox = [this](const std::array<QRadioButton *, 2> &p, int position) {
        // The option's index becomes the field's text, "0" or "1". The box's tag is left alone, so
        // it still holds the loaded value.
        for (int i = 0; i < 2; ++i)
            connect(p[i], &QRadioButton::clicked, this, [this, i, position] {
                if (QLineEdit *box = boxes_.txtData[position])
                    box->setText(QString::number(i));
            });
    };
    optionToBox(xOptSungB, data::member::Gender);
    optionToBox(xOptSuS, data::member::PrintNameFlag);
    ChkAdd->installEventFilter(this);
    bindCodeBoxes();
}

void RecordView::bindCodeBoxes()
{
    for (const members::CodeBox &code : members::codeBoxes()) {
        QComboBox *box = boxes_.codeBoxes[code.kind];
        QLineEdit *field = boxes_.txtData[code.position];
        // A screen may lack either box of a pair; such a pair is left unbound.
        if (!box || !field)
            continue;
        CodeBoxBinding *binding = CodeBoxBinding::bind(box, field);
        // Only the class year box goes on to get the proposal, and only if there is a member code
        // box to receive it.
        if (code.position != data::member::ClassYear || !boxes_.txtData[data::member::MemberCode])
            continue;
        // Leaving the 기수 box proposes the member code for organisations numbered by class.
        binding->onLeave(
            boxes_.txtData[data::member::MemberCode],
            [this] { return members::proposesClassCode(state_.rules, state_.gsUser[0]); },
            [this](const QString &kis) {
                // This runs inside an event filter, and exceptions must not pass through Qt's
                // event handling. After the message the code box's own text is returned, so it
                // keeps its content.
                try {
                    if (!list_.database())
                        return boxes_.txtData[data::member::MemberCode]->text();
                    return members::proposeClassCode(*list_.database(), kis);
                } catch (const AppError &e) {
                    LogError(QStringLiteral("Top.frm"), QStringLiteral("xCboKiS_LostFocus"), e);
                    MsgBox(e.description, vbInformation);
                    return boxes_.txtData[data::member::MemberCode]->text();
                }
            });
    }
}

bool RecordView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ChkAdd && event->type() == QEvent::Enter && boxes_.lblHelp)
        boxes_.lblHelp->setText(roster::recordHelpText(QStringLiteral("ChkAdd")));
    return QObject::eventFilter(watched, event);
}

// The year is stored before the refresh, because the display and the loaded baseline are taken for
// screen_->workYear.
void RecordView::setWorkYear(int year)
{
    screen_->workYear = year;
    refresh();
}

// A hidden add button stands for a new member being entered, so the photo box gets the opposite
// value. tickContext and flagClicked derive enteringNew the same way.
void RecordView::setAddNewVisible(bool visible)
{
    screen_->addNewVisible = visible;
    photo->setEnteringNew(!visible);
}

void RecordView::showRow(int row)
{
    // Counted even when nothing gets shown: moveTo compares this number to learn whether a
    // receiver of its signal has already come here.
    ++shows_;
    const int count = list_.count();
    // Any row outside the list becomes -1. With an empty list the call still goes on, so that
    // reposition can decide on the empty display.
    row_ = row >= 0 && row < count ? row : -1;
    if (count >= 1 && row_ < 0) {   // no current row of a non-empty list: nothing to show yet
        return;
    }
    // Only a selection of at most one row follows the current one; a block is left alone and not compared.
    const members::Selection &selection = screen_->selection();
    // selection is a reference that reposition may change, so its state is copied first. If the
    // one selected row goes from 3 to 5, the count stays 1 but the item differs, and
    // selectionMoved is called.
    const int countBefore = selection.count();
    const int itemBefore = selection.item(0);
    const roster::ShownRecord shown = screen_->reposition(row_);
    apply(shown);
    if (countBefore <= 1 && (selection.count() != countBefore || selection.item(0) != itemBefore))
        selectionMoved();
}

// An empty list is quietly accepted, but a position outside a filled one is an error, logged here
// and passed on to the caller.
void RecordView::DataRefresh(double position)
{
    try {
        if (list_.count() < 1)
            return;
        const qint64 row = vb::CLng(position);
        if (row < 0 || row >= list_.count())
            throw AppError(AppError::NoCurrentRecord, QStringLiteral("현재 레코드가 없습니다."));
        moveTo(int(row));
    } catch (const AppError &e) {
        LogError(QStringLiteral("Top.frm"), QStringLiteral("DataRefresh"), e);
        throw;
    }
}

// Goes straight to showRow, so neither mayLeave is asked nor currentRowWanted emitted.
void RecordView::showMember(qint64 codeman) { showRow(list_.rowOfKey(codeman)); }

void RecordView::apply(const roster::ShownRecord &shown)
{
    switch (shown.action) {
    case members::DisplayAction::Nothing:
        return;
    case members::DisplayAction::Clear:
        txtClear();
        break;
    case members::DisplayAction::CountersOnly:
        break;
    case members::DisplayAction::Full: {
        // The scope lasts until the end of this case, so the controls are filled while the
        // screen's flags are marked as displaying.
        const roster::RecordFlags::DisplayScope scope(screen_->flags());
        applyView(shown.view, false);
        applyDues(shown.dues);
        photo->showMember(state_.gsAppPath, state_.gsDbName, shown.view.codeman, shown.view.name, list_.count());
        break;
    }
    }
    // Taken after the controls are filled, because the baseline is read back from them. A
    // counters-only display leaves the old baseline, and with it any unsaved edits, in place.
    if (shown.action != members::DisplayAction::CountersOnly)
        takeLoaded(shown);
    showCounters(shown);
}

void RecordView::takeLoaded(const roster::ShownRecord &shown)
{
    roster::LoadedMember l;
    l.year = screen_->workYear;
    l.form = currentForm();
    // After a clear only the year and the form are set; the member, its row and its months keep
    // their defaults.
    if (shown.action == members::DisplayAction::Full) {
        l.codeman = shown.view.codeman;
        l.row = list_.record(row_);
        l.months = shown.dues.stored;
    }
    loaded_ = std::move(l);
}

// Makes the present screen content the new baseline for unsavedEdits; the loaded member, row and
// months are kept.
void RecordView::rebase()
{
    if (!loaded_)
        loaded_ = roster::LoadedMember{};
    loaded_->form = currentForm();
}

// Before anything has been loaded there is nothing to compare with, and the answer is false.
bool RecordView::unsavedEdits() const { return loaded_ && roster::formChanged(loaded_->form, currentForm()); }

// Reads the controls only, not the database. Boxes the screen doesn't have keep the form's
// default, so they are alike in the baseline and in a later reading.
roster::MemberForm RecordView::currentForm() const
{
    roster::MemberForm f;
    for (int i = 0; i < members::kScreenFields; ++i)
        if (boxes_.txtData[size_t(i)])
            f.txtData[size_t(i)] = boxes_.txtData[size_t(i)]->text();
    for (int k = 0; k < members::kCodeKinds; ++k)
        if (QComboBox *box = boxes_.codeBoxes[size_t(k)])
            f.codeTexts[size_t(k)] = box->currentText();
    f.memo1 = RtxtData[0]->toPlainText();
    f.memo2 = RtxtData[1]->toPlainText();
    f.chkAdd = ChkAdd->isChecked();
    f.xChkPrint = xChkPrint->isChecked();
    f.optWhere = RecordControls::selected(OptWhere);
    f.yangEum = RecordControls::selected(xOptYangEum);
    f.optKum = RecordControls::selected(OptKum);
    f.sunNap = RecordControls::selected(xOptSunNap);
    f.months = duesPanel->months();
    return f;
}

// The panel has stored these months itself, so just their entries move into the baseline. If
// months 2 and 5 were stored, an edit waiting in month 7 still counts as unsaved.
void RecordView::monthsStored(const QList<int> &months, const members::StoredMonths &stored)
{
    if (!loaded_)
        return;
    const dues::MonthEntries boxes = duesPanel->months();
    for (int m : months) {
        loaded_->months[size_t(m)] = stored[size_t(m)];
        loaded_->form.months[size_t(m)] = boxes[size_t(m)];
    }
}

void RecordView::flagWritten(FlagControl control, const roster::FlagWrite &write)
{
    // The write may concern a member other than the loaded one; then the baseline must not change.
    if (!loaded_ || loaded_->codeman != write.codeman)
        return;
    // What the flag stored is no longer unsaved work, and not another copy's change either.
    const roster::MemberForm now = currentForm();
    for (const auto &[name, value] : write.fields) {
        // A field's place in the list's names is also its index in the row and, below
        // kScreenFields, in the field boxes. Only written fields are taken over, so edits in other
        // boxes remain unsaved.
        const int at = int(list_.fieldNames().indexOf(name));
        if (at < 0)
            continue;
        if (at < loaded_->row.size())
            loaded_->row[at] = value;
        if (at < members::kScreenFields)
            loaded_->form.txtData[size_t(at)] = now.txtData[size_t(at)];
    }
    switch (control) {
    case FlagControl::ChkAdd:
        loaded_->form.chkAdd = now.chkAdd;
        break;
    case FlagControl::xChkPrint:
        loaded_->form.xChkPrint = now.xChkPrint;
        break;
    case FlagControl::OptWhere:
        loaded_->form.optWhere = now.optWhere;
        break;
    }
}

// Fills the controls from v. While clearing, the code boxes, the two zip labels and the memos'
// tags are left as they are. Options and checks are set with setChecked, which emits no clicked(),
// so no flag is written.
void RecordView::applyView(const members::RecordValues &v, bool clearing)
{
    for (int i = 0; i < members::kScreenFields; ++i) {
        QLineEdit *box = boxes_.txtData[i];
        if (!box)
            continue;
        if (!clearing && i == data::member::CompanyZip && boxes_.lblDDD && !box->isHidden())
            boxes_.lblDDD->clear();
        if (!clearing && i == data::member::HomeZip && boxes_.LblDDD2 && !box->isHidden())
            boxes_.LblDDD2->clear();
        // Field 0 is shown but gets no tag.
        setTagged(box, v.txtData[i], i >= 1);
        if (clearing)
            continue;
        if (const auto code = members::codeBoxAt(i)) {
            if (QComboBox *combo = boxes_.codeBoxes[code->kind]) {
                // An editable box takes a text that is not in its list; a list-only box can merely
                // pick a matching entry.
                if (combo->isEditable())
                    showText(combo->lineEdit(), v.txtData[i]);
                else
                    combo->setCurrentText(v.txtData[i]);
            }
        }
    }
    RecordControls::select(xOptSungB, v.xOptSungB);
    RecordControls::select(xOptSuS, v.xOptSuS);
    xChkPrint->setChecked(v.xChkPrint);
    RecordControls::select(xOptYangEum, v.xOptYangEum);
    RecordControls::select(OptKum, v.OptKum);
    RecordControls::select(xOptSunNap, v.xOptSunNap);
    for (int i = 0; i < 2; ++i) {
        const QString &memo = i == 0 ? v.memo1 : v.memo2;
        showText(RtxtData[i], memo);
        if (!clearing)
            RtxtData[i]->setProperty(kTag, memo);
    }
    ChkAdd->setChecked(v.ChkAdd);
    RecordControls::select(OptWhere, v.OptWhere);
}

void RecordView::applyDues(const members::DuesView &dues)
{
    for (int m = 0; m < 12; ++m) {
        showText(xtxtDon[m], dues.months[m].amount);
        showText(xTxtDate[m], dues.months[m].date);
        // Setting the tick would otherwise look like the user's, so the panel finds itself locked
        // during the call.
        mbNapBusy = true;
        xCheckNap[m]->setChecked(dues.months[m].paid);
        mbNapBusy = false;
    }
    gLblMisu->setText(dues.misu);
}

void RecordView::showCounters(const roster::ShownRecord &shown)
{
    lblCount->setText(shown.lblCount);
    lblSelCount->setText(shown.lblSelCount);
}

dues::TickContext RecordView::tickContext() const
{
    dues::TickContext c;
    c.recordCount = list_.count();
    c.enteringNew = !screen_->addNewVisible;
    // A row outside the list gives member 0, for which no loaded months are passed below.
    c.codeman = row_ >= 0 && row_ < list_.count() ? list_.keyAt(row_) : 0;
    c.year = screen_->workYear;
    c.workingDate = WorkingDate(state_);
    // The posting names the member as the screen shows it at the tick: the cohort's code box, the code and name.
    const auto text = [this](int position) {
        return boxes_.txtData[position] ? boxes_.txtData[position]->text() : QString();
    };
    QComboBox *kis = boxes_.codeBoxes[members::kClassYearKind];
    c.texts = {kis ? kis->currentText() : text(data::member::ClassYear), text(data::member::MemberCode),
               text(data::member::Name)};
    // The loaded months are of use only for the same member and year: months loaded for 2023 are
    // not handed over once the work year is 2024.
    if (loaded_ && loaded_->codeman == c.codeman && loaded_->year == c.year && c.codeman != 0)
        c.loaded = loaded_->months;
    return c;
}

// Collects just the values that clearing starts from; everything not read here keeps the default
// of RecordValues.
members::RecordValues RecordView::viewOfBoxes() const
{
    members::RecordValues v;
    if (boxes_.txtData[data::member::ClassYear])
        v.txtData[data::member::ClassYear] = boxes_.txtData[data::member::ClassYear]->text();
    v.OptWhere = RecordControls::selected(OptWhere);
    v.xOptSunNap = RecordControls::selected(xOptSunNap);
    v.xOptYangEum = RecordControls::selected(xOptYangEum);
    v.xOptSungB = RecordControls::selected(xOptSungB);
    v.xOptSuS = RecordControls::selected(xOptSuS);
    return v;
}

void RecordView::txtClear()
{
    try {
        // While this text is not empty, flagClicked reports to the screen that a clear is going
        // on.
        msClearing = QStringLiteral("Clear");
        const roster::RecordFlags::DisplayScope scope(screen_->flags());
        // viewOfBoxes is evaluated before applyView starts to overwrite the controls it reads.
        applyView(members::clearedValues(viewOfBoxes()), true);
        mbNapBusy = true;
        for (int m = 0; m < 12; ++m) {
            xtxtDon[m]->clear();
            xTxtDate[m]->clear();
            xCheckNap[m]->setChecked(false);
        }
        gLblMisu->clear();
        mbNapBusy = false;
        photo->clearPhoto();
        msClearing.clear();
    } catch (const AppError &e) {
        LogError(QStringLiteral("Top.frm"), QStringLiteral("txtClear"), e);
        throw;
    }
}

// Repairs the current member's record and returns the number gsDelNull reports, or 0 without a
// current row or database. The rows are reloaded after a repair, since the list still holds the
// old values.
int RecordView::repairNulls()
{
    if (row_ < 0 || row_ >= list_.count() || !list_.database())
        return 0;
    const int repaired = gsDelNull(state_, *list_.database(), data::kMemberTable, QStringLiteral("codeman"),
                                   list_.keyAt(row_));
    if (repaired > 0)
        list_.reloadRows();
    return repaired;
}

void RecordView::flagClicked(FlagControl control, bool on)
{
    roster::FlagContext context;
    context.activated = activated && activated();
    context.clearing = !msClearing.isEmpty();
    context.recordCount = list_.count();
    context.enteringNew = !screen_->addNewVisible;
    // Six consecutive fields from CompanyAddress1 on are passed along; a missing box counts as an
    // empty text.
    std::array<QString, 6> address;
    for (int i = 0; i < 6; ++i)
        if (QLineEdit *box = boxes_.txtData[data::member::CompanyAddress1 + i])
            address[i] = box->text();
    try {
        const roster::FlagChange change =
            screen_->flagChanged(control, on, row_, context, address, loaded_ ? &*loaded_ : nullptr,
                                 captions ? captions() : members::defaultCaptions());
        // The baseline is updated before any refusal is handled, so it already matches the file
        // for what was written.
        if (change)
            flagWritten(control, change.write);
        if (!change.refusal.isEmpty()) {
            // Another copy changed what the flag would write: the screen shows what the file holds now.
            MsgBox(change.refusal, vbExclamation, state_.gsTitle);
            refresh();
        }
    } catch (const AppError &e) {
        LogError(QStringLiteral("Top.frm"), QStringLiteral("flagChanged"), e);
        throw;
    }
}

// Negative rows are ignored. mayLeave is asked only when the row really changes, so showing the
// current row again can't be refused by it.
void RecordView::moveTo(int row)
{
    if (row < 0 || (row != row_ && mayLeave && !mayLeave()))
        return;
    const int before = shows_;
    emit currentRowWanted(row);
    // If a receiver of the signal has already called showRow, the record is not shown a second
    // time; without one, it is shown here.
    if (shows_ == before)
        showRow(row);
}

// The grid may answer the signal by reporting its own selection change; with mirroring_ set,
// userSelectionChanged ignores that echo.
void RecordView::selectionMoved()
{
    mirroring_ = true;
    emit selectionChanged();
    mirroring_ = false;
}

void RecordView::showSelection(QItemSelectionModel *grid)
{
    const QAbstractItemModel *model = grid->model();
    const int lastColumn = model->columnCount() - 1;
    QVector<int> rows = screen_->selection().items();
    // Sorting lets neighbouring rows be joined into one range: rows 7, 2, 4, 3 become 2 to 4 and 7
    // to 7, each across all columns.
    std::sort(rows.begin(), rows.end());
    QItemSelection ranges;
    for (int i = 0; i < rows.size();) {
        int j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        ranges.select(model->index(rows[i], 0), model->index(rows[j], lastColumn));
        i = j + 1;
    }
    // The earlier value is put back rather than false, because this may run inside selectionMoved,
    // which still needs the mark.
    const bool was = mirroring_;
    mirroring_ = true;
    grid->select(ranges, QItemSelectionModel::ClearAndSelect);
    mirroring_ = was;
}

// Replaces the screen's selection with the grid's rows, then moves to another record if the
// selection calls for it.
void RecordView::userSelectionChanged(const QList<int> &rows)
{
    if (mirroring_)
        return;
    members::Selection &s = screen_->selection();
    s.clear();
    for (int r : rows)
        s.add(r);
    const int current = roster::currentAfterSelectionChange(s, row_, list_.count());
    if (current != row_)
        moveTo(current);
    // Written after the move, since showing a record sets this label too.
    lblSelCount->setText(members::selectionChangeCounter(s.count()));
}

void RecordView::cmdAllSelect_Click()
{
    const int row = screen_->selectAll(selectAllPrint && selectAllPrint());
    if (row < 0)
        return;
    // The grid is told of the new selection before the move. A block of several rows then survives
    // showRow, which reports changes only for a selection of at most one row.
    selectionMoved();
    moveTo(row);
}

void RecordView::CmdTerm_Click()
{
    if (!askRange)
        return;
    const auto [gsRet, gsRet2] = askRange();
    // The two answers are passed on in the order given; a negative result means there is no row to
    // go to, and the display stays.
    const int row = screen_->selectRange(gsRet, gsRet2, selectAllPrint && selectAllPrint());
    if (row < 0)
        return;
    selectionMoved();
    moveTo(row);
}

// The opener is a replaceable member; the constructor sets it to the desktop's own.
void RecordView::xCmdMail_Click() { screen_->mail(openUrl); }

// The text argument tells the two zip buttons apart: "0" here, "1" from xCmdEditZip2_Click.
void RecordView::xCmdEditZip_Click()
{
    if (openZip)
        openZip(QStringLiteral("0"));
}

void RecordView::xCmdEditZip2_Click()
{
    if (openZip)
        openZip(QStringLiteral("1"));
}

void RecordView::xCmdHangSet_Click()
{
    if (openColumnOrder)
        openColumnOrder();
    if (afterColumnOrder)   // saved or cancelled alike
        afterColumnOrder();
}

void RecordView::xCmdiLK_Click()
{
    if (openSchedule)
        openSchedule();
}
