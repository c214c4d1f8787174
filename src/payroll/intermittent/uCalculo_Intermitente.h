#pragma once
// The intermittent payroll: each accepted convocation of an intermittent worker whose service overlaps
// the month is a payroll of its own, calculated with the normal payroll's machinery, taxed together with
// the convocations of the same month paid before it, and stored and posted per convocation.
#include "payroll/intermittent/uQRHF_EMP_TFOLHAINTDBMGR.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/ombrel/uSituacaoFuncionario.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace folha {

class TCalculo_Intermitente : public TCalculo_FolhaNormal {
public:
    ~TCalculo_Intermitente() override;
    std::string ClassName() const override { return "TCalculo_Intermitente"; }

    void AfterCreate(TComponent *prOwner) override;
    //! One row per answered convocation of an intermittent contract whose service overlaps the month of
    //! prDataFim (restricted to FFiltroContrato when set), an employee's convocations in payment-date
    //! order; the employees of FSituacaoSelecao, FApenasColaboradores leaving out the contributors. The
    //! statement's count is left in FSelectCount.
    void Select_Sp_ColCon(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                          const TParCalculo &prFiltro, TDateTime prDataIni, TDateTime prDataFim) override;
    //! The selection's statement for the month prRef, without its order clause. The code conditions are
    //! the host's, written on the bare columns (BDCODEMP, BDCODCOL, BDCODSINTRAB, BDCODCLA, BDCODTFUC,
    //! BDCODTPCC); prDataIni is the day the leaves are looked at (wFiltraSituacoes); a general salary
    //! advance changes nothing. The parameters of CondicaoConvocacoes are appended to prParams.
    std::string SqlSelecaoIntermitente(int prRef, const std::string &prCodEmp, const std::string &prCodCol,
                                       const std::string &prCodSin, const std::string &prCodCla,
                                       const std::string &prCodFuc, const std::string &prCodCusto,
                                       const TParCalculo &prFiltroCalc, TSituacaoFuncionario prSituacao,
                                       bool prApenasColaboradores, bool prAdiantSalarialGeral, TDateTime prDataIni,
                                       std::vector<Variant> &prParams);
    //! A stored convocation is calculated again only when the run recalculates; the payment date of the
    //! row is set first.
    void BeforeCalcula(bool &prContinuaCalculo) override;
    //! The company's items of the convocation's proportional vacation, third and 13th salary.
    void AfterAddVerbasEspelho(TVerbasCalc *&prVerbas) override;
    //! The launch sheet of the convocation (QRH_BASE_TPLA_TCONTRATO), not the month's.
    void AdicionaVerbasPlanilha(int prEmp, int prCol, TVerbasCalc *prVerbas) override;
    //! A monthly health-plan charge (items of class 0.030.1.0) is charged once in the month: each item
    //! is reduced by what the convocations of the month with a lower code charged of it, never below 0.
    void AfterCalcula(bool prContinuaCalculo) override;
    //! The family allowance of the month's earlier convocations (see SalFamMesAnterior).
    void SFMesAnt(TArrayCurrency &prArray) override { SalFamMesAnterior(prArray); }
    //! The convocation's payment date.
    TDateTime GetDataPagamento() override { return FDataPgtoContrato; }
    //! The month of the convocation's payment date.
    int GetRefIRRF() override;
    //! The IR records of the convocations of the month paid before this one.
    void SelectDaoBasesIrMes(const std::string &prCodEmp, const std::string &prCodCol) override;
    int GetVerbaInss13() override { return GetVerbaClassificacao("9.010.0.6"); }
    int GetVerbaIr13() override { return GetVerbaClassificacao("9.010.1.A"); }
    bool TemVerbasCongeladas() override;
    void PrepareGravacao() override;
    //! The convocation of a worker with taker rows in the month is split among the takers: the cost
    //! sharing stores its shares (write-off type 7) instead of the convocation's own rows.
    void pCriaObjRateio() override;
    void PostCalculo() override;
    void CommitCalculo() override;
    //! The write-off row of the convocation just stored (type 6, per taker 7, with its code) and, when the
    //! company writes off automatically, its automatic write-off.
    void GravaBaixaConvocacao(int prConvocacao, Currency prLiquido, int prTipoCalc = 6);
    //! The clerk is told which stored later convocations were taxed with the convocation's former result:
    //! of the month when it is calculated alone, and of another month paid in its month of payment (their
    //! income tax) whenever it is calculated.
    void AvisaConvocacoesPosteriores(const TConvocacao &prConvocacao);
    void RollbackCalculo() override;

    //! Sets FDataPgtoContrato for the current row: the termination date of an employee dismissed in the
    //! month, else the convocation's payment date.
    void CalculaDataPgto();
    //! The convocation the selection is restricted to (0: all).
    int FiltroCodigoContrato() const { return FFiltroContrato; }
    void SetFiltroCodigoContrato(int prCodigo) { FFiltroContrato = prCodigo; }
    //! First and last day of service of the current row's convocation.
    TDateTime DataInicio() { return GetDataInicio(); }
    TDateTime DataFinal() { return GetDataFinal(); }
    //! The payment date of the convocation being calculated (the driver may set it instead of
    //! CalculaDataPgto).
    TDateTime DataPgtoContrato() { return GetDataPgtoContrato(); }
    void SetDataPgtoContrato(TDateTime prData) { FDataPgtoContrato = prData; }
    //! The answer's status of the current row's convocation (0 without one).
    int StatusAceite() { return GetStatusAceite(); }
    //! The expense records gathered for the financial module.
    TListaProcessoConciliado *ListaProcessoConciliado() const { return FListaProcessoConciliado.get(); }
    TDateTime GetDataInicio() { return FN("BDDATAINISERVTI").AsDateTime(); }
    TDateTime GetDataFinal() { return FN("BDDATAFIMSERVTI").AsDateTime(); }
    //! The termination's payment date when dismissed in the month, else FDataPgtoContrato.
    TDateTime GetDataPgtoContrato();
    int GetStatusAceite() { return FN("BDSTATUSACEITETI").AsInteger(); }
    //! The convocation of the current row.
    TConvocacao Convocacao();
    //! INSS bases and contributions of the convocations of the month paid before the current one
    //! (see InssConvocacoesAnteriores).
    TArrayCurrency InssMesAnterior();
    //! FGTS of the employee's convocations of the month prRef with a code lower than prContrato (any when
    //! 0) paid no later than prDataPag, leaving out the codes of prListaContratos: [0] month's base and
    //! [1] FGTS (each with the vacation paid in the payroll), [2] 13th base, [3] 13th FGTS; ten elements.
    //! prOrdem (a service taker's share) is not used: a convocation split among takers counts whole.
    void FgtsMesAnterior(int prCodEmp, int prCodCol, int prContrato, int prRef, TDateTime prDataPag,
                         TArrayCurrency &prACurrency, int prOrdem = 0, const std::vector<int> &prListaContratos = {});
    //! Family allowance of the current convocation's earlier convocations of the month: [0] base, [1] value.
    void SalFamMesAnterior(TArrayCurrency &prACurrency);
    //! What the convocations of the month with a code lower than the current one paid of the item.
    Currency ValorConvocacoesAnteriores(int prVerba);

    //! A convocation stored in the open batch, not yet written: the employee's later convocations are
    //! calculated with it all the same (it stands in for its stored result, if any).
    struct TConvocacaoDoLote {
        int Emp = 0, Col = 0, Ref = 0, Contrato = 0;
        TDateTime DataPag;
        TArrayCurrency Fgts;           //!< as FgtsMesAnterior
        TArrayCurrency SalFam;         //!< the convocation's own family-allowance base and value
        std::map<int, Currency> Itens; //!< the value of each item
    };
    std::vector<TConvocacaoDoLote> FConvocacoesLote;

    int FFiltroContrato = 0;     //!< 0, or the one convocation the selection is restricted to
    //! Only the convocations the worker accepted (answer status 2); otherwise any answered one.
    bool FSomenteAceitas = false;
    //! The employees the selection starts from (tcTodosFuncionarios: the whole register).
    TSituacaoFuncionario FSituacaoSelecao = TSituacaoFuncionario::tcTodosFuncionarios;
    //! Only employees: contributors (directors, pro-labore) are left out.
    bool FApenasColaboradores = false;
    TDateTime FDataPgtoContrato; //!< payment date of the convocation being calculated
    std::unique_ptr<TFolhaIntermitenteMGR> FDAOFolhaIntConsulta; //!< stored convocations, for reading
    std::unique_ptr<TFolhaIntermitenteMGR> FDAOFolhaIntGravacao; //!< write sets of the run
    std::unique_ptr<TSQLMGR> FDAOPLANLANCINT;                    //!< launch sheet of the convocation

protected:
    explicit TCalculo_Intermitente(TComponent *AOwner) : TCalculo_FolhaNormal(AOwner) {}
    //! A further condition of the selection on the convocation (CINT) and contract (C) rows, with its
    //! parameters appended; empty: none.
    virtual std::string CondicaoConvocacoes(std::vector<Variant> &) { return ""; }
    //! The file the selection's statement is saved to.
    virtual std::string ArquivoSelecao() const { return "SqlCalculoInt.sql"; }
    friend class TCalculo;
};

} // namespace folha
