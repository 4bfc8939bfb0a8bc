/*
 * Turns the program's arguments into one CommandLine: either text to print with an exit code, or
 * which of the check, image, burn and drives commands to run on which folder. Both overloads of
 * parseCommandLine end in the one over raw bytes. That overload decodes each argument with the
 * local 8-bit codec for matching and messages, but keeps the bytes of the folder and the image
 * path as they came. Mistakes are found in two passes: while walking the arguments, where a
 * missing value or an unknown option returns at once, and after the walk, where combinations are
 * checked. helpDocumentLine and commandLineArguments are separate helpers around the parse.
 */
#include "app/CommandLine.h"

#include "system/Application.h"

#include <QFileInfo>

namespace {

// The file name of the first argument, so "/usr/bin/pkr" gives "pkr"; with no arguments, or a
// first argument ending in a slash so that the name is empty, "pkr" is used.
QString programName(const QStringList& arguments)
{
    const QString name = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
    return name.isEmpty() ? QStringLiteral("pkr") : name;
}

// Every %1 in the text is the program name, so the usage shows the name the program was started
// under.
QString usage(const QString& program)
{
    return QStringLiteral(
               "使い方: %1 [オプション] [フォルダ]\n"
               "        %1 --check フォルダ\n"
               "        %1 --image ファイル.iso [--label ラベル] フォルダ\n"
               "        %1 --burn ドライブ [--label ラベル] [--dummy] [--speed 速度] [--close]\n"
               "            [--no-eject] [--erase] フォルダ\n"
               "        %1 --drives\n"
               "CD-R に焼くルートフォルダの Autorun.inf（アイコン・自動再生・右クリックメニュー）を作ります。\n"
               "\n"
               "オプション:\n"
               "  -h, --help     この使い方を表示して終了します。\n"
               "  -v, --version  バージョンを表示して終了します。\n"
               "  --check        フォルダを、焼いたディスクのルートとして読まれるとおりに調べ、見つかった\n"
               "                 問題を一行に一つずつ（レベル、パス、内容をタブで区切って）表示します。\n"
               "                 画面は開きません。終了コード: 問題なしは 0、エラーがあれば 1、\n"
               "                 注意だけなら 3、指定の誤りは 2。\n"
               "  --image ファイル.iso\n"
               "                 フォルダを調べてから、その中身のディスクイメージ（ISO 9660 + Joliet +\n"
               "                 Rock Ridge）を xorriso で作り、Autorun.inf と対象がイメージにあることを\n"
               "                 確かめます。進み具合は標準エラーに表示します。画面は開きません。\n"
               "                 終了コード: 確かめられたら 0、できなかったら 1、指定の誤りは 2。\n"
               "  --label ラベル  イメージやディスクのボリュームラベル（英字・数字・「_」の 32 文字\n"
               "                 まで）。省略するとフォルダの名前です。\n"
               "  --burn ドライブ\n"
               "                 フォルダを調べてから、その中身をドライブ（/dev/sr0 など。stdio:ファイル\n"
               "                 でファイルにも）のディスクに xorriso で書き込み、MD5 と、Autorun.inf と\n"
               "                 対象がディスクにあることを確かめます。見つかった問題と進み具合は標準\n"
               "                 エラーに表示します。終了コード: 書き込んで確かめられたら（テスト書き込み\n"
               "                 が通ったら）0、できなかったら 1、指定の誤りは 2、ドライブかディスクが\n"
               "                 ないときは 4。\n"
               "  --dummy        テスト書き込み。実際には書き込みません（CD-R/RW、DVD-R/RW だけ）。\n"
               "  --speed 速度   書き込みの速さ（4、8x、max など）。\n"
               "  --close        ディスクを閉じ、追記できなくします。\n"
               "  --no-eject     書き込んだあと、ディスクを取り出しません。\n"
               "  --erase        書き換えできるディスクのデータを消して書き込みます。\n"
               "  --drives       書き込めるドライブと、入っているディスクを一行に一つずつ表示します。\n"
               "\n"
               "引数:\n"
               "  フォルダ       ルートにするフォルダ。最初の画面に、入力したように表示されます。\n"
               "                 省略すると、今いるフォルダが表示されます。\n")
        .arg(program);
}

// One line naming the mistake, then how to ask for the usage.
QString mistake(const QString& program, const QString& what)
{
    // With program "pkr" and a missing folder this gives "pkr: 調べるフォルダを指定して下さい。" followed by a
    // second line pointing to "pkr --help".
    return QStringLiteral("%1: %2\n「%1 --help」で使い方を表示します。\n").arg(program, what);
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    // Encoding to local 8-bit here and decoding again in the other overload puts both overloads
    // under the same rules; text the local codec cannot hold may not come back as it was.
    QList<QByteArray> bytes;
    for (const QString& argument : arguments)
        bytes.append(argument.toLocal8Bit());
    return parseCommandLine(bytes);
}

CommandLine parseCommandLine(const QList<QByteArray>& bytes)
{
    // Index 0 is the program; arguments and bytes keep the same length, so bytes[i] is always the
    // raw form of arguments[i].
    QStringList arguments;
    for (const QByteArray& argument : bytes)
        arguments.append(QString::fromLocal8Bit(argument));
    const QString program = programName(arguments);
    CommandLine result;
    bool help = false;
    bool version = false;
    QStringList folders;
    QList<QByteArray> folderBytes;
    bool optionsEnded = false;
    result.program = program;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone "-" and anything not starting with a dash is a folder, as is everything after
        // "--"; more than one folder is refused only after the loop, so that help or version still
        // wins.
        if (optionsEnded || argument == u'-' || !argument.startsWith(u'-')) {
            folders.append(argument);
            folderBytes.append(bytes[i]);
        } else if (argument == QStringLiteral("--check")) {
            // The folder follows, whatever it begins with.
            if (i + 1 == arguments.size()) {
                result.exitCode = UsageError;
                result.error = mistake(program, QStringLiteral("「--check」の後に、調べるフォルダを指定して下さい。"));
                return result;
            }
            result.checkAsked = true;
            // The value after --check is taken as the folder even when it starts with a dash, so
            // "--check -x" checks the folder "-x".
            folders.append(arguments[++i]);
            folderBytes.append(bytes[i]);
        } else if (argument == QStringLiteral("--image") || argument == QStringLiteral("--label")
                   || argument == QStringLiteral("--burn") || argument == QStringLiteral("--speed")) {
            // A value-taking option as the last argument is a mistake at once; otherwise the next
            // argument is its value whatever it begins with, so "--label --dummy" sets the label
            // to "--dummy". A repeated option keeps its last value.
            if (i + 1 == arguments.size()) {
                const QString what = argument == QStringLiteral("--image") ? QStringLiteral("作るイメージファイル")
                    : argument == QStringLiteral("--label")                ? QStringLiteral("ボリュームラベル")
                    : argument == QStringLiteral("--burn")                 ? QStringLiteral("書き込むドライブ")
                                                                           : QStringLiteral("書き込みの速さ");
                result.exitCode = UsageError;
                result.error = mistake(program,
                                       QStringLiteral("「%1」の後に、%2を指定して下さい。").arg(argument, what));
                return result;
            }
            if (argument == QStringLiteral("--image")) {
                result.imageAsked = true;
                result.imagePath = arguments[++i];
                // The raw bytes of the image path are kept beside its decoded text, as for the
                // folder.
                result.imageBytes = bytes[i];
            } else if (argument == QStringLiteral("--burn")) {
                result.burnAsked = true;
                result.burnDevice = arguments[++i];
            } else if (argument == QStringLiteral("--speed")) {
                result.speed = arguments[++i];
            } else {
                result.label = arguments[++i];
            }
        } else if (argument == QStringLiteral("--dummy")) {
            result.testWrite = true;
        } else if (argument == QStringLiteral("--close")) {
            result.closeDisc = true;
        } else if (argument == QStringLiteral("--no-eject")) {
            result.eject = false;
        } else if (argument == QStringLiteral("--erase")) {
            result.eraseAllowed = true;
        } else if (argument == QStringLiteral("--drives")) {
            result.drivesAsked = true;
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

    // Help comes before the version, and both before the count of folders, so "pkr -v -h a b"
    // prints the usage with exit code 0.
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
        // With no folder given, value(0) leaves both empty, which the checks below read as no
        // folder; an empty argument "" counts the same.
        result.folder = folders.value(0);
        result.folderBytes = folderBytes.value(0);
    }
    // speed and label are tested with isNull, not isEmpty, so an empty value given on the line
    // still counts as given: "--speed" followed by an empty argument, without --burn, is refused.
    const bool burnOption = result.testWrite || !result.speed.isNull() || result.closeDisc || !result.eject
        || result.eraseAllowed;
    const int commands = int(result.checkAsked) + int(result.imageAsked) + int(result.burnAsked)
        + int(result.drivesAsked);
    // A mistake already found is kept; otherwise only the first failing rule below is reported, in
    // this order.
    if (result.exitCode) {
    } else if (commands > 1) {
        result.exitCode = UsageError;
        result.error = mistake(program,
                               QStringLiteral("「--check」「--image」「--burn」「--drives」は一緒に指定できません。"));
    } else if (!result.label.isNull() && !result.imageAsked && !result.burnAsked) {
        result.exitCode = UsageError;
        result.error = mistake(program, QStringLiteral("「--label」は「--image」か「--burn」と一緒に指定して下さい。"));
    } else if (burnOption && !result.burnAsked) {
        result.exitCode = UsageError;
        result.error = mistake(program,
                               QStringLiteral("「--dummy」「--speed」「--close」「--no-eject」「--erase」は「--burn」と"
                                              "一緒に指定して下さい。"));
    } else if ((result.checkAsked || result.imageAsked || result.burnAsked) && result.folder.isEmpty()) {
        result.exitCode = UsageError;
        result.error = mistake(program, QStringLiteral("調べるフォルダを指定して下さい。"));
    } else if (result.drivesAsked && !result.folder.isEmpty()) {
        result.exitCode = UsageError;
        result.error = mistake(program, QStringLiteral("「--drives」にフォルダは要りません。"));
    }
    // Help, the version and a mistake end the program before any check, image or burn.
    if (result.exitCode) {
        // On a mistake no command flag stays set beside the error, and the image path is emptied
        // with them.
        result.checkAsked = false;
        result.imageAsked = false;
        result.burnAsked = false;
        result.drivesAsked = false;
        result.imagePath.clear();
        result.imageBytes.clear();
    }
    return result;
}

// One block for the usage text: the path of the help document when the host finds it, or else
// every folder searched.
QString helpDocumentLine(const ui::HelpHost& host, const QString& programFolder)
{
    const QString found = host.locate(programFolder);
    // A result other than the bare host.fileName is taken as the found path; getting back the file
    // name itself means it was not found.
    if (found != host.fileName)
        return QStringLiteral("\n詳しい使い方（ヘルプ文書）: %1\n").arg(found);
    QString line = QStringLiteral("\nヘルプ文書「%1」が見つかりません。探した場所:\n").arg(host.fileName);
    for (const QString& folder : host.folders(programFolder))
        line += QStringLiteral("  %1\n").arg(folder);
    return line;
}

// Every argument, the program's own included, is copied as raw bytes without decoding, ready for
// the byte overload of parseCommandLine.
QList<QByteArray> commandLineArguments(int argc, char* argv[])
{
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    return arguments;
}
