#pragma once
// The stored intermittent payroll (QRHF_EMP_TFOLHAINT): one header per company, employee, month and
// convocation (BDCODCONTTI). The calculation reads through it what the notice of an intermittent worker
// averages: the remuneration of the months before and whether the current month counts.
#include "foundation/uFolhaTypes.h"
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uSituacaoFuncionario.h"

#include <array>
#include <map>
#include <string>

#include <vector>

namespace folha {

#define TQRHF_EMP_TFOLHAINT_COLUNAS(C)                                                                                 \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, CODCONTTI, "BDCODCONTTI")

class TQRHF_EMP_TFOLHAINT : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TFOLHAINT, TQRHF_EMP_TFOLHAINT_COLUNAS)
};

class TQRHF_EMP_TFOLHAINTMGR : public tabela::TMgr<TQRHF_EMP_TFOLHAINTMGR, TQRHF_EMP_TFOLHAINT> {
    FOLHA_MGR(TQRHF_EMP_TFOLHAINTMGR, "QRHF_EMP_TFOLHAINT", "tbFolhaInt", tabela::FolhaEmpresa)

public:
    //! Per month (newest first) of the twelve before the reference, and of the reference itself with
    //! prMesAtual, the employee's stored intermittent-remuneration items (BDTOTMES: earnings less
    //! deductions), of the intermittent payroll and of its split among service takers, leaving out the
    //! convocation prCodContTi (0: none left out).
    void Select_CalculoAvisoPrevio(int prEmp, int prCol, int prRef, int prCodContTi, bool prMesAtual);
    //! One row (BDTOTDIAS: the service days of the convocations that touch the month) when the employee's
    //! union counts the month for the averages of a termination: with a day of service (rule 0), with 15
    //! (rule 1) or always (rule 2).
    void Select_CalculoAvisoPrevioMes(int prEmp, int prCol, int prRef);
    //! The report of the notice average of intermittent workers: per employee, month (newest first) and
    //! item of the twelve months before prRef (the month itself left out), the stored intermittent-
    //! remuneration items summed (BDVALVFN, with the item's kind BDTIPOCODVER), with the item's
    //! description and order, the admission, name, termination and whether the contract is intermittent
    //! (BDINTERMITENTE). prEmp, prCol, prSind, prCla and prFuc are condition texts on BDCODEMP, BDCODCOL,
    //! BDCODSINTRAB, BDCODCLA and BDCODTFUC (checked; empty for all); without an employee condition only
    //! intermittent contracts come. prSitCol chooses the employees of the month; prCC is not used.
    void Select_RelatorioAvisoPrevio(const std::string &prEmp, const std::string &prCol, int prRef,
                                     TSituacaoFuncionario prSitCol, const std::string &prCC, const std::string &prSind,
                                     const std::string &prCla, const std::string &prFuc);
    //! The report of the employees whose convocations touching prRef make the month count for the notice
    //! average by their union's rule (BDTOTDIAS: the whole service days of those convocations), with the
    //! same columns and conditions as Select_RelatorioAvisoPrevio.
    void Select_RelatorioAvisoPrevioMes(const std::string &prEmp, const std::string &prCol, int prRef,
                                        TSituacaoFuncionario prSitCol, const std::string &prCC,
                                        const std::string &prSind, const std::string &prCla, const std::string &prFuc);
    //! The stored headers of the employee's convocations of the month that a convocation is taxed with:
    //! a lower code paid no later than prDataPag, stored whole or per service taker (one row each, the
    //! shares summed, in code order: BDCODCONTTI,
    //! BDDATAPGTOFN, the INSS bases and taxes under the header's own names, the IR withheld and the
    //! taxable items of the month and of the 13th salary, BDBASEIRFN and BDBASEIR13FN, with the month
    //! BDREFFN each was stored under). With prRefPagamento (YYYYMM) the convocations are those paid in
    //! that month instead, whatever month their service was stored under: the income tax's.
    void Select_ConvocacoesAnteriores(int prEmp, int prCol, int prContrato, int prRef, TDateTime prDataPag,
                                      int prRefPagamento = 0);

    //! A convocation calculated in the open batch, not yet written: the next convocation of the same
    //! employee is taxed with it all the same (it stands in for its stored result, if any).
    struct TConvocacaoCalculada {
        int Emp = 0, Col = 0, Ref = 0, Contrato = 0;
        TDateTime DataPag;
        Currency BaseInss, Inss, BaseInss13, Inss13; //!< with the vacation paid in the payroll
        Currency BaseIR, IR, BaseIR13, IR13;         //!< the IR bases: taxable items before deductions
        //! Each item's value, reference and auxiliary reference, for the formulas of earlier values.
        std::map<int, std::array<Currency, 3>> Itens;
    };
    std::vector<TConvocacaoCalculada> FCalculadasLote;
    //! The convocations a convocation is taxed with: the stored ones and those of the open batch; of the
    //! month prRef, or with prRefPagamento of those paid in that month (see Select_ConvocacoesAnteriores).
    std::vector<TConvocacaoCalculada> ConvocacoesAnteriores(int prEmp, int prCol, int prContrato, int prRef,
                                                            TDateTime prDataPag, int prRefPagamento = 0);
};

//! A derived table (to be given an alias) of the stored headers of intermittent convocations under the
//! whole header's column names (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDORDEM, BDDATAPGTOFN, the INSS,
//! IRRF, FGTS and family-allowance bases and values with their FN names): one row per convocation stored
//! whole (BDORDEM 0) and one per share of a convocation split among service takers (its taker order).
std::string SqlCabecalhosConvocacoes();
//! The condition that takes the register's row X as an intermittent worker in the month prRef: GPS
//! category 4 and eSocial category 111. The register keeps the eSocial category in its BDCATEGORIACOL and
//! both categories by month in QRHF_EMP_TCOLCON_FGTSGPS (GPS in BDCATEGORIACOL, eSocial in
//! BDCATEGORIAESOCIAL); a worker with no GPS category recorded there has none to tell otherwise.
std::string SqlCondicaoIntermitente(int prRef);
//! The same of their items: BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDORDEM, BDCODVER, BDVALVFN.
std::string SqlItensConvocacoes();

//! The convocation a calculation's current row pays (BDCODCONTRATO; 0 when the row carries none).
int ConvocacaoDoCalculo(TDAOFactory &prCalculo);

//! What the convocations of the month paid before a convocation add up to, for its INSS:
//! [0] month's base, [1] month's INSS (each with the vacation paid in the payroll), [2] 13th base,
//! [3] 13th INSS; the other elements 0 (ten in all).
TArrayCurrency InssConvocacoesAnteriores(TQRHF_EMP_TFOLHAINTMGR &prFolhas, int prEmp, int prCol, int prContrato,
                                         int prRef, TDateTime prDataPag);

} // namespace folha
