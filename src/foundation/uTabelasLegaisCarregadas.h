#pragma once
// Whether a database holds the published legal tables a calculation reads (minimum wage, INSS, IRRF,
// family allowance): a database made empty has none until they are loaded.
#include <string>
#include <vector>

namespace folha {

//! The legal tables without a single row, by the name a clerk knows them ("salário mínimo", "INSS",
//! "IRRF", "salário-família"); empty when every one has rows.
std::vector<std::string> TabelasLegaisFaltantes();

} // namespace folha
