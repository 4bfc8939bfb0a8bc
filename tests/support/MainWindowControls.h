#pragma once

#include "ui/Label.h"
#include "ui/PictureBox.h"
#include "ui/TabStrip.h"
#include "windows/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <array>

// The main window's controls, found by their object names, the way the end-to-end tests and
// a user's tools find them.
class MainWindowControls {
public:
    explicit MainWindowControls(const QWidget& window)
        : m_window(window)
    {
        for (int k = 1; k <= 5; ++k) {
            Entry& e = entries[size_t(k - 1)];
            const QString prefix = QStringLiteral("shortcut%1").arg(k);
            e.page = find<QWidget>(prefix + "Page");
            e.captionLabel = find<ui::Label>(prefix + "Caption");
            e.target = find<ui::Label>(prefix + "Target");
            e.marker = find<ui::Label>(prefix + "FolderMarker");
            e.choose = find<QPushButton>(prefix + "ChooseButton");
            e.nameCaption = find<ui::Label>(prefix + "NameCaption");
            e.identifierCaption = find<ui::Label>(prefix + "IdentifierCaption");
            e.clear = find<QPushButton>(prefix + "ClearButton");
            e.nameBox = find<QLineEdit>(prefix + "NameBox");
            e.identifierBox = find<QLineEdit>(prefix + "IdentifierBox");
        }
    }

    struct Entry {
        QWidget* page;
        ui::Label* captionLabel;
        ui::Label* target;
        ui::Label* marker;
        QPushButton* choose;
        ui::Label* nameCaption;
        ui::Label* identifierCaption;
        QPushButton* clear;
        QLineEdit* nameBox;
        QLineEdit* identifierBox;

        QList<QWidget*> controls() const
        {
            return {captionLabel,      target, marker,  choose,       nameCaption,
                    identifierCaption, clear,  nameBox, identifierBox};
        }
    };

private:
    template <typename T> T* find(const QString& name) const
    {
        T* found = m_window.findChild<T*>(name);
        if (!found)
            qFatal("the main window has no control named %s", qPrintable(name));
        return found;
    }

    const QWidget& m_window;

public:
    ui::Label* rootCaption = find<ui::Label>("rootCaption");
    ui::Label* rootLabel = find<ui::Label>("rootLabel");

    QCheckBox* autoplaySwitch = find<QCheckBox>("autoplaySwitch");
    QGroupBox* autoplaySection = find<QGroupBox>("autoplaySection");
    ui::Label* autoplayCaption = find<ui::Label>("autoplayCaption");
    ui::Label* autoplayTarget = find<ui::Label>("autoplayTarget");
    ui::Label* autoplayFolderMarker = find<ui::Label>("autoplayFolderMarker");
    QPushButton* autoplayClearButton = find<QPushButton>("autoplayClearButton");
    QPushButton* autoplayChooseButton = find<QPushButton>("autoplayChooseButton");

    QCheckBox* iconSwitch = find<QCheckBox>("iconSwitch");
    QGroupBox* iconSection = find<QGroupBox>("iconSection");
    ui::Label* iconCaption = find<ui::Label>("iconCaption");
    ui::Label* iconFileLabel = find<ui::Label>("iconFileLabel");
    QGroupBox* iconFrame = find<QGroupBox>("iconFrame");
    ui::PictureBox* iconPicture = find<ui::PictureBox>("iconPicture");
    ui::Label* iconIndexCaption = find<ui::Label>("iconIndexCaption");
    ui::Label* iconIndexLabel = find<ui::Label>("iconIndexLabel");
    QPushButton* iconClearButton = find<QPushButton>("iconClearButton");
    QPushButton* iconChooseButton = find<QPushButton>("iconChooseButton");

    QCheckBox* shortcutSwitch = find<QCheckBox>("shortcutSwitch");
    QGroupBox* shortcutSection = find<QGroupBox>("shortcutSection");
    QPushButton* shortcutClearButton = find<QPushButton>("shortcutClearButton");
    ui::TabStrip* shortcutTabs = find<ui::TabStrip>("shortcutTabs");
    std::array<Entry, 5> entries{};

    QPushButton* backButton = find<QPushButton>("backButton");
    QPushButton* allClearButton = find<QPushButton>("allClearButton");
    QPushButton* previewButton = find<QPushButton>("previewButton");
    QPushButton* writeButton = find<QPushButton>("writeButton");
    QPushButton* quitButton = find<QPushButton>("quitButton");

    QAction* backMenuItem = find<QAction>("backMenuItem");
    QAction* previewMenuItem = find<QAction>("previewMenuItem");
    QAction* writeMenuItem = find<QAction>("writeMenuItem");
    QAction* readMenuItem = find<QAction>("readMenuItem");
    QAction* shortcutClearMenuItem = find<QAction>("shortcutClearMenuItem");
    QAction* allClearMenuItem = find<QAction>("allClearMenuItem");
    QAction* quitMenuItem = find<QAction>("quitMenuItem");
    QAction* helpMenuItem = find<QAction>("helpMenuItem");
    QAction* helpMenuSeparator = find<QAction>("helpMenuSeparator");
    QAction* aboutMenuItem = find<QAction>("aboutMenuItem");
};

inline MainWindowControls controlsOf(const QWidget& window) { return MainWindowControls(window); }
