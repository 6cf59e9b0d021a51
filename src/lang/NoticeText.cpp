/*
 * Turns notices into text in the current language and hands them to a FrontEnd. TextOf maps a
 * section and number to the matching table lookup. NoticeText joins a notice's lines, and
 * ShowNotices and ShowOutcome send each notice to a warning or an information box.
 */
#include "lang/NoticeText.h"

namespace tz {

const std::string& TextOf(TextNumber text) {
    switch (text.Section) {
        case TextSection::Messages:
            return MessageText(static_cast<Message>(text.Number));
        case TextSection::Report:
            return ReportText(static_cast<Report>(text.Number));
        case TextSection::Poster:
            return PosterText(static_cast<Poster>(text.Number));
        // The Interface section, and any value not listed among the cases, reads the interface
        // table.
        case TextSection::Interface:
            break;
    }
    return InterfaceText(static_cast<TextId>(text.Number));
}

std::string NoticeText(const Notice& notice) {
    std::string shown;
    for (const Notice::Line& line : notice.lines()) {
        if (!shown.empty()) shown += '\n';
        std::string text = line.Text ? TextOf(*line.Text) : std::string();
        // The space is added only when both parts are present: "Saved" with the detail "a.jpg"
        // gives "Saved a.jpg", and a line without a text number gives its detail alone.
        if (!text.empty() && !line.Detail.empty()) text += ' ';
        shown += text + line.Detail;
    }
    return shown;
}

void ShowNotices(FrontEnd& frontEnd, const Status& outcome) {
    for (const Notice& notice : outcome.notices()) {
        if (notice.kind() == Notice::Kind::Warning)
            frontEnd.ShowWarning(NoticeText(notice));
        else
            frontEnd.ShowInformation(NoticeText(notice));
    }
}

void ShowOutcome(FrontEnd& frontEnd, const Status& outcome) {
    ShowNotices(frontEnd, outcome);
    // A failure that carries notices has already been shown above, so it is not shown twice.
    if (!outcome.ok() && outcome.notices().empty() && outcome.kind() != ErrorKind::Cancelled)
        frontEnd.ShowWarning(outcome.message());
}

}  // namespace tz
