/*
 * A modal chooser for a file or folder below a root, working in target mode (programs and
 * documents, optionally folders) or icon mode (EXE and ICO files with an icon index). choose
 * creates the form, opens it at a start folder and returns the TargetChoice emitted through
 * chosen, or nothing. folderChanged keeps navigation inside the root: it refuses upper folders and
 * links that lead out, and returns to the root or abandons when the root is gone. OK and
 * double-click share the same checks (still inside the root, no link leading out, no name Windows
 * cannot hold) before deliverFolder, deliverFile or deliverIcon build the choice and deliver emits
 * it and accepts.
 */
#include "windows/FileChooser.h"

#include "icons/IconReader.h"
#include "layout/WindowLayouts.h"
#include "model/AutorunText.h"
#include "model/TargetPaths.h"
#include "system/Application.h"
#include "system/CharacterNames.h"
#include "system/Failure.h"
#include "system/HostPaths.h"
#include "system/TextCompare.h"
#include "ui/Controls.h"
#include "ui/FileList.h"
#include "ui/FolderList.h"
#include "ui/Fonts.h"
#include "ui/FormHandle.h"
#include "ui/MessageBox.h"
#include "ui/Pictures.h"
#include "ui/Twips.h"
#include "windows/ChoiceMessages.h"
#include "windows/IconPictures.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>

using namespace sys;
using namespace ui;

namespace {

// Patterns are separated by semicolons, and openAtStartFolder shows the one in use inside brackets
// in the files caption.
const QString ProgramPattern = QStringLiteral("*.EXE;*.COM;*.BAT;*.TXT;*.HLP;*.DOC;*.WRI;*.RTF");
const QString IconPattern = QStringLiteral("*.EXE;*.ICO");

// A folder looked up as the chooser always has, with folders included: a folder, or a file marked
// neither hidden nor read-only (which then fails to open as a folder); never a hidden name.
bool foundWithFolders(const QString& path)
{
    const HostPaths::Entry entry = HostPaths::entryOf(path);
    // A plain file is accepted here so that its failure to open as a folder is reported, rather
    // than the folder being called missing.
    return !entry.hidden && (entry.type == HostPaths::EntryType::Folder || (entry.isNoFolder() && !entry.readOnly));
}

// A file looked up as the chooser always has: read-only files count, hidden ones do not.
bool foundAsFile(const QString& path)
{
    const HostPaths::Entry entry = HostPaths::entryOf(path);
    return !entry.hidden && entry.isNoFolder();
}

} // namespace

std::optional<TargetChoice> FileChooser::choose(const ChooserRequest& request, const IndexChooser& chooseIndex)
{
    // When openAtStartFolder fails, abandonForMissingRoot has already shown the error and rejected
    // the form, so no choice comes back.
    auto& chooser = createForm<FileChooser>(request, chooseIndex);
    if (!chooser.openAtStartFolder())
        return std::nullopt;
    return showForResult<TargetChoice>(chooser, &FileChooser::chosen);
}

FileChooser::FileChooser(const ChooserRequest& request, IndexChooser chooseIndex)
    : m_request(request)
    , m_chooseIndex(std::move(chooseIndex))
{
    setObjectName(QStringLiteral("FileChooser"));
    setWindowTitle(QStringLiteral("ポコリン　 ～ ﾌｧｲﾙ選択"));
    setWindowIcon(Pictures::programIcon());
    QWidget* c = client();

    filesCaption = newCaption(c, QStringLiteral("対象ﾌｧｲﾙ　"));
    filesCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    filesCaption->setFont(pGothic(8.25));
    filesCaption->setToolTip(QStringLiteral("どのようなファイルが表示・選択できるかが表示されます"));
    // Controls are placed in twips; layoutControls later adjusts their widths and tops to the
    // window's size.
    placeTw(filesCaption, 0, 120, 5415, 255);

    folderList = new FolderList(c);
    folderList->setToolTip(QStringLiteral("ﾌｫﾙﾀﾞ表示。ﾙｰﾄで選択したﾌｫﾙﾀﾞより上の階層には移動できません"));
    placeTw(folderList, 0, 375, 2775, 3450);

    fileList = new FileList(c);
    fileList->setToolTip(QStringLiteral("選択できるファイルを表示"));
    placeTw(fileList, 2790, 360, 2655, 3510);

    iconFrame = newFrame(c, QStringLiteral("アイコン"), 240, 3840, 1095, 1215);
    iconFrame->setToolTip(QStringLiteral("抽出したｱｲｺﾝを表示します"));
    iconPreview = newPicture(iconFrame, 277, 240, 540, 540);
    iconPreview->setToolTip(QStringLiteral("抽出したｱｲｺﾝを表示します"));
    indexCaption = newLabel(iconFrame, QStringLiteral("index : "), 90, 840, 495, 255);
    iconIndexLabel = newBoxedLabel(iconFrame, 600, 855, 375, 210);

    documentNote = newCaption(
        c,
        QStringLiteral("　扱える *.DOC、*.WRI、*.RTF ファイルは、「WordPad」または「Write」で表示できるものだけです。"
                       "「Microsoft Word」で保存されたもの等は表示できない可能性があります。"));
    placeTw(documentNote, 90, 3915, 5295, 615);
    documentNote->hide();

    folderSwitch = new QCheckBox(QStringLiteral("ﾌｫﾙﾀﾞを表示"), c);
    placeTw(folderSwitch, 75, 4680, 1275, 255);

    indexButton = new QPushButton(QStringLiteral("ｲﾝﾃﾞｯｸｽ指定"), c);
    // Stays disabled until an EXE is clicked in icon mode, and any folder change disables it
    // again.
    indexButton->setEnabled(false);
    placeTw(indexButton, 4080, 4080, 1215, 315);
    rootButton = newButton(c, QStringLiteral("ルート へ"), QStringLiteral("「ﾙｰﾄ」に設定したﾌｫﾙﾀﾞをカレントにします"),
                           1440, 4515, 1215, 495);
    cancelButton = newButton(c, QStringLiteral("ｷｬﾝｾﾙ"), QStringLiteral("前の画面に戻る"), 2760, 4515, 1215, 495);
    okButton = newButton(c, QStringLiteral("OK！"), QStringLiteral("選択したﾌｧｲﾙを有効にします"), 4080, 4515, 1215,
                         495);

    nameObjects({{filesCaption, "filesCaption"},
                 {folderList, "folderList"},
                 {fileList, "fileList"},
                 {iconFrame, "iconFrame"},
                 {iconPreview, "iconPreview"},
                 {indexCaption, "indexCaption"},
                 {iconIndexLabel, "iconIndexLabel"},
                 {documentNote, "documentNote"},
                 {folderSwitch, "folderSwitch"},
                 {indexButton, "indexButton"},
                 {rootButton, "rootButton"},
                 {cancelButton, "cancelButton"},
                 {okButton, "okButton"}});

    setDefaultButton(okButton);
    setCancelButton(cancelButton);
    // No narrower than keeps the file list's width positive, no lower than 3000 outside.
    setClientMinimumTw(135, FileChooserMinHeight - 405);
    setClientSizeTw(5430, 5085);
    // The window opens at a fixed position given in twips and converted to pixels.
    move(toPixels(3690), toPixels(2190));

    connect(folderSwitch, &QCheckBox::toggled, this, &FileChooser::folderSwitchClicked);
    connect(folderList, &FolderList::changed, this, &FileChooser::folderChanged);
    connect(folderList, &FolderList::openFailed, this, &FileChooser::reportFolderFailure);
    connect(fileList, &FileList::clicked, this, &FileChooser::fileClicked);
    connect(fileList, &FileList::doubleClicked, this, &FileChooser::fileDoubleClicked);
    connect(okButton, &QPushButton::clicked, this, &FileChooser::okClicked);
    connect(cancelButton, &QPushButton::clicked, this, &FileChooser::reject);
    connect(rootButton, &QPushButton::clicked, this, &FileChooser::rootClicked);
    connect(indexButton, &QPushButton::clicked, this, &FileChooser::indexClicked);

    // Connected before being set, so a request with folderMarkerShown true fires toggled and hides
    // the file list at once; a false value changes nothing and the list stays visible.
    if (isTargetMode())
        folderSwitch->setChecked(m_request.folderMarkerShown);
}

bool FileChooser::openAtStartFolder()
{
    const QString root = m_request.root;
    // The start folder comes from the current target. If it fails to open, the chooser falls back
    // to the root, but only when the root is found and opens; the start folder's failure is then
    // reported over the root's listing.
    const Status opened = folderList->setPath(startFolder(m_request.currentTarget, root));
    if (!opened) {
        if (!foundWithFolders(root) || !folderList->setPath(root)) {
            abandonForMissingRoot();
            return false;
        }
        reportFolderFailure(startFolder(m_request.currentTarget, root), opened.fault());
    }
    // Icon mode shows the icon frame, the index button and the index label and hides the folder
    // switch; target mode shows the reverse.
    const QString pattern = isIconMode() ? IconPattern : ProgramPattern;
    fileList->setPattern(pattern);
    iconFrame->setVisible(isIconMode());
    indexButton->setVisible(isIconMode());
    iconIndexLabel->setVisible(isIconMode());
    folderSwitch->setVisible(!isIconMode());
    filesCaption->setText(QStringLiteral("対象ファイル　[") + pattern + QStringLiteral("] "));
    return true;
}

void FileChooser::layoutControls()
{
    // Every width, height and top comes from layoutFileChooser, worked out from the outer size of
    // the current client area in twips, so resizing moves the bottom rows and stretches both
    // lists.
    const FileChooserLayout l = layoutFileChooser(outerSize(clientWidthTw(), clientHeightTw()));
    setWidthTw(filesCaption, l.filesCaptionWidth);
    setWidthTw(folderList, l.folderListWidth);
    setLeftTw(fileList, l.fileListLeft);
    setWidthTw(fileList, l.fileListWidth);
    setWidthTw(documentNote, l.documentNoteWidth);
    setHeightTw(folderList, l.folderListHeight);
    setHeightTw(fileList, l.fileListHeight);
    for (QWidget* w : std::initializer_list<QWidget*>{okButton, cancelButton, rootButton})
        setTopTw(w, l.buttonsTop);
    setTopTw(indexButton, l.indexButtonTop);
    setTopTw(iconFrame, l.iconFrameTop);
    setTopTw(documentNote, l.documentNoteTop);
    setTopTw(folderSwitch, l.folderSwitchTop);
}

// With the switch checked the file list is hidden, and OK then picks the current folder itself.
void FileChooser::folderSwitchClicked() { fileList->setVisible(!folderSwitch->isChecked()); }

bool FileChooser::isInsideRoot(const QString& folder) const
{
    const QString root = m_request.root;
    // The textual test alone would pass a link below the root. The resolved test lets Unresolved
    // through, so only a known Outside is refused.
    if (!HostPaths::isWithin(folder, root))
        return false;
    // A link below the root may lead elsewhere; what it leads to must lie inside too. A folder
    // that cannot be followed is told when it is listed.
    return HostPaths::containmentIn(folder, root) != HostPaths::Containment::Outside;
}

void FileChooser::folderChanged()
{
    const QString folder = folderList->path();
    // Two refusals: a path below the root by its text that still fails can only be a link, while
    // anything else is an upper folder.
    if (!isInsideRoot(folder)) {
        // Below the root by its path, outside by where it leads: a link.
        if (HostPaths::isWithin(folder, m_request.root))
            MsgBox(QStringLiteral("『") + m_request.root
                   + QStringLiteral("』の中にないフォルダへのリンクには移動できません。"));
        else
            refuseOutsideRoot();
        // Every refusal returns to the root. If even that fails, the form is abandoned, and
        // returning skips forgetIcon because the window is already closing.
        if (!folderList->setPath(m_request.root)) {
            abandonForMissingRoot();
            return;
        }
    } else {
        fileList->setFolder(folder);
        // The top-folder warning is checked only in target mode with files shown, on each move
        // into an allowed folder.
        if (!folderSwitch->isChecked() && isTargetMode())
            warnOfBlankInTopFolder(folder);
    }
    // Any folder change drops the icon shown: the index button is disabled and the label and
    // preview are cleared.
    forgetIcon();
}

void FileChooser::forgetIcon()
{
    indexButton->setEnabled(false);
    iconIndexLabel->setText(QString());
    iconPreview->clear();
}

void FileChooser::refuseOutsideRoot()
{
    MsgBox(QStringLiteral("『") + m_request.root + QStringLiteral("』より上の階層のフォルダには移動できません。"));
}

void FileChooser::refuseLinkOutOfRoot()
{
    MsgBox(QStringLiteral("『") + m_request.root + QStringLiteral("』の中にないファイルへのリンクは選択できません。"));
}

void FileChooser::abandonForMissingRoot()
{
    MsgBox(rootFolderNotFoundMessage(m_request.root), MsgStyle::OkOnly,
           QStringLiteral("エラー発生 ") + QString::number(failureOf(Fault::NotFound).number));
    reject();
}

// Run before OK acts: a missing root abandons the form, and a current folder that is no longer
// inside the root is handed to folderChanged.
bool FileChooser::listIsInsideRoot()
{
    const QString root = m_request.root;
    if (!foundWithFolders(root)) {
        abandonForMissingRoot();
        return false;
    }
    if (isInsideRoot(folderList->path()))
        return true;
    folderChanged(); // refuses the folder and goes back to the root
    return false;
}

bool FileChooser::leadsOutsideRoot(const QString& file) const
{
    // Only links are checked; a plain file's path is already inside the current folder, which is
    // inside the root.
    if (!HostPaths::entryOf(file).link)
        return false;
    // On the disc a link becomes what it names; a link to nothing names nothing there. A root
    // gone is told when the list is read again.
    switch (HostPaths::containmentIn(file, m_request.root)) {
    case HostPaths::Containment::Inside:
        return false;
    case HostPaths::Containment::Outside:
        return true;
    case HostPaths::Containment::Unresolved:
        break;
    }
    // An unresolved link therefore counts as leading outside exactly when the root is still a
    // folder.
    return HostPaths::entryTypeOf(m_request.root) == HostPaths::EntryType::Folder;
}

bool FileChooser::holdsNamesWindowsCannotHold(const QString& path)
{
    const QString again = QStringLiteral("名前を変えてから選び直して下さい。");
    const QString elsewhere = QStringLiteral("\r\nディスク上では別の場所を指してしまうため、選択できません。") + again;
    // Checks each name from the root down to the path; the first one with a problem shows its
    // message and returns true, so at most one message is shown.
    for (const QString& name : namesBelowRoot(path, m_request.root)) {
        QString shown = name;
        // Control characters are replaced only in the copy that is shown, so the message stays
        // readable while nameProblemOf judges the real name.
        for (QChar& c : shown) {
            if (isControlCharacter(c.unicode()))
                c = QChar::ReplacementCharacter;
        }
        QString text;
        switch (nameProblemOf(name)) {
        case NameProblem::None:
            continue;
        // Forbidden characters and a trailing dot or blank both add the note that the name would
        // point elsewhere on the disc; a device name only asks for a rename.
        case NameProblem::Characters:
            text = QStringLiteral("「") + shown + QStringLiteral("」の名前には、Windows のファイル名に使えない文字 ")
                + namedCharacters(charactersWindowsCannotHold(name)) + QStringLiteral(" が含まれています。")
                + elsewhere;
            break;
        case NameProblem::TrailingDotOrBlank:
            text = QStringLiteral("「") + shown
                + QStringLiteral("」の名前は「.」か空白で終わるため、Windows では終わりが削られて別の名前になります。")
                + elsewhere;
            break;
        case NameProblem::DeviceName:
            text = QStringLiteral("「") + shown
                + QStringLiteral("」は Windows の装置名（CON、PRN、AUX、NUL、COM1～COM9、LPT1～LPT9）と同じ名前のため、"
                                 "Windows では開けません。\r\n")
                + again;
            break;
        }
        MsgBox(text, MsgStyle::Exclamation, QStringLiteral("ファイル名エラー"));
        return true;
    }
    return false;
}

void FileChooser::warnOfBlankInTopFolder(const QString& folder)
{
    // The warning appears only when needsTopFolderSpaceWarning finds a blank that matters for this
    // folder.
    if (needsTopFolderSpaceWarning(folder, m_request.root))
        MsgBox(TopFolderSpaceWarning + QStringLiteral("\r\n\r\n詳しくはヘルプファイルを見て下さい。"), MsgStyle::OkOnly,
               QStringLiteral("注意!"));
}

void FileChooser::rootClicked()
{
    if (!folderList->setPath(m_request.root)) // the root was removed while the chooser was open
        abandonForMissingRoot();
}

void FileChooser::reportFolderFailure(const QString& folder, Fault fault)
{
    const Failure failure = failureOf(fault);
    MsgBox(failure.description + QStringLiteral("\r\n") + folder, MsgStyle::OkOnly,
           QStringLiteral("エラー発生 ") + QString::number(failure.number));
}

// Joins the list's current folder with a file name; every file action builds its path this way.
QString FileChooser::filePath(const QString& name) const { return HostPaths::join(folderList->path(), name); }

void FileChooser::fileClicked()
{
    const QString name = fileList->fileName();
    // A click that selects no file does nothing.
    if (name.isEmpty())
        return;
    if (isTargetMode()) {
        // In target mode a click only shows or hides the note about documents, depending on
        // opensInWrite.
        documentNote->setVisible(opensInWrite(name));
        return;
    }
    if (isIconMode()) {
        // A link leading out is refused at the click itself, and the preview is cleared so no
        // outside icon is shown.
        if (leadsOutsideRoot(filePath(name))) {
            refuseLinkOutOfRoot();
            forgetIcon();
            return;
        }
        selectedPath = filePath(name);
        // Only an EXE can hold several icons: it starts at index 0 with the button enabled, while
        // an ICO leaves the index blank.
        const bool program = name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive);
        indexButton->setEnabled(program);
        iconIndexLabel->setText(program ? QStringLiteral("0") : QString());
        drawFileIcon(iconPreview, selectedPath);
    }
}

void FileChooser::indexClicked()
{
    const QString name = fileList->fileName();
    const QString program = filePath(name);
    // The folder and the file are looked up again because either may have gone since the click; a
    // missing one is reported and nothing changes.
    if (!foundWithFolders(folderList->path())) {
        reportFolderNotFound(folderList->path());
        return;
    }
    if (!foundAsFile(program)) {
        reportFileNotFound(program);
        return;
    }
    // The index chooser opens only for files with more than one icon. A missing m_chooseIndex or a
    // cancelled choice leaves the index and the preview as they were.
    if (icons::IconReader::iconCount(program) > 1) {
        // The current index is passed as the chooser's start; an empty label reads as 0.
        const int shown = iconIndexLabel->text().toInt();
        if (const std::optional<int> index = m_chooseIndex ? m_chooseIndex(program, shown) : std::nullopt) {
            iconPreview->clear();
            drawIcon(iconPreview, program, *index);
            iconIndexLabel->setText(QString::number(*index));
            // The next Enter takes the icon, rather than opening the index chooser again.
            okButton->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    MsgBox(QStringLiteral("\"") + name
               + QStringLiteral("\"には、アイコンは１つ（または０個）しか格納されていません。\r\n"
                                "従ってインデックスを設定する必要はありません"),
           MsgStyle::Information, QStringLiteral("インデックスえらー"));
}

void FileChooser::fileDoubleClicked() { okClicked(); }

void FileChooser::okClicked()
{
    if (!listIsInsideRoot())
        return;
    // With folders shown in target mode, OK delivers the current folder once its names pass the
    // check.
    if (folderSwitch->isChecked() && isTargetMode()) {
        if (!holdsNamesWindowsCannotHold(HostPaths::join(folderList->path(), QString())))
            deliverFolder();
        return;
    }
    const QString name = fileList->fileName();
    // With no file selected, OK closes the chooser without a choice.
    if (name.isEmpty()) {
        reject();
        return;
    }
    // A link is checked again at OK, since a double-click reaches here without the icon-mode click
    // check.
    if (leadsOutsideRoot(filePath(name))) {
        refuseLinkOutOfRoot();
        return;
    }
    if (!holdsNamesWindowsCannotHold(filePath(name)))
        deliverFile(name);
}

void FileChooser::deliverFolder()
{
    selectedPath = HostPaths::join(folderList->path(), QString());
    // The root is matched ignoring case. It becomes "\" with a name that shows the root folder,
    // while any other folder uses its root-relative path plus the suffix that marks showing it.
    const bool isRoot = sameTextIgnoringCase(folderList->path(), m_request.root);
    TargetChoice choice;
    choice.target = isRoot ? QStringLiteral("\\") : rootRelativePath(selectedPath, m_request.root);
    choice.isFolder = true;
    choice.suggestedName = isRoot ? QStringLiteral("ルートフォルダを表示") : choice.target + QStringLiteral(" を表示");
    deliver(choice);
}

void FileChooser::deliverFile(const QString& name)
{
    // selectedPath is set for every file chosen; in icon mode deliverIcon reads it for the icon
    // count.
    selectedPath = filePath(name);
    if (isIconMode()) {
        deliverIcon(name);
        return;
    }
    TargetChoice choice;
    choice.target = rootRelativePath(selectedPath, m_request.root);
    choice.suggestedName = name;
    deliver(choice);
}

void FileChooser::deliverIcon(const QString& name)
{
    TargetChoice choice;
    choice.target = rootRelativePath(selectedPath, m_request.root);
    // The index is the label's text: "0" for an EXE unless it was changed, and empty for an ICO.
    choice.iconIndex = iconIndexLabel->text();
    choice.holdsIcons = icons::IconReader::iconCount(selectedPath) > 0;
    // A file with no icons needs a yes; any other answer leaves the chooser open with nothing
    // delivered.
    if (!choice.holdsIcons) {
        const MsgAnswer answer = MsgBox(
            QStringLiteral("\"") + name
                + QStringLiteral("\"には、アイコンが一つも格納されていません。\r\n"
                                 "このファイルをアイコンに指定しても、アイコンは表示されないかもしれません。\r\n"
                                 "アイコンに設定して宜しいですか？"),
            MsgStyle::YesNo | MsgStyle::Question, QStringLiteral("確認"));
        if (answer != MsgAnswer::Yes)
            return;
    }
    deliver(choice);
}

void FileChooser::deliver(const TargetChoice& choice)
{
    // chosen is emitted before accept, so a receiver has the choice before the window finishes.
    Q_EMIT chosen(choice);
    accept();
}
