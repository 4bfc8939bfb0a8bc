/*
 * Draws how Windows would show the disc described by the autorun content: the drive icon at
 * several sizes with its caption, the right-click menu, and what happens on insertion for each
 * Windows version. The constructor works out one WindowsView and builds three group boxes from it
 * inside a scrolling grid. The helpers in the unnamed namespace make framed icon squares,
 * rich-text menu lines, the program's names read from its version resource, and the AutoPlay
 * offer. Each label that carries text taken from the disc escapes it first, because the labels
 * render rich text.
 */
#include "windows/WindowsViewWindow.h"

#include "icons/VersionResource.h"
#include "ui/Controls.h"
#include "windows/DriveIcons.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace ui;

namespace {

// The grey of a menu entry that cannot be chosen.
const QColor GreyedText(128, 128, 128);

// A picture of a fixed square, framed, blank where there is nothing to draw.
QLabel* newIconSquare(QWidget* parent, int size, const QImage& image)
{
    auto* square = new QLabel(parent);
    setSingleBorder(square);
    square->setAlignment(Qt::AlignCenter);
    // frameWidth is the width of one side, so it is doubled. With a 1-pixel border, for example, a
    // 32 px square becomes a 34 by 34 label that leaves exactly 32 pixels for the picture.
    const int frame = 2 * square->frameWidth();
    square->setFixedSize(size + frame, size + frame);
    // A null image leaves the square empty but at full size, so the columns stay lined up.
    if (!image.isNull())
        square->setPixmap(QPixmap::fromImage(image));
    return square;
}

// The labels show rich text, so a name holding "<" or "&" would be read as markup if it were not
// escaped.
QString escaped(const QString& text) { return text.toHtmlEscaped(); }

// A menu caption as rich text: the mnemonic underlined, the default in bold.
QString menuEntryHtml(const DriveMenuEntry& entry)
{
    const MenuCaption& c = entry.caption;
    // A negative mnemonic means there is none. Otherwise, for "Open" with mnemonic 0, the result
    // is "<u>O</u>pen", with each piece escaped on its own.
    QString html = c.mnemonic < 0 ? escaped(c.text)
                                  : escaped(c.text.left(c.mnemonic)) + QStringLiteral("<u>")
            + escaped(c.text.mid(c.mnemonic, 1)) + QStringLiteral("</u>") + escaped(c.text.mid(c.mnemonic + 1));
    return entry.isDefault ? QStringLiteral("<b>") + html + QStringLiteral("</b>") : html;
}

QLabel* newMenuLine(QWidget* parent, const QString& html)
{
    QLabel* line = newCaption(parent);
    line->setTextFormat(Qt::RichText);
    line->setWordWrap(false);
    line->setText(html);
    line->setContentsMargins(16, 2, 24, 2);
    return line;
}

// What AutoPlay names the program by: its file, and what its version resource says.
struct ProgramNames {
    QString file;
    QString description;
    QString publisher;
    QString product;
    QString why; // what is read in place of the resource, where there is none to read
};

ProgramNames namesOf(const AutorunProgram& program)
{
    ProgramNames names;
    // Only the part after the last backslash is kept, so "setup\run.exe" gives "run.exe", and a
    // command with no backslash stays whole.
    names.file = program.command.section(u'\\', -1);
    // Without a path on disk nothing can be read, so only why is filled in and the three names
    // stay empty.
    if (program.hostPath.isEmpty()) {
        names.why = QStringLiteral("プログラムがディスクにないため、名前も発行元も読めません。");
        return names;
    }
    const icons::VersionReading reading = icons::readVersionStrings(program.hostPath);
    // why stays empty only in the Read case, and callers use that to choose between the names and
    // the reason.
    switch (reading.state) {
    case icons::VersionState::Read:
        names.description = reading.strings.fileDescription;
        names.publisher = reading.strings.companyName;
        names.product = reading.strings.productName;
        break;
    case icons::VersionState::None:
        names.why = QStringLiteral("バージョン情報がないため、発行元は不明と表示されます。");
        break;
    case icons::VersionState::Damaged:
        names.why = QStringLiteral("バージョン情報が壊れているため、発行元は不明と表示されます。");
        break;
    }
    return names;
}

// The choice AutoPlay offers: the disc's icon, the program and its publisher.
QFrame* newOffer(QWidget* parent, const QImage& icon, const ProgramNames& names)
{
    auto* offer = new QFrame(parent);
    setSingleBorder(offer);
    offer->setAutoFillBackground(true);
    offer->setBackgroundRole(QPalette::Base);
    auto* row = new QHBoxLayout(offer);
    row->addWidget(newIconSquare(offer, 32, icon), 0, Qt::AlignTop);
    // The description line is left out when empty, but the publisher line is always there, with a
    // fixed placeholder when none was read.
    QStringList lines{QStringLiteral("<b>%1 の実行</b>").arg(escaped(names.file))};
    if (!names.description.isEmpty())
        lines << escaped(names.description);
    lines << QStringLiteral("発行元: %1").arg(names.publisher.isEmpty() ? QStringLiteral("不明")
                                                                         : escaped(names.publisher));
    QLabel* text = newCaption(offer);
    text->setTextFormat(Qt::RichText);
    text->setText(lines.join(QStringLiteral("<br>")));
    row->addWidget(text, 1);
    return offer;
}

} // namespace

WindowsViewWindow::WindowsViewWindow(const AutorunContent& content, const QString& root)
{
    setObjectName(QStringLiteral("WindowsViewWindow"));
    setWindowTitle(QStringLiteral("ポコリン　 ～ Windows での見え方"));
    // The view is computed only once, and all three boxes are built from it.
    const WindowsView view = windowsViewOf(content, root);

    auto* scroll = new QScrollArea(client());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget(scroll);
    auto* pageLayout = new QGridLayout(page);
    // The drive box spans both columns. The menu and insertion boxes share the row below, and the
    // stretch on empty row 2 keeps them at the top of a taller window.
    pageLayout->addWidget(newDriveBox(view), 0, 0, 1, 2);
    pageLayout->addWidget(newMenuBox(view), 1, 0, Qt::AlignTop);
    pageLayout->addWidget(newInsertionBox(view), 1, 1);
    pageLayout->setColumnStretch(1, 1);
    pageLayout->setRowStretch(2, 1);
    scroll->setWidget(page);

    noteLabel = newCaption(client(),
                           QStringLiteral("これは Windows の画面を写したものではなく、Microsoft が公開している Autorun.inf "
                                          "とアイコンの決まりに従って描いたものです。"));
    closeButton = newButton(client(), QStringLiteral("閉じる"), QStringLiteral("この画面を閉じます"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(noteLabel, 1);
    bottom->addWidget(closeButton, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(client());
    layout->addWidget(scroll, 1);
    layout->addLayout(bottom);

    nameObjects({{noteLabel, "noteLabel"}, {closeButton, "closeButton"}});
    // Being both the default and the cancel button, the close button closes the window on Enter as
    // well as on Escape.
    setDefaultButton(closeButton);
    setCancelButton(closeButton);
    connect(closeButton, &QPushButton::clicked, this, &WindowsViewWindow::reject);
    setClientSizeTw(15 * 920, 15 * 800);
    setClientMinimumTw(15 * 480, 15 * 360);
}

QGroupBox* WindowsViewWindow::newDriveBox(const WindowsView& view)
{
    auto* box = new QGroupBox(QStringLiteral("ドライブ（エクスプローラーの「PC」）"));
    auto* grid = new QGridLayout(box);
    int column = 0;
    // Each size in DriveIconSizes gives one column of size, picture and frame text.
    for (const DriveIconPicture& p : driveIconPictures(view.icon, QList<int>(std::begin(DriveIconSizes),
                                                                              std::end(DriveIconSizes)))) {
        QLabel* size = newCaption(box, QStringLiteral("%1 px").arg(p.size));
        QLabel* square = newIconSquare(box, p.size, p.image);
        // When there is no picture, the reason it could not be drawn is shown in place of the
        // frame.
        QLabel* frame = newCaption(box, p.image.isNull() ? p.whyNot : p.frame);
        frame->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // A reason wraps within its column; a frame's line stays whole.
        frame->setWordWrap(p.image.isNull());
        // Columns are at least 110 px wide, so a 16 px picture still leaves room for its text
        // while a 256 px one takes its own width.
        frame->setMinimumWidth(std::max(p.size, 110));
        square->setToolTip(p.image.isNull() ? p.whyNot : p.frame);
        grid->addWidget(size, 0, column, Qt::AlignHCenter);
        grid->addWidget(square, 1, column, Qt::AlignHCenter | Qt::AlignBottom);
        grid->addWidget(frame, 2, column, Qt::AlignHCenter | Qt::AlignTop);
        nameObjects({{square, qPrintable(QStringLiteral("drivePicture%1").arg(p.size))},
                     {frame, qPrintable(QStringLiteral("driveFrame%1").arg(p.size))}});
        ++column;
    }
    // The caption is either the label= value cut to ExplorerLabelLength characters or the disc's
    // volume label, and the note in parentheses says which one it is.
    QLabel* caption = newCaption(box,
                                 view.captionFromLabel
                                     ? QStringLiteral("名前: %1（label= の最初の %2 文字まで）")
                                           .arg(view.driveCaption)
                                           .arg(ExplorerLabelLength)
                                     : QStringLiteral("名前: %1（label= がないため、ディスクのボリュームラベル）")
                                           .arg(view.driveCaption));
    caption->setObjectName(QStringLiteral("driveCaption"));
    // The caption spans every picture column, because column now equals the number of pictures.
    grid->addWidget(caption, 3, 0, 1, column);
    return box;
}

QGroupBox* WindowsViewWindow::newMenuBox(const WindowsView& view)
{
    auto* box = new QGroupBox(QStringLiteral("右クリックのメニュー"));
    auto* menu = new QFrame(box);
    setSingleBorder(menu);
    menu->setAutoFillBackground(true);
    menu->setBackgroundRole(QPalette::Base);
    auto* lines = new QVBoxLayout(menu);
    lines->setSpacing(0);
    lines->setContentsMargins(2, 4, 2, 4);
    QStringList greyed;
    // The index names each line menuEntry0, menuEntry1 and so on, in menu order.
    for (qsizetype i = 0; i < view.menu.size(); ++i) {
        const DriveMenuEntry& entry = view.menu[i];
        QString html = menuEntryHtml(entry);
        if (!entry.whyGreyed.isEmpty()) {
            // Greyed by colour, not disabled: a disabled label shows no tooltip.
            html = QStringLiteral("<span style=\"color:%1\">%2</span>").arg(GreyedText.name(), html);
        }
        QLabel* line = newMenuLine(menu, html);
        if (entry.whyGreyed.isEmpty()) {
            line->setToolTip(entry.tip);
        } else {
            line->setToolTip(entry.whyGreyed);
            // Each greyed entry's caption and reason are gathered for the note below the menu.
            greyed << QStringLiteral("「%1」: %2").arg(entry.caption.text, entry.whyGreyed);
        }
        line->setObjectName(QStringLiteral("menuEntry%1").arg(i));
        lines->addWidget(line);
    }
    // The separator is always added, even when the autorun menu is empty, and the Windows system
    // entries follow it.
    auto* separator = new QFrame(menu);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setObjectName(QStringLiteral("menuSeparator"));
    lines->addWidget(separator);
    for (const QString& system : view.systemEntries) {
        QLabel* line = newMenuLine(menu, escaped(system));
        line->setToolTip(QStringLiteral("Windows の項目です"));
        lines->addWidget(line);
    }

    auto* layout = new QVBoxLayout(box);
    layout->addWidget(menu, 0, Qt::AlignLeft);
    // The paragraph on greyed entries appears only when there is at least one; the lines on bold
    // text and the separator always appear.
    QLabel* note = newCaption(box, (greyed.isEmpty() ? QString() : QStringLiteral("灰色の項目は動きません。\n")
                                                                         + greyed.join(u'\n') + u'\n')
                                       + QStringLiteral("太字は既定の項目（ダブルクリックで実行）です。線の下は "
                                                        "Windows の項目で、その並びはおおよそです。"));
    note->setObjectName(QStringLiteral("menuNote"));
    note->setMaximumWidth(320);
    layout->addWidget(note);
    layout->addStretch();
    return box;
}

QGroupBox* WindowsViewWindow::newInsertionBox(const WindowsView& view)
{
    auto* box = new QGroupBox(QStringLiteral("ディスクを入れたとき"));
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(1, 1);
    int row = 0;
    // names stays empty when there is no program, and the insertion loop then draws no pictures.
    std::optional<ProgramNames> names;
    QImage icon;
    if (view.program) {
        names = namesOf(*view.program);
        // Asking for the 32 px size alone yields one picture, which the offer drawings reuse.
        icon = driveIconPictures(view.icon, {32}).first().image;
        QStringList lines{QStringLiteral("プログラム: %1（%2=）").arg(view.program->command, view.program->key)};
        // An empty why means the version strings were read; otherwise only the reason is shown.
        if (names->why.isEmpty()) {
            lines << QStringLiteral("説明: %1").arg(names->description)
                  << QStringLiteral("製品名: %1").arg(names->product)
                  << QStringLiteral("発行元: %1").arg(names->publisher);
        } else {
            lines << names->why;
        }
        QLabel* program = newCaption(box, lines.join(u'\n'));
        program->setObjectName(QStringLiteral("programLabel"));
        grid->addWidget(program, row++, 0, 1, 2);
    }
    for (qsizetype i = 0; i < view.insertions.size(); ++i) {
        const Insertion& insertion = view.insertions[i];
        QLabel* version = newCaption(box, windowsVersionName(insertion.version));
        version->setFont(QFont(version->font().family(), version->font().pointSize(), QFont::Bold));
        version->setWordWrap(false);
        QLabel* words = newCaption(box, insertion.words);
        words->setObjectName(QStringLiteral("insertionWords%1").arg(i));
        grid->addWidget(version, row, 0, Qt::AlignTop);
        grid->addWidget(words, row++, 1);
        // An entry whose outcome is Nothing, or a view without a program, gets only its version
        // and words row.
        if (insertion.outcome == Insertion::Outcome::Nothing || !names)
            continue;
        QWidget* drawing = nullptr;
        // There are three drawings: a started-program label when the program runs at once, a
        // notification followed by the offer on Windows 8 to 11, and the offer alone on other
        // versions.
        if (insertion.outcome == Insertion::Outcome::RunsAtOnce) {
            QLabel* running = newCaption(box, QStringLiteral("▶ %1 が起動").arg(names->file));
            setSingleBorder(running);
            running->setMargin(4);
            drawing = running;
        } else if (insertion.version == WindowsVersion::EightTo11) {
            // The notification, then the choice it leads to.
            auto* both = new QWidget(box);
            auto* line = new QHBoxLayout(both);
            line->setContentsMargins(0, 0, 0, 0);
            QLabel* toast = newCaption(both, QStringLiteral("%1\n選ぶと、このディスクで行うことを選べます")
                                                 .arg(view.driveCaption));
            setSingleBorder(toast);
            toast->setMargin(4);
            toast->setWordWrap(false);
            line->addWidget(toast, 0, Qt::AlignTop);
            line->addWidget(newCaption(both, QStringLiteral("→")), 0, Qt::AlignVCenter);
            line->addWidget(newOffer(both, icon, *names), 1);
            drawing = both;
        } else {
            drawing = newOffer(box, icon, *names);
        }
        drawing->setObjectName(QStringLiteral("insertionDrawing%1").arg(i));
        grid->addWidget(drawing, row++, 1);
    }
    // The notes span both columns below the last insertion.
    if (!view.notes.isEmpty()) {
        QLabel* notes = newCaption(box, view.notes.join(u'\n'));
        notes->setObjectName(QStringLiteral("notesLabel"));
        grid->addWidget(notes, row++, 0, 1, 2);
    }
    // Stretching the row after the last one keeps every filled row at the top of the box.
    grid->setRowStretch(row, 1);
    return box;
}
