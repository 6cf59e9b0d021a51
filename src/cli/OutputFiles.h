#pragma once

#include <string>
#include <vector>

namespace tz::cli {

// What is wrong with an output file named on the command line, before any work is done: a
// picture file (`picture`) needs an extension the program writes, and no output may be one of
// the command's input files, under any name, for writing it would destroy that input. Empty when
// nothing is wrong. Inputs that are empty are passed over.
std::string OutputProblem(const std::string& option, const std::string& output, bool picture,
                          const std::vector<std::string>& inputs);

}  // namespace tz::cli
