/*
 * Gives the table macros and managers their shared steps: "TRUE" texts read as Booleans, an empty
 * result opened for appending, and pending rows committed, rolled back or scripted.
 */
#include "foundation/uTabelaFolha.h"

#include "platform/StringUtils.h"

namespace folha::tabela {

bool TextoParaBool(const std::string &text) { return SameText(Trim(text), "TRUE"); }

void PrepareGravacao(TDAOFactory &dao) { dao.CommandText("select first 0 * from " + dao.TableName()); }

void Commit(TDAOFactory &dao) {
    if (dao.FState < 2)
        dao.CommitRetanning();
}

void Rollback(TDAOFactory &dao) {
    if (dao.FState < 2)
        dao.RollBack();
}

std::unique_ptr<TListaScript> CommitScript(TDAOFactory &dao) { return dao.GetInsertListaScript({}); }

} // namespace folha::tabela
