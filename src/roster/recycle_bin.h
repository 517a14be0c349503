#pragma once
// Deleting members. In an ordinary member file they are first copied with their dues into the recycle bin
// (<program folder>데이타/휴지통.mdb, made from the member schema the first time), and removed only once that copy
// is committed; while the recycle bin itself is open, a delete is final. Cash-book postings stay in both cases.
#include "common/app_state.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace roster {

inline const QString kRecycleBinName = QStringLiteral("휴지통.mdb");

// <program folder>데이타/휴지통.mdb
QString recycleBinPath(const AppState &state);
// The open member file is the recycle bin: that very file. A file of the same name elsewhere is an ordinary
// member file, whose deletes go into the bin.
bool openFileIsRecycleBin(const AppState &state);

struct DeleteQuestion {
    QString prompt;
    QString caption;
};
// What is asked before a delete, in order (Yes/No each; a No ends it): one question for the current member, two
// for several selected members.
QList<DeleteQuestion> deleteQuestions(bool several, bool inRecycleBin);

struct DeleteOutcome {
    bool ok = false;   // true: the delete went through (or had no member to delete)
    int copied = 0;    // members copied into the recycle bin
    int deleted = 0;   // members removed from the open file
    QString message;   // for the window to show; empty when there is nothing to say
    // Members left alone because another copy of the program changed them since they were read: those already
    // deleted there, and those no longer as the window showed them. `notice` says so in one text (empty when
    // none), for the window to show after `message`.
    QList<qint64> goneElsewhere;
    QList<qint64> changedElsewhere;
    QString notice;
    // message and notice as one text, as the windows show them.
    QString shownText() const;
};
// "<n> 개의 데이타가 삭제 되었습니다"
QString deletedMessage(int n);

// What a window showed of a member it deletes: every field of its row as text by position (Null as ""); the delete
// refuses the member when its row no longer holds them.
struct ShownMember {
    QString name;          // how the refusal names it
    QStringList fields;
    qint64 keptWith = 0;   // a member of `shown` this one goes as a repeat of: it goes only while that one too
                           // still stands as shown (0: none)
};

// Deletes the members `keys` with their dues rows from the open member file, after copying them into the recycle
// bin unless it is the open file. The copy and the delete are one transaction over both files, and every member is
// read inside it: the bin gets each member and its dues rows as they are stored when they are deleted. A copy
// that fails deletes nothing and says why. A key no longer in the file (another copy deleted it) is passed over
// and named in the notice; so is a member of `shown` whose row, or whose keptWith member's row, no longer holds what
// was shown (it stays).
// report: the outcome's message counts the members deleted (a delete of several). Raises gbBusy while it runs.
DeleteOutcome deleteMembers(AppState &state, const QList<qint64> &keys, bool report,
                            const QHash<qint64, ShownMember> &shown = {});

} // namespace roster
