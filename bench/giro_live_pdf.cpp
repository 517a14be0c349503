// Speed of the live giro slips to PDF: 15,000 members of a generated file of 50,000, one OCR slip each, as many a sheet
// as the program pages the sheet kind (two for 연속용지/A4 on the PDF printer: 7,500 sheets), a layout holding every family
// of items (member fields, amounts spaced and "_" twins, arrears, the last payment, unpaid months, periods, codes, the
// name and its marks, a fitted address, the zip spread and its route code, a memo, the notices, both paid totals, the
// payment history, school marks, instalments, placeholders and the member's photo) and the OCR band. Ours: every sheet
// through the program's live renderer (the run's values bound from the giro window's record and the account, the
// members read from the member file 256 keys a window, the frame, the canvas, each run starting with no member and no
// photo read). Beside it, a plain QPdfWriter and QPainter program in the same process: it reads each slip's member and
// dues rows by key on a bare sqlite3 handle (two statements prepared once a run), works every row's text out itself in
// plain code (the month's amount, the arrears before it with the late fee, the after-due amount and surcharge, the
// supply and tax parts, the unpaid months, the last payment, this year's payments, the name, title and marks, the
// address chosen by 배달장소 shrunk to its width, the zip spread (print::zipLine) and its route code from the run's table,
// the codes, the window's texts, the instalment, the paid totals read once before timing) and draws each at its row's
// place and size (fonts made once each and kept), the amounts a character at a time, the member's photo read from its
// file and stretched into its box, and the OCR line (giro::ocrLine) last; the rows' kinds read from the layout once a
// run. Both in turns. Also the time of a preview page (a 96-dpi image of the canvas, one image for all pages) beside
// the same plain program on the same image.
// Usage: bench_giro_live_pdf [members] [slips] [keep.pdf]
#include "addresses/delivery_code_fill.h"
#include "common/app_state.h"
#include "data/member_schema.h"
#include "giro/live_frame.h"
#include "giro/live_renderer.h"
#include "giro/live_totals.h"
#include "giro/ocr_line.h"
#include "giro/prepared_renderer.h"
#include "giro/slip_items.h"
#include "platform/canvas.h"
#include "platform/db/database.h"
#include "platform/fonts.h"
#include "print/envelope_parts.h"
#include "print/print_job.h"
#include "platform/vb.h"
#include "members/field_captions.h"
#include "members/photos.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/bare_member.h"
#include "support/paper_pages.h"
#include "support/plain_slip.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QDate>
#include <algorithm>
#include <cmath>
#include <cstdio>


namespace {

constexpr int kRuns = 3;
constexpr int kPreviewPages = 200;
constexpr int kGiroKind = 15;
const QString kOrganisation = QStringLiteral("한빛고등학교 총동문회");

// A 210 x 99 mm slip in four columns: the payment history with the totals and counts under it; the name, the
// address, the zip, the codes, the memo and the notices; the window's memo lines and dates beside the photo; the
// amounts under the photo. The OCR band runs below them all.
QList<giro::GiroRow> layout()
{
    const auto row = bench::layoutRow;
    return {
        row(3, 4, "후원금 납부내역", 9),   row(3, 30, "감사합니다", 10),     row(44, 4, "전월누계액", 9),
        row(44, 34, "년", 9),              row(50, 4, "년누계액", 9),        row(50, 34, "월", 9),
        row(56, 4, "평생회비", 9),         row(56, 34, "회차", 9),           row(62, 4, "초중고", 9),
        row(62, 34, "미납월수", 9),        row(68, 4, "청구한달", 9),        row(68, 34, "미납포함월수", 9),
        row(84, 4, "최종입금일&입금액", 7),

        row(3, 64, "지로 납부 안내", 14),  row(10, 64, "성명 & 존칭", 12),   row(16, 64, "주소1 & 주소2(5)", 10),
        row(21, 64, "우편번호", 10),       row(21, 96, "집배코드", 10),      row(27, 64, "001 성명", 12),
        row(27, 96, "033 고유번호", 10),   row(33, 64, "고객코드", 10),      row(39, 64, "전자납부번호", 10),
        row(45, 64, "지로번호", 10),       row(51, 64, "인물메모", 9),       row(51, 104, "월분", 9),
        row(57, 64, "전체알림마당", 9),    row(72, 64, "003 주소11", 8),     row(77, 64, "[상호]", 10),
        row(77, 106, "[전화]", 10),         row(83, 64, "납부항목", 9),       row(83, 96, "납부기한", 9),

        row(3, 124, "메모", 8),            row(27, 124, "작성일자", 8),      row(33, 124, "기간", 8),
        row(39, 124, "분기", 8),           row(39, 134, "골프", 8),          row(45, 124, "성명 & 직책2", 8),
        row(3, 148, "그림", 10),

        row(50, 124, "금액", 9),           row(50, 168, "_금액", 9),         row(56, 124, "금액(공급가액)", 9),
        row(56, 168, "금액(세액)", 9),     row(62, 124, "미수포함금액", 9),  row(62, 168, "_미수포함금액", 9),
        row(68, 124, "미수금액", 9),       row(68, 168, "미수금액원금", 9),  row(74, 124, "납기후 금액", 9),
        row(74, 168, "가산금", 9),         row(80, 124, "전월까지미납액", 9), row(80, 168, "전월까지연체료", 9),
        row(86, 124, "영수금액", 9),
    };
}

giro::GiroOptions options()
{
    giro::GiroOptions o;
    o.kind = giro::GiroKind::Ocr;
    o.comma = true;
    o.outputMonth = 4;   // May
    o.paperHeight = QStringLiteral("99");
    o.ocrLeft = QStringLiteral("40");
    o.ocrTop = QStringLiteral("92");
    o.notices[0] = QStringLiteral("회비는 장학사업에 쓰입니다.");
    o.notices[1] = QStringLiteral("주소가 바뀌면 알려 주십시오.");
    o.notices[2] = QStringLiteral("문의: 사무국 02-555-1234");
    o.online = {QStringLiteral("국민 123-45-6789"), QStringLiteral("신한 110-222-333"), QStringLiteral("예금주 동문회"),
                QStringLiteral("입금자명: 성명"), QStringLiteral("2024년 정기회비"), QStringLiteral("25"),
                QStringLiteral("2024. 5. 1.")};
    o.itemTexts[8] = kOrganisation;
    o.itemTexts[9] = QStringLiteral("02-555-1234");
    return o;
}

// One small photo every member's photo file points to: the slip shows one picture a member, read from the
// member's own file as the program reads it.
void givePhotos(const AppState &state, const QList<qint64> &keys)
{
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(QColor(210, 225, 240));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(90, 110, 150));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(80, 48), 26, 30);
        painter.drawRoundedRect(QRectF(36, 86, 88, 60), 30, 30);
    }
    QDir().mkpath(photos::photoFolder(state.gsAppPath));
    const QString shared = state.gsAppPath + QStringLiteral("photo.jpg");
    image.save(shared, "JPG", 85);
    for (qint64 key : keys)
        QFile::link(shared, photos::photoPath(state.gsAppPath, state.gsDbName, key) + QStringLiteral(".jpg"));
}

// A route code for every zip the slips' members have, as the chooser's fill leaves them for the run; the members
// read a window at a time, so that no more of them are held than a run of the program holds.
addresses::JBApi routeCodes(db::Database &file, const QList<qint64> &keys)
{
    addresses::JBApi codes;
    for (qsizetype first = 0; first < keys.size(); first += giro::LiveMemberWindow::kWindowKeys)
        for (const giro::LiveMember &m :
             giro::readLiveMembers(file, keys.mid(first, giro::LiveMemberWindow::kWindowKeys), giro::ZeroAmounts::Absent))
            for (int position : {data::member::CompanyZip, data::member::HomeZip}) {
                const QString zip = m.field(position).trimmed();
                if (!zip.isEmpty())
                    codes.insert(addresses::jbApiKey(zip), QStringLiteral("x|관악 %1").arg(zip.right(2)));
            }
    return codes;
}

// The plain program's slips: the rows' kinds, places and sizes read from the layout once; per sheet its members
// read by key, each slip's texts worked out in plain code and drawn row by row.
class PlainLive {
public:
    struct Run {
        QString path;                      // the member file
        QList<giro::GiroRow> rows;
        giro::GiroOptions options;
        QList<qint64> keys;
        int perSheet = 1;
        int workYear = 0;
        std::array<qint64, 12> paid{};     // the association's paid dues of the work year by month
        addresses::JBApi routeCodes;
        qint64 lifetimeFee = 0;
        QString honorific, programFolder, memberFile;
    };

    explicit PlainLive(Run run) : run_(std::move(run)), file_(run_.path)
    {
        const giro::GiroOptions &o = run_.options;
        at_ = o.outputMonth;
        face_ = fonts::family(QStringLiteral("굴림체"));
        ocrFace_ = fonts::family(giro::codeLineFont());
        lateFee_ = o.lateFeePercent.toDouble() / 100;
        over_ = o.overPercent.toDouble() / 100;
        amountGap_ = o.amountGap.toDouble();
        codeGap_ = o.codeGap.toDouble();
        const QHash<QString, K> kinds = {
            {QStringLiteral("후원금 납부내역"), K::History}, {QStringLiteral("년"), K::Year},
            {QStringLiteral("월"), K::Month}, {QStringLiteral("전월누계액"), K::PrevTotal},
            {QStringLiteral("년누계액"), K::YearTotal}, {QStringLiteral("평생회비"), K::Lifetime},
            {QStringLiteral("회차"), K::Instalment}, {QStringLiteral("초중고"), K::School},
            {QStringLiteral("미납월수"), K::UnpaidBefore}, {QStringLiteral("미납포함월수"), K::UnpaidWith},
            {QStringLiteral("청구한달"), K::BilledMonth}, {QStringLiteral("최종입금일&입금액"), K::LastPayment},
            {QStringLiteral("성명 & 존칭"), K::NameHonorific}, {QStringLiteral("주소1 & 주소2(5)"), K::Address},
            {QStringLiteral("우편번호"), K::Zip}, {QStringLiteral("집배코드"), K::Route},
            {QStringLiteral("고객코드"), K::Code}, {QStringLiteral("전자납부번호"), K::PayNumber},
            {QStringLiteral("지로번호"), K::GiroNumber}, {QStringLiteral("인물메모"), K::Memo1},
            {QStringLiteral("월분"), K::MonthText}, {QStringLiteral("전체알림마당"), K::Notices},
            {QStringLiteral("[상호]"), K::Placeholder}, {QStringLiteral("[전화]"), K::Placeholder},
            {QStringLiteral("납부항목"), K::PaymentItem}, {QStringLiteral("납부기한"), K::DueDate},
            {QStringLiteral("메모"), K::WindowMemo}, {QStringLiteral("작성일자"), K::Written},
            {QStringLiteral("기간"), K::Period}, {QStringLiteral("분기"), K::Quarter},
            {QStringLiteral("골프"), K::Golf}, {QStringLiteral("성명 & 직책2"), K::NameTitle},
            {QStringLiteral("그림"), K::Photo}, {QStringLiteral("금액"), K::Amount},
            {QStringLiteral("_금액"), K::AmountTwin}, {QStringLiteral("금액(공급가액)"), K::Supply},
            {QStringLiteral("금액(세액)"), K::Tax}, {QStringLiteral("미수포함금액"), K::WithArrears},
            {QStringLiteral("_미수포함금액"), K::WithArrearsTwin}, {QStringLiteral("미수금액"), K::Arrears},
            {QStringLiteral("미수금액원금"), K::Principal}, {QStringLiteral("납기후 금액"), K::AfterDue},
            {QStringLiteral("가산금"), K::Surcharge}, {QStringLiteral("전월까지미납액"), K::PrevArrears},
            {QStringLiteral("전월까지연체료"), K::PrevLateFee}, {QStringLiteral("영수금액"), K::Received},
        };
        for (const giro::GiroRow &r : run_.rows) {
            Row row{r.top.toDouble(), r.left.toDouble(), double(vb::CInt(r.size.toDouble())),
                    kinds.value(r.content, K::Fixed), -1, r.content.trimmed()};
            if (r.content.size() > 4 && r.content[3] == QLatin1Char(' ') && r.content.left(3).toInt() > 0) {
                row.kind = K::Field;
                row.field = r.content.left(3).toInt();
            }
            if (row.kind == K::Placeholder)
                row.text = o.itemTexts[size_t(giro::placeholderIndex(r.content))];
            rows_.push_back(row);
        }
    }

    // The run's statements, prepared once.
    void begin()
    {
        end();
        member_ = file_.prepare(QStringLiteral("select * from [회원명부] where codeman = ?"));
        dues_ = file_.prepare(QStringLiteral("select 년도, 월, 금액, 납입여부, 납입날짜 from [금액] where 회원번호 = ? "
                                             "and 월 >= 0 and 월 < 12 and 금액 <> 0 order by 년도, 월"));
    }
    void end()
    {
        sqlite3_finalize(member_);
        sqlite3_finalize(dues_);
        member_ = dues_ = nullptr;
    }
    ~PlainLive() { end(); }

    void sheet(bench::PlainPainter &p, int number)
    {
        const qsizetype first = qsizetype(run_.perSheet) * (number - 1);
        const qsizetype last = std::min<qsizetype>(first + run_.perSheet, run_.keys.size());
        const double height = run_.options.paperHeight.toDouble();
        for (qsizetype k = first; k < last; ++k)
            if (read(run_.keys[k]))
                slip(p, double(std::min<qsizetype>(k - first, 2)) * height);
    }

private:
    enum class K {
        Fixed, Field, History, Year, Month, PrevTotal, YearTotal, Lifetime, Instalment, School, UnpaidBefore,
        UnpaidWith, BilledMonth, LastPayment, NameHonorific, Address, Zip, Route, Code, PayNumber, GiroNumber, Memo1,
        MonthText, Notices, Placeholder, PaymentItem, DueDate, WindowMemo, Written, Period, Quarter, Golf, NameTitle,
        Photo, Amount, AmountTwin, Supply, Tax, WithArrears, WithArrearsTwin, Arrears, Principal, AfterDue,
        Surcharge, PrevArrears, PrevLateFee, Received,
    };
    struct Row {
        double top, left, size;
        K kind;
        int field;
        QString text;   // a fixed text or a placeholder's
    };
    struct Due {
        int year, month;
        qint64 amount;
        bool paid;
        QString date;
    };

    static QString column(sqlite3_stmt *st, int i)
    {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
        return text ? QString::fromUtf8(text, sqlite3_column_bytes(st, i)) : QString();
    }

    bool read(qint64 key)
    {
        sqlite3_bind_int64(member_, 1, key);
        const bool found = sqlite3_step(member_) == SQLITE_ROW;
        if (found) {
            if (names_.isEmpty())
                for (int i = 0; i < sqlite3_column_count(member_); ++i)
                    names_.insert(QString::fromUtf8(sqlite3_column_name(member_, i)), i);
            fields_.resize(sqlite3_column_count(member_));
            for (int i = 0; i < fields_.size(); ++i)
                fields_[i] = column(member_, i);
        }
        sqlite3_reset(member_);
        dues.clear();
        sqlite3_bind_int64(dues_, 1, key);
        while (sqlite3_step(dues_) == SQLITE_ROW)
            dues.push_back({sqlite3_column_int(dues_, 0), sqlite3_column_int(dues_, 1), sqlite3_column_int64(dues_, 2),
                            sqlite3_column_int(dues_, 3) == 1, column(dues_, 4)});
        sqlite3_reset(dues_);
        return found;
    }

    const QString &named(const QString &name) const { return fields_[names_.value(name)]; }
    QString amountText(qint64 v) const { return run_.options.comma ? bench::thousands(v) : QString::number(v); }
    void spacedAmount(bench::PlainPainter &p, const Row &r, double y, const QString &text) const
    {
        p.spaced(y, r.left, text.rightJustified(10), r.size < 10 ? 2 : amountGap_);
    }

    void slip(bench::PlainPainter &p, double down)
    {
        const giro::GiroOptions &o = run_.options;
        const int year = run_.workYear;
        // The month's row, the arrears before it, this year's payments.
        const Due *month = nullptr;
        qint64 arrears = 0;
        int unpaidBefore = 0;
        std::vector<const Due *> paid;
        const Due *lastPaid = nullptr;
        for (const Due &d : dues) {
            const bool before = d.year < year || (d.year == year && d.month < at_);
            if (d.year == year && d.month == at_)
                month = &d;
            if (before && !d.paid) {
                arrears += d.amount;
                unpaidBefore += d.year == year;
            }
            if (d.paid && (before || &d == month)) {
                lastPaid = &d;
                if (d.year == year)
                    paid.push_back(&d);
            }
        }
        std::reverse(paid.begin(), paid.end());
        const qint64 amount = month ? month->amount : 0;
        const qint64 due = month && !month->paid ? amount : 0;
        const qint64 lateFee = qint64(std::llround(double(arrears) * lateFee_));
        const qint64 withArrears = due + arrears + lateFee;
        const qint64 afterDue = qint64(std::llround(double(withArrears) * (1 + over_)));
        const QString name = fields_[data::member::Name], title = fields_[data::member::Title];
        const bool home = named(QStringLiteral("배달장소")) == u"1";
        const QString zip = fields_[home ? data::member::HomeZip : data::member::CompanyZip].trimmed();
        const QString code = fields_[data::member::MemberCode];
        for (const Row &r : rows_) {
            const double y = r.top + down, x = r.left;
            p.setFont(face_, r.size);
            switch (r.kind) {
            case K::Fixed:
            case K::Placeholder: p.text(y, x, r.text); break;
            case K::Field: p.text(y, x, fields_.value(r.field)); break;
            case K::History: {
                p.text(y, x, QString::number(year));
                qint64 total = 0;
                for (size_t k = 0; k < paid.size(); ++k) {
                    const double line = y + 14 + 5 * double(k);
                    p.text(line, x, paid[k]->date.right(5));
                    p.text(line, x + 15, bench::thousands(paid[k]->amount).rightJustified(10));
                    if (k == 0)
                        p.text(line, x + 45, named(QStringLiteral("전화4")));
                    total += paid[k]->amount;
                }
                if (!paid.empty()) {
                    p.text(y + 75, x + 15, bench::thousands(total).rightJustified(10));
                    p.text(y + 75, x + 46, QString::number(paid.size()));
                }
                break;
            }
            case K::Year: p.text(y, x, QString::number(year)); break;
            case K::Month: p.text(y, x, QString::number(at_ + 1)); break;
            case K::PrevTotal: p.text(y, x, bench::thousands(at_ > 0 ? run_.paid[size_t(at_ - 1)] : 0).rightJustified(15)); break;
            case K::YearTotal: {
                qint64 sum = 0;
                for (int m = 0; m < at_; ++m)
                    sum += run_.paid[size_t(m)];
                p.text(y, x, bench::thousands(sum).rightJustified(15));
                break;
            }
            case K::Lifetime:
                if (month)
                    spacedAmount(p, r, y, amountText(run_.lifetimeFee));
                break;
            case K::Instalment: {
                const QString first = named(QStringLiteral("참고9"));
                p.text(y, x, QString::number((year - first.left(4).toInt()) * 12 + (at_ + 1 - first.right(2).toInt()) + 1));
                break;
            }
            case K::School: {
                const double shift = title == u"초" ? 0 : title == u"중" ? 12 : title == u"고" ? 14 : -1;
                if (shift >= 0)
                    p.text(y, x + shift, QStringLiteral("○"));
                break;
            }
            case K::UnpaidBefore: p.text(y, x, QString::number(unpaidBefore)); break;
            case K::UnpaidWith: p.text(y, x, QString::number(unpaidBefore + (due > 0))); break;
            case K::BilledMonth: p.text(y, x, QString::number(at_ == 0 ? 12 : at_)); break;
            case K::LastPayment:
                if (lastPaid)
                    p.text(y, x, lastPaid->date + QLatin1Char(' ') + bench::thousands(lastPaid->amount));
                break;
            case K::NameHonorific: p.text(y, x, name + run_.honorific); break;
            case K::Address: {
                const QString line = fields_[home ? data::member::HomeAddress1 : data::member::CompanyAddress1] + u' '
                                     + fields_[home ? data::member::HomeAddress2 : data::member::CompanyAddress2];
                double size = r.size;
                while (size > 6 && p.widthMm(line) > 50)
                    p.setFont(face_, --size);
                p.text(y, x, line);
                break;
            }
            case K::Zip: {
                const auto &gap = kZipGap;
                for (const print::PlacedText &t : print::zipLine(zip, y, x, gap[0], gap[1], gap[2]))
                    p.text(t.y, t.x, t.text);
                break;
            }
            case K::Route: {
                const QString entry = run_.routeCodes.value(addresses::jbApiKey(zip));
                if (!entry.isEmpty()) {
                    p.setFont(face_, r.size, true);
                    p.text(y, x, entry.section(QLatin1Char('|'), 1));
                }
                break;
            }
            case K::Code: p.spaced(y, x, code.rightJustified(10), codeGap_); break;
            case K::PayNumber: p.text(y, x, giro::liveCodeNumber(code, year, at_ + 1)); break;
            case K::GiroNumber:
                p.setFont(face_, r.size, true);
                p.spaced(y, x, o.giroNumber.rightJustified(giro::kGiroNumberWidth), giro::kGiroNumberPitch);
                break;
            case K::Memo1: {
                double line = y;
                for (const QString &text : fields_[data::member::Memo1].split(QLatin1Char('\n'))) {
                    p.text(line, x, text);
                    line += 4;
                }
                break;
            }
            case K::MonthText: p.text(y, x, QString::number(at_ + 1) + QStringLiteral(" 월분")); break;
            case K::Notices:
                for (size_t j = 0; j < o.notices.size(); ++j)
                    p.text(y + double(j) * giro::noticePitch(r.size), x, o.notices[j]);
                break;
            case K::PaymentItem: p.text(y, x, o.online[4]); break;
            case K::DueDate:
                p.text(y, x, QDate(year, at_ + 1, o.online[5].toInt()).toString(QStringLiteral("yyyy년MM월dd일")));
                break;
            case K::WindowMemo:
                for (size_t j = 0; j < giro::kWindowMemoLines; ++j)
                    p.text(y + double(j) * giro::kWindowMemoPitch, x, o.online[j]);
                break;
            case K::Written:
                p.setFont(face_, r.size, y < giro::kBoldDateBelow);
                p.text(y, x, o.online[6]);
                break;
            case K::Period:
                p.text(y, x, QStringLiteral("%1.%2").arg(year).arg(at_ + 1, 2, 10, QLatin1Char('0')));
                break;
            case K::Quarter: p.text(y, x, QString::number(at_ / 3 + 1)); break;
            case K::Golf:
                if (fields_[12].toDouble() > 0)
                    p.text(y, x, QStringLiteral("V"));
                break;
            case K::NameTitle: p.text(y, x, name + u' ' + title + u'님'); break;
            case K::Photo: {
                const QImage photo(photos::photoPath(run_.programFolder, run_.memberFile, fields_.last().toLongLong())
                                   + QStringLiteral(".jpg"));
                if (!photo.isNull())
                    p.picture(photo, QRectF(x, y, giro::kPhotoWidthMm, giro::kPhotoHeightMm));
                break;
            }
            case K::Amount:
            case K::Received: spacedAmount(p, r, y, amountText(amount)); break;
            case K::AmountTwin: p.text(y, x, bench::thousands(amount).rightJustified(10)); break;
            case K::Supply: spacedAmount(p, r, y, amountText(qint64(std::llround(double(amount) / 1.1)))); break;
            case K::Tax: spacedAmount(p, r, y, amountText(amount - qint64(std::llround(double(amount) / 1.1)))); break;
            case K::WithArrears: spacedAmount(p, r, y, amountText(withArrears)); break;
            case K::WithArrearsTwin: p.text(y, x, amountText(withArrears).rightJustified(10)); break;
            case K::Arrears: spacedAmount(p, r, y, amountText(arrears + lateFee)); break;
            case K::Principal: spacedAmount(p, r, y, amountText(arrears)); break;
            case K::AfterDue:
                if (afterDue)
                    spacedAmount(p, r, y, amountText(afterDue));
                break;
            case K::Surcharge:
                if (afterDue != withArrears)
                    spacedAmount(p, r, y, amountText(afterDue - withArrears));
                break;
            case K::PrevArrears: spacedAmount(p, r, y, amountText(arrears)); break;
            case K::PrevLateFee: spacedAmount(p, r, y, amountText(lateFee)); break;
            }
        }
        p.setFont(ocrFace_, giro::kCodeLineSize);
        p.spaced(o.ocrTop.toDouble() + down, o.ocrLeft.toDouble(),
                 giro::ocrLine(o.giroNumber, giro::liveCodeNumber(code, year, at_ + 1), withArrears),
                 giro::kCodeLinePitch);
    }

    static constexpr std::array<double, 3> kZipGap{6, 6, 1};
    Run run_;
    bench::BareMember file_;
    sqlite3_stmt *member_ = nullptr, *dues_ = nullptr;
    int at_ = 0;
    QString face_, ocrFace_;
    double lateFee_ = 0, over_ = 0, amountGap_ = 3, codeGap_ = 3;
    std::vector<Row> rows_;
    QHash<QString, int> names_;
    QList<QString> fields_;
    std::vector<Due> dues;
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    fonts::installSubstitutions();
    const int members = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int slips = argc > 2 ? std::atoi(argv[2]) : 15000;
    const QString keep = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    TempProgram p;
    AppState &state = p.state;
    const QString path = fixture::openGeneratedMemberFile(state, members, 5);
    db::Database &file = *state.gdbMember;
    state.gsUser[0] = kOrganisation;
    QList<Rule> rules = Rules::defaults();
    for (Rule &r : rules)
        if (r.name == u"giro.slipPhotos")
            r.match = kOrganisation;
    state.rules = Rules::fromList(rules);
    // Instalment plans begun in June 2023, and a quarter of the members marked by their school level.
    file.execute(QStringLiteral("update [회원명부] set 참고9 = '2023-06'"));
    file.execute(QStringLiteral("update [회원명부] set 직책 = substr('초중고', 1 + codeman % 3, 1) where codeman % 4 = 2"));

    const std::vector<qint64> found =
        file.loadKeys(QStringLiteral("select codeman from [회원명부] order by codeman limit ?"), {slips});
    const QList<qint64> keys(found.begin(), found.end());
    givePhotos(state, keys);

    const QList<giro::GiroRow> rows = layout();
    const members::Captions captions = members::defaultCaptions();
    const giro::GiroOptions o = options();
    giro::SlipDrawing drawing =
        giro::slipDrawing(o, rows, giro::giroItems(captions, state.rules, state.gsLoginId), captions,
                          giro::slipAccount(state), state.rules);
    drawing.workYear = 2024;
    drawing.paidTotals = giro::paidTotals(file, drawing.workYear);
    // The sheet kind left at the window's first choice (연속용지 or A4), the sheet as long as the slip.
    print::GiroSetup setup;
    setup.length = o.paperHeight;
    setup.ocr = true;
    setup.slipKeys = keys;
    setup.drawing = drawing;
    print::PrintRun run;
    run.kind = kGiroKind;
    run.routeCodesMarked = true;
    run.jbApi = routeCodes(file, keys);
    run.settings = setup;
    const print::Renderer renderer = giro::liveSlipRenderer(state);

    // The slips a sheet, the sheets, the paper and the canvas as the program lays them out for the sheet kind: ours
    // and the baseline page alike.
    const QString ours = keep.isEmpty() ? p.home() + QStringLiteral("ours.pdf") : keep;
    const QString bare = p.home() + QStringLiteral("bare.pdf");
    const bench::GiroSheets laidOut = bench::giroSheets(run, ours, state.rules);
    const int perSheet = laidOut.paging.perPage;
    const int sheets = laidOut.paging.pages;
    const auto draw = [&](canvas::Canvas &canvas, int number) {
        print::Primitives prims(canvas, print::BottomGuard::none());
        print::PageContext page = bench::printedPage(prims, number, perSheet, QStringLiteral("굴림체"));
        page.run = &run;
        page.env = &state.printEnv;
        renderer(page);
    };
    const print::PrintJob &job = laidOut.job;
    // Each run of ours starts with no photo and no member read, as a run of the program does.
    const auto newRun = [photos = drawing.photoCache, members = drawing.memberWindow] {
        *photos = giro::SlipPhotos();
        *members = giro::LiveMemberWindow();
    };

    PlainLive::Run plainRun;
    plainRun.path = path;
    plainRun.rows = rows;
    plainRun.options = o;
    plainRun.keys = keys;
    plainRun.perSheet = perSheet;
    plainRun.workYear = drawing.workYear;
    plainRun.routeCodes = run.jbApi;
    plainRun.lifetimeFee = qint64(state.rules.match(QStringLiteral("giro.lifetimeFee")).toDouble());
    plainRun.honorific = state.printEnv.gsHonorific;
    plainRun.programFolder = state.gsAppPath;
    plainRun.memberFile = state.gsDbName;
    {
        // The association's paid dues of the work year, read once as ours reads them before the run.
        const bench::BareMember bareFile(path);
        sqlite3_stmt *const totals =
            bareFile.prepare(QStringLiteral("select 월, sum(금액) from [금액] where 년도 = %1 and 납입여부 = 1 and 월 >= 0 "
                                            "and 월 < 12 and 금액 is not null group by 월")
                                 .arg(drawing.workYear));
        while (sqlite3_step(totals) == SQLITE_ROW)
            plainRun.paid[size_t(sqlite3_column_int(totals, 0))] = sqlite3_column_int64(totals, 1);
        sqlite3_finalize(totals);
    }
    PlainLive plain(std::move(plainRun));
    const bench::SlipTimes t = bench::timeSlips(
        job, draw, [&](bench::PlainPainter &painter, int sheet) { plain.sheet(painter, sheet); }, bare, kRuns,
        kPreviewPages, newRun, [&] { plain.begin(); });

    const int printed = std::max(1, t.printed);
    std::printf("%lld slips, %d a sheet (the program's paging of sheet kind %d), %lld layout rows; %.1f texts and "
                "%.1f pictures a sheet\n",
                qlonglong(keys.size()), perSheet, setup.sheetKind, qlonglong(rows.size()),
                double(t.oursTexts) / printed, double(t.oursPictures) / printed);
    t.report(QStringLiteral("kind 15 live OCR slips, %1 sheets to PDF"), ours, bare);
    // The renderer alone, a sheet at a time into a recording of that sheet only.
    const bench::Comparison recorded = bench::alone(
        QStringLiteral("the renderer into the recording target, %1 sheets").arg(sheets), kRuns,
        [&] {
            bench::SheetRecorder target;
            print::drawPages(target, job, draw);
        },
        QStringLiteral("a part of the PDF above (its drawing without the PDF)"), newRun);
    std::printf("  %.3f ms a sheet\n", recorded.ours.wallAt(50) / std::max(1, sheets));

    // The members read alone, a sheet at a time through the run's window, as the renderer reads them.
    const bench::Comparison read = bench::alone(
        QStringLiteral("  the members read from the file through windows of %1 keys").arg(giro::LiveMemberWindow::kWindowKeys),
        kRuns,
        [&] {
            giro::LiveMemberWindow window;
            for (int n = 0; n < sheets; ++n)
                window.members(file, keys, qsizetype(n) * perSheet, perSheet, giro::ZeroAmounts::Absent);
        },
        QStringLiteral("a part of the PDF above"));
    std::printf("  %.3f ms a sheet\n", read.ours.wallAt(50) / std::max(1, sheets));
    if (keep.isEmpty())
        QFile::remove(ours);
    QFile::remove(bare);
    std::printf("\ngoal: at most 1.5x the plain program\n");
    return 0;
}
