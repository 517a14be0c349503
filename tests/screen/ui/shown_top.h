#pragma once
// The main screen shown offscreen at its design size, activated and past its first activation, so that focus
// changes reach its boxes.
#include "screen/top_screen.h"
#include "screen/ui/frm_top.h"

#include <QtTest>

inline void showActive(frmTop &top)
{
    top.resize(top.minimumSize());
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    QTRY_VERIFY(top.screen().activated());
    top.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&top));
}
