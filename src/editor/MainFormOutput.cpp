// MainForm's output commands: the preview and the write.
#include "editor/MainForm.h"

void MainForm::Command2_Click() {}

void MainForm::Command16_Click() {}
