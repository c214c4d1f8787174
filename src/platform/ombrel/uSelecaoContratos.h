#pragma once
// The statement that selects the contracts of a calculation (one row per contract, with its termination,
// union, function and cost centre), shared by the kinds that select other rows on top of it.
#include "platform/TDateTime.h"

#include <string>

namespace folha {

struct TParCalculo;

//! The contracts of the conditions admitted by prDataFim, without an order, whose termination meets
//! prCondRescisao (`CondicaoRescisaoDoPeriodo`; empty: whatever their termination).
std::string SqlSelecaoContratos(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                const TParCalculo &prFiltro, TDateTime prDataFim, const std::string &prCondRescisao);

} // namespace folha
