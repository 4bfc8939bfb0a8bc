#include "windows/HelpWindow.h"

#include "system/Application.h"
#include "ui/Fonts.h"
#include "ui/Pictures.h"

#include <QKeyEvent>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

using namespace sys;
using namespace ui;

HelpWindow::HelpWindow()
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(Application::title());
    setWindowIcon(Pictures::programIcon());

    auto* layout = new QVBoxLayout(client());
    layout->setContentsMargins(0, 0, 0, 0);
    browser = new QTextBrowser(client());
    layout->addWidget(browser);
    browser->setObjectName(QStringLiteral("browser"));
    browser->setFont(pGothic(10.5));
    browser->document()->setDocumentMargin(12); // the document's own margins are not all honoured
    // Addresses outside the document go to the desktop; the document's own links stay here.
    browser->setOpenExternalLinks(true);

    setClientMinimumTw(4800, 3600);
    setClientSizeTw(10800, 9600);
}

void HelpWindow::showDocument(const QString& path)
{
    browser->setSource(QUrl::fromLocalFile(path));
    if (!browser->documentTitle().isEmpty())
        setWindowTitle(browser->documentTitle());
}

// Esc closes the window: it has no button to cancel with.
void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel))
        reject();
    else
        Form::keyPressEvent(event);
}
