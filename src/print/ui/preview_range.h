#pragma once
// The preview's range choice: 문서 전체, 현재면 and 일부분, whose caption opens to "   부터   까지" with the two page
// boxes (txtPg, from and to) in its blanks. The boxes keep to the pages there are; the print button asks for the
// pages chosen.
#include "print/preview_paging.h"

#include <QList>
#include <QObject>
#include <array>
#include <functional>

class QLineEdit;
class QRadioButton;
class QWidget;

namespace print {

class PreviewRange : public QObject {
    Q_OBJECT
public:
    // pageCount: the pages of the preview as it stands.
    PreviewRange(std::function<int()> pageCount, QWidget *window);

    std::array<QRadioButton *, 3> Option1{};   // 문서 전체, 현재면, 일부분; the window lays them out
    std::array<QLineEdit *, 2> txtPg{};        // from, to: on the 일부분 button, shown while it is chosen

    PrintRange range() const;
    // The pages the print button prints, `current` being the page shown.
    QList<int> pages(int current) const;
    // The message that stops a print of a range running backwards, else empty.
    QString reversedMessage() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(int index);
    void placeBoxes();

    std::function<int()> pageCount_;
};

} // namespace print
