#pragma once
// Averages of variable pay of the employee under calculation. Every calculation owns one: the run's
// window of launch entries is loaded once (SelectCalcMedias); per employee the kind sets what it
// knows (termination month, 13th-salary year, acquisition periods, termination date) and calls
// Calcula with the period kinds it needs; the formula vocabulary then reads the highest average of
// each kind through the getters; after the employee the kind calls Clear.
#include "engine/uVerbasPrepFNDB.h"
#include "foundation/uCalcPeriodos.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uTabela.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace folha {

class TCalculo;
class TIntCalc;
class TEdit_Codigo_Search_JOV;
class TEdit_ColCon;

//! Stored pay items of past payrolls and entries of the launch sheet, as the averages read them:
//! BDCODEMP, BDCODCOL, BDTIPO, BDREF, BDCODVER, BDCOMPLANC, BDDATALANC, BDREFLANC, BDREFAUXLANC,
//! BDVALLANC, BDCLAVER, BDTIPOREFVER, BDDEDFORMREFVER, BDREFLANC_PLA.
class TPlanLancFolhaMGR : public tabela::TMgr<TPlanLancFolhaMGR> {
    FOLHA_MGR(TPlanLancFolhaMGR, "QRHF_EMP_TVERBAFN", "tbPlanLancFolha", tabela::FolhaEmpresa)

public:
    static TPlanLancFolhaMGR *CreateMediasMgr(TComponent *prOwner) { return CreateMgr(prOwner); }
    //! An import replaces the launch entries it finds instead of adding to them (off for the averages).
    bool FSubstituirImportacao = false;
    //! The entries of the window, ordered by company, employee, kind, month and pay item.
    void Select_Medias(const std::string &prCondEmpresa, const std::string &prCondColaborador, TDateTime prInicio,
                       TDateTime prFim);
    //! The same entries, ordered by company, employee, pay item and month (their references are summed).
    void Select_Medias2(const std::string &prCondEmpresa, const std::string &prCondColaborador, TDateTime prInicio,
                        TDateTime prFim);
    //! The entries of the termination month or of December of the 13th-salary year (0: none), of one
    //! employee (prUmColaborador) or of a page of them.
    void Select_MediasRescisao(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                               int prRefRescisao, int prRef13, bool prUmColaborador = true);
};

//! The launch sheet of the calculation month.
class TPlanLancMGR : public tabela::TMgr<TPlanLancMGR> {
    FOLHA_MGR(TPlanLancMGR, "QRHF_EMP_TPLANLANC", "tbPlanLanc", tabela::FolhaEmpresa)

public:
    void SelectCalc(const std::string &prCondEmpresa, const std::string &prCondColaborador, TDateTime prInicio,
                    TDateTime prFim);
    //! Deletes the launches of one item of an employee dated in the month prRef.
    void DeleteLanc(int prCodEmp, int prCodCol, int prRef, int prCodVer);
};

//! The prepared pay items of the payroll split among service takers, of the calculation month.
class TVerbasPrepFNMGR : public tabela::TMgr<TVerbasPrepFNMGR, TVerbasPrepFN> {
    FOLHA_MGR(TVerbasPrepFNMGR, "QRHF_EMP_TVERBAPREPFN", "tbVerbaPrepFN", tabela::FolhaEmpresa)

public:
    using TMgr::CreateMgr;
    //! With prImportacao the manager of an import (post type tpIntegracao), whose rows it checks.
    static TVerbasPrepFNMGR *CreateMgr(TComponent *prOwner, bool prCad, bool prImportacao);
    void SelectCalc(const std::string &prCondEmpresa, const std::string &prCondColaborador, int prRef);
    //! Deletes the entries of one item of an employee in a month (every allocation and kind).
    void DeleteLanc(int prCodEmp, int prCodCol, int prCodVer, int prRef);
    bool Inicializa() override;
    //! The search edits whose selections filter the consultation (kept, not owned; null for none).
    void setEditEmpresa(const TEdit_Codigo_Search_JOV *prEdit) { FEditEmpresa = prEdit; }
    void setEditColaborador(const TEdit_ColCon *prEdit) { FEditColaborador = prEdit; }
    //! The prepared items of the month prRef with the item's description, the allocation's entry date
    //! and time, cost-centre type and account name, for the companies and employees picked in the edits.
    void getConsultaVerbasReferencia(int prRef);
    //! The categories of the current imported row: company, employee, month and cost centre.
    TCategoriaInconsistencia GetArrayCategoryInconsistencia();
    //! Checks the current imported row (only in an import): its company and employee must exist; each
    //! failure is an error of the list under the row's categories. It reports, it does not raise.
    void GetInconsistenciaRegistroDAO(TInconsistencias_JOV &prLista);

private:
    const TEdit_Codigo_Search_JOV *FEditEmpresa = nullptr;
    const TEdit_ColCon *FEditColaborador = nullptr;
};

class TMedias : public TComponent {
public:
    TMedias(TComponent *prOwner, TCalculo *prCalculo);
    ~TMedias() override;
    std::string ClassName() const override { return "TMedias"; }
    static TMedias *Create(TComponent *prOwner, TCalculo *prCalculo) { return new TMedias(prOwner, prCalculo); }

    //! Loads the run's window once: (company condition, employee condition, calculation month, window
    //! end, window start).
    void SelectCalcMedias(const std::string &prCodEmp, const std::string &prCodCol, int prCompetencia, TDateTime prFim,
                          TDateTime prIni);
    //! The window of the run was loaded.
    bool Carregadas() const { return FCarregadas; }
    TCalculo *Calculo() const { return FCalc; }

    //! Computes the averages of the current employee for the period kinds asked for.
    void Calcula(TTiposCalculoPeriodo prTipos);
    void Clear();
    void SetDataRescisao(TDateTime prData) { FCalcPeriodos->SetDataRescisao(prData); }
    void SetListaPeriodosAquisitivos(TListPerAqui *prLista) { FCalcPeriodos->FListaPerAquis = prLista; }
    void SetListaPeriodosAquisitivosResc(TListPerAqui *prLista) { FCalcPeriodos->FListaPerAquisResc = prLista; }

    // --- highest average and getters ------------------------------------------------------------
    //! Runs every getter the kinds ask for once, so that the highest periods are marked.
    void MaiorMedia(TTiposCalculoPeriodo prTipos);
    Currency GetMediaFeriasProporcionais(int prCodTMS);
    Currency GetMediaFeriasProporcionais(int prCodTMS, TDateTime prIni, TDateTime prFim, int prCodFerias);
    Currency GetMediaFeriasDobro(int prCodTMS);
    Currency GetMediaFeriasDobro(int prCodTMS, TDateTime prIni, TDateTime prFim, int prCodFerias);
    Currency GetMediaFeriasVencidas_Provisao(int prCodTMS);
    Currency GetMediaFeriasProporcionais_Resc(int prCodTMS, bool prExclusao);
    Currency GetMediaFeriasVencidas_Resc(int prCodTMS);
    Currency GetMediaFeriasDobro_Resc(int prCodTMS);
    Currency GetMedia13Salario(int prCodTMS);
    Currency GetMedia13Salario_Resc(int prCodTMS, bool prExclusao);
    Currency GetMediaAvisoPrevio_Resc(int prCodTMS);
    //! The situation getters, by group (gpsLicenRemun has none).
    Currency GetMediaSituacao(int prCodTMS, TGruPSit prGrupo);
    Currency GetMediaSitMaternidade(int c) { return GetMediaSituacao(c, TGruPSit::gpsMaternidade); }
    Currency GetMediaSitMaternidadeEmpresa(int c) { return GetMediaSituacao(c, TGruPSit::gpsMaternidadeEmp); }
    Currency GetMediaSitAuxilioDoenca(int c) { return GetMediaSituacao(c, TGruPSit::gpsDoenca); }
    Currency GetMediaSitAuxilioDoenca15(int c) { return GetMediaSituacao(c, TGruPSit::gpsDoenca15); }
    Currency GetMediaSitDoencaRelTrabalho(int c) { return GetMediaSituacao(c, TGruPSit::gpsDoencaTrab); }
    Currency GetMediaSitAcidenteTrabalho(int c) { return GetMediaSituacao(c, TGruPSit::gpsAciTrab); }
    Currency GetMediaSitAcidenteTrabalho15(int c) { return GetMediaSituacao(c, TGruPSit::gpsAciTrab15); }
    Currency GetMediaSitServicoMilitar(int c) { return GetMediaSituacao(c, TGruPSit::gpsMilitar); }
    Currency GetMediaSitAposentInvalidez(int c) { return GetMediaSituacao(c, TGruPSit::gpsApoInvalidez); }
    Currency GetMediaSitMandatoSindical(int c) { return GetMediaSituacao(c, TGruPSit::gpsSindical); }
    Currency GetMediaSitLicensaSemVenc(int c) { return GetMediaSituacao(c, TGruPSit::gpsLicensa); }
    Currency GetMediaSitOutras(int c) { return GetMediaSituacao(c, TGruPSit::gpsOutras); }
    //! Every pay item with a value in the averages or the months of the periods, once each.
    TVerbasCalc *GetTodasAsVerbas();

    // --- the month's own launches ------------------------------------------------------------------
    void AdicionaVerbasPlanilha(int prCodEmp, int prCodCol, TVerbasCalc *prVerbas, int prRef);
    void AdicionaVerbasPlanilhaTomador(int prCodEmp, int prCodCol, TVerbasCalc *prVerbas, int prRef);

    TCalcPeriodos *CalcPeriodos() const { return FCalcPeriodos.get(); }
    bool Calculou() const { return FCalculou; }
    int FRefRescisao = 0; //!< termination month YYYYMM, 0 none
    int FAnoComp13 = 0;   //!< year of the 13th-salary complement, 0 none
    //! What the last Calcula found wrong with the plan or the data (plan and employee named).
    const std::vector<std::string> &Avisos() const { return FAvisos; }
    //! The contract values the periods read; filled from the calculation by Calcula.
    TContratoMedias &Contrato() { return FContrato; }

    // --- overtime base of the averages -----------------------------------------------------------------
    //! The overtime base of the current month's projection and of the situation averages.
    Currency BaseMediasHE() const { return FBaseMediasHE; }
    Currency BaseMediasHESit() const { return FBaseMediasHESit; }
    //! The pay items that make up the two bases, in code order.
    TVerbasCalc *VerbasBaseHE() const { return FVerbasBaseHE.get(); }
    TVerbasCalc *VerbasBaseHESit() const { return FVerbasBaseHESit.get(); }
    //! The pay items of the month projected by the last Calcula, as the interpreter left them.
    TVerbasCalc *Projecao() const { return FProjecao.get(); }

    // --- own sums (exposed for the vocabulary's explanations) -----------------------------------------
    Currency GetSomaPeriodo(TPeriodo &prPeriodo, bool prExclusao);
    Currency GetSomaAgregado(TPeriodo &prPeriodo, bool prExclusao);

private:
    void PreencheContrato();
    //! The freeze rule: a month item averaged on its value keeps it; a situation item also copies it.
    static void Congela(TPeriodo &prPeriodo, TVerbaCalc &prItem);
    void MesesDosLancamentos();
    void MesesDaRescisao();
    //! The termination month's (or December's) items: the typed entries, then the month's variable pay
    //! and paid rest as the calculation assembles them, valued by the interpreter, placed in the periods.
    void MesesDaRescisao(TIntCalc *prIntCalc);
    void VerbasDoMesDaRescisao(TIntCalc *prIntCalc);
    //! A special-hourly employee admitted in the projected month: that month projected with the
    //! contract's monthly hours.
    void MesAdmissaoHoristaEspecial(TIntCalc *prIntCalc);
    bool HoristaEspecial() const;
    //! The launch date of the items added for a special-hourly employee: 1 December of the 13th-salary
    //! year, else the first day of the calculation month.
    TDateTime DataLancEspecial() const;
    //! The company's pay item of the class appended to the list when no item of the list has the class.
    void AdicionaVerbaDaEmpresa(TVerbasCalc &prLista, const char *prClasse);
    void MesesDSR();
    void MesesQueContam();
    //! The employee's pay items of the month as the calculation assembles them, with the month's
    //! launch sheet and prepared entries laid over and the exclusions applied; the calculation's own
    //! items are set aside meanwhile and given back.
    std::unique_ptr<TVerbasCalc> VerbasDoMes(int prRef, bool prPlanilhas = true);
    void ProjetaMesAtual();
    //! The interpreter's part: the average items and the projection evaluated by their formulas,
    //! and the overtime base of the averages.
    void CalculaMediasPorFormula(TIntCalc &prIntCalc, TTiposCalculoPeriodo prTipos);
    void BaseHEDosMaioresPeriodos(TTiposCalculoPeriodo prTipos);
    void BaseHEDaProjecao(TIntCalc &prIntCalc, TTiposCalculoPeriodo prTipos);
    Currency BasesHEPorTipo();
    void SelecionaSituacoes(TDateTime prIni, TDateTime prFim);
    void SelecionaSalarios(TDateTime prIni, TDateTime prFim);
    void Verifica();
    //! The company parameters of the company in force in the month.
    bool SearchKeyRefEmp(int prCodEmp, int prRef);
    bool RegraHoras(const std::string &prClassificacao, int prTipoRef);
    Currency GetSomaVerbas13Salario(int prCodTMS, TTipoCalculoPeriodo prTipo, bool prExclusao);
    Currency GetSomaVerbasAvisoPrevio(int prCodTMS, TTipoCalculoPeriodo prTipo);
    Currency GetSomaVerbasSituacao(int prCodTMS, TGruPSit prGrupo);
    Currency Selecao(const std::vector<TPeriodo *> &prCandidatos, int prCodTMS, bool prExclusao);
    Currency GetSomaVerbasFerias(int prCodTMS, TTipoCalculoPeriodo prTipo, bool prExclusao);
    Currency GetSomaVerbasFerias(int prCodTMS, TTipoCalculoPeriodo prTipo, TDateTime prIni, TDateTime prFim,
                                 int prCodFerias);
    std::vector<TPeriodo *> PeriodosDoTipo(TTipoCalculoPeriodo prTipo);
    Currency Resposta(Currency prSoma) const { return FCalculou ? prSoma : Currency(); }

    TCalculo *FCalc;
    TContratoMedias FContrato;
    TTiposCalculoPeriodo FTipos; //!< the kinds of the last Calcula
    bool FCarregadas = false;
    bool FCalculou = false;
    std::string FCondEmp, FCondCol;
    int FCompetencia = 0;
    TDateTime FDataIniPerMedia, FDataFimPerMedia;
    std::unique_ptr<TPlanLancFolhaMGR> FDAOPlanLanc, FDAOPlanLancR, FDAOPlanLancT;
    //! The month (December YYYY12) whose entries FDAOPlanLancR holds for the whole selection; -1: none,
    //! it holds one employee's (or nothing).
    int FRefMesesRescisaoPagina = -1;
    bool FPlanLancTLido = false; //!< FDAOPlanLancT holds the entries of the current selection
    //! The selection's entries ordered by item and month, read on first use (few runs need them).
    TPlanLancFolhaMGR &LancamentosPorVerba();
    std::unique_ptr<TPlanLancMGR> FDAOTPLANLANC;
    std::unique_ptr<TVerbasPrepFNMGR> FDAOPLANLANCTOM;
    std::unique_ptr<TTipoMediaSindMGR> FDAOTMS;
    std::unique_ptr<TQRH_BASE_TMS_CLASSMGR> FDAOTMSC;
    std::unique_ptr<TSQLMGR> FDAOSit;        //!< situations of the window, lent to the interpreter
    std::unique_ptr<TSQLMGR> FDAOSalFolhas;  //!< base salaries of the payrolls of the window, by month
    std::unique_ptr<TSQLMGR> FDAOSalHistCol; //!< base salaries of the salary history, by month
    std::unique_ptr<TCalcPeriodos> FCalcPeriodos;
    std::unique_ptr<TVerbasCalc> FTodasAsVerbas;
    std::unique_ptr<TVerbasCalc> FVerbasResc;
    std::unique_ptr<TVerbasCalc> FProjecao;
    std::unique_ptr<TVerbasCalc> FVerbasBaseHE, FVerbasBaseHESit;
    Currency FBaseMediasHE, FBaseMediasHESit;
    struct RegrasDoSindicato {
        int plano = 0;           //!< the union's averages plan
        bool mesRescisao = true; //!< the termination month may count
        int tipoMesRescisao = 0; //!< how it counts
    };
    std::map<int, RegrasDoSindicato> FRegrasDoSindicato;
    std::map<std::pair<int, int>, bool> FRefHorEmp; //!< references in hours, by company and month
    std::vector<std::string> FAvisos;
};

} // namespace folha
