#pragma once

#include <QDialog>
#include <QPointer>
#include <QPushButton>

class QMenuBar;

namespace ui {

// A window of the program: a dialog of Qt's, whose default button takes Enter and whose cancel
// button Esc, and which deletes itself once closed. Its controls sit on client() at twip places.
// The program closes a window with accept() or reject(), which Qt carries out without a close
// event; the user's close (the close box, Alt+F4, close()) reaches closeEvent first, where a
// window can keep itself open. So no window needs to be told who closes it.
class Form : public QDialog {
    Q_OBJECT

public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    QWidget* client() const { return m_client; }
    void setClientSizeTw(int width, int height);
    // The smallest client area; a window made smaller comes back to it.
    void setClientMinimumTw(int width, int height);
    // Raises the smallest client area to what its layout needs, where that is more: letters
    // larger than the design's take more room.
    void fitClientMinimumToLayout();
    // The client area's size in twips.
    double clientWidthTw() const;
    double clientHeightTw() const;

    // Shows the window, or brings it to the front when it is shown already.
    void showModeless();

    // Closed, and waiting for Qt to delete it: until then a pointer to it still holds, and
    // whoever keeps one asks this. Every close passes through done().
    bool isClosed() const { return m_closed; }

    void setDefaultButton(QPushButton* button);
    void setCancelButton(QPushButton* button) { m_cancelButton = button; }

    // The window's menu bar, made on first use, above the client area.
    QMenuBar* menuBar();

    // The window a new dialog belongs to: the active one, else the modal one on top, else
    // (right after the active one closed) the newest one still shown. A dialog owned by a
    // closed window would go with it.
    static QWidget* frontWindow();

    void setVisible(bool visible) override;
    void done(int result) override;

protected:
    // Places the controls that follow the window's size; runs after every resize of the
    // client area, except while the window is minimized.
    virtual void layoutControls() { }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The user's close; a window that keeps itself open ignores the event.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Esc: the cancel button, when there is one and it is enabled; nothing else.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* m_client = nullptr;
    QPointer<QPushButton> m_cancelButton;
    bool m_hasDefaultButton = false;
    QMenuBar* m_menuBar = nullptr;
    bool m_closed = false;
    QSize m_clientMinimum;
};

} // namespace ui
