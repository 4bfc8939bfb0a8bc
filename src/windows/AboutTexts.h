#pragma once

#include <QString>

// What the About box says of the program and its author.
namespace AboutTexts {

// The author's web page: shown, opened and copied by the About box, and written nowhere else.
inline QString authorPage() { return QStringLiteral("https://pkr.example.org/"); }

inline QString authorshipNotice() { return QStringLiteral("Copyright (C) 2026 ポコリン制作室"); }

// The hidden thanks to the two testers.
inline QString testersThanks()
{
    return QStringLiteral("バグ発見と動作確認に協力してくれた 森さん と 川井さん に感謝します！");
}

// "Ver " and the three numbers in plain decimal digits, joined by dots.
QString versionText(int major, int minor, int revision);

} // namespace AboutTexts
