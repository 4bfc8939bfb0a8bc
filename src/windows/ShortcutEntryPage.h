#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
struct ShortcutEntry;

// One shortcut entry, on its own tab page: its target, display name and identifier, and its
// choose and clear buttons. Its controls are named after its number as the tab shows it.
class ShortcutEntryPage : public QWidget {
    Q_OBJECT

public:
    // entry counts from 0.
    ShortcutEntryPage(int entry, QWidget* tab);

    // A box already holding its text is left alone, so that typing is never disturbed.
    void showEntry(const ShortcutEntry& entry);
    // The controls enabled and coloured as the section's switch says.
    void showSwitchedOn(bool on);
    // The places the page's own width gives.
    void followWidth();
    // Into the identifier box, its text selected.
    void focusIdentifier();

Q_SIGNALS:
    void nameEdited(const QString& name);
    void identifierEdited(const QString& identifier);
    void chooseClicked();
    void clearClicked();
    // The choose button took the focus: the page belongs in front.
    void chooseFocused();
    // The identifier box lost the focus to receiving, another control of the window.
    void identifierLeft(QWidget* receiving);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QWidget*> controls() const;

    QLabel* m_caption;
    QLabel* m_target;
    QLabel* m_folderMarker;
    QPushButton* m_chooseButton;
    QLabel* m_nameCaption;
    QLabel* m_identifierCaption;
    QPushButton* m_clearButton;
    QLineEdit* m_nameBox;
    QLineEdit* m_identifierBox;
};
