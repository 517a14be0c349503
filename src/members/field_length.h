#pragma once
// Input limits of the field boxes, counted in bytes of code page 949 as the member file's field sizes are (a
// Hangul syllable takes two): a box of size 10 takes ten letters or five syllables.
#include <QValidator>

namespace members {

// The longest start of the text, in whole characters, that fits in maxBytes; 0 means no limit.
QString fitToBytes(const QString &text, int maxBytes);

// Accepts a text while it fits the byte limit; fixup cuts a pasted text to the limit without splitting a
// character. A limit of 0 accepts everything.
class ByteLengthValidator : public QValidator {
    Q_OBJECT
public:
    explicit ByteLengthValidator(int maxBytes, QObject *parent = nullptr) : QValidator(parent), max_(maxBytes) {}
    int maxBytes() const { return max_; }
    void setMaxBytes(int maxBytes) { max_ = maxBytes; }
    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    int max_;
};

} // namespace members
