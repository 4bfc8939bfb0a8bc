#include "windows/IconPictures.h"

#include "icons/IconReader.h"
#include "model/TargetPaths.h"
#include "system/TextCompare.h"
#include "ui/MessageBox.h"

QPixmap iconPixmap(const QString& path, int index)
{
    return QPixmap::fromImage(icons::IconReader::iconImage(path, index));
}

void drawIcon(QLabel* picture, const QString& path, int index)
{
    const QPixmap icon = iconPixmap(path, index);
    if (!icon.isNull())
        picture->setPixmap(icon);
}

void drawChosenIcon(QLabel* picture, const QString& path, const QString& index)
{
    if (index.isEmpty() || index == QLatin1String("0")) {
        drawFileIcon(picture, path);
        return;
    }
    picture->clear();
    drawIcon(picture, path, index.toInt());
}

void drawFileIcon(QLabel* picture, const QString& path)
{
    using ui::MsgBox;
    const QString extension = fileExtension(path);
    if (extension.isEmpty()) {
        MsgBox(QStringLiteral("このファイルは読み込めません！（アイコンが抽出出来ませんでした。） "));
        return;
    }
    if (sys::sameTextIgnoringCase(extension, QStringLiteral("exe"))) {
        picture->clear();
        drawIcon(picture, path, 0);
        return;
    }
    if (sys::sameTextIgnoringCase(extension, QStringLiteral("ico"))) {
        picture->clear();
        if (icons::IconReader::iconCount(path) == 0)
            MsgBox(QStringLiteral("このアイコンファイルは読み込めません！（画像として読み込めませんでした。）"));
        else
            drawIcon(picture, path, 0);
        return;
    }
    MsgBox(QStringLiteral("このファイルは読み込めません！"));
}
