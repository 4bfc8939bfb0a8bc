#pragma once

#include "ui/Form.h"

class QTextBrowser;

// The help document, shown inside the program where the desktop has no browser for it: Qt's
// rich-text browser, whose links lead within the document. Esc closes it. It is not modal, so
// the user can read it while working in the other windows.
class HelpWindow : public ui::Form {
    Q_OBJECT

public:
    HelpWindow();

    // Shows the document at path from its beginning; the window takes the document's title.
    void showDocument(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextBrowser* browser;
};
