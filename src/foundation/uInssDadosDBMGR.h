#pragma once
// INSS table versions: one row per table code and reference month, with the minimum amount of
// the social-security collection guide.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TINSSDADOS_COLUNAS(C)                                                                                          \
    C(INT, CODINSS, "BDCODINSS")                                                                                       \
    C(INT, REFINSS, "BDREFINSS")                                                                                       \
    C(MONEY, MINGPSINSS, "BDMINGPSINSS")

class TInssDados : public TDAOFactory {
    FOLHA_TABELA(TInssDados, TINSSDADOS_COLUNAS)
};

class TInssDadosMGR : public tabela::TMgr<TInssDadosMGR, TInssDados> {
    FOLHA_MGR(TInssDadosMGR, "QRHF_TABELAS_TINSSDADOS", "tbInssDados", tabela::Folha)
    FOLHA_GRAVACAO(InssDados)

public:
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
};

} // namespace folha
