#pragma once

#include <QGroupBox>

#include <array>

class QCheckBox;
class QPushButton;
class ShortcutEntryPage;
struct MainWindowLayout;
struct ShortcutEntry;

namespace ui {
class FixedWidthTabs;
} // namespace ui

// The main window's shortcut-menu section: the five entries on their tabs, its switch and its
// clear button. Entries count from 0. Its switch stands on the frame's edge, in the frame's
// container.
class ShortcutSection : public QGroupBox {
    Q_OBJECT

public:
    static constexpr int EntryCount = 5;

    explicit ShortcutSection(QWidget* container);

    void showEntries(const std::array<ShortcutEntry, EntryCount>& entries);
    // Sets the switch; the controls follow it.
    void showSwitchedOn(bool on);

    // The clear button pressed: nothing while the section is switched off.
    void pressClear();

    void selectTab(int entry);
    int frontPage() const;
    // Puts each entry where the design puts it on its page, once the tabs' size is known.
    void placePages();
    void follow(const MainWindowLayout& layout);
    // Gives the focus back to entry's identifier box, which is not announced as a leave.
    void returnToIdentifier(int entry);

Q_SIGNALS:
    void switched(bool on);
    void clearClicked();
    void nameEdited(int entry, const QString& name);
    void identifierEdited(int entry, const QString& identifier);
    void chooseClicked(int entry);
    void entryClearClicked(int entry);
    // Entry's identifier box lost the focus to receiving, another control of the window.
    void identifierLeft(int entry, QWidget* receiving);

private:
    void enableControls(bool on);

    QCheckBox* m_switch;
    QPushButton* m_clearButton;
    ui::FixedWidthTabs* m_tabs;
    std::array<ShortcutEntryPage*, EntryCount> m_pages;
};
