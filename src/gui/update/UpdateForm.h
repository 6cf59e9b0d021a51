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

struct Workspace;

// The web update window: checks the update server for a newer version, shows what it offers and
// downloads the setup file with its signature on request; a verified download may be run, and
// the program then ends.
class TForm6 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm6(QWidget* parent = nullptr);
    ~TForm6() override;

    // The main window's "Web updates": shows the window (centred on `mainWindow` when it was
    // hidden) and checks the update server named in `work`'s settings. A download still running
    // is stopped first.
    void ShowWebUpdate(const Workspace& work, const QWidget* mainWindow);

    // The main window's Exit command; set by the main window.
    std::function<void()> OnExit;
    // Starts the downloaded program on its own; returns false when it could not be started.
    // QProcess::startDetached unless replaced (tests).
    std::function<bool(const QString& program, const QStringList& arguments)> StartProgram;

  private:
    enum class CloseAction { Close, CancelDownload };
    enum class DownAction { Download, Install };

    void BuildControls();
    void ApplyWindowTexts();
    void ShowLines(const UpdateLines& lines);
    void SetCloseAction(CloseAction action);
    void SetDownAction(DownAction action, int text);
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
    void ExitForm6();
    void DropTransfers();

    QNetworkAccessManager* network_ = nullptr;
    QLabel* prodLbl_ = nullptr;
    QLabel* fileLbl_ = nullptr;
    QLabel* oldLbl_ = nullptr;
    QLabel* newLbl_ = nullptr;
    QLabel* changeLbl_ = nullptr;
    QLabel* w1Lbl_ = nullptr;  // product name
    QLabel* w2Lbl_ = nullptr;  // download file name
    QLabel* w3Lbl_ = nullptr;  // installed version
    QLabel* w4Lbl_ = nullptr;  // version on the web
    QLabel* w5Lbl_ = nullptr;  // major changes
    QLabel* statLbl_ = nullptr;
    QLabel* downLbl_ = nullptr;
    QProgressBar* progBar_ = nullptr;
    QPushButton* downBtn_ = nullptr;
    QPushButton* closeBtn_ = nullptr;
    QCheckBox* cbAutoInstall_ = nullptr;
    CloseAction closeAction_ = CloseAction::Close;
    DownAction downAction_ = DownAction::Download;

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
