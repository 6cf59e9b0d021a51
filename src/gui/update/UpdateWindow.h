#pragma once

#include <QByteArray>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "update/UpdateAddress.h"
#include "update/UpdatePage.h"
#include "update/UpdateSteps.h"

class QCheckBox;
class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QPushButton;
class QSaveFile;

namespace tz {

// The web update window: checks the update server for a newer version, shows what it offers and
// downloads the setup file with its signature on request; a verified download may be run, and
// the program then ends.
class UpdateWindow : public QWidget {
    Q_OBJECT

  public:
    explicit UpdateWindow(QWidget* parent = nullptr);
    ~UpdateWindow() override;

    // The main window's "Web updates": shows the window (centred on `mainWindow` when it was
    // hidden) and checks the update server of `settings`; downloads go to `desktopFolder`. A
    // download still running is stopped first.
    void ShowWebUpdate(const UpdateSettings& settings, const std::string& desktopFolder,
                       const QWidget* mainWindow);

    // Starts the downloaded program on its own; returns false when it could not be started.
    // QProcess::startDetached unless replaced (tests).
    std::function<bool(const QString& program, const QStringList& arguments)> StartProgram;

  signals:
    // The update is to be installed, or its setup program runs: the program ends.
    void ExitRequested();

  private:
    enum class CloseAction { Close, CancelDownload };
    enum class DownloadAction { Download, Install };

    void BuildControls();
    void ApplyWindowTexts();
    void ShowLines(const UpdateLines& lines);
    void SetCloseAction(CloseAction action);
    void SetDownloadAction(DownloadAction action, TextId text);
    void ResetProgress();

    void CheckForUpdate();
    void PageArrived(QNetworkReply* reply);
    // The labels for the page read, or for the reason (`failure`) why none was.
    void AfterGetInfo(const UpdateInfo& info, const std::string& failure);
    void UpdateAvailable();
    void StartDownload();
    void BeforeDownload(const std::string& fileName);
    void Download(qint64 total, qint64 downloaded);
    void DownloadArrived(QNetworkReply* reply);
    void SignatureArrived(QNetworkReply* reply);
    void AfterDownload(bool complete, const QString& failure);
    void DownloadStopped(const QString& failure);
    void RunAndExit();
    void CancelDownload();
    void InstallUpdate();
    void DropTransfers();

    QNetworkAccessManager* network_ = nullptr;
    QLabel* productCaption_ = nullptr;
    QLabel* fileCaption_ = nullptr;
    QLabel* installedCaption_ = nullptr;
    QLabel* offeredCaption_ = nullptr;
    QLabel* changesCaption_ = nullptr;
    QLabel* productLabel_ = nullptr;    // product name
    QLabel* fileLabel_ = nullptr;       // download file name
    QLabel* installedLabel_ = nullptr;  // installed version
    QLabel* offeredLabel_ = nullptr;    // version on the web
    QLabel* changesLabel_ = nullptr;    // major changes
    QLabel* statusLabel_ = nullptr;
    QLabel* instructionLabel_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QPushButton* downloadButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QCheckBox* autoInstallBox_ = nullptr;
    CloseAction closeAction_ = CloseAction::Close;
    DownloadAction downloadAction_ = DownloadAction::Download;

    UpdateSettings settings_;
    std::string desktopFolder_;
    UpdateInfo info_;
    bool autoInstallChosen_ = false;  // AutoInstallChosen
    std::string downloadPath_;        // DownloadPath

    // The transfer under way (page, file or signature); replies of earlier transfers that still
    // report are ignored.
    QNetworkReply* transfer_ = nullptr;
    QByteArray body_;                  // the page or the signature as it arrives
    std::unique_ptr<QSaveFile> file_;  // the download, renamed into place once complete
    qint64 received_ = 0;
    QString writeFailure_;
};

}  // namespace tz
