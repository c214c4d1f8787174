#pragma once
// The slip's alimony detail: one line per beneficiary of each alimony item a calculation kept, with what
// that dependant receives. The 13th's complement and the salary advance keep it in memory alike.

#include <memory>

namespace folha {

class TDAOFactory;
class TListaDependentesPensao;
class TVerbasCalc;

namespace detalhe_pensoes {

//! The calculation's employee and month the lines belong to.
struct TChave {
    int CodEmp = 0;
    int CodCol = 0;
    int Referencia = 0;
    bool RefHoras = false; //!< the company gives references in hours
};

//! The empty detail set, its columns those of the stored detail rows, ordered by company and employee.
std::unique_ptr<TDAOFactory> CriaEstrutura();

//! Appends to prDetalhe one line (BDTIPODET 6, "Dependente: " and the name) per beneficiary of each alimony
//! item of prPensoes still among prVerbas; an item no longer listed has no register data to give its lines.
void Detalha(TDAOFactory &prDetalhe, const TListaDependentesPensao &prPensoes, const TVerbasCalc &prVerbas,
             const TChave &prChave);

} // namespace detalhe_pensoes
} // namespace folha
