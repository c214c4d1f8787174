#pragma once
// INSS table versions: one row per table code and reference month, with the minimum amount of
// the social-security collection guide.
#include "foundation/uTabelaFolha.h"

namespace folha {

class TInssDados : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    std::string ClassName() const override { return "TInssDados"; }
    FOLHA_COL_INT(CODINSS, "BDCODINSS")
    FOLHA_COL_INT(REFINSS, "BDREFINSS")
    FOLHA_COL_MONEY(MINGPSINSS, "BDMINGPSINSS")
};

class TInssDadosMGR : public TInssDados {
public:
    using TInssDados::TInssDados;
    std::string ClassName() const override { return "TInssDadosMGR"; }

    static TInssDadosMGR *CreateMgr(TComponent *prOwner, bool prCad);
    bool Inicializa() override;

    //! The versions of one table (every table for code 0), newest first.
    void getConsultaINSS(int prCodINSS);
    //! Deletes the versions of one table; code 0 deletes every version of every table.
    void DeleteAll(int prCodINSS);
    //! Inserts a version; prMinGps is a number written with a decimal point.
    void InsertDado(int prCodINSS, int prRef, const std::string &prMinGps);
    //! The version of the company's INSS table valid at the reference (table 1 when the company names none).
    void Select_Calculo_Individual(int prCodEmp, int prRef);
    //! The highest limit and rate of one version.
    void Select_Calculo_Individual_UltimaAliq(int prCodINSS, int prRef);

    void PrepareGravacao() { tabela::PrepareGravacao(*this); }
    void CommitInssDados() { tabela::Commit(*this); }
    void RollbackInssDados() { tabela::Rollback(*this); }
    std::unique_ptr<TListaScript> CommitInssDadosScript() { return tabela::CommitScript(*this); }
};

namespace tabela {
//! A decimal number typed as text ("1234.56", "1234,56") as an SQL literal with a point;
//! throws EDadosInvalidos naming `campo` when the text is not a number.
std::string NumeroSql(const std::string &texto, const char *campo);
} // namespace tabela

} // namespace folha
