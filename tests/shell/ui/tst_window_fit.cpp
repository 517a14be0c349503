// Every window a user opens fits a 1366 x 768 screen with its title bar and borders and opens on it, and every
// caption fits the control that shows it, at the desktop's default font and at 9, 10 and 11 points: each window of
// the table is built, shown and walked control by control (captions of labels, buttons and group boxes against the
// room the style gives them, labels whose texts run together, text boxes cut by their frame, list rows shorter
// than their glyphs, scroll areas that hide their own controls).
#include "window_table.h"
#include "support/offscreen_screens.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QAbstractSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

using namespace windowtable;

// The visible text of a caption: mnemonic marks shown as their letter.
QSize textSize(const QFontMetrics &fm, const QString &text)
{
    return fm.size(Qt::TextShowMnemonic, text);
}

// The part of `w` its ancestors up to `window` leave on screen, in its own coordinates; a control inside a
// scroll area's viewport counts as whole (the user scrolls to it).
QRect visiblePart(const QWidget *w, const QWidget *window)
{
    QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget *a = w->parentWidget(); a; a = a->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(a->parentWidget()))
            break;
        r &= QRect(a == window ? QPoint(0, 0) : a->mapTo(window, QPoint(0, 0)), a->size());
        if (a == window)
            break;
    }
    return r.translated(-w->mapTo(window, QPoint(0, 0)));
}

QString where(const QWidget *w)
{
    QString name = w->objectName();
    for (const QWidget *p = w->parentWidget(); name.isEmpty() && p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            name = QStringLiteral("in ") + p->objectName();
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), name);
}

// The room a caption is drawn in and the room its text needs; an empty room means the control is not checked.
struct Room {
    QSize have;
    QSize need;
};

Room roomOf(QWidget *w)
{
    QStyle *style = w->style();
    const QFontMetrics fm = w->fontMetrics();
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->text().trimmed().isEmpty() || label->textFormat() == Qt::RichText)
            return {};
        const QRect contents = label->contentsRect();
        if (label->wordWrap())
            return {contents.size(), QSize(contents.width(), label->heightForWidth(label->width()) -
                                                                 (label->height() - contents.height()))};
        // The sign-in strip turns its caption through the line (the notice behind leading blanks): the caption as
        // it stands, blanks and all, fits whole, so no part of the notice passes beyond the edge.
        return {contents.size(), textSize(fm, label->text())};
    }
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        if (button->text().trimmed().isEmpty())
            return {};
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = button->text();
        opt.icon = button->icon();
        opt.iconSize = button->iconSize();
        QSize need = textSize(fm, button->text());
        if (!button->icon().isNull())
            need.rwidth() += button->iconSize().width() + 4;
        QStyle::SubElement contents;
        if (qobject_cast<QCheckBox *>(w))
            contents = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<QRadioButton *>(w))
            contents = QStyle::SE_RadioButtonContents;
        else if (qobject_cast<QPushButton *>(w))
            contents = QStyle::SE_PushButtonContents;
        else
            return {};
        // The style draws a check box's or radio button's text a little in from the start of its room.
        const int inset = contents == QStyle::SE_PushButtonContents ? 0 : 1;
        return {style->subElementRect(contents, &opt, button).size() - QSize(inset, 0), need};
    }
    if (auto *box = qobject_cast<QGroupBox *>(w)) {
        if (box->title().trimmed().isEmpty())
            return {};
        QStyleOptionGroupBox opt;
        opt.initFrom(box);
        opt.text = box->title();
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        if (box->isCheckable())
            opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        const QRect label = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
        // The label's rectangle is the text's own; the room is from its left edge to the box's right one.
        return {QSize(box->width() - label.left(), label.height()), textSize(fm, box->title())};
    }
    return {};
}

// What a check box or radio button shows, in its window: its indicator and caption, not the room right of them.
QRect drawnOption(QAbstractButton *b, QWidget *window)
{
    return QRect(b->mapTo(window, QPoint(0, 0)), QSize(std::min(b->width(), b->sizeHint().width()), b->height()));
}

// What is wrong with a shown window on the screen; empty when it fits and every caption fits its control.
QStringList fitFaults(QWidget *window, const QStringList &scrolledByDesign = {})
{
    QStringList faults;
    const QSize framed = window->size() + QSize(2 * kBorder, kTitleBar + kBorder);
    if (framed.height() > kScreen.height() || framed.width() > kScreen.width())
        faults << QStringLiteral("window %1x%2 with its frame").arg(framed.width()).arg(framed.height());
    // Placed where it opens, the window lies on the screen.
    if (!QRect(QPoint(0, 0), kScreen).contains(window->geometry()))
        faults << QStringLiteral("window at %1,%2 %3x%4 partly off the screen")
                      .arg(window->x()).arg(window->y()).arg(window->width()).arg(window->height());
    if (QLayout *layout = window->layout(); layout && layout->sizeConstraint() != QLayout::SetNoConstraint) {
        const QSize least = layout->totalMinimumSize();
        if (window->width() < least.width() || window->height() < least.height())
            faults << QStringLiteral("window %1x%2 squeezed below its layout's %3x%4")
                          .arg(window->width()).arg(window->height()).arg(least.width()).arg(least.height());
    }
    // The drawn texts of the window's labels and what its options show, to find two that run together.
    QList<std::pair<QLabel *, QRect>> labelTexts;
    QList<std::pair<QAbstractButton *, QRect>> options;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->window() != window)
            continue;
        if (auto *label = qobject_cast<QLabel *>(w);
            label && !label->wordWrap() && label->textFormat() != Qt::RichText && !label->text().trimmed().isEmpty()) {
            const QRect contents = label->contentsRect();
            const QRect text = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                                   textSize(label->fontMetrics(), label->text()), contents) &
                               contents;
            const QRect inWindow = text.translated(label->mapTo(window, QPoint(0, 0)));
            for (const auto &[other, drawn] : labelTexts)
                if (inWindow.adjusted(-1, 0, 1, 0).intersects(drawn))
                    faults << QStringLiteral("%1 \"%2\" runs into %3 \"%4\"")
                                  .arg(where(label), label->text(), where(other), other->text());
            labelTexts.append({label, inWindow});
        }
        // Options side by side whose captions run into each other; those stacked in a column may share an edge.
        if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            auto *option = static_cast<QAbstractButton *>(w);
            const QRect drawn = drawnOption(option, window);
            for (const auto &[other, shown] : options)
                if (const QRect both = drawn & shown; both.width() > 1 && both.height() > drawn.height() / 2)
                    faults << QStringLiteral("%1 \"%2\" runs into %3 \"%4\"")
                                  .arg(where(option), option->text(), where(other), other->text());
            options.append({option, drawn});
        }
        // A scroll area that must be scrolled to show its own controls.
        if (auto *area = qobject_cast<QScrollArea *>(w);
            area && area->widget() && area->widget()->isVisibleTo(window) && !scrolledByDesign.contains(w->objectName())) {
            const QSize inside = area->widget()->size(), view = area->viewport()->size();
            if (inside.width() > view.width() || inside.height() > view.height())
                faults << QStringLiteral("%1 shows %2x%3 of %4x%5").arg(where(w)).arg(view.width()).arg(view.height())
                              .arg(inside.width()).arg(inside.height());
        }
        // A text box cut by the frame it stands in hides part of what it holds.
        if (qobject_cast<QLineEdit *>(w) && !qobject_cast<QAbstractSpinBox *>(w->parentWidget()) &&
            !qobject_cast<QComboBox *>(w->parentWidget())) {
            const QRect seen = visiblePart(w, window);
            if (!seen.isEmpty() && seen.height() < w->height())
                faults << QStringLiteral("%1: %2 of %3 pixels high inside its window").arg(where(w)).arg(seen.height())
                              .arg(w->height());
        }
        // A list's rows taller than their text's glyphs: glyphs as tall as the row touch the next row's.
        if (auto *list = qobject_cast<QListWidget *>(w))
            for (int i = 0; i < list->count(); ++i) {
                const int glyphs = list->fontMetrics().tightBoundingRect(list->item(i)->text()).height();
                if (list->visualItemRect(list->item(i)).height() < glyphs + 2)
                    faults << QStringLiteral("%1 row %2: %3 pixels for glyphs %4 high").arg(where(w)).arg(i)
                                  .arg(list->visualItemRect(list->item(i)).height()).arg(glyphs);
            }
        const Room room = roomOf(w);
        if (room.need.isEmpty())
            continue;
        const QString text = w->property("text").isValid() ? w->property("text").toString()
                                                            : w->property("title").toString();
        if (room.need.width() > room.have.width() || room.need.height() > room.have.height() + 2)
            faults << QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
                          .arg(where(w), text).arg(room.need.width()).arg(room.need.height())
                          .arg(room.have.width()).arg(room.have.height());
        // A control wholly outside its frame is not shown at all (kept there by design); one partly outside is cut.
        const QRect seen = visiblePart(w, window);
        if (!seen.isEmpty() && seen != w->rect())
            faults << QStringLiteral("%1 \"%2\": %3x%4 of %5x%6 inside its window")
                          .arg(where(w), text).arg(seen.width()).arg(seen.height()).arg(w->width()).arg(w->height());
    }
    return faults;
}

} // namespace

class TestWindowFit : public QObject {
    Q_OBJECT
private slots:
    void fitsTheScreen_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("points");
        for (int points : {0, 9, 10, 11})
            for (int i = 0; i < windows().size(); ++i)
                QTest::addRow("%s at %s", windows()[i].first,
                              points ? qPrintable(QStringLiteral("%1 pt").arg(points)) : "the default font")
                    << i << points;
    }
    void fitsTheScreen()
    {
        QFETCH(int, window);
        QFETCH(int, points);
        QCOMPARE(QGuiApplication::primaryScreen()->size(), kScreen);
        const QFont before = QApplication::font();
        QFont font = before;
        if (points)
            font.setPointSize(points);
        QApplication::setFont(font);
        {
            Program p;
            QWidget *w = nullptr;
            try {
                w = windows()[window].second(p);
            } catch (const std::exception &e) {
                QFAIL(e.what());
            }
            QVERIFY(w);
            p.window.reset(w);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QTRY_VERIFY(filled(w));
            QTest::qWait(20);
            // The item list's rows run below the window by design (the last ones never print): they scroll; the
            // giro window's frames scroll on a small screen, its bottom row staying in view; the certificate's A4
            // page is seen through its frame at full size.
            const QStringList faults = fitFaults(
                w, {QStringLiteral("rowArea"), QStringLiteral("giroArea"), QStringLiteral("PicFloorOrg")});
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n    "))));
        }
        QApplication::setFont(before);
    }

    // The walk finds what it is there to find: a caption wider than its button, a label cut by its frame, a check
    // box's caption cut, two labels and two options whose captions run together, and a window taller than the
    // screen.
    void walkFindsCutCaptions()
    {
        QWidget w;
        w.resize(300, 200);
        auto *button = new QPushButton(QStringLiteral("납입증명서인쇄"), &w);
        button->setGeometry(10, 10, 40, 24);
        auto *frame = new QWidget(&w);
        frame->setGeometry(10, 50, 100, 20);
        auto *label = new QLabel(QStringLiteral("짧은"), frame);
        label->setGeometry(80, 0, 60, 20);
        auto *check = new QCheckBox(QStringLiteral("라벨에 문구 넣기"), &w);
        check->setGeometry(10, 80, 60, 20);
        auto *from = new QLabel(QStringLiteral("조회시작일자 ~"), &w);
        from->setGeometry(10, 110, 200, 20);
        auto *to = new QLabel(QStringLiteral("조회 끝 일자"), &w);
        to->setGeometry(10 + from->fontMetrics().horizontalAdvance(from->text()) - 4, 110, 100, 20);
        auto *left = new QRadioButton(QStringLiteral("이름좌측"), &w);
        left->setGeometry(10, 140, left->sizeHint().width(), 20);
        auto *right = new QRadioButton(QStringLiteral("이름우측"), &w);
        right->setGeometry(left->geometry().right() - 10, 140, right->sizeHint().width(), 20);
        auto *below = new QRadioButton(QStringLiteral("아니오"), &w);   // stacked under it: no fault
        below->setGeometry(10, 159, below->sizeHint().width(), 20);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList faults = fitFaults(&w);
        QCOMPARE(faults.size(), 5);
        QVERIFY(faults[0].startsWith(QStringLiteral("QPushButton")));
        QVERIFY(faults[1].contains(QStringLiteral("inside its window")));
        QVERIFY(faults[2].startsWith(QStringLiteral("QCheckBox")));
        QVERIFY(faults[3].contains(QStringLiteral("runs into")));
        QVERIFY(faults[4].contains(QStringLiteral("\"이름우측\" runs into")));

        button->resize(button->sizeHint());
        label->move(0, 0);
        check->resize(check->sizeHint());
        to->move(to->x() + 10, to->y());
        right->move(left->geometry().right() + 4, right->y());
        QCOMPARE(fitFaults(&w), QStringList());
        w.resize(300, 768 - kTitleBar - kBorder + 1);
        QCOMPARE(fitFaults(&w).size(), 1);
    }
};

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    if (!useOffscreenScreens(dir, {{QStringLiteral("laptop"), QRect(QPoint(0, 0), kScreen)}}))
        return 1;
    QApplication app(argc, argv);
    TestWindowFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_fit.moc"
