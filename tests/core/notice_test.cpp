#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/NoticeText.h"
#include "recording_frontend.h"
#include "render_support.h"

namespace tz {
namespace {

using testing::EnglishTexts;
using testing::RecordingFrontEnd;

// A notice names texts by number; they are looked up when it is shown, so a language switched
// in between shows the new language, and each line joins its text and detail with one space.
TEST(NoticeText, LooksTheTextsUpWhenShownAndJoinsTheLines) {
    const EnglishTexts english;
    Notice notice = Notice::Warning();
    notice.Add(Numbered(Message::MosaicNotSaved), "disk full")
        .Add(Numbered(TextId::ReduceSizeAndRetry))
        .AddDetail("/tmp/x.jpg")
        .Add(Numbered(Report::LimitTooSmall), "6.");
    EXPECT_EQ(NoticeText(notice),
              "The mosaic could not be saved: disk full\n"
              "Please reduce the size (amount or tile size) and try again.\n/tmp/x.jpg\n" +
                  ReportText(Report::LimitTooSmall) + " 6.");

    Texts().MessageTexts[static_cast<int>(Message::MosaicNotSaved)] = "Nicht gespeichert:";
    Texts().InterfaceTexts[static_cast<int>(TextId::ReduceSizeAndRetry)] = "";
    EXPECT_TRUE(NoticeText(notice).starts_with("Nicht gespeichert: disk full\n\n/tmp/x.jpg\n"))
        << NoticeText(notice);
}

// Every notice becomes one box of its kind, in order; a technical failure without a notice is
// still shown by ShowOutcome, a cancellation never.
TEST(NoticeText, FrontEndsShowEachNoticeAsABoxOfItsKind) {
    const EnglishTexts english;
    Status outcome = Status::Error(ErrorKind::WriteFailed, "no space");
    outcome.Tell(Notice::Information().Add(Numbered(Message::NoMosaic)))
        .Tell(Notice::Warning().AddDetail("second"));
    RecordingFrontEnd shown;
    ShowNotices(shown, outcome);
    EXPECT_EQ(shown.Informations, std::vector<std::string>{MessageText(Message::NoMosaic)});
    EXPECT_EQ(shown.Warnings, std::vector<std::string>{"second"});

    const struct {
        Status outcome;
        std::vector<std::string> warnings;
    } cases[] = {
        {Status::Ok(), {}},
        {Status::Error(ErrorKind::Corrupt, "bad header"), {"bad header"}},
        {Status::Error(ErrorKind::Cancelled, "not saved"), {}},
    };
    for (const auto& c : cases) {
        RecordingFrontEnd front;
        ShowOutcome(front, c.outcome);
        EXPECT_EQ(front.Warnings, c.warnings) << c.outcome.message();
        EXPECT_TRUE(front.Informations.empty());
    }
}

// Steps that all ran: the first failure is the outcome, and the notices of every step follow
// in the order of the steps, the successful ones' included.
TEST(NoticeText, FirstFailureKeepsEveryStepsNotices) {
    Status xtra = Status::Ok();
    xtra.Tell(Notice::Warning().AddDetail("older project"));
    Status library = Status::Error(ErrorKind::NotFound, "library gone");
    library.Tell(Notice::Warning().AddDetail("library not found"));
    Status picture = Status::Error(ErrorKind::Corrupt, "picture damaged");
    picture.Tell(Notice::Information().AddDetail("picture not loaded"));

    const Status outcome = FirstFailure({xtra, library, picture});
    EXPECT_EQ(outcome.kind(), ErrorKind::NotFound);
    EXPECT_EQ(outcome.message(), "library gone");
    std::vector<std::string> details;
    for (const Notice& notice : outcome.notices())
        details.push_back(NoticeText(notice));
    EXPECT_EQ(details, (std::vector<std::string>{"older project", "library not found",
                                                 "picture not loaded"}));
    EXPECT_TRUE(FirstFailure({xtra, Status::Ok()}).ok());
    EXPECT_EQ(FirstFailure({xtra, Status::Ok()}).notices().size(), 1u);
}

}  // namespace
}  // namespace tz
