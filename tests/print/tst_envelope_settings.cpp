// The envelope screens' settings files: what an empty 옵션 folder gets, round trips of every kind, records read
// to the end, short files, check-box values, commas and -1 kept, kinds 7, 8 and 19 apart, the position files and a
// save that writes every file and names the one that failed.
#include "print/envelope_settings.h"

#include "platform/codec.h"
#include "support/temp_program.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QtTest>

using print::EnvelopeSettings;

namespace {

// Ends the last line with CR LF too, so {"1"} becomes "1" plus one line end. An empty list gives a
// single line end, that is a file of one blank line and not of zero bytes.
QByteArray cp949Lines(const QStringList &lines) { return codec::toAnsi(lines.join(QStringLiteral("\r\n")) + "\r\n"); }

// The folder name is appended with no separator, so this relies on home() ending in a slash.
QString optionFile(const TempProgram &p, const QString &name) { return p.home() + QStringLiteral("옵션/") + name; }

// Every value of a kind's record changed from its default.
EnvelopeSettings edited(int kind, const PrintEnvironment &env)
{
    // Starts from the kind's defaults, so the fields not set below, such as the honorific taken
    // from env, still fit the kind and the environment.
    EnvelopeSettings s = print::envelopeDefaults(kind, env);
    // The comma is deliberate: a reader that split lines at commas would turn this one margin into
    // two values and shift everything after it.
    s.senderLeft = QStringLiteral("1,5");
    s.recipientLeft = QStringLiteral("95.5");
    s.recipientTop = QStringLiteral("-3");
    s.length = QStringLiteral("120");
    s.senderTop = QStringLiteral("7");
    // Three different values, so that two check boxes swapped on the way to the file or back would
    // show. The 2 makes sure the state is kept as a number and not flattened to on or off.
    s.ChkSendMan = {0, 2, 1};
    s.mark = {"16", "161.5", "31", "32", "서울중앙우체국", "11", "2.5", " 요금후납"};
    s.ChkJung = 1;
    s.txtJung = {QStringLiteral("친 전"), QStringLiteral("12"), QStringLiteral("81"), QStringLiteral("11")};
    // Kind 12 has this on by default, so false is the value that shows it was stored.
    s.threeAcross = false;
    s.xChkMun = {1, 0};
    s.xTxtMun = {QStringLiteral("회보, 제3호"), QStringLiteral("반송")};
    s.xTxtMunSize = {QStringLiteral("12"), QStringLiteral("9")};
    s.feedPosition = 2;
    // Each box gets its own x and y, for example box 4 at (1040, 2080), so a box read into the
    // wrong slot or with its coordinates swapped fails the comparison.
    for (int i = 0; i < print::kEnvelopeBoxes; ++i)
        s.PicJul[i] = QPoint(1000 + 10 * i, 2000 + 20 * i);
    return s;
}

// The record's fields that the kind keeps in its files; the others stay at their defaults after a reload.
EnvelopeSettings keptPart(EnvelopeSettings s, const PrintEnvironment &env)
{
    // A reload fills whatever the files don't hold from the same kind's defaults, so these are the
    // values an unsaved field must come back with.
    const EnvelopeSettings d = print::envelopeDefaults(s.kind, env);
    const print::EnvelopeVariant &v = print::envelopeVariant(s.kind);
    // The two phrase layouts exclude each other: the News screen stores two phrases and the
    // columns flag, the other screens one phrase with its place and size. The half a screen
    // doesn't store falls back to its defaults.
    if (v.screen == print::EnvelopeScreen::News) {
        s.ChkJung = d.ChkJung;
        s.txtJung = d.txtJung;
    } else {
        s.threeAcross = d.threeAcross;
        s.xChkMun = d.xChkMun;
        s.xTxtMun = d.xTxtMun;
        s.xTxtMunSize = d.xTxtMunSize;
    }
    // Without a feed file there is nowhere to store the position, so the edited 2 is expected to
    // be lost.
    if (v.feedFile.isEmpty())
        s.feedPosition = d.feedPosition;
    // Boxes from the variant's own count upwards are never read back for this kind.
    for (int i = v.boxes; i < print::kEnvelopeBoxes; ++i)
        s.PicJul[i] = d.PicJul[i];
    // Box 6 is normally placed by the barcode file. The News screen has no such file but keeps
    // boxes 6 and 7 at the end of its phrase file, hence the exception. Kind 9 has neither, so its
    // box 6 goes back to the design place.
    if (v.barcodeFile.isEmpty() && v.screen != print::EnvelopeScreen::News)
        s.PicJul[6] = d.PicJul[6];
    return s;
}

// The kinds that both round-trip tests run through. The list is a function-local static, so the
// returned reference stays valid while the data functions loop over it.
const QList<int> &kinds()
{
    static const QList<int> k{7, 8, 19, 18, 9, 10, 12};
    return k;
}

} // namespace

// Each test function makes its own TempProgram, so files written for one data row can't reach the
// next. The tests go through the public load and save calls and then look at either the returned
// record or the lines on disk, because an error made alike in reading and writing would cancel out
// in a plain round trip.
class TestEnvelopeSettings : public QObject {
    Q_OBJECT
private slots:
    // A record is the honorific, five margins and lengths as bare text, three check boxes, then
    // eight values of the mark: 17 lines. Numbers carry a blank on both sides. The post-office
    // name is empty by default but still takes a line, since the values after it are found by
    // their position.
    void emptyOptionFolder_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("record");
        const QString h = QStringLiteral(" 귀 하");
        const QString stamp = QStringLiteral(" 요 금 별 납");
        QTest::newRow("7") << 7 << QStringList{"send.brv", "putsendJung.brv", "NorJulPos.brv", "BarJulPos.brv"}
            << QStringList{h, "10", "90", "50", "114", "10", " 1 ", " 1 ", " 0 ", " 15 ", " 160 ", " 30 ", " 30 ", "",
                           " 10 ", " 2.6 ", stamp};
        QTest::newRow("8") << 8 << QStringList{"send8.brv", "putsendJung8.brv", "NorJulPos8.brv", "BarJulPos8.brv"}
            << QStringList{h, "10", "90", "50", "114", "10", " 1 ", " 1 ", " 0 ", " 15 ", " 160 ", " 30 ", " 30 ", "",
                           " 10 ", " 2.6 ", stamp};
        QTest::newRow("18") << 18 << QStringList{"jung.brv", "jungJung.brv", "jungjulpos.brv", "JungBarJulPos.brv"}
            << QStringList{h, "17", "100", "85", "177", "17", " 1 ", " 1 ", " 0 ", " 20 ", " 170 ", " 30 ", " 30 ", "",
                           " 10 ", " 3 ", stamp};
        QTest::newRow("9") << 9 << QStringList{"Card.brv", "cardJung.brv", "cardjulpos.brv", "cardleft.Brv"}
            << QStringList{h, "20", "110", "37", "100", "10", " 1 ", " 1 ", " 0 ", " 15 ", " 160 ", " 30 ", " 30 ", "",
                           " 10 ", " 2.6 ", stamp};
        QTest::newRow("10") << 10 << QStringList{"big.brv", "bigJung.brv", "bigjulpos.brv", "BigBarJulPos.brv"}
            << QStringList{h, "25", "180", "150", "250", "25", " 1 ", " 1 ", " 0 ", " 30 ", " 260 ", " 30 ", " 30 ", "",
                           " 10 ", " 3 ", stamp};
        // This record has 18 lines: the extra "1" after the sixth line is the columns flag, which
        // moves the check boxes and the mark down by one.
        QTest::newRow("12") << 12 << QStringList{"News3.brv", "Mun.brv", "newsjulpos.brv"}
            << QStringList{h, "10", "130", "45", "93.13", "12", "1", " 0 ", " 1 ", " 0 ", " 15 ", " 80 ", " 30 ",
                           " 30 ", "", " 10 ", " 2.6 ", stamp};
    }
    void emptyOptionFolder()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, files);
        QFETCH(QStringList, record);
        TempProgram p;
        const PrintEnvironment env;
        // The load is the step under test here: besides returning the defaults it has to create
        // the missing files, which the lines below then inspect.
        const EnvelopeSettings s = print::loadEnvelopeSettings(p.home(), kind, env);
        QCOMPARE(s, print::envelopeDefaults(kind, env));
        QStringList written = QDir(p.home() + QStringLiteral("옵션")).entryList(QDir::Files, QDir::Name);
        // Both lists are sorted the same way, by character code, so neither the order of the row
        // nor the folder listing's treatment of upper and lower case matters.
        std::sort(files.begin(), files.end());
        std::sort(written.begin(), written.end());
        QCOMPARE(written, files);
        const QString settingsFile = print::envelopeVariant(kind).settingsFile;
        QCOMPARE(p.optionLines(settingsFile), record);
        // Six boxes with an x and a y each.
        QCOMPARE(p.optionLines(print::envelopeVariant(kind).lineBoxFile).size(), 12);
    }

    void designPlacesAndPhrases()
    {
        TempProgram p;
        const EnvelopeSettings s = print::loadEnvelopeSettings(p.home(), 7, PrintEnvironment());
        // The numbers run x, y, box by box. Box 4 is therefore the ninth and tenth, 5700 and 4620,
        // which is what PicJul[4] is checked against further down.
        QCOMPARE(p.optionLines("NorJulPos.brv"),
                 (QStringList{" 5040 ", " 3720 ", " 5040 ", " 4020 ", " 5040 ", " 4320 ", " 5040 ", " 4980 ",
                              " 5700 ", " 4620 ", " 8040 ", " 5070 "}));
        QCOMPARE(p.optionLines("BarJulPos.brv"), (QStringList{" 5430 ", " 5400 "}));
        QCOMPARE(p.optionLines("putsendJung.brv"), (QStringList{"0", "정 기 간 행 물", "10", "80", "10"}));
        QCOMPARE(s.PicJul[4], QPoint(5700, 4620));
        QCOMPARE(s.txtJung[2], QStringLiteral("80"));

        // Called only for the files it creates, so the result is dropped. The same folder can be
        // used again because kind 12 shares no file name with kind 7.
        print::loadEnvelopeSettings(p.home(), 12, PrintEnvironment());
        // Check box, text and size of the first phrase, the same for the second, then the x and y
        // of both.
        QCOMPARE(p.optionLines("Mun.brv"),
                 (QStringList{"0", "정기간행물", "10", "0", "안내", "10", " 960 ", " 5820 ", " 960 ", " 6120 "}));
        // The second load finds the files of the first, so the values checked here come from
        // reading the lines back and not from creating the defaults.
        const EnvelopeSettings news = print::loadEnvelopeSettings(p.home(), 12, PrintEnvironment());
        QVERIFY(news.threeAcross);
        QCOMPARE(news.ChkSendMan, (std::array<int, 3>{0, 1, 0}));
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("kind");
        for (int k : kinds())
            QTest::newRow(qPrintable(QString::number(k))) << k;
    }
    void roundTrip()
    {
        QFETCH(int, kind);
        TempProgram p;
        PrintEnvironment env;
        // Differs from the default honorific, so a load or save that ignored the environment would
        // not match.
        env.gsHonorific = QStringLiteral(" 님");
        const EnvelopeSettings s = edited(kind, env);
        // The save returns one message for each file it could not write; an empty list means that
        // all were written.
        QCOMPARE(print::saveEnvelopeSettings(p.home(), s, env), QStringList());
        // The expected side goes through keptPart because the edited record also changes fields
        // this kind has no file for. The honorific agrees because both calls get the same env.
        QCOMPARE(print::loadEnvelopeSettings(p.home(), kind, env), keptPart(s, env));
        // The margin with its comma is written as typed and is one line.
        QCOMPARE(p.optionLines(print::envelopeVariant(kind).settingsFile).value(1), QStringLiteral("1,5"));
    }

    // Files as the save writes them (every value off its default, in the file's own spelling) come back from a
    // load and a save byte for byte: the stored format does not depend on how the record names its entries.
    void filesRoundTripByteForByte_data()
    {
        QTest::addColumn<int>("kind");
        for (int k : kinds())
            QTest::newRow(qPrintable(QString::number(k))) << k;
    }
    void filesRoundTripByteForByte()
    {
        QFETCH(int, kind);
        TempProgram p;
        PrintEnvironment env;
        env.gsHonorific = QStringLiteral(" 님");
        const print::EnvelopeVariant &v = print::envelopeVariant(kind);
        const bool news = v.screen == print::EnvelopeScreen::News;
        // The honorific, the sender's left, the recipient's left and top, the length, the sender's top; the
        // wrapper's columns; the three check boxes; the mark.
        QStringList record{" 님", "1,5", "95.5", "-3", "120", "7"};
        // The wrapper's columns flag belongs between the sender's top and the check boxes. Added
        // for another kind, it would be read as the first check box and push each later value one
        // line down.
        if (news)
            record << " 0 ";
        record << " 0 " << " 2 " << " 1 " << " 16 " << " 161.5 " << " 31 " << " 32 " << "서울중앙우체국" << " 11 "
               << " 2.5 " << " 요금후납";
        QStringList boxes;
        // Only boxes 0 to 5 belong in this file; the places of 6 and 7, where a kind has them, are
        // added to other files below.
        for (int i = 0; i < 6; ++i)
            boxes << QStringLiteral(" %1 ").arg(1000 + 10 * i) << QStringLiteral(" %1 ").arg(2000 + 20 * i);
        // For News the last four numbers are boxes 6 and 7 by the same formula as above: 1000 + 10
        // * 6 = 1060 and 2000 + 20 * 6 = 2120, then 1070 and 2140.
        const QStringList phrase = news ? QStringList{" 1 ", "회보, 제3호", "12", " 0 ", "반송", "9", " 1060 ",
                                                      " 2120 ", " 1070 ", " 2140 "}
                                        : QStringList{" 1 ", "친 전", "12", "81", "11"};
        QList<std::pair<QString, QByteArray>> files{{v.settingsFile, cp949Lines(record)},
                                                    {v.lineBoxFile, cp949Lines(boxes)},
                                                    {v.phraseFile, cp949Lines(phrase)}};
        // The pair is box 6 again, this time in a file of its own.
        if (!v.barcodeFile.isEmpty())
            files.append({v.barcodeFile, cp949Lines({" 1060 ", " 2120 "})});
        if (!v.feedFile.isEmpty())
            files.append({v.feedFile, cp949Lines({"2"})});
        // Every file has to be in place before the load, which would otherwise create the missing
        // ones with default values.
        for (const auto &[name, bytes] : files)
            p.writeFile(QStringLiteral("옵션/") + name, bytes);

        // The two margins are checked by name as well as by bytes: a load and a save that both
        // mixed up the sender's left (second line) and top (sixth line) would still reproduce the
        // file exactly.
        const EnvelopeSettings s = print::loadEnvelopeSettings(p.home(), kind, env);
        QCOMPARE(s.senderLeft, QStringLiteral("1,5"));
        QCOMPARE(s.senderTop, QStringLiteral("7"));
        QCOMPARE(print::saveEnvelopeSettings(p.home(), s, env), QStringList());
        for (const auto &[name, bytes] : files)
            QCOMPARE(p.readFile(QStringLiteral("옵션/") + name), bytes);
    }

    // The honorific is written into the record but not taken from it: a load returns the one in
    // the environment it is given, whatever the first line says.
    void honorificShownIsTheProgramsOne()
    {
        TempProgram p;
        PrintEnvironment env;
        env.gsHonorific = QStringLiteral(" 선생님");
        EnvelopeSettings s = print::envelopeDefaults(18, env);
        QCOMPARE(print::saveEnvelopeSettings(p.home(), s, env), QStringList());
        QCOMPARE(p.optionLines("jung.brv").first(), QStringLiteral(" 선생님"));
        // The file still holds the honorific saved above; only the environment changes, so the
        // load below shows which of the two wins.
        env.gsHonorific = QStringLiteral(" 귀하");
        QCOMPARE(print::loadEnvelopeSettings(p.home(), 18, env).honorific, QStringLiteral(" 귀하"));
    }

    // Saving an envelope also writes the print environment, here to Env70.brv, and a line field of
    // -1 has to survive that. The minus sign stands where a positive number has its leading blank,
    // hence "-1 ". The value is then read back by the environment's own loader.
    void lineFieldMinusOneKept()
    {
        TempProgram p;
        PrintEnvironment env;
        env.giLineField[2] = -1;
        QCOMPARE(print::saveEnvelopeSettings(p.home(), print::envelopeDefaults(7, env), env), QStringList());
        QCOMPARE(p.optionLines("Env70.brv").value(15), QStringLiteral("-1 "));
        QCOMPARE(loadPrintEnvironment(p.home()).giLineField[2], -1);
    }

    // Line numbers count from 0 within the record: 1 is the sender's left margin and 7 the second
    // of the three check boxes. Each row gives the expected value of both fields, so it also shows
    // that setting one leaves the other alone.
    void valuesRead_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("margin");   // Text1(5) after the read
        QTest::addColumn<int>("check");        // ChkSendMan(1) after the read
        QTest::newRow("frmPutSend margin trimmed, comma kept") << 7 << 1 << "  1,5 " << "1,5" << 1;
        QTest::newRow("frmPutSend margin unquoted") << 7 << 1 << "\"12\"" << "12" << 1;
        QTest::newRow("frmJung margin as the whole line") << 18 << 1 << " 1,5 " << " 1,5 " << 1;
        QTest::newRow("check without blanks") << 7 << 7 << "0" << "10" << 0;
        QTest::newRow("check with blanks") << 7 << 7 << " 0 " << "10" << 0;
        QTest::newRow("check of 2 kept as 2") << 7 << 7 << " 2 " << "10" << 2;
        QTest::newRow("check of letters reads 0") << 7 << 7 << "abc" << "10" << 0;
        // A number outside the check-box values is refused and leaves the field at its earlier 1,
        // while text that is no number counts as 0 and does change it.
        QTest::newRow("check of 7 refused") << 7 << 7 << " 7 " << "10" << 1;
        QTest::newRow("check of -1 refused") << 7 << 7 << "-1 " << "10" << 1;
    }
    void valuesRead()
    {
        QFETCH(int, kind);
        QFETCH(int, line);
        QFETCH(QString, text);
        EnvelopeSettings s = print::envelopeDefaults(kind, PrintEnvironment());
        // Set by hand because the default margin differs by kind ("10" for kind 7, "17" for kind
        // 18). The check box starts at its default of 1, so the refused rows can be told from
        // those that read 0.
        s.senderLeft = QStringLiteral("10");
        print::applySettingsLine(s, line, text);
        QTEST(s.senderLeft, "margin");
        QTEST(s.ChkSendMan[1], "check");
    }

    // Settings files may hold several records one after another. Some screens keep reading until
    // the file ends, so the last record counts; the others stop after the first.
    void lastRecordWins_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("toEnd");
        QTest::newRow("frmCard reads to the end") << 9 << true;
        QTest::newRow("frmBig reads to the end") << 10 << true;
        QTest::newRow("frmNews reads to the end") << 12 << true;
        QTest::newRow("frmPutSend reads one record") << 7 << false;
        QTest::newRow("frmJung reads one record") << 18 << false;
    }
    void lastRecordWins()
    {
        QFETCH(int, kind);
        QFETCH(bool, toEnd);
        TempProgram p;
        const PrintEnvironment env;
        EnvelopeSettings first = print::envelopeDefaults(kind, env);
        EnvelopeSettings second = first;
        // One value near the start of the record and one on its last line are changed, so a second
        // record applied only in part would be noticed.
        second.recipientLeft = QStringLiteral("77");
        second.mark.text = QStringLiteral(" 후 납");
        p.writeFile(QStringLiteral("옵션/") + print::envelopeVariant(kind).settingsFile,
                    cp949Lines(print::settingsRecord(first) + print::settingsRecord(second)));
        const EnvelopeSettings got = print::loadEnvelopeSettings(p.home(), kind, env);
        QCOMPARE(got.recipientLeft, toEnd ? QStringLiteral("77") : first.recipientLeft);
        QCOMPARE(got.mark.text, toEnd ? QStringLiteral(" 후 납") : first.mark.text);
    }

    void shortFileKeepsTheRest()
    {
        TempProgram p;
        const PrintEnvironment env;
        // Four of the record's 17 lines and, below, two of the phrase file's five. Values whose
        // lines are absent must keep their defaults: the phrase gets its new text but the old
        // place and size.
        p.writeFile(QStringLiteral("옵션/send.brv"), cp949Lines({" 귀 하", "11", "91", "51"}));
        p.writeFile(QStringLiteral("옵션/putsendJung.brv"), cp949Lines({" 1 ", "친전"}));
        const EnvelopeSettings got = print::loadEnvelopeSettings(p.home(), 7, env);
        EnvelopeSettings expected = print::envelopeDefaults(7, env);
        expected.senderLeft = "11";
        expected.recipientLeft = "91";
        expected.recipientTop = "51";
        expected.ChkJung = 1;
        expected.txtJung[0] = "친전";
        QCOMPARE(got, expected);
        QCOMPARE(p.optionLines("send.brv").size(), 4);   // a short file is read, not rewritten
    }

    // The file should hold one number, but each line is read in turn and the last one counts: "0"
    // followed by " 2 " gives 2. A number outside the choices or a blank line becomes position 3
    // and is not refused.
    void feedPosition_data()
    {
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<int>("position");
        QTest::newRow("1") << QStringList{"1"} << 1;
        QTest::newRow("7 is 가로") << QStringList{"7"} << 3;
        QTest::newRow("empty line is 가로") << QStringList{""} << 3;
        QTest::newRow("the last value counts") << QStringList{"0", " 2 "} << 2;
    }
    void feedPosition()
    {
        QFETCH(QStringList, file);
        QFETCH(int, position);
        TempProgram p;
        // The loader's spelling of old (CardLeft.brv) is found and the save's spelling written.
        p.writeFile(QStringLiteral("옵션/CardLeft.brv"), cp949Lines(file));
        EnvelopeSettings s = print::loadEnvelopeSettings(p.home(), 9, PrintEnvironment());
        QCOMPARE(s.feedPosition, position);
        s.feedPosition = 1;
        QCOMPARE(print::saveEnvelopeSettings(p.home(), s, PrintEnvironment()), QStringList());
        // The save has to replace the file found under the old spelling, not put a second one
        // beside it. This and the next check need a file system that tells upper from lower case;
        // elsewhere both spellings name the same file.
        QCOMPARE(p.optionLines("cardleft.Brv"), QStringList{"1"});
        QVERIFY(!QFileInfo::exists(optionFile(p, "CardLeft.brv")));
    }

    // The phrase file is looked up without regard to case, but saved under the variant's own
    // spelling, with the old file gone. The load at the end shows that the contents came along.
    void phraseFileFoundInAnySpelling()
    {
        TempProgram p;
        p.writeFile(QStringLiteral("옵션/JungJung.brv"), cp949Lines({" 1 ", "친전", "11", "101", "21"}));
        EnvelopeSettings s = print::loadEnvelopeSettings(p.home(), 18, PrintEnvironment());
        QCOMPARE(s.ChkJung, 1);
        QCOMPARE(s.txtJung, (std::array<QString, 4>{"친전", "11", "101", "21"}));
        QCOMPARE(print::saveEnvelopeSettings(p.home(), s, PrintEnvironment()), QStringList());
        QVERIFY(QFileInfo::exists(optionFile(p, "jungJung.brv")));
        QVERIFY(!QFileInfo::exists(optionFile(p, "JungJung.brv")));
        QCOMPARE(print::loadEnvelopeSettings(p.home(), 18, PrintEnvironment()).txtJung[0], QStringLiteral("친전"));
    }

    void kindsApart()
    {
        TempProgram p;
        const PrintEnvironment env;
        EnvelopeSettings seven = edited(7, env);
        // Kind 7 has to be saved before kind 8 is first loaded, because that first load is when
        // kind 8's files are made. Once they exist, kind 8 reads its own.
        QCOMPARE(print::saveEnvelopeSettings(p.home(), seven, env), QStringList());
        // Kind 8's files are made from kind 7's.
        EnvelopeSettings eight = print::loadEnvelopeSettings(p.home(), 8, env);
        // Kind 8 should come back as kind 7's stored record with just the kind number changed.
        EnvelopeSettings expected = keptPart(seven, env);
        expected.kind = 8;
        QCOMPARE(eight, expected);
        QCOMPARE(p.optionLines("send8.brv"), p.optionLines("send.brv"));
        QCOMPARE(p.optionLines("NorJulPos8.brv"), p.optionLines("NorJulPos.brv"));
        // Tuning kind 8 leaves kinds 7 and 19 alone.
        eight.recipientLeft = QStringLiteral("140");
        eight.PicJul[0] = QPoint(100, 200);
        // Writes only kind 8's set of files, so the loads below must still give kind 7 its 95.5,
        // while kind 8 has 140.
        QCOMPARE(print::saveEnvelopeSettings(p.home(), eight, env), QStringList());
        QCOMPARE(print::loadEnvelopeSettings(p.home(), 7, env), keptPart(seven, env));
        // Kind 19 reads what kind 7 saved: recipient left 95.5 and box 0 at (1000, 2000).
        const EnvelopeSettings nineteen = print::loadEnvelopeSettings(p.home(), 19, env);
        QCOMPARE(nineteen.recipientLeft, seven.recipientLeft);
        QCOMPARE(nineteen.PicJul[0], seven.PicJul[0]);
        QCOMPARE(print::loadEnvelopeSettings(p.home(), 8, env).recipientLeft, QStringLiteral("140"));
    }

    // With no kind 7 files to start from, kind 8 begins at its own defaults, and loading it must
    // not create kind 7's files as a side effect.
    void kindEightWithoutKindSeven()
    {
        TempProgram p;
        const PrintEnvironment env;
        EnvelopeSettings expected = print::envelopeDefaults(8, env);
        QCOMPARE(print::loadEnvelopeSettings(p.home(), 8, env), expected);
        QVERIFY(QFileInfo::exists(optionFile(p, "send8.brv")));
        QVERIFY(!QFileInfo::exists(optionFile(p, "send.brv")));
    }

    // The numbers in the file are 100, 200 and so on, so a place tells which numbers it came from.
    // With 24 of them, kind 7 takes the second dozen and puts box 0 at (1300, 1400) and box 5 at
    // (2300, 2400); kind 18 takes the first and puts them at (100, 200) and (1100, 1200).
    void lineBoxFile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("numbers");
        QTest::addColumn<int>("firstUsed");   // the number placing box 0, from 1; 0: none (design places)
        QTest::newRow("frmPutSend, 24 numbers: 13 to 24") << 7 << 24 << 13;
        QTest::newRow("frmJung, 24 numbers: 1 to 12") << 18 << 24 << 1;
        QTest::newRow("frmPutSend, empty: design places") << 7 << 0 << 0;
        QTest::newRow("frmJung, empty: design places") << 18 << 0 << 0;
        QTest::newRow("frmBig, 12 numbers") << 10 << 12 << 1;
    }
    void lineBoxFile()
    {
        QFETCH(int, kind);
        QFETCH(int, numbers);
        QFETCH(int, firstUsed);
        TempProgram p;
        QStringList lines;
        for (int i = 1; i <= numbers; ++i)
            lines << QStringLiteral(" %1 ").arg(100 * i);
        // For the rows with no numbers this writes one blank line, so the file exists and the load
        // can't treat it as missing.
        p.writeFile(QStringLiteral("옵션/") + print::envelopeVariant(kind).lineBoxFile, cp949Lines(lines));
        const EnvelopeSettings s = print::loadEnvelopeSettings(p.home(), kind, PrintEnvironment());
        const EnvelopeSettings d = print::envelopeDefaults(kind, PrintEnvironment());
        for (int box = 0; box < 6; ++box) {
            // Box n uses the numbers firstUsed + 2n and the one after it. For firstUsed 13 and box
            // 2 these are 17 and 18, so (1700, 1800).
            const QPoint expected =
                firstUsed ? QPoint(100 * (firstUsed + 2 * box), 100 * (firstUsed + 2 * box + 1)) : d.PicJul[box];
            QCOMPARE(s.PicJul[box], expected);
        }
    }

    void shortOrOutOfRangePositions()
    {
        TempProgram p;
        // Ten numbers: boxes 0 to 4 placed, box 5 at its design place; a value past 16 bits leaves box 1 there.
        QStringList lines;
        for (int i = 1; i <= 10; ++i)
            lines << QStringLiteral(" %1 ").arg(100 * i);
        // The third number is the x of box 1. 40000 is above 32767, the largest signed 16-bit
        // value, so the whole box keeps its design place even though its y of 400 would fit.
        lines[2] = QStringLiteral(" 40000 ");
        p.writeFile(QStringLiteral("옵션/jungjulpos.brv"), cp949Lines(lines));
        // One number where a pair is needed: box 6 is not half placed but stays at its design
        // place.
        p.writeFile(QStringLiteral("옵션/JungBarJulPos.brv"), cp949Lines({" 7 "}));
        const EnvelopeSettings s = print::loadEnvelopeSettings(p.home(), 18, PrintEnvironment());
        const EnvelopeSettings d = print::envelopeDefaults(18, PrintEnvironment());
        QCOMPARE(s.PicJul[0], QPoint(100, 200));
        QCOMPARE(s.PicJul[1], d.PicJul[1]);
        // The bad third number doesn't stop the reading: box 4 still gets the ninth and tenth.
        QCOMPARE(s.PicJul[4], QPoint(900, 1000));
        QCOMPARE(s.PicJul[5], d.PicJul[5]);
        QCOMPARE(s.PicJul[6], d.PicJul[6]);
        // Both faults were logged.
        const QStringList logs = QDir(p.home() + QStringLiteral("Log")).entryList(QDir::Files);
        // Both messages share one log file. The count is checked first because the next line takes
        // the first entry, which an empty list doesn't have.
        QCOMPARE(logs.size(), 1);
        QFile log(p.home() + QStringLiteral("Log/") + logs.first());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = codec::fromAnsi(log.readAll());
        QVERIFY(text.contains(QStringLiteral("jungjulpos.brv")));
        QVERIFY(text.contains(QStringLiteral("JungBarJulPos.brv")));
    }

    void saveWritesEveryFileAndNamesFailures()
    {
        TempProgram p;
        const PrintEnvironment env;
        // A folder where the line-box file should be: that file cannot be written.
        QVERIFY(QDir().mkpath(optionFile(p, "NorJulPos.brv")));
        const EnvelopeSettings s = edited(7, env);
        const QStringList failures = print::saveEnvelopeSettings(p.home(), s, env);
        // One blocked file gives one message, which names the file and says that it could not be
        // saved.
        QCOMPARE(failures.size(), 1);
        QVERIFY(failures.first().contains(QStringLiteral("NorJulPos.brv")));
        QVERIFY(failures.first().contains(QStringLiteral("저장하지 못했습니다")));
        // A failure must not end the save early: the other files of the kind and the print
        // environment are all expected on disk.
        for (const QString &name : QStringList{"send.brv", "BarJulPos.brv", "Env70.brv", "putsendJung.brv"})
            QVERIFY2(QFileInfo(optionFile(p, name)).isFile(), qPrintable(name));
        QCOMPARE(p.optionLines("send.brv").value(2), QStringLiteral("95.5"));
    }

    // The typed text is read as a number as far as it goes and written back in its shortest form,
    // so "0012" gives 12 and "3.50" gives 3.5. Text that doesn't start with a number gives 0,
    // never an empty string.
    void startNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("number");
        QTest::newRow("leading zeros") << "0012" << "12";
        QTest::newRow("letters after") << "12abc" << "12";
        QTest::newRow("fraction") << "3.50" << "3.5";
        QTest::newRow("blank first") << " 7" << "7";
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("letters") << "abc" << "0";
    }
    void startNumber()
    {
        QFETCH(QString, typed);
        QTEST(print::startNumberText(typed), "number");
    }

    // Saves the phrase without the rest of the record. The settings come from envelopeDefaults and
    // not from a load, since a load would create the other files and spoil the count of one at the
    // end.
    void phraseAlone()
    {
        TempProgram p;
        EnvelopeSettings s = print::envelopeDefaults(10, PrintEnvironment());
        s.ChkJung = 1;
        s.txtJung[0] = QStringLiteral("긴급");
        QCOMPARE(print::saveEnvelopePhrase(p.home(), s), QStringList());
        QCOMPARE(p.optionLines("bigJung.brv"), (QStringList{" 1 ", "긴급", "10", "100", "20"}));
        QCOMPARE(QDir(p.home() + QStringLiteral("옵션")).entryList(QDir::Files).size(), 1);
    }
};

// Runs under a QCoreApplication without a GUI, which is enough for settings and files. A test
// added here that needs fonts, images or widgets would need a different main macro.
QTEST_GUILESS_MAIN(TestEnvelopeSettings)
#include "tst_envelope_settings.moc"
