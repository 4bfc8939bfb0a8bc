// The reader's icon count against another reader's: wrestool (icoutils) lists the icon groups of
// every fixture program, and of the same programs with damaged resource trees.
#include "ProgramFixtures.h"
#include "icons/IconReader.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace fixtures;

// Lets Damage, a std::function, pass through QTest's data columns, which hold their values as
// QVariant.
Q_DECLARE_METATYPE(Damage)

class IconCountAgreementTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_wrestool = QStandardPaths::findExecutable(QStringLiteral("wrestool"));
        QVERIFY2(!m_wrestool.isEmpty(), "wrestool is missing: scripts/install-deps.sh installs icoutils");
        QVERIFY(m_folder.isValid());
    }

    // The rows are the 18 fixture programs as they are, then twenty-32.exe and twenty-64.exe, each
    // damaged in every way that treeDamages lists.
    void countsAgreeWithWrestool_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Damage>("damage");
        // An empty function, so the if (damage) check below leaves the file unchanged.
        const Damage none; // the fixture as it was built
        const QStringList programs = QStringLiteral(PKR_ICON_PROGRAM_FILES).split(u',');
        QCOMPARE(programs.size(), 18);
        for (const QString& path : programs)
            QTest::addRow("%s", qPrintable(QFileInfo(path).fileName())) << path << none;
        for (const char* bits : {"32", "64"}) {
            for (const TreeDamage& row : treeDamages())
                QTest::addRow("twenty-%s.exe, %s", bits, row.name)
                    << program(QStringLiteral("twenty-%1.exe").arg(bits)) << row.damage;
        }
    }
    void countsAgreeWithWrestool()
    {
        QFETCH(QString, path);
        QFETCH(Damage, damage);
        QByteArray file = contents(path);
        QVERIFY2(!file.isEmpty(), qPrintable(path));
        if (damage)
            damage(file, ProgramLayout::of(file));
        // Every row overwrites the same copy, because wrestool reads the program from disk.
        const QString copy = m_folder.filePath(QStringLiteral("program.exe"));
        QFile out(copy);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(out.write(file), file.size());
        out.close();

        QProcess wrestool;
        // --type=14 restricts the listing to icon groups; each group is one output line that
        // begins with "--type=14 ".
        wrestool.start(m_wrestool, {QStringLiteral("--list"), QStringLiteral("--type=14"), copy});
        QVERIFY(wrestool.waitForFinished(30000));
        QCOMPARE(wrestool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(wrestool.exitCode(), 0);
        int listed = 0;
        for (const QByteArray& line : wrestool.readAllStandardOutput().split('\n'))
            listed += line.startsWith("--type=14 ") ? 1 : 0;

        // A group that wrestool cannot reach in a damaged tree is left out of its listing, so the
        // reader must skip the same groups for the counts to agree.
        QCOMPARE(icons::IconReader::iconCount(copy), listed);
    }

private:
    QString m_wrestool;
    QTemporaryDir m_folder;
};

QTEST_GUILESS_MAIN(IconCountAgreementTest)
#include "test_icon_count_agreement.moc"
