/*
 * Drives the web update window over one network transfer at a time. ShowWebUpdate fetches the
 * update page, and PageArrived parses it and enables Download when a newer version is offered.
 * StartDownload streams the setup file into a QSaveFile, and DownloadArrived commits it and then
 * fetches the signature beside it. AfterDownload verifies that signature and lets
 * PlanAfterDownload choose between stopping, offering installation, or running the file and
 * requesting exit. transfer_ names the only reply whose signals count, and DropTransfers aborts it
 * and discards any unfinished file and body. The two buttons change meaning with closeAction_ and
 * downloadAction_, so each one's text is set together with its field.
 */
#include "gui/update/UpdateWindow.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>
#include <utility>

#include "base/AtomicFile.h"
#include "base/ScaleSize.h"
#include "gui/common/WidgetHelpers.h"
#include "gui/update/UpdateNetwork.h"
#include "lang/Captions.h"
#include "lang/Texts.h"
#include "update/DownloadFile.h"
#include "update/Signature.h"
#include "update/Version.h"

namespace tz {
namespace {

// The update page and the signature are small; anything larger is not what the server should
// send.
constexpr qint64 kMaxPageBytes = qint64{1} << 20;
constexpr qint64 kMaxSignatureBytes = qint64{64} << 10;

// Interface text for `n`, converted from UTF-8 for Qt widgets.
QString Text(TextId n) {
    return FromUtf8(InterfaceText(n));
}

// Values can be selected with the mouse but not edited.
QLabel* ValueLabel(const char* name) {
    QLabel* label = MakeLabel(name, QString());
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

// The window stays on top and has only a title bar with a close button; the access manager is a
// child of the window and is deleted with it.
UpdateWindow::UpdateWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      network_(new QNetworkAccessManager(this)) {
    setObjectName("Form6");
    setWindowTitle("Tessarin Zudi Web-Update");
    // Default starter; the started program keeps running on its own after this process ends.
    StartProgram = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    // Must come before the plain-text loop below: findChildren only reaches labels that already
    // exist, found recursively through the panel they are laid out in.
    BuildControls();
    // Captions come from language files and values from the update page: shown as they are,
    // never as markup (a label takes text that looks like markup as rich text, and loads the
    // pictures it names).
    for (QLabel* label : findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    // Sets captions and button texts; the buttons follow closeAction_ and downloadAction_, which
    // still hold their defaults here.
    ApplyWindowTexts();
    // FormCreate: nothing known yet but the installed version.
    for (QLabel* label : {productLabel_, fileLabel_, offeredLabel_, changesLabel_, statusLabel_})
        label->clear();
    // kInstalledVersion is read as Latin-1, unlike the UTF-8 interface texts.
    installedLabel_->setText(QString::fromLatin1(kInstalledVersion));
    instructionLabel_->setText(Text(TextId::PressCheckForUpdate));
}

// Aborts a reply still under way and discards an uncommitted download before the widgets are
// destroyed.
UpdateWindow::~UpdateWindow() {
    DropTransfers();
}

// Each control gets a fixed object name; the five caption and value pairs form a two-column grid
// above the status, instruction, progress and buttons.
void UpdateWindow::BuildControls() {
    productCaption_ = MakeLabel("ProdLbl", QString());
    fileCaption_ = MakeLabel("FileLbl", QString());
    installedCaption_ = MakeLabel("OldLbl", QString());
    offeredCaption_ = MakeLabel("NewLbl", QString());
    changesCaption_ = MakeLabel("ChangeLbl", QString());
    productLabel_ = ValueLabel("W1Lbl");
    fileLabel_ = ValueLabel("W2Lbl");
    installedLabel_ = ValueLabel("W3Lbl");
    offeredLabel_ = ValueLabel("W4Lbl");
    changesLabel_ = ValueLabel("W5Lbl");
    changesLabel_->setWordWrap(true);
    changesLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    statusLabel_ = MakeLabel("StatLbl", QString(), true);
    statusLabel_->setWordWrap(true);
    instructionLabel_ = MakeLabel("DownLbl", QString());
    instructionLabel_->setWordWrap(true);
    progressBar_ = Named(new QProgressBar, "ProgBar");
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    downloadButton_ = Named(new QPushButton, "DownBtn");
    downloadButton_->setEnabled(false);
    closeButton_ = Named(new QPushButton, "CloseBtn");
    autoInstallBox_ = Named(new QCheckBox, "CBAutoInstall");

    auto* panel = Named(new QWidget(this), "UpdatePanel");
    auto* values = new QGridLayout;
    values->setHorizontalSpacing(ScaleSize(12));
    const std::pair<QLabel*, QLabel*> rows[] = {{productCaption_, productLabel_},
                                                {fileCaption_, fileLabel_},
                                                {installedCaption_, installedLabel_},
                                                {offeredCaption_, offeredLabel_},
                                                {changesCaption_, changesLabel_}};
    // 5 is the number of entries in `rows`.
    for (int row = 0; row < 5; ++row) {
        values->addWidget(rows[row].first, row, 0, Qt::AlignLeft | Qt::AlignTop);
        values->addWidget(rows[row].second, row, 1);
    }
    values->setColumnStretch(1, 1);
    // Row 4 holds the changes, the only row that takes spare height.
    values->setRowStretch(4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(downloadButton_);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(ScaleSize(16), ScaleSize(14), ScaleSize(16), ScaleSize(12));
    layout->addLayout(values, 1);
    layout->addWidget(statusLabel_);
    layout->addWidget(instructionLabel_);
    layout->addWidget(progressBar_);
    layout->addWidget(autoInstallBox_);
    layout->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    setFixedSize(ScaleSize(537), ScaleSize(361));

    // One button, two commands: downloadAction_ decides, and SetDownloadAction sets it together
    // with the button's text.
    connect(downloadButton_, &QPushButton::clicked, this, [this] {
        if (downloadAction_ == DownloadAction::Install)
            InstallUpdate();
        else
            StartDownload();
    });
    // During a download Close cancels it; otherwise it only hides the window, which keeps its
    // state and any transfer's results.
    connect(closeButton_, &QPushButton::clicked, this, [this] {
        if (closeAction_ == CloseAction::CancelDownload)
            CancelDownload();
        else
            hide();
    });
}

// Run again on each ShowWebUpdate, so every text is read afresh whenever the window is shown.
void UpdateWindow::ApplyWindowTexts() {
    setWindowTitle(Text(TextId::WebUpdateTitle));
    const std::pair<QLabel*, TextId> captions[] = {{productCaption_, TextId::ProductName},
                                                   {fileCaption_, TextId::DownloadFileName},
                                                   {installedCaption_, TextId::YourVersion},
                                                   {offeredCaption_, TextId::VersionOnWeb},
                                                   {changesCaption_, TextId::MajorChanges}};
    for (const auto& [label, n] : captions)
        label->setText(FromUtf8(ColonCaption(InterfaceText(n))));
    autoInstallBox_->setText(Text(TextId::InstallAfterDownloadBox));
    SetCloseAction(closeAction_);
    // The download button keeps its current action; only its text is read again.
    SetDownloadAction(downloadAction_, downloadAction_ == DownloadAction::Install
                                           ? TextId::InstallUpdate
                                           : TextId::Download);
}

void UpdateWindow::ShowLines(const UpdateLines& lines) {
    statusLabel_->setText(FromUtf8(lines.Status));
    instructionLabel_->setText(FromUtf8(lines.Instruction));
}

void UpdateWindow::SetCloseAction(CloseAction action) {
    closeAction_ = action;
    closeButton_->setText(
        Text(action == CloseAction::Close ? TextId::Close : TextId::UpdateCancel));
}

void UpdateWindow::SetDownloadAction(DownloadAction action, TextId text) {
    downloadAction_ = action;
    downloadButton_->setText(Text(text));
}

void UpdateWindow::ResetProgress() {
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
}

// std::exchange clears transfer_ before abort, so the finished signal that abort emits finds the
// reply no longer current and is ignored.
void UpdateWindow::DropTransfers() {
    if (QNetworkReply* reply = std::exchange(transfer_, nullptr)) {
        reply->abort();
        reply->deleteLater();
    }
    file_.reset();  // an unfinished download never reaches the download path
    body_.clear();
}

// ---- Checking -----------------------------------------------------------------------------------

void UpdateWindow::ShowWebUpdate(const UpdateSettings& settings, const std::string& desktopFolder,
                                 const QWidget* mainWindow) {
    // Stops any check or download first, so an earlier reply can no longer change the labels.
    DropTransfers();
    settings_ = settings;
    desktopFolder_ = desktopFolder;
    ApplyWindowTexts();
    // Centred only when it was not visible, so a window already open keeps its place.
    if (!isVisible() && mainWindow)
        move(mainWindow->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    ResetProgress();
    ShowLines(CheckingLines());
    SetCloseAction(CloseAction::Close);
    SetDownloadAction(DownloadAction::Download, TextId::Download);
    // Stays disabled until PageArrived finds an update offered.
    downloadButton_->setEnabled(false);
    CheckForUpdate();
}

void UpdateWindow::CheckForUpdate() {
    const std::string address = UpdatePageAddress(settings_.Server);
    if (address.empty()) {  // no update server: nothing can be received
        AfterGetInfo({}, MessageText(Message::NoUpdateServer));
        return;
    }
    // Both slots capture `reply` and compare it with transfer_, since a later ShowWebUpdate or
    // download may replace the transfer while this reply still reports.
    QNetworkReply* reply = transfer_ = GetUpdateAddress(*network_, address);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        // Reading as data arrives lets the size cap abort an oversized page early.
        if (reply == transfer_) ReadLimited(reply, body_, kMaxPageBytes);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { PageArrived(reply); });
}

// deleteLater comes first, so even a stale reply that is ignored is freed.
void UpdateWindow::PageArrived(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply != transfer_) return;
    transfer_ = nullptr;
    UpdateInfo info;
    std::string failure;
    if (!Succeeded(reply)) {
        failure = FailureOf(reply).toStdString();
    } else if (!ReadLimited(reply, body_, kMaxPageBytes)) {
        failure = "the update page is larger than an update page can be";
    } else {
        info = ParseUpdatePage(std::string_view(body_.constData(), body_.size()));
    }
    body_.clear();
    // Runs on failure too, filling the labels from an empty UpdateInfo and the reason.
    AfterGetInfo(info, failure);
    // UpdateOffered compares the page's version with kInstalledVersion; only then is Download
    // enabled.
    if (UpdateOffered(info, kInstalledVersion)) UpdateAvailable();
}

void UpdateWindow::AfterGetInfo(const UpdateInfo& info, const std::string& failure) {
    // StartDownload later downloads from info_, so even an empty result replaces it.
    info_ = info;
    const UpdateInfoLabels labels = AfterGetInfoLabels(info, kInstalledVersion, failure);
    ResetProgress();
    ShowLines(labels.Lines);
    productLabel_->setText(FromUtf8(labels.Product));
    fileLabel_->setText(FromUtf8(labels.FileName));
    installedLabel_->setText(FromUtf8(labels.Installed));
    offeredLabel_->setText(FromUtf8(labels.Offered));
    changesLabel_->setText(FromUtf8(labels.Changes));
}

// show() again brings back a window that was hidden while the check ran.
void UpdateWindow::UpdateAvailable() {
    ShowLines(UpdateAvailableLines());
    downloadButton_->setEnabled(true);
    show();
}

// ---- Downloading --------------------------------------------------------------------------------

void UpdateWindow::StartDownload() {
    // Clears any earlier transfer and uncommitted file before a new file is opened at the download
    // path.
    DropTransfers();
    // The box's state at the start is remembered; PlanAfterDownload also gets its state at the
    // end, so the two can differ.
    autoInstallChosen_ = autoInstallBox_->isChecked();
    std::string path;
    // PrepareDownload gives the path from info_ and desktopFolder_; on failure its message becomes
    // the status text and nothing is fetched.
    if (const Status status = PrepareDownload(info_, desktopFolder_, path); !status) {
        DownloadStopped(FromUtf8(status.message()));
        return;
    }
    downloadPath_ = path;
    // QSaveFile writes to a temporary file; the path receives the data only on commit.
    file_ = std::make_unique<QSaveFile>(FromUtf8(path));
    if (!file_->open(QIODevice::WriteOnly)) {
        const QString failure = file_->errorString();
        file_.reset();
        DownloadStopped(failure);
        return;
    }
    received_ = 0;
    writeFailure_.clear();
    SetCloseAction(CloseAction::CancelDownload);
    downloadButton_->setEnabled(false);
    BeforeDownload(path);

    QNetworkReply* reply = transfer_ = GetUpdateAddress(*network_, info_.Download);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        // The body of a non-2xx answer is left unread and never reaches the file.
        if (reply != transfer_ || !SuccessStatus(reply)) return;
        const QByteArray data = reply->readAll();
        // A short write aborts the transfer; the reason kept in writeFailure_ then takes
        // precedence over the abort's own error in DownloadArrived.
        if (file_->write(data) != data.size()) {
            writeFailure_ = file_->errorString();
            reply->abort();
            return;
        }
        received_ += data.size();
        // Without a Content-Length header the total is 0; DownloadProgress decides how the bar
        // shows that.
        Download(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(), received_);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { DownloadArrived(reply); });
}

void UpdateWindow::BeforeDownload(const std::string& fileName) {
    ShowLines(BeforeDownloadLines(fileName));
}

void UpdateWindow::Download(qint64 total, qint64 downloaded) {
    const ProgressBarValues values = DownloadProgress(total, downloaded);
    progressBar_->setRange(0, values.Maximum);
    progressBar_->setValue(values.Value);
}

void UpdateWindow::DownloadArrived(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply != transfer_) return;
    transfer_ = nullptr;
    // The first failure found is reported, in this order: write error, then network or HTTP error,
    // then commit. Commit is only tried when the first two found nothing.
    QString failure = writeFailure_;
    if (failure.isEmpty() && !Succeeded(reply)) failure = FailureOf(reply);
    if (failure.isEmpty() && !file_->commit()) failure = file_->errorString();
    // Resetting after a failed or skipped commit discards the temporary file.
    file_.reset();
    if (!failure.isEmpty()) {
        AfterDownload(false, failure);
        return;
    }
    // The signature beside the file decides whether it may be run.
    reply = transfer_ = GetUpdateAddress(*network_, SignatureAddress(info_.Download));
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (reply == transfer_) ReadLimited(reply, body_, kMaxSignatureBytes);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { SignatureArrived(reply); });
}

void UpdateWindow::SignatureArrived(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply != transfer_) return;
    transfer_ = nullptr;
    // Without a stored signature the file is kept but never run.
    if (Succeeded(reply) && ReadLimited(reply, body_, kMaxSignatureBytes))
        WriteFileAtomically(SignaturePathFor(downloadPath_),
                            std::string_view(body_.constData(), body_.size()));
    body_.clear();
    // The download counts as complete whether or not a signature was stored; the verification in
    // AfterDownload decides what may follow.
    AfterDownload(true, QString());
}

void UpdateWindow::AfterDownload(bool complete, const QString& failure) {
    FinishedDownload download;
    download.ReceivedBytes = received_;
    download.Complete = complete;
    // Only a complete file is verified, using the public key from the update settings.
    if (complete)
        download.Verification = VerifyDownloadSignature(
            downloadPath_, SignaturePathFor(downloadPath_), settings_.PublicKey);
    const AfterDownloadPlan plan =
        PlanAfterDownload(download, autoInstallChosen_, autoInstallBox_->isChecked());
    switch (plan.Action) {
        case AfterDownloadAction::None:
        case AfterDownloadAction::Stopped:
            // The transfer is over either way; the user may start it again.
            DownloadStopped(failure);
            return;
        case AfterDownloadAction::RunAndExit:
            ShowLines(plan.Lines);
            SetDownloadAction(DownloadAction::Download, *plan.DownBtnText);
            RunAndExit();
            return;
        case AfterDownloadAction::OfferInstall:
            ShowLines(plan.Lines);
            SetCloseAction(CloseAction::Close);
            SetDownloadAction(DownloadAction::Install, *plan.DownBtnText);
            downloadButton_->setEnabled(true);
            return;
    }
}

void UpdateWindow::DownloadStopped(const QString& failure) {
    // Forgets the auto-install choice; the next StartDownload reads the box again.
    autoInstallChosen_ = false;
    ShowLines(CancelledLines());
    // Replaces the status from CancelledLines with the failure; an empty failure, as from
    // CancelDownload, leaves the status empty.
    statusLabel_->setText(failure);
    SetCloseAction(CloseAction::Close);
    SetDownloadAction(DownloadAction::Download, TextId::Download);
    downloadButton_->setEnabled(true);
    ResetProgress();
}

void UpdateWindow::RunAndExit() {
    const QString path = FromUtf8(downloadPath_);
    // Adds execute permission for the owner and user so the setup file can be started.
    QFile::setPermissions(path,
                          QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    QStringList arguments;
    for (const std::string& argument : RunArguments(info_.RunParameters))
        arguments << FromUtf8(argument);
    // Exit is requested only once the program has started.
    if (StartProgram && StartProgram(path, arguments)) {
        emit ExitRequested();
        return;
    }
    // Not started: the program stays open and the file is kept for the user.
    SetCloseAction(CloseAction::Close);
    SetDownloadAction(DownloadAction::Install, TextId::InstallUpdate);
    downloadButton_->setEnabled(true);
}

// Aborting first makes DownloadArrived ignore the aborted reply, so only this cancellation is
// shown.
void UpdateWindow::CancelDownload() {
    DropTransfers();
    DownloadStopped(QString());
}

// Only emits ExitRequested; this window starts nothing here.
void UpdateWindow::InstallUpdate() {
    emit ExitRequested();
}

}  // namespace tz
