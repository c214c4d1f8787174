#pragma once
// Pay items included for one employee (QRHF_EMP_TVSCOL): the table class and its manager. The
// calculation reads the rows through the view VW_VERBAS_SIM_COL_ATUAL, which presents them under
// the column names every inclusion level shares (BDDATAINI and BDDATAFIM as YYYYMMDD, the six
// validity parts, BDFORMULAREF, BDFORMULAREFAUX, BDFORMULAVAL).
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TVERBASSIMCOL_COLUNAS(C)                                                                                       \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, ANOINIVSCOL, "BDANOINIVSCOL")                                                                               \
    C(INT, MESINIVSCOL, "BDMESINIVSCOL")                                                                               \
    C(INT, DIAINIVSCOL, "BDDIAINIVSCOL")                                                                               \
    C(INT, ANOFIMVSCOL, "BDANOFIMVSCOL")                                                                               \
    C(INT, MESFIMVSCOL, "BDMESFIMVSCOL")                                                                               \
    C(INT, DIAFIMVSCOL, "BDDIAFIMVSCOL")                                                                               \
    C(STR, FORMULAREFAUXCOL, "BDFORMULAREFAUXCOL", 2000)                                                               \
    C(STR, FORMULAREFCOL, "BDFORMULAREFCOL", 2000)                                                                     \
    C(STR, FORMULAVALCOL, "BDFORMULAVALCOL", 2000)

class TVerbasSimCol : public TDAOFactory {
    FOLHA_TABELA(TVerbasSimCol, TVERBASSIMCOL_COLUNAS)
};

class TVerbasSimColMGR : public tabela::TMgr<TVerbasSimColMGR, TVerbasSimCol> {
    FOLHA_MGR(TVerbasSimColMGR, "QRHF_EMP_TVSCOL", "tbTVSCol", tabela::RHEmpresa)

public:
    //! The rows of the company and employee conditions (SQL texts on BDCODEMP and BDCODCOL, empty for
    //! all) whose validity overlaps the period prDatIni..prDatFim (YYYYMMDD, both days included),
    //! ordered by company, employee and first day, so that a key search finds an employee's rows together.
    void SelectCalc(const std::string &prEmp, const std::string &prCol, int prDatIni, int prDatFim);
    //! SelectCalc over another window (the 13th-salary and vacation kinds ask for a year).
    void SelectCalc2(const std::string &prEmp, const std::string &prCol, int prDatIni, int prDatFim);
    //! Every row of the conditions, whatever its validity, in SelectCalc's order and index: a page's
    //! employees read once, each window then taken from it (CarregaValidas) instead of read again.
    void SelectTodas(const std::string &prEmp, const std::string &prCol);
    //! Takes from prTodas (read by SelectTodas) the rows of one employee whose validity overlaps the period
    //! (YYYYMMDD, both days included), as SelectCalc would read them: the same rows in the same order.
    void CarregaValidas(TDAOFactory &prTodas, int prCodEmp, int prCodCol, int prDatIni, int prDatFim);
    //! One employee's rows valid in the period (YYYYMMDD) with the item's classification BDCLAVER,
    //! by first day and item: the items a termination makes proportional.
    void SelectCalcPropResc(int prCodEmp, int prCodCol, int prDatIni, int prDatFim);
};

} // namespace folha
