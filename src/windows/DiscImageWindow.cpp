/*
 * Gathers the image file and the volume label for a disc image of the root folder, hands them to a
 * job made by the caller's JobFor, and shows its progress until it ends. The constructor lays out
 * the form and wires the buttons. make checks the label, the image's place and that xorriso is
 * present before it builds the job, connects its queued signals and runs it in the background.
 * setState moves the window between Ready and Making, and showOutcome either returns to Ready
 * after a failure or accepts and reports the image. m_job is held only while the job runs, and
 * closing the window asks it to cancel.
 */
#include "windows/DiscImageWindow.h"

#include "system/NumberText.h"
#include "system/Xorriso.h"
#include "ui/BackgroundWork.h"
#include "ui/Controls.h"
#include "ui/MessageBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

using namespace ui;

namespace {

const QString Title = QStringLiteral("ディスクイメージの作成");

} // namespace

// The path box and the save dialog both start from proposedImagePath(root), and the label box
// starts from proposedLabel(root).
DiscImageWindow::DiscImageWindow(const QString& root, JobFor jobFor)
    : m_root(root)
    , m_jobFor(std::move(jobFor))
    , m_saveDialog(proposedImagePath(root))
{
    setObjectName(QStringLiteral("DiscImageWindow"));
    setWindowTitle(QStringLiteral("ポコリン　 ～ ") + Title);
    QWidget* c = client();

    imageCaption = newBoxCaption(c, QStringLiteral("イメージファイル"));
    imagePathBox = new QLineEdit(proposedImagePath(root), c);
    imagePathBox->setToolTip(QStringLiteral("作るディスクイメージのファイルです"));
    browseButton = newButton(c, QStringLiteral("参照..."), QStringLiteral("イメージファイルを選びます"));
    labelCaption = newBoxCaption(c, QStringLiteral("ボリュームラベル"));
    labelBox = new QLineEdit(proposedLabel(root), c);
    labelBox->setToolTip(QStringLiteral("ディスクの名前です（英字・数字・「_」の 32 文字まで）"));
    labelNote = newCaption(c);
    longNamesSwitch = new QCheckBox(QStringLiteral("64 文字を超える名前も Joliet に入れる（103 文字まで）"), c);
    longNamesSwitch->setToolTip(QStringLiteral("Windows XP より古い Windows では読めないことがあります"));
    progressBar = new QProgressBar(c);
    progressBar->setRange(0, 100);
    progressBar->setToolTip(QStringLiteral("イメージを作っている進み具合です"));
    progressBar->hide();
    makeButton = newButton(c, QStringLiteral("作成"), QStringLiteral("ディスクイメージを作ります"));
    cancelButton = newButton(c, QStringLiteral("キャンセル"), QStringLiteral("作らずに閉じます"));

    auto* form = new QGridLayout;
    form->setColumnStretch(1, 1);
    form->addWidget(imageCaption, 0, 0);
    form->addWidget(imagePathBox, 0, 1);
    form->addWidget(browseButton, 0, 2);
    form->addWidget(labelCaption, 1, 0);
    form->addWidget(labelBox, 1, 1);
    // Two lines from the start: a long label's refusal moves nothing below it.
    labelNote->setMinimumHeight(2 * labelNote->fontMetrics().lineSpacing());
    // The note spans the path and browse columns, so a long refusal has the width of both to wrap
    // in.
    form->addWidget(labelNote, 2, 1, 1, 2);
    form->addWidget(longNamesSwitch, 3, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(makeButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(c);
    layout->addLayout(form);
    // The bar's room is kept while it is hidden: the buttons stay where they are.
    keepRoomWhenHidden(progressBar);
    layout->addWidget(progressBar);
    layout->addStretch();
    layout->addLayout(buttons);

    nameObjects({{imageCaption, "imageCaption"},
                 {imagePathBox, "imagePathBox"},
                 {browseButton, "browseButton"},
                 {labelCaption, "labelCaption"},
                 {labelBox, "labelBox"},
                 {labelNote, "labelNote"},
                 {progressBar, "progressBar"},
                 {longNamesSwitch, "longNamesSwitch"},
                 {makeButton, "makeButton"},
                 {cancelButton, "cancelButton"}});

    setDefaultButton(makeButton);
    setCancelButton(cancelButton);
    setClientSizeTw(8400, 3030);
    setClientMinimumTw(8400, 3030);
    fitClientMinimumToLayout();

    connect(labelBox, &QLineEdit::textChanged, this, &DiscImageWindow::labelEdited);
    connect(browseButton, &QPushButton::clicked, this, &DiscImageWindow::browse);
    connect(makeButton, &QPushButton::clicked, this, &DiscImageWindow::make);
    connect(cancelButton, &QPushButton::clicked, this, &DiscImageWindow::reject);
    // However the window closes, an image still being made stops, and its partial file goes.
    connect(this, &QDialog::finished, this, [this] {
        // m_job is set only between make and the finished handler, which resets it, so a job that
        // has already ended is never asked to cancel.
        if (m_job)
            m_job->requestCancel();
    });
    // Called once here so that the note already describes the proposed label before any edit.
    labelEdited();
}

void DiscImageWindow::labelEdited()
{
    // Recomputed on every change of the box: an empty refusal means the label is taken, and the
    // note then shows its ISO 9660 and Joliet forms; otherwise it shows the refusal instead.
    const VolumeLabel label = volumeLabelFor(labelBox->text());
    labelNote->setText(
        label.refusal.isEmpty()
            ? QStringLiteral("ISO 9660 では「%1」、Joliet では「%2」になります。").arg(label.iso9660, label.joliet)
            : label.refusal);
}

void DiscImageWindow::browse()
{
    // The dialog opens at whatever is typed. The box changes only when showSave returns a path, so
    // cancelling the dialog leaves the typed path as it was.
    m_saveDialog.setFileName(imagePathBox->text());
    m_saveDialog.setDialogTitle(Title);
    m_saveDialog.setConfirmsReplacing(false); // asked once, when the image is made
    m_saveDialog.setFileTypes({{QStringLiteral("ディスクイメージ"), {QStringLiteral("*.iso")}},
                               {QStringLiteral("すべて（*.*）"), {QStringLiteral("*.*")}}});
    if (const std::optional<QString> chosen = m_saveDialog.showSave())
        imagePathBox->setText(*chosen);
}

void DiscImageWindow::make()
{
    // Any call made while an image is being made returns here without starting a second job.
    if (m_state != State::Ready)
        return;
    // The label is checked again because the note only shows a refusal. A refused label stops here
    // and puts the focus back in its box.
    const VolumeLabel label = volumeLabelFor(labelBox->text());
    if (!label.refusal.isEmpty()) {
        MsgBox(label.refusal, MsgStyle::Exclamation, Title);
        labelBox->setFocus();
        return;
    }
    const QString typed = imagePathBox->text().trimmed();
    // An empty box stays empty rather than being made absolute. A relative path is resolved
    // against the working directory, so "a.iso" becomes that directory's "a.iso".
    const QString image = typed.isEmpty() ? typed : QFileInfo(typed).absoluteFilePath();
    // Both paths go on as bytes from QFile::encodeName, which is the form the place check and the
    // request take.
    const QByteArray root = QFile::encodeName(m_root);
    // Refused stops with its reason, Taken means a file is already there and needs a yes, and any
    // other verdict goes straight on.
    const ImagePlace place = imagePlaceFor(QFile::encodeName(image), root);
    if (place.verdict == ImagePlace::Verdict::Refused) {
        MsgBox(place.refusal, MsgStyle::Exclamation, Title);
        return;
    }
    // Any answer but Yes returns and leaves the form untouched. The last field of the request
    // below records that replacing was agreed to.
    if (place.verdict == ImagePlace::Verdict::Taken
        && MsgBox(QStringLiteral("「%1」は既にあります。\r\n置き換えますか？").arg(image),
                  MsgStyle::YesNo | MsgStyle::Question, Title)
            != MsgAnswer::Yes)
        return;
    // Without a xorriso program, no job is made, and the message tells how to install it.
    if (sys::Xorriso::programPath().isEmpty()) {
        MsgBox(sys::Xorriso::howToInstall(), MsgStyle::Exclamation, Title);
        return;
    }

    m_job = m_jobFor({root, QFile::encodeName(image), label, longNamesSwitch->isChecked(), false,
                      place.verdict == ImagePlace::Verdict::Taken});
    // Queued, wherever the job runs: what it tells is shown from the event loop, as from
    // another thread.
    connect(m_job.get(), &Job::progressed, this, &DiscImageWindow::showProgress, Qt::QueuedConnection);
    // The outcome is copied and m_job dropped before showOutcome, so a retry after a failure or a
    // close finds no job still held.
    connect(
        m_job.get(), &Job::finished, this,
        [this, image] {
            const ImageOutcome outcome = m_job->outcome();
            m_job.reset();
            showOutcome(outcome, image);
        },
        Qt::QueuedConnection);
    // The inputs are disabled before the job starts, so nothing can be changed while it runs. The
    // focus goes to the one live button, so Enter or Escape stops the work.
    setState(State::Making);
    cancelButton->setFocus();
    // The lambda keeps its own shared pointer, so the job stays alive while it runs even after
    // m_job is reset.
    runInBackground([job = m_job] { job->run(); });
}

void DiscImageWindow::setState(State state)
{
    // Every change of state puts the bar back at 0, so a retry after a failure starts from an
    // empty bar.
    m_state = state;
    const bool making = state == State::Making;
    for (QWidget* w :
         std::initializer_list<QWidget*>{imagePathBox, browseButton, labelBox, longNamesSwitch, makeButton})
        w->setEnabled(!making);
    progressBar->setValue(0);
    progressBar->setVisible(making);
}

// percent lies in the bar's 0 to 100 range, set in the constructor.
void DiscImageWindow::showProgress(const JobProgress& progress) { progressBar->setValue(int(progress.percent)); }

void DiscImageWindow::showOutcome(const ImageOutcome& outcome, const QString& image)
{
    if (isClosed())
        return; // closed while it was made: stopped, and nothing left
    // Failed returns to Ready with the path box focused, so another place can be typed right away.
    if (outcome.status == ImageOutcome::Status::Failed) {
        // Nothing was made: the window stays, as filled in, for another place or another try.
        setState(State::Ready);
        MsgBox(outcome.message, MsgStyle::Exclamation, Title);
        imagePathBox->setFocus();
        return;
    }
    // The window closes before its message is shown. Verified and NotVerified each show a message;
    // any other status ends silently.
    accept();
    // The size is shown with digit groups after the image path; the same string heads both
    // messages.
    const QString made = QStringLiteral("%1（%2 バイト）").arg(image, sys::withDigitGroups(outcome.size));
    switch (outcome.status) {
    case ImageOutcome::Status::Verified:
        MsgBox(QStringLiteral("ディスクイメージを作りました。\r\n%1\r\nAutorun.inf と、それが指す対象 %2 "
                              "個がイメージにあることを確かめました。")
                   .arg(made, sys::withDigitGroups(outcome.targetsVerified)),
               MsgStyle::Information, Title);
        return;
    case ImageOutcome::Status::NotVerified:
        MsgBox(QStringLiteral("ディスクイメージを作りましたが、次のものを確かめられませんでした。\r\n%1\r\n%2")
                   .arg(made, outcome.unverified.join(QStringLiteral("\r\n"))),
               MsgStyle::Exclamation, Title);
        return;
    // A cancelled job whose window is still open closes it with no message. Failed has already
    // returned above, but it is named here so the switch covers every status.
    case ImageOutcome::Status::Cancelled:
    case ImageOutcome::Status::Failed:
        return;
    }
}
