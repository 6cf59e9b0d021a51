#pragma once

#include <QString>

class QWidget;

namespace tz {

// File dialogs large enough to show their columns whole. `start` is a folder, or a file whose
// folder opens with the file selected. Both give an empty name when the user cancels.

// An existing file to open.
QString ChooseFileToOpen(QWidget* parent, const QString& caption, const QString& start,
                         const QString& filter);

// A file to save to; the dialog asks before an existing file is replaced.
QString ChooseFileToSave(QWidget* parent, const QString& caption, const QString& start,
                         const QString& filter);

}  // namespace tz
