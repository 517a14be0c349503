#pragma once
// Giro receipt files built byte by byte: 120-byte records with their fields at the columns the clearing service
// uses, the header's account and date, payments (date, member code, billed year and month, amount) and a trailer.
#include "platform/codec.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <utility>

namespace receiptfixture {

struct Payment {
    Payment() = default;
    Payment(QString code, QString billed, qint64 amount, QString paid = QStringLiteral("20230512"), QString note = {})
        : code(std::move(code)), billed(std::move(billed)), amount(amount), paid(std::move(paid)), note(std::move(note))
    {
    }
    QString code;     // 13 bytes, zero-padded
    QString billed;   // "yyyyMM" (or anything: written as it stands)
    qint64 amount = 0;
    QString paid;     // yyyyMMdd
    QString note;     // a text at column 90 (Hangul allowed)
};

// A record of 120 blanks with texts put at 1-based byte columns (code page 949).
inline QByteArray record(const QList<QPair<int, QString>> &fields)
{
    QByteArray r(120, ' ');
    for (const auto &f : fields) {
        const QByteArray b = codec::toAnsi(f.second);
        r.replace(f.first - 1, b.size(), b);
    }
    return r.left(120);
}

inline QByteArray header(const QString &account, const QString &date = QStringLiteral("20230512"),
                         const QString &name = QString())
{
    return record({{1, QStringLiteral("H001")}, {5, account}, {18, date.left(4)}, {22, date.mid(4, 2)},
                   {24, date.mid(6, 2)}, {30, name}});
}

inline QByteArray payment(const Payment &p)
{
    return record({{1, QStringLiteral("D")}, {11, p.paid.left(4)}, {15, p.paid.mid(4, 2)}, {17, p.paid.mid(6, 2)},
                   {53, p.code.rightJustified(13, QLatin1Char('0'))}, {66, p.billed},
                   {75, QString::number(p.amount).rightJustified(11, QLatin1Char('0'))}, {90, p.note}});
}

inline QByteArray trailer(int count)
{
    return record({{1, QStringLiteral("T")}, {53, QStringLiteral("9999999999999")}, {66, QStringLiteral("209912")},
                   {75, QString::number(count).rightJustified(11, QLatin1Char('0'))}});
}

// The records of a file: header, payments, trailer.
inline QList<QByteArray> records(const QByteArray &head, const QList<Payment> &payments)
{
    QList<QByteArray> out{head};
    for (const Payment &p : payments)
        out << payment(p);
    return out << trailer(int(payments.size()));
}

// The fixed layout of the records as given: record 1 right after the header, every later record after one byte.
inline QByteArray fixedOf(const QList<QByteArray> &records, char between = '\n')
{
    QByteArray out;
    for (int i = 0; i < records.size(); ++i)
        out += (i < 2 ? QByteArray() : QByteArray(1, between)) + records[i];
    return out;
}

// One record a line, each ending in the given line break.
inline QByteArray linesOf(const QList<QByteArray> &records, const QByteArray &eol = "\r\n")
{
    QByteArray out;
    for (const QByteArray &r : records)
        out += r + eol;
    return out;
}

// The fixed layout: header, record 1 right after it, every later record after one byte (here a line feed).
inline QByteArray fixedFile(const QByteArray &head, const QList<Payment> &payments)
{
    return fixedOf(records(head, payments));
}

// One record a line, each ending in the given line break.
inline QByteArray lineFile(const QByteArray &head, const QList<Payment> &payments, const QByteArray &eol = "\r\n")
{
    return linesOf(records(head, payments), eol);
}

} // namespace receiptfixture

Q_DECLARE_METATYPE(receiptfixture::Payment)
