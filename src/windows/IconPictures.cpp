#include "windows/IconPictures.h"

#include "icons/IconReader.h"

QString GetFileExt(const QString& strFileName)
{
    const qsizetype dot = strFileName.lastIndexOf(u'.');
    return dot < 0 ? QString() : strFileName.mid(dot + 1);
}

void drawIcon(platform::PictureBox* picture, const QString& path, int index)
{
    const QImage icon = icons::IconReader::iconImage(path, index);
    if (!icon.isNull())
        picture->setPicture(QPixmap::fromImage(icon));
}
