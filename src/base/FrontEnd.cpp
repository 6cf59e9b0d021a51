#include "base/FrontEnd.h"

namespace tz {
namespace {
FrontEnd silentFrontEnd;
FrontEnd* installed = &silentFrontEnd;
}  // namespace

FrontEnd& CurrentFrontEnd() {
    return *installed;
}

void InstallFrontEnd(FrontEnd* frontEnd) {
    installed = frontEnd ? frontEnd : &silentFrontEnd;
}

}  // namespace tz
