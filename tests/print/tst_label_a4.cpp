/*
 * Checks A4 label printing against fixed numbers: the sheet table, the settings kept in option
 * files, the on-screen preview of one label and the place of its barcode. Settings go through load
 * and save in a temporary program folder, so the tests compare the exact text of the files as well
 * as the values read back. The preview goes from measures and print environment through
 * labelPreview, then through applyLinePositions, which lays stored places over the computed ones.
 * Millimetres become twips at 56.7 each, and most preview tests use a made-up text measure so that
 * sizes come out as round numbers.
 */
#include "print/label_a4.h"

#include "platform/app_error.h"
#include "platform/codec.h"
#include "platform/option_file.h"
#include "print/envelope_parts.h"
#include "support/temp_program.h"

#include <QtTest>

// Lets BoxPlace be a test data column, as barcodePlacePerSheet_data uses it. The macro has to
// stand at global scope, hence the qualified name ahead of the using directive.
Q_DECLARE_METATYPE(print::BoxPlace)

using namespace print;

namespace {

// A measure with round numbers: every character 100 twips wide, a line 10 twips per point high.
QSizeF fakeMeasure(const QString &text, double pointSize) { return {100.0 * text.size(), 10 * pointSize}; }

// Decodes the whole option file from ANSI and leaves line ends and blanks alone, so a comparison
// also pins the CRLFs and the blanks around stored numbers.
QString optionText(const TempProgram &p, const QString &name)
{
    return codec::fromAnsi(p.readFile(QStringLiteral("옵션/") + name));
}

// Writes the text exactly as given: callers supply each CRLF themselves, and can so build files
// that are short or hold nonsense.
void writeOption(const TempProgram &p, const QString &name, const QString &text)
{
    p.writeFile(QStringLiteral("옵션/") + name, codec::toAnsi(text));
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data runs first and fills a table,
// and the slot of the same name then runs once per row, fetching columns by name. The class has no
// members, so a slot can rely only on what it sets up itself, and each test that touches files
// makes its own TempProgram.
class TestLabelA4 : public QObject {
    Q_OBJECT
private slots:
    // A, B and D are held as text because that is how the measures are kept and compared. A
    // follows from the others: it is half of what the rows leave of A4's 297 mm. For layout 1, 4 x
    // 67.7 = 270.8 leaves 26.2, so A is 13.1. A new or changed row has to keep to this. C has no
    // column, since the test expects 6 for each layout.
    void layoutTable_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("d");
        QTest::addColumn<int>("fontSize");
        QTest::newRow("1") << 1 << 4 << 2 << "13.1" << "67.7" << "102" << 12;
        QTest::newRow("2") << 2 << 5 << 2 << "18.5" << "52" << "102" << 12;
        QTest::newRow("3") << 3 << 4 << 3 << "8.5" << "70" << "66.7" << 10;
        QTest::newRow("4") << 4 << 7 << 2 << "15.15" << "38.1" << "102" << 12;
        QTest::newRow("5") << 5 << 8 << 2 << "12.9" << "33.9" << "102" << 12;
        QTest::newRow("6") << 6 << 6 << 3 << "20.1" << "42.8" << "66.7" << 10;
        QTest::newRow("7") << 7 << 7 << 3 << "15.15" << "38.1" << "66.7" << 10;
        QTest::newRow("8") << 8 << 8 << 3 << "12.5" << "34" << "66.7" << 10;
        QTest::newRow("9") << 9 << 9 << 2 << "13.5" << "30" << "102" << 9;
        QTest::newRow("10") << 10 << 9 << 3 << "13.5" << "30" << "66.7" << 10;
        QTest::newRow("11") << 11 << 10 << 4 << "14" << "26.9" << "50" << 8;
    }
    void layoutTable()
    {
        QFETCH(int, layout);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, d);
        QFETCH(int, fontSize);
        const LabelA4Layout &l = labelA4Layout(layout);
        QCOMPARE(l.rows, rows);
        QCOMPARE(l.columns, columns);
        QCOMPARE(l.labels(), rows * columns);
        QCOMPARE(l.fontSize, fontSize);
        const LabelA4Measures m = labelA4Defaults(layout);
        QCOMPARE(m.a, a);   // 15 significant digits: 13.1, never 13.099999999999994
        QCOMPARE(m.b, b);
        QCOMPARE(m.c, QStringLiteral("6"));
        QCOMPARE(m.d, d);
        // The list starts with a heading at index 0, so a layout number serves as the list index
        // without any offset.
        QVERIFY(labelA4ListTexts().at(layout).contains(QStringLiteral("%1줄 %2칸").arg(rows).arg(columns)));
        // What the print preview's size boxes 0 to 3 follow: line boxes 0 and 2 at f, the name line one more,
        // the zip line two more.
        QCOMPARE(labelSizeBoxSizes(layout),
                 (std::array<double, 4>{double(fontSize), double(fontSize), fontSize + 1.0, fontSize + 2.0}));
    }

    // Twelve texts are one heading and eleven layouts. The sizes shown are those of the label
    // itself, not the steps between labels: layout 1 shows 99.1 mm where its D is 102, and layout
    // 11 shows 47 where D is 50.
    void listsAndNames()
    {
        const QStringList texts = labelA4ListTexts();
        QCOMPARE(texts.size(), 12);
        QCOMPARE(texts.first(), QStringLiteral("줄수 칸수 가로   세로"));
        QCOMPARE(texts.at(1), QStringLiteral(" 4줄 2칸  99.1mm * 67.7mm"));
        QCOMPARE(texts.at(11), QStringLiteral("10줄 4칸  47mm * 26.9mm"));
        const QStringList colours = labelA4ColourNames();
        QCOMPARE(colours.size(), 16);
        QCOMPARE(colours.at(0), QStringLiteral("검정"));
        QCOMPARE(colours.at(4), QStringLiteral("빨강"));
        QCOMPARE(colours.at(15), QStringLiteral("밝은흰색"));
        // A typed B gives its own A; text that is no number reads 0.
        QCOMPARE(labelA4TopMargin(4, QStringLiteral("70")), QStringLiteral("8.5"));
        // The first argument counts rows and is not a layout number: 4 x 70 = 280 leaves 17 of 297
        // mm, half of which is 8.5. With B read as 0 nothing is taken off, and half of 297 is
        // 148.5.
        QCOMPARE(labelA4TopMargin(4, QStringLiteral("abc")), QStringLiteral("148.5"));
    }

    // Row and column count from 0, row first. For row 3, column 1 of layout 1 the top is 3 x 67.7
    // + 13.1 = 216.2 mm and the left is 102 + 6 = 108 mm, both then scaled by s.
    void miniature()
    {
        const LabelA4Measures m = labelA4Defaults(1);
        const double s = 56.7 / 2.47;
        const QRectF first = labelA4Miniature(m, 0, 0);
        QCOMPARE(first.top(), 13.1 * s);
        QCOMPARE(first.left(), 6 * s);
        QCOMPARE(first.height(), 67.7 * s);
        QCOMPARE(first.width(), 102 * s);
        const QRectF last = labelA4Miniature(m, 3, 1);   // the labels touch: B and D are the steps
        QCOMPARE(last.top(), (3 * 67.7 + 13.1) * s);
        QCOMPARE(last.left(), (102 + 6) * s);
    }

    // Measures and sheet count stay as the user typed them and become numbers only in the
    // accessors. A leading blank and trailing text such as "mm" or "장" are passed over, and text
    // with no number at its start gives 0.
    void settingsNumbers()
    {
        LabelA4Settings s;
        s.layout = 11;
        s.measures = {QStringLiteral(" 20mm"), QStringLiteral("26.9"), QStringLiteral("x"), QStringLiteral("50")};
        s.sheets = QStringLiteral("3장");
        // Boxes are stored in twips, left first. boxMm divides by 56.7, so 240 and 1740 come back
        // as about 4.23 and 30.69 mm.
        s.boxes[6] = {240, 1740};
        QCOMPARE(s.topMargin(), 20.0);
        QCOMPARE(s.labelHeight(), 26.9);
        QCOMPARE(s.leftMargin(), 0.0);
        QCOMPARE(s.labelWidth(), 50.0);
        QCOMPARE(s.sheetCount(), 3);
        // Layout 11 has 10 rows of 4 labels. The count comes from the layout alone, whatever the
        // typed measures say.
        QCOMPARE(s.labelsPerSheet(), 40);
        QCOMPARE(s.boxMm(6), QPointF(240 / 56.7, 1740 / 56.7));
    }

    // Loading is not a pure read: where the files are missing it writes them with defaults, which
    // is why they can be checked here without any save.
    void firstOpeningMakesTheDefaultFiles()
    {
        TempProgram p;
        const LabelA4Opening o = loadLabelA4(p.home());
        QCOMPARE(o.settings.layout, 4);
        QCOMPARE(o.positionsFile, 4);
        // The missing measure file's defaults, not layout 4's own.
        QCOMPARE(o.settings.measures, LabelA4Measures());
        QCOMPARE(o.settings.measures.a, QStringLiteral("15.1"));
        QCOMPARE(o.settings.measures.b, QStringLiteral("38"));
        QCOMPARE(o.settings.phrase, LabelA4Phrase());
        QCOMPARE(o.settings.phrase.text, QStringLiteral("안내문구"));
        QCOMPARE(optionText(p, QStringLiteral("lblKind.brv")), QStringLiteral("4\r\n"));
        // One measure per line in the order A, B, C, D. Layout 4's own table row would give 15.15
        // and 38.1, so this text also shows which of the two defaults was written.
        QCOMPARE(optionText(p, QStringLiteral("lblA44.brv")), QStringLiteral("15.1\r\n38\r\n6\r\n102\r\n"));
        // The lines run from the on switch through the phrase and its settings to the size on line
        // five and the colour index on line six. The switch and the colour are written with a
        // blank on either side, the text fields without.
        QCOMPARE(optionText(p, QStringLiteral("AddA4Word.brv")),
                 QStringLiteral(" 0 \r\n안내문구\r\n1\r\n1\r\n10\r\n 0 \r\n"));
    }

    // Layouts 1 to 11 and colours 0 to 15 are taken as stored. Whatever falls outside, or is no
    // number, becomes layout 4 and colour 0 rather than the nearest valid value: 12 gives 4, not
    // 11.
    void storedNumbers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("colourIndex");
        QTest::newRow("layout 7") << "7" << "3" << 7 << 3;
        QTest::newRow("with blanks") << " 11 " << "15" << 11 << 15;
        // Zero means different things in the two files: as a layout it is the heading row and
        // opens as 1, as a colour it is the valid first entry.
        QTest::newRow("heading row") << "0" << "0" << 1 << 0;
        QTest::newRow("past the list") << "12" << "16" << 4 << 0;
        QTest::newRow("negative") << "-1" << "-1" << 4 << 0;
        // A colour's name is not looked up. "빨강" is entry 4 of the colour list, yet as text
        // without a number it reads as 0.
        QTest::newRow("no number") << "abc" << "빨강" << 4 << 0;
        QTest::newRow("empty") << "" << "" << 4 << 0;
    }
    void storedNumbers()
    {
        QFETCH(QString, kind);
        QFETCH(QString, colour);
        TempProgram p;
        writeOption(p, QStringLiteral("lblKind.brv"), kind + QStringLiteral("\r\n"));
        writeOption(p, QStringLiteral("AddA4Word.brv"),
                    QStringLiteral("1\r\n문구\r\n2\r\n3\r\n11\r\n") + colour + QStringLiteral("\r\n"));
        const LabelA4Opening o = loadLabelA4(p.home());
        QTEST(o.settings.layout, "layout");
        QTEST(o.settings.phrase.colour, "colourIndex");
        // The lines around the colour are good, so these two checks show that a bad colour index
        // costs only the colour and not the rest of the phrase.
        QVERIFY(o.settings.phrase.on);
        QCOMPARE(o.settings.phrase.size, QStringLiteral("11"));
    }

    // Older versions stored the heading row as layout 0 with files of their own; they open as layout 1, which
    // is what the list showed, and are stored as layout 1.
    void headingRowStoredAsOne_data()
    {
        QTest::addColumn<bool>("legacyFiles");
        QTest::newRow("layout-0 files") << true;
        QTest::newRow("none") << false;
    }
    // The two measure files differ in A, 20 against 11, so the loaded A tells which one was read.
    // positionsFile says which positions file goes with the settings: 0 while the layout-0 files
    // exist, otherwise 1, although the layout itself is 1 in both cases.
    void headingRowStoredAsOne()
    {
        QFETCH(bool, legacyFiles);
        TempProgram p;
        writeOption(p, QStringLiteral("lblKind.brv"), QStringLiteral("0\r\n"));
        writeOption(p, QStringLiteral("lblA41.brv"), QStringLiteral("11\r\n67.7\r\n6\r\n102\r\n"));
        if (legacyFiles) {
            writeOption(p, QStringLiteral("lblA40.brv"), QStringLiteral("20\r\n67.7\r\n7\r\n101\r\n"));
            writeOption(p, QStringLiteral("lblA4Pos0.brv"), QStringLiteral("1\r\n2\r\n"));
        }
        LabelA4Opening o = loadLabelA4(p.home());
        QCOMPARE(o.settings.layout, 1);
        QCOMPARE(o.settings.measures.a, legacyFiles ? QStringLiteral("20") : QStringLiteral("11"));
        QCOMPARE(o.positionsFile, legacyFiles ? 0 : 1);

        // Saving goes by settings.layout, so measures that came from lblA40.brv land in lblA41.brv
        // and the positions in lblA4Pos1.brv. The load at the end then has to find the same
        // measures under layout 1.
        saveLabelA4(p.home(), o.settings, PrintEnvironment());
        QCOMPARE(optionText(p, QStringLiteral("lblKind.brv")), QStringLiteral("1\r\n"));
        QCOMPARE(optionText(p, QStringLiteral("lblA41.brv")).section(QStringLiteral("\r\n"), 0, 0),
                 o.settings.measures.a);
        QVERIFY(QFileInfo::exists(p.home() + QStringLiteral("옵션/lblA4Pos1.brv")));
        QCOMPARE(loadLabelA4(p.home()).settings.measures, o.settings.measures);
    }

    void unloadWritesEveryFile()
    {
        TempProgram p;
        LabelA4Settings s;
        s.layout = 6;
        s.measures = {QStringLiteral("20"), QStringLiteral("42.8"), QStringLiteral("6"), QStringLiteral("66.7")};
        // Commas and quotes would break a phrase stored as comma-separated fields, so this text
        // would come back changed if the file format were ever switched to that.
        s.phrase = {true, QStringLiteral("\"축\" 졸업, 2024"), QStringLiteral("2"), QStringLiteral("3"),
                    QStringLiteral("9"), 12};
        // Every box gets its own left and top, so a swapped pair or a box written in the wrong row
        // shows up. The half in the top also proves that saving does not round.
        for (int k = 0; k < 7; ++k)
            s.boxes[k] = {100.0 + k, 200.5 + k};
        PrintEnvironment env;
        env.gsHonorific = QStringLiteral(" 님");
        saveLabelA4(p.home(), s, env);

        QCOMPARE(optionText(p, QStringLiteral("lblKind.brv")), QStringLiteral("6\r\n"));
        // The barcode box's place is kept beside the sheet's measures.
        QCOMPARE(optionText(p, QStringLiteral("lblA46.brv")),
                 QStringLiteral("20\r\n42.8\r\n6\r\n66.7\r\n 106 \r\n 206.5 \r\n"));
        // Boxes 0 to 5 make twelve lines, left before top for each box. Box 6, the barcode, is not
        // among them. The join puts CRLF only between lines, so the last one is added by hand.
        QStringList pos;
        for (int k = 0; k < 6; ++k)
            pos << QStringLiteral(" %1 ").arg(100 + k) << QStringLiteral(" %1 ").arg(200.5 + k);
        QCOMPARE(optionText(p, QStringLiteral("lblA4Pos6.brv")), pos.join(QStringLiteral("\r\n")) + "\r\n");
        // The print environment is saved in the same call. Only the first line, the honorific with
        // its leading blank, is checked here.
        QCOMPARE(optionText(p, QStringLiteral("Env70.brv")).section(QStringLiteral("\r\n"), 0, 0),
                 QStringLiteral(" 님"));
        QVERIFY(!QFileInfo::exists(p.home() + QStringLiteral("옵션/A4BarJulPos.brv")));   // one file no more

        const LabelA4Opening o = loadLabelA4(p.home());
        QCOMPARE(o.settings.layout, 6);
        QCOMPARE(o.settings.measures, s.measures);
        QCOMPARE(o.settings.phrase, s.phrase);   // commas and quotes survive: the phrase is a whole line

    }

    void aFailedWriteIsReported()
    {
        TempProgram p;
        p.writeFile(QStringLiteral("옵션/lblA44.brv/blocker"), "x");   // a folder where the file should be
        // Untouched settings carry layout 4, so lblA44.brv is the very file this save has to write
        // and cannot.
        LabelA4Settings s;
        // The error has to reach the caller, but only after the remaining files have been tried;
        // throwing at the first failure would break the checks below.
        QVERIFY_THROWS_EXCEPTION(AppError, saveLabelA4(p.home(), s, PrintEnvironment()));
        // The files after it were still written.
        QCOMPARE(optionText(p, QStringLiteral("lblKind.brv")), QStringLiteral("4\r\n"));
        QVERIFY(QFileInfo::exists(p.home() + QStringLiteral("옵션/AddA4Word.brv")));
    }

    // A line count of 0, 1 or 2 shows two, three or four address boxes, while the name and zip
    // boxes show regardless. With field 1 in the name box, titleIncl 0 adds the title, after the
    // name when titlePos is 1 and before it when 0; titleIncl 1 leaves the name alone. Field 9
    // reads "회사/부서" in the first box but "회사부서" in the third and fourth.
    void previewTexts_data()
    {
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<QList<int>>("fields");
        QTest::addColumn<int>("titleIncl");
        QTest::addColumn<int>("titlePos");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<bool>>("shown");
        const QList<int> defaults{3, 4, 9, 18, 1, 5};
        QTest::newRow("defaults") << 1 << defaults << 0 << 1
                                  << QStringList{"주소", "주소 #2", "회사부서", "그룹2", "성명 & 직책", "우편번호"}
                                  << QList<bool>{true, true, true, false, true, true};
        QTest::newRow("home address, four lines")
            << 2 << QList<int>{6, 7, 9, 9, 1, 8} << 0 << 0
            << QStringList{"주소", "주소 #2", "회사부서", "회사부서", "직책 & 성명", "우편번호"}
            << QList<bool>{true, true, true, true, true, true};
        QTest::newRow("title left out") << 0 << QList<int>{9, 3, -1, 18, 1, 5} << 1 << 0
                                        << QStringList{"회사/부서", "주소", "주소", "그룹2", "성명", "우편번호"}
                                        << QList<bool>{true, true, false, false, true, true};
        // A field that has no label takes over the text of the box before it: 34 repeats box 0, -1
        // repeats box 2 and 40 repeats box 4. Field 2 in the name box gives the title alone, even
        // with titleIncl at 0.
        QTest::newRow("fields without labels keep the text")
            << 1 << QList<int>{15, 34, 12, -1, 2, 40} << 0 << 1
            << QStringList{"홈페이지", "홈페이지", "팩스", "팩스", "직책", "직책"}
            << QList<bool>{true, true, true, false, true, true};
    }
    void previewTexts()
    {
        QFETCH(int, lineCount);
        QFETCH(QList<int>, fields);
        QFETCH(int, titleIncl);
        QFETCH(int, titlePos);
        QFETCH(QStringList, texts);
        QFETCH(QList<bool>, shown);
        PrintEnvironment env;
        env.giLineCount = lineCount;
        env.giTitleIncl = titleIncl;
        env.giTitlePos = titlePos;
        for (int k = 0; k < 6; ++k)
            env.giLineField[k] = fields[k];
        // The size is layout 4's D and B in twips: 102 x 56.7 = 5783.4 and 38.1 x 56.7 = 2160.27.
        // Each row starts from a new design, so nothing carries over from the row before.
        const LabelPreview p = labelPreview(4, {5783.4, 2160.27}, env, members::defaultCaptions(),
                                            labelPreviewDesign(), fakeMeasure);
        for (int k = 0; k < 6; ++k) {
            QCOMPARE(p.lines[k].text, texts[k]);
            QCOMPARE(p.lines[k].visible, shown[k]);
        }
    }

    // Layout 1 with the default address settings: sizes and places from the measure.
    void previewDefaultPlaces()
    {
        // In twips w is 5783.4, h is 3838.59 and the margin m is 170.1. The lines below are spaced
        // in sevenths of h, about 548.4 each.
        const double w = 102 * 56.7, h = 67.7 * 56.7, m = 3 * 56.7;
        const LabelPreview p
            = labelPreview(1, {w, h}, PrintEnvironment(), members::defaultCaptions(), labelPreviewDesign(), fakeMeasure);
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(p.lines[k].fontSize, 12.0);
            QCOMPARE(p.lines[k].width, w / 2);
            QCOMPARE(p.lines[k].height, 120.0 + 30);
        }
        QCOMPARE(p.lines[4].fontSize, 13.0);
        QCOMPARE(p.lines[4].height, 120.0 + 30);   // measured at the lines' size
        QCOMPARE(p.lines[5].fontSize, 14.0);
        // The zip text has four characters, so the made-up measure gives 400 wide and, at 14
        // points, 140 high. The box adds 30 % to the width, and 10 % plus 30 twips to the height,
        // which makes 520 by 184.
        QCOMPARE(p.lines[5].width, 400 * 1.3);
        QCOMPARE(p.lines[5].height, 140 * 1.1 + 30);
        QCOMPARE(p.honorific.text, QStringLiteral(" 귀 하"));
        QCOMPARE(p.honorific.fontSize, 13.0);
        QCOMPARE(p.honorific.height, p.lines[4].height);

        QCOMPARE(p.lines[0].place, (BoxPlace{m, m}));
        QCOMPARE(p.lines[1].place, (BoxPlace{m, m + h / 7}));
        QCOMPARE(p.lines[2].place, (BoxPlace{m, m + 2 * h / 7}));
        QCOMPARE(p.lines[3].place, (BoxPlace{m, 1620}));   // hidden: it keeps its top
        // The name box, the gap of 30 and 945 more are placed as one group: 5783.4 - 3866.7 leaves
        // 1916.7, and dividing by 2.5 instead of 2 puts the left at 766.68, a little left of
        // centre.
        QCOMPARE(p.lines[4].place, (BoxPlace{(w - (w / 2 + 945 + 30)) / 2.5, m + 3.4 * h / 7}));
        QCOMPARE(p.lines[5].place, (BoxPlace{w / 2.5, m + 4.6 * h / 7}));
        QCOMPARE(p.honorific.place, (BoxPlace{p.lines[4].place.left + w / 2 + 30, p.lines[4].place.top}));

        PrintEnvironment four;
        four.giLineCount = 2;
        // The preview passed in is the starting point, and what the call does not set stays as it
        // was. Here it is p, so box 3, now visible, has to move from the 1620 it had kept. The
        // name line goes down from 3.4 to 3.8 sevenths to make room.
        const LabelPreview q = labelPreview(1, {w, h}, four, members::defaultCaptions(), p, fakeMeasure);
        QCOMPARE(q.lines[3].place, (BoxPlace{m, m + 3 * h / 7}));
        QCOMPARE(q.lines[4].place.top, m + 3.8 * h / 7);

        // Two address lines: box 2 is hidden, yet gets its text, size and place; box 3 keeps the place it had.
        PrintEnvironment two;
        two.giLineCount = 0;
        // Starting from q matters: box 3 must keep the place q gave it, which differs from the
        // 1620 of the design, so a box reset to the design would fail.
        const LabelPreview r = labelPreview(1, {w, h}, two, members::defaultCaptions(), q, fakeMeasure);
        QVERIFY(!r.lines[2].visible && !r.lines[3].visible);
        QCOMPARE(r.lines[2].text, QStringLiteral("회사부서"));
        QCOMPARE(r.lines[2].height, 150.0);
        QCOMPARE(r.lines[2].place, (BoxPlace{m, m + 2 * h / 7}));
        QCOMPARE(r.lines[3].place, q.lines[3].place);
        QCOMPARE(r.lines[4].place.top, m + 3.4 * h / 7);
    }

    // The window's face: the name line and the zip line are drawn larger than the address lines.
    void previewMeasuresInGulimChe()
    {
        // Unlike the tests with the made-up measure, this one depends on real font metrics. They
        // need not scale exactly with the point size, so ratios and widths are compared with some
        // tolerance.
        const QSizeF at10 = measureGulimChe(QStringLiteral("주소"), 10);
        const QSizeF at20 = measureGulimChe(QStringLiteral("주소"), 20);
        QVERIFY(at10.width() > 0 && at10.height() > 0);
        QVERIFY(qAbs(at20.height() / at10.height() - 2) < 0.15);
        // 굴림체 is fixed-pitch: a syllable takes twice an ASCII letter.
        QVERIFY(qAbs(measureGulimChe(QStringLiteral("가"), 12).width()
                     - 2 * measureGulimChe(QStringLiteral("a"), 12).width()) < 2);
        // With no measure passed, labelPreview uses its default one. The zip line comes out higher
        // than an address line, while the name line matches it because its height is measured at
        // the address lines' size.
        const LabelPreview p = labelPreview(4, {5783.4, 2160.27}, PrintEnvironment(), members::defaultCaptions(),
                                            labelPreviewDesign());
        QVERIFY(p.lines[5].height > p.lines[0].height);
        QCOMPARE(p.lines[4].height, p.lines[0].height);
    }

    void linePositions()
    {
        TempProgram p;
        const QString path = labelPositionsPath(p.home(), 4);
        // The braces zero the table, which the zeros expected for missing rows rely on. It is
        // handed to each call for this path, as a window would keep it between readings.
        LabelPositionTable table{};
        LabelPreview first = labelPreview(4, {5783.4, 2160.27}, PrintEnvironment(), members::defaultCaptions(),
                                          labelPreviewDesign(), fakeMeasure);
        const LabelPreview defaults = first;
        // With no file yet, this call both writes one from the places in first and then reads it
        // back into first, so defaults has to be copied before it.
        applyLinePositions(path, first, table);
        // The file is made with the default places; read back they are whole twips.
        OptionFile f(path);
        QVERIFY(f.load());
        QCOMPARE(f.lines.size(), 12);
        QCOMPARE(f.numberAt(1), defaults.lines[0].place.top);
        for (int k = 0; k < 6; ++k) {
            QCOMPARE(first.lines[k].place.left, double(qRound(defaults.lines[k].place.left)));
            QCOMPARE(first.lines[k].place.top, double(qRound(defaults.lines[k].place.top)));
        }
        // The honorific has no rows in the file. Its place is worked out again from the name line
        // once that has been moved, and would otherwise stay behind.
        QCOMPARE(first.honorific.place, honorificPlace(first.lines[4]));

        // Two sets: the last wins. A short set after it keeps the rows it does not reach.
        QStringList lines;
        for (int i = 0; i < 12; ++i)
            lines << QString::number(1000 + i);
        // The blanks and the .5 give the second set the look of stored numbers while testing the
        // rounding. With the two lines added next the file has 26 rows: two full sets of twelve
        // and a third that reaches only the first box.
        for (int i = 0; i < 12; ++i)
            lines << QStringLiteral(" %1.5 ").arg(2000 + i);
        lines << QStringLiteral("7") << QStringLiteral("x");
        p.writeFile(QStringLiteral("옵션/lblA4Pos4.brv"), codec::toAnsi(lines.join("\r\n") + "\r\n"));
        LabelPreview second = defaults;
        applyLinePositions(path, second, table);
        QCOMPARE(second.lines[0].place, (BoxPlace{7, 2002}));   // the top "x" keeps 2001.5 read as 2002
        QCOMPARE(second.lines[1].place, (BoxPlace{2002, 2004}));   // halves to even: 2002.5, 2003.5
        // Rows 10 and 11 hold 2010.5 and 2011.5, which go to the even neighbours 2010 and 2012.
        // Rounding halves upwards would give 2011 for the left.
        QCOMPARE(second.lines[5].place, (BoxPlace{2010, 2012}));
        QCOMPARE(second.honorific.place, honorificPlace(second.lines[4]));

        // A short file, read by a window that had read nothing: the rows it lacks are 0.
        p.writeFile(QStringLiteral("옵션/lblA4Pos5.brv"), "300\r\n400\r\n");
        // A new table is needed here: table still holds the rows of the earlier file, and those
        // would fill the gaps in place of zeros.
        LabelPositionTable fresh{};
        LabelPreview third = defaults;
        applyLinePositions(labelPositionsPath(p.home(), 5), third, fresh);
        QCOMPARE(third.lines[0].place, (BoxPlace{300, 400}));
        // Rows the file lacks are applied too, so box 1 goes to the corner and does not keep its
        // default place.
        QCOMPARE(third.lines[1].place, (BoxPlace{0, 0}));
    }

    void positionsWithoutAFolder()
    {
        TempProgram p;
        // A plain file takes the folder's name, so the positions file can be neither read nor
        // created. The preview has to keep its computed places, and the barcode falls back to the
        // default, without an error reaching the caller.
        p.writeFile(QStringLiteral("옵션"), "not a folder");
        LabelPositionTable table{};
        LabelPreview preview = labelPreview(4, {5783.4, 2160.27}, PrintEnvironment(), members::defaultCaptions(),
                                            labelPreviewDesign(), fakeMeasure);
        const LabelPreview defaults = preview;
        applyLinePositions(labelPositionsPath(p.home(), 4), preview, table);
        for (int k = 0; k < 6; ++k)
            QCOMPARE(preview.lines[k].place, defaults.lines[k].place);
        LabelA4Settings s;
        QCOMPARE(storedLabelBarcode(p.home(), s), labelA4BarcodeDefault(s));
    }

    // The labels' own size: the one the sheet's name gives while D and B are the sheet's, never past them; what
    // the user typed once changed.
    void labelSize_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("d");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("sheet 7") << 7 << "38.1" << "66.7" << QSizeF(63.5, 38.1);
        QTest::newRow("sheet 1") << 1 << "67.7" << "102" << QSizeF(99.1, 67.7);
        QTest::newRow("sheet 8: 64 x 34") << 8 << "34" << "66.7" << QSizeF(64, 34);
        QTest::newRow("sheet 11") << 11 << "26.9" << "50" << QSizeF(47, 26.9);
        // D is compared as a number, not as text, so "66.70" still counts as the sheet's own 66.7
        // and the named width of 63.5 stays.
        QTest::newRow("D typed the same number") << 7 << "38.1" << "66.70" << QSizeF(63.5, 38.1);
        // Once changed, D itself is the width, even at 65, which is more than the 63.5 in the
        // sheet's name. It is not the smaller of the two.
        QTest::newRow("D changed: D holds") << 7 << "38.1" << "65" << QSizeF(65, 38.1);
        QTest::newRow("D smaller than the label") << 7 << "38.1" << "60" << QSizeF(60, 38.1);
        // The two measures are judged apart: a new B changes the height only, and the width still
        // comes from the sheet's name.
        QTest::newRow("B changed") << 7 << "36" << "66.7" << QSizeF(63.5, 36);
    }
    void labelSize()
    {
        QFETCH(int, layout);
        QFETCH(QString, b);
        QFETCH(QString, d);
        LabelA4Settings s;
        s.layout = layout;
        s.measures = labelA4Defaults(layout);
        s.measures.b = b;
        s.measures.d = d;
        QTEST(s.labelSize(), "size");
    }

    // The barcode box of each sheet: the user's place beside the sheet's measures when the bars fit the label
    // there, else the one place older versions kept for all sheets when it fits, else the sheet's own default.
    void barcodePlacePerSheet_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("measuresFile");   // lines of lblA4<n>.brv; empty: none
        QTest::addColumn<QString>("sharedFile");     // A4BarJulPos.brv; empty: none
        QTest::addColumn<BoxPlace>("place");         // {-1, -1}: the sheet's default
        // A negative left marks rows that expect the default. The default depends on the settings,
        // so the test works it out per row instead of listing it here.
        const BoxPlace byDefault{-1, -1};
        QTest::newRow("sheet 4, no files") << 4 << "" << "" << byDefault;
        QTest::newRow("sheet 4, its own place") << 4 << "17\r\n38.1\r\n6\r\n102\r\n 300 \r\n 1500 \r\n" << ""
                                                << BoxPlace{300, 1500};
        // The bars are 4.23 mm high, about 240 twips, so from 1900 they end near 2140. That is
        // still above the label's edge at 2160 but past 2075, where the 1.5 mm bottom gap begins.
        QTest::newRow("sheet 4, its own place below the label")
            << 4 << "17\r\n38.1\r\n6\r\n102\r\n 300 \r\n 1900 \r\n" << "" << byDefault;
        QTest::newRow("sheet 4, its own place past the right")
            << 4 << "17\r\n38.1\r\n6\r\n102\r\n 1700 \r\n 300 \r\n" << "" << byDefault;
        QTest::newRow("sheet 4, older measures, the shared place fits")
            << 4 << "17\r\n38.1\r\n6\r\n102\r\n" << " 240 \r\n 1740 \r\n" << BoxPlace{240, 1740};
        // Sheet 5 is 33.9 mm high, about 1922 twips. The shared place would end near 1980, so a
        // place that fits sheet 4 is turned down here.
        QTest::newRow("sheet 5, the shared place below its label")
            << 5 << "" << " 240 \r\n 1740 \r\n" << byDefault;
        // One bad coordinate discards the whole place. It is not read as 0, as text is in the
        // measures, or the box would end up at the label's left edge.
        QTest::newRow("sheet 4, a place that is no number") << 4 << "17\r\n38.1\r\n6\r\n102\r\nx\r\n 300 \r\n"
                                                            << "" << byDefault;
        QTest::newRow("sheet 4, the own place wins") << 4 << "17\r\n38.1\r\n6\r\n102\r\n 300 \r\n 1500 \r\n"
                                                     << " 240 \r\n 1740 \r\n" << BoxPlace{300, 1500};
    }
    void barcodePlacePerSheet()
    {
        QFETCH(int, layout);
        QFETCH(QString, measuresFile);
        QFETCH(QString, sharedFile);
        QFETCH(BoxPlace, place);
        TempProgram p;
        if (!measuresFile.isEmpty())
            writeOption(p, QStringLiteral("lblA4%1.brv").arg(layout), measuresFile);
        if (!sharedFile.isEmpty())
            writeOption(p, QStringLiteral("A4BarJulPos.brv"), sharedFile);
        LabelA4Settings s;
        s.layout = layout;
        s.measures = labelA4Defaults(layout);
        const BoxPlace expected = place.left < 0 ? labelA4BarcodeDefault(s) : place;
        QCOMPARE(storedLabelBarcode(p.home(), s), expected);
        // readLabelOffsets works on a copy, so s stays as it was for the last check, and it has to
        // put the same place into the barcode's box that storedLabelBarcode returned.
        LabelA4Settings read = s;
        readLabelOffsets(p.home(), read);
        QCOMPARE(read.boxes[kLabelBarcodeBox], expected);
        // This holds because the rows use sheets 4 and 5 only; on a sheet without room for the
        // bars the default does not fit either, as barcodeDefaults shows.
        QVERIFY(labelA4BarcodeFits(s, labelA4BarcodeDefault(s)));
    }

    // The default lies on the label, at its bottom less the gap; bars as wide as 42 slots fit the wide sheets only.
    void barcodeDefaults_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("room");
        for (int layout : {1, 2, 4, 5})
            QTest::addRow("sheet %d", layout) << layout << true;
        // Sheet 9 has the same D of 102 as the sheets with room, so D does not tell the two groups
        // apart. The test asks with the width from labelSize().
        for (int layout : {3, 6, 7, 8, 9, 10, 11})
            QTest::addRow("sheet %d", layout) << layout << false;
    }
    void barcodeDefaults()
    {
        QFETCH(int, layout);
        QFETCH(bool, room);
        LabelA4Settings s;
        s.layout = layout;
        s.measures = labelA4Defaults(layout);
        QCOMPARE(labelHoldsZipBarcode(s.labelSize().width()), room);
        // A default is worked out even when the bars are too wide for the label, so callers have
        // to ask labelA4BarcodeFits before relying on it.
        const BoxPlace d = labelA4BarcodeDefault(s);
        QCOMPARE(labelA4BarcodeFits(s, d), room);
        QCOMPARE(d.left, 170.0);   // 3 mm, in whole twips
        const double bottom = (s.labelSize().height() - 1.5) * kTwipsPerMm;
        QVERIFY(d.top == std::floor(d.top));
        // The two bounds pin the top to the lowest whole twip that keeps the gap. With a height of
        // 38.1 mm the bottom is at 2075.22; less 239.84 for the bars that is 1835.38, so the top
        // is 1835.
        QVERIFY(d.top + 4.23 * kTwipsPerMm <= bottom && d.top + 4.23 * kTwipsPerMm > bottom - 1);
        QCOMPARE(labelBarcodeBoxSize(), QSizeF(69.0, 4.23) * kTwipsPerMm);
    }
};

// Supplies main(), which sets up the application object and runs the slots. As the Q_OBJECT class
// is defined in this .cpp, its moc output has to be included after it, or the class would lack its
// meta-object code at link time.
QTEST_MAIN(TestLabelA4)
#include "tst_label_a4.moc"
