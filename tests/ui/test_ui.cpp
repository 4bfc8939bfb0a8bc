#include "support/Files.h"
#include "ui/Controls.h"
#include "ui/FixedWidthTabs.h"
#include "ui/Form.h"
#include "ui/FormHandle.h"
#include "ui/MessageBox.h"
#include "ui/ModalSeam.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace ui;

namespace {

// Counts the closes that reach it as the user's, and keeps itself open when told to.
class ProbeForm : public Form {
public:
    int userCloses = 0;
    bool refuse = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++userCloses;
        if (refuse)
            event->ignore();
        else
            Form::closeEvent(event);
    }
};

} // namespace

class UiTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void twipsRound()
    {
        QCOMPARE(toPixels(7095), 473);
        QCOMPARE(toPixels(7), 0);
        QCOMPARE(toPixels(8), 1);
        QCOMPARE(toPixels(-8), -1);
        QCOMPARE(toTwips(473), 7095);
    }

    void captionsReadAsShownBeforeTheirWindowIs()
    {
        QWidget parent;
        QLabel* caption = newCaption(&parent, QStringLiteral("a"));
        QVERIFY(!caption->isHidden()); // its own visibility, though its window is hidden
        caption->hide();
        QVERIFY(caption->isHidden());
    }

    void aFittedLabelCondensesItsTextToStayOnOneLine()
    {
        QWidget parent;
        FittedLabel* label = newBoxedLabel(&parent, 0, 0, 600, 255);
        label->setText(QStringLiteral("12"));
        QCOMPARE(label->font().stretch(), int(QFont::Unstretched));
        QVERIFY(!label->wordWrap());

        const QString wide = QStringLiteral("12345678");
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(wide) > label->contentsRect().width());
        label->setText(wide);
        QVERIFY(label->font().stretch() < 100);
        QVERIFY(label->font().stretch() >= 50); // no narrower than half: beyond it no longer reads

        label->setText(QStringLiteral("1"));
        QCOMPARE(label->font().stretch(), int(QFont::Unstretched));
    }

    void messageBoxSeamRecordsAndAnswers()
    {
        MessageBoxSeam::start();
        MessageBoxSeam::queueAnswer(MsgAnswer::Yes);
        QCOMPARE(MsgBox("q", MsgStyle::YesNo | MsgStyle::Question, "確認"), MsgAnswer::Yes);
        QCOMPARE(MsgBox("w"), MsgAnswer::Ok);
        QCOMPARE(MsgBox("unanswered", MsgStyle::YesNo), MsgAnswer::No);
        QCOMPARE(MsgBox("unanswered, with cancel", MsgStyle::YesNoCancel), MsgAnswer::Cancel);
        const auto shown = MessageBoxSeam::shown();
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown[0].title, QStringLiteral("確認"));
        QCOMPARE(shown[0].style, ui::MsgStyle::Flags(ui::MsgStyle::YesNo | ui::MsgStyle::Question));
        QCOMPARE(shown[1].title, QStringLiteral("ポコリン(PKR)"));
        QCOMPARE(MessageBoxSeam::unanswered(), 2);
        MessageBoxSeam::stop();
    }

    // The real box with Yes, No and Cancel: Esc is Cancel, and each button answers as itself.
    void messageBoxWithCancelOffersThreeButtons()
    {
        QVERIFY(!MessageBoxSeam::active());
        QList<QMessageBox::StandardButton> offered;
        for (const auto& [press, expected] :
             {std::pair{QMessageBox::Yes, MsgAnswer::Yes}, std::pair{QMessageBox::No, MsgAnswer::No},
              std::pair{QMessageBox::Cancel, MsgAnswer::Cancel}, std::pair{QMessageBox::NoButton, MsgAnswer::Cancel}}) {
            QTimer::singleShot(0, [&, press = press] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                offered.clear();
                for (QAbstractButton* button : box->buttons())
                    offered << box->standardButton(button);
                if (press == QMessageBox::NoButton)
                    QTest::keyClick(box, Qt::Key_Escape);
                else
                    box->button(press)->click();
            });
            QCOMPARE(MsgBox(QStringLiteral("q"), MsgStyle::YesNoCancel | MsgStyle::Question), expected);
            std::sort(offered.begin(), offered.end());
            QCOMPARE(offered, (QList{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}));
        }
    }

    // The real box, answered from inside its own loop: asked to, it lets the user select its
    // text with the mouse or the keyboard and copy it, whatever the style allows by itself.
    void messageBoxTextCanBeMadeSelectable()
    {
        QVERIFY(!MessageBoxSeam::active());
        Qt::TextInteractionFlags flags;
        QString text;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            flags = label->textInteractionFlags();
            text = label->text();
            box->accept();
        });
        MsgBox(QStringLiteral("/usr/share/pkr/PkrHelp.html"), MsgStyle::Exclamation | MsgStyle::SelectableText);
        QCOMPARE(text, QStringLiteral("/usr/share/pkr/PkrHelp.html"));
        QVERIFY(flags.testFlag(Qt::TextSelectableByMouse));
        QVERIFY(flags.testFlag(Qt::TextSelectableByKeyboard));
    }

    // Made hidden; closed by the program (never asked as the user's close is), and deleted once
    // the events are delivered, shown or not.
    void formsAreMadeHiddenAndDeletedOnceClosed()
    {
        ProbeForm& first = createForm<ProbeForm>();
        QVERIFY(!first.isVisible());
        const QPointer<ProbeForm> kept = &first;
        first.reject();
        QCOMPARE(first.userCloses, 0);
        QVERIFY(first.isClosed());

        ProbeForm& second = createForm<ProbeForm>();
        const QPointer<ProbeForm> shown = &second;
        second.show();
        second.accept();
        QVERIFY(!second.isVisible() && second.isClosed());
        QCOMPARE(second.userCloses, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(kept.isNull());
        QVERIFY(shown.isNull());
    }

    // The user's close (the close box, close()) reaches closeEvent, which can keep the window
    // open; the program's reject() does not ask.
    void theUsersCloseCanBeRefusedTheProgramsIsNot()
    {
        ProbeForm& form = createForm<ProbeForm>();
        form.show();
        form.refuse = true;
        QVERIFY(!form.close());
        QVERIFY(form.isVisible() && !form.isClosed());
        QCOMPARE(form.userCloses, 1);
        form.reject();
        QVERIFY(!form.isVisible() && form.isClosed());
        QCOMPARE(form.userCloses, 1);

        ProbeForm& other = createForm<ProbeForm>();
        other.show();
        QVERIFY(other.close());
        QVERIFY(!other.isVisible() && other.isClosed());
        QCOMPARE(other.userCloses, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void modalWindowReturnsWhenClosedThroughTheSeam()
    {
        ModalSeam::start();
        bool ranInside = false;
        ModalSeam::queue([&](Form& form) {
            ranInside = form.isVisible() && form.isModal();
            form.reject();
        });
        QPointer<ProbeForm> form = &createForm<ProbeForm>();
        form->exec();
        QVERIFY(ranInside);
        QVERIFY(!form || form->isClosed());

        createForm<ProbeForm>().exec(); // nothing queued: closed for the test, and counted
        QCOMPARE(ModalSeam::unexpected(), 1);

        // A handler that leaves its window open: closed for the test, and counted.
        ModalSeam::queue([](Form&) {});
        createForm<ProbeForm>().exec();
        QCOMPARE(ModalSeam::leftOpen(), 1);
        ModalSeam::stop();
    }

    // A dialog opened right after the active window closed belongs to the newest window still
    // shown, never to the closed one, which would take it along.
    void theFrontWindowIsTheNewestShownOnceTheActiveOneClosed()
    {
        ProbeForm& older = createForm<ProbeForm>();
        older.show();
        ProbeForm& newer = createForm<ProbeForm>();
        newer.show();
        ProbeForm& closing = createForm<ProbeForm>();
        closing.show();
        QApplication::setActiveWindow(&closing);
        QCOMPARE(Form::frontWindow(), &closing);
        closing.reject();
        QCOMPARE(Form::frontWindow(), &newer);
        newer.reject();
        QCOMPARE(Form::frontWindow(), &older);
        older.reject();
        QCOMPARE(Form::frontWindow(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void defaultAndCancelButtonsTakeEnterAndEscape()
    {
        ProbeForm& form = createForm<ProbeForm>();
        auto* ok = new QPushButton(form.client());
        auto* cancel = new QPushButton(form.client());
        form.setDefaultButton(ok);
        form.setCancelButton(cancel);
        form.show(); // a dialog's default button takes Enter only when it is shown
        QSignalSpy okSpy(ok, &QPushButton::clicked);
        QSignalSpy cancelSpy(cancel, &QPushButton::clicked);
        QTest::keyClick(&form, Qt::Key_Return);
        QTest::keyClick(&form, Qt::Key_Escape);
        cancel->setEnabled(false);
        QTest::keyClick(&form, Qt::Key_Escape);
        QCOMPARE(okSpy.count(), 1);
        QCOMPARE(cancelSpy.count(), 1);
        QVERIFY(form.isVisible()); // Esc without a cancel button to press closes nothing
        form.reject();
    }

    // Enter closes one window, and the next opens while the key is still down: the key's repeats
    // were meant for the first and never press the next one's default button. Pressed anew
    // there, it does.
    void aHeldKeyActsOnlyInTheWindowItWentDownIn()
    {
        ProbeForm& first = createForm<ProbeForm>();
        auto* close = new QPushButton(first.client());
        first.setDefaultButton(close);
        ProbeForm& next = createForm<ProbeForm>();
        auto* make = new QPushButton(next.client());
        next.setDefaultButton(make);
        QObject::connect(close, &QPushButton::clicked, [&first, &next] {
            first.accept();
            next.show();
        });
        QSignalSpy made(make, &QPushButton::clicked);
        auto send = [](QWidget& window, QEvent::Type type, bool repeat) {
            QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
            QApplication::sendEvent(&window, &key);
        };
        first.show();

        send(first, QEvent::KeyPress, false);
        QVERIFY(next.isVisible());
        send(next, QEvent::KeyRelease, true);
        send(next, QEvent::KeyPress, true);
        QCOMPARE(made.count(), 0);
        send(next, QEvent::KeyRelease, false);
        send(next, QEvent::KeyPress, false);
        QCOMPARE(made.count(), 1);
        send(next, QEvent::KeyPress, true); // its own repeat
        QCOMPARE(made.count(), 2);
        send(next, QEvent::KeyRelease, false);
        next.reject();
    }

    void fixedWidthTabsShareOneWidthWhateverTheirCaptions()
    {
        QWidget parent;
        FixedWidthTabs tabs(&parent);
        tabs.resize(600, 200);
        for (const char* caption : {"a", "a caption much longer than the others"})
            tabs.addTab(new QWidget, QString::fromLatin1(caption));
        tabs.setTabWidthTw(1402);
        QCOMPARE(tabs.tabWidthTw(), 1402);
        for (int i = 0; i < tabs.count(); ++i)
            QCOMPARE(tabs.tabBar()->tabRect(i).width(), toPixels(1402));
        QVERIFY(tabs.pageOrigin().y() >= tabs.tabBar()->sizeHint().height()); // pages begin below the tabs
    }
};

QTEST_MAIN(UiTest)
#include "test_ui.moc"
