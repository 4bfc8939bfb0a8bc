/*
 * Makes the image in the order that keeps a bad image from getting its name. First it opens the
 * root (running the check where asked), then xorriso writes from the open root descriptor into an
 * unnamed output. The image is then read back from its own Joliet tree and its Autorun.inf bytes
 * are compared with the root's at the start, and only then is it named. Every early return yields
 * an outcome from ended(). work() turns a failure that comes with a cancel into a cancel.
 */
#include "model/ImageJob.h"

#include "model/AutorunReader.h"
#include "model/CheckJob.h"
#include "system/Failure.h"
#include "system/ImageOutput.h"
#include "system/JolietImage.h"
#include "system/OpenFolder.h"
#include "system/PathOnHost.h"
#include "system/Xorriso.h"

#include <QFile>

namespace {

// Host path bytes are decoded only for messages; the request itself keeps the raw bytes.
QString shown(const QByteArray& path) { return QFile::decodeName(path); }

// Builds an outcome that carries only a status and a message; size and verification counts keep
// their defaults.
ImageOutcome ended(ImageOutcome::Status status, const QString& message = {})
{
    ImageOutcome outcome;
    outcome.status = status;
    outcome.message = message;
    return outcome;
}

} // namespace

ImageJob::ImageJob(ImageRequest request)
    : m_request(std::move(request))
{
}

void ImageJob::work()
{
    m_outcome = make();
    // A failure that a cancel brought about (xorriso stopped, a read cut short) is a cancel.
    if (m_outcome.status == ImageOutcome::Status::Failed && isCancelled())
        m_outcome = ended(ImageOutcome::Status::Cancelled);
}

ImageOutcome ImageJob::make()
{
    using Phase = JobProgress::Phase;
    using Status = ImageOutcome::Status;
    const auto failed = [](const QString& message) { return ended(Status::Failed, message); };
    // Built once and returned from each phase's cancel check.
    const ImageOutcome cancelled = ended(Status::Cancelled);

    sys::OpenFolder rootFolder;
    // Fills rootFolder and m_check; a missing root is a failure, and a cancel during the check or
    // its question is a cancel.
    switch (openRootAndCheck(*this, questions(), m_request.root, m_request.checkFirst, rootFolder, m_check)) {
    case RootReady::Missing:
        return failed(QStringLiteral("ルートフォルダ「%1」が見つかりません。").arg(shown(m_request.root)));
    case RootReady::Cancelled:
        return cancelled;
    case RootReady::Ready:
        break;
    }

    // What the image must hold as its Autorun.inf: the root's, as it is when the making starts.
    const QByteArray autorunAtStart = autorunBytesIn(rootFolder.descriptor());
    // Filled by both ImageOutput::create and putInPlace with an errno value for their messages.
    int err = 0;
    // Made absolute so that folderOf and nameOf split it into the folder that receives the output
    // and the final name.
    const QByteArray image = sys::PathOnHost::absolute(m_request.image);
    const std::unique_ptr<sys::ImageOutput> output = sys::ImageOutput::create(sys::PathOnHost::folderOf(image),
                                                                              sys::PathOnHost::nameOf(image), err);
    if (!output)
        return failed(QStringLiteral("「%1」を作れません。%2")
                          .arg(shown(image), sys::failureOf(sys::faultFromErrno(err)).description));
    // Empty where the output has no partial name, so progress then carries no partial file.
    const QString partial = output->partialName().isEmpty()
        ? QString()
        : shown(sys::PathOnHost::folderOf(image) + '/' + output->partialName());
    Q_EMIT progressed({Phase::Make, 0, 0, partial});

    const sys::Xorriso::Outcome made = sys::Xorriso::run(
        imageArguments(rootFolder.descriptor(), output->descriptor(), m_request.label, m_request.longJolietNames),
        [this, &partial](const sys::Xorriso::WriteProgress& written) {
            Q_EMIT progressed({Phase::Make, 0, written.percent, partial});
        },
        cancelToken(), {rootFolder.descriptor(), output->descriptor()});
    // This test comes before the root check, so a stopped run is reported as a cancel, not as a
    // vanished root.
    if (made.cancelled)
        return cancelled;
    // xorriso goes on reading the files it has open when the root goes away, and would leave
    // an image of a folder that is no longer there.
    if (!rootFolder.stillAtItsPath())
        return failed(
            QStringLiteral("作成中にルートフォルダ「%1」が見つからなくなりました。イメージは作りませんでした。")
                .arg(shown(m_request.root)));
    if (!made.succeeded)
        return failed(QStringLiteral("イメージを作れませんでした。\n%1%2")
                          .arg(made.outOfSpace ? QStringLiteral("イメージを置く場所の空きが足りません。\n") : QString(),
                               made.message));
    // A cancel that arrives after xorriso succeeded still stops before any verification.
    if (isCancelled())
        return cancelled;

    // Verification has no measure of its own, so it is reported at 100 percent.
    Q_EMIT progressed({Phase::Verify, 0, 100, partial});
    if (isCancelled())
        return cancelled;
    QString why;
    // The image is read back through the output's own descriptor, not by its path.
    const std::optional<sys::JolietImage> tree = sys::JolietImage::open(output->descriptor(), why);
    if (!tree)
        return failed(QStringLiteral("できたイメージを読めませんでした。\n%1").arg(why));
    const ImageVerification verification = verifyImage(*tree, ReadBackFrom::Image);
    // A root Autorun.inf rewritten during the run would leave an image that differs from the one
    // the check saw.
    if (verification.autorunBytes != autorunAtStart)
        return failed(
            QStringLiteral("作成中にルートフォルダの Autorun.inf が変わりました。イメージは作りませんでした。"));
    Q_EMIT progressed({Phase::PutInPlace, 0, 100, partial});
    if (isCancelled())
        return cancelled;
    // Only here does the image get its name; each outcome other than Done maps to its own message.
    switch (output->putInPlace(m_request.replaceExisting, err)) {
    case sys::ImageOutput::Placing::Done:
        break;
    case sys::ImageOutput::Placing::NameTaken:
        return failed(
            QStringLiteral("作っている間に「%1」が別に作られていました。置き換えずに中止しました。").arg(shown(image)));
    case sys::ImageOutput::Placing::FolderMoved:
        return failed(
            QStringLiteral("作成中にイメージを置くフォルダ「%1」が見つからなくなりました。イメージは作りませんでした。")
                .arg(shown(sys::PathOnHost::folderOf(image))));
    case sys::ImageOutput::Placing::PartialTaken:
        return failed(
            QStringLiteral("作成中のイメージ「%1」が別のものに置き換えられました。イメージは作りませんでした。")
                .arg(partial));
    case sys::ImageOutput::Placing::Failed:
        return failed(QStringLiteral("「%1」に名前を付けられませんでした。%2")
                          .arg(shown(image), sys::failureOf(sys::faultFromErrno(err)).description));
    }
    ImageOutcome outcome;
    outcome.size = output->size();
    outcome.targetsVerified = verification.targetsVerified;
    outcome.unverified = verification.unverified;
    // Verified only where nothing is unverified; targetsVerified is copied either way.
    outcome.status = outcome.unverified.isEmpty() ? Status::Verified : Status::NotVerified;
    return outcome;
}
