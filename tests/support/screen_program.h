#pragma once
// A program folder for the main screen's tests: the stand-in service answering, a signed-in demo account, and
// prepared answers for message boxes.
#include "platform/codec.h"
#include "support/dialog_answers.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

struct ScreenProgram {
    TempProgram p;
    standin::Service service;
    DialogAnswers answers;
    ScreenProgram()
    {
        service.listen();
        p.state.serviceBase = service.baseAddress();
        p.state.gsLoginId = QStringLiteral("demo");
        p.state.gsUser[0] = QStringLiteral("예시동문회");
    }
    // The lines of an option file as written (code page 949, CR LF).
    QStringList lines(const QString &option) const
    {
        QStringList l = codec::fromAnsi(p.readFile(QStringLiteral("옵션/") + option)).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
};
