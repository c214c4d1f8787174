#pragma once
// Pay items excluded for a union (QRHF_BASE_TVNSIND), read through VW_VERBAS_NAO_SIND_ATUAL.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TVERBASNAOSIND_COLUNAS(C)                                                                                      \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, CODSINTRAB, "BDCODSINTRAB")                                                                                 \
    C(INT, ANOINIVNSIND, "BDANOINIVNSIND")                                                                             \
    C(INT, MESINIVNSIND, "BDMESINIVNSIND")                                                                             \
    C(INT, ANOFIMVNSIND, "BDANOFIMVNSIND")                                                                             \
    C(INT, MESFIMVNSIND, "BDMESFIMVNSIND")                                                                             \
    C(INT, DIAINIVNSIND, "BDDIAINIVNSIND")                                                                             \
    C(INT, DIAFIMVNSIND, "BDDIAFIMVNSIND")                                                                             \
    C(BOOL, FERIASVNSIND, "BDFERIASVNSIND")                                                                            \
    C(BOOL, 13VNSIND, "BD13VNSIND")                                                                                    \
    C(STR, DESCCONDSIND, "BDDESCCONDSIND", 2000)

class TVerbasNaoSind : public TDAOFactory {
    FOLHA_TABELA(TVerbasNaoSind, TVERBASNAOSIND_COLUNAS)
};

class TVerbasNaoSindMGR : public tabela::TMgr<TVerbasNaoSindMGR, TVerbasNaoSind> {
    FOLHA_MGR(TVerbasNaoSindMGR, "QRHF_BASE_TVNSIND", "tbTVNSind", tabela::Folha)

public:
    //! The unions' exclusions valid in the period (YYYYMMDD), the condition as BDFORMULAREF.
    void SelectCalc(const std::string &prSind, int prDatIni, int prDatFim);
    //! The run's form: a run reads every union's rows, whatever the company and employee conditions.
    void SelectCalc(const std::string &prEmp, const std::string &prCol, int prDatIni, int prDatFim);
    //! Writes one exclusion of a union (validity parts 0 when not given; the condition may be empty).
    void InsertVerbaNaoSind(int prSind, int prDiaIni, int prMesIni, int prAnoIni, int prDiaFim, int prMesFim,
                            int prAnoFim, int prVerba, bool prFerias, bool pr13, const std::string &prCondicao);
    //! Deletes the exclusion of a union identified by its item and its six validity parts.
    void DeleteVerbaNaoSind(int prSind, int prDiaIni, int prMesIni, int prAnoIni, int prDiaFim, int prMesFim,
                            int prAnoFim, int prVerba);
    //! Deletes the union's exclusions of the salary items (monthly, hourly, weekly salary).
    void DeleteVerbasSal(int prSind);
    //! The union's exclusions (0: every union) with the item's description and the union's, for the host's lists.
    void SelectConsulta(int prCodSind);
};

} // namespace folha
