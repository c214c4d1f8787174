#pragma once
// The configurable annual consultation: a formula written by the clerk, evaluated for each employee
// and each month of a year outside any payroll calculation ("salmes", "iif(admmes, 1, 0)", ...).
//
// TIntCalc_AnualConf is the interpreter that serves it. It carries its own contract data set, a
// calculation object that selects the contracts active in a month and loads the month's context
// (legal tables, company parameters, register), so that the whole vocabulary answers for any
// employee and month as in a calculation, without a payroll kind and without storing anything.
// The formula cache lives for one employee and month: nothing one employee's evaluation keeps is
// seen by another employee's, nor by another month's.
//
// TConsultaAnualConfiguravel walks a year with one interpreter: for each month it selects the contracts
// of each company (Executar) and evaluates the formula for each of them.
#include "engine/uIntCalc.h"
#include "platform/TDateTime.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace folha {

class TCalculoConsultaAnual;
class TSQLMGR;

class TIntCalc_AnualConf : public TIntCalc {
public:
    explicit TIntCalc_AnualConf(TComponent *AOwner);
    ~TIntCalc_AnualConf() override;
    std::string ClassName() const override { return "TIntCalc_AnualConf"; }

    //! Prepares the interpreter for one company, month and period: the contracts of the company (only
    //! FCodCol's when set) active in the period, of the classification condition prCodCla (empty: every
    //! class), become the rows of the own contract data set. prColCon false selects the self-employed
    //! workers with services of the company in the month instead (only FCodCol's when set), one row each,
    //! their services of the month summed as its service value. prWhereEmpresas is not used. Always true.
    bool Executar(bool prColCon, int prEmp, int prRef_AAAAMM, TDateTime prDataIni, TDateTime prDataFim, int prPer,
                  const std::string &prWhereEmpresas, const std::string &prCodCla);
    int GetCodCol() const { return FCodCol; }
    //! The employee to select (0: every employee of the company).
    void SetCodCol(int prCodCol) { FCodCol = prCodCol; }

    //! The contracts Executar selected; its current row is the employee the formula is evaluated for.
    TRHCOLAB_CONTR &Contratos();
    //! Evaluates a formula for the current contract row, with a cache of its own for that employee and
    //! month. Errors of the formula raise EParserError naming the employee and the month.
    Variant Avalia(const std::string &prFormula);
    //! Refuses, before anything is evaluated, a formula that does not parse, names a name the vocabulary
    //! does not know or calls a name with arguments of the wrong number or kind (EParserError). Needs no
    //! database.
    static void ConfereFormula(const std::string &prFormula);

    // --- what the configurable consultation hands over ----------------------------------------------
    //! The names of the formula table the consultation reads its lines from (formula, order and panel
    //! columns, panel table); prPorQuadro: the lines come by panel.
    void SetCampoFormulaConfig(const std::string &prCampoFormula, const std::string &prCampoSequencial,
                               const std::string &prCampoQuadro, const std::string &prTabelaQuadro, bool prPorQuadro);
    std::string FCampoFormulaConfig, FCampoSequencialConfig, FCampoQuadroConfig, FTabelaQuadroConfig;
    bool FPorQuadroConfig = false;
    //! The consultation's lines (the consultation opens its statement).
    TSQLMGR &DAOFormulas();
    //! The default chart of accounts of the consultation's companies.
    void SetPlanoContasPadrao(int prPlano) { FPlanoContasPadrao = prPlano; }
    int FPlanoContasPadrao = 0;
    //! The items typed for the member (not owned).
    void SetVerbasManuais(TVerbasCalc *prVerbas) { FVerbasManuais = prVerbas; }
    TVerbasCalc *FVerbasManuais = nullptr;
    //! The year's 13th salaries, their advances and the record's amounts of both up to the month (not
    //! owned), lent to the contracts the interpreter evaluates on.
    TDAOFactory *_FDAO13Salario = nullptr, *_FDAOAd13Salario = nullptr, *_FDAOAd13FichaRais = nullptr,
                *_FDAO13FichaRais = nullptr;
    //! Takes over the month of the interpreter that selected it (Executar): its contracts with the company
    //! parameters, register and readers of the month they carry, their items and special items, the
    //! member's other and typed items, situations, vacations, multiple employments and transport and meal
    //! vouchers; Avalia then evaluates on that interpreter's current contract row. Lasts until
    //! LiberaDadosAssumidos (before the other interpreter goes).
    void AssumeDadosDe(TIntCalc_AnualConf &prOrigem);
    void LiberaDadosAssumidos();

private:
    std::unique_ptr<TCalculoConsultaAnual> FContratos; //!< the own contract data set (owned)
    TCalculoConsultaAnual *FContratosAssumidos = nullptr; //!< another interpreter's, taken over (not owned)
    std::unique_ptr<TSQLMGR> FDAOFormulas;
    TCalculoConsultaAnual &ContratosEmUso() { return FContratosAssumidos ? *FContratosAssumidos : *FContratos; }
    int FCodCol = 0;
    int FTipoPerApuracao = 0; //!< the period kind of Executar, handed to every evaluation
};

//! One employee's line of the consultation.
struct TLinhaConsultaAnual {
    int CodEmp = 0, CodCol = 0;
    std::string Nome;
    //! The value of each month, January first; empty in a month the contract was not active or the
    //! formula failed.
    std::array<std::optional<Variant>, 12> Meses;
    //! The errors of the formula in the employee's months, one text each.
    std::vector<std::string> Erros;
    //! The year's total: the sum of the months when every value is a number; empty otherwise.
    std::optional<Currency> Total() const;
};

//! The consultation's owner of the interpreter (the interpreter recognises the consultation by it).
class TConsultaAnualConfiguravel : public TComponent {
public:
    TConsultaAnualConfiguravel();
    std::string ClassName() const override { return "TfrFiltroConsultaAnualConfiguravel"; }

    //! The formula of each month of prAno for the employees of prCodEmp (0: every company) and prCodCol
    //! (0: every employee), in company and employee order. The formula is checked first (ConfereFormula);
    //! a formula that fails for one employee and month leaves that month empty and records the error.
    std::vector<TLinhaConsultaAnual> Executa(int prAno, const std::string &prFormula, int prCodEmp = 0,
                                             int prCodCol = 0);
    TIntCalc_AnualConf &IntCalc() { return *FIntCalc; }

private:
    TIntCalc_AnualConf *FIntCalc; //!< owned through the component tree
};

} // namespace folha
