/*
 * Both public functions call Choose, and only the accept mode differs between them. Choose sets up
 * a QFileDialog and points it at the start folder or file. It then enlarges the dialog, widens its
 * name column and runs it modally. It returns the first chosen path, or an empty string.
 */
#include "gui/common/FileChooser.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>

#include "base/ScaleSize.h"

namespace tz {
namespace {

QString Choose(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
               QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setAcceptMode(mode);
    // Open mode accepts only a file that already exists; save mode keeps the dialog's default file
    // mode.
    if (mode == QFileDialog::AcceptOpen) dialog.setFileMode(QFileDialog::ExistingFile);
    const QFileInfo shown(start);
    // An empty start skips both branches and leaves the dialog's own starting folder.
    if (shown.isDir()) {
        dialog.setDirectory(shown.absoluteFilePath());
    } else if (!start.isEmpty()) {
        dialog.setDirectory(shown.absolutePath());
        dialog.selectFile(shown.fileName());
    }
    // The widget dialog opens small, cutting its columns off; a native one ignores this.
    dialog.resize(ScaleSize(860), ScaleSize(540));
    dialog.setViewMode(QFileDialog::Detail);
    // Stretching column 0 gives the name column the spare width.
    for (QTreeView* list : dialog.findChildren<QTreeView*>())
        list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace

QString ChooseFileToOpen(QWidget* parent, const QString& caption, const QString& start,
                         const QString& filter) {
    return Choose(parent, caption, start, filter, QFileDialog::AcceptOpen);
}

QString ChooseFileToSave(QWidget* parent, const QString& caption, const QString& start,
                         const QString& filter) {
    return Choose(parent, caption, start, filter, QFileDialog::AcceptSave);
}

}  // namespace tz
