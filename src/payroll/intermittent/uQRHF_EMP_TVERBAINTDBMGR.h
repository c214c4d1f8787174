#pragma once
// The manager of the intermittent payroll's pay items: the write set of a run and the queries of the
// stored items.
#include "payroll/intermittent/uQRHF_EMP_TVERBAINTDB.h"

#include <string>

namespace folha {

class TQRHF_EMP_TVERBAINTMGR : public tabela::TMgr<TQRHF_EMP_TVERBAINTMGR, TQRHF_EMP_TVERBAINT> {
    FOLHA_MGR(TQRHF_EMP_TVERBAINTMGR, "QRHF_EMP_TVERBAINT", "tbQRHF_EMP_TVERBAINT", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(VerbaInt)

public:
    void PrepareGravacao() { CommandText("select first 0 * from QRHF_EMP_TVERBAINT"); }
    //! The statement (not run) of the items of each employee's last convocation paid before prDataPagto,
    //! stored whole (BDTIPO 0) and summed over its service takers (BDTIPO 1), under the columns of the
    //! previous month's items of the normal payroll. prEmp and prCol are conditions on BDCODEMP and
    //! BDCODCOL (checked; an employee condition counts only with a company one); prRefMesAnt takes no part.
    static std::string GetSelect_Verbas_Mes_Anterior(const std::string &prEmp, const std::string &prCol,
                                                     int prRefMesAnt, TDateTime prDataPagto);
    //! The earlier payrolls of the month prRefCalc a complementary payroll of the convocations pays the
    //! difference to, item by item with their payroll's totals: the intermittent payrolls, plain (BDORDEM 0)
    //! and per service taker, and the complementary intermittent payrolls, plain and per taker, of the
    //! company and employee conditions (SQL texts on BDCODEMP/BDCODCOL, built from codes; empty: all).
    //! prRefFim, when not 0, makes the month a range. Unless prTodosContratos: the convocations up to
    //! prCodContTI (prSalFam; otherwise that one only; 0: all) and the complementary payrolls paid before
    //! prDataPag (YYYYMMDD) other than prDataPagIni. With prTodosContratos: every convocation, and the
    //! complementary payrolls paid before prDataPag or on it for a lower convocation. Columns as the
    //! complementary payroll reads them (BDREFAUXV, BDREFV, BDVALV, BDVALVINT, BDIGN*, BDORVERBAFN the item's
    //! origin, BDBINSS, BDINSS, ...) plus BDCODCONTTI, BDREFFC (0: the intermittent payroll), BDORDEM and
    //! BDDATAPAGTI; in employee, convocation, payroll order. Placeholder headers are left out.
    void Select_Calc_Folha_Norma_Comp(const std::string &prCodEmp, const std::string &prCodCol, int prRefCalc,
                                      int prDataPag, int prRefFim, int prCodContTI, int prDataPagIni, bool prSalFam,
                                      bool prTodosContratos);
    //! Loads, for the individual calculation, the pay items of the intermittent payrolls of month prRef
    //! (the convocation's own and its service takers' shares summed per item, SP_QRHF_UNION_INT_INTTOM_MES)
    //! with the totals of their headers (BDBINSS, BDINSS, ..., BDBRAIS the signed sum of the RAIS items). The
    //! procedure takes company and employee as codes (0 names nobody); a zero convocation or month leaves
    //! that filter out; the totals' own filters leave out a zero company or employee too.
    void Select_Verbas_CalcInd(int prEmp, int prCol, int prContrato, int prRef);
};

} // namespace folha
