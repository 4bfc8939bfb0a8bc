#include "model/DiscImage.h"
#include "support/Files.h"
#include "system/ImageOutput.h"
#include "system/OpenFolder.h"
#include "system/Xorriso.h"

#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using sys::ImageOutput;

namespace {

std::unique_ptr<ImageOutput> outputIn(const QString& folder, ImageOutput::Naming naming)
{
    int err = 0;
    std::unique_ptr<ImageOutput> output = ImageOutput::create(QFile::encodeName(folder), "disc.iso", err, naming);
    if (!output)
        qWarning("no output: %s", strerror(err));
    return output;
}

bool writeAll(const ImageOutput& output, const QByteArray& bytes)
{
    return ::write(output.descriptor(), bytes.constData(), size_t(bytes.size())) == bytes.size();
}

} // namespace

class ImageOutputTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void naming_data()
    {
        QTest::addColumn<int>("naming");
        QTest::addRow("unnamed") << int(ImageOutput::Naming::UnnamedWherePossible);
        QTest::addRow("partial name") << int(ImageOutput::Naming::Partial);
    }

    // Until it is put in place the image has no name, or a hidden one that goes with it; put in
    // place, it replaces no file that appeared meanwhile unless asked to.
    void naming()
    {
        QFETCH(int, naming);
        QTemporaryDir dir;
        {
            const std::unique_ptr<ImageOutput> output = outputIn(dir.path(), ImageOutput::Naming(naming));
            QVERIFY(output);
            QVERIFY(writeAll(*output, "image"));
            QCOMPARE(namesIn(dir.path()).size(), output->partialName().isEmpty() ? 0 : 1);
        }
        QCOMPARE(namesIn(dir.path()), QStringList()); // dropped: nothing left

        const std::unique_ptr<ImageOutput> output = outputIn(dir.path(), ImageOutput::Naming(naming));
        QVERIFY(output && writeAll(*output, "image"));
        writeFile(dir.filePath("disc.iso"), "appeared meanwhile");
        int err = 0;
        QCOMPARE(output->putInPlace(false, err), ImageOutput::Placing::NameTaken);
        QCOMPARE(contents(dir.filePath("disc.iso")), QByteArray("appeared meanwhile"));
        QCOMPARE(output->putInPlace(true, err), ImageOutput::Placing::Done);
        QCOMPARE(contents(dir.filePath("disc.iso")), QByteArray("image"));
        QCOMPARE(namesIn(dir.path()), QStringList{"disc.iso"});
    }

    // A neighbour renames a link over the partial name while xorriso writes: xorriso writes
    // through the descriptor, so the file the link leads to stays as it was; the image, which
    // lost its name, is not put in place, and the link is left where its maker put it.
    void aLinkPlantedOnThePartialNameRedirectsNothing()
    {
        if (sys::Xorriso::programPath().isEmpty())
            QSKIP("xorriso is not installed");
        QTemporaryDir dir;
        const QString folder = dir.filePath("images");
        writeFile(dir.filePath("root/Setup.exe"), "setup");
        writeFile(dir.filePath("elsewhere/victim"));
        QVERIFY(QDir().mkpath(folder));
        const std::unique_ptr<ImageOutput> output = outputIn(folder, ImageOutput::Naming::Partial);
        QVERIFY(output && !output->partialName().isEmpty());
        const QString planted = dir.filePath("planted");
        QVERIFY(QFile::link(dir.filePath("elsewhere/victim"), planted));
        QCOMPARE(::rename(QFile::encodeName(planted).constData(),
                          (QFile::encodeName(folder) + '/' + output->partialName()).constData()),
                 0);

        sys::OpenFolder root;
        QVERIFY(root.open(dir.filePath("root")).ok());
        const sys::Xorriso::Outcome made = sys::Xorriso::run(
            imageArguments(root.descriptor(), output->descriptor(), volumeLabelFor("DISC"), false), {},
            sys::CancelToken(), {root.descriptor(), output->descriptor()});
        QVERIFY2(made.succeeded, qPrintable(made.message));
        QCOMPARE(contents(dir.filePath("elsewhere/victim")), QByteArray());
        int err = 0;
        QCOMPARE(output->putInPlace(false, err), ImageOutput::Placing::PartialTaken);
        QCOMPARE(namesIn(folder), QStringList{QFile::decodeName(output->partialName())});
        QVERIFY(QFileInfo(folder + '/' + QFile::decodeName(output->partialName())).isSymLink());
    }
};

QTEST_GUILESS_MAIN(ImageOutputTest)
#include "test_image_output.moc"
