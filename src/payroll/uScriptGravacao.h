#pragma once
// The inserts of a stored payroll's write sets as one list of statements: the header's rows, then each
// child's (items, details, alimony ...), in the order the kind gives, so that the caller runs them with its
// deletions in one transaction.
#include "platform/jovcomp/uDAOFactory.h"

#include <initializer_list>

namespace folha {

//! Appends to prLista the inserts of the rows appended to the header's write set and then to each child's
//! in the order given (a null child has none); each write set's pending row is posted first.
inline void AcrescentaInsercoes(TListaScript &prLista, TDAOFactory &prCabecalho,
                                std::initializer_list<TDAOFactory *> prFilhos) {
    prLista.AddAll(*prCabecalho.GetInsertListaScript({}));
    for (TDAOFactory *filho : prFilhos)
        if (filho)
            prLista.AddAll(*filho->GetInsertListaScript({}));
}

} // namespace folha
