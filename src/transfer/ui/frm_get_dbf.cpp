/*
 * Loads a whole outside table into memory, shows it in a grid under the mapping screen and keeps
 * the row counter in step with the grid's current row. A failed read or an empty table ends the
 * constructor early through setFailure, so the grid and the screen can stay null. When the source
 * reports a code page, an extra row lets the user ask for another reading through rereadAs, which
 * the owner sets after construction. The owner calls rememberMapping once a merge has succeeded.
 */
#include "transfer/ui/frm_get_dbf.h"

#include "platform/error_log.h"
#include "common/ui/twips.h"
#include "transfer/mapping_files.h"
#include "transfer/source_table.h"
#include "transfer/ui/mapping_screen.h"
#include "transfer/ui/text_table_model.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>

frmGetDbf::frmGetDbf(AppState &state, const members::Captions &captions, importsrc::Source &source,
                     const QString &table, QWidget *parent)
    : MappingWindow(state, QStringLiteral("frmGetDbf"), QStringLiteral("데이타 결합(Excel,Dbf,FoxPro등)"), 11175, 7545,
                    parent)
{
    transfer::SourceTable data;
    try {
        data = transfer::readSourceTable(source, table);
    } catch (const AppError &e) {
        LogError(source_, QStringLiteral("Form_Resize"), e);
        setFailure(e.description);
        return;
    }
    // Counted before the rows are moved into the model below; the counter relies on rows_ from
    // then on.
    rows_ = int(data.rows.size());
    // Said also when the table shows nothing: a wrong code page can be the reason.
    placePageChoice(source.pageUsed());
    if (rows_ == 0 || data.columns.isEmpty()) {
        setFailure(QStringLiteral("데이타가 없습니다"));
        return;
    }

    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Taken before the move on the next line, after which data.columns no longer holds the
    // headings.
    const int columns = int(data.columns.size());
    DBGrid1->setModel(new TextTableModel(std::move(data.columns), std::move(data.rows), DBGrid1));
    screen = new MappingScreen(this, state_, source_, captions, columns, DBGrid1,
                               {.viewportWidth = 11055, .gridLeft = 60, .gridTop = 600, .gridHeight = 5895,
                                .scrollWidth = 11115, .saveTop = 7110, .saveHeight = 375});
    placeControls({.countTop = 7170, .labelLeft = 6720, .optionLeft = 7620,
                   .importLeft = 8550, .closeLeft = 10110});
    // Must follow setModel, which gives the view a new selection model; a model set later would
    // leave this connection on the old one.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { run(QStringLiteral("Data1_Reposition"), [this] { Data1_Reposition(); }); });

    run(QStringLiteral("Form_Resize"), [this] {
        // Making the first row current can already signal a change; the direct call after it fills
        // the counter in any case.
        DBGrid1->setCurrentIndex(DBGrid1->model()->index(0, 0));
        Data1_Reposition();
        screen->open();
    });
}

void frmGetDbf::placePageChoice(const importsrc::PageUsed &used)
{
    if (used.name.isEmpty())
        return;
    // One more row under the window's own controls.
    constexpr double kRowTop = 7545, kRowHeight = 420;
    // The new row starts at 7545 twips, the height passed to the base window, so growing by 420
    // makes room without moving another control.
    setFixedSize(width(), height() + twips::px(kRowHeight));
    lblPage = twips::place(new QLabel(importsrc::pageUsedText(used)), this, "lblPage", 60, kRowTop + 60, 3700, 255);
    cboPage = twips::place(new QComboBox, this, "cboPage", 3900, kRowTop, 1500, 315);
    cboPage->addItem(QStringLiteral("자동"), int(importsrc::TextPage::Auto));
    cboPage->addItem(QStringLiteral("CP949"), int(importsrc::TextPage::Cp949));
    cboPage->addItem(QStringLiteral("UTF-8"), int(importsrc::TextPage::Utf8));
    // An index into the three entries above, so it depends on their order. A page that was not the
    // user's choice gives 0, even if it turned out to be UTF-8; a chosen UTF-8 gives 2 and another
    // chosen page 1.
    const int chosen = used.from != importsrc::PageUsed::From::Choice ? 0
                       : used.name == QLatin1String("UTF-8")         ? 2
                                                                     : 1;
    cboPage->setCurrentIndex(chosen);
    cboPage->setToolTip(QStringLiteral("글자가 깨져 보이면 문자 코드를 바꿔 다시 읽습니다"));
    // `activated` also fires when the entry already shown is picked again, hence the comparison
    // with `chosen`.
    connect(cboPage, &QComboBox::activated, this, [this, chosen](int index) {
        if (index == chosen || !rereadAs)
            return;
        rereadAs(importsrc::TextPage(cboPage->itemData(index).toInt()));
        reject();
    });
}

void frmGetDbf::Data1_Reposition()
{
    gLblCount->setText(transfer::rowCounterText(DBGrid1->currentIndex().row(), rows_));
    gLblCount->adjustSize();
}

void frmGetDbf::rememberMapping() const
{
    // Without data the constructor returns before making the screen, and there is nothing to
    // remember.
    if (screen)
        transfer::rememberMapping(state_.gsAppPath, screen->currentMappingFile(), screen->mappingName(),
                                  screen->choices());
}
