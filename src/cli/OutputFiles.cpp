/*
 * Checks an output path named on the command line before any work: a picture path must have a save
 * format CheckSaveFormat accepts, and SameFile must match no non-empty input.
 */
#include "cli/OutputFiles.h"

#include "base/FileSystem.h"
#include "imageio/ImageIO.h"

namespace tz::cli {

std::string OutputProblem(const std::string& option, const std::string& output, bool picture,
                          const std::vector<std::string>& inputs) {
    if (picture) {
        if (Status format = CheckSaveFormat(output); !format) return format.message();
    }
    for (const std::string& input : inputs) {
        if (!input.empty() && SameFile(output, input))
            return option + " " + output + " is the input file " + input;
    }
    return {};
}

}  // namespace tz::cli
