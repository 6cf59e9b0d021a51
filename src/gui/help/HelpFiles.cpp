/*
 * Returns the document's file unless it is compiled help that does not exist; then the same folder
 * and base name with .html, e.g. Guide.chm gives Guide.html.
 */
#include "gui/help/HelpFiles.h"

#include <QFileInfo>

namespace tz {

QString HelpFileToOpen(const std::string& programFolder, HelpDocument document) {
    const QString file = QString::fromStdString(HelpDocumentFile(programFolder, document));
    if (document != HelpDocument::Chm || QFileInfo::exists(file)) return file;
    const QFileInfo chm(file);
    return chm.path() + "/" + chm.completeBaseName() + ".html";
}

}  // namespace tz
