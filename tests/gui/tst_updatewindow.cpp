/*
 * Tests the web update window against a local HTTPS server that serves an update page, a setup
 * file and its signature. Each test gets a fresh server, a temporary home with data and Desktop
 * folders, a settings file naming the server and the signer's public key, and a new window. The
 * window's StartProgram is replaced so that running the installer only records the program and its
 * arguments, and ExitRequested is counted. Check opens the window and waits for the check to end,
 * and OfferSignedUpdate builds on it by serving a newer version with a correctly signed file. The
 * tests cover the version comparison, failed checks, redirection, certificates, download progress,
 * cancelling, unverified files and write failures.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <csignal>
#include <memory>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "GuiTestEnvironment.h"
#include "LoopbackHttpsServer.h"
#include "gui/update/UpdateWindow.h"
#include "lang/DefaultEnglish.h"
#include "lang/Texts.h"
#include "update/UpdateSteps.h"
#include "workspace/Workspace.h"

namespace {

// Path at which the update page is served to the window's check.
constexpr const char* kPagePath = "/Updates/TessarinZudiUpdate64.htm";
constexpr const char* kFilePath = "/files/setup.bin";
// The signature sits at the file's path plus ".sig", which is where the download looks for it.
constexpr const char* kSignaturePath = "/files/setup.bin.sig";

// A setup file large enough to arrive in several parts.
QByteArray SetupFile() {
    // 600 * 1024 = 614400 bytes, larger than the 64 KiB file size limit WriteFailure sets, so that
    // limit is crossed part way through the file.
    QByteArray file;
    for (int i = 0; i < 600 * 1024; ++i)
        file += static_cast<char>((i * 31 + i / 997) & 0xFF);
    return file;
}

// A write failure the download meets while it lives: a desktop the user may not write to (root,
// for whom permission bits do not count, acts as an unprivileged user meanwhile), or a device
// that fills up (a file size limit, its signal ignored, makes writes fail part way).
class WriteFailure {
  public:
    WriteFailure(bool readOnly, const QString& folder) : folder_(folder.toLocal8Bit()) {
        if (readOnly) {
            // Taking away write permission alone does not stop root, so under root the effective
            // user also changes to 65534; Ok() is true only if the chmod and, when needed, that
            // switch succeed.
            ok_ = chmod(folder_.constData(), 0555) == 0 && (geteuid() != 0 || seteuid(65534) == 0);
            // Set only when the switch happened, so the destructor goes back to user 0 only in
            // that case.
            restoreUser_ = geteuid() == 65534;
            return;
        }
        // A write past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; with
        // the signal ignored the write fails with an error instead, which is what the window must
        // report. The old handler is kept for the destructor.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ok_ = getrlimit(RLIMIT_FSIZE, &saved_) == 0;
        rlimit limit = saved_;
        // Only the soft limit is lowered, to 65536 bytes; the hard limit stays as saved so the
        // destructor can raise it again.
        limit.rlim_cur = 64 * 1024;
        ok_ = ok_ && setrlimit(RLIMIT_FSIZE, &limit) == 0;
        restoreLimit_ = ok_;
    }
    ~WriteFailure() {
        // The effective user goes back first so that the chmod that follows runs with the rights
        // it had before.
        if (restoreUser_) (void)seteuid(0);
        if (restoreLimit_) setrlimit(RLIMIT_FSIZE, &saved_);
        if (oldHandler_ != SIG_ERR) std::signal(SIGXFSZ, oldHandler_);
        // Runs in both modes; in the full-device mode the folder's permissions were never changed.
        chmod(folder_.constData(), 0755);
    }
    bool Ok() const { return ok_; }

  private:
    QByteArray folder_;
    bool ok_ = false;
    bool restoreUser_ = false;
    bool restoreLimit_ = false;
    rlimit saved_{};
    // SIG_ERR means no handler was replaced (the read-only mode), so the destructor leaves SIGXFSZ
    // alone.
    void (*oldHandler_)(int) = SIG_ERR;
};

}  // namespace

class UpdateWindowTest : public QObject {
    Q_OBJECT

  private:
    // Made once for the whole test object; initTestCase trusts it, and init gives it to each
    // test's server.
    testing_https::Certificate certificate_ = testing_https::MakeCertificate();
    // Its public key goes into the settings file and its signatures are served beside the setup
    // file, so the window can verify the download.
    testing_https::SigningKey signer_;
    const QByteArray file_ = SetupFile();
    std::unique_ptr<testing_https::Server> server_;
    std::unique_ptr<QTemporaryDir> home_;
    tz::Workspace work_;
    std::unique_ptr<tz::UpdateWindow> window_;
    QStringList started_;  // program and arguments of the seam
    // Number of times the window emitted ExitRequested in the current test.
    int exits_ = 0;

    // The file is saved on the desktop under the name the page gives in mxClientSideName.
    QString DownloadPath() const { return home_->path() + "/Desktop/TessarinZudiSetup.bin"; }
    template <class T>
    T* Control(const char* name) const {
        return window_->findChild<T*>(name);
    }
    QString Text(const char* label) const { return Control<QLabel>(label)->text(); }
    QPushButton* DownBtn() const { return Control<QPushButton>("DownBtn"); }
    QPushButton* CloseBtn() const { return Control<QPushButton>("CloseBtn"); }

    // An empty version leaves out the mxVersion line, which the "no mxVersion" row uses. The
    // download address points at this test's server, and mxRunParameters gives the arguments the
    // auto-install test expects.
    QByteArray Page(const QByteArray& version) const {
        QByteArray page = "<HTML><HEAD>\r\n<META NAME=\"mxProduct\" CONTENT=\"Tessarin Zudi\">\r\n";
        if (!version.isEmpty()) page += "<META NAME=\"mxVersion\" CONTENT=\"" + version + "\">\r\n";
        page +=
            "<META NAME=\"mxClientSideName\" CONTENT=\"TessarinZudiSetup.bin\">\r\n"
            "<META NAME=\"mxDownload\" content=\"" +
            server_->Address() + kFilePath +
            "\">\r\n"
            "<META NAME=\"mxChanges\" CONTENT=\"Faster rendering\">\r\n"
            "<META NAME=\"mxRunParameters\" CONTENT=\"/silent /lang=en\">\r\n"
            "</HEAD></HTML>\r\n";
        return page;
    }

    // Overwrites the whole settings file; an empty server gives an empty UpdateServer entry, which
    // the "no update server" row uses.
    void WriteSettings(const QByteArray& server) {
        QFile settings(QString::fromStdString(work_.SettingsFile()));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[Settings]\nUpdateServer=" + server +
                       "\nUpdatePublicKey=" + signer_.PublicKeyHex() + "\n");
    }

    // Opens the window and waits until the check has ended.
    void Check() {
        // The settings are read from the file at this point, so a WriteSettings call made after
        // init takes effect here.
        window_->ShowWebUpdate(tz::ReadUpdateSettings(work_), work_.DesktopFolder, nullptr);
        // Polls while processing events until the label no longer shows the checking text, failing
        // after the macro's timeout.
        QTRY_VERIFY(Text("DownLbl") != "Checking the web for a new version");
    }

    // A newer version is offered with a correctly signed file.
    void OfferSignedUpdate() {
        server_->Serve(kPagePath, {200, Page("2.0.4.0")});
        server_->Serve(kFilePath, {200, file_});
        // The signature is served Base64-encoded.
        server_->Serve(kSignaturePath, {200, signer_.Sign(file_).toBase64()});
        Check();
        QVERIFY(DownBtn()->isEnabled());
    }

    // Empty when the file cannot be opened, so a missing file never compares equal to file_.
    QByteArray StoredFile() const {
        QFile file(DownloadPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

  private slots:
    void initTestCase() {
        // Loads the English texts once, so the windows' strings can be compared with English
        // literals.
        tz::LoadDefaultEnglish();
        // The test's own certificate is trusted; the window's certificate checks stay on.
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        // Added to the default configuration, so connections that use the defaults trust this
        // certificate while still checking it; the stranger server's certificate is not added.
        configuration.addCaCertificate(certificate_.Cert);
        QSslConfiguration::setDefaultConfiguration(configuration);
        QVERIFY(!certificate_.Cert.isNull());
        QVERIFY(!certificate_.Key.isNull());
    }

    void init() {
        // The server listens before the settings are written, because its address goes into them.
        server_ = std::make_unique<testing_https::Server>(certificate_);
        QVERIFY(server_->Listen());
        home_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(home_->path()).mkpath("data"));
        QVERIFY(QDir(home_->path()).mkpath("Desktop"));
        work_.DataFolder = (home_->path() + "/data").toStdString();
        work_.DesktopFolder = (home_->path() + "/Desktop").toStdString();
        WriteSettings(server_->Address());
        window_ = std::make_unique<tz::UpdateWindow>();
        started_.clear();
        exits_ = 0;
        // The window calls this instead of launching the installer; returning true reports a
        // successful start.
        window_->StartProgram = [this](const QString& program, const QStringList& arguments) {
            started_ = QStringList{program} + arguments;
            return true;
        };
        connect(window_.get(), &tz::UpdateWindow::ExitRequested, this, [this] { ++exits_; });
    }

    // The window goes first, then the server, then the temporary folders it may use.
    void cleanup() {
        window_.reset();
        server_.reset();
        home_.reset();
    }

    void offeredVersionDecidesWhetherToDownload_data() {
        QTest::addColumn<QByteArray>("offered");
        QTest::addColumn<bool>("update");
        QTest::newRow("same") << QByteArray("2.0.3.9") << false;
        // 2.0.3.9.1 extends the installed version and is still not treated as newer.
        QTest::newRow("longer, same start") << QByteArray("2.0.3.9.1") << false;
        QTest::newRow("older") << QByteArray("2.0.3.8") << false;
        QTest::newRow("newer build") << QByteArray("2.0.4.0") << true;
        QTest::newRow("newer minor") << QByteArray("2.1") << true;
    }
    void offeredVersionDecidesWhetherToDownload() {
        QFETCH(QByteArray, offered);
        QFETCH(bool, update);
        server_->Serve(kPagePath, {200, Page(offered)});
        Check();
        QCOMPARE(window_->windowTitle(), QString("Tessarin Zudi Web-Update"));
        QCOMPARE(Text("W1Lbl"), QString("Tessarin Zudi"));
        QCOMPARE(Text("W2Lbl"), QString("TessarinZudiSetup.bin"));
        QCOMPARE(Text("W3Lbl"), QString("2.0.3.9"));
        QCOMPARE(Text("W4Lbl"), QString(offered));
        QCOMPARE(Text("W5Lbl"), QString("Faster rendering"));
        QCOMPARE(Text("ProdLbl"), QString("Product name:"));
        QCOMPARE(DownBtn()->isEnabled(), update);
        QCOMPARE(Text("StatLbl"), update ? QString("There is a new version available.")
                                         : QString("Your version is up to date."));
        QCOMPARE(Text("DownLbl"), update ? QString("We recommend to download the upgrade.")
                                         : QString("No need to download."));
        QCOMPARE(CloseBtn()->text(), QString("Close"));
        // A check never requests the setup file, whether or not an update is offered.
        QCOMPARE(server_->Requests(kFilePath), 0);
    }

    // Whatever keeps the page away, the window says that the check failed and why, and never
    // that the installed version is up to date.
    void pageNotReceivedSaysTheCheckFailed_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<QString>("server");  // empty: the test server
        QTest::addColumn<QString>("reason");  // the start of the second line
        const QString noVersion =
            QString::fromStdString(tz::MessageText(tz::Message::UpdatePageHasNoVersion));
        QTest::newRow("no mxVersion")
            << 200 << QByteArray() << QByteArray() << QString() << noVersion;
        // A 404 reply keeps the page away even though the body would name a version.
        QTest::newRow("not found") << 404 << QByteArray("2.0.4.0") << QByteArray() << QString()
                                   << QString("Error transferring");
        // A redirection away from HTTPS is refused before anything is fetched from it.
        QTest::newRow("redirected to plain HTTP")
            << 302 << QByteArray("2.0.4.0") << QByteArray("http://www.qvr.example/u.htm")
            << QString() << QString("redirected to an address the update may not use: http://");
        // Port 1 on the loopback address has no listener, so the connection is refused.
        QTest::newRow("nothing listens")
            << 200 << QByteArray("2.0.4.0") << QByteArray() << QString("https://127.0.0.1:1")
            << QString("Connection refused");
        // "none" rewrites the settings with an empty server address.
        QTest::newRow("no update server")
            << 200 << QByteArray("2.0.4.0") << QByteArray() << QString("none")
            << QString::fromStdString(tz::MessageText(tz::Message::NoUpdateServer));
    }
    void pageNotReceivedSaysTheCheckFailed() {
        QFETCH(int, status);
        QFETCH(QByteArray, version);
        QFETCH(QByteArray, location);
        QFETCH(QString, server);
        QFETCH(QString, reason);
        // The third field is the Location header, used for the redirection row.
        server_->Serve(kPagePath, {status, Page(version), location});
        // An empty server column keeps the test server that init wrote into the settings.
        if (!server.isEmpty()) WriteSettings(server == "none" ? QByteArray() : server.toUtf8());
        Check();
        QCOMPARE(Text("StatLbl"),
                 QString::fromStdString(tz::MessageText(tz::Message::UpdateCheckFailed)));
        QVERIFY2(Text("DownLbl").startsWith(reason), qPrintable(Text("DownLbl")));
        QCOMPARE(Text("W1Lbl"), QString());
        QCOMPARE(Text("W4Lbl"), QString());
        QCOMPARE(Text("W3Lbl"), QString("2.0.3.9"));
        QVERIFY(!DownBtn()->isEnabled());
        // The test server receives the page request only when the settings still name it.
        QCOMPARE(server_->Requests(kPagePath), server.isEmpty() ? 1 : 0);
    }

    void allowedRedirectionIsFollowed() {
        // A 301 with an empty body to another HTTPS path of the same server.
        server_->Serve(kPagePath, {301, {}, server_->Address() + "/moved.htm"});
        server_->Serve("/moved.htm", {200, Page("2.0.4.0")});
        Check();
        QCOMPARE(Text("W4Lbl"), QString("2.0.4.0"));
        QVERIFY(DownBtn()->isEnabled());
    }

    void untrustedCertificateIsRefused() {
        // A server with its own fresh certificate, which initTestCase never trusted, so the
        // connection is refused even though it serves a valid page.
        testing_https::Server stranger(testing_https::MakeCertificate());
        QVERIFY(stranger.Listen());
        stranger.Serve(kPagePath, {200, Page("2.0.4.0")});
        WriteSettings(stranger.Address());
        Check();
        QCOMPARE(Text("StatLbl"),
                 QString::fromStdString(tz::MessageText(tz::Message::UpdateCheckFailed)));
        QCOMPARE(Text("W1Lbl"), QString());
        QVERIFY(!DownBtn()->isEnabled());
    }

    void downloadShowsProgressAndOffersInstalling() {
        OfferSignedUpdate();
        // An earlier file of the same name is replaced.
        QFile stale(DownloadPath());
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("old");
        stale.close();
        QList<int> progress;
        connect(Control<QProgressBar>("ProgBar"), &QProgressBar::valueChanged,
                [&progress](int value) { progress << value; });
        QTest::mouseClick(DownBtn(), Qt::LeftButton);
        QCOMPARE(Text("DownLbl"), QString("Downloading file: TessarinZudiSetup.bin"));
        QCOMPARE(CloseBtn()->text(), QString("Cancel"));
        QTRY_COMPARE(Text("DownLbl"), QString("Download completed."));
        QCOMPARE(Text("StatLbl"), QString());
        QCOMPARE(StoredFile(), file_);
        QVERIFY(QFile::exists(DownloadPath() + ".sig"));
        // At least two progress values, in ascending order, show that the bar moved during the
        // download rather than jumping once.
        QVERIFY2(progress.size() >= 2, qPrintable(QString::number(progress.size())));
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
        const auto* bar = Control<QProgressBar>("ProgBar");
        QCOMPARE(bar->value(), bar->maximum());
        // The bar counts bytes: its maximum is the file's size.
        QCOMPARE(bar->maximum(), file_.size());
        QCOMPARE(DownBtn()->text(), QString("Install update"));
        QVERIFY(DownBtn()->isEnabled());
        QCOMPARE(CloseBtn()->text(), QString("Close"));
        QVERIFY(started_.isEmpty());
        // The window asks the program to end without starting the installer itself.
        QTest::mouseClick(DownBtn(), Qt::LeftButton);  // Install update: the program ends
        QCOMPARE(exits_, 1);
        QVERIFY(started_.isEmpty());
        QCOMPARE(StoredFile(), file_);
    }

    void autoInstallRunsTheVerifiedFileAndEnds() {
        OfferSignedUpdate();
        Control<QCheckBox>("CBAutoInstall")->setChecked(true);
        QTest::mouseClick(DownBtn(), Qt::LeftButton);
        QTRY_COMPARE(exits_, 1);
        // The arguments come from the page's mxRunParameters, split at the space.
        QCOMPARE(started_, (QStringList{DownloadPath(), "/silent", "/lang=en"}));
        // The downloaded file is made executable before it is run.
        QVERIFY(QFileInfo(DownloadPath()).isExecutable());
        QCOMPARE(Text("DownLbl"), QString("Download completed."));
        QCOMPARE(DownBtn()->text(), QString("Download"));
    }

    void cancelStopsAndDownloadingAgainStartsAfresh() {
        OfferSignedUpdate();
        server_->Serve(kFilePath, {200, file_, {}, 200 * 1024});
        QTest::mouseClick(DownBtn(), Qt::LeftButton);
        // Waits until some bytes have arrived, so Cancel interrupts a running download.
        QTRY_VERIFY(Control<QProgressBar>("ProgBar")->value() > 0);
        QVERIFY(!DownBtn()->isEnabled());
        QTest::mouseClick(CloseBtn(), Qt::LeftButton);  // Cancel
        QCOMPARE(Text("DownLbl"), QString("Download stopped"));
        QCOMPARE(Text("StatLbl"), QString());
        QCOMPARE(CloseBtn()->text(), QString("Close"));
        QCOMPARE(DownBtn()->text(), QString("Download"));
        QVERIFY(DownBtn()->isEnabled());
        QCOMPARE(Control<QProgressBar>("ProgBar")->value(), 0);
        // Nothing of the broken-off file is left on the desktop.
        QCOMPARE(QDir(home_->path() + "/Desktop").entryList(QDir::Files), QStringList());

        server_->Serve(kFilePath, {200, file_});
        QTest::mouseClick(DownBtn(), Qt::LeftButton);
        QTRY_COMPARE(Text("DownLbl"), QString("Download completed."));
        QCOMPARE(StoredFile(), file_);
        // Two requests, the cancelled one and the new one, so the second download started from the
        // beginning.
        QCOMPARE(server_->Requests(kFilePath), 2);
        QVERIFY(window_->isVisible());
        QTest::mouseClick(CloseBtn(), Qt::LeftButton);  // Close hides the window
        QVERIFY(!window_->isVisible());
    }

    void unverifiedFileIsKeptButNotRun_data() {
        QTest::addColumn<int>("signatureStatus");
        QTest::addColumn<bool>("signOtherData");
        QTest::newRow("signature of other data") << 200 << true;
        QTest::newRow("no signature") << 404 << false;
    }
    void unverifiedFileIsKeptButNotRun() {
        QFETCH(int, signatureStatus);
        QFETCH(bool, signOtherData);
        OfferSignedUpdate();
        // Signing different data gives a signature that does not match the file; the 404 row
        // serves no signature at all.
        const QByteArray signed_ = signOtherData ? QByteArray("another file") : file_;
        server_->Serve(kSignaturePath, {signatureStatus, signer_.Sign(signed_).toHex()});
        Control<QCheckBox>("CBAutoInstall")->setChecked(true);
        QTest::mouseClick(DownBtn(), Qt::LeftButton);
        QTRY_COMPARE(Text("DownLbl"), QString("Download completed."));
        QCOMPARE(Text("StatLbl"), QString::fromLatin1(tz::kUnverifiedDownloadText));
        QCOMPARE(StoredFile(), file_);
        // The file stays on the desktop, but neither the installer nor the exit request is
        // triggered.
        QVERIFY(started_.isEmpty());
        QCOMPARE(exits_, 0);
        QCOMPARE(DownBtn()->text(), QString("Install update"));
    }

    void failedDownloadCanBeStartedAgain() {
        OfferSignedUpdate();
        // A 404 reply with the body "gone" for the setup file.
        server_->Serve(kFilePath, {404, "gone"});
        QTest::mouseClick(DownBtn(), Qt::LeftButton);
        QTRY_COMPARE(Text("DownLbl"), QString("Download stopped"));
        QVERIFY(!Text("StatLbl").isEmpty());  // the reason
        QVERIFY(DownBtn()->isEnabled());
        QCOMPARE(CloseBtn()->text(), QString("Close"));
        // A failed download leaves nothing at the download path.
        QVERIFY(!QFile::exists(DownloadPath()));
        QVERIFY(started_.isEmpty());
    }

    void writeFailureIsReportedAndKeepsOtherFiles_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only desktop") << true;
        QTest::newRow("full device") << false;
    }
    void writeFailureIsReportedAndKeepsOtherFiles() {
        QFETCH(bool, readOnly);
        OfferSignedUpdate();
        // Everyone may reach the desktop, as on a real system; only writing there fails.
        QVERIFY(QFile::setPermissions(home_->path(),
                                      QFile::permissions(home_->path()) | QFileDevice::ReadGroup |
                                          QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther));
        const QString other = home_->path() + "/Desktop/notes.txt";
        QFile notes(other);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("the user's notes");
        notes.close();
        {
            // The failure lasts only for this block; the destructor restores user, limit and
            // permissions before the checks below list and read the desktop.
            WriteFailure failure(readOnly, home_->path() + "/Desktop");
            QVERIFY(failure.Ok());
            QTest::mouseClick(DownBtn(), Qt::LeftButton);
            QTRY_COMPARE(Text("DownLbl"), QString("Download stopped"));
        }
        QVERIFY2(!Text("StatLbl").isEmpty(), "the reason is shown");
        QVERIFY(DownBtn()->isEnabled());
        QVERIFY(started_.isEmpty());
        // No part of the download is left, and the other file is as it was.
        QCOMPARE(QDir(home_->path() + "/Desktop").entryList(QDir::Files), QStringList{"notes.txt"});
        QVERIFY(notes.open(QIODevice::ReadOnly));
        QCOMPARE(notes.readAll(), QByteArray("the user's notes"));

        // With the fault gone, the download works.
        QTest::mouseClick(DownBtn(), Qt::LeftButton);
        QTRY_COMPARE(Text("DownLbl"), QString("Download completed."));
        QCOMPARE(StoredFile(), file_);
    }
};

TZ_GUI_TEST_MAIN(UpdateWindowTest)
#include "tst_updatewindow.moc"
