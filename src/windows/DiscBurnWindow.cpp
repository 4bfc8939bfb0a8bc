/*
 * Runs the burn dialog through five states. A background search fills the drive list, 書き込み asks
 * the chosen drive's medium again in the background, and burnOn checks, asks and then starts the
 * job, whose progress and end come back through queued signals. Work off the window thread holds a
 * QPointer and reports through runOnWindowThread, where the reply is dropped if the window is gone
 * or closed. setState enables the controls and relabels the cancel button for each state, and the
 * finished handler stops lookups and any running job however the window closes.
 */
#include "windows/DiscBurnWindow.h"

#include "model/DiscImage.h"
#include "system/TerminationSignals.h"
#include "system/Xorriso.h"
#include "ui/BackgroundWork.h"
#include "ui/Controls.h"
#include "ui/MessageBox.h"
#include "windows/DiscBurnMessages.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QVBoxLayout>

using namespace ui;

namespace {

const QString Title = QStringLiteral("ディスクへの書き込み");
const QString TestWriteTip = QStringLiteral("ドライブは書き込む動作だけをして、ディスクには何も書き込みません");
const QString CloseTip = QStringLiteral("書き込まずに閉じます");
const QString CancelTip = QStringLiteral("書き込みを中止します");

QCheckBox* newSwitch(QWidget* parent, const QString& caption, const QString& tip, bool on)
{
    auto* box = new QCheckBox(caption, parent);
    box->setToolTip(tip);
    box->setChecked(on);
    return box;
}

// A note of lines lines, whose room is there before it says anything.
QLabel* newNote(QWidget* parent, int lines)
{
    QLabel* note = newCaption(parent);
    // Room is reserved from the font's line spacing: 3 lines at 17 pixels keep 51 pixels even
    // while the note is empty, so the layout does not shift when text appears.
    note->setMinimumHeight(lines * note->fontMetrics().lineSpacing());
    return note;
}

} // namespace

DiscBurnWindow::DiscBurnWindow(const QString& root, qint64 treeBytes, DriveAccess drives, JobFor jobFor)
    : m_root(root)
    , m_treeBytes(treeBytes)
    , m_drives(std::move(drives))
    , m_jobFor(std::move(jobFor))
{
    setObjectName(QStringLiteral("DiscBurnWindow"));
    setWindowTitle(QStringLiteral("ポコリン　 ～ ") + Title);
    QWidget* c = client();

    driveCaption = newBoxCaption(c, QStringLiteral("ドライブ"));
    driveList = new QListWidget(c);
    driveList->setToolTip(QStringLiteral("書き込むドライブと、そのディスクの状態です"));
    searchButton = newButton(c, QStringLiteral("再検索"), QStringLiteral("ドライブとディスクをもう一度調べます"));
    driveNote = newNote(c, 3); // the cdrom group's hint takes three lines
    labelCaption = newBoxCaption(c, QStringLiteral("ボリュームラベル"));
    // The box starts with a label proposed from the root folder; labelEdited runs at the end of
    // the constructor to show its note.
    labelBox = new QLineEdit(proposedLabel(root), c);
    labelBox->setToolTip(QStringLiteral("ディスクの名前です（英字・数字・「_」の 32 文字まで）"));
    labelNote = newNote(c, 2);
    testWriteSwitch = newSwitch(c, QStringLiteral("テスト書き込み（実際には書き込まない）"), TestWriteTip, false);
    testWriteNote = newNote(c, 1);
    verifySwitch = newSwitch(c, QStringLiteral("書き込み後に検証する"),
                             QStringLiteral("書き込んだディスクを読み直し、Autorun.inf と対象があるか確かめます"),
                             true);
    ejectSwitch = newSwitch(c, QStringLiteral("書き込み後にディスクを取り出す"),
                            QStringLiteral("終わったらドライブからディスクを出します"), true);
    closeDiscSwitch = newSwitch(c, QStringLiteral("ディスクを閉じる（追記できなくする）"),
                                QStringLiteral("このあと、このディスクには何も書き足せなくなります"), false);
    progressBar = new QProgressBar(c);
    progressBar->setRange(0, 100);
    progressBar->setToolTip(QStringLiteral("ディスクに書き込んでいる進み具合です"));
    progressBar->hide();
    progressNote = newNote(c, 1);
    burnButton = newButton(c, QStringLiteral("書き込み"), QStringLiteral("ディスクに書き込みます"));
    cancelButton = newButton(c, QStringLiteral("閉じる"), CloseTip);
    // 閉じる becomes キャンセル while burning: the buttons keep their width.
    cancelButton->setText(QStringLiteral("キャンセル"));
    cancelButton->setMinimumWidth(cancelButton->sizeHint().width());
    cancelButton->setText(QStringLiteral("閉じる"));

    auto* driveSide = new QVBoxLayout;
    driveSide->addWidget(driveCaption);
    driveSide->addWidget(searchButton);
    driveSide->addStretch();
    auto* form = new QGridLayout;
    form->setColumnStretch(1, 1);
    form->addLayout(driveSide, 0, 0);
    form->addWidget(driveList, 0, 1);
    form->setRowStretch(0, 1); // the list takes what room the window gains
    form->addWidget(driveNote, 1, 1);
    form->addWidget(labelCaption, 2, 0);
    form->addWidget(labelBox, 2, 1);
    form->addWidget(labelNote, 3, 1);
    form->addWidget(testWriteSwitch, 4, 1);
    // Under the switch's caption, beside its box.
    const int boxWidth = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, testWriteSwitch)
        + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, testWriteSwitch);
    // The margin is the indicator width plus its label spacing, so the note's text starts where
    // the switch's caption starts.
    testWriteNote->setContentsMargins(boxWidth, 0, 0, 0);
    form->addWidget(testWriteNote, 5, 1);
    form->addWidget(verifySwitch, 6, 1);
    form->addWidget(ejectSwitch, 7, 1);
    form->addWidget(closeDiscSwitch, 8, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(burnButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(c);
    layout->addLayout(form, 1);
    // The bar's room is kept while it is hidden: the note and the buttons stay where they are.
    keepRoomWhenHidden(progressBar);
    layout->addWidget(progressBar);
    layout->addWidget(progressNote);
    layout->addLayout(buttons);

    nameObjects({{driveCaption, "driveCaption"},
                 {driveList, "driveList"},
                 {searchButton, "searchButton"},
                 {driveNote, "driveNote"},
                 {labelCaption, "labelCaption"},
                 {labelBox, "labelBox"},
                 {labelNote, "labelNote"},
                 {testWriteSwitch, "testWriteSwitch"},
                 {testWriteNote, "testWriteNote"},
                 {verifySwitch, "verifySwitch"},
                 {ejectSwitch, "ejectSwitch"},
                 {closeDiscSwitch, "closeDiscSwitch"},
                 {progressBar, "progressBar"},
                 {progressNote, "progressNote"},
                 {burnButton, "burnButton"},
                 {cancelButton, "cancelButton"}});

    setDefaultButton(burnButton);
    setCancelButton(cancelButton);
    setClientSizeTw(9600, 5700);
    setClientMinimumTw(9600, 5700);
    fitClientMinimumToLayout();

    // showDrives blocks this signal while it refills the list and then calls driveChosen once
    // itself.
    connect(driveList, &QListWidget::currentRowChanged, this, &DiscBurnWindow::driveChosen);
    connect(searchButton, &QPushButton::clicked, this, &DiscBurnWindow::search);
    connect(labelBox, &QLineEdit::textChanged, this, &DiscBurnWindow::labelEdited);
    connect(burnButton, &QPushButton::clicked, this, &DiscBurnWindow::burnPressed);
    connect(cancelButton, &QPushButton::clicked, this, &DiscBurnWindow::cancelPressed);
    // However the window closes, what it still asks a drive and a burn still running stop.
    connect(this, &QDialog::finished, this, [this] {
        m_lookCancel.cancel();
        if (m_job)
            m_job->requestCancel();
    });
    // Both run once at the start: the label note is filled before any edit, and the drive search
    // starts as the window opens, in Searching with its inputs disabled.
    labelEdited();
    search();
}

void DiscBurnWindow::closeEvent(QCloseEvent* event)
{
    // Outside Burning and Stopping the close goes ahead as usual; while burning the close is
    // ignored here, and the window closes later from showOutcome.
    if (m_state != State::Burning && m_state != State::Stopping) {
        Form::closeEvent(event);
        return;
    }
    // Closed by the user while burning: as キャンセル, and the window closes with the result.
    // Closed as the program ends by a signal: the signal has stopped the burn, nothing is asked.
    if (sys::terminationRequested())
        setState(State::Stopping);
    else
        cancelPressed();
    event->ignore();
}

void DiscBurnWindow::search()
{
    setState(State::Searching);
    driveNote->setText(QStringLiteral("ドライブを探しています…"));
    // The guard lets the reply find out whether the window still exists; copies of the drive
    // access and the cancel token are captured, so the background work does not reach into the
    // window's members.
    QPointer<DiscBurnWindow> window(this);
    runInBackground([window, drives = m_drives, cancel = m_lookCancel] {
        const DriveSearch search = drives.findDrives(cancel);
        QList<DriveSeen> seen;
        for (const DiscDrive& drive : search.drives) {
            // Stops between drives once the window has cancelled, and nothing is reported back
            // then.
            if (cancel.isCancelled())
                return;
            DriveSeen one{drive, {}, {}};
            // A drive whose medium cannot be asked gets its failure text, and the remaining drives
            // are still asked.
            one.medium = drives.mediumIn(drive.device, one.failure, cancel);
            seen << one;
        }
        runOnWindowThread([window, seen, why = search.why] {
            // Checked on the window thread: a closed window ignores the results even while the
            // object still exists.
            if (window && !window->isClosed())
                window->showDrives(seen, why);
        });
    });
}

void DiscBurnWindow::showDrives(const QList<DriveSeen>& drives, const QString& why)
{
    // The chosen device is remembered by name, so the same drive stays chosen after a new search;
    // if it is gone, row 0 is chosen.
    const DriveSeen* before = chosenDrive();
    const QString chosen = before ? before->drive.device : QString();
    m_seen = drives;
    m_whyNoDrive = why;
    setState(State::Ready);
    // Signals are blocked while the list is cleared and refilled, so driveChosen runs once at the
    // end against the new m_seen, not for each row change.
    const QSignalBlocker quiet(driveList);
    driveList->clear();
    int row = 0;
    for (const DriveSeen& seen : drives) {
        driveList->addItem(driveLine(seen.drive, seen.medium, seen.failure));
        if (seen.drive.device == chosen)
            row = driveList->count() - 1;
    }
    // An empty list keeps no current row, so chosenDrive gives null and the note shows why no
    // drive was found.
    if (!drives.isEmpty())
        driveList->setCurrentRow(row);
    driveChosen();
    driveList->setFocus();
}

const DiscBurnWindow::DriveSeen* DiscBurnWindow::chosenDrive() const
{
    const int row = driveList->currentRow();
    // A row of -1 (nothing chosen) or one past m_seen gives null.
    return row >= 0 && row < m_seen.size() ? &m_seen[row] : nullptr;
}

void DiscBurnWindow::driveChosen()
{
    const DriveSeen* seen = chosenDrive();
    // The note shows why the medium could not be asked; failing that, why it is not writable; and
    // with no drive chosen, why no drive was found.
    QString note = seen ? seen->failure : m_whyNoDrive;
    if (seen && note.isEmpty())
        note = seen->medium.whyNotWritable();
    driveNote->setText(note);
    // Said only of a medium that is there: without one, there is nothing to tell yet.
    const bool known = seen && seen->failure.isEmpty() && seen->medium.state != DiscMedium::State::Absent;
    const QString noTestWrite = known ? seen->medium.whyNoTestWrite() : QString();
    // A medium that rules out a test write unchecks the switch, so it is not left on while
    // disabled.
    if (!noTestWrite.isEmpty())
        testWriteSwitch->setChecked(false);
    // Enabled only in Ready; setState makes the same choice from whether testWriteNote is empty.
    testWriteSwitch->setEnabled(m_state == State::Ready && noTestWrite.isEmpty());
    testWriteSwitch->setToolTip(noTestWrite.isEmpty() ? TestWriteTip : noTestWrite);
    testWriteNote->setText(noTestWrite);
}

void DiscBurnWindow::labelEdited()
{
    // The note shows either the refusal or the label as ISO 9660 and as Joliet will store it.
    const VolumeLabel label = volumeLabelFor(labelBox->text());
    labelNote->setText(
        label.refusal.isEmpty()
            ? QStringLiteral("ISO 9660 では「%1」、Joliet では「%2」になります。").arg(label.iso9660, label.joliet)
            : label.refusal);
}

void DiscBurnWindow::burnPressed()
{
    // Ignored outside Ready, as during a search, a question or a burn.
    if (m_state != State::Ready)
        return;
    const VolumeLabel label = volumeLabelFor(labelBox->text());
    if (!label.refusal.isEmpty()) {
        MsgBox(label.refusal, MsgStyle::Exclamation, Title);
        labelBox->setFocus();
        return;
    }
    // With no xorriso program path, the box says how to install it and nothing starts.
    if (sys::Xorriso::programPath().isEmpty()) {
        MsgBox(sys::Xorriso::howToInstall(), MsgStyle::Exclamation, Title);
        return;
    }
    const DriveSeen* chosen = chosenDrive();
    // With no drive chosen, the search's reason is shown if there is one; otherwise it asks for a
    // drive to be chosen.
    if (!chosen) {
        MsgBox(m_whyNoDrive.isEmpty() ? QStringLiteral("書き込むドライブを選んで下さい。") : m_whyNoDrive,
               MsgStyle::Exclamation, Title);
        return;
    }
    // The disc may have changed since the list was made: what is refused or asked is what the
    // drive holds now.
    m_focusBefore = focusWidget();
    setState(State::Asking);
    QPointer<DiscBurnWindow> window(this);
    // Only the medium lookup, a copy of the drive and the token are captured; the reply is used
    // only while the window is open and still Asking.
    runInBackground([window, mediumIn = m_drives.mediumIn, drive = chosen->drive, cancel = m_lookCancel] {
        DriveSeen seen{drive, {}, {}};
        seen.medium = mediumIn(drive.device, seen.failure, cancel);
        runOnWindowThread([window, seen] {
            if (window && !window->isClosed() && window->m_state == State::Asking)
                window->burnOn(seen);
        });
    });
}

void DiscBurnWindow::burnOn(const DriveSeen& seen)
{
    // Ready is restored first, so the inputs are usable again before any refusal or question box
    // shows.
    setState(State::Ready);
    // Back where 書き込み was pressed, so that Enter after a refusal never lands on 閉じる.
    (m_focusBefore && m_focusBefore->isEnabled() ? m_focusBefore.data() : burnButton)->setFocus();
    const int row = driveList->currentRow();
    // The row is updated only if it still shows the same device; driveChosen then refreshes the
    // notes from the fresh medium.
    if (row >= 0 && row < m_seen.size() && m_seen[row].drive.device == seen.drive.device) {
        m_seen[row] = seen;
        driveList->item(row)->setText(driveLine(seen.drive, seen.medium, seen.failure));
        driveChosen();
    }
    const QString device = seen.drive.device;
    const DiscMedium& medium = seen.medium;
    const auto refuse = [](const QString& why) { MsgBox(why, MsgStyle::Exclamation, Title); };
    // Each refusal shows a box and returns, leaving the window Ready for another try.
    if (!seen.failure.isEmpty())
        return refuse(seen.failure);
    if (const QString why = medium.whyNotWritable(); !why.isEmpty())
        return refuse(QStringLiteral("「%1」: %2").arg(device, why));
    BurnOptions options;
    options.label = volumeLabelFor(labelBox->text());
    options.testWrite = testWriteSwitch->isChecked();
    options.verify = verifySwitch->isChecked();
    options.eject = ejectSwitch->isChecked();
    options.closeDisc = closeDiscSwitch->isChecked();
    // Checked again against the fresh medium, since the switch was set from the medium seen when
    // the list was made.
    if (options.testWrite && !medium.whyNoTestWrite().isEmpty())
        return refuse(medium.whyNoTestWrite());
    // What a rewritable disc holds is erased first, and all its room is free then.
    const bool erasing = medium.holdsData() && medium.erasable;
    // Size is compared only when not erasing: 800 MB of files against 702 MB free is refused.
    if (!erasing && m_treeBytes > medium.freeBytes)
        return refuse(tooLargeRefusal(m_treeBytes, medium.freeBytes));
    // A test write on an erasable disc with data is not asked about and does not set eraseAllowed;
    // a real write asks with No as the default, and anything but Yes gives up.
    if (erasing && !options.testWrite) {
        if (MsgBox(eraseQuestion(device, medium), MsgStyle::YesNo | MsgStyle::Question | MsgStyle::NoIsDefault, Title)
            != MsgAnswer::Yes)
            return;
        options.eraseAllowed = true;
        // The medium agreed to is passed along with the permission.
        options.eraseAgreedFor = medium;
    }

    // QFile::encodeName gives the root as the file system's byte form for the job.
    m_request = {QFile::encodeName(m_root), device, options, false};
    // stopConfirmed reads m_burning and m_phase; the phase starts at Burn for each new job.
    m_burning = medium;
    m_phase = JobProgress::Phase::Burn;
    m_job = m_jobFor(m_request);
    // Queued, wherever the job runs: what it tells is shown from the event loop, as from
    // another thread.
    connect(m_job.get(), &Job::progressed, this, &DiscBurnWindow::showProgress, Qt::QueuedConnection);
    connect(
        m_job.get(), &Job::finished, this,
        [this] {
            // The outcome is read before m_job is reset, and the reset comes before showOutcome,
            // so a later close no longer cancels a finished job.
            const BurnOutcome outcome = m_job->outcome();
            m_job.reset();
            showOutcome(outcome);
        },
        Qt::QueuedConnection);
    // Burning disables every input and turns 閉じる into キャンセル, and the focus moves to that button as
    // the one control still usable.
    setState(State::Burning);
    cancelButton->setFocus();
    // The job runs off the window thread, holding its own shared pointer, so it lives on after
    // m_job is reset.
    runInBackground([job = m_job] { job->run(); });
}

void DiscBurnWindow::cancelPressed()
{
    // Before a burn the button closes the window; an Asking reply is then dropped because the
    // window is closed.
    switch (m_state) {
    case State::Searching:
    case State::Ready:
    case State::Asking:
        reject();
        return;
    case State::Burning:
        // The question box can stay open while the job ends and m_job is reset, so the state and
        // the job are checked again afterwards.
        if (!stopConfirmed() || m_state != State::Burning || !m_job)
            return; // not stopped, or it ended while the question was open
        setState(State::Stopping);
        m_job->requestCancel();
        return;
    case State::Stopping:
        return;
    }
}

bool DiscBurnWindow::stopConfirmed()
{
    // Only a write on a disc that cannot be written again can leave it spoilt; reading it back
    // and ejecting it can be stopped freely.
    const bool writeOnce = !m_burning.erasable && !m_burning.pseudoDrive;
    // No question on a rewritable disc or a pseudo drive, for a test write, or once the job is
    // past the Burn phase, for example while verifying.
    if (!writeOnce || m_request.options.testWrite || m_phase != JobProgress::Phase::Burn)
        return true;
    return MsgBox(cancelWarning(m_burning), MsgStyle::YesNo | MsgStyle::Exclamation | MsgStyle::NoIsDefault, Title)
        == MsgAnswer::Yes;
}

void DiscBurnWindow::setState(State state)
{
    m_state = state;
    // Every input is usable only in Ready; the test-write switch also needs its note to be empty.
    const bool ready = state == State::Ready;
    for (QWidget* w : std::initializer_list<QWidget*>{driveList, searchButton, labelBox, verifySwitch, ejectSwitch,
                                                      closeDiscSwitch, burnButton})
        w->setEnabled(ready);
    testWriteSwitch->setEnabled(ready && testWriteNote->text().isEmpty());
    const bool burning = state == State::Burning || state == State::Stopping;
    progressBar->setVisible(burning);
    cancelButton->setText(burning ? QStringLiteral("キャンセル") : QStringLiteral("閉じる"));
    cancelButton->setToolTip(burning ? CancelTip : CloseTip);
    // Disabled while Stopping, so a cancel is not asked twice.
    cancelButton->setEnabled(state != State::Stopping);
    switch (state) {
    case State::Searching:
    case State::Ready:
        progressNote->clear();
        break;
    case State::Asking:
        progressNote->setText(QStringLiteral("ドライブのディスクを確かめています…"));
        break;
    case State::Burning:
        // Each new burn starts the bar from zero.
        progressBar->setValue(0);
        progressNote->setText(QStringLiteral("書き込みの準備をしています…"));
        break;
    case State::Stopping:
        progressNote->setText(QStringLiteral("中止しています…"));
        break;
    }
}

void DiscBurnWindow::showProgress(const JobProgress& progress)
{
    if (m_state != State::Burning)
        return; // stopping: "中止しています…" stays
    // The phase is kept for stopConfirmed, which asks only during Burn.
    m_phase = progress.phase;
    // The percent is converted to int for the bar's 0 to 100 range.
    progressBar->setValue(int(progress.percent));
    progressNote->setText(::progressNote(progress));
}

void DiscBurnWindow::showOutcome(const BurnOutcome& outcome)
{
    if (isClosed())
        return; // closed by the program while it burnt: stopped
    const BurnResultMessage message = burnResultMessage(m_request.device, outcome);
    // After a termination signal no box is shown: the window closes and hands the text on through
    // endedBySignal.
    if (sys::terminationRequested()) {
        accept();
        Q_EMIT endedBySignal(message.text);
        return;
    }
    const MsgStyle::Flags style = message.good ? MsgStyle::Information : MsgStyle::Exclamation;
    // Nothing written: the window stays, as filled in, for another disc or another try.
    const bool nothingWritten = outcome.status == BurnOutcome::Status::Simulated
        || (outcome.status == BurnOutcome::Status::Failed && !outcome.mayBeUnusable && !outcome.formerDataMayBeLost);
    if (nothingWritten) {
        setState(State::Ready);
        driveChosen();
        MsgBox(message.text, style, Title);
        burnButton->setFocus();
        return;
    }
    // The window closes before the message box, so the result is shown on its own.
    accept();
    MsgBox(message.text, style, Title);
}
