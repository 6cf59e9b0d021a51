// Build tool: turns the HTML user guide into the PDF help document that is installed beside the
// program. Usage: tz_make_help_pdf GUIDE.html OUTPUT.pdf
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>
#include <cstdio>

namespace {

constexpr int kResolution = 300;
constexpr double kMarginMillimetres = 18;

bool ReadGuide(const QString& path, QString& html) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    html = QString::fromUtf8(file.readAll());
    return true;
}

// Lays the guide out on A4 pages (numbered by QTextDocument) and writes the PDF whole or not at
// all.
bool WritePdf(const QString& html, const QString& baseFolder, const QString& output) {
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QPdfWriter writer(&file);
    writer.setTitle(QStringLiteral("Tessarin Zudi Help"));
    writer.setCreator(QStringLiteral("Tessarin Zudi"));
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
        QPageLayout::Millimeter));
    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(baseFolder + "/"));
    document.setHtml(html);
    document.print(&writer);
    return file.commit();
}

}  // namespace

int main(int argc, char* argv[]) {
    // A build step needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: tz_make_help_pdf GUIDE.html OUTPUT.pdf\n");
        return 1;
    }
    QString html;
    if (!ReadGuide(arguments[1], html)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(arguments[1]));
        return 2;
    }
    if (!WritePdf(html, QFileInfo(arguments[1]).absolutePath(), arguments[2])) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments[2]));
        return 4;
    }
    return 0;
}
