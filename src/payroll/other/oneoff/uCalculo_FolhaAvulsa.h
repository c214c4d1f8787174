#pragma once
// The one-off payroll: a payment made outside the monthly payroll on a date of its own (profit sharing,
// a bonus, another one-off payment of a type the company registers), keyed by company, employee, type
// and payment date. Its items come from the launch plan rows of the type launched on the payment date
// and from the configured layers, kept to the type's classification and the system items. INSS and FGTS
// follow the incidences of its items, as in the monthly payroll (a bonus bears both, Lei 8.212/91 art. 28 I
// and Lei 8.036/90 art. 15; profit sharing neither, Lei 10.101/2000 art. 3), the INSS with the month's
// other pay up to the ceiling; no family allowance. Profit sharing (calculation type 7)
// is taxed with the exclusive table of its type and on the year's payments together, less the tax
// already withheld on them (Lei 10.101/2000 art. 3 §§5-6); any other type follows the monthly table on
// the month's payments together (the normal payroll and the other one-off payments paid in the month
// before it), less the tax they withheld (Lei 7.713/1988 art. 7 §1; RIR/2018 arts. 677-678). Stored with
// its accounting, write-off row and financial expense.
#include "engine/uCalculo.h"
#include "payroll/uTotaisLote.h"
#include "platform/jovcomp/uProcessoConciliado.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

class TQRHF_EMP_TFOLHAAVULSAMGR;
class TQRHF_EMP_TPLANLANC_FAMGR;
class TQRH_BASE_TTIPOCALCAVULMGR;
class TQRHF_EMP_TDADOSCALC_BAIXAMGR;
struct TResultadoFolhaAvulsa;

class TCalculo_FolhaAvulsa : public TCalculo {
public:
    ~TCalculo_FolhaAvulsa() override;
    std::string ClassName() const override { return "TCalculo_FolhaAvulsa"; }

    // --- settings of the run, made before Select_Calc ------------------------------------------------
    int FCODTCA = 0;      //!< the one-off type calculated
    TDateTime FDataPagto; //!< the payment date, also the key date of the stored payroll
    void SetDataPagto(TDateTime prData) { FDataPagto = prData; }
    int GetCodTCA() override { return FCODTCA; }
    //! A general run: the employees with launches of the plan from FDataGeralIni to FDataGeralFim of the
    //! type condition FListaCODTCA (on BDCODTCA; empty: every type); one date and a profit-sharing
    //! condition take every active employee. Each run pays one type and date (FCODTCA, FDataPagto).
    bool FCalculoGeral = false;
    TDateTime FDataGeralIni, FDataGeralFim;
    std::string FListaCODTCA;
    // The host's view of the settings.
    int CODTCA() const { return FCODTCA; }
    void SetCODTCA(int prValor) { FCODTCA = prValor; }
    TDateTime DataPagto() const { return FDataPagto; }
    bool CalculoGeral() const { return FCalculoGeral; }
    void SetCalculoGeral(bool prValor) { FCalculoGeral = prValor; }
    TDateTime DataGeralIni() const { return FDataGeralIni; }
    void SetDataGeralIni(TDateTime prValor) { FDataGeralIni = prValor; }
    TDateTime DataGeralFim() const { return FDataGeralFim; }
    void SetDataGeralFim(TDateTime prValor) { FDataGeralFim = prValor; }
    const std::string &ListaCODTCA() const { return FListaCODTCA; }
    void SetListaCODTCA(const std::string &prValor) { FListaCODTCA = prValor; }
    TQRHF_EMP_TPLANLANC_FAMGR *DAOPlanLanc() const { return FDAOPlanLanc.get(); }
    TQRH_BASE_TTIPOCALCAVULMGR *DAOFolAvu() const { return FDAOFolAvu.get(); }
    //! The type and launch date of the current row: the run's.
    int GetCodTCALANC() { return FCODTCA; }
    TDateTime GetDataLancFA() { return FDataPagto; }
    void Select_Sp_ColCon(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                          const TParCalculo &prFiltro, TDateTime prDataIni, TDateTime prDataFim) override;

    // --- creation and context of a run ------------------------------------------------------------------
    bool Inicializa() override;
    void AfterCreate(TComponent *prOwner) override;
    //! Loads every type of the register, on which the interpreter's type and IR table depend.
    void CreateDaoFactoriesAntesParser(TComponent *prOwner, const std::string &prCodEmp, const std::string &prCodCol,
                                       int prRefCalc, TDateTime prDatIni, TDateTime prDatFim,
                                       const TParCalculo &prFiltroCalc) override;
    void CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp, const std::string &prCodCol,
                            int prRefCalc, TDateTime prDatIni, TDateTime prDatFim,
                            const TParCalculo &prFiltroCalc) override;
    void FreeCalc() override;
    TParserFormulaRH *GetParser() override;
    //! The calculation type of the type's register row (7: profit sharing).
    TTipoCalculoRH GetTipoCalculo() override;
    std::string GetCampoBaixaAutomatica() override { return "BDCHAVEFA"; }
    TTiposCalculoRH GetTiposCalculos_Espelhos() override;
    //! The mirror configuration of the one-off payroll (SelectCalc_FA with GetTiposCalculos_Espelhos),
    //! in place of the inherited selection of the same types.
    void SelectEspelhosCalculos() override;
    bool SelectPeriodoMedias(const std::string &, const std::string &, const TParCalculo &, TDateTime &,
                             TDateTime &) override {
        return false;
    }
    //! The IR of the earlier payments the payment is taxed with: of the type in the payment's year for
    //! profit sharing, of the payment's month for any other type.
    void SelectDaoBasesIrMes(const std::string &prCodEmp, const std::string &prCodCol) override;
    //! The vacation months of the payment's month only (Select_Calc_FolhaAvulsa), whatever the reference.
    void CarregaDadosFeriasRef(const std::string &prCodEmp, const std::string &prCodCol, int prReferencia) override;
    TDateTime GetDataPagamento() override { return FDataPagto; }
    bool TemVerbasCongeladas() override;
    //! No base or tax of other employments counts on a one-off payment.
    std::optional<Currency> GetBaseInssNMultVinc() override { return Currency(); }
    std::optional<Currency> GetValorInssNMultVinc() override { return Currency(); }

    // --- the type -------------------------------------------------------------------------------------------
    //! Positions the register on the type; false when it has none of that code.
    bool PosicionaTipo();
    //! The type behaves as profit sharing.
    bool EhPLR();
    std::string DescricaoTipo();
    //! The classification prefix of the type's items.
    std::string ClassificacaoTipo();

    // --- items and hooks ------------------------------------------------------------------------------------
    void MontaVerbas() override;
    //! The plan rows of the employee and type launched on the payment date become items.
    void AdicionaVerbasPlanilha(int prCodEmp, int prCodCol, TVerbasCalc *prVerbas);
    void AfterAddVerbasEspelho(TVerbasCalc *&prVerbas) override;
    //! The incidences among the employee's items (those of prVerbas when given) and his special items.
    void VerificaIncidencias(const TVerbasCalc *prVerbas = nullptr);
    void BeforeCalcula(bool &prContinua) override;
    int GetVerbaIrNormal() override;
    int GetVerbaArredProv() override;
    int GetVerbaArredDesc() override;
    //! The INSS item, when an item of the payment bears INSS.
    int GetVerbaInssNormal() override;
    //! The month's normal payroll and the other one-off payrolls of the payment month.
    void InssOutrasFolhasDoMes(Currency &prBase, Currency &prValor) override;
    int GetVerbaSalarioFamilia() override { return 0; }

    // --- storage ----------------------------------------------------------------------------------------------
    void PrepareGravacao() override;
    void PostCalculo() override;
    void CommitCalculo() override;
    void RollbackCalculo() override;
    //! What the employees posted into the open batch add up to (read before committing it).
    TTotaisLote TotaisDoLote() const;
    //! The interpreter's results of the current employee as the record manager stores them.
    TResultadoFolhaAvulsa MontaResultado();
    void InicializaProcessoConciliado();

    bool FTemINSS = false, FTemIR = false, FTemSF = false, FTemHE = false, FTemRV = false, FTemHN = false;
    std::unique_ptr<TQRHF_EMP_TPLANLANC_FAMGR> FDAOPlanLanc;
    std::unique_ptr<TQRH_BASE_TTIPOCALCAVULMGR> FDAOFolAvu;
    std::unique_ptr<TQRHF_EMP_TFOLHAAVULSAMGR> FDAOFolhaAv;  //!< stored one-off payrolls of the type and date
    std::unique_ptr<TQRHF_EMP_TFOLHAAVULSAMGR> FDAOGravacao; //!< the writing manager
    std::unique_ptr<TQRHF_EMP_TDADOSCALC_BAIXAMGR> FDAOBaixaAux;
    std::unique_ptr<TListaProcessoConciliado> FListaProcessoConciliado;

protected:
    explicit TCalculo_FolhaAvulsa(TComponent *AOwner);
    friend class TCalculo;

private:
    //! The expenses of the batch's payments, until the batch is written (dropped when it is not).
    std::vector<TDadosProcessoConciliado> FDespesasLote;
    //! The company item of a classification for the current employee and type (0 when none).
    int VerbaDaEmpresa(const std::string &prClassificacao);
};

} // namespace folha
