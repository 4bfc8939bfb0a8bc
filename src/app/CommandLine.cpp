#include "app/CommandLine.h"

#include "system/Application.h"

#include <QFileInfo>

namespace {

// A mistake on the command line, as command-line programs report one.
constexpr int UsageError = 2;

QString programName(const QStringList& arguments)
{
    const QString name = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
    return name.isEmpty() ? QStringLiteral("pkr") : name;
}

QString usage(const QString& program)
{
    return QStringLiteral(
               "使い方: %1 [オプション] [フォルダ]\n"
               "CD-R に焼くルートフォルダの Autorun.inf（アイコン・自動再生・右クリックメニュー）を作ります。\n"
               "\n"
               "オプション:\n"
               "  -h, --help     この使い方を表示して終了します。\n"
               "  -v, --version  バージョンを表示して終了します。\n"
               "\n"
               "引数:\n"
               "  フォルダ       ルートにするフォルダ。最初の画面に、入力したように表示されます。\n"
               "                 省略すると、今いるフォルダが表示されます。\n")
        .arg(program);
}

// One line naming the mistake, then how to ask for the usage.
QString mistake(const QString& program, const QString& what)
{
    return QStringLiteral("%1: %2\n「%1 --help」で使い方を表示します。\n").arg(program, what);
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    const QString program = programName(arguments);
    CommandLine result;
    bool help = false;
    bool version = false;
    QStringList folders;
    bool optionsEnded = false;
    for (const QString& argument : arguments.mid(1)) {
        if (optionsEnded || argument == u'-' || !argument.startsWith(u'-')) {
            folders.append(argument);
        } else if (argument == QStringLiteral("--")) {
            optionsEnded = true; // what follows is a folder, even when it begins with a dash
        } else if (argument == QStringLiteral("-h") || argument == QStringLiteral("--help")) {
            help = true;
        } else if (argument == QStringLiteral("-v") || argument == QStringLiteral("--version")) {
            version = true;
        } else {
            result.exitCode = UsageError;
            result.error = mistake(program, QStringLiteral("「%1」というオプションはありません。").arg(argument));
            return result;
        }
    }

    if (help) {
        result.exitCode = 0;
        result.helpAsked = true;
        result.output = usage(program);
    } else if (version) {
        result.exitCode = 0;
        using namespace sys::Application;
        result.output =
            QStringLiteral("%1 %2.%3.%4\n").arg(title()).arg(versionMajor()).arg(versionMinor()).arg(versionRevision());
    } else if (folders.size() > 1) {
        result.exitCode = UsageError;
        result.error = mistake(program,
                               QStringLiteral("フォルダは一つだけ指定して下さい: %1").arg(folders.mid(1).join(u' ')));
    } else {
        result.folder = folders.value(0);
    }
    return result;
}

QString helpDocumentLine(const ui::HelpHost& host, const QString& programFolder)
{
    const QString found = host.locate(programFolder);
    if (found != host.fileName)
        return QStringLiteral("\n詳しい使い方（ヘルプ文書）: %1\n").arg(found);
    QString line = QStringLiteral("\nヘルプ文書「%1」が見つかりません。探した場所:\n").arg(host.fileName);
    for (const QString& folder : host.folders(programFolder))
        line += QStringLiteral("  %1\n").arg(folder);
    return line;
}

QStringList commandLineArguments(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}
