// The two import mapping windows offscreen: frmGetDbf over an outside table in memory, frmGetExcel over a sheet
// built here. Field boxes per column, saved mappings applied and saved, scrolling, and the mapping handed to the
// import.
#include "common/ui/fitted_combo.h"
#include "platform/codec.h"
#include "support/dialog_answers.h"
#include "support/temp_program.h"
#include "transfer/mapping_files.h"
#include "transfer/mapping_layout.h"
#include "transfer/ui/frm_get_dbf.h"
#include "transfer/ui/frm_get_excel.h"
#include "transfer/ui/mapping_screen.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

using namespace transfer;

namespace {

// Cell texts are row-column counted from one, so model index (1, 2) reads 2-3 and a test can tell
// from the text which cell it got. With rows 0 the table still has its columns, which is how
// dbfWithoutRowsCloses gets a source that has fields but no data.
importsrc::MemoryTable table(int columns, int rows)
{
    importsrc::MemoryTable t;
    t.name = QStringLiteral("회원");
    for (int c = 0; c < columns; ++c)
        t.columns << importsrc::Column{QStringLiteral("열%1").arg(c + 1), importsrc::ColumnKind::Text, 50};
    for (int r = 0; r < rows; ++r) {
        QStringList texts;
        for (int c = 0; c < columns; ++c)
            texts << QStringLiteral("%1-%2").arg(r + 1).arg(c + 1);
        t.rows << importsrc::textRow(texts);
    }
    return t;
}

// A sheet whose rows 0..rows-1 hold data in columns 0..columns-1, with row `gap` left blank.
sheet::Sheet sheetOf(int columns, int rows, int gap = -1)
{
    sheet::Sheet s;
    // The gap test sits in the inner condition, so the blank row sets no cell at all rather than
    // empty ones. The letter wraps after 26 columns: in a 72-column sheet, columns 0, 26 and 52
    // hold the same text, so cell texts identify a column only in narrow sheets.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns && r != gap; ++c)
            s.set(r, c, QStringLiteral("%1%2").arg(QChar(u'A' + c % 26)).arg(r + 1));
    // Set after the cells, so the extent is the one asked for even if the blank row is the last
    // one.
    s.rows = rows;
    s.columns = columns;
    return s;
}

// A source whose rows cannot be read, as a damaged file is.
class BrokenSource : public importsrc::Source {
public:
    QStringList tables() const override { return {QStringLiteral("t")}; }
    QList<importsrc::Column> columns(const QString &) override { return {{QStringLiteral("a")}}; }
    void readRows(const QString &, const std::function<bool(const importsrc::Row &)> &) override
    {
        // Tables and columns answer normally and only reading the rows throws, so the window gets
        // past the field list before it fails. dbfDamagedSourceCloses expects this very text in
        // the prompt.
        throw AppError(AppError::DatabaseDamaged, QStringLiteral("손상된 파일입니다: x.dbf"));
    }
};

void writeMapping(const TempProgram &p, const QString &name, const QList<int> &choices)
{
    // The path comes from the same mappingFilePath the tests compare currentMappingFile with, so
    // files written here lie where the window looks for them.
    writeMappingFile(mappingFilePath(p.home(), name), choices);
}

QStringList listed(const QComboBox *box)
{
    QStringList names;
    for (int i = 0; i < box->count(); ++i)
        names << box->itemText(i);
    return names;
}

// The user picks entry i of the mapping list.
void pick(MappingScreen *screen, int i)
{
    screen->xCboPosition->setCurrentIndex(i);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand after the index is set.
    emit screen->xCboPosition->activated(i);
}

// Members are destroyed in reverse order, so the window goes first, then the source and the
// program state it was built on. Keep w declared last.
struct DbfWindow {
    TempProgram p;
    std::unique_ptr<importsrc::Source> source;
    std::unique_ptr<frmGetDbf> w;
    explicit DbfWindow(int columns = 3, int rows = 3, const std::function<void(TempProgram &)> &before = {})
    {
        p.state.gsDbName = QStringLiteral("Member.mdb");
        // Runs before the window is built, because saved mappings are listed and applied while it
        // opens. A file written after construction would not be in its list.
        if (before)
            before(p);
        source = importsrc::memorySource({table(columns, rows)});
        w = std::make_unique<frmGetDbf>(p.state, members::defaultCaptions(), *source, QStringLiteral("회원"));
    }
};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one it is named after. Every test builds its own TempProgram, so no mapping file or pointer
// passes from one test to the next.
class TestMappingWindows : public QObject {
    Q_OBJECT
private slots:
    void dbfSaysItsCodePage();
    void dbfBoxesPerColumn_data();
    void dbfBoxesPerColumn();
    void dbfWithoutRowsCloses();
    void dbfDamagedSourceCloses();
    void excelBoxesPerColumn();
    void excelWithoutDataCloses();
    void savedMappingAtOpening_data();
    void savedMappingAtOpening();
    void pickedMappingApplied();
    void typedNameAppliesNothing();
    void saveUnderNewName();
    void saveUnderShownName();
    void saveRefusesPathNames_data();
    void saveRefusesPathNames();
    void saveCancelled();
    void saveFailureKeepsList();
    void boxesFollowCaptions();
    void dbfImportGetsMapping_data();
    void dbfImportGetsMapping();
    void excelImportGetsGroupAndDelivery_data();
    void excelImportGetsGroupAndDelivery();
    void mergeRemembersMapping();
    void closeButton();
    void rowCounter();
    void scrollingKeepsBoxesOverColumns_data();
    void scrollingKeepsBoxesOverColumns();
    void keyboardBringsBoxIntoView();
};

void TestMappingWindows::dbfBoxesPerColumn_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("boxes");
    QTest::newRow("one field") << 1 << 1;
    QTest::newRow("three") << 3 << 3;
    QTest::newRow("72") << 72 << 72;
    // One column past the limit: the window opens all the same, and the 73rd column gets neither a
    // box nor a grid column.
    QTest::newRow("73: only the first 72") << 73 << 72;
}

void TestMappingWindows::dbfBoxesPerColumn()
{
    QFETCH(int, columns);
    QFETCH(int, boxes);
    DbfWindow d(columns, 2);
    QVERIFY(d.w->hasData());
    QCOMPARE(d.w->windowTitle(), QStringLiteral("데이타 결합(Excel,Dbf,FoxPro등)"));
    MappingScreen *s = d.w->screen;
    QCOMPARE(s->cboField.size(), boxes);
    QCOMPARE(d.w->DBGrid1->model()->columnCount(), boxes);
    QCOMPARE(d.w->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("열1"));
    // Reads the second row in the last shown column. For both 72 and 73 source columns the text is
    // 2-72, which shows that the columns are cut at the end and not shifted.
    QCOMPARE(d.w->DBGrid1->model()->data(d.w->DBGrid1->model()->index(1, boxes - 1)).toString(),
             QStringLiteral("2-%1").arg(boxes));
    const QStringList texts = fieldChoiceTexts(members::defaultCaptions());
    for (QComboBox *box : s->cboField) {
        QCOMPARE(listed(box), texts);
        // Entry 0 is the state of a box without a mapping, and the later tests read a 0 in
        // choices() as an untouched column.
        QCOMPARE(box->currentIndex(), 0);
    }
    // No saved mapping: the member file's name alone, selected, and its (missing) file is the current one.
    QCOMPARE(listed(s->xCboPosition), QStringList{QStringLiteral("Member")});
    QCOMPARE(s->currentMappingFile(), mappingFilePath(d.p.home(), QStringLiteral("Member")));
    // The folder must exist once the window is open, though nothing has been saved in this test.
    QVERIFY(QFileInfo(mappingFolder(d.p.home())).isDir());
}

void TestMappingWindows::dbfWithoutRowsCloses()
{
    // Created before the window so that the message box is recorded here instead of waiting for a
    // click that never comes offscreen.
    DialogAnswers answers;
    DbfWindow d(3, 0);
    QVERIFY(!d.w->hasData());
    d.w->show();
    QCOMPARE(answers.prompts, QStringList{QStringLiteral("데이타가 없습니다")});
    // Retries while events run, since the window may close only after show() has returned.
    QTRY_VERIFY(!d.w->isVisible());
}

void TestMappingWindows::dbfDamagedSourceCloses()
{
    DialogAnswers answers;
    TempProgram p;
    BrokenSource source;
    frmGetDbf w(p.state, members::defaultCaptions(), source, QStringLiteral("t"));
    // The exception from readRows must not leave the constructor: the window is still built,
    // reports that it has no data, and shows the error's own text in place of the no-data message.
    QVERIFY(!w.hasData());
    w.show();
    QCOMPARE(answers.prompts, QStringList{QStringLiteral("손상된 파일입니다: x.dbf")});
    QTRY_VERIFY(!w.isVisible());
}

void TestMappingWindows::excelBoxesPerColumn()
{
    TempProgram p;
    p.state.gsDbName = QStringLiteral("Member.mdb");
    sheet::Sheet s = sheetOf(4, 12, 5);   // row 6 blank
    // Indices count from zero, so this is cell G151: outside the twelve rows and four columns that
    // sheetOf filled, and below the rows the grid shows.
    s.set(150, 6, QStringLiteral("far right, far down"));
    frmGetExcel w(p.state, members::defaultCaptions(), {QStringLiteral("1기"), QStringLiteral("2기")}, s);
    QVERIFY(w.hasData());
    QCOMPARE(w.windowTitle(), QStringLiteral("데이타 결합(Excel)"));
    // Twelve rows less the blank one make 11, and row 151 makes 12. Blank rows between are not
    // counted, so this is neither the last row's number nor the grid's row count.
    QCOMPARE(w.rowCount(), 12);   // 11 rows of the first twelve hold data, and the one far down
    QCOMPARE(w.gLblCount->text(), QStringLiteral("12건"));
    QCOMPARE(w.screen->cboField.size(), 7);   // A..G: column G holds data only at row 151
    QCOMPARE(w.xGrdKyoY->model()->columnCount(), 7);
    QCOMPARE(w.xGrdKyoY->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("G"));
    // The grid stops at 100 rows although data goes on to row 151. The count and the number of
    // boxes come from the whole sheet, not from what the grid shows.
    QCOMPARE(w.xGrdKyoY->model()->rowCount(), 100);
    QCOMPARE(listed(w.xCboGroup), (QStringList{frmGetExcel::kNoGroup, "1기", "2기"}));
    QCOMPARE(w.xCboGroup->currentText(), frmGetExcel::kNoGroup);
    QVERIFY(w.Option1[0]->isChecked());
}

void TestMappingWindows::excelWithoutDataCloses()
{
    DialogAnswers answers;
    TempProgram p;
    sheet::Sheet s;
    // The cell exists but has no text, so having a cell is not enough for hasData(); some cell
    // must show something.
    s.set(0, 0, QString());   // a cell that shows nothing
    frmGetExcel w(p.state, members::defaultCaptions(), {}, s);
    QVERIFY(!w.hasData());
    w.show();
    QCOMPARE(answers.prompts, QStringList{QStringLiteral("데이타가 없습니다")});
    QTRY_VERIFY(!w.isVisible());
}

void TestMappingWindows::savedMappingAtOpening_data()
{
    QTest::addColumn<bool>("excel");
    QTest::addColumn<QString>("pointer");   // "-" for no pointer file
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QList<int>>("choices");
    for (const bool excel : {false, true}) {
        const char *w = excel ? "excel" : "dbf";
        // The comma belongs to the name: the pointer's text has to be taken as one name, not split
        // into fields.
        QTest::addRow("%s: pointer names a saved mapping with a comma", w)
            << excel << "서울,부산" << QStringList{"Member", "서울,부산"} << "서울,부산" << QList<int>{5, 6, 0};
        QTest::addRow("%s: no pointer, the member file's mapping", w)
            << excel << "-" << QStringList{"Member", "서울,부산"} << "Member" << QList<int>{2, 0, 37};
        // The pointer's name has no file, so the member file's name is added at the end and shown,
        // even though a saved mapping of that name is already listed. That is why Member appears
        // twice here, but only once in the row without a pointer.
        QTest::addRow("%s: pointer names a deleted mapping", w)
            << excel << "지운것" << QStringList{"Member", "서울,부산", "Member"} << "Member" << QList<int>{2, 0, 37};
    }
}

void TestMappingWindows::savedMappingAtOpening()
{
    QFETCH(bool, excel);
    QFETCH(QString, pointer);
    QFETCH(QStringList, names);
    QFETCH(QString, shown);
    QFETCH(QList<int>, choices);
    TempProgram p;
    p.state.gsDbName = QStringLiteral("Member.mdb");
    // Four lines for three boxes, so the 9 is dropped and the boxes show 2, 0, 37. The second
    // mapping has two lines, so its third box stays at 0.
    writeMapping(p, QStringLiteral("Member"), {2, 0, 37, 9});
    writeMapping(p, QStringLiteral("서울,부산"), {5, 6});
    // The pointer file is written in the ANSI code page with a closing line break, so the name
    // must be decoded and freed of its line end before it can match the list.
    if (pointer != QLatin1String("-"))
        p.writeFile(QStringLiteral("인쇄폼저장/엑셀결합위치/결합위치.pos"), codec::toAnsi(pointer + "\r\n"));
    auto source = importsrc::memorySource({table(3, 2)});
    // Held through the common base so that the same checks run on both windows. It is declared
    // after the source, which therefore outlives the window reading from it.
    std::unique_ptr<MappingWindow> w;
    if (excel)
        w = std::make_unique<frmGetExcel>(p.state, members::defaultCaptions(), QStringList(), sheetOf(3, 2));
    else
        w = std::make_unique<frmGetDbf>(p.state, members::defaultCaptions(), *source, QStringLiteral("회원"));
    QCOMPARE(listed(w->screen->xCboPosition), names);
    QCOMPARE(w->screen->mappingName(), shown);
    QCOMPARE(w->screen->currentMappingFile(), mappingFilePath(p.home(), shown));
    QCOMPARE(w->screen->choices(), choices);
}

// Picking an entry makes its file the current one before reading it, so a mapping is applied even when the entry
// shown before had no file.
void TestMappingWindows::pickedMappingApplied()
{
    DbfWindow d(4, 2, [](TempProgram &p) {
        writeMapping(p, QStringLiteral("가"), {3, 4});
        writeMapping(p, QStringLiteral("나"), {7, 8, 9, 10, 11});
    });
    MappingScreen *s = d.w->screen;
    QCOMPARE(listed(s->xCboPosition), (QStringList{"가", "나", "Member"}));
    // With no pointer and no file for Member, the window opens on the first saved mapping. Its two
    // lines fill boxes 1 and 2, and the other two stay at 0.
    QCOMPARE(s->choices(), (QList<int>{3, 4, 0, 0}));
    pick(s, 2);   // the member file's mapping, which has no file: nothing changes
    QCOMPARE(s->currentMappingFile(), mappingFilePath(d.p.home(), QStringLiteral("Member")));
    QCOMPARE(s->choices(), (QList<int>{3, 4, 0, 0}));
    pick(s, 1);   // five lines for four boxes: the fifth is ignored
    QCOMPARE(s->currentMappingFile(), mappingFilePath(d.p.home(), QStringLiteral("나")));
    QCOMPARE(s->choices(), (QList<int>{7, 8, 9, 10}));
    pick(s, 0);   // two lines: boxes 3 and 4 keep theirs
    QCOMPARE(s->choices(), (QList<int>{3, 4, 9, 10}));
}

void TestMappingWindows::typedNameAppliesNothing()
{
    // Typing the name of a saved mapping (in other letter case, then Enter, then leaving the box) only names it:
    // the boxes keep what the user chose, and the text stays as typed.
    DbfWindow d(2, 2, [](TempProgram &p) { writeMapping(p, QStringLiteral("abc"), {1, 1}); });
    MappingScreen *s = d.w->screen;
    d.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.w.get()));
    s->setChoices({4, 5});
    const QString before = s->currentMappingFile();
    QLineEdit *edit = s->xCboPosition->lineEdit();
    edit->setFocus();
    edit->clear();
    // An editable QComboBox completes without regard to letter case by default, so ABC could be
    // turned into the entry abc and activate it. The checks below hold only if neither the text
    // nor the choices follow the match.
    QTest::keyClicks(edit, QStringLiteral("ABC"));
    QTest::keyClick(edit, Qt::Key_Return);
    // Moving the focus ends the editing a second time, after Enter, and must not apply the mapping
    // either.
    s->xCmdPosSave->setFocus();
    QCOMPARE(s->choices(), (QList<int>{4, 5}));
    QCOMPARE(s->currentMappingFile(), before);
    QCOMPARE(s->mappingName(), QStringLiteral("ABC"));
}

void TestMappingWindows::saveUnderNewName()
{
    DialogAnswers answers;
    // The blanks around the name are trimmed before it is used: the file, the list entry and the
    // shown name below have none, while the blank inside the name stays.
    answers.type(QStringLiteral("  새 배치  "));
    DbfWindow d(3, 2, [](TempProgram &p) { writeMapping(p, QStringLiteral("가"), {1, 1, 1}); });
    MappingScreen *s = d.w->screen;
    s->setChoices({2, 0, 36});
    QTest::mouseClick(s->xCmdPosSave, Qt::LeftButton);
    QCOMPARE(answers.prompts, QStringList{QStringLiteral("위치저장할 이름을 입력하세요")});
    // One line per box in column order, the number between blanks and ended by CR LF. The 0 of an
    // unmapped column is written too, because a line's position is what ties it to its box.
    QCOMPARE(d.p.readFile(QStringLiteral("인쇄폼저장/엑셀결합위치/새 배치.mse")), QByteArray(" 2 \r\n 0 \r\n 36 \r\n"));
    // The new name goes to the end of the list, after the member file's entry, and becomes the
    // shown one.
    QCOMPARE(listed(s->xCboPosition), (QStringList{"가", "Member", "새 배치"}));
    QCOMPARE(s->mappingName(), QStringLiteral("새 배치"));
    QCOMPARE(s->currentMappingFile(), mappingFilePath(d.p.home(), QStringLiteral("새 배치")));
    QCOMPARE(s->choices(), (QList<int>{2, 0, 36}));
}

void TestMappingWindows::saveUnderShownName()
{
    DialogAnswers answers;
    answers.type(QStringLiteral("가"));
    DbfWindow d(2, 2, [](TempProgram &p) { writeMapping(p, QStringLiteral("가"), {1, 1}); });
    MappingScreen *s = d.w->screen;
    s->setChoices({4, 5});
    QTest::mouseClick(s->xCmdPosSave, Qt::LeftButton);
    QCOMPARE(readMappingFile(mappingFilePath(d.p.home(), QStringLiteral("가"))).value_or(QList<int>()),
             (QList<int>{4, 5}));
    // Saving under a listed name replaces the file's choices and adds no second entry to the list.
    QCOMPARE(listed(s->xCboPosition), (QStringList{"가", "Member"}));
    QCOMPARE(s->mappingName(), QStringLiteral("가"));
}

void TestMappingWindows::saveRefusesPathNames_data()
{
    QTest::addColumn<QString>("name");
    // The mapping folder lies two levels below the program's home, so this name would lead to a
    // file in the 옵션 folder there. The test checks that very path after the refusal.
    QTest::newRow("climbing") << "../../옵션/Env70";
    QTest::newRow("separator") << "a/b";
    QTest::newRow("reserved") << "a:b";
    QTest::newRow("control") << "a\rb";
}

void TestMappingWindows::saveRefusesPathNames()
{
    QFETCH(QString, name);
    DialogAnswers answers;
    answers.type(name);
    DbfWindow d(2, 2);
    MappingScreen *s = d.w->screen;
    const QString before = s->currentMappingFile();
    QTest::mouseClick(s->xCmdPosSave, Qt::LeftButton);
    // The first prompt asks for the name and the second tells why it was refused. There is no
    // third, so the name is not asked for again.
    QCOMPARE(answers.prompts.size(), 2);
    QCOMPARE(answers.prompts[1], mappingNameProblem(name));
    QCOMPARE(listed(s->xCboPosition), QStringList{QStringLiteral("Member")});
    QCOMPARE(s->currentMappingFile(), before);
    QVERIFY(!QFileInfo::exists(d.p.home() + QStringLiteral("옵션/Env70.mse")));
    QCOMPARE(savedMappingNames(mappingFolder(d.p.home())), QStringList());
}

void TestMappingWindows::saveCancelled()
{
    DialogAnswers answers;
    answers.type(QString());
    DbfWindow d(2, 2);
    QTest::mouseClick(d.w->screen->xCmdPosSave, Qt::LeftButton);
    // Just the question for the name: a cancelled save gives no message, unlike a refused name,
    // which adds a second prompt.
    QCOMPARE(answers.prompts.size(), 1);
    QCOMPARE(savedMappingNames(mappingFolder(d.p.home())), QStringList());
    QCOMPARE(listed(d.w->screen->xCboPosition), QStringList{QStringLiteral("Member")});
}

// A mapping that cannot be written is reported; the list and the current mapping file stay as they were.
void TestMappingWindows::saveFailureKeepsList()
{
    DialogAnswers answers;
    answers.type(QStringLiteral("새것"));
    // A plain file takes the place of the mapping folder, so the folder cannot be made and every
    // write below it fails. The window must still open, and the failure shows only on saving.
    DbfWindow d(2, 2, [](TempProgram &p) { p.writeFile(QStringLiteral("인쇄폼저장/엑셀결합위치"), "not a folder"); });
    MappingScreen *s = d.w->screen;
    const QString before = s->currentMappingFile();
    QTest::mouseClick(s->xCmdPosSave, Qt::LeftButton);
    QCOMPARE(answers.prompts.size(), 2);
    QVERIFY2(answers.prompts[1].contains(QStringLiteral("새것.mse")), qPrintable(answers.prompts[1]));
    QCOMPARE(listed(s->xCboPosition), QStringList{QStringLiteral("Member")});
    QCOMPARE(s->currentMappingFile(), before);
}

void TestMappingWindows::boxesFollowCaptions()
{
    TempProgram p;
    members::Captions captions = members::defaultCaptions();
    captions[1] = QStringLiteral("회원 이름");
    captions[6] = QStringLiteral("집 주소");
    frmGetExcel w(p.state, captions, {}, sheetOf(2, 2));
    for (QComboBox *box : w.screen->cboField) {
        QCOMPARE(box->itemText(2), QStringLiteral("회원 이름"));
        // Caption 1 is entry 2, but caption 6 supplies the text of entry 8, not 7. A choice number
        // is therefore not simply the caption's index plus one, and code must not convert between
        // them that way.
        QCOMPARE(box->itemText(8), QStringLiteral("집 주소 #2"));
        QCOMPARE(box->itemText(9), QStringLiteral("집주소-우편번호"));
        // The list is wide enough for its longest caption, however narrow the box.
        int widest = 0;
        for (int i = 0; i < box->count(); ++i)
            widest = qMax(widest, box->view()->fontMetrics().horizontalAdvance(box->itemText(i)));
        QVERIFY2(box->view()->minimumWidth() > widest,
                 qPrintable(QStringLiteral("%1 <= %2").arg(box->view()->minimumWidth()).arg(widest)));
        QVERIFY(box->view()->minimumWidth() > box->width());
    }

    // The closed box shows the chosen caption whole too: a caption wider than its field is drawn smaller, a short one
    // in the window's face.
    auto *box = dynamic_cast<FittedComboBox *>(w.screen->cboField.first());
    QVERIFY(box);
    bool someTooWide = false;
    for (int i = 0; i < box->count(); ++i) {
        box->setCurrentIndex(i);
        const QString text = box->itemText(i);
        const int room = box->labelRoom().width() - 4;
        // Measured in the box's normal font. It records that at least one caption really needs
        // shrinking; without it the loop would pass even if no caption were ever too wide.
        someTooWide = someTooWide || QFontMetrics(box->font()).horizontalAdvance(text) > room;
        QVERIFY2(QFontMetrics(box->labelFont()).horizontalAdvance(text) <= room, qPrintable(text));
    }
    QVERIFY(someTooWide);
    // Entry 2 is the short caption set above, so it must keep the full size. This also shows that
    // the smaller font of an earlier entry does not stick.
    box->setCurrentIndex(2);
    QCOMPARE(box->labelFont().pointSizeF(), box->font().pointSizeF());
}

void TestMappingWindows::dbfImportGetsMapping_data()
{
    QTest::addColumn<bool>("done");
    QTest::newRow("import done: the window closes") << true;
    QTest::newRow("import refused: the window stays") << false;
}

void TestMappingWindows::dbfImportGetsMapping()
{
    QFETCH(bool, done);
    DbfWindow d(3, 2);
    d.w->show();
    d.w->screen->cboField[0]->setCurrentIndex(2);
    // The middle box is left alone, and its 0 must still be handed over: choices has one entry per
    // column, so leaving it out would move the memo field to column 2.
    d.w->screen->cboField[2]->setCurrentIndex(kMemo1Choice);
    d.w->Option1[1]->setChecked(true);
    QList<FieldMapping> handed;
    // Stands in for the real import, so the click only shows what is handed over. The returned
    // value decides whether the window closes: true accepts the dialog, false leaves it open for
    // another try.
    d.w->runImport = [&](const FieldMapping &m) {
        handed << m;
        return done;
    };
    QTest::mouseClick(d.w->cmdGet[0], Qt::LeftButton);
    QCOMPARE(handed.size(), 1);
    QCOMPARE(handed[0].choices, (QList<int>{2, 0, kMemo1Choice}));
    QVERIFY(handed[0].homeDelivery);
    QVERIFY(handed[0].group.isEmpty());
    QCOMPARE(d.w->isVisible(), !done);
    if (done)
        QCOMPARE(d.w->result(), int(QDialog::Accepted));
}

void TestMappingWindows::excelImportGetsGroupAndDelivery_data()
{
    QTest::addColumn<QString>("typed");   // "" leaves the box as it opened
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("home");
    // The box opens on the kNoGroup text, which must reach the import as an empty group and not as
    // a group of that name.
    QTest::newRow("no group given") << "" << "" << false;
    QTest::newRow("group from the list") << "2기" << "2기" << true;
    QTest::newRow("typed group") << "새 모임" << "새 모임" << false;
}

void TestMappingWindows::excelImportGetsGroupAndDelivery()
{
    QFETCH(QString, typed);
    QFETCH(QString, group);
    QFETCH(bool, home);
    TempProgram p;
    frmGetExcel w(p.state, members::defaultCaptions(), {QStringLiteral("1기"), QStringLiteral("2기")}, sheetOf(2, 3));
    if (!typed.isEmpty())
        w.xCboGroup->setEditText(typed);
    w.Option1[home ? 1 : 0]->setChecked(true);
    w.screen->cboField[1]->setCurrentIndex(20);
    std::optional<FieldMapping> handed;
    w.runImport = [&](const FieldMapping &m) {
        handed = m;
        return true;
    };
    w.show();
    QTest::mouseClick(w.cmdGet[0], Qt::LeftButton);
    // Stops the test here if the import was not called, before the optional is read below.
    QVERIFY(handed);
    QCOMPARE(handed->choices, (QList<int>{0, 20}));
    QCOMPARE(handed->group, group);
    QCOMPARE(handed->homeDelivery, home);
    QVERIFY(!w.isVisible());
}

// After a merge the picked entry's file holds the choices on screen, and the pointer the list's text.
void TestMappingWindows::mergeRemembersMapping()
{
    DbfWindow d(3, 2, [](TempProgram &p) {
        writeMapping(p, QStringLiteral("가"), {1, 1, 1});
        writeMapping(p, QStringLiteral("나,다"), {2, 2, 2});
    });
    MappingScreen *s = d.w->screen;
    pick(s, 1);
    // Changed on screen only, after the mapping was picked, so the file still holds 2, 2, 2 until
    // the merge is remembered.
    s->cboField[2]->setCurrentIndex(kDeliveryChoice);
    // Called directly, so no import has to run. It writes two things: the choices into the picked
    // entry's file and the entry's name into the pointer file.
    d.w->rememberMapping();
    QCOMPARE(readMappingFile(mappingFilePath(d.p.home(), QStringLiteral("나,다"))).value_or(QList<int>()),
             (QList<int>{2, 2, kDeliveryChoice}));
    QCOMPARE(readMappingFile(mappingFilePath(d.p.home(), QStringLiteral("가"))).value_or(QList<int>()),
             (QList<int>{1, 1, 1}));
    QCOMPARE(readPointerName(pointerFilePath(d.p.home())).value_or(QString()), QStringLiteral("나,다"));

    // The next opening shows the same mapping.
    auto source = importsrc::memorySource({table(3, 2)});
    // Built on the same program folder while the first window still exists, so what it shows can
    // only come from the two files just written.
    frmGetDbf again(d.p.state, members::defaultCaptions(), *source, QStringLiteral("회원"));
    QCOMPARE(again.screen->mappingName(), QStringLiteral("나,다"));
    QCOMPARE(again.screen->choices(), (QList<int>{2, 2, kDeliveryChoice}));
}

void TestMappingWindows::closeButton()
{
    DbfWindow d(2, 2);
    // Set beforehand so that the check below proves that closing the window clears the flag, not
    // merely that it was never set.
    d.p.state.gbBusy = true;
    bool ran = false;
    // The single = is meant: it notes the call and returns true in one expression.
    d.w->runImport = [&](const FieldMapping &) { return ran = true; };
    d.w->show();
    QTest::mouseClick(d.w->cmdGet[1], Qt::LeftButton);
    QVERIFY(!ran);
    QVERIFY(!d.p.state.gbBusy);
    QVERIFY(!d.w->isVisible());
    QCOMPARE(d.w->result(), int(QDialog::Rejected));
}

void TestMappingWindows::rowCounter()
{
    DbfWindow d(2, 250);
    // The counter gives the current row, counted from one, and the total. Moving to model row 41
    // must therefore show 42.
    QCOMPARE(d.w->gLblCount->text(), QStringLiteral("1/250"));
    d.w->DBGrid1->setCurrentIndex(d.w->DBGrid1->model()->index(41, 1));
    QCOMPARE(d.w->gLblCount->text(), QStringLiteral("42/250"));
}

void TestMappingWindows::scrollingKeepsBoxesOverColumns_data()
{
    QTest::addColumn<bool>("excel");
    QTest::addColumn<int>("columns");
    QTest::newRow("dbf, 8 columns") << false << 8;
    QTest::newRow("dbf, 72 columns") << false << 72;
    QTest::newRow("excel, 72 columns") << true << 72;
}

// Wherever the bar stands, every box lies over its own grid column; at the bar's end the last box is in view.
void TestMappingWindows::scrollingKeepsBoxesOverColumns()
{
    QFETCH(bool, excel);
    QFETCH(int, columns);
    TempProgram p;
    auto source = importsrc::memorySource({table(columns, 3)});
    std::unique_ptr<MappingWindow> w;
    QTableView *grid = nullptr;
    // The two windows name their grid differently, so it is taken from the concrete type before
    // the base pointer takes over ownership.
    if (excel) {
        auto *e = new frmGetExcel(p.state, members::defaultCaptions(), {}, sheetOf(columns, 3));
        grid = e->xGrdKyoY;
        w.reset(e);
    } else {
        auto *d = new frmGetDbf(p.state, members::defaultCaptions(), *source, QStringLiteral("회원"));
        grid = d->DBGrid1;
        w.reset(d);
    }
    w->show();
    MappingScreen *s = w->screen;
    QScrollBar *bar = s->HScroll1;
    // Even 8 columns must be wider than the view; with a maximum of 0 the three bar positions
    // below would be one and the same.
    QVERIFY(bar->maximum() > 0);
    // An arrow click steps a column.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The step is worked out by columnStepValue and capped at the bar's end, since a column may be
    // wider than what is left to scroll.
    QCOMPARE(bar->value(), qMin(bar->maximum(), transfer::columnStepValue(0, 1, bar->maximum())));
    // Qt's default single step is 1, so a larger value shows that the column step has been put in
    // its place.
    QVERIFY(bar->value() > 1);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(bar->value(), 0);
    // The bar is left at its maximum by the last pass, and the checks on the last box after the
    // loop rely on that.
    for (const int value : {0, bar->maximum() / 2, bar->maximum()}) {
        bar->setValue(value);
        for (int i = 0; i < columns; ++i) {
            QComboBox *box = s->cboField[i];
            const int boxLeft = box->mapTo(s->PicFloorOrg, QPoint(0, 0)).x();
            // The section's position already includes the grid's own scrolling. Mapping both it
            // and the box to PicFloorOrg gives one coordinate system, so the comparison catches a
            // grid and boxes that scroll by different amounts.
            const int columnLeft =
                grid->viewport()->mapTo(s->PicFloorOrg, QPoint(grid->horizontalHeader()->sectionViewportPosition(i), 0)).x();
            const int columnRight = columnLeft + grid->horizontalHeader()->sectionSize(i);
            QVERIFY2(boxLeft >= columnLeft && boxLeft + box->width() <= columnRight,
                     qPrintable(QStringLiteral("box %1 at %2, column %3..%4").arg(i).arg(boxLeft).arg(columnLeft).arg(columnRight)));
        }
    }
    QComboBox *last = s->cboField.last();
    const int lastRight = last->mapTo(s->PicFloorOrg, QPoint(last->width(), 0)).x();
    QVERIFY2(lastRight <= s->PicFloorOrg->width(), qPrintable(QString::number(lastRight)));
    QVERIFY(last->mapTo(s->PicFloorOrg, QPoint(0, 0)).x() >= 0);
}

void TestMappingWindows::keyboardBringsBoxIntoView()
{
    DbfWindow d(30, 2);
    d.w->show();
    d.w->activateWindow();
    // Focus events reach a box only in an active window, and it is the focus that must move the
    // bar here.
    QVERIFY(QTest::qWaitForWindowActive(d.w.get()));
    MappingScreen *s = d.w->screen;
    QComboBox *far = s->cboField[20];
    // The bar is not touched by the test: box 20 of 30 must be brought fully into view by the
    // focus alone, and going back to box 0 must return the bar to its start.
    far->setFocus(Qt::TabFocusReason);
    const int left = far->mapTo(s->PicFloorOrg, QPoint(0, 0)).x();
    QVERIFY2(left >= 0 && left + far->width() <= s->PicFloorOrg->width(), qPrintable(QString::number(left)));
    s->cboField[0]->setFocus(Qt::BacktabFocusReason);
    QCOMPARE(s->HScroll1->value(), 0);
}

// A dBASE table says which code page it was read in under the window's own controls; choosing another one asks
// for that reading and closes the window. A table without a code page shows neither.
void TestMappingWindows::dbfSaysItsCodePage()
{
    TempProgram p;
    const QString path = QStringLiteral(DONGMUN_FIXTURES "/dbf/utf8_libreoffice.dbf");
    auto dbf = importsrc::openSource(path, importsrc::SourceKind::Dbase);
    frmGetDbf w(p.state, members::defaultCaptions(), *dbf, QStringLiteral("utf8_libreoffice"));
    QVERIFY(w.hasData());
    QVERIFY(w.lblPage && w.cboPage);
    QCOMPARE(w.lblPage->text(), QStringLiteral("문자 코드: UTF-8 (자동 판별)"));
    QCOMPARE(w.cboPage->currentText(), QStringLiteral("자동"));
    QCOMPARE(w.DBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("김민수"));
    std::optional<importsrc::TextPage> asked;
    // Catches the request instead of reading the file again. The window only passes on the chosen
    // page and closes; opening the source anew is left to whoever set the callback.
    w.rereadAs = [&](importsrc::TextPage page) { asked = page; };
    w.show();
    // The row sits under the window's buttons, inside the window.
    QVERIFY(w.cboPage->geometry().top() > w.cmdGet[0]->geometry().bottom());
    QVERIFY(w.cboPage->geometry().bottom() <= w.height());
    // Entry 0 is the one already shown, so picking it again must neither ask for a new reading nor
    // close the window.
    emit w.cboPage->activated(0);   // the reading it has: nothing asked
    QVERIFY(!asked);
    QVERIFY(w.isVisible());
    // The index is set first and the signal sent by hand, as in pick(), because setCurrentIndex
    // alone does not count as the user's choice.
    w.cboPage->setCurrentIndex(1);
    emit w.cboPage->activated(1);
    QCOMPARE(asked, std::optional(importsrc::TextPage::Cp949));
    QVERIFY(!w.isVisible());

    // Read as the user chose: the choice shows as chosen.
    auto chosen = importsrc::openSource(path, importsrc::SourceKind::Dbase, {}, importsrc::TextPage::Cp949);
    frmGetDbf again(p.state, members::defaultCaptions(), *chosen, QStringLiteral("utf8_libreoffice"));
    // The same file now names the page with a note that it was chosen by hand, so the label tells
    // a detected page from a chosen one.
    QCOMPARE(again.lblPage->text(), QStringLiteral("문자 코드: CP949 (직접 선택)"));
    QCOMPARE(again.cboPage->currentText(), QStringLiteral("CP949"));

    auto memory = importsrc::memorySource({table(3, 2)});
    frmGetDbf plain(p.state, members::defaultCaptions(), *memory, QStringLiteral("회원"));
    // For a source without a code page both pointers are null rather than the controls hidden, so
    // code using them must test them first.
    QVERIFY(!plain.lblPage && !plain.cboPage);
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMappingWindows)
#include "tst_mapping_windows.moc"
