/*
 * One shared do-nothing FrontEnd, made on the first call and kept until exit.
 */
#include "base/FrontEnd.h"

namespace tz {

FrontEnd& SilentFrontEnd() {
    static FrontEnd silent;
    return silent;
}

}  // namespace tz
