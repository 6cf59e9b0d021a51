/*
 * Runs the web-update window: it fetches the update page, shows what it offers, downloads the file
 * and its signature, and then runs the file or offers to install it. ShowWebUpdate starts the
 * chain, and each network step is a QNetworkReply held in transfer_. Every finished handler
 * returns early for a reply that is no longer transfer_, so DropTransfers abandons a step just by
 * clearing that pointer; it is called on a new start, on cancel and on destruction. Page and
 * signature bytes collect in body_ under size caps, and the download goes into a QSaveFile that is
 * committed only when nothing failed. What the two buttons do depends on downAction_ and
 * closeAction_, which SetDownAction and SetCloseAction change together with the captions.
 */
#include "gui/update/UpdateForm.h"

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
#include "workspace/Workspace.h"

namespace tz {
namespace {

// The update page and the signature are small; anything larger is not what the server should
// send.
constexpr qint64 kMaxPageBytes = qint64{1} << 20;
// 64 << 10 is 65536 bytes, against 1 << 20 = 1048576 for the page; ReadLimited gets these as the
// caps for body_.
constexpr qint64 kMaxSignatureBytes = qint64{64} << 10;

QString Text(int n) {
    return FromUtf8(InterfaceText(n));
}

// The values are selectable with the mouse so they can be copied. They stay empty until
// AfterGetInfo fills them.
QLabel* ValueLabel(const char* name) {
    QLabel* label = MakeLabel(name, QString());
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

// CustomizeWindowHint with only the title and close hints drops the other title-bar buttons, and
// the window stays on top. network_ is a child of the window, so it is deleted with it.
TForm6::TForm6(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      network_(new QNetworkAccessManager(this)) {
    setObjectName("Form6");
    setWindowTitle("Tessarin Zudi Web-Update");
    // The program is started detached, so it keeps running after OnExit ends this one. The
    // callable can be replaced; RunAndExit tests it for emptiness.
    StartProgram = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    BuildControls();
    // Captions come from language files and values from the update page: shown as they are,
    // never as markup (a label takes text that looks like markup as rich text, and loads the
    // pictures it names).
    for (QLabel* label : findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    // Captions are applied first; the value labels are cleared afterwards, leaving only the
    // installed version and text 124.
    ApplyWindowTexts();
    // FormCreate: nothing known yet but the installed version.
    for (QLabel* label : {w1Lbl_, w2Lbl_, w4Lbl_, w5Lbl_, statLbl_})
        label->clear();
    w3Lbl_->setText(QString::fromLatin1(kInstalledVersion));
    downLbl_->setText(Text(124));
}

TForm6::~TForm6() {
    DropTransfers();
}

// The five caption/value pairs share one grid. Row 4, the change list, takes the spare height, and
// column 1 the spare width. The window has a fixed, scaled size.
void TForm6::BuildControls() {
    prodLbl_ = MakeLabel("ProdLbl", QString());
    fileLbl_ = MakeLabel("FileLbl", QString());
    oldLbl_ = MakeLabel("OldLbl", QString());
    newLbl_ = MakeLabel("NewLbl", QString());
    changeLbl_ = MakeLabel("ChangeLbl", QString());
    w1Lbl_ = ValueLabel("W1Lbl");
    w2Lbl_ = ValueLabel("W2Lbl");
    w3Lbl_ = ValueLabel("W3Lbl");
    w4Lbl_ = ValueLabel("W4Lbl");
    w5Lbl_ = ValueLabel("W5Lbl");
    w5Lbl_->setWordWrap(true);
    w5Lbl_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    statLbl_ = MakeLabel("StatLbl", QString(), true);
    statLbl_->setWordWrap(true);
    downLbl_ = MakeLabel("DownLbl", QString());
    downLbl_->setWordWrap(true);
    progBar_ = Named(new QProgressBar, "ProgBar");
    progBar_->setRange(0, 100);
    progBar_->setValue(0);
    downBtn_ = Named(new QPushButton, "DownBtn");
    downBtn_->setEnabled(false);
    closeBtn_ = Named(new QPushButton, "CloseBtn");
    cbAutoInstall_ = Named(new QCheckBox, "CBAutoInstall");

    auto* panel = Named(new QWidget(this), "UpdatePanel");
    auto* values = new QGridLayout;
    values->setHorizontalSpacing(ScaleSize(12));
    const std::pair<QLabel*, QLabel*> rows[] = {{prodLbl_, w1Lbl_},
                                                {fileLbl_, w2Lbl_},
                                                {oldLbl_, w3Lbl_},
                                                {newLbl_, w4Lbl_},
                                                {changeLbl_, w5Lbl_}};
    for (int row = 0; row < 5; ++row) {
        values->addWidget(rows[row].first, row, 0, Qt::AlignLeft | Qt::AlignTop);
        values->addWidget(rows[row].second, row, 1);
    }
    values->setColumnStretch(1, 1);
    values->setRowStretch(4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(downBtn_);
    buttons->addWidget(closeBtn_);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(ScaleSize(16), ScaleSize(14), ScaleSize(16), ScaleSize(12));
    layout->addLayout(values, 1);
    layout->addWidget(statLbl_);
    layout->addWidget(downLbl_);
    layout->addWidget(progBar_);
    layout->addWidget(cbAutoInstall_);
    layout->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    setFixedSize(ScaleSize(537), ScaleSize(361));

    // The same button downloads or installs, chosen by downAction_ at the moment of the click; the
    // close button likewise cancels or hides by closeAction_.
    connect(downBtn_, &QPushButton::clicked, this, [this] {
        if (downAction_ == DownAction::Install)
            InstallUpdate();
        else
            StartDownload();
    });
    connect(closeBtn_, &QPushButton::clicked, this, [this] {
        if (closeAction_ == CloseAction::CancelDownload)
            CancelDownload();
        else
            ExitForm6();
    });
}

// The current actions are re-applied so the button captions follow a language change: 125 while
// the down button installs, 114 otherwise.
void TForm6::ApplyWindowTexts() {
    setWindowTitle(Text(127));
    const std::pair<QLabel*, int> captions[] = {
        {prodLbl_, 109}, {fileLbl_, 110}, {oldLbl_, 111}, {newLbl_, 112}, {changeLbl_, 123}};
    for (const auto& [label, n] : captions)
        label->setText(FromUtf8(ColonCaption(InterfaceText(n))));
    cbAutoInstall_->setText(Text(122));
    SetCloseAction(closeAction_);
    SetDownAction(downAction_, downAction_ == DownAction::Install ? 125 : 114);
}

void TForm6::ShowLines(const UpdateLines& lines) {
    statLbl_->setText(FromUtf8(lines.Status));
    downLbl_->setText(FromUtf8(lines.Instruction));
}

void TForm6::SetCloseAction(CloseAction action) {
    closeAction_ = action;
    closeBtn_->setText(Text(action == CloseAction::Close ? 121 : 108));
}

void TForm6::SetDownAction(DownAction action, int text) {
    downAction_ = action;
    downBtn_->setText(Text(text));
}

void TForm6::ResetProgress() {
    progBar_->setRange(0, 100);
    progBar_->setValue(0);
}

void TForm6::DropTransfers() {
    // transfer_ is cleared before abort, so the finished handler that abort may trigger sees a
    // stale reply and returns. The reply is freed with deleteLater rather than at once, because
    // this can run inside one of its own signals.
    if (QNetworkReply* reply = std::exchange(transfer_, nullptr)) {
        reply->abort();
        reply->deleteLater();
    }
    file_.reset();  // an unfinished download never reaches the download path
    body_.clear();
}

// ---- Checking -----------------------------------------------------------------------------------

void TForm6::ShowWebUpdate(const Workspace& work, const QWidget* mainWindow) {
    // Any earlier check or download is dropped and the settings are read again. The window is
    // centred on the main window only when it is not already visible, so an open window keeps its
    // place. For example, at a scale of 1 its top-left lands 268 and 180 pixels up and left of the
    // main window's centre.
    DropTransfers();
    settings_ = ReadUpdateSettings(work);
    desktopFolder_ = work.DesktopFolder;
    ApplyWindowTexts();
    if (!isVisible() && mainWindow)
        move(mainWindow->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    ResetProgress();
    ShowLines(CheckingLines());
    SetCloseAction(CloseAction::Close);
    SetDownAction(DownAction::Download, 114);
    downBtn_->setEnabled(false);
    CheckForUpdate();
}

void TForm6::CheckForUpdate() {
    const std::string address = UpdatePageAddress(settings_.Server);
    if (address.empty()) {  // no update server: nothing can be received
        AfterGetInfo({}, MessageText(Message::NoUpdateServer));
        return;
    }
    // readyRead pulls bytes into body_ as they arrive, so the cap is checked during the transfer,
    // not only at its end.
    QNetworkReply* reply = transfer_ = GetUpdateAddress(*network_, address);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (reply == transfer_) ReadLimited(reply, body_, kMaxPageBytes);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { PageArrived(reply); });
}

// deleteLater comes first, so stale replies are freed too. The failure is chosen in order: network
// error, then size, then parse. The last ReadLimited collects the bytes left at finish, and a
// false result means the cap was crossed. On failure info stays default-built, and UpdateAvailable
// runs only when UpdateOffered judges the page's version worth offering.
void TForm6::PageArrived(QNetworkReply* reply) {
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
    AfterGetInfo(info, failure);
    if (UpdateOffered(info, kInstalledVersion)) UpdateAvailable();
}

void TForm6::AfterGetInfo(const UpdateInfo& info, const std::string& failure) {
    // info_ is what StartDownload and RunAndExit later use for the download address and run
    // parameters.
    info_ = info;
    const UpdateInfoLabels labels = AfterGetInfoLabels(info, kInstalledVersion, failure);
    ResetProgress();
    ShowLines(labels.Lines);
    w1Lbl_->setText(FromUtf8(labels.Product));
    w2Lbl_->setText(FromUtf8(labels.FileName));
    w3Lbl_->setText(FromUtf8(labels.Installed));
    w4Lbl_->setText(FromUtf8(labels.Offered));
    w5Lbl_->setText(FromUtf8(labels.Changes));
}

// Also shows the window, so a check that ends after the user closed it brings it back.
void TForm6::UpdateAvailable() {
    ShowLines(UpdateAvailableLines());
    downBtn_->setEnabled(true);
    show();
}

// ---- Downloading --------------------------------------------------------------------------------

void TForm6::StartDownload() {
    DropTransfers();
    // The auto-install choice is captured here. PlanAfterDownload gets both this value and the
    // box's state when the download ends.
    autoInstallChosen_ = cbAutoInstall_->isChecked();
    std::string path;
    if (const Status status = PrepareDownload(info_, desktopFolder_, path); !status) {
        DownloadStopped(FromUtf8(status.message()));
        return;
    }
    downloadPath_ = path;
    file_ = std::make_unique<QSaveFile>(FromUtf8(path));
    // If the file cannot be opened, nothing is fetched and the error is shown through
    // DownloadStopped.
    if (!file_->open(QIODevice::WriteOnly)) {
        const QString failure = file_->errorString();
        file_.reset();
        DownloadStopped(failure);
        return;
    }
    received_ = 0;
    writeFailure_.clear();
    SetCloseAction(CloseAction::CancelDownload);
    downBtn_->setEnabled(false);
    BeforeDownload(path);

    QNetworkReply* reply = transfer_ = GetUpdateAddress(*network_, info_.Download);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        // Data from a reply without a success status is not written, so an error page never ends
        // up in the file.
        if (reply != transfer_ || !SuccessStatus(reply)) return;
        const QByteArray data = reply->readAll();
        // A short write records its error and aborts the transfer; DownloadArrived reports
        // writeFailure_ ahead of the abort error it causes.
        if (file_->write(data) != data.size()) {
            writeFailure_ = file_->errorString();
            reply->abort();
            return;
        }
        received_ += data.size();
        Download(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(), received_);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { DownloadArrived(reply); });
}

void TForm6::BeforeDownload(const std::string& fileName) {
    ShowLines(BeforeDownloadLines(fileName));
}

void TForm6::Download(qint64 total, qint64 downloaded) {
    const ProgressBarValues values = DownloadProgress(total, downloaded);
    progBar_->setRange(0, values.Maximum);
    progBar_->setValue(values.Value);
}

// The failure is taken in order: write error, then network error, then commit. file_ is released
// either way, and an uncommitted QSaveFile leaves no file at the path. Only after a successful
// commit is the signature fetched.
void TForm6::DownloadArrived(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply != transfer_) return;
    transfer_ = nullptr;
    QString failure = writeFailure_;
    if (failure.isEmpty() && !Succeeded(reply)) failure = FailureOf(reply);
    if (failure.isEmpty() && !file_->commit()) failure = file_->errorString();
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

// A missing or oversized signature still counts as a complete download. VerifyDownloadSignature in
// AfterDownload then finds no signature file beside it.
void TForm6::SignatureArrived(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply != transfer_) return;
    transfer_ = nullptr;
    // Without a stored signature the file is kept but never run.
    if (Succeeded(reply) && ReadLimited(reply, body_, kMaxSignatureBytes))
        WriteFileAtomically(SignaturePathFor(downloadPath_),
                            std::string_view(body_.constData(), body_.size()));
    body_.clear();
    AfterDownload(true, QString());
}

// The signature is checked only for a complete download. PlanAfterDownload decides from the
// receipt, the verification and the two auto-install choices, and each action sets its own
// buttons.
void TForm6::AfterDownload(bool complete, const QString& failure) {
    FinishedDownload download;
    download.ReceivedBytes = received_;
    download.Complete = complete;
    if (complete)
        download.Verification = VerifyDownloadSignature(
            downloadPath_, SignaturePathFor(downloadPath_), settings_.PublicKey);
    const AfterDownloadPlan plan =
        PlanAfterDownload(download, autoInstallChosen_, cbAutoInstall_->isChecked());
    switch (plan.Action) {
        case AfterDownloadAction::None:
        case AfterDownloadAction::Stopped:
            // The transfer is over either way; the user may start it again.
            DownloadStopped(failure);
            return;
        case AfterDownloadAction::RunAndExit:
            ShowLines(plan.Lines);
            SetDownAction(DownAction::Download, plan.DownBtnText);
            RunAndExit();
            return;
        case AfterDownloadAction::OfferInstall:
            ShowLines(plan.Lines);
            SetCloseAction(CloseAction::Close);
            SetDownAction(DownAction::Install, plan.DownBtnText);
            downBtn_->setEnabled(true);
            return;
    }
}

// The failure text replaces the status line that CancelledLines set, so a plain cancel, which
// passes an empty failure, leaves that line empty.
void TForm6::DownloadStopped(const QString& failure) {
    autoInstallChosen_ = false;
    ShowLines(CancelledLines());
    statLbl_->setText(failure);
    SetCloseAction(CloseAction::Close);
    SetDownAction(DownAction::Download, 114);
    downBtn_->setEnabled(true);
    ResetProgress();
}

// Owner and user execute permission is added, so a downloaded program can be started on systems
// that need that bit.
void TForm6::RunAndExit() {
    const QString path = FromUtf8(downloadPath_);
    QFile::setPermissions(path,
                          QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    QStringList arguments;
    for (const std::string& argument : RunArguments(info_.RunParameters))
        arguments << FromUtf8(argument);
    if (StartProgram && StartProgram(path, arguments)) {
        if (OnExit) OnExit();
        return;
    }
    // Not started: the program stays open and the file is kept for the user.
    SetCloseAction(CloseAction::Close);
    SetDownAction(DownAction::Install, 125);
    downBtn_->setEnabled(true);
}

void TForm6::CancelDownload() {
    DropTransfers();
    DownloadStopped(QString());
}

void TForm6::InstallUpdate() {
    if (OnExit) OnExit();
}

// Only hides the window; a check still running goes on, and UpdateAvailable can show the window
// again.
void TForm6::ExitForm6() {
    hide();
}

}  // namespace tz
