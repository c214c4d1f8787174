#pragma once
// Pay items excluded for a company (QRHF_EMP_TVNEMP), read through VW_VERBAS_NAO_EMP_ATUAL.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TVERBASNAOEMP_COLUNAS(C)                                                                                       \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, ANOINIVNEMP, "BDANOINIVNEMP")                                                                               \
    C(INT, MESINIVNEMP, "BDMESINIVNEMP")                                                                               \
    C(INT, ANOFIMVNEMP, "BDANOFIMVNEMP")                                                                               \
    C(INT, MESFIMVNEMP, "BDMESFIMVNEMP")                                                                               \
    C(INT, DIAINIVNEMP, "BDDIAINIVNEMP")                                                                               \
    C(INT, DIAFIMVNEMP, "BDDIAFIMVNEMP")                                                                               \
    C(BOOL, FERIASVNEMP, "BDFERIASVNEMP")                                                                              \
    C(BOOL, 13VNEMP, "BD13VNEMP")                                                                                      \
    C(STR, DESCCONDEMP, "BDDESCCONDEMP", 2000)

class TVerbasNaoEmp : public TDAOFactory {
    FOLHA_TABELA(TVerbasNaoEmp, TVERBASNAOEMP_COLUNAS)
};

class TVerbasNaoEmpMGR : public tabela::TMgr<TVerbasNaoEmpMGR, TVerbasNaoEmp> {
    FOLHA_MGR(TVerbasNaoEmpMGR, "QRHF_EMP_TVNEMP", "tbTVNEmp", tabela::Folha)

public:
    //! The company's exclusions valid in the period (YYYYMMDD), the condition as BDFORMULAREF.
    void SelectCalc(const std::string &prEmp, int prDatIni, int prDatFim);
    //! The run's form: the company condition; the employee condition does not reach this level.
    void SelectCalc(const std::string &prEmp, const std::string &prCol, int prDatIni, int prDatFim);
    void InsertVerbaNaoEmp(int prEmp, int prDiaIni, int prMesIni, int prAnoIni, int prDiaFim, int prMesFim,
                           int prAnoFim, int prVerba, bool prFerias, bool pr13, const std::string &prCondicao);
    //! Deletes the row of that company, pay item and the six validity parts.
    void DeleteVerbaNaoEmp(int prEmp, int prDiaIni, int prMesIni, int prAnoIni, int prDiaFim, int prMesFim,
                           int prAnoFim, int prVerba);
    //! Deletes the company's exclusions of the salary items (monthly, hourly, weekly salary).
    void DeleteVerbasSal(int prEmp);
    //! The company's exclusions (0: every company) with the item's description and the company's name, for the
    //! host's lists; the company names are those of the host's current month.
    void SelectConsulta(int prCodEmp);
};

} // namespace folha
