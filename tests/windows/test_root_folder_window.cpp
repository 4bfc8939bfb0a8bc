#include "windows/MainForm.h"
#include "platform/DriveList.h"
#include "platform/FolderList.h"
#include "platform/HostPaths.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "windows/Forms.h"
#include "windows/Root_Folder_Select_Form.h"
#include "support/WindowTest.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using platform::MessageBoxSeam;

namespace {

const QString EmptyMessage = QStringLiteral("フォルダを選択して下さい");
const QString NotFoundTail = QStringLiteral(" フォルダは存在しないか、特殊なフォルダです。\r\n正しく選択してください。");

Root_Folder_Select_Form& startProgram()
{
    Module1::Start();
    return Forms::rootFolderSelectForm();
}

// Gives MainForm some settings, so that a reset (or its absence) shows.
void editSettings(MainForm& main)
{
    main.Label3->setCaption(QStringLiteral("setup.exe"));
    main.Label5->setCaption(QStringLiteral("setup.exe"));
    main.Label7->setCaption(QStringLiteral("1"));
    main.Picture1->setPicture(QPixmap(8, 8));
    main.Label6->setCaption(QStringLiteral("docs\\"));
    main.OpenFolder0->show();
    main.Label17->show();
    main.Text1->setText(QStringLiteral("説明書"));
    main.Text2->setText(QStringLiteral("Read"));
    main.Check1->setChecked(false);
    main.SettingsChanged = false;
}

bool settingsAreReset(MainForm& main)
{
    bool reset = main.Label3->caption().isEmpty() && main.Label5->caption().isEmpty()
        && main.Label7->caption().isEmpty() && main.Picture1->isEmpty() && !main.Label17->isShownProperty()
        && main.Check1->isChecked() && main.Check2->isChecked() && main.Check3->isChecked();
    for (int k = 1; k <= 5; ++k) {
        const ShortcutPage& p = main.pages[k - 1];
        reset = reset && p.target->caption().isEmpty() && p.nameBox->text().isEmpty()
            && p.identifierBox->text() == QStringLiteral("Menu%1").arg(k) && !p.marker->isShownProperty();
    }
    return reset;
}

// Opens the root window from MainForm as Back does, and runs act inside it.
void reopenFromMainForm(const std::function<void(Root_Folder_Select_Form&)>& act)
{
    Root_Folder_Select_Form& root = Forms::rootFolderSelectForm();
    root.Drive1->setDrive(Module1::state().RootFolder);
    root.Dir1->setPath(Module1::state().RootFolder);
    platform::ModalSeam::queue([&act](platform::Form& form) { act(static_cast<Root_Folder_Select_Form&>(form)); });
    root.showModal();
}

} // namespace

class RootFolderWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startupShowsOnlyTheRootWindow()
    {
        WindowTest t;
        Root_Folder_Select_Form& root = startProgram();
        QCOMPARE(platform::Form::openForms(), QList<platform::Form*>{&root});
        QVERIFY(root.isVisible());
        QVERIFY(!Forms::mainFormExists());
        QVERIFY(!root.CmdCancel->isEnabled());
        QVERIFY(root.Command2->isEnabled());
        QCOMPARE(root.windowTitle(), QStringLiteral("ポコリン"));
        QCOMPARE(root.TxtRootPath->text(), root.Dir1->path());
        QCOMPARE(root.Label1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }

    void okRefusesWhatIsNotAFolder_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addRow("empty") << QString() << EmptyMessage << QStringLiteral("ポコリン(PKR)");
        QTest::addRow("missing folder") << QStringLiteral("/no/such/folder")
                                        << QStringLiteral("/no/such/folder") + NotFoundTail
                                        << QStringLiteral("フォルダ 選択エラー");
        QTest::addRow("a file") << QStringLiteral("FILE") << QStringLiteral("FILE") + NotFoundTail
                                << QStringLiteral("フォルダ 選択エラー");
    }

    void okRefusesWhatIsNotAFolder()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, title);
        WindowTest t;
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("a-file.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        typed.replace(QStringLiteral("FILE"), file.fileName());
        text.replace(QStringLiteral("FILE"), file.fileName());

        Root_Folder_Select_Form& root = startProgram();
        root.TxtRootPath->setText(typed);
        root.Command1->click();

        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().text, text);
        QCOMPARE(MessageBoxSeam::last().title, title);
        QCOMPARE(MessageBoxSeam::last().style, 0);
        QVERIFY(root.isVisible() && !root.isDiscarded());
        QVERIFY(!Forms::mainFormExists());
        QVERIFY(Module1::state().RootFolder.isEmpty());
        QCOMPARE(t.ends, 0);
    }

    void okAcceptsAFolderInTheFolderListsForm_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addRow("as listed") << QString();
        QTest::addRow("trailing separators") << QStringLiteral("//");
        QTest::addRow("dot segments") << QStringLiteral("/sub/..");
    }

    void okAcceptsAFolderInTheFolderListsForm()
    {
        QFETCH(QString, suffix);
        WindowTest t;
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        Root_Folder_Select_Form& root = startProgram();
        root.TxtRootPath->setText(dir.path() + suffix);
        root.Command1->click();

        QVERIFY(MessageBoxSeam::shown().isEmpty());
        QVERIFY(root.isDiscarded());
        QCOMPARE(Module1::state().RootFolder, dir.path());
        QVERIFY(Forms::mainFormShowing());
        QCOMPARE(Forms::mainForm().lblTaisyou->caption(), dir.path());
        QVERIFY(!Forms::mainForm().SettingsChanged);
    }

    void relativeTextIsTakenFromTheListedFolder()
    {
        WindowTest t;
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("cd")));
        Root_Folder_Select_Form& root = startProgram();
        QVERIFY(!root.Dir1->setPath(dir.path()).isFailure());
        root.TxtRootPath->setText(QStringLiteral("cd"));
        root.Command1->click();
        QCOMPARE(Module1::state().RootFolder, dir.path() + QStringLiteral("/cd"));
    }

    void keysOnTheFirstShowing()
    {
        WindowTest t;
        QTemporaryDir dir;
        Root_Folder_Select_Form& root = startProgram();
        activate(&root);
        root.TxtRootPath->setFocus();
        root.TxtRootPath->setText(dir.path());

        QTest::keyClick(root.TxtRootPath, Qt::Key_Escape);
        QVERIFY(!root.isDiscarded());
        QCOMPARE(t.ends, 0);

        QTest::keyClick(root.TxtRootPath, Qt::Key_Return);
        QVERIFY(root.isDiscarded());
        QCOMPARE(Module1::state().RootFolder, dir.path());
    }

    void closeBoxAndQuitOnTheFirstShowingEnd_data()
    {
        QTest::addColumn<bool>("viaQuit");
        QTest::addRow("close box") << false;
        QTest::addRow("quit") << true;
    }

    void closeBoxAndQuitOnTheFirstShowingEnd()
    {
        QFETCH(bool, viaQuit);
        WindowTest t;
        Root_Folder_Select_Form& root = startProgram();
        if (viaQuit)
            root.Command2->click();
        else
            QVERIFY(root.close()); // as the close box does
        QCOMPARE(t.ends, 1);
        QVERIFY(root.isDiscarded());
        QVERIFY(platform::Form::openForms().isEmpty());
        QVERIFY(!Forms::mainFormExists());
    }

    void reopenedFromMainFormKeepsOrResets_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("resets");
        QTest::addRow("cancel") << "cancel" << false;
        QTest::addRow("close box") << "close" << false;
        QTest::addRow("escape") << "escape" << false;
        QTest::addRow("ok, same text") << "same" << false;
        QTest::addRow("ok, same folder with a trailing separator") << "same/" << false;
        QTest::addRow("ok, other folder") << "other" << true;
        QTest::addRow("ok, other letter case") << "case" << true;
        QTest::addRow("ok, empty text") << "empty" << false;
    }

    void reopenedFromMainFormKeepsOrResets()
    {
        QFETCH(QString, how);
        QFETCH(bool, resets);
        WindowTest t;
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("cd")));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("CD")));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("other")));
        const QString first = dir.path() + QStringLiteral("/cd");

        Root_Folder_Select_Form& root = startProgram();
        root.TxtRootPath->setText(first);
        root.Command1->click();
        MainForm& main = Forms::mainForm();
        editSettings(main);

        bool cancelEnabled = false;
        bool quitEnabled = true;
        QString shownPath;
        reopenFromMainForm([&](Root_Folder_Select_Form& again) {
            cancelEnabled = again.CmdCancel->isEnabled();
            quitEnabled = again.Command2->isEnabled();
            shownPath = again.TxtRootPath->text();
            if (how == QLatin1String("cancel")) {
                again.CmdCancel->click();
            } else if (how == QLatin1String("close")) {
                again.close();
            } else if (how == QLatin1String("escape")) {
                QTest::keyClick(&again, Qt::Key_Escape);
            } else {
                QString text = first;
                if (how == QLatin1String("same/"))
                    text += u'/';
                if (how == QLatin1String("other"))
                    text = dir.path() + QStringLiteral("/other");
                if (how == QLatin1String("case"))
                    text = dir.path() + QStringLiteral("/CD");
                if (how == QLatin1String("empty"))
                    text.clear();
                again.TxtRootPath->setText(text);
                again.Command1->click();
                if (how == QLatin1String("empty"))
                    again.CmdCancel->click();
            }
        });

        QVERIFY(cancelEnabled);
        QVERIFY(!quitEnabled);
        QCOMPARE(shownPath, first);
        QCOMPARE(platform::ModalSeam::leftOpen(), 0);
        QCOMPARE(t.ends, 0);
        QVERIFY(main.isVisible() && !main.isDiscarded());
        QCOMPARE(settingsAreReset(main), resets);
        QCOMPARE(main.SettingsChanged, resets);
        QCOMPARE(main.lblTaisyou->caption(), Module1::state().RootFolder);
        if (!resets)
            QCOMPARE(Module1::state().RootFolder, first);
    }

    void resetRunsInItsOrder()
    {
        WindowTest t;
        QTemporaryDir dir;
        MainForm& main = Forms::mainForm();
        editSettings(main);
        QStringList order;
        auto watch = [&order](QObject* control, auto signal) {
            QObject::connect(static_cast<typename QtPrivate::FunctionPointer<decltype(signal)>::Object*>(control),
                             signal, [&order, control] { order << control->objectName(); });
        };
        for (platform::Label* label : {main.Label3, main.Label5, main.Label7, main.Label6})
            watch(label, &platform::Label::captionChanged);
        for (QLineEdit* box : {main.Text1, main.Text2})
            watch(box, &QLineEdit::textChanged);
        watch(main.Check1, &QCheckBox::toggled);

        Root_Folder_Select_Form& root = startProgram();
        root.TxtRootPath->setText(dir.path());
        root.Command1->click();

        QCOMPARE(order, (QStringList{"Label3", "Label5", "Label7", "Label6", "Text1", "Text2", "Check1"}));
        QVERIFY(settingsAreReset(main));
    }

    void aFolderThatCannotBeOpenedReturnsToTheProgramsDrive()
    {
        WindowTest t;
        Root_Folder_Select_Form& root = startProgram();
        // A drive whose medium is gone: its mount point no longer exists.
        const QString gone = QStringLiteral("/no-such-mount-point");
        root.Drive1->addItem(gone, gone);
        root.Drive1->setCurrentIndex(root.Drive1->count() - 1);

        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("エラー発生"));
        QCOMPARE(MessageBoxSeam::last().text, QStringLiteral("パスが見つかりません。"));
        QCOMPARE(MessageBoxSeam::last().style, 0);
        QCOMPARE(root.Drive1->drive(), platform::HostPaths::driveOf(platform::Application::folder()));
        QVERIFY(platform::HostPaths::isWithin(root.Dir1->path(), root.Drive1->drive()));
        QCOMPARE(root.TxtRootPath->text(), root.Dir1->path());
    }

    void aFolderThatVanishesCannotBeOpened()
    {
        WindowTest t;
        auto dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("gone")));
        Root_Folder_Select_Form& root = startProgram();
        QVERIFY(!root.Dir1->setPath(dir->path()).isFailure());
        const QString before = root.Dir1->path();
        QVERIFY(QDir(dir->path() + QStringLiteral("/gone")).removeRecursively());
        Q_EMIT root.Dir1->itemDoubleClicked(root.Dir1->item(root.Dir1->count() - 1));
        QCOMPARE(root.Dir1->path(), before);
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("エラー発生"));
    }
};

QTEST_MAIN(RootFolderWindowTest)
#include "test_root_folder_window.moc"
