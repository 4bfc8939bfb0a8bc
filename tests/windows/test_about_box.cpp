/*
 * Checks the About box built by AboutBox. It checks the box's fixed texts, its window, the place
 * of each control, how the link lights under the pointer, what mouse releases on the link and the
 * program icon do, and how Ctrl+V and the menu show it modally. Most tests create the form through
 * ui::createForm inside a WindowTest scope. They watch ProgramSeam, MessageBoxSeam and ModalSeam
 * to see what the box tried to open, which message boxes it showed and which modal forms ran.
 * Modal runs are driven by handlers queued on ModalSeam before the key or click that opens the
 * box, because the handler acts while the box is still on screen.
 */
#include "app/ProgramFlow.h"
#include "support/MainWindowControls.h"
#include "support/ProgramSteps.h"
#include "support/WindowControls.h"
#include "support/WindowTest.h"
#include "system/Application.h"
#include "ui/FormHandle.h"
#include "ui/Programs.h"
#include "ui/Twips.h"
#include "windows/AboutBox.h"
#include "windows/AboutTexts.h"
#include "windows/MainWindow.h"

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using ui::MessageBoxSeam;
using ui::ProgramSeam;

namespace {

// The same tooltip is expected on both link controls, the picture and the address label, so the
// data table below uses one constant for the two rows.
const QString LinkTip = QStringLiteral("ブラウザを起動して作者のHPへジャンプします");

// Turns the program seam on for exactly the lifetime of the object, so each test that declares one
// can read ProgramSeam::opened and ProgramSeam::started for its own clicks only.
struct ProgramsRecorded {
    ProgramsRecorded() { ProgramSeam::start(); }
    ~ProgramsRecorded() { ProgramSeam::stop(); }
};

// The About box on screen, not modal, so a test can drive it directly.
AboutBox& shownAbout()
{
    // Creating the form without running it modally leaves the test free to move the pointer and
    // click. The activate call gives the window the activation so that mouse moves and clicks
    // reach it.
    AboutBox& about = ui::createForm<AboutBox>();
    activate(&about);
    return about;
}

// Lit means both an underlined font and pure blue (0, 0, 255) window text. Either one alone counts
// as neither lit nor plain.
bool linkLit(const AboutBox& about)
{
    return controlsOf(about).addressLabel->font().underline()
        && controlsOf(about).addressLabel->palette().color(QPalette::WindowText) == QColor(0, 0, 255);
}

// Plain means no underline and black (0, 0, 0) text. A label in some third state fails both
// linkLit and linkPlain, so the step checks catch it.
bool linkPlain(const AboutBox& about)
{
    return !controlsOf(about).addressLabel->font().underline()
        && controlsOf(about).addressLabel->palette().color(QPalette::WindowText) == QColor(0, 0, 0);
}

// The name "background" maps to the client area, which is not found by object name. Every other
// name goes through findChild, which yields null for an unknown name, and the caller checks for
// that with QVERIFY.
QWidget* control(AboutBox& about, const QString& name)
{
    if (name == QLatin1String("background"))
        return about.client();
    return about.findChild<QWidget*>(name);
}

// Moves the pointer as a user would. The pointer is shared by all tests, and a move onto the
// point where it already is would report nothing, so it steps beside it first.
void pointAt(QWidget* widget, QPoint point)
{
    // Both sides are compared in global coordinates, because QCursor::pos reports the pointer on
    // the screen, not inside the widget.
    if (QCursor::pos() == widget->mapToGlobal(point))
        QTest::mouseMove(widget, point + QPoint(1, 0));
    QTest::mouseMove(widget, point);
}

// A point of the control that no other control covers.
QPoint freePoint(AboutBox& about, const QString& name)
{
    // These two points are in the coordinates of the client area and of the title frame.
    // linkLookFollowsThePointer checks with childAt that no child control sits at either point.
    if (name == QLatin1String("background"))
        return {5, 60};
    if (name == QLatin1String("titleFrame"))
        return {10, 5};
    // For the labels, the icons and the button, the centre of the control's own rect is used,
    // given in its own coordinates as pointAt expects.
    return control(about, name)->rect().center();
}

} // namespace

// Registering these types lets QTest::addColumn and QFETCH carry the mouse button and the modifier
// set in data tables.
Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class AboutBoxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows fix the format as "Ver" followed by three plain decimal numbers joined by dots. For
    // example, (2, 10, 0) becomes "Ver 2.10.0": there is no padding, and zeros are written out.
    void versionText_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("text");
        QTest::addRow("1.4.3") << 1 << 4 << 3 << "Ver 1.4.3";
        QTest::addRow("two-digit minor, zero revision") << 2 << 10 << 0 << "Ver 2.10.0";
        QTest::addRow("all zero") << 0 << 0 << 0 << "Ver 0.0.0";
    }

    void versionText()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, revision);
        QFETCH(QString, text);
        QCOMPARE(AboutTexts::versionText(major, minor, revision), text);
    }

    // The texts are in place as soon as the form is created, before it is ever shown. The last
    // check confirms that creating the form alone does not show it.
    void loadFillsTheTextsAndTheyFitTheirLabels()
    {
        WindowTest t;
        AboutBox& about = ui::createForm<AboutBox>();
        QCOMPARE(controlsOf(about).titleLabel->text(), QStringLiteral("ポコリン(PKR)"));
        // The expected version text is built from the application's own version numbers, so this
        // check follows any change to them.
        QCOMPARE(controlsOf(about).versionLabel->text(),
                 QStringLiteral("Ver %1.%2.%3")
                     .arg(sys::Application::versionMajor())
                     .arg(sys::Application::versionMinor())
                     .arg(sys::Application::versionRevision()));
        QCOMPARE(controlsOf(about).addressLabel->text(), AboutTexts::authorPage());
        QCOMPARE(controlsOf(about).noticeLabel->text(), AboutTexts::authorshipNotice());
        // Single-line labels: each text must fit its width in its own font.
        for (const QLabel* label : {controlsOf(about).titleLabel, controlsOf(about).versionLabel,
                                    controlsOf(about).addressLabel, controlsOf(about).noticeLabel}) {
            // A line break would let a long text wrap inside the label's height, so each label
            // must hold a single line.
            QVERIFY2(!label->text().contains(u'\n'), qPrintable(label->objectName()));
            // The width is measured in the label's own font. For example, the 11.25-point title
            // text must advance no more than the title label's width in pixels.
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName()));
        }
        QCOMPARE(controlsOf(about).noticeLabel->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        QCOMPARE(controlsOf(about).titleLabel->font().pointSizeF(), 11.25);
        QVERIFY(!about.isVisible());
    }

    void theWindow()
    {
        WindowTest t;
        AboutBox& about = ui::createForm<AboutBox>();
        QCOMPARE(about.windowTitle(), QStringLiteral("ポコリンのﾊﾞｰｼﾞｮﾝ情報"));
        // No menu bar: the window's inside is its client area.
        QCOMPARE(about.size(), QSize(ui::toPixels(4365), ui::toPixels(2550)));
        // Both the size and the position are given in twips and converted by ui::toPixels, so the
        // expected values follow the pixel scale of the display.
        QCOMPARE(about.pos(), QPoint(ui::toPixels(4650), ui::toPixels(4170)));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(about.minimumSize(), about.maximumSize());
        const Qt::WindowFlags flags = about.windowFlags();
        // Masking with Qt::WindowType_Mask compares only the window type, because other hint bits
        // are set alongside it.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!about.windowIcon().isNull());
        // The title frame has an empty caption, so it draws only its border around the title text
        // and the icon.
        QVERIFY(controlsOf(about).titleFrame->title().isEmpty());
        QCOMPARE(controlsOf(about).okButton->text(), QStringLiteral("OK"));
        // The program icon is expected at 32×32 pixels and the link picture at 122×36, whatever
        // size the controls themselves have.
        QVERIFY(controlsOf(about).programIcon->pixmap().size() == QSize(32, 32));
        QCOMPARE(controlsOf(about).linkPicture->pixmap().size(), QSize(122, 36));
    }

    // Each place is the control's rectangle in twips. An empty tip means no tooltip at all. The
    // hand column says whether the pointing-hand cursor is set, and only the two link rows expect
    // it.
    void controlPlacesTipsAndPointers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("hand");
        QTest::addRow("titleFrame") << "titleFrame" << QRect(720, 0, 3255, 852) << QString() << false;
        QTest::addRow("titleLabel") << "titleLabel" << QRect(119, 240, 3015, 255) << QString() << false;
        QTest::addRow("versionLabel") << "versionLabel" << QRect(840, 552, 1572, 252) << QString() << false;
        QTest::addRow("programIcon") << "programIcon" << QRect(120, 271, 540, 540) << QString() << false;
        QTest::addRow("linkPicture") << "linkPicture" << QRect(1432, 960, 1830, 540) << LinkTip << true;
        QTest::addRow("addressLabel") << "addressLabel" << QRect(420, 1500, 3855, 210) << LinkTip << true;
        QTest::addRow("noticeLabel") << "noticeLabel" << QRect(825, 1860, 3045, 210) << QString() << false;
        QTest::addRow("okButton") << "okButton" << QRect(1657, 2160, 1380, 345) << QStringLiteral("前の画面に戻ります")
                                  << false;
    }

    void controlPlacesTipsAndPointers()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, tip);
        QFETCH(bool, hand);
        WindowTest t;
        AboutBox& about = ui::createForm<AboutBox>();
        QWidget* w = control(about, name);
        QVERIFY(w);
        // ui::twipRect turns the twip rectangle from the table into pixels. This is compared with
        // geometry, which is measured relative to each control's parent.
        QCOMPARE(w->geometry(), ui::twipRect(place.x(), place.y(), place.width(), place.height()));
        QCOMPARE(w->toolTip(), tip);
        QCOMPARE(w->cursor().shape() == Qt::PointingHandCursor, hand);
    }

    void linkLookFollowsThePointer()
    {
        WindowTest t;
        AboutBox& about = shownAbout();
        // Before any pointer move, the link uses the window's own text colour without underline.
        // This state is compared with the window palette rather than with pure black.
        QVERIFY(!controlsOf(about).addressLabel->font().underline());
        QCOMPARE(controlsOf(about).addressLabel->palette().color(QPalette::WindowText),
                 about.palette().color(QPalette::WindowText));
        // Both free points must hit no child control, or the background and frame steps below
        // would land on another control.
        QVERIFY(!about.client()->childAt(freePoint(about, QStringLiteral("background"))));
        QCOMPARE(controlsOf(about).titleFrame->childAt(freePoint(about, QStringLiteral("titleFrame"))), nullptr);

        // Each step: where the pointer moves, and whether the link is then lit.
        const QList<std::pair<const char*, bool>> steps = {
            {"addressLabel", true}, {"titleLabel", true},   {"programIcon", true}, {"background", false},
            {"titleLabel", false},  {"programIcon", false}, {"linkPicture", true}, {"okButton", false},
            {"addressLabel", true}, {"titleFrame", false},  {"linkPicture", true}, {"versionLabel", false},
            {"addressLabel", true}, {"noticeLabel", false}};
        // The steps show which controls keep the link's state. From addressLabel the link stays
        // lit over titleLabel and programIcon and turns plain on the background. Then titleLabel
        // and programIcon leave it plain, and linkPicture lights it again. The background, the OK
        // button, the title frame, the version label and the notice label each turn it off.
        for (const auto& [name, lit] : steps) {
            const QString where = QString::fromLatin1(name);
            pointAt(control(about, where), freePoint(about, where));
            // The step's name is the failure message, so a failing run names the control the
            // pointer had just reached.
            QVERIFY2(lit ? linkLit(about) : linkPlain(about), name);
        }
    }

    // For both link controls, a left release opens the address whether or not Ctrl is held. Right
    // releases, even with Ctrl and Alt, and middle releases do not open it, and the test expects
    // them to copy the address instead.
    void releasesOnTheLinkOpenOrCopyTheAddress_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("keys");
        QTest::addColumn<bool>("opens");
        for (const char* target : {"addressLabel", "linkPicture"}) {
            QTest::addRow("%s left", target) << target << Qt::LeftButton << Qt::KeyboardModifiers() << true;
            QTest::addRow("%s left with Ctrl", target)
                << target << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
            QTest::addRow("%s right", target) << target << Qt::RightButton << Qt::KeyboardModifiers() << false;
            QTest::addRow("%s right with Ctrl and Alt", target)
                << target << Qt::RightButton << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier) << false;
            QTest::addRow("%s middle", target) << target << Qt::MiddleButton << Qt::KeyboardModifiers() << false;
        }
    }

    void releasesOnTheLinkOpenOrCopyTheAddress()
    {
        QFETCH(QString, target);
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, keys);
        QFETCH(bool, opens);
        WindowTest t;
        ProgramsRecorded programs;
        // The clipboard is preset to "before". An open must leave it untouched, and a copy must
        // replace it with the address.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        AboutBox& about = shownAbout();

        // QTest::mouseClick sends both the press and the release to the control, with the given
        // modifiers held.
        QTest::mouseClick(control(about, target), button, keys);

        const QString address = AboutTexts::authorPage();
        QCOMPARE(ProgramSeam::opened(), opens ? QStringList{address} : QStringList{});
        QCOMPARE(QGuiApplication::clipboard()->text(), opens ? QStringLiteral("before") : address);
        // Neither an open nor a copy may start a program or show a message box, and the About box
        // stays on screen.
        QVERIFY(ProgramSeam::started().isEmpty());
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        QVERIFY(about.isVisible());
    }

    // Where nothing opens web addresses (a virtual display), the user is told the address in a
    // box whose text can be copied; a right click still copies it without a word.
    void anAddressNothingCanOpenIsShownToCopy_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addRow("addressLabel") << "addressLabel";
        QTest::addRow("linkPicture") << "linkPicture";
    }

    void anAddressNothingCanOpenIsShownToCopy()
    {
        QFETCH(QString, target);
        WindowTest t;
        ProgramsRecorded programs;
        // The seam still records the open request but reports it as failed, which takes the path
        // where the address is shown in a box.
        ProgramSeam::setOpeningSucceeds(false);
        AboutBox& about = shownAbout();

        QTest::mouseClick(control(about, target), Qt::LeftButton);

        const QString address = AboutTexts::authorPage();
        QCOMPARE(ProgramSeam::opened(), QStringList{address});
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        const MessageBoxSeam::Shown box = MessageBoxSeam::last();
        // The message is two CRLF-ended lines followed by the address itself, so a user can select
        // and copy it from the box.
        QCOMPARE(box.text,
                 QStringLiteral("作者のHPを開くブラウザが見つかりませんでした。\r\n"
                                "次のアドレスをブラウザで開いて下さい。\r\n")
                     + address);
        // The box must carry both the exclamation style and the style for selectable text. Its
        // title is the application's title, not the About box's.
        QCOMPARE(box.style, ui::MsgStyle::Exclamation | ui::MsgStyle::SelectableText);
        QCOMPARE(box.title, sys::Application::title());
        QVERIFY(about.isVisible());

        // The right click after the failed open still copies silently. The count stays at the one
        // box from the left click.
        QTest::mouseClick(control(about, target), Qt::RightButton);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(QGuiApplication::clipboard()->text(), address);
    }

    // Only the right button with exactly Ctrl and Alt thanks the testers. Adding Shift, dropping
    // either key, or using the left or middle button shows nothing.
    void thanksOnlyForARightReleaseWithCtrlAndAlt_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("keys");
        QTest::addColumn<bool>("thanks");
        const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
        QTest::addRow("right, Ctrl+Alt") << Qt::RightButton << ctrlAlt << true;
        QTest::addRow("right, Ctrl+Alt+Shift") << Qt::RightButton << (ctrlAlt | Qt::ShiftModifier) << false;
        QTest::addRow("right, Ctrl") << Qt::RightButton << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
        QTest::addRow("right, Alt") << Qt::RightButton << Qt::KeyboardModifiers(Qt::AltModifier) << false;
        QTest::addRow("right, no keys") << Qt::RightButton << Qt::KeyboardModifiers() << false;
        QTest::addRow("left, Ctrl+Alt") << Qt::LeftButton << ctrlAlt << false;
        QTest::addRow("middle, Ctrl+Alt") << Qt::MiddleButton << ctrlAlt << false;
    }

    void thanksOnlyForARightReleaseWithCtrlAndAlt()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, keys);
        QFETCH(bool, thanks);
        WindowTest t;
        ProgramsRecorded programs;
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        AboutBox& about = shownAbout();

        // The click lands on the program icon, not on the link, so none of these combinations may
        // open or copy the address.
        QTest::mouseClick(controlsOf(about).programIcon, button, keys);

        if (thanks) {
            QCOMPARE(MessageBoxSeam::shown().size(), 1);
            QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("モアイの卵・・・!?"));
            QCOMPARE(MessageBoxSeam::last().style, ui::MsgStyle::Flags(ui::MsgStyle::OkOnly));
            QCOMPARE(MessageBoxSeam::last().text, AboutTexts::testersThanks());
            // The thanks text is checked to hold no line break, so the box shows it as one line.
            QVERIFY(!MessageBoxSeam::last().text.contains(u'\n'));
        } else {
            QVERIFY(MessageBoxSeam::shown().isEmpty());
        }
        // Neither the thanks nor its absence may open the address or touch the clipboard, which
        // still reads "before".
        QVERIFY(ProgramSeam::opened().isEmpty());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }

    // Each row is one way to close the modal box: Return, Escape, the OK button, or the window's
    // close action.
    void ctrlVShowsItModalAndItClosesAndStartsPlainAgain_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addRow("Enter") << "Enter";
        QTest::addRow("Esc") << "Esc";
        QTest::addRow("OK") << "OK";
        QTest::addRow("close box") << "close box";
    }

    void ctrlVShowsItModalAndItClosesAndStartsPlainAgain()
    {
        QFETCH(QString, how);
        WindowTest t;
        // The main window is activated so that the Ctrl+V key click is delivered to it.
        MainWindow& main = ProgramFlow::mainWindow();
        activate(&main);

        bool modal = false, mainShowing = false, lit = false;
        // The queued handler receives the next form run modally and does its checks while that
        // form is on screen. All results are copied into locals and checked only after the modal
        // run returns.
        ui::ModalSeam::queue([&](ui::Form& form) {
            auto* about = qobject_cast<AboutBox*>(&form);
            QVERIFY(about);
            modal = about->isModal();
            mainShowing = main.isVisible();
            // The pointer is moved onto the address label inside the modal run, showing that the
            // link lights while the box is modal.
            pointAt(controlsOf(*about).addressLabel, controlsOf(*about).addressLabel->rect().center());
            lit = linkLit(*about);
            if (how == QLatin1String("Enter"))
                QTest::keyClick(about, Qt::Key_Return);
            else if (how == QLatin1String("Esc"))
                QTest::keyClick(about, Qt::Key_Escape);
            else if (how == QLatin1String("OK"))
                controlsOf(*about).okButton->click();
            else
                about->close();
        });
        // Ctrl+V on the main window opens the About box modally. The key click returns only after
        // the handler has closed the box.
        QTest::keyClick(&main, Qt::Key_V, Qt::ControlModifier);

        QVERIFY(modal && mainShowing && lit);
        // Zero pending handlers means the handler was used. Zero left open means the close ended
        // the modal run.
        QCOMPARE(ui::ModalSeam::pending(), 0);
        QCOMPARE(ui::ModalSeam::leftOpen(), 0);
        QVERIFY(!(openWindow<AboutBox>() != nullptr));
        QVERIFY(main.isVisible() && !main.isClosed());

        // Shown again, it is a new window: the link is plain until the pointer moves.
        bool underlined = true;
        // The flag starts true, so the check below fails unless the handler ran and found no
        // underline on the new box's address label.
        ui::ModalSeam::queue([&](ui::Form& form) {
            underlined = controlsOf(static_cast<AboutBox&>(form)).addressLabel->font().underline();
            form.close();
        });
        // The menu item is the second way in and must open a fresh box, not the lit one from
        // before.
        controlsOf(main).aboutMenuItem->trigger();
        QVERIFY(!underlined);
        QCOMPARE(ui::ModalSeam::unexpected(), 0);
    }

    // Opened right after a chooser closed, it belongs to MainWindow, not to the closing chooser
    // that would take it along.
    void belongsToTheMainWindowRightAfterAChooserClosed()
    {
        // A root is chosen in a temporary folder, and a chooser is opened from the autoplay choose
        // button and rejected at once. The About box is then opened straight after.
        WindowTest windows;
        QTemporaryDir root;
        MainWindow& main = startedAt(root.path());
        ui::ModalSeam::queue([](ui::Form& chooser) { chooser.reject(); });
        controlsOf(main).autoplayChooseButton->click();

        QWidget* owner = nullptr;
        // Only the owner is recorded. The handler does not close the form, so the handler being
        // consumed is checked through pending.
        ui::ModalSeam::queue([&](ui::Form& about) { owner = about.parentWidget(); });
        controlsOf(main).aboutMenuItem->trigger();
        QCOMPARE(owner, &main);
        QCOMPARE(ui::ModalSeam::pending(), 0);
    }
};

// QTEST_MAIN builds the application object that the widgets, the clipboard and the pointer moves
// need, then runs every private slot above.
QTEST_MAIN(AboutBoxTest)
#include "test_about_box.moc"
