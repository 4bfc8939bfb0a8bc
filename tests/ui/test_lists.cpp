/*
 * Tests the name and wildcard routines of the sys namespace and the list widgets of the ui
 * namespace, using temporary folders. SortedNames is checked with thousands of random names that
 * mix scripts and cases: the order must be case-insensitive with a byte-order tiebreak, and must
 * not depend on the order names were added. matchesWildcard is checked on fixed cases and against
 * Qt's wildcard regular expressions, with the name and the wildcard both passed through foldCase
 * first. FileList and FolderList are filled from real files, folders and symlinks to check
 * filtering, selection, click signals and the refusal of paths that are not folders; together with
 * DriveList they are also checked for drawing the focus on their current item.
 */
#include "support/Files.h"
#include "support/FocusFrames.h"
#include "system/Failure.h"
#include "system/SortedNames.h"
#include "system/TextCompare.h"
#include "system/Wildcard.h"
#include "ui/DriveList.h"
#include "ui/FileList.h"
#include "ui/FolderList.h"
#include "ui/ProgramStyle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <unistd.h>

using namespace sys;
using namespace ui;

namespace {

// foldCase works in place on the string's buffer, so the string is taken by value and the folded
// copy is returned.
QString folded(QString text)
{
    foldCase(text.data(), text.size());
    return text;
}

// Adds each name to a builder and builds the sorted list once, in the order the names were given.
SortedNames sortedOf(const QList<QByteArray>& names)
{
    SortedNamesBuilder builder;
    for (const QByteArray& name : names)
        builder.add(name);
    return builder.build();
}

QStringList listed(const SortedNames& names)
{
    QStringList all;
    for (qsizetype i = 0; i < names.size(); ++i)
        all << names.at(i);
    return all;
}

QStringList listed(const FileList& list)
{
    QStringList all;
    for (int i = 0; i < list.count(); ++i)
        all << list.nameAt(i);
    return all;
}

// Letters that fold in different ways: ASCII, full-width, Greek, a letter beyond the BMP,
// Japanese without case, and a character above the surrogates.
const QStringList Pieces = {"a", "B", "b", "Z", "_", "1",  ".",  "Ａ",    "ａ",
                            "Σ", "σ", "ς", "𐐀", "𐐨", "か", "カ", "\uFF5E"};

// A name is 1 to 6 pieces long; pieces beyond the BMP take two UTF-16 units, so a name can be
// longer in units than in pieces.
QString randomName(QRandomGenerator& random)
{
    QString name;
    const int length = 1 + random.bounded(6);
    for (int i = 0; i < length; ++i)
        name += Pieces[random.bounded(Pieces.size())];
    return name;
}

} // namespace

class ListsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The lists are drawn by the program's own style.
    void initTestCase() { installProgramStyle(); }

    void namesSortAsComparingIgnoringCaseInAFixedOrder()
    {
        // A fixed seed makes the names the same on every run, so a failure can be repeated.
        QRandomGenerator random(20261213);
        QList<QByteArray> names;
        for (int i = 0; i < 3000; ++i)
            names << randomName(random).toUtf8();
        // Three spellings that are equal when case is ignored exercise the tiebreak.
        names << "readme"
              << "README"
              << "ReadMe";
        const SortedNames sorted = sortedOf(names);
        QCOMPARE(sorted.size(), names.size());

        QStringList expected;
        for (const QByteArray& name : names)
            expected << QString::fromUtf8(name);
        QStringList got = listed(sorted);
        for (qsizetype i = 1; i < got.size(); ++i) {
            const int order = QString::compare(got[i - 1], got[i], Qt::CaseInsensitive);
            // Neighbours must be in case-insensitive order, and when equal, in UTF-8 byte order:
            // "README" before "ReadMe" ('E' is below 'e') before "readme" ('R' is below 'r').
            QVERIFY2(order < 0 || (order == 0 && got[i - 1].toUtf8() <= got[i].toUtf8()),
                     qPrintable(got[i - 1] + " before " + got[i]));
        }
        // The same names added in another order come out the same.
        std::shuffle(names.begin(), names.end(), random);
        // The same names shuffled must give the same list, so the order is fully fixed and does
        // not depend on the order of adding.
        QCOMPARE(listed(sortedOf(names)), got);
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        // Sorting both lists the same way shows that no name was lost, duplicated or changed.
        QCOMPARE(got, expected);
    }

    void namesAreDecodedAsTheFileSystemsNamesAndFoundExactly()
    {
        // The bytes 0xFF and 0xFE are not valid UTF-8, so the name decodes with two replacement
        // characters.
        const QByteArray broken("bad\xff\xfe.exe");
        const SortedNames names = sortedOf({"b.EXE", broken, "A.exe",
                                            "\xEF\xBB\xBF"
                                            "bom.exe"});
        // The UTF-8 byte order mark is kept as U+FEFF and sorts last, and "b.EXE" comes before
        // "bad…" because '.' sorts below 'a'.
        QCOMPARE(listed(names), (QStringList{"A.exe", "b.EXE", "bad\uFFFD\uFFFD.exe", "\uFEFFbom.exe"}));
        QCOMPARE(names.at(2), QFile::decodeName(broken));
        QCOMPARE(names.indexOf("b.EXE"), 1);
        // indexOf finds names exactly: another case or an absent name gives -1.
        QCOMPARE(names.indexOf("B.EXE"), -1);
        QCOMPARE(names.indexOf("c.exe"), -1);
    }

    void wildcardsMatchAsBefore_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("wildcard");
        QTest::addColumn<bool>("matches");
        QTest::newRow("extension") << "SETUP.EXE"
                                   << "*.exe" << true;
        QTest::newRow("extension inside") << "setup.exe.txt"
                                          << "*.EXE" << false;
        // A lone star matches even an empty name, while a question mark needs one character.
        QTest::newRow("star alone, empty name") << ""
                                                << "*" << true;
        QTest::newRow("question needs one") << ""
                                            << "?" << false;
        QTest::newRow("question takes one") << "ab"
                                            << "a?" << true;
        QTest::newRow("question takes one only") << "abc"
                                                 << "a?" << false;
        // The first star must give back characters it took for the match to succeed, so the
        // matcher has to backtrack.
        QTest::newRow("backtracking") << "mississippi"
                                      << "m*iss*ppi" << true;
        QTest::newRow("star then literal fails") << "abdc"
                                                 << "a*d" << false;
        // A surrogate pair counts as one character for a question mark.
        QTest::newRow("pair is one character") << "𐐀x"
                                               << "?x" << true;
        QTest::newRow("full-width folds") << "ＡＢＣ.exe"
                                          << "ａｂｃ.*" << true;
        // The full-width dot U+FF0E is a different character from '.', so folding does not make
        // them match.
        QTest::newRow("full-width dot is no dot") << "setup．exe"
                                                  << "*.exe" << false;
    }

    void wildcardsMatchAsBefore()
    {
        QFETCH(QString, name);
        QFETCH(QString, wildcard);
        QFETCH(bool, matches);
        // matchesWildcard does no folding of its own; case-insensitivity comes from folding both
        // sides before the call.
        QCOMPARE(matchesWildcard(folded(name), folded(wildcard)), matches);
    }

    void wildcardsAgreeWithQtsWildcardExpressions()
    {
        QRandomGenerator random(7);
        // The small alphabets make random names and wildcards match often enough for both outcomes
        // to be tested.
        const QString nameLetters = "aAb.";
        const QString wildcardLetters = "ab.*?";
        for (int i = 0; i < 5000; ++i) {
            QString name, wildcard;
            for (int n = random.bounded(7); n > 0; --n)
                name += nameLetters[random.bounded(nameLetters.size())];
            for (int n = 1 + random.bounded(5); n > 0; --n)
                wildcard += wildcardLetters[random.bounded(wildcardLetters.size())];
            // The expression from wildcardToRegularExpression must match the whole name, and the
            // case-insensitive option stands in for the folding on the other side.
            const QRegularExpression expression(QRegularExpression::wildcardToRegularExpression(wildcard),
                                                QRegularExpression::CaseInsensitiveOption);
            QVERIFY2(matchesWildcard(folded(name), folded(wildcard)) == expression.match(name).hasMatch(),
                     qPrintable(name + " against " + wildcard));
        }
    }

    void fileListShowsMatchingFilesAndStartsUnselected()
    {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        for (const char* name : {"b.ICO", "a.exe", "c.txt", "noext", ".hidden.exe", "Z.Exe"})
            touch(folder.filePath(name));
        QVERIFY(folder.mkdir("d.exe"));
        // Three links: one to a file, which is listed; one to nothing; and one to a folder, which
        // are not.
        QCOMPARE(::symlink("a.exe", QFile::encodeName(folder.filePath("link.exe")).constData()), 0);
        QCOMPARE(::symlink("nothing", QFile::encodeName(folder.filePath("dangling.exe")).constData()), 0);
        QCOMPARE(::symlink("d.exe", QFile::encodeName(folder.filePath("tofolder.exe")).constData()), 0);

        QWidget parent;
        FileList list(&parent);
        QSignalSpy clicks(&list, &FileList::clicked);
        // Patterns are separated by semicolons and match regardless of case.
        list.setPattern("*.EXE;*.ICO");
        list.setFolder(dir.path());
        // Hidden files, folders, the dangling link and the link to a folder are left out, and the
        // rest sorts ignoring case.
        QCOMPARE(listed(list), (QStringList{"a.exe", "b.ICO", "link.exe", "Z.Exe"}));
        QCOMPARE(list.fileName(), QString());

        list.selectRow(list.rowOf("b.ICO"));
        QCOMPARE(list.fileName(), QStringLiteral("b.ICO"));
        // Selecting a row in code counts as one click.
        QCOMPARE(clicks.count(), 1);

        // Changing the pattern refills the list and drops the selection without a new click; "*.*"
        // also lists "noext", which has no dot.
        list.setPattern("*.*");
        QCOMPARE(listed(list), (QStringList{"a.exe", "b.ICO", "c.txt", "link.exe", "noext", "Z.Exe"}));
        QCOMPARE(list.fileName(), QString());
        QCOMPARE(clicks.count(), 1);
    }

    void everyClickOnAFileIsOneClick()
    {
        QTemporaryDir dir;
        for (const char* name : {"a.exe", "b.exe"})
            touch(QDir(dir.path()).filePath(name));
        QWidget window;
        FileList list(&window);
        list.resize(200, 200);
        list.setFolder(dir.path());
        window.show();
        QSignalSpy clicks(&list, &FileList::clicked);
        // Each click lands on the centre of the row's rectangle in the viewport, where a user
        // would click.
        const auto click = [&list](int row, Qt::KeyboardModifiers keys = {}) {
            QTest::mouseClick(list.viewport(), Qt::LeftButton, keys,
                              list.visualRect(list.model()->index(row, 0)).center());
        };
        click(0);
        QCOMPARE(clicks.count(), 1);
        click(0); // the file already selected: the selection stays, the click counts
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(list.fileName(), QStringLiteral("a.exe"));
        click(1);
        QCOMPARE(clicks.count(), 3);
        QCOMPARE(list.fileName(), QStringLiteral("b.exe"));
        click(1, Qt::ControlModifier); // takes the selection away: no file is clicked
        QCOMPARE(list.fileName(), QString());
        QCOMPARE(clicks.count(), 3);
    }

    void theListWithTheFocusShowsItsCurrentItem_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("fileChosen");
        QTest::addRow("folder list, on the open folder") << "folder" << false;
        QTest::addRow("file list, nothing chosen") << "file" << false;
        QTest::addRow("file list, a file chosen") << "file" << true;
        QTest::addRow("drive list") << "drive" << false;
    }

    void theListWithTheFocusShowsItsCurrentItem()
    {
        QFETCH(QString, list);
        QFETCH(bool, fileChosen);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        touch(QDir(dir.path()).filePath("a.exe"));
        touch(QDir(dir.path()).filePath("b.exe"));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLineEdit(&window)); // where the focus is before
        auto* drives = new DriveList(&window);
        auto* folders = new FolderList(&window);
        auto* files = new FileList(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{drives, folders, files})
            layout->addWidget(w);
        QVERIFY(folders->setPath(dir.path()).ok());
        files->setFolder(dir.path());
        if (fileChosen)
            files->selectRow(1);
        window.show();
        // The window must be active for a list with the focus to draw its focus frame.
        QApplication::setActiveWindow(&window);

        if (list == "drive") {
            // Given the focus as a window gives it on opening, before any Tab.
            QVERIFY(showsTheFocus(drives, drives, drives->rect()));
            return;
        }
        QListView* view = list == "folder" ? static_cast<QListView*>(folders) : files;
        // setFocus passes OtherFocusReason explicitly, as other calls to this helper do.
        view->setFocus(Qt::OtherFocusReason); // makes a first row current in a list without one
        QVERIFY(view->currentIndex().isValid());
        QVERIFY(showsTheFocus(view, view->viewport(), view->visualRect(view->currentIndex())));
    }

    void folderListShowsAncestorsAndSubfoldersAndRefusesMissingFolders()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("b"));
        QVERIFY(QDir(dir.path()).mkpath("A"));
        QVERIFY(QDir(dir.path()).mkpath(".hidden"));
        touch(dir.filePath("file.txt"));
        QWidget parent;
        FolderList list(&parent);
        QSignalSpy spy(&list, &FolderList::changed);
        // The trailing slash is dropped, so path() returns the folder without it.
        QVERIFY(list.setPath(dir.path() + "/").ok());
        QCOMPARE(list.path(), dir.path());
        QCOMPARE(spy.count(), 1);
        // depth counts the slashes in the temporary path, so /tmp/x gives 2, and rows "/", "/tmp"
        // and "/tmp/x", that is depth + 1 ancestors, followed by the 2 visible subfolders, A and
        // b.
        const int depth = int(dir.path().count(u'/'));
        QCOMPARE(list.count(), depth + 1 + 2);
        QCOMPARE(list.folderAt(0), QStringLiteral("/"));
        QCOMPARE(list.folderAt(depth), dir.path());
        QCOMPARE(list.folderAt(depth + 1), dir.path() + "/A");
        QCOMPARE(list.folderAt(depth + 2), dir.path() + "/b");

        // A missing folder is refused with failure number 76, and the path, the rows and the
        // signal count all stay as they were.
        QCOMPARE(failureOf(list.setPath(dir.path() + "/missing")).number, 76);
        QCOMPARE(list.path(), dir.path());
        QCOMPARE(spy.count(), 1);

        // A double-click on a subfolder's row opens that subfolder.
        Q_EMIT list.doubleClicked(list.model()->index(depth + 1, 0));
        QCOMPARE(list.path(), dir.path() + "/A");
    }

    void folderListRefusesWhatIsNoFolderAndStaysWhereItWas()
    {
        QTemporaryDir dir;
        touch(dir.filePath("file.txt"));
        QWidget parent;
        FolderList list(&parent);
        QVERIFY(list.setPath(dir.path()).ok());
        const struct {
            QString path;
            int number;
        } refused[] = {
            {dir.filePath("file.txt"), 75},
            {dir.filePath("missing"), 76},
            {dir.filePath("file.txt/below"), 76},
            {"relative", 76},
        };
        for (const auto& path : refused) {
            QCOMPARE(failureOf(list.setPath(path.path)).number, path.number);
            QCOMPARE(list.path(), dir.path());
            // The folder has no subfolders, so only its ancestors and itself are listed.
            QCOMPARE(list.count(), int(dir.path().count(u'/')) + 1);
        }
    }

    void folderListOfADeepFolderKeepsEveryAncestor()
    {
        QTemporaryDir dir;
        QString deepest = dir.path() + "/my disc #1";
        // A deep path of 150 levels alternating between two names, below a first folder whose name
        // has a blank and a '#'.
        for (int i = 0; i < 150; ++i)
            deepest += i % 2 ? "/d" : "/フォルダ";
        QVERIFY(QDir().mkpath(deepest));
        QWidget parent;
        FolderList list(&parent);
        QVERIFY(list.setPath(deepest).ok());
        const int depth = int(deepest.count(u'/'));
        QCOMPARE(list.count(), depth + 1);
        QCOMPARE(list.folderAt(0), QStringLiteral("/"));
        for (int row = 1; row <= depth; ++row) {
            // section(u'/', 0, row) keeps the path up to the row-th part, so for "/a/b" row 1
            // gives "/a".
            const QString expected = deepest.section(u'/', 0, row);
            QCOMPARE(list.folderAt(row), expected);
            const QModelIndex index = list.model()->index(row, 0);
            // Each row shows only the last part of its path.
            QCOMPARE(index.data().toString(), expected.section(u'/', -1));
        }
        // The current row is the folder that was set, the deepest one.
        QCOMPARE(list.currentIndex().row(), depth);
        // A row past the end gives an empty path.
        QCOMPARE(list.folderAt(depth + 1), QString());
    }
};

// QTEST_MAIN creates the application object that the widgets need and runs every private slot.
QTEST_MAIN(ListsTest)
#include "test_lists.moc"
