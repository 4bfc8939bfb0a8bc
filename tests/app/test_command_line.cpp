#include "app/ApplicationSetup.h"
#include "app/CommandLine.h"

#include <QTest>

class CommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt's own texts of the parser in Japanese, as the program has them.
    void initTestCase() { setUpApplication(); }

    void arguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode"); // -1: the program runs
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("output"); // a part of standard output
        QTest::addColumn<QString>("error");  // a part of standard error
        QTest::addRow("nothing") << QStringList{} << -1 << ""
                                 << ""
                                 << "";
        QTest::addRow("a folder") << QStringList{"/srv/cd"} << -1 << "/srv/cd"
                                  << ""
                                  << "";
        QTest::addRow("a folder with blanks") << QStringList{"my disc"} << -1 << "my disc"
                                              << ""
                                              << "";
        QTest::addRow("--help") << QStringList{"--help"} << 0 << ""
                                << "[フォルダ]"
                                << "";
        QTest::addRow("-h") << QStringList{"-h"} << 0 << ""
                            << "Autorun.inf"
                            << "";
        QTest::addRow("--version") << QStringList{"--version"} << 0 << ""
                                   << "ポコリン(PKR) 1.0.0\n"
                                   << "";
        QTest::addRow("a second folder") << QStringList{"/a", "/b"} << 2 << ""
                                         << ""
                                         << "フォルダは一つだけ指定して下さい: /b";
        QTest::addRow("an unknown option") << QStringList{"--bogus"} << 2 << ""
                                           << ""
                                           << "bogus";
    }

    void arguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, folder);
        QFETCH(QString, output);
        QFETCH(QString, error);
        const CommandLine command = parseCommandLine(QStringList{QStringLiteral("pkr")} + arguments);
        QCOMPARE(command.exitCode.value_or(-1), exitCode);
        QCOMPARE(command.folder, folder);
        QVERIFY2(command.output.contains(output), qPrintable(command.output));
        QVERIFY2(command.error.contains(error), qPrintable(command.error));
        QCOMPARE(command.output.isEmpty(), output.isEmpty());
        QCOMPARE(command.error.isEmpty(), error.isEmpty());
    }
};

QTEST_MAIN(CommandLineTest)
#include "test_command_line.moc"
