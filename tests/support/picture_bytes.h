#pragma once
// A small one-colour picture encoded in a format Qt writes ("PNG", "JPG", "BMP"), for tests that store pictures.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

inline QByteArray pictureBytes(const char *format, QSize size = {7, 5}, QColor fill = Qt::red)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
