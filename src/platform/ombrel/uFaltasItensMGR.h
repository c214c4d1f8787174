#pragma once
// The absence entries of the employees (QRH_EMP_TFALTAS_ITENS) as the vacation reads them: the
// whole-day absences of a stretch of months, which reduce the vacation days an acquisition period gives.
#include "platform/TDateTime.h"
#include "platform/jovcomp/uTabela.h"

#include <string>
#include <utility>

namespace folha {

#define TFALTASITENS_COLUNAS(C)                                                                                        \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(DATE, DATAFAL, "BDDATAFAL")                                                                                      \
    C(INT, TIPOFAL, "BDTIPOFAL")                                                                                       \
    C(INT, REFFAL, "BDREFFAL")                                                                                         \
    C(INT, TIPODESCFAL, "BDTIPODESCFAL")                                                                               \
    C(INT, TIPODSRFAL, "BDTIPODSRFAL")                                                                                 \
    C(BOOL, INDEVIDAFAL, "BDINDEVIDAFAL")

class TFaltasItens : public TDAOFactory {
    FOLHA_TABELA(TFaltasItens, TFALTASITENS_COLUNAS)
};

class TFaltasItensMGR : public tabela::TMgr<TFaltasItensMGR, TFaltasItens> {
    FOLHA_MGR(TFaltasItensMGR, "QRH_EMP_TFALTAS_ITENS", "tbFaltasItens", tabela::RH)

public:
    //! The employee's whole-day absences (late arrivals and early leaves are hours, not days) from the first
    //! day of prRefIni to the last day of prRefFim (months as "YYYYMM"; an empty or invalid end: no end).
    void SelectFalRef(int prCodEmp, int prCodCol, const std::string &prRefIni, const std::string &prRefFim);
    //! The whole-day absences of the employees of the conditions (over BDCODEMP and BDCODCOL, "" for none)
    //! dated from prDataIni to prDataFim, by company, employee and date.
    void SelectFalRef(const std::string &prCodEmp, const std::string &prCodCol, TDateTime prDataIni,
                      TDateTime prDataFim);
    //! Absences of the selection dated from prIni to prFim, both included.
    int FaltasEntre(TDateTime prIni, TDateTime prFim);
    //! Absences of one employee of a selection by company and employee dated from prIni to prFim, both included.
    int FaltasDoColaboradorEntre(int prCodEmp, int prCodCol, TDateTime prIni, TDateTime prFim);
    //! The days the per-employee selection reads for the months prRefIni and prRefFim ("YYYYMM"; an empty or
    //! invalid one leaves that side open).
    static std::pair<TDateTime, TDateTime> JanelaFalRef(const std::string &prRefIni, const std::string &prRefFim);
};

} // namespace folha
