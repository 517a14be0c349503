// The start-up's delivery-code refresh with a list of 30,000 codes from the stand-in: a first fill of an empty
// table, and the next start's check of an unchanged count. Baseline: the same rows inserted with raw SQLite in one
// transaction.
#include "addresses/delivery_codes.h"
#include "platform/db/database.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <sqlite3.h>

namespace {

constexpr int kRows = 30000;

QByteArray list()
{
    QByteArray out;
    for (int i = 0; i < kRows; ++i)
        out += QStringLiteral("%1\t%2\t서울우편집중국\t%3\t강남우체국\t%4\t%5\n")
                   .arg(i, 5, 10, QLatin1Char('0'))
                   .arg(10 + i % 17)
                   .arg(101 + i % 300)
                   .arg(i % 30, 2, 10, QLatin1Char('0'))
                   .arg(i % 60, 2, 10, QLatin1Char('0'))
                   .toUtf8();
    return out;
}

qint64 rawInsert(const QString &path, const QStringList &lines)
{
    QElapsedTimer t;
    t.start();
    sqlite3 *h = nullptr;
    sqlite3_open(path.toUtf8().constData(), &h);
    sqlite3_exec(h, "create table j (a text, b text, c text, d text, e text, f text, g text); begin", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, "insert into j values (?,?,?,?,?,?,?)", -1, &st, nullptr);
    for (const QString &line : lines) {
        const QStringList f = addresses::jbCodeFields(line);
        QList<QByteArray> bytes;
        for (int i = 0; i < 7; ++i) {
            bytes << f[i].toUtf8();
            sqlite3_bind_text(st, i + 1, bytes.last().constData(), int(bytes.last().size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    return t.elapsed();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    TempProgram p;
    standin::Service s;
    if (!s.startFor(p.state))
        return 1;
    const QByteArray body = list();
    s.setFault(QStringLiteral("/api/auth/jbcode"), {0, 200, body, false, false});
    db::Database::create(p.home() + addresses::kZipFileName, addresses::kZipKind,
                         {addresses::addrTable(), addresses::jbCodeTable()})
        ->close();

    QElapsedTimer t;
    t.start();
    const bool filled = addresses::gsTableDefJBCode2(p.state).ok();
    const qint64 fill = t.elapsed();
    t.restart();
    const bool checked = addresses::gsTableDefJBCode2(p.state).ok();
    const qint64 check = t.elapsed();
    const qint64 raw = rawInsert(p.home() + QStringLiteral("raw.db"),
                                 addresses::jbCodeLines(QString::fromUtf8(body)));

    out << "delivery-code refresh, " << kRows << " codes\n"
        << "  first fill (download + one transaction): " << fill << " ms" << (filled ? "" : " FAILED") << "\n"
        << "  next start (download + count):           " << check << " ms" << (checked ? "" : " FAILED") << "\n"
        << "  baseline, raw SQLite inserts:            " << raw << " ms\n";
    return filled && checked ? 0 : 1;
}
