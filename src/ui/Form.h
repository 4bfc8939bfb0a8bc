#pragma once

#include <QDialog>
#include <QPointer>
#include <QPushButton>

class QMenuBar;

namespace ui {

// A window of the program: a dialog of Qt's, whose default button takes Enter and whose cancel
// button Esc. It is made by createForm (see FormHandle), runs its load step once, and is
// discarded when it closes. Its controls sit on client() at twip places.
class Form : public QDialog {
    Q_OBJECT

public:
    enum class CloseReason { User, Program };

    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // The load step; FormHandle runs it right after construction.
    virtual void load() { }

    QWidget* client() const { return m_client; }
    void setClientSizeTw(int width, int height);
    // The smallest client area; a window made smaller comes back to it.
    void setClientMinimumTw(int width, int height);
    // The client area's size in twips.
    double clientWidthTw() const;
    double clientHeightTw() const;

    void showModeless();
    // Shows the window modal and returns when it has closed.
    void showModal();
    bool isModal() const { return m_modal; }

    // Closes the window as the program (not the user) does; returns false if it stayed open.
    bool closeByProgram();
    bool isDiscarded() const { return m_discarded; }

    void setDefaultButton(QPushButton* button);
    void setCancelButton(QPushButton* button) { m_cancelButton = button; }

    // The window's menu bar, made on first use, above the client area.
    QMenuBar* menuBar();

    // Which window came to be before which: a window made later has a greater number.
    quint64 creationOrder() const { return m_creationOrder; }

    // The window a new dialog belongs to: the active one, or, while that one is closing, the
    // newest window still shown. A dialog owned by a closing window would go with it.
    static QWidget* frontWindow();

Q_SIGNALS:
    void closed();

protected:
    // Places the controls that follow the window's size; runs after every resize of the
    // client area, except while the window is minimized.
    virtual void layoutControls() { }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Asked before the window closes; false keeps it open.
    virtual bool queryClose(CloseReason) { return true; }

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Esc: the cancel button, when there is one and it is enabled.
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* m_client = nullptr;
    QPointer<QPushButton> m_cancelButton;
    bool m_hasDefaultButton = false;
    QMenuBar* m_menuBar = nullptr;
    bool m_closingByProgram = false;
    bool m_discarded = false;
    bool m_modal = false;
    QSize m_clientMinimum;
    quint64 m_creationOrder = 0;
};

} // namespace ui
