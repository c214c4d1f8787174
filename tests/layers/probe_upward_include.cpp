// Compiled as a unit of the platform layer, which must not see the foundation: building this file
// fails with "foundation/uSalMinDBMGR.h: No such file or directory", and the layers test expects it.
#include "foundation/uSalMinDBMGR.h"
