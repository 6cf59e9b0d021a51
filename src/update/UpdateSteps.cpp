/*
 * Builds what the web update window shows and does at each stage of an update: the check, the page
 * once read, the download's preparation, its progress and its end. PrepareDownload works on files
 * through DownloadPathFor and RemoveEarlierDownload. The other functions only compute texts and
 * values from their arguments.
 */
#include "update/UpdateSteps.h"

#include <algorithm>
#include <limits>

#include "lang/Texts.h"
#include "update/DownloadFile.h"
#include "update/UpdateAddress.h"

namespace tz {

UpdateLines CheckingLines() {
    return {"", InterfaceText(TextId::CheckingForNewVersion)};
}

UpdateLines UpdateAvailableLines() {
    return {InterfaceText(TextId::NewVersionAvailable), InterfaceText(TextId::RecommendDownload)};
}

UpdateLines BeforeDownloadLines(std::string_view fileName) {
    return {"", InterfaceText(TextId::DownloadingFile) + ": " + FileNamePart(fileName)};
}

UpdateLines CancelledLines() {
    return {"", InterfaceText(TextId::DownloadStopped)};
}

UpdateInfoLabels AfterGetInfoLabels(const UpdateInfo& info, std::string_view installed,
                                    std::string_view failure) {
    UpdateInfoLabels labels;
    labels.Installed = std::string(installed);
    if (!UpdateInfoReceived(info)) {
        labels.Lines = {
            MessageText(Message::UpdateCheckFailed),
            failure.empty() ? MessageText(Message::UpdatePageHasNoVersion) : std::string(failure)};
        return labels;
    }
    // These up-to-date lines are set for every received page; no versions are compared here.
    labels.Lines = {InterfaceText(TextId::VersionUpToDate),
                    InterfaceText(TextId::NoNeedToDownload)};
    labels.Product = info.Product;
    labels.FileName = PlainDownloadFileName(info.ClientSideName);
    labels.Offered = info.Version;
    labels.Changes = ChangesTextFor(info, installed);
    return labels;
}

Status PrepareDownload(const UpdateInfo& info, const std::string& desktopFolder,
                       std::string& path) {
    path.clear();
    // The address is checked before any file is touched, so a refused address deletes nothing.
    if (!IsAllowedUpdateAddress(info.Download)) {
        return Status::Error(
            ErrorKind::InvalidArgument,
            "the update page's download address is not HTTPS: \"" + info.Download + "\"");
    }
    if (Status status = DownloadPathFor(desktopFolder, info.ClientSideName, path); !status)
        return status;
    // path is emptied on a failed removal, so the caller never downloads onto a path that may
    // still hold the earlier file.
    if (Status status = RemoveEarlierDownload(path); !status) {
        path.clear();
        return status;
    }
    return Status::Ok();
}

ProgressBarValues DownloadProgress(int64_t total, int64_t downloaded) {
    if (total <= 0) return {};
    // Clamping first keeps the value within 0..total, so after halving it never exceeds the
    // maximum.
    downloaded = std::clamp<int64_t>(downloaded, 0, total);
    constexpr int64_t kLimit = std::numeric_limits<int>::max();
    // E.g. total 5,000,000,000 and downloaded 2,500,000,000: one halving gives 2,500,000,000 and
    // 1,250,000,000, still too big; a second gives 1,250,000,000 and 625,000,000, the same
    // half-full bar.
    while (total > kLimit) {  // halve both until the total fits
        total >>= 1;
        downloaded >>= 1;
    }
    return {static_cast<int>(total), static_cast<int>(downloaded)};
}

AfterDownloadPlan PlanAfterDownload(const FinishedDownload& download, bool autoInstallChosen,
                                    bool autoInstallChecked) {
    // Nothing arrived: the default plan, with action None, empty lines and no caption change.
    if (download.ReceivedBytes <= 0) return {};
    if (!download.Complete) return {AfterDownloadAction::Stopped, CancelledLines(), std::nullopt};

    AfterDownloadPlan plan;
    plan.Lines = {"", InterfaceText(TextId::DownloadCompleted)};
    if (!download.Verification.ok()) plan.Lines.Status = kUnverifiedDownloadText;
    // Running needs all three, so an unverified file is never run, whatever the auto-install
    // setting.
    if (autoInstallChosen && autoInstallChecked && download.Verification.ok()) {
        plan.Action = AfterDownloadAction::RunAndExit;
        plan.DownBtnText = TextId::Download;
    } else {
        plan.Action = AfterDownloadAction::OfferInstall;
        plan.DownBtnText = TextId::InstallUpdate;
    }
    return plan;
}

}  // namespace tz
