// The text layer of a PDF written through the canvas: what pdftotext reads back from it (the words, their spaces,
// their places) and how the page draws it.
#include "platform/canvas.h"
#include "platform/fonts.h"
#include "support/pdf_pages.h"

#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using canvas::Canvas;
using canvas::PainterTarget;
using canvas::RecordingTarget;

namespace {

const QSizeF kPaper(210, 297);

struct Line {
    double y, x;
    QString font;
    double points;
    bool bold;
    QString text;
};

// The lines drawn on one canvas, the first sheet only.
void draw(Canvas &c, const QList<Line> &lines)
{
    for (const Line &l : lines) {
        c.setFontName(l.font);
        c.setPointSize(l.points);
        c.setBold(l.bold);
        c.text(l.y, l.x, l.text);
    }
}

// The lines written to a one-page A4 PDF through the paper target, as a print run writes them.
bool writePdf(const QString &path, const QList<Line> &lines)
{
    QPdfWriter writer(path);
    canvas::setupPdfPage(writer, kPaper);
    auto target = PainterTarget::paper(writer, kPaper);
    Canvas c(*target, kPaper);
    draw(c, lines);
    return target->end();
}

QByteArray pdftotext(const QStringList &args)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// Every content stream of the file, inflated (QPdfWriter deflates them).
QList<QByteArray> contentStreams(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = f.readAll();
    QList<QByteArray> out;
    for (qsizetype at = pdf.indexOf(">>\nstream\n"); at >= 0; at = pdf.indexOf(">>\nstream\n", at + 1)) {
        const qsizetype start = at + 10;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        const qsizetype dict = pdf.lastIndexOf("<<", at);
        if (!pdf.mid(dict, at - dict).contains("/FlateDecode"))
            continue;
        // qUncompress reads zlib data behind its four-byte size: 16 MB is room enough for any page here.
        QByteArray sized(4, '\0');
        sized[0] = 1;
        out.append(qUncompress(sized + pdf.mid(start, end - start)));
    }
    return out;
}

const QString kAddress = QStringLiteral("서울 강남구 테헤란로 123");

} // namespace

class TestPdfText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        fonts::installSubstitutions();
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext (poppler-utils, installed by scripts/setup.sh) is needed");
    }

    // The Gothic faces map U+0001 to their space glyph: the space must still read as a space, in every face the
    // layouts use, bold or not, and where a character comes from a fallback face.
    void spacesReadAsSpaces_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("text");
        for (const char *font : {"굴림", "굴림체", "돋움", "바탕"}) {
            QTest::addRow("%s", font) << QString::fromUtf8(font) << false << kAddress;
            QTest::addRow("%s bold", font) << QString::fromUtf8(font) << true << kAddress;
        }
        QTest::addRow("굴림, a name") << QStringLiteral("굴림") << false << QStringLiteral("홍 길동 님 귀하");
        QTest::addRow("굴림, a fallback character") << QStringLiteral("굴림") << false
                                                     << QStringLiteral("번개 ↯ 표시 12");
    }
    void spacesReadAsSpaces()
    {
        QFETCH(QString, font);
        QFETCH(bool, bold);
        QFETCH(QString, text);
        if (text.contains(QChar(0x21AF)))   // the row must reach a face other than the text's own
            QVERIFY(!QRawFont::fromFont(fonts::font(font, 10)).supportsCharacter(QChar(0x21AF)));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("spaces.pdf"));
        QVERIFY(writePdf(path, {{40, 20, font, 10, bold, text}, {80, 20, font, 14, bold, text}}));
        const QString read = QString::fromUtf8(pdftotext({path, QStringLiteral("-")}));
        QVERIFY2(!read.contains(QChar(1)), qPrintable(read));
        QCOMPARE(read.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(0, 2), QStringList({text, text}));
    }

    // Each word of the PDF starts where the recording puts it (the text's start plus the width before the word)
    // and ends a width further on, within 0.05 mm; its top is the text's top.
    void wordsLandWhereTheRecordingSays_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("text");
        const QString address = kAddress + QStringLiteral(" 한빛빌딩1203호 Office");
        QTest::addRow("굴림 10") << QStringLiteral("굴림") << 10.0 << false << address;
        QTest::addRow("굴림체 9.5") << QStringLiteral("굴림체") << 9.5 << false << address;
        QTest::addRow("돋움 bold 13") << QStringLiteral("돋움") << 13.0 << true << address;
        QTest::addRow("바탕 11.25") << QStringLiteral("바탕") << 11.25 << false << address;
        QTest::addRow("바탕 20") << QStringLiteral("바탕") << 20.0 << false << address;
        // A character of a fallback face: the text is laid out whole, a run a face.
        QTest::addRow("굴림 10, a fallback character") << QStringLiteral("굴림") << 10.0 << false
                                                        << QStringLiteral("번개 ↯ 표시 12");
    }
    void wordsLandWhereTheRecordingSays()
    {
        QFETCH(QString, font);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(QString, text);
        const QList<Line> lines = {{37.3, 18.7, font, points, bold, text}, {150.05, 31.15, font, points, bold, text}};
        RecordingTarget recording;
        Canvas rec(recording, kPaper);
        draw(rec, lines);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("places.pdf"));
        QVERIFY(writePdf(path, lines));
        const QList<PdfWord> read = pdfWords(path);
        const QStringList parts = text.split(QLatin1Char(' '));
        QCOMPARE(read.size(), parts.size() * lines.size());
        for (int l = 0; l < lines.size(); ++l) {
            const RecordingTarget::Call &call = recording.texts().at(l);
            qsizetype at = 0;
            for (int w = 0; w < parts.size(); ++w) {
                const PdfWord &word = read.at(l * parts.size() + w);
                QCOMPARE(word.text, parts[w]);
                const double left = call.pos.x() + rec.textWidth(text.left(at), call.font);
                const double right = left + rec.textWidth(parts[w], call.font);
                QVERIFY2(qAbs(word.mm.left() - left) < 0.05, qPrintable(QStringLiteral("%1: %2 mm, not %3")
                                                                             .arg(parts[w]).arg(word.mm.left()).arg(left)));
                QVERIFY2(qAbs(word.mm.right() - right) < 0.05, qPrintable(QStringLiteral("%1 ends %2 mm, not %3")
                                                                               .arg(parts[w]).arg(word.mm.right()).arg(right)));
                QVERIFY2(qAbs(word.mm.top() - call.pos.y()) < 0.05, qPrintable(QStringLiteral("%1: top %2 mm, not %3")
                                                                                    .arg(parts[w]).arg(word.mm.top()).arg(call.pos.y())));
                at += parts[w].size() + 1;
            }
        }
    }

    // The page sets its transform once: a text, in any font, size or colour, adds no transform of its own.
    void textsAddNoTransformOfTheirOwn()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("transforms.pdf"));
        {
            QPdfWriter writer(path);
            canvas::setupPdfPage(writer, kPaper);
            auto target = PainterTarget::paper(writer, kPaper);
            Canvas c(*target, kPaper);
            for (int i = 0; i < 30; ++i) {
                c.setFontName(i % 2 ? QStringLiteral("굴림") : QStringLiteral("바탕체"));
                c.setPointSize(9 + i % 4 * 0.5);
                c.text(10 + i * 8, 20, kAddress, i % 3 ? QColor(Qt::black) : QColor(Qt::red));
                c.line({20, 14.0 + i * 8}, {120, 14.0 + i * 8}, 1);
            }
            QVERIFY(target->end());
        }
        const QList<QByteArray> streams = contentStreams(path);
        QByteArray page;
        for (const QByteArray &s : streams)
            if (s.contains("BT"))
                page = s;
        QCOMPARE(page.count("BT"), 30);
        static const QRegularExpression cm(QStringLiteral("\\scm\\s"));
        QCOMPARE(QString::fromLatin1(page).count(cm), 1);   // the page's own, from points to device pixels
    }
};

QTEST_MAIN(TestPdfText)
#include "tst_pdf_text.moc"
