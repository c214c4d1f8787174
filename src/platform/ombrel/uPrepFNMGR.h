#pragma once
// The payroll preparation of the employees (QRHF_EMP_TPREPFN): the cost centres (or service takers) an
// employee is allocated to from an entry date on, several orders at once when the payroll is split.
// The provisions share each employee's month among the allocations in force in it, by the days each
// one covers.
#include "platform/Currency.h"
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

//! Typed reading of a preparation row (or of a row of the selects below, which carry the same names).
class TPrepFN : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    std::string ClassName() const override { return "TPrepFN"; }

    int GetCODEMP() { return Inteiro("BDCODEMP"); }
    int GetCODCOL() { return Inteiro("BDCODCOL"); }
    //! The allocation's order: the history key of its postings.
    int GetORDEM() { return Inteiro("BDORDEM"); }
    int GetREFENTRADA() { return Inteiro("BDREFENTRADA"); }
    //! Cost-centre plan and cost centre of the allocation.
    int GetCODCENTRO() { return Inteiro("BDCODCENTRO"); }
    int GetCODTPCC() { return Inteiro("BDCODTPCC"); }
    //! The intermittent convocation the proportion row is of (0: the month's row).
    int GetCODCONTTI() { return FindField("BDCODCONTTI") < 0 ? 0 : Inteiro("BDCODCONTTI"); }
    //! Days of the month the allocation covers (the provision's select only), or of a convocation's
    //! service (the cost sharing's rows of a convocation).
    int GetTEMPO() { return Inteiro("BDTEMPO"); }
    //! Hours worked and paid-rest-day hours launched for the taker in the month (0 when none: the row
    //! is then shared by its days).
    Currency GetLANCHORAS() { return Horas("BDLANCHORAS"); }
    Currency GetLANCDSR() { return Horas("BDLANCDSR"); }

private:
    int Inteiro(const char *prColuna) {
        TField f = FN(prColuna);
        return f.IsNull() ? 0 : f.AsInteger();
    }
    Currency Horas(const char *prColuna) {
        if (FindField(prColuna) < 0)
            return Currency();
        TField f = FN(prColuna);
        return f.IsNull() ? Currency() : f.AsCurrency();
    }
};

class TPrepFNMGR : public tabela::TMgr<TPrepFNMGR, TPrepFN> {
    FOLHA_MGR(TPrepFNMGR, "QRHF_EMP_TPREPFN", "tbPrepFN", tabela::RHEmpresa)

public:
    //! The allocations in force in the month prRef of the employees of the conditions (SQL on BDCODEMP
    //! and BDCODCOL written by the caller; "" for none), ordered by company, employee and order, each with
    //! BDTEMPO, the days of the month it covers (from its entry, or the first day, to the day before the
    //! employee's next entry, or the last day; the orders of one entry share those days), its plan
    //! BDCODCENTRO, cost centre BDCODTPCC, accounting classification BDCTALON and name BDNOMCTA (the
    //! service taker's when it has one), entry date BDDATAENTRADA and the hours launched for it in the month
    //! (BDLANCHORAS, BDLANCDSR). An employee without allocation has no row.
    void Select_CalcProvisao(const std::string &prCodEmp, const std::string &prCodCol, int prRef);
    //! The taker time proportions of the month for the cost sharing: the rows of Select_CalcProvisao with
    //! BDCODCONTTI 0, and (prTipo 0) for each intermittent convocation whose service overlaps the month, the
    //! allocations in force during its service with BDCODCONTTI its code and BDTEMPO the days of the service
    //! inside each (no launched hours), keyed by company, employee, convocation and order. With prTipo 1
    //! only the month's rows, the employee's first row counting from the month's first day, so that the
    //! rows add up to the whole month (the divisor of a company that shares by the whole month).
    void Select_Calculo_Prop(const std::string &prCodEmp, const std::string &prCodCol, int prRef, int prTipo);
    //! The company's proportion basis of the cost sharing in force in the month: one row with BDPROPTOMEMP
    //! (1: the whole month), or none when the company has no parameters by then.
    void Select_Proporcionalidades_Emp(int prCodEmp, int prRef);
    //! The employees of the conditions with an allocation entered by the month's last day (BDCODEMP,
    //! BDCODCOL, BDORDEM): who is paid per taker in the month.
    void Select_Calculo(const std::string &prCodEmp, const std::string &prCodCol, int prRef);

private:
    void SelectTempos(const std::string &prCodEmp, const std::string &prCodCol, int prRef, bool prMesInteiro,
                      bool prConvocacoes = false);
};

} // namespace folha
