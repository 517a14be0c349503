#pragma once
// The personal list (print kind 6): one member a page, every field as caption and value, then the two memos line
// by line, continued on further sheets once a sheet holds 60 lines. And the memo splitter the giro slips share.
#include "print/page_tables.h"
#include "print/renderer.h"

#include <QStringList>

namespace print {

// A memo as its lines: a carriage return ends a line, a line feed is dropped wherever it stands. An empty memo is
// one empty line; a memo ending in a line break ends in an empty line.
QStringList memoLines(const QString &memo);

// Line n (from 1) of a memo split by memoLines; "<--->" past its last line, "" for n of 0 or less.
QString pfMemoSplit(qint64 n, const QStringList &lines);
QString pfMemoSplit(qint64 n, const QString &memo);

constexpr int kPersonalSheetLines = 60;

// One line of a member's sheets: the sheet (from 0) and the line's y on that sheet, mm.
struct PersonalLine {
    int sheet = 0;
    double y = 0;
    double x = 0;
    QString text;
};

// Every text of member `row` below the title, in order, at body line pitch lineHeight; memos when `memos` is set.
QList<PersonalLine> personalLines(const PrintRows &rows, int row, const members::Captions &captions, bool memos,
                                  double lineHeight);
// The sheets member `row` takes (at least 1): the preview's canvas is that many sheets tall.
int personalSheets(const PrintRows &rows, int row, bool memos);

// The preview canvas of a page: the kind's canvas; for kind 6 as many sheets tall as the page's member takes, so
// the continuation sheets stand below the first.
CanvasSize previewCanvasOf(const PrintRun &run, const PageSetup &setup, const PrintRows &rows, int page);

// Draws the current page. On paper each continuation sheet starts a new sheet of paper; on the preview it stands
// below the one before it, one sheet height further down.
void drawPersonalPage(PageContext &page);

void registerPersonalListRenderer();

} // namespace print
