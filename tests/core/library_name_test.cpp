/*
 * Checks CheckLibraryName. Ordinary names pass, including accents, inner dots, spaces and
 * brackets. Names that fail are those with path separators, dot-only forms, reserved punctuation,
 * a tab, a trailing dot or space, or too many characters. Each of these fails as InvalidArgument
 * with a "cannot be used" message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/LibraryName.h"

namespace tz {
namespace {

TEST(LibraryName, AcceptsOrdinaryNames) {
    for (const std::string name : {"Holiday 523", "Food 1250", "a", "Été 2024", "x.y", "a-b_c (2)"})
        EXPECT_TRUE(CheckLibraryName(name).ok()) << name;
}

TEST(LibraryName, RefusesNamesThatAreNoFileName) {
    for (const std::string& name : std::vector<std::string>{
             "", "../evil", "..", ".", "a/b", "a\\b", "/etc/passwd", "a..b", "what?", "a*", "x:y",
             "a<b", "a|b", "quote\"", "tab\there", "end.", "end ", std::string(252, 'n')}) {
        const Status s = CheckLibraryName(name);
        EXPECT_EQ(s.kind(), ErrorKind::InvalidArgument) << name;
        EXPECT_NE(s.message().find("cannot be used"), std::string::npos) << name;
    }
    // With 251 characters passing and 252 failing above, the length limit sits exactly between the
    // two.
    EXPECT_TRUE(CheckLibraryName(std::string(251, 'n')).ok());
}

}  // namespace
}  // namespace tz
