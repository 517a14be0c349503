#pragma once
// The giro clearing service's receipt file (names beginning "GR15"): a 120-byte header, then 120-byte records,
// the last one a trailer. Two layouts reach us: the fixed one, record i at byte 121 * i (1-based; the one byte in
// front of each record from the second on is not read), and one record a line. Positions are bytes of code page
// 949, so a Hangul text in the header or a record moves nothing; each field is decoded after it is cut.
// The file is checked whole before anything posts: a lost or gained byte in the fixed layout moves every later
// record, and a line of the other layout that is not a whole record may be half of one, so a file whose shape is
// broken is refused; a record whose own fields cannot be a payment is left out and named.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace dues {

// One payment (a data record).
struct GiroPayment {
    int record = 0;        // its number in the file, 1 for the first data record
    QString payDate;       // payment date as it stands, "yyyy.MM.dd"
    QString code;          // the member code as the leading-number rule writes it ("23" for "0000000000023")
    double codeValue = 0;  // and its value
    int year = 0;          // billed year (년도)
    int month = 0;         // billed month index 0..11 (월), the slip's month less one
    QString billed;        // billed year and month read as one number, "202305"
    qint64 amount = 0;     // amount paid, won
};

struct GiroReceiptFile {
    QString name;       // the file's name without folder
    QString account;    // header position 5, width 7: the giro account number
    QString fileDate;   // header positions 18, 22, 24: "yyyy.MM.dd"
    QList<GiroPayment> payments;
    QStringList errors;   // one line per record left out: its number and why
    // The last record (taken for the trailer) when it reads as a whole payment: the file may have lost its trailer.
    std::optional<GiroPayment> lastAsPayment;
};

struct GiroReceiptRead {
    bool ok = false;
    QString message;   // "입금데이타가 아닙니다.", or why the file's shape is broken, when refused
    GiroReceiptFile file;
};

inline const QString kNotReceiptData = QStringLiteral("입금데이타가 아닙니다.");

// A refusal of the whole file: the first line says nothing was posted, then why, then what to do.
QString brokenReceiptFile(const QString &why);

// The file's name without folder must begin "GR15" (any case) and its bytes hold at least a header and a trailer;
// otherwise refused with kNotReceiptData. Refused too, with a message naming the first bad record or line: a
// fixed-layout file whose length is not whole records or whose unread bytes in front of the records differ (the
// message says how many bytes were lost or gained), a file of lines with a line of another length than a record
// (its number and length), anything but line breaks and EOF bytes (1A) after the trailer, and a header whose
// account or file date cannot be one. A data record whose payment date, billed year (four digits) and month
// (1..12), member code or amount (digits, blank-padded) cannot be one is left out and named in errors.
GiroReceiptRead readGiroReceipts(const QString &fileName, const QByteArray &bytes);

} // namespace dues
