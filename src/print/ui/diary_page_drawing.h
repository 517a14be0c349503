#pragma once
// The drawing of the diary sheet in frmPDiary: the page, its label boxes and the four distances ⓐ to ⓓ, redrawn
// as the distances are typed.
#include "print/diary_options.h"

#include <QWidget>

namespace print {

class DiaryPageDrawing : public QWidget {
    Q_OBJECT
public:
    explicit DiaryPageDrawing(QWidget *parent = nullptr);
    void setSettings(const DiarySettings &settings);
    const DiaryPageSketch &sketch() const { return sketch_; }
    // Where a point of the page (mm) lands in the widget.
    QPointF toWidget(const QPointF &mm) const;

    static inline const QColor kPage{255, 255, 255};
    static inline const QColor kBox{224, 234, 255};

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double scale() const;
    QPointF origin() const;

    DiaryPageSketch sketch_;
};

} // namespace print
