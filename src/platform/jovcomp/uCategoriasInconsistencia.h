#pragma once
// The named categories of the inconsistency entries.
#include "platform/jovcomp/uInconsistencias.h"

namespace folha {

//! The entry of no category.
inline const TCategoriaInconsistencia ciNenhum{};

} // namespace folha
