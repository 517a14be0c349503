#include "roster/screen_settings.h"

#include "common/app_error.h"
#include "platform/vb.h"

#include <limits>
#include <type_traits>

namespace roster {

namespace {

// One value of a line as Input # reads it: the first field, blanks around it dropped.
QString oneValue(const QString &line)
{
    const QStringList fields = vb::InputFields(line);
    return fields.isEmpty() ? QString() : fields.first();
}

template <typename T>
void number(const QStringList &lines, int index, T &value)
{
    if (index >= lines.size())
        return;
    const QString v = oneValue(lines[index]);
    if (v.isEmpty())
        value = 0;
    else if (vb::IsNumeric(v)) {
        try {
            const double d = vb::Val(v);
            if constexpr (std::is_integral_v<T>) {
                if (d >= std::numeric_limits<T>::min() && d <= std::numeric_limits<T>::max())
                    value = T(vb::CLng(d));
            } else {
                value = T(d);
            }
        } catch (const AppError &) {
            // Too large to be a number: the default stays.
        }
    }
}

void text(const QStringList &lines, int index, QString &value, bool wholeLine)
{
    if (index < lines.size())
        value = wholeLine ? lines[index] : oneValue(lines[index]);
}

} // namespace

QStringList envLines(const PrintEnvironment &e)
{
    vb::SeqWriter w;
    w.printText(e.gsHonorific);
    w.printText(e.gsStartNo);
    w.printText(e.gsFooter);
    w.printNumber(e.giTitleIncl);
    w.printNumber(e.giTitlePos);
    w.printNumber(e.giZipLookup);
    for (double g : e.gfZipGap)
        w.printNumber(g);
    w.printNumber(e.giLineCount);
    for (int f : e.giLineField)
        w.printNumber(f);
    w.printNumber(e.giMarkBorder);
    return w.lines();
}

PrintEnvironment envFromLines(const QStringList &l, int zipLookup)
{
    PrintEnvironment e;
    e.giZipLookup = zipLookup;
    text(l, 0, e.gsHonorific, true);
    text(l, 1, e.gsStartNo, false);
    text(l, 2, e.gsFooter, true);
    number(l, 3, e.giTitleIncl);
    number(l, 4, e.giTitlePos);
    number(l, 5, e.giZipLookup);
    for (int i = 0; i < 6; ++i)
        number(l, 6 + i, e.gfZipGap[i]);
    number(l, 12, e.giLineCount);
    for (int i = 0; i < 6; ++i)
        number(l, 13 + i, e.giLineField[i]);
    number(l, 19, e.giMarkBorder);
    return e;
}

QStringList main65Lines(const StartOptions &o)
{
    vb::SeqWriter w;
    w.printNumber(o.zipLookup);
    if (o.sortItem1 < 0)
        w.printText(QStringLiteral("0"));
    else
        w.printNumber(o.sortItem1);
    w.printNumber(o.clearOnEntry);
    if (o.sortItem0 < 0)
        w.printText(QStringLiteral("0"));
    else
        w.printNumber(o.sortItem0);
    w.printText(o.addressChoice == 0 ? QStringLiteral("0") : QStringLiteral("1"));
    return w.lines();
}

QStringList sortDirLines(const StartOptions &o)
{
    return {o.ascending() ? QStringLiteral("0") : QStringLiteral("1")};
}

QStringList autoNumberLines(const StartOptions &o)
{
    vb::SeqWriter w;
    w.printNumber(o.autoNumber ? 1 : 0);
    w.printText(o.numberPrefix);
    w.printText(o.numberDigits);
    return w.lines();
}

QStringList autoNumberDefaultLines()
{
    return {QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("5")};
}

void readMain65(StartOptions &o, const QStringList &l)
{
    number(l, 0, o.zipLookup);
    number(l, 1, o.sortItem1);
    number(l, 2, o.clearOnEntry);
    number(l, 3, o.sortItem0);
    number(l, 4, o.addressChoice);
}

void readSortDir(StartOptions &o, const QStringList &l)
{
    text(l, 0, o.sortDir, false);
}

void readAutoNumber(StartOptions &o, const QStringList &l)
{
    QString on = o.autoNumber ? QStringLiteral("1") : QStringLiteral("0");
    text(l, 0, on, false);
    o.autoNumber = on != QStringLiteral("0");
    text(l, 1, o.numberPrefix, false);
    text(l, 2, o.numberDigits, false);
}

} // namespace roster
