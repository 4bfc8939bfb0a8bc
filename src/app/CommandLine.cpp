#include "app/CommandLine.h"

#include "platform/Application.h"

#include <QCommandLineParser>

namespace {

// A mistake on the command line, as command-line programs report one.
constexpr int UsageError = 2;

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "CD-R に焼くルートフォルダの Autorun.inf（アイコン・自動再生・右クリックメニュー）を作ります。"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("フォルダ"),
                                 QStringLiteral("ルートにするフォルダ。最初の画面に、入力したように表示されます。"),
                                 QStringLiteral("[フォルダ]"));

    CommandLine result;
    if (!parser.parse(arguments)) {
        result.exitCode = UsageError;
        result.error = parser.errorText() + u'\n' + parser.helpText();
        return result;
    }
    if (parser.isSet(help)) {
        result.exitCode = 0;
        result.output = parser.helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.exitCode = 0;
        using namespace platform::Application;
        result.output =
            QStringLiteral("%1 %2.%3.%4\n").arg(title()).arg(versionMajor()).arg(versionMinor()).arg(versionRevision());
        return result;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        result.exitCode = UsageError;
        result.error = QStringLiteral("フォルダは一つだけ指定して下さい: %1\n").arg(positional.mid(1).join(u' '))
            + parser.helpText();
        return result;
    }
    result.folder = positional.value(0);
    return result;
}
