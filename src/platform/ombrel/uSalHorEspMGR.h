#pragma once
// The special hourly salaries of the employees paid per activity (QRH_EMP_TCOL_SHE): one rate per
// special-hour code, tied to the pay item that pays it, each rate in force from its effect date. The
// table class and its manager, as the calculation grid and the payroll mirror read them: the rate in
// force of each salary, searchable by company and pay item.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TSALHORESP_COLUNAS(C)                                                                                          \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODSHE, "BDCODSHE")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(STR, DESCSHE, "BDDESCSHE", 60)                                                                                   \
    C(MONEY, SALSHE, "BDSALSHE")

class TSalHorEsp : public TDAOFactory {
    FOLHA_TABELA(TSalHorEsp, TSALHORESP_COLUNAS)

public:
    // GetDESCSHE: the description of the current row's salary (a column accessor).
    //! The hourly rate the current row's salary starts from.
    Currency GetSALINISHE() { return GetSALSHE(); }
};

class TSalHorEspMGR : public tabela::TMgr<TSalHorEspMGR, TSalHorEsp> {
    FOLHA_MGR(TSalHorEspMGR, "QRH_EMP_TCOL_SHE", "tbColSHE", tabela::RH)

public:
    //! The salaries of a company in force (the newest effect date of each employee's special-hour
    //! code), with BDCODEMP, BDCODCOL, BDCODSHE, BDCODVER, BDDESCSHE and BDSALSHE; searchable by
    //! BDCODEMP;BDCODVER;BDCODCOL (SearchVerba, SearchVerbaColaborador).
    void Select_StringGrid(int prEmpresa);
    //! The same for the companies of a condition on BDCODEMP ("" for every company), the payroll mirror's
    //! selection. prCarrega false selects nothing (the payroll kinds that have no such items).
    void Select_Empresas(const std::string &prCondEmpresa, bool prCarrega = true);
    //! Stands on the first salary of the company's pay item; false when it has none.
    bool SearchVerba(int prEmpresa, int prCodVer);
    //! Stands on the employee's salary of the pay item; false when he has none.
    bool SearchVerbaColaborador(int prEmpresa, int prColaborador, int prCodVer);
};

} // namespace folha
