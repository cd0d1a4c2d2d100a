// The print preview opened on the main window's board and slip.
#pragma once

class QWidget;

// Shows `FormStampa` modally, owned by `proprietario`, on the loaded main window's board and
// slip; nothing when the main window is not loaded.
void Apri_FormStampa(QWidget* proprietario);
