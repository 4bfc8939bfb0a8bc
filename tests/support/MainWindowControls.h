/*
 * Gathers pointers to the main window's controls, looked up by object name when the struct is
 * built, so a test reaches each control as a named field instead of searching for it. Most fields
 * are filled by find through their default member initializers. The five shortcut entries are
 * filled in the constructor body, because their names carry a number. A name that is missing, or
 * that belongs to an object of another type, ends the test run at once through qFatal. The struct
 * does not own the pointers; they stay good only while the window's children live, and each
 * controlsOf call builds a fresh set.
 */
#pragma once

#include "ui/FittedLabel.h"
#include "ui/FixedWidthTabs.h"
#include "ui/PictureBox.h"
#include "windows/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

// The main window's controls, found by their object names, the way the end-to-end tests and
// a user's tools find them.
class MainWindowControls {
public:
    // The default member initializers of the fields below have already run, in declaration order,
    // before this body starts; the body then overwrites the null pointers in entries.
    explicit MainWindowControls(const QWidget& window)
        : m_window(window)
    {
        // k counts from 1 because the object names do: entries[0] is read from "shortcut1Page",
        // "shortcut1Caption" and so on, and entries[4] from the "shortcut5" names.
        for (int k = 1; k <= 5; ++k) {
            Entry& e = entries[size_t(k - 1)];
            const QString prefix = QStringLiteral("shortcut%1").arg(k);
            e.page = find<QWidget>(prefix + "Page");
            e.captionLabel = find<QLabel>(prefix + "Caption");
            e.target = find<QLabel>(prefix + "Target");
            e.marker = find<QLabel>(prefix + "FolderMarker");
            e.choose = find<QPushButton>(prefix + "ChooseButton");
            e.nameCaption = find<QLabel>(prefix + "NameCaption");
            e.identifierCaption = find<QLabel>(prefix + "IdentifierCaption");
            e.clear = find<QPushButton>(prefix + "ClearButton");
            e.nameBox = find<QLineEdit>(prefix + "NameBox");
            e.identifierBox = find<QLineEdit>(prefix + "IdentifierBox");
        }
    }

    // One tab of the shortcut section; every pointer in it comes from the constructor loop.
    struct Entry {
        QWidget* page;
        QLabel* captionLabel;
        QLabel* target;
        QLabel* marker;
        QPushButton* choose;
        QLabel* nameCaption;
        QLabel* identifierCaption;
        QPushButton* clear;
        QLineEdit* nameBox;
        QLineEdit* identifierBox;

        // The nine controls on the tab, in this order, without the page that holds them.
        QList<QWidget*> controls() const
        {
            return {captionLabel,      target, marker,  choose,       nameCaption,
                    identifierCaption, clear,  nameBox, identifierBox};
        }
    };

private:
    // findChild searches every descendant and matches only an object castable to T, so a control
    // with the right name but another class counts as missing.
    template <typename T> T* find(const QString& name) const
    {
        T* found = m_window.findChild<T*>(name);
        if (!found)
            qFatal("the main window has no control named %s", qPrintable(name));
        return found;
    }

    // Declared before every field that calls find in its initializer. Members are initialized in
    // declaration order, so moving this below them would make find read a reference not yet bound.
    const QWidget& m_window;

public:
    QLabel* rootCaption = find<QLabel>("rootCaption");
    QLabel* rootLabel = find<QLabel>("rootLabel");

    QCheckBox* autoplaySwitch = find<QCheckBox>("autoplaySwitch");
    QGroupBox* autoplaySection = find<QGroupBox>("autoplaySection");
    QLabel* autoplayCaption = find<QLabel>("autoplayCaption");
    QLabel* autoplayTarget = find<QLabel>("autoplayTarget");
    QLabel* autoplayFolderMarker = find<QLabel>("autoplayFolderMarker");
    QPushButton* autoplayClearButton = find<QPushButton>("autoplayClearButton");
    QPushButton* autoplayChooseButton = find<QPushButton>("autoplayChooseButton");

    QCheckBox* iconSwitch = find<QCheckBox>("iconSwitch");
    QGroupBox* iconSection = find<QGroupBox>("iconSection");
    QLabel* iconCaption = find<QLabel>("iconCaption");
    QLabel* iconFileLabel = find<QLabel>("iconFileLabel");
    QGroupBox* iconFrame = find<QGroupBox>("iconFrame");
    QLabel* iconPicture = find<QLabel>("iconPicture");
    QLabel* iconIndexCaption = find<QLabel>("iconIndexCaption");
    QLabel* iconIndexLabel = find<QLabel>("iconIndexLabel");
    QPushButton* iconClearButton = find<QPushButton>("iconClearButton");
    QPushButton* iconChooseButton = find<QPushButton>("iconChooseButton");

    QCheckBox* shortcutSwitch = find<QCheckBox>("shortcutSwitch");
    QGroupBox* shortcutSection = find<QGroupBox>("shortcutSection");
    QPushButton* shortcutClearButton = find<QPushButton>("shortcutClearButton");
    ui::FixedWidthTabs* shortcutTabs = find<ui::FixedWidthTabs>("shortcutTabs");
    // Value-initialized to null pointers here and filled in the constructor body.
    std::array<Entry, 5> entries{};

    QPushButton* backButton = find<QPushButton>("backButton");
    QPushButton* allClearButton = find<QPushButton>("allClearButton");
    QPushButton* previewButton = find<QPushButton>("previewButton");
    QPushButton* writeButton = find<QPushButton>("writeButton");
    QPushButton* quitButton = find<QPushButton>("quitButton");

    // findChild works on any QObject below the window, so menu items and separators, being
    // QActions, are found the same way as widgets.
    QAction* backMenuItem = find<QAction>("backMenuItem");
    QAction* previewMenuItem = find<QAction>("previewMenuItem");
    QAction* writeMenuItem = find<QAction>("writeMenuItem");
    QAction* readMenuItem = find<QAction>("readMenuItem");
    QAction* checkDiscSeparator = find<QAction>("checkDiscSeparator");
    QAction* checkDiscMenuItem = find<QAction>("checkDiscMenuItem");
    QAction* makeImageMenuItem = find<QAction>("makeImageMenuItem");
    QAction* burnDiscMenuItem = find<QAction>("burnDiscMenuItem");
    QAction* shortcutClearMenuItem = find<QAction>("shortcutClearMenuItem");
    QAction* allClearMenuItem = find<QAction>("allClearMenuItem");
    QAction* quitMenuItem = find<QAction>("quitMenuItem");
    QAction* helpMenuItem = find<QAction>("helpMenuItem");
    QAction* helpMenuSeparator = find<QAction>("helpMenuSeparator");
    QAction* aboutMenuItem = find<QAction>("aboutMenuItem");
};

// A new set of lookups on each call, reflecting the window's children as they are now.
inline MainWindowControls controlsOf(const MainWindow& window) { return MainWindowControls(window); }
