#include "ui/Fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace ui {

namespace {

// The faces the windows are designed in, and the installed fonts that stand in for them, in
// the order they are preferred.
struct Face {
    QString designName;
    QStringList standIns;
};

const Face Faces[] = {
    {QStringLiteral("ＭＳ Ｐゴシック"), {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")}},
    {QStringLiteral("ＭＳ Ｐ明朝"), {QStringLiteral("IPAPMincho"), QStringLiteral("Noto Serif CJK JP")}},
};

// Per design name, its stand-ins that are installed here.
QHash<QString, QStringList>& installedStandIns()
{
    static QHash<QString, QStringList> standIns;
    return standIns;
}

} // namespace

void installFontSubstitutes()
{
    for (const Face& face : Faces) {
        QFont::insertSubstitutions(face.designName, face.standIns);
        QStringList installed;
        for (const QString& family : face.standIns) {
            if (QFontDatabase::hasFamily(family))
                installed << family;
        }
        installedStandIns().insert(face.designName, installed);
    }
}

QFont designFont(const QString& family, double pointSize, bool bold)
{
    QFont font;
    // Asked for by a design name, every font would go through its substitutes, and fontconfig
    // sorts every font it knows for each script on the way; the installed names need none of it.
    const QStringList installed = installedStandIns().value(family);
    font.setFamilies(installed.isEmpty() ? QStringList{family} : installed);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace ui
