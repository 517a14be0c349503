#pragma once
// Under frmCard's feed options: for each, the printer's feed (a grey bar) and where the card goes into it.
#include <QWidget>

namespace print {

class FeedDrawing : public QWidget {
public:
    FeedDrawing(QWidget *parent, int cells);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int cells_;
};

} // namespace print
