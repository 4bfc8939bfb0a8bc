#pragma once

#include "ui/Form.h"

#include <array>
#include <optional>

class QLabel;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ui {
class FittedLabel;
class PictureBox;
} // namespace ui

// The icon index chooser: up to 16 icons of one program file in a grid of four by four.
class IconIndexChooser : public ui::Form {
    Q_OBJECT

public:
    // Shows the chooser for programFile, modal, with the icon highlighted (the one chosen
    // before); the index of the icon accepted, or nothing when the user cancelled.
    static std::optional<int> choose(const QString& programFile, int highlighted);

    explicit IconIndexChooser(const QString& programFile, int highlighted = 0);

Q_SIGNALS:
    void accepted(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void iconClicked(int index);
    void accept();
    // Moves the focus to the icon; Tab comes back to it from the other controls.
    void highlight(int index);

    QString m_programFile;
    int m_shownIcons = 0;

    QLabel* programCaption;
    QLineEdit* programPathBox;
    QPushButton* decideButton; // "決定"
    QPushButton* cancelButton; // "キャンセル"
    QGroupBox* iconsFrame;
    std::array<ui::PictureBox*, 16> icons;
    QGroupBox* chosenFrame;
    QLabel* chosenPicture;
    QLabel* chosenIndexCaption;
    ui::FittedLabel* chosenIndexLabel;
    QLabel* countCaption;
    ui::FittedLabel* countLabel;
};
