#pragma once

#include <QObject>
#include <QPointer>

#include <array>

class MainWindow;
class QLineEdit;
class QWidget;

// Warns when an identifier box is left holding the identifier of another entry, and puts the
// focus back into it. The warning is shown after the focus change has finished, so that no
// focus handling runs inside another.
class IdentifierLeaveCheck : public QObject {
    Q_OBJECT

public:
    explicit IdentifierLeaveCheck(MainWindow& form);

    // Entry k's warning text and title.
    static QString messageText(int k);
    static QString messageTitle(int k);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void check(int k, QPointer<QWidget> receiving);

    MainWindow& m_form;
    std::array<QLineEdit*, 5> m_boxes;
    bool m_returningFocus = false;
};
