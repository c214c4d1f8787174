#pragma once
// Pay items included for one employee (QRHF_EMP_TVSCOL): the table class and its manager. The
// calculation reads the rows through the view VW_VERBAS_SIM_COL_ATUAL, which presents them under
// the column names every inclusion level shares (BDDATAINI and BDDATAFIM as YYYYMMDD, the six
// validity parts, BDFORMULAREF, BDFORMULAREFAUX, BDFORMULAVAL).
#include "foundation/uTabelaFolha.h"

namespace folha {

class TVerbasSimCol : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    std::string ClassName() const override { return "TVerbasSimCol"; }
    FOLHA_COL_INT(CODEMP, "BDCODEMP")
    FOLHA_COL_INT(CODCOL, "BDCODCOL")
    FOLHA_COL_INT(CODVER, "BDCODVER")
    FOLHA_COL_INT(ANOINIVSCOL, "BDANOINIVSCOL")
    FOLHA_COL_INT(MESINIVSCOL, "BDMESINIVSCOL")
    FOLHA_COL_INT(DIAINIVSCOL, "BDDIAINIVSCOL")
    FOLHA_COL_INT(ANOFIMVSCOL, "BDANOFIMVSCOL")
    FOLHA_COL_INT(MESFIMVSCOL, "BDMESFIMVSCOL")
    FOLHA_COL_INT(DIAFIMVSCOL, "BDDIAFIMVSCOL")
    FOLHA_COL_STR(FORMULAREFAUXCOL, "BDFORMULAREFAUXCOL")
    FOLHA_COL_STR(FORMULAREFCOL, "BDFORMULAREFCOL")
    FOLHA_COL_STR(FORMULAVALCOL, "BDFORMULAVALCOL")
};

class TVerbasSimColMGR : public TVerbasSimCol {
public:
    using TVerbasSimCol::TVerbasSimCol;
    std::string ClassName() const override { return "TVerbasSimColMGR"; }

    static TVerbasSimColMGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    bool Inicializa() override;

    //! The rows of the company and employee conditions (SQL texts on BDCODEMP and BDCODCOL, empty for
    //! all) whose validity overlaps the period prDatIni..prDatFim (YYYYMMDD, both days included),
    //! ordered by company, employee and first day, so that a key search finds an employee's rows together.
    void SelectCalc(const std::string &prEmp, const std::string &prCol, int prDatIni, int prDatFim);
    //! SelectCalc over another window (the 13th-salary and vacation kinds ask for a year).
    void SelectCalc2(const std::string &prEmp, const std::string &prCol, int prDatIni, int prDatFim);
    //! One employee's rows valid in the period (YYYYMMDD) with the item's classification BDCLAVER,
    //! by first day and item: the items a termination makes proportional.
    void SelectCalcPropResc(int prCodEmp, int prCodCol, int prDatIni, int prDatFim);
};

} // namespace folha
