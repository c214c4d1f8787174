// The managers of the special, per-situation pay-item tables are column lists only: this unit gives
// them a place in the library, so that they register themselves by class name.
#include "foundation/uVEspColDBMGR.h"
#include "foundation/uVEspCustoDBMGR.h"
#include "foundation/uVEspEmpDBMGR.h"
#include "foundation/uVEspFucDBMGR.h"
#include "foundation/uVEspPResDBMGR.h"
#include "foundation/uVEspSindDBMGR.h"
#include "foundation/uVNPSitDBMGR.h"
#include "foundation/uVSPSitDBMGR.h"
