#pragma once
// The in-memory sets of a web-HR record class. Each is opened on its table with the virtual columns
// of the import beside the table's own, and writes back only the table's own columns, each row as an
// "update or insert" on its key (the integration key columns, else the table's primary key), so that
// an employee sent again replaces its rows. Before a row is written the class may change a column's
// value (the code of a new employee is taken then, inside the writing transaction).
#include "platform/jovcomp/uDAOFactory.h"

#include <functional>
#include <string>
#include <vector>

namespace folha {

class TDAOImportacaoZubra : public TDAOFactory {
public:
    TDAOImportacaoZubra(TComponent *prOwner, const std::string &prClasse, const std::string &prTabela);
    std::string ClassName() const override { return FClasse; }

    //! The columns that name a row when it is written ("BDCODEMP,BDCODCOL").
    void SetListaCamposChaveIntegracao(const std::string &prCampos);
    const std::vector<std::string> &ChaveIntegracao() const { return FChave; }
    //! Opens the table's structure with the extra columns (a select list beginning with ",").
    void CarregaEstruturaImportacao(const std::string &prExtras);

    //! Called for each written column of each row (cursor on the row): answers the value to write when it
    //! sets prUsarValorRetornado.
    std::function<Variant(TDAOImportacaoZubra &prDao, const std::string &prCampo, bool &prUsarValorRetornado)>
        OnGetAlteraValorCampoManualmente;

    //! The text the writer reads a generated code column with (kept for the review's "BDAUTO" columns).
    std::string GetValueManualCampo(const std::string &prCampo, int prValor, void *) const;

    //! The review shows the set as a node of its tree.
    void SetCriarNodoTreeView(bool prCriar) { FCriarNodoTreeView = prCriar; }
    bool FCriarNodoTreeView = false;
    //! The set's rows are committed with the import (every set of a web-HR import is: one transaction).
    bool FExecuteCommitAposImportarDao = false;
    //! The managers' own mark (1: the health-plan values of an import).
    int Tag = 0;

    std::unique_ptr<TListaScript> GetInsertListaScript(const std::vector<std::string> &key_columns = {}) override;

    //! The columns of a table that the database stores (empty for a view or an unknown relation).
    static std::vector<std::string> ColunasFisicas(const std::string &prTabela);
    static std::vector<std::string> ChavePrimaria(const std::string &prTabela);
    //! The columns the table requires (not null, no default).
    static std::vector<std::string> ColunasObrigatorias(const std::string &prTabela);

private:
    std::string FClasse;
    std::vector<std::string> FChave;
};

} // namespace folha
