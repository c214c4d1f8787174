#pragma once
// The alimony rows of a stored payroll, alike for every kind that keeps one per beneficiary: the kinds'
// tables differ in their key columns and in the names of the beneficiary's and the payment month's
// columns, which each kind sets in its own callback, called once per row right after it is appended.
#include "foundation/uClasseDependentePensaoFolha.h"

namespace folha::gravacao_pensoes {

//! One row per alimony beneficiary of the employee in each alimony item (with prSoComValor, only those
//! whose value is above 0), with the value and the item; prLinha(beneficiary) sets the rest of the row.
template <class TGravacao, class TLinha>
void GravaPensoes(TGravacao &g, const TListaDependentesPensao &prListas, int prEmp, int prCol, bool prSoComValor,
                  TLinha prLinha) {
    for (int i = 0; i < prListas.Count(); ++i) {
        const TListaVerbasDependentesPensao &lista = *prListas.Items(i);
        for (int j = 0; j < lista.Count(); ++j) {
            const TDependentesPensao &dep = *lista.Items(j);
            if (dep.FCodEmp != prEmp || dep.FCodCol != prCol || (prSoComValor && !(dep.FValor > Currency())))
                continue;
            g.Post();
            g.Append();
            g.SetCODEMP(prEmp);
            g.SetCODCOL(prCol);
            prLinha(dep);
            g.SetVALPEND(dep.FValor);
            g.SetCODVER(lista.CodVer());
            g.Post();
        }
    }
}

} // namespace folha::gravacao_pensoes
