#pragma once
// Writing the shares of a payroll split among service takers (the complementary payroll and the
// complementary intermittent payroll per taker): the deletions the split queued run first, then the
// header rows and every child write set go to the database in one list, so that a share is never
// written without its items; a failure names the payroll and stops the batch.
#include "payroll/uScriptGravacao.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <initializer_list>
#include <string>

namespace folha {

//! Runs the queued deletions (the list is emptied whatever happens); prNome names the payroll in the
//! message of a failure ("a folha complementar por tomador").
inline void ExcluiParcelasTomador(TListaScript &prExclusao, const std::string &prNome) {
    ExecutaExclusoes(prExclusao, prNome);
}

//! The deletions, then the rows of the header's write set and of each child's (in the order given) at once.
inline void GravaParcelasTomador(TDAOFactory &prCabecalho, std::initializer_list<TDAOFactory *> prFilhos,
                                 TListaScript &prExclusao, const std::string &prNome) {
    ExcluiParcelasTomador(prExclusao, prNome);
    TListaScript lista;
    AcrescentaInsercoes(lista, prCabecalho, prFilhos);
    ExecutaScriptGravacao(lista, "gravar " + prNome);
}

} // namespace folha
