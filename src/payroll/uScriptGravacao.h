#pragma once
// The inserts of a stored payroll's write sets as one list of statements: the header's rows, then each
// child's (items, details, alimony ...), in the order the kind gives, so that the caller runs them with its
// deletions in one transaction; and the running of such a list, or of the queued deletions, with the
// message that names the payroll when the database refuses it.
#include "platform/Exceptions.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <initializer_list>
#include <string>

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

//! Runs the statements in one transaction; a failure raises "Erro ao <prAcao>: <the database's message>"
//! (prAcao: "gravar a folha complementar").
inline void ExecutaScriptGravacao(const TListaScript &prLista, const std::string &prAcao) {
    const std::string erro = TDAOFactory::Executa_Script(prLista);
    if (!erro.empty())
        throw EDadosInvalidos("Erro ao " + prAcao + ": " + erro);
}

//! Runs the queued deletions at once, when there are any; the list is emptied whatever happens, and a
//! failure raises "Erro ao excluir <prNome>: <the database's message>".
inline void ExecutaExclusoes(TListaScript &prExclusao, const std::string &prNome) {
    if (prExclusao.Count() == 0)
        return;
    const std::string erro = TDAOFactory::Executa_Script(prExclusao);
    prExclusao.Clear();
    if (!erro.empty())
        throw EDadosInvalidos("Erro ao excluir " + prNome + ": " + erro);
}

} // namespace folha
