// Shows the program's save dialog twice in the folder given, as the program would: the first
// time a file is chosen in it, the second time it is cancelled. Whatever the dialog leaves
// behind is for test_save_dialog to find. Ends with 0 when both answers came back as given.
#include "ui/SaveDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include <cstdio>
#include <functional>

using ui::SaveDialog;

namespace {

// Answers the dialog once its own loop runs.
void whenShown(const std::function<void(QFileDialog&)>& answer)
{
    QMetaObject::invokeMethod(
        qApp,
        [answer] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible())
                    answer(*dialog);
            }
        },
        Qt::QueuedConnection);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    SaveDialog dialog(QStringLiteral("Autorun.inf"));
    dialog.setInitDir(folder);
    dialog.setFileTypes({{QStringLiteral("Autorun.infファイル"), {QStringLiteral("Autorun.inf")}},
                         {QStringLiteral("すべて（*.*）"), {QStringLiteral("*.*")}}});

    whenShown([&folder](QFileDialog& d) {
        d.selectFile(folder + QStringLiteral("/Autorun.inf"));
        static_cast<QDialog&>(d).accept(); // as its Save button does
    });
    const bool chosen = dialog.showSave() == folder + QStringLiteral("/Autorun.inf")
        && dialog.fileName() == folder + QStringLiteral("/Autorun.inf");
    whenShown([](QFileDialog& d) { d.reject(); });
    const bool cancelled = !dialog.showSave();
    std::printf("chosen %d, cancelled %d\n", chosen, cancelled);
    return chosen && cancelled ? 0 : 1;
}
