#pragma once
// What the main member screen asks of the window that hosts it (the main frame): the title, the frame's tag, the
// saved placement, a place for its menus and the end of the program. The screen knows its host only through this.
#include <QList>
#include <QString>

class QMenu;

class ScreenHost {
public:
    virtual void setHostTitle(const QString &title) = 0;
    virtual void setHostTag(const QString &tag) = 0;
    virtual QString hostTag() const = 0;
    // Writes the host's placement file (the screen's unload calls it).
    virtual void savePlacement() = 0;
    virtual void addMenus(const QList<QMenu *> &menus) = 0;
    // Ends the program without any other window's closing work.
    virtual void endProgram() = 0;

protected:
    ~ScreenHost() = default;
};
