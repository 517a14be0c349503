#pragma once
// The commands that leave the screen for something outside it: the manual (설 명 서), the order page (프로그램
// 주문제작 안내), the member's home page (홈피가기) and the telephone dialler (☎ 걸기).
#include "platform/desktop.h"

#include <QObject>
#include <QString>
#include <functional>

class QWidget;
struct AppState;

class LinkCommands : public QObject {
    Q_OBJECT
public:
    // What the commands need of the screen.
    struct Screen {
        QWidget *window = nullptr;                        // the dialler's parent
        std::function<QString(int position)> fieldText;   // txtData(position)
        std::function<int()> focusedBox;                  // the field box that last had the focus
        desktop::UrlOpener openUrl;
    };
    LinkCommands(const AppState &state, Screen screen, QObject *parent);

    void mnuHelp0_Click();
    void mnuHelp1_Click();
    void xCmdInternet_Click();
    void picdialler_Click();

    QString gsWebUrl;   // the manual's place as last opened: a local file or the online address

private:
    const AppState &state_;
    Screen screen_;
};
