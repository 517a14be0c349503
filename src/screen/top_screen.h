#pragma once
// The main member screen without its widgets: what its load, activation, sort controls, list refresh, captions,
// code lists, message command and unload do, on plain values. The window frmTop binds its controls to this.
#include "common/app_state.h"
#include "members/code_lists.h"
#include "members/field_captions.h"
#include "members/field_options.h"
#include "members/list_columns.h"
#include "members/member_list.h"
#include "members/message_recipients.h"
#include "screen/screen_settings.h"
#include "members/sort_order.h"

#include <QStringList>
#include <array>
#include <memory>
#include <utility>

namespace screen {

// The question after a start-up whose member file did not open: what is wrong, then [예] open another file,
// [아니오] make a new one, [취소] go on without a file.
QString memberFileQuestion(const QString &failure);

class TopScreen {
public:
    explicit TopScreen(AppState &state);
    ~TopScreen();

    // Form_Load, in its order. A member file that cannot be opened (busy, damaged, not ours) leaves the screen
    // on no file, with what is wrong in memberFileFailure(); the window then offers to open or make another.
    // Any other step that fails is skipped and its description kept in problems() for the window to show, so a
    // half-prepared screen is never silent. Throws AppError only when the zip-code file ends the program.
    void load();
    const QStringList &problems() const { return problems_; }
    const QString &memberFileFailure() const { return memberFileFailure_; }
    void clearProblems() { problems_.clear(); }

    // Form_Activate: re-reads the organisation data and re-applies the two display rules; the first activation
    // also sets the field limits and gives an empty default member file its two sample members.
    void activate();
    bool activated() const { return activated_; }
    // Suspends the reaction to the sort controls while the window sets them itself (the caption window).
    void setActivated(bool on) { activated_ = on; }
    bool certificateButtonShown() const { return certificateButton_; }
    bool memberCategoryShown() const { return memberCategory_; }
    const std::array<int, members::kScreenFields> &fieldLimits() const { return fieldLimits_; }

    // The sort controls. Each re-sorts the list once the screen is active (and does nothing before).
    members::SortChoice sortChoice() const { return sort_; }
    void pickSortItem(int box, int item);   // xCboItem_Click
    void setAscending(bool ascending);      // OptSort_Click
    void headerClicked(int column);         // DBGrid1_HeadClick
    void resetListOrder();                  // mnuListFirst_Click (F5)

    // RefreshJuso: reloads the list with the filter and the sort clause. Throws AppError when the file refuses the
    // query; the list and the open file stay as they were.
    void RefreshJuso();
    // cmdFirst_Click: drops the filter and reloads.
    void cmdFirst();
    members::MemberListModel &list() { return *list_; }
    const members::MemberListModel &list() const { return *list_; }

    // "날짜로검색" while the list shows a search by payment date, "" otherwise; showing the list's first member
    // again empties it. The search's dates ("yyyy-MM-dd") count only while the mark is set.
    const QString &listSearch() const { return listSearch_; }
    void setListSearch(const QString &mark) { listSearch_ = mark; }
    void setSearchPeriod(const QString &from, const QString &to) { searchPeriod_ = {from, to}; }
    std::pair<QString, QString> searchPeriod() const;   // empty pair without the mark

    // The grid columns for the current sort items and the saved column order.
    std::array<members::GridColumn, members::kGridColumns> columns() const;
    // The member table's field names by position (msFieldName).
    const QStringList &fieldNames() const { return fieldNames_; }
    // After the column-order window saved: the list takes the saved order (a refused one is reported as at the
    // start and the default order kept).
    QStringList reloadColumnOrder();
    std::array<double, members::kGridColumns> columnWidths() const { return widths_; }

    const members::Captions &captions() const { return captions_; }
    // The caption window's save: refused (AppError, nothing changed) when a caption does not fit its field.
    void changeCaptions(const members::Captions &captions);
    // DefLabel after another member file was opened: that file's captions (its table given a row when empty).
    void reloadCaptions();
    QStringList sortItems() const { return members::sortListItems(captions_); }
    QStringList findItems() const { return members::findListItems(captions_); }

    const members::CodeLists &codeLists() const { return codes_; }
    void fillCodeLists();
    // xTxtCount_DblClick after the input box: rebuilds the three group lists when the answer is the access code.
    bool rebuildGroupLists(const QString &answer);

    members::FieldOptions &fieldOptions() { return options_; }
    StartOptions &startOptions() { return start_; }

    // DefCaption: the screen's caption, "<title>(<member file>) - <organisation>".
    QString windowCaption() const;

    // xCmdSms_Click's walk over the selection.
    members::Recipients messageRecipients() const;

    // Form_Unload: writes every option file and the column widths, each on its own (one that fails does not stop
    // the others), then closes the zip-code file and the member file. Returns the failures' descriptions.
    QStringList shutdown(const std::array<double, members::kGridColumns> &widths);

private:
    void step(const QString &what, const std::function<void()> &action);
    void resort(const members::SortChoice &choice);

    AppState &state_;
    std::unique_ptr<members::MemberListModel> list_;
    QString listSearch_;
    std::pair<QString, QString> searchPeriod_;
    QStringList problems_;
    QString memberFileFailure_;
    QStringList fieldNames_;   // msFieldName
    members::Captions captions_ = members::defaultCaptions();
    members::FieldOptions options_;
    StartOptions start_;
    members::SortChoice sort_;
    members::CodeLists codes_;
    std::optional<members::ColumnOrder> order_;
    std::array<double, members::kGridColumns> widths_{};
    std::array<int, members::kScreenFields> fieldLimits_{};
    bool activated_ = false;
    bool certificateButton_ = false;
    bool memberCategory_ = false;
};

} // namespace screen
