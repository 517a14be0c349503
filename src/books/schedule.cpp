#include "books/schedule.h"

#include "books/plan_schema.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/db/jet_functions.h"
#include "platform/option_file.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

namespace books {

namespace {

const QString kPointer = QStringLiteral("PlanFile.Brv");
// Every reader compares the date in its normal form, so "yyyy.MM.dd" rows stand with the others.
const QString kDateExpr = QStringLiteral("normdate(plandate)");
const QString kFields = QStringLiteral("plandate, content, plantime, remark, done, datetime, Serial_Plan");

QString where(const QString &own, const PlanFilter &filter)
{
    if (!filter.any())
        return own;
    return QStringLiteral("(") + filter.clause + QStringLiteral(") and ") + own;
}

QVariantList joined(const PlanFilter &filter, const QVariantList &own) { return filter.params + own; }

} // namespace

PlanLocation defaultPlanLocation(const QString &programFolder)
{
    return {programFolder + QStringLiteral("스케쥴/"), QStringLiteral("Plan60.mdb")};
}

PlanLocation locationOf(const QString &path)
{
    const QFileInfo info(path);
    QString dir = info.absolutePath();
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return {dir, info.fileName()};
}

void writePlanPointer(const QString &programFolder, const PlanLocation &location)
{
    OptionFile f(OptionFile::optionPath(programFolder, kPointer),
                 {OptionValue::line(location.dir), OptionValue::line(location.name)});
    f.lines = {location.dir, location.name};
    f.save();
}

PlanFileLookup findPlanFile(const QString &programFolder)
{
    PlanFileLookup out;
    OptionFile pointer(OptionFile::optionPath(programFolder, kPointer));
    if (pointer.load() && !pointer.lineAt(0).trimmed().isEmpty() && !pointer.lineAt(1).trimmed().isEmpty()) {
        QString dir = pointer.lineAt(0).trimmed();
        dir.replace(u'\\', u'/');
        if (!dir.endsWith(u'/'))
            dir += u'/';
        out.location = {dir, pointer.lineAt(1).trimmed()};
        out.missing = !QFileInfo::exists(out.location.path());
        return out;
    }
    out.location = defaultPlanLocation(programFolder);
    if (!QFileInfo::exists(out.location.path())) {
        createPlanFile(out.location.path())->close();
        out.created = true;
    }
    writePlanPointer(programFolder, out.location);
    return out;
}

// --- dates and times ---

QString planDate(const QString &typed)
{
    const QString normal = db::normalDate(typed);
    const QDate d = QDate::fromString(normal, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? normal : QString();
}

QString planTime(const QString &typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return QStringLiteral("");
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):?(\\d{2})$"));
    const auto m = form.match(t);
    if (!m.hasMatch())
        return QString();
    const int h = m.captured(1).toInt();
    const int min = m.captured(2).toInt();
    if (h > 23 || min > 59)
        return QString();
    return QTime(h, min).toString(QStringLiteral("HH:mm"));
}

QString planMonth(const QString &stored) { return db::normalDate(stored).left(7); }

QString dateRefusal(const QDate &today)
{
    return QStringLiteral("날짜표기가 잘못 되었습니다\r\n'") + today.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral("'과 같은 형태로 입력해 주세요");
}

QString timeRefusal() { return QStringLiteral("시간표기가 잘못 되었습니다\r\n'14:30'과 같은 형태로 입력해 주세요"); }

QString dateWhileTyping(const QString &text, QChar key)
{
    QString t = text;
    if (key == u'-' || key == u'.' || key == u'/')
        return t;
    for (const int at : {4, 7}) {
        const QString trimmed = t.trimmed();
        if (trimmed.size() == at && !trimmed.endsWith(u'-'))
            t += u'.';
    }
    return t;
}

QString timeWhileTyping(const QString &text, QChar key)
{
    if (key == u':')
        return text;
    const QString trimmed = text.trimmed();
    return trimmed.size() == 2 && !trimmed.endsWith(u':') ? text + u':' : text;
}

QString stepPlanDate(const QString &text, int days)
{
    const QString d = planDate(text);
    if (d.isEmpty())
        return QString();
    return QDate::fromString(d, QStringLiteral("yyyy-MM-dd")).addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
}

CheckedEntry checkedEntry(PlanEntry entry, const QDate &today)
{
    const QString date = planDate(entry.date);
    if (date.isEmpty())
        return {entry, dateRefusal(today)};
    const QString time = planTime(entry.time);
    if (time.isNull())
        return {entry, timeRefusal()};
    entry.date = date;
    entry.time = time;
    return {entry, QString()};
}

// --- the book ---

ScheduleBook::ScheduleBook(std::shared_ptr<db::Database> db) : db_(std::move(db)) {}

QStringList ScheduleBook::months()
{
    QStringList out;
    const db::Recordset rs = db_->query(QStringLiteral("select distinct left(") + kDateExpr +
                                        QStringLiteral(", 7) as YearMonth from [plan] order by 1 desc"));
    for (const QVariantList &row : rs.rows())
        out << row.value(0).toString();
    return out;
}

QList<PlanEntry> ScheduleBook::read(const QString &condition, const QVariantList &params, const QString &order)
{
    QList<PlanEntry> out;
    const db::Recordset rs = db_->query(QStringLiteral("select ") + kFields + QStringLiteral(" from [plan] where ") +
                                            condition + QStringLiteral(" order by ") + order,
                                        params);
    for (const QVariantList &r : rs.rows()) {
        // A Null read from an older row is shown as empty; showing writes nothing.
        out.append({r.value(6).toLongLong(), r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                    r.value(3).toString(), r.value(4).toString() == QStringLiteral("완결"), r.value(5).toString()});
    }
    return out;
}

QList<PlanEntry> ScheduleBook::monthEntries(const QString &month, const PlanFilter &filter, MonthOrder order)
{
    const QString own = QStringLiteral("ifnull(left(") + kDateExpr + QStringLiteral(", 7), '') = ?");
    return read(where(own, filter), joined(filter, {month}),
                order == MonthOrder::ByAdded ? QStringLiteral("normdate(plandate), datetime, Serial_Plan")
                                             : QStringLiteral("normdate(plandate), plantime, datetime, Serial_Plan"));
}

QList<PlanEntry> ScheduleBook::periodEntries(const QString &from, const QString &to, const PlanFilter &filter)
{
    const QString own = kDateExpr + QStringLiteral(" >= ? and ") + kDateExpr + QStringLiteral(" <= ?");
    return read(where(own, filter), joined(filter, {from, to}),
                QStringLiteral("normdate(plandate), datetime, Serial_Plan"));
}

bool ScheduleBook::anyMatch(const PlanFilter &filter)
{
    return db_->scalar(QStringLiteral("select count(*) from [plan] where ") + where(QStringLiteral("1"), filter),
                       filter.params)
               .toLongLong() > 0;
}

void ScheduleBook::save(PlanEntry &e, const QDateTime &now)
{
    const QString done = e.done ? QStringLiteral("완결") : QStringLiteral("");
    if (e.id == 0) {
        e.added = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        e.id = db_->insert(QStringLiteral("plan"), {{QStringLiteral("plandate"), e.date},
                                                    {QStringLiteral("content"), e.content},
                                                    {QStringLiteral("plantime"), e.time},
                                                    {QStringLiteral("remark"), e.remark},
                                                    {QStringLiteral("done"), done},
                                                    {QStringLiteral("datetime"), e.added}});
        return;
    }
    const int changed = db_->execute(QStringLiteral("update [plan] set plandate = ?, content = ?, plantime = ?, "
                                                    "remark = ?, done = ? where Serial_Plan = ?"),
                                     {e.date, e.content, e.time, e.remark, done, e.id});
    if (changed != 1)
        throw AppError(AppError::NoCurrentRecord, QStringLiteral("저장할 일정이 없습니다. 다른 곳에서 지워졌습니다."),
                       QStringLiteral("frmPlan"));
}

void ScheduleBook::setDone(qint64 id, bool done)
{
    db_->execute(QStringLiteral("update [plan] set done = ? where Serial_Plan = ?"),
                 {done ? QStringLiteral("완결") : QStringLiteral(""), id});
}

int ScheduleBook::remove(qint64 id)
{
    return db_->execute(QStringLiteral("delete from [plan] where Serial_Plan = ?"), {id});
}

int ScheduleBook::removeMonth(const QString &month, const PlanFilter &filter)
{
    const QString own = QStringLiteral("ifnull(left(") + kDateExpr + QStringLiteral(", 7), '') = ?");
    db::Transaction t(*db_);
    const int n = db_->execute(QStringLiteral("delete from [plan] where ") + where(own, filter),
                               joined(filter, {month}));
    t.commit();
    return n;
}

} // namespace books
