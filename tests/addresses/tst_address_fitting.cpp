// Address lines fitted to the printed width: the pure fitting on the worked examples and edges, and the run over
// the main list (only listed members change, one transaction, gbBusy lowered after a failure).
#include "addresses/address_fitting.h"
#include "batch_fixture.h"
#include "common/byte_text.h"

#include <QtTest>

using namespace data::member;

namespace {

// A word of n bytes, distinct by its letter.
QString w(int n, char c = 'a') { return QString(n, QLatin1Char(c)); }
// Joins words of the given sizes with single blanks, each with the next letter, so a moved word
// can be recognised. words({10, 3, 5}, 'e') is ten e, three f and five g: 18 bytes and 2 blanks.
QString words(const QList<int> &sizes, char first = 'a')
{
    QStringList out;
    for (int i = 0; i < sizes.size(); ++i)
        out << w(sizes[i], char(first + i));
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestAddressFitting : public QObject {
    Q_OBJECT
private slots:
    void fitting_data()
    {
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("fit1");
        QTest::addColumn<QString>("fit2");
        QTest::addColumn<QString>("rest");
        QTest::newRow("30 bytes on line 1") << w(30) << "" << false << "" << "" << "";
        QTest::newRow("30 bytes on line 2") << "" << w(30) << false << "" << "" << "";
        QTest::newRow("exactly 40") << w(20) << w(19) << false << "" << "" << "";
        QTest::newRow("41 divided") << w(20) << w(20, 'b') << true << w(20) + " " << w(20, 'b') + " " << "";
        // The first five words with their blanks make 41 bytes, so the cut at 41 falls on a blank
        // and mid(42) skips it. Four words fill 30; the fifth would reach 41 and moves down.
        const QString e2 = words({10, 6, 8, 3, 10, 3, 5});
        QTest::newRow("41 and 9") << e2.left(41) << e2.mid(42) << true << words({10, 6, 8, 3}) + " "
                                  << words({10, 3, 5}, 'e') + " " << "";
        const QString e3 = words({6, 6, 6, 8, 3, 12, 4, 3, 5, 8, 15, 16, 6});
        QTest::newRow("46 and 63") << e3.left(46) << e3.mid(47) << true << words({6, 6, 6, 8, 3}) + " "
                                   << words({12, 4, 3, 5, 8}, 'f') + " " << words({15, 16, 6}, 'k') + " ";
        QTest::newRow("42 and 3") << w(42) << w(3, 'b') << true << "" << w(42) + " " + w(3, 'b') + " " << "";
        QTest::newRow("55-byte word opens line 2")
            << w(10) + "  " + words({20, 20, 13}, 'b') << "" << false << "" << "" << "";
        QTest::newRow("line 2 takes exactly 50") << w(40) << w(50, 'b') << true << w(40) + " " << w(50, 'b') + " " << "";
        const QString wide = w(20) + QChar(0x3000) + w(20);   // one word of 42 bytes
        QTest::newRow("full-width blank joins") << wide << "" << true << "" << wide + " " << "";
        // Hangul: two bytes a syllable, 20 syllables on line 1.
        QTest::newRow("hangul") << QString(12, QChar(0xAC00)) + " " + QString(9, QChar(0xB098)) << QStringLiteral("다다")
                                << true << QString(12, QChar(0xAC00)) + " " << QString(9, QChar(0xB098)) + " 다다 " << "";
        // Nothing lost: words past the fifteenth and words fitting nowhere go to the rest.
        QStringList sixteen;
        for (int i = 1; i <= 16; ++i)
            sixteen << QStringLiteral("a%1").arg(i, 2, 10, QLatin1Char('0'));
        QTest::newRow("sixteen words") << sixteen.join(' ') << "" << true << sixteen.mid(0, 10).join(' ') + " "
                                       << sixteen.mid(10, 5).join(' ') + " " << "a16 ";
        QTest::newRow("word fitting nowhere") << words({10, 30}) << words({51, 5}, 'c') << true << w(10) + " "
                                              << w(30, 'b') + " " << words({51, 5}, 'c') + " ";
        // Taken alone, the three c would fit after the 45 (49 bytes). Joined with the d word they
        // make 8, and 54 is too much.
        QTest::newRow("two blanks make one word")
            << w(10) + " " + w(45, 'b') + "  " + w(3, 'c') + " " + w(4, 'd') << "" << true << w(10) + " "
            << w(45, 'b') + " " << w(3, 'c') + " " + w(4, 'd') + " ";
    }
    void fitting()
    {
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        QFETCH(bool, change);
        const addresses::FittedLines f = addresses::fitAddressLines(line1, line2);
        QCOMPARE(f.change, change);
        if (!change)
            return;
        QTEST(f.line1, "fit1");
        QTEST(f.line2, "fit2");
        QTEST(f.rest, "rest");
        // A second fitting keeps the values.
        const addresses::FittedLines again = addresses::fitAddressLines(f.line1, f.line2);
        if (again.change) {
            QCOMPARE(again.line1, f.line1);
            QCOMPARE(again.line2, f.line2);
            QCOMPARE(again.rest, QString());
        }
    }

    void runOverList()
    {
        batchfixture::MemberFile f;
        const QString e3 = words({6, 6, 6, 8, 3, 12, 4, 3, 5, 8, 15, 16, 6});
        f.add(1, {{CompanyAddress1, e3.left(46)}, {CompanyAddress2, e3.mid(47)}, {Company, "동문회"},
                  {HomeAddress1, words({38, 48})}, {HomeAddress2, w(4, 'd')}});
        f.add(2, {{CompanyAddress1, w(30)}, {Company, "그대로"}});
        // At 51 bytes together these lines would be divided if the member were listed.
        f.add(3, {{HomeAddress1, w(20)}, {HomeAddress2, w(30)}});   // not listed
        f.setNull(2, CompanyAddress2);
        const addresses::BatchOutcome out = addresses::mnuJul(f.state, {2, 1});
        QVERIFY(out.ok);
        QVERIFY(!f.state.gbBusy);
        // Counts members, not address groups: both groups of member 1 changed.
        QCOMPARE(out.changed, 1);
        QCOMPARE(out.left, 0);
        QVERIFY(out.message.startsWith(QStringLiteral("주소줄을 모두 맞추었습니다\n")));
        QVERIFY(out.message.contains(QStringLiteral("1명")));
        const QString rest = words({15, 16, 6}, 'k') + " ";
        QCOMPARE(f.text(1, CompanyAddress1), words({6, 6, 6, 8, 3}) + " ");
        QCOMPARE(f.text(1, CompanyAddress2), words({12, 4, 3, 5, 8}, 'f') + " ");
        QCOMPARE(f.text(1, HomeAddress1), w(38) + " ");
        QCOMPARE(f.text(1, HomeAddress2), w(48, 'b') + " ");
        // The home group's moved words stand before the company group's, then the old name.
        QCOMPARE(f.text(1, Company), QStringLiteral("dddd  ") + rest + " 동문회");
        QVERIFY(f.value(2, CompanyAddress2).isNull());   // unchanged: not written
        QCOMPARE(f.text(3, HomeAddress1), w(20));

        // A second run changes nothing.
        const addresses::BatchOutcome again = addresses::mnuJul(f.state, {1, 2});
        QCOMPARE(again.changed, 0);
        QCOMPARE(f.text(1, Company), QStringLiteral("dddd  ") + rest + " 동문회");
    }

    void tooLongForTheFieldStays()
    {
        batchfixture::MemberFile f;
        const QString longCompany = w(45, 'z');   // 회사명 holds 50: the moved words do not fit before it
        f.add(1, {{CompanyAddress1, words({10, 30})}, {CompanyAddress2, words({20, 20, 9}, 'c')}, {Company, longCompany}});
        const addresses::BatchOutcome out = addresses::mnuJul(f.state, {1});
        QCOMPARE(out.changed, 0);
        // The member is counted as left and its address stays undivided, so no word is lost.
        QCOMPARE(out.left, 1);
        QCOMPARE(f.text(1, CompanyAddress1), words({10, 30}));
        QCOMPARE(f.text(1, Company), longCompany);
    }

    void emptyListSaysNothing()
    {
        batchfixture::MemberFile f;
        const addresses::BatchOutcome out = addresses::mnuJul(f.state, {});
        QVERIFY(out.ok);
        QVERIFY(out.message.isEmpty());
        QVERIFY(!f.state.gbBusy);
    }

    void failedWriteChangesNothing()
    {
        batchfixture::MemberFile f;
        f.add(1, {{CompanyAddress1, w(20)}, {CompanyAddress2, w(30, 'b')}});
        f.add(2, {{CompanyAddress1, w(20)}, {CompanyAddress2, w(30, 'b')}});
        // Both members need dividing, and the refusal hits the second, after the first has been
        // handled.
        f.refuseWritesTo(2);
        const addresses::BatchOutcome out = addresses::mnuJul(f.state, {1, 2});
        QVERIFY(!out.ok);
        QVERIFY(!f.state.gbBusy);
        QVERIFY(out.message.contains(QStringLiteral("아무것도 바뀌지 않았습니다")));
        // A fitted line would end in a blank; its absence shows that the first member's change was
        // undone too.
        QCOMPARE(f.text(1, CompanyAddress1), w(20));
    }
};

// The run returns its message instead of showing it, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestAddressFitting)
#include "tst_address_fitting.moc"
