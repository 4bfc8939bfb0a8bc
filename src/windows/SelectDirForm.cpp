/*
 * A chooser that lists the folders and files below the disc's root and hands the user's pick on,
 * according to ChooserMode. In target and shortcut modes it delivers a file, or the open folder
 * while the folder check box is ticked, to the shared target label, name box and folder marker. In
 * icon mode it previews the clicked file's icon and delivers it, with an index, to the main form.
 * Every move of the folder list passes through Dir1_Change, which sends it back to the root when
 * it leaves it. OK checks the root, links and names again before anything is delivered.
 */
#include "windows/SelectDirForm.h"

#include "windows/GetIcon.h"
#include "windows/IconFiles.h"
#include "model/TargetPaths.h"
#include "windows/MainForm.h"
#include "layout/WindowLayouts.h"
#include "platform/Application.h"
#include "platform/CharacterNames.h"
#include "platform/Controls.h"
#include "platform/DirectoryQuery.h"
#include "platform/FileList.h"
#include "platform/FolderList.h"
#include "platform/Fonts.h"
#include "platform/HostPaths.h"
#include "icons/IconReader.h"
#include "platform/Label.h"
#include "platform/MessageBox.h"
#include "platform/PictureBox.h"
#include "platform/TextCompare.h"
#include "platform/Twips.h"
#include "windows/Forms.h"
#include "windows/Module1.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>

using namespace platform;

namespace {

// ChooserMode is compared ignoring case. "OpenShell" also counts as target mode, so shortcut mode
// gets every target-mode step plus its own.
bool isMode(const QString& mode) { return sameTextIgnoringCase(Module1::state().ChooserMode, mode); }
bool isIconMode() { return isMode(QStringLiteral("False")); }
bool isShortcutMode() { return isMode(QStringLiteral("OpenShell")); }
bool isTargetMode() { return isMode(QStringLiteral("True")) || isShortcutMode(); }

bool endsWithIgnoringCase(const QString& name, const char* suffix)
{
    return name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

QString withSeparator(const QString& folder)
{
    // Appends a slash unless the folder already ends with one: "C:/" stays as it is, and "C:/a"
    // becomes "C:/a/".
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

SelectDirForm::SelectDirForm()
{
    setObjectName(QStringLiteral("SelectDirForm"));
    setWindowTitle(QStringLiteral("ポコリン　 ～ ﾌｧｲﾙ選択"));
    setWindowIcon(QIcon(Application::iconPath()));
    QWidget* c = client();

    Label1 = new Label(c, QStringLiteral("対象ﾌｧｲﾙ　"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setFont(pGothic(8.25));
    Label1->setToolTip(QStringLiteral("どのようなファイルが表示・選択できるかが表示されます"));
    placeTw(Label1, 0, 120, 5415, 255);

    Dir1 = new FolderList(c);
    Dir1->setToolTip(QStringLiteral("ﾌｫﾙﾀﾞ表示。ﾙｰﾄで選択したﾌｫﾙﾀﾞより上の階層には移動できません"));
    placeTw(Dir1, 0, 375, 2775, 3450);

    File1 = new FileList(c);
    File1->setToolTip(QStringLiteral("選択できるファイルを表示"));
    placeTw(File1, 2790, 360, 2655, 3510);

    Frame1 = newFrame(c, QStringLiteral("アイコン"), 240, 3840, 1095, 1215);
    Frame1->setToolTip(QStringLiteral("抽出したｱｲｺﾝを表示します"));
    Picture1 = new PictureBox(Frame1);
    Picture1->setToolTip(QStringLiteral("抽出したｱｲｺﾝを表示します"));
    placeTw(Picture1, 277, 240, 540, 540);
    Label3 = newLabel(Frame1, QStringLiteral("index : "), 90, 840, 495, 255);
    Label2 = newBoxedLabel(Frame1, 600, 855, 375, 210);

    Label4 = new Label(c, QStringLiteral("　扱える *.DOC、*.WRI、*.RTF ファイルは、「WordPad」または「Write」で表示できるものだけです。"
                                         "「Microsoft Word」で保存されたもの等は表示できない可能性があります。"));
    placeTw(Label4, 90, 3915, 5295, 615);
    Label4->hide();

    Check1 = new QCheckBox(QStringLiteral("ﾌｫﾙﾀﾞを表示"), c);
    placeTw(Check1, 75, 4680, 1275, 255);

    Command4 = new QPushButton(QStringLiteral("ｲﾝﾃﾞｯｸｽ指定"), c);
    Command4->setEnabled(false);
    placeTw(Command4, 4080, 4080, 1215, 315);
    Command3 = newButton(c, QStringLiteral("ルート へ"), QStringLiteral("「ﾙｰﾄ」に設定したﾌｫﾙﾀﾞをカレントにします"), 1440, 4515, 1215, 495);
    Command2 = newButton(c, QStringLiteral("ｷｬﾝｾﾙ"), QStringLiteral("前の画面に戻る"), 2760, 4515, 1215, 495);
    Command1 = newButton(c, QStringLiteral("OK！"), QStringLiteral("選択したﾌｧｲﾙを有効にします"), 4080, 4515, 1215, 495);

    const std::initializer_list<std::pair<QObject*, const char*>> names = {
        {Label1, "Label1"}, {Dir1, "Dir1"}, {File1, "File1"}, {Frame1, "Frame1"}, {Picture1, "Picture1"},
        {Label3, "Label3"}, {Label2, "Label2"}, {Label4, "Label4"}, {Check1, "Check1"}, {Command4, "Command4"},
        {Command3, "Command3"}, {Command2, "Command2"}, {Command1, "Command1"}};
    for (const auto& [object, name] : names)
        object->setObjectName(QString::fromLatin1(name));

    setDefaultButton(Command1);
    setCancelButton(Command2);
    // No narrower than keeps the file list's width positive, no lower than 3000 outside.
    setClientMinimumTw(135, SelectDirFormMinHeight - 405);
    setClientSizeTw(5430, 5085);
    move(toPixels(3690), toPixels(2190));

    connect(Check1, &QCheckBox::toggled, this, &SelectDirForm::Check1_Click);
    connect(Dir1, &FolderList::changed, this, &SelectDirForm::Dir1_Change);
    connect(Dir1, &FolderList::openFailed, this, &SelectDirForm::reportFolderFailure);
    connect(File1, &FileList::clicked, this, &SelectDirForm::File1_Click);
    connect(File1, &FileList::doubleClicked, this, &SelectDirForm::File1_DblClick);
    connect(Command1, &QPushButton::clicked, this, &SelectDirForm::Command1_Click);
    // Cancel closes the chooser without delivering anything.
    connect(Command2, &QPushButton::clicked, this, &SelectDirForm::closeByProgram);
    connect(Command3, &QPushButton::clicked, this, &SelectDirForm::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &SelectDirForm::Command4_Click);
}

void SelectDirForm::load()
{
    const SharedState& shared = Module1::state();
    RootLength = static_cast<qint16>(shared.RootFolder.size());
    // In icon mode the check box keeps its state. Otherwise it is ticked only when a folder marker
    // exists and is shown, so a chooser reopened for a folder target starts in folder mode.
    if (!isIconMode())
        Check1->setChecked(shared.FolderMarker && shared.FolderMarker->isShownProperty());
}

void SelectDirForm::layoutControls()
{
    const SelectDirFormLayout l = layoutSelectDirForm(outerSize(clientWidthTw(), clientHeightTw()));
    setWidthTw(Label1, l.label1Width);
    setWidthTw(Dir1, l.dir1Width);
    setLeftTw(File1, l.file1Left);
    setWidthTw(File1, l.file1Width);
    setWidthTw(Label4, l.label4Width);
    setHeightTw(Dir1, l.dir1Height);
    setHeightTw(File1, l.file1Height);
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command2, Command3})
        setTopTw(w, l.buttonsTop);
    setTopTw(Command4, l.command4Top);
    setTopTw(Frame1, l.frame1Top);
    setTopTw(Label4, l.label4Top);
    setTopTw(Check1, l.check1Top);
}

// While the open folder itself is being chosen, the file list is hidden.
void SelectDirForm::Check1_Click() { File1->setVisible(!Check1->isChecked()); }

bool SelectDirForm::isInsideRoot(const QString& folder) const
{
    const QString root = Module1::state().RootFolder;
    // When either path cannot be resolved, canonicalFilePath is empty and the textual test decides
    // alone. For example, with root /r, a link /r/ln that points to /x passes the textual test but
    // is refused here.
    if (!HostPaths::isWithin(folder, root))
        return false;
    // A link below the root may lead elsewhere; what it leads to must lie inside too.
    const QString real = QFileInfo(folder).canonicalFilePath();
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    return real.isEmpty() || realRoot.isEmpty() || HostPaths::isWithin(real, realRoot);
}

void SelectDirForm::Dir1_Change()
{
    const QString folder = Dir1->path();
    // Leaving the root tells the user and sends the list back to the root. If the root itself
    // cannot be opened, the chooser closes and the clearing below is skipped.
    if (!isInsideRoot(folder)) {
        refuseOutsideRoot();
        if (const Failure failure = Dir1->setPath(Module1::state().RootFolder); failure.isFailure()) {
            abandonForMissingRoot(failure);
            return;
        }
    } else {
        File1->setFolder(folder);
        // The space warning is given only when a folder, not a file, is being chosen in a target
        // mode.
        if (!Check1->isChecked() && isTargetMode())
            TopFolderSpaceWarning(folder);
    }
    // A new folder drops any file picked before, so the index button, the preview and the index
    // caption are cleared.
    Command4->setEnabled(false);
    Picture1->clear();
    Label2->setCaption(QString());
}

void SelectDirForm::refuseOutsideRoot()
{
    MsgBox(QStringLiteral("『") + Module1::state().RootFolder + QStringLiteral("』より上の階層のフォルダには移動できません。"));
}

void SelectDirForm::abandonForMissingRoot(const Failure& failure)
{
    reportFolderFailure(failure);
    closeByProgram();
}

bool SelectDirForm::listIsInsideRoot()
{
    const QString root = Module1::state().RootFolder;
    // If the root no longer exists, the chooser closes with a path-not-found failure.
    if (directoryQuery(root, Attr::Directory).isEmpty()) {
        abandonForMissingRoot(failureOf(FailureNumber::PathNotFound));
        return false;
    }
    if (isInsideRoot(Dir1->path()))
        return true;
    Dir1_Change(); // refuses the folder and goes back to the root
    return false;
}

bool SelectDirForm::leadsOutsideRoot(const QString& file) const
{
    const QFileInfo info(file);
    // Only links are examined; an ordinary file below the root is accepted.
    if (!info.isSymLink())
        return false;
    // On the disc a link becomes what it names; a link to nothing names nothing there.
    const QString real = info.canonicalFilePath();
    const QString realRoot = QFileInfo(Module1::state().RootFolder).canonicalFilePath();
    // A dangling link always counts as outside. When the root cannot be resolved, only that case
    // is refused. For example, with root /r, a link /r/a that points to /x/f resolves to a path
    // outside /r.
    return real.isEmpty() || (!realRoot.isEmpty() && !HostPaths::isWithin(real, realRoot));
}

bool SelectDirForm::holdsNamesWindowsCannotHold(const QString& path)
{
    // The names between the root and path are checked in turn, and only the first name that fails
    // is reported.
    for (const QString& name : NamesBelowRoot(path, Module1::state().RootFolder)) {
        const QString characters = CharactersWindowsCannotHold(name);
        if (characters.isEmpty())
            continue;
        QString shown = name;
        // Control characters are replaced only in the copy shown in the message, so the message
        // shows a visible mark in their place.
        for (QChar& c : shown) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                c = QChar::ReplacementCharacter;
        }
        MsgBox(QStringLiteral("「") + shown + QStringLiteral("」の名前には、Windows のファイル名に使えない文字 ")
                   + namedCharacters(characters)
                   + QStringLiteral(" が含まれています。\r\nディスク上では別の場所を指してしまうため、選択できません。"
                                    "名前を変えてから選び直して下さい。"),
               MsgStyle::Exclamation, QStringLiteral("ファイル名エラー"));
        return true;
    }
    return false;
}

void SelectDirForm::TopFolderSpaceWarning(const QString& folder)
{
    if (NeedsTopFolderSpaceWarning(folder, Module1::state().RootFolder))
        MsgBox(QStringLiteral("先頭フォルダに、半角スペースが入ってると自動再生等が\r\n実行できない可能性があります。\r\n\r\n"
                              "詳しくはヘルプファイルを見て下さい。"),
               MsgStyle::OkOnly, QStringLiteral("注意!"));
}

void SelectDirForm::Command3_Click()
{
    const Failure failure = Dir1->setPath(Module1::state().RootFolder);
    if (failure.isFailure()) // the root was removed while the chooser was open
        abandonForMissingRoot(failure);
}

void SelectDirForm::reportFolderFailure(const Failure& failure)
{
    // The failure number is added to the message box's title.
    MsgBox(failure.description, MsgStyle::OkOnly, QStringLiteral("エラー発生 ") + QString::number(failure.number));
}

// Joins the open folder and a name with exactly one slash between them.
QString SelectDirForm::filePath(const QString& name) const { return withSeparator(Dir1->path()) + name; }

void SelectDirForm::File1_Click()
{
    const QString name = File1->fileName();
    if (name.isEmpty())
        return;
    // In target modes a click only shows or hides the note about document formats; the file itself
    // is taken when OK is pressed.
    if (isTargetMode()) {
        Label4->setVisible(endsWithIgnoringCase(name, ".doc") || endsWithIgnoringCase(name, ".wri")
                           || endsWithIgnoringCase(name, ".rtf"));
        return;
    }
    // Only icon mode previews; in any other mode a click has no further effect.
    if (isIconMode()) {
        // A link leading out of the root is refused and the preview is emptied; SelectedFilePath
        // keeps its previous value.
        if (leadsOutsideRoot(filePath(name))) {
            refuseOutsideRoot();
            Command4->setEnabled(false);
            Label2->setCaption(QString());
            Picture1->clear();
            return;
        }
        SelectedFilePath = filePath(name);
        // The index button and the starting index "0" are offered for .exe files alone; other
        // files get an empty index.
        const bool program = endsWithIgnoringCase(name, ".exe");
        Command4->setEnabled(program);
        Label2->setCaption(program ? QStringLiteral("0") : QString());
        IconGet(Picture1);
    }
}

void SelectDirForm::IconGet(PictureBox* OutImg)
{
    // The extension decides what happens: exe draws icon 0, and ico draws icon 0 only if the file
    // holds any icons. Any other extension, or none, is reported as unreadable.
    const QString e = GetFileExt(SelectedFilePath);
    if (e.isEmpty()) {
        MsgBox(QStringLiteral("このファイルは読み込めません！（アイコンが抽出出来ませんでした。） "));
        return;
    }
    if (sameTextIgnoringCase(e, QStringLiteral("exe"))) {
        OutImg->clear();
        drawIcon(OutImg, SelectedFilePath, 0);
        return;
    }
    if (sameTextIgnoringCase(e, QStringLiteral("ico"))) {
        OutImg->clear();
        if (icons::IconReader::iconCount(SelectedFilePath) == 0)
            MsgBox(QStringLiteral("このアイコンファイルは読み込めません！（画像として読み込めませんでした。）"));
        else
            drawIcon(OutImg, SelectedFilePath, 0);
        return;
    }
    MsgBox(QStringLiteral("このファイルは読み込めません！"));
}

void SelectDirForm::Command4_Click()
{
    const QString name = File1->fileName();
    GetIcon::PathName = filePath(name);
    // The open folder and then the file are both checked to exist before the file's icons are
    // counted.
    if (directoryQuery(Dir1->path(), Attr::Directory).isEmpty()) {
        MsgBox(Dir1->path() + QStringLiteral(" フォルダは存在しないか、特殊なフォルダです。\r\n正しく選択してください。"),
               MsgStyle::OkOnly, QStringLiteral("フォルダ 選択エラー"));
        return;
    }
    if (directoryQuery(GetIcon::PathName, Attr::Normal | Attr::ReadOnly).isEmpty()) {
        MsgBox(GetIcon::PathName + QStringLiteral(" は存在しません。\r\n正しく選択してください。"), MsgStyle::OkOnly,
               QStringLiteral("フォルダ 選択エラー"));
        return;
    }
    // GetIcon::PathName was set before the checks, so it is already in place when the index window
    // opens. With one icon or none there is nothing to choose, and the user is told so.
    if (icons::IconReader::iconCount(GetIcon::PathName) > 1) {
        Forms::getIcon().showModal();
        return;
    }
    MsgBox(QStringLiteral("\"") + name
               + QStringLiteral("\"には、アイコンは１つ（または０個）しか格納されていません。\r\n"
                                "従ってインデックスを設定する必要はありません"),
           MsgStyle::Information, QStringLiteral("インデックスえらー"));
}

// A double click works exactly like pressing OK.
void SelectDirForm::File1_DblClick() { Command1_Click(); }

void SelectDirForm::Command1_Click()
{
    // The root is checked first: if it is missing, the chooser closes, and a list outside it is
    // sent back to the root.
    if (!listIsInsideRoot())
        return;
    // In folder mode the open folder is the target, and its names are checked as a path with a
    // trailing slash.
    if (Check1->isChecked() && isTargetMode()) {
        if (!holdsNamesWindowsCannotHold(withSeparator(Dir1->path())))
            deliverFolder();
        return;
    }
    const QString name = File1->fileName();
    // With no file picked, OK closes the chooser as Cancel does.
    if (name.isEmpty()) {
        closeByProgram();
        return;
    }
    if (leadsOutsideRoot(filePath(name))) {
        refuseOutsideRoot();
        return;
    }
    // A file whose names pass the check is delivered; otherwise the chooser stays open.
    if (!holdsNamesWindowsCannotHold(filePath(name)))
        deliverFile(name);
}

void SelectDirForm::deliverFolder()
{
    SharedState& shared = Module1::state();
    SelectedFilePath = withSeparator(Dir1->path());
    // The root is found by comparing ignoring case and is given as a single backslash; any other
    // folder is given as its path relative to the root.
    const bool isRoot = sameTextIgnoringCase(Dir1->path(), shared.RootFolder);
    const QString target = isRoot ? QStringLiteral("\\") : RootRelativePath(SelectedFilePath, shared.RootFolder);
    // Each shared control is optional and is skipped when absent.
    if (shared.TargetLabel)
        shared.TargetLabel->setCaption(target);
    if (isShortcutMode() && shared.TargetNameBox)
        shared.TargetNameBox->setText(isRoot ? QStringLiteral("ルートフォルダを表示") : target + QStringLiteral(" を表示"));
    if (shared.FolderMarker)
        shared.FolderMarker->show();
    closeByProgram();
}

void SelectDirForm::deliverFile(const QString& name)
{
    SharedState& shared = Module1::state();
    SelectedFilePath = filePath(name);
    const QString target = RootRelativePath(SelectedFilePath, shared.RootFolder);
    if (isTargetMode()) {
        if (shared.TargetLabel)
            shared.TargetLabel->setCaption(target);
        // In shortcut mode the name box takes the file's own name.
        if (isShortcutMode() && shared.TargetNameBox)
            shared.TargetNameBox->setText(name);
        // A file target hides the folder marker that a folder target shows.
        if (shared.FolderMarker)
            shared.FolderMarker->hide();
        closeByProgram();
        return;
    }
    // Only icon mode reaches this point.
    deliverIcon(name);
}

void SelectDirForm::deliverIcon(const QString& name)
{
    MainForm& main = Forms::mainForm();
    const QString target = RootRelativePath(SelectedFilePath, Module1::state().RootFolder);
    if (icons::IconReader::iconCount(SelectedFilePath) > 0) {
        main.Label7->setCaption(Label2->caption());
        main.Label5->setCaption(target);
        const QString index = Label2->caption();
        // An index of "0", or no index, takes the icon through IconGet, which draws icon 0
        // according to the extension. Any other index is drawn directly from the file.
        if (index.isEmpty() || index == QLatin1String("0")) {
            IconGet(main.Picture1);
        } else {
            main.Picture1->clear();
            drawIcon(main.Picture1, SelectedFilePath, index.toInt());
        }
        closeByProgram();
        return;
    }
    // A file with no icons is accepted only after the user answers yes; on no, the chooser stays
    // open.
    const int answer = MsgBox(QStringLiteral("\"") + name
                                  + QStringLiteral("\"には、アイコンが一つも格納されていません。\r\n"
                                                   "このファイルをアイコンに指定しても、アイコンは表示されないかもしれません。\r\n"
                                                   "アイコンに設定して宜しいですか？"),
                              MsgStyle::YesNo + MsgStyle::Question, QStringLiteral("確認"));
    if (answer != MsgAnswer::Yes)
        return;
    // The main form then shows the path with an empty picture and no index.
    main.Label5->setCaption(target);
    main.Picture1->clear();
    main.Label7->setCaption(QString());
    closeByProgram();
}
