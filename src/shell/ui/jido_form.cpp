/*
 * Shows a drawn map with the office's address lines and prints a picture of the window. The lines
 * come from the shell settings when the dialog is built, while the map is drawn anew at each
 * repaint. Printing grabs the window as an image and hands it to print_, which starts as the
 * default printer routine and can be replaced through setPrinter. Because the grab repaints the
 * window, screen and paper share the same drawing code.
 */
#include "shell/ui/jido_form.h"

#include "platform/app_error.h"
#include "common/app_state.h"
#include "platform/error_log.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "shell/shell_settings.h"
#include "common/ui/twips.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QPushButton>

namespace {
const QString kSource = QStringLiteral("jido_form.cpp");

// Prints the image on one page, as large as fits without distortion, from the top left corner.
// Both failures are thrown as AppError, the type that CmdPrint_Click catches.
void printOnDefaultPrinter(const QImage &image)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!printer.isValid())
        throw AppError(482, QStringLiteral("사용할 수 있는 프린터가 없습니다."));
    QPainter p;
    if (!p.begin(&printer))
        throw AppError(482, QStringLiteral("프린터를 열 수 없습니다."));
    const QRect page = p.viewport();
    QSize size = image.size();
    // The tighter side decides the scale: an image of 400 x 500 on a page of 4000 x 6000 becomes
    // 4000 x 5000.
    size.scale(page.size(), Qt::KeepAspectRatio);
    p.setViewport(page.x(), page.y(), size.width(), size.height());
    // The window takes the image's own pixels as coordinates and the viewport above maps them to
    // the scaled area, so the image can be drawn at 0, 0 without a target size.
    p.setWindow(image.rect());
    p.drawImage(0, 0, image);
    p.end();
}
} // namespace

frmJido::frmJido(const AppState &state, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      title_(state.gsTitle), print_(printOnDefaultPrinter)
{
    setObjectName(QStringLiteral("frmJido"));
    setWindowTitle(QStringLiteral("Dastrel 약도"));
    setFixedSize(twips::px(7425), twips::px(7785));
    const ShellSettings s = shellsettings::load(state);
    // The index is the label's place in Label1, not its order on the window: the district line is
    // number 6 but stands second. The table uses 0 to 6 once each, which fills the whole array.
    struct Text { int index; QString text; int left; int top; bool bold; };
    const Text texts[] = {{0, QStringLiteral("◎ 주    소 : "), 240, 6150, true}, {1, s.mapAddress, 1890, 6150, false},
                          {6, s.mapDistrict, 1890, 6390, false}, {2, QStringLiteral("◎ 전화번호 : "), 240, 6690, true},
                          {3, s.mapTel, 1890, 6690, false}, {4, QStringLiteral("Fax : "), 4590, 6690, true},
                          {5, s.mapFax, 5250, 6690, false}};
    for (const Text &t : texts) {
        auto *l = new QLabel(t.text, this);
        QFont f(QStringLiteral("NanumGothicCoding"));
        f.setPointSizeF(9.75);
        f.setBold(t.bold);
        l->setFont(f);
        l->setAttribute(Qt::WA_TranslucentBackground);
        // Sized to its text after the font is set; with the old font the width would be wrong and
        // the text could be cut.
        l->adjustSize();
        l->move(twips::px(t.left), twips::px(t.top));
        Label1[t.index] = l;
    }
    CmdPrint = new QPushButton(QStringLiteral("인  쇄"), this);
    CmdPrint->setGeometry(twips::rect(4380, 7110, 1245, 405));
    cmdexit = new QPushButton(QStringLiteral("닫  기"), this);
    cmdexit->setGeometry(twips::rect(5820, 7110, 1245, 405));
    connect(CmdPrint, &QPushButton::clicked, this, &frmJido::CmdPrint_Click);
    connect(cmdexit, &QPushButton::clicked, this, &QDialog::accept);
    CenterForm(this);
}

QImage frmJido::printImage()
{
    // The buttons have to be hidden before the grab, as it takes in the visible child widgets.
    CmdPrint->hide();
    cmdexit->hide();
    const QImage image = grab().toImage();
    CmdPrint->show();
    cmdexit->show();
    return image;
}

void frmJido::CmdPrint_Click()
{
    CmdPrint->hide();
    cmdexit->hide();
    try {
        print_(grab().toImage());
    } catch (const AppError &e) {
        // A failed print ends here, so control goes on to the lines that bring the buttons back.
        LogError(kSource, QStringLiteral("CmdPrint_Click"), e);
        MsgBox(e.description, vbInformation, title_);
    }
    CmdPrint->show();
    cmdexit->show();
}

void frmJido::paintEvent(QPaintEvent *)
{
    // The map: the streets about the office, drawn in place of a picture.
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawing below is placed relative to this rectangle, so the streets, river and office
    // move with it. The small offsets are pixels, not twips.
    const QRect map = twips::rect(240, 240, 6945, 5700);
    p.fillRect(map, QColor(244, 241, 232));
    // Cuts off the thick pens and the river's curve at the map's edge, so they don't run into the
    // white margin.
    p.setClipRect(map);
    p.setPen(QPen(QColor(200, 200, 200), 14));
    p.drawLine(map.left(), map.center().y(), map.right(), map.center().y());
    p.drawLine(map.center().x(), map.top(), map.center().x(), map.bottom());
    p.setPen(QPen(QColor(220, 220, 220), 7));
    p.drawLine(map.left(), map.top() + map.height() / 4, map.right(), map.top() + map.height() / 4);
    p.drawLine(map.left() + map.width() / 4, map.top(), map.left() + map.width() / 4, map.bottom());
    QPainterPath river;
    river.moveTo(map.left(), map.bottom() - 40);
    river.cubicTo(map.left() + 150, map.bottom() - 90, map.right() - 150, map.bottom() - 10, map.right(), map.bottom() - 60);
    p.setPen(QPen(QColor(150, 190, 230), 18));
    p.drawPath(river);
    // The office lies up and to the right of the main crossing: 60 pixels right of the centre and
    // 50 above it.
    const QPoint office(map.center().x() + 60, map.center().y() - 50);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(office, 9, 9);
    p.setPen(QColor(120, 20, 20));
    QFont f(QStringLiteral("NanumGothic"));
    f.setPointSize(10);
    f.setBold(true);
    p.setFont(f);
    p.drawText(office + QPoint(14, 5), QStringLiteral("본사"));
    p.setPen(QColor(90, 90, 90));
    f.setBold(false);
    f.setPointSize(8);
    p.setFont(f);
    p.drawText(QPoint(map.left() + 8, map.center().y() - 10), QStringLiteral("세종대로"));
    p.drawText(QPoint(map.center().x() + 8, map.top() + 16), QStringLiteral("시청역 ▶"));
}

// The two buttons handle their own clicks, so pressing one does not arrive here as a click on the
// map.
void frmJido::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        accept();   // a click on the map closes the window
}
