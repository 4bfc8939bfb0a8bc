// MainForm's choose buttons: they open the file chooser for one entry.
#include "editor/MainForm.h"

void MainForm::OpenFilter() {}

void MainForm::Command1_Click() {}

void MainForm::Command3_Click() {}

void MainForm::chooseShortcutTarget(int) {}
