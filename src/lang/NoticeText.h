#pragma once

#include <string>

#include "base/FrontEnd.h"
#include "base/Notice.h"
#include "base/Status.h"
#include "lang/Texts.h"

namespace tz {

// The text numbers of the sections notices use.
constexpr TextNumber Numbered(TextId id) {
    return {TextSection::Interface, static_cast<int>(id)};
}
constexpr TextNumber Numbered(Message m) {
    return {TextSection::Messages, static_cast<int>(m)};
}
constexpr TextNumber Numbered(Report r) {
    return {TextSection::Report, static_cast<int>(r)};
}
constexpr TextNumber Numbered(Poster p) {
    return {TextSection::Poster, static_cast<int>(p)};
}

// The text of a language-file entry in the current language.
const std::string& TextOf(TextNumber text);

// A notice as the user reads it, in the current language: its lines joined by "\n", each the text
// and its detail joined by a space.
std::string NoticeText(const Notice& notice);

// Shows each of the outcome's notices, in order, as a message box of its kind.
void ShowNotices(FrontEnd& frontEnd, const Status& outcome);

// ShowNotices; a failure without notices of its own (a technical one) shows its message as a
// warning, so that no failure passes unseen. A cancellation shows nothing.
void ShowOutcome(FrontEnd& frontEnd, const Status& outcome);

}  // namespace tz
