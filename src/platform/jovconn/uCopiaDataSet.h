#pragma once
// Copies of in-memory data sets.
#include "platform/Variant.h"

#include <vector>

namespace folha {

class TDAOFactory;
struct TColumnInfo;

//! Gives prDestino the columns of prOrigem and a copy of its rows (as loaded, nothing pending),
//! positioned on the first; what prDestino held before is dropped. The two sets stay apart afterwards.
void CopiaEstrututaDataSet(const TDAOFactory &prOrigem, TDAOFactory &prDestino);

//! The columns of prOrigem, for a set loaded (CarregaLinhas) with rows taken from it.
std::vector<TColumnInfo> ColunasDe(const TDAOFactory &prOrigem);
//! The values of prOrigem's current row, column by column.
std::vector<Variant> ValoresDaLinha(TDAOFactory &prOrigem);

} // namespace folha
