#pragma once
// Pay items excluded for one employee (QRHF_EMP_TVNCOL), read through VW_VERBAS_NAO_COL_ATUAL.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TVERBASNAOCOL_COLUNAS(C)                                                                                       \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, ANOINIVNCOL, "BDANOINIVNCOL")                                                                               \
    C(INT, MESINIVNCOL, "BDMESINIVNCOL")                                                                               \
    C(INT, ANOFIMVNCOL, "BDANOFIMVNCOL")                                                                               \
    C(INT, MESFIMVNCOL, "BDMESFIMVNCOL")                                                                               \
    C(INT, DIAINIVNCOL, "BDDIAINIVNCOL")                                                                               \
    C(INT, DIAFIMVNCOL, "BDDIAFIMVNCOL")                                                                               \
    C(BOOL, FERIASVNCOL, "BDFERIASVNCOL")                                                                              \
    C(BOOL, 13VNCOL, "BD13VNCOL")                                                                                      \
    C(STR, DESCCONDCOL, "BDDESCCONDCOL", 2000)

class TVerbasNaoCol : public TDAOFactory {
    FOLHA_TABELA(TVerbasNaoCol, TVERBASNAOCOL_COLUNAS)
};

class TVerbasNaoColMGR : public tabela::TMgr<TVerbasNaoColMGR, TVerbasNaoCol> {
    FOLHA_MGR(TVerbasNaoColMGR, "QRHF_EMP_TVNCOL", "tbTVNCol", tabela::RHEmpresa)

public:
    //! The employees' exclusions valid in the period (YYYYMMDD), the condition as BDFORMULAREF.
    void SelectCalc(const std::string &prEmp, const std::string &prCol, int prDatIni, int prDatFim);
    void InsertVerbaNaoCol(int prEmp, int prCol, int prDiaIni, int prMesIni, int prAnoIni, int prDiaFim, int prMesFim,
                           int prAnoFim, int prVerba, bool prFerias, bool pr13, const std::string &prCondicao);
    //! Deletes the employee's exclusions of the salary items (monthly, hourly, weekly salary).
    void DeleteVerbasSal(int prEmp, int prCol);
    void DeleteVerbaNaoCol(int prEmp, int prCol, int prDiaIni, int prMesIni, int prAnoIni, int prDiaFim, int prMesFim,
                           int prAnoFim, int prVerba);
    //! The employee's exclusions (0: all; the employee filters only with a company) with the item's
    //! description and the company's and employee's names, those of the host's current month.
    void SelectConsulta(int prCodEmp, int prCodCol);
};

} // namespace folha
