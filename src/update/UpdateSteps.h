#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Status.h"
#include "update/UpdatePage.h"

#include "lang/TextIds.h"

namespace tz {

// Shown when a downloaded file is kept without being run because its signature did not verify
// (no update key set, no signature, or a signature that does not match).
inline constexpr const char* kUnverifiedDownloadText =
    "The downloaded file could not be verified; it was kept but not started.";

// The web update window's status line (StatLbl) and instruction line (DownLbl).
struct UpdateLines {
    std::string Status;
    std::string Instruction;
};

// Check started: "" and interface text 115.
UpdateLines CheckingLines();
// Newer version found: interface texts 118 and 113.
UpdateLines UpdateAvailableLines();
// Download starting: "" and "Downloading file: NAME" (interface text 120, the file name part).
UpdateLines BeforeDownloadLines(std::string_view fileName);
// Download cancelled: "" and interface text 126.
UpdateLines CancelledLines();

// What the window shows once the information page has been read (or could not be).
struct UpdateInfoLabels {
    UpdateLines Lines;      // interface texts 116 and 117
    std::string Product;    // W1Lbl
    std::string FileName;   // W2Lbl: the plain file name the download is stored under
    std::string Installed;  // W3Lbl
    std::string Offered;    // W4Lbl
    std::string Changes;    // W5Lbl: the changes text for the installed version
};

// The labels after the page was read. A page that was not received shows only the installed
// version, the page's values stay empty and the lines say that the check failed and why
// (`failure`, or that the page named no version when `failure` is empty): never that the
// installed version is up to date.
UpdateInfoLabels AfterGetInfoLabels(const UpdateInfo& info, std::string_view installed,
                                    std::string_view failure = {});

// StartDownload's preparation: the download address must be one the update may fetch from
// (InvalidArgument otherwise), `path` := DownloadPathFor the page's file name, and an earlier
// file there and its signature file are deleted. On failure `path` is empty.
Status PrepareDownload(const UpdateInfo& info, const std::string& desktopFolder, std::string& path);

// The progress bar's maximum and value for a download of `total` bytes of which `downloaded`
// have arrived, kept within the bar's integer range. An unknown total (0 or less) gives 0 and
// 0 (the bar then shows that it is busy).
struct ProgressBarValues {
    int Maximum = 0;
    int Value = 0;
};
ProgressBarValues DownloadProgress(int64_t total, int64_t downloaded);

// How a download ended, as the window knows it.
struct FinishedDownload {
    int64_t ReceivedBytes = 0;  // bytes that arrived
    bool Complete = false;      // the whole file arrived and is stored at the download path
    Status Verification;        // VerifyDownloadSignature of the stored file
};

enum class AfterDownloadAction {
    None,          // nothing arrived: nothing changes
    Stopped,       // broken off: as after Cancel, without telling the component to abort
    RunAndExit,    // run the file with the run parameters and end the program
    OfferInstall,  // "Close" back on CloseBtn, "Install update" on DownBtn
};

struct AfterDownloadPlan {
    AfterDownloadAction Action = AfterDownloadAction::None;
    UpdateLines Lines;
    std::optional<TextId> DownBtnText;  // DownBtn's new caption; none: unchanged
};

// The end of a download. A complete download offers installing; it is run (and the program
// ends) only when auto-install was chosen at the start, is still checked, and the file's
// signature verified. A file that did not verify is kept and the status line says so.
AfterDownloadPlan PlanAfterDownload(const FinishedDownload& download, bool autoInstallChosen,
                                    bool autoInstallChecked);

}  // namespace tz
