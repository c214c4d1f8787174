#pragma once
// A reference month (YYYYMM) written as the clerks read it.
#include <string>

namespace folha {

//! "MM/YYYY" (202601 is "01/2026").
std::string MesAnoTexto(int referencia);

} // namespace folha
