#pragma once
// The storage and accounting side of the monthly vacation provision. The provision calculation hands
// it one employee's acquisition period of a month at a time (TDadosProvisaoFerias: the typed lines and
// the same lines split by cost centre); the manager posts the adjustment lines per cost-centre share
// and, only when every posting found its accounts and the employee's postings balance, appends the
// lines and their split rows; otherwise the month gets a zeroed row. On commit the queued deletions, the
// rows and the accounting entries with their links run as one script. It also posts a period again
// from the stored split rows, and answers the calculation's and the host's questions about stored
// provisions (previous month, periods with a balance, paid totals, balances, consultation, report).
#include "foundation/uClasses_Folha_Provisao.h"
#include "payroll/vacation/uContabilizaProvisao.h"
#include "payroll/vacation/uProvisaoFeriasDB.h"
#include "payroll/vacation/uQRHF_EMP_TPROVISAOFERIAS_DETDBMGR.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uConfContasOnline.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace folha {

class TContabilizacaoMGR;
class TInconsistencias_JOV;
class TQEF_EMP_TCADEMPREENDIMENTOMGR;
class TfrStatusProcesso;
struct TParametrosRelatorio_RH;

//! Typed access to the one-row posting data set of the vacation provision: the shared columns, the
//! vacation pay and its third, the acquisition period and the next-period flag.
class TControlaClientContabiliza : public TControlaClientProvisao {
public:
    using TControlaClientProvisao::TControlaClientProvisao;
    std::string ClassName() const override { return "TControlaClientContabiliza"; }

    Currency GetFERIAS() { return Valor("BDFERIAS"); }
    void setFERIAS(Currency v) { Set("BDFERIAS", Variant(v)); }
    //! The constitutional third (BDABONO).
    Currency GetABONO() { return Valor("BDABONO"); }
    void setABONO(Currency v) { Set("BDABONO", Variant(v)); }
    //! First day of the acquisition period (BDINIPERAQUI).
    TDateTime GetPerAqui() { return FClient->FN("BDINIPERAQUI").AsDateTime(); }
    void SetPerAqui(TDateTime v) { Set("BDINIPERAQUI", Variant(v)); }
    //! The next acquisition period has the same start and end as this one: its shares post nothing.
    bool GetProximoPeriodoMesmoAtual() {
        return tabela::TextoParaBool(FClient->FN("BDPROXIMOPERIODOMESMOATUAL").AsString());
    }
    void SetProximoPeriodoMesmoAtual(bool v) { Set("BDPROXIMOPERIODOMESMOATUAL", Variant(v ? "TRUE" : "FALSE")); }
};

class TProvisaoFeriasMGR : public tabela::TMgr<TProvisaoFeriasMGR, TProvisaoFerias> {
    FOLHA_MGR(TProvisaoFeriasMGR, "QRHF_EMP_TPROVISAOFERIAS", "tbProvisaoFerias", tabela::FolhaEmpresa)

public:
    ~TProvisaoFeriasMGR() override;

    //! The manager of the provision rows (in the registration module when prCad), with its writer of
    //! the split rows and the register of developments.
    static TProvisaoFeriasMGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    //! The same on the data set "tbProvisaoFeriasSoma" of the consultation module, without the register.
    static TProvisaoFeriasMGR *CreateMgrSoma(TComponent *prOwner);
    bool Inicializa() override;
    //! A new statement forgets the order the report left on the rows (its columns may be gone).
    void CommandText(const std::string &sql, TExecuteAs mode = TExecuteAs::eaNone, bool unused = false) override {
        SetIndexFieldNames("");
        TDAOFactory::CommandText(sql, mode, unused);
    }
    using TDAOFactory::CommandText;

    // --- storing ---------------------------------------------------------------------------------
    //! Opens the empty write sets and clears the queued deletions and the zeroed keys.
    void PrepareGravacao();
    //! Posts and appends one employee's provision of one acquisition period and month. A provision
    //! with nothing to provision (no proportional or balance days, no balance last month, not early and
    //! nothing paid), a posting without its accounts or postings that do not balance give the month's
    //! zeroed row instead. FInconsistencias must be set before.
    void PostProvisao(TDadosProvisaoFerias &prDadosProvisaoFerias, Currency prDiasPagoProvisao, int prRef,
                      bool prTinhaSaldoMesAnterior);
    //! The second half of PostProvisao, after AddOnline: appends the rows and accepts the employee's
    //! postings when they could all be made and they balance; otherwise drops them and stores the
    //! month's zeroed row (with the error "Existe diferença entre débito e crédito nos valores
    //! contabilizados." when they found their accounts but do not balance).
    void GravaProvisaoContabilizada(TDadosProvisaoFerias &prDadosProvisaoFerias);
    //! Stores once per batch the zeroed row (line type 15) of an employee's month, queuing the
    //! deletion of that month's rows.
    void PostProvisaoZerada(int prEmp, int prCol, int prRef);
    //! The insert of the zeroed row for the company, employee and month of the current row; empty when
    //! that month was already zeroed in this batch.
    std::string GetPostProvisaoZerada();
    //! The postings of one provision's adjustment shares, in a new batch of the employee.
    void AddOnline(TDadosProvisaoFerias &prDadosProvisaoFerias);
    //! The postings of the current row of the posting data set.
    void ContabilizaClient(TControlaClientContabiliza &prObj);
    //! Creates the posting data set on first use, or empties it.
    void CriaEstruturaContabilizacao();
    //! Reads whether the history of the company's postings of the month shows the employee.
    void SetExibeInfColLan(int prEmpresa, int prRef);
    //! Runs the queued deletions, the rows, the split rows and the postings as one script; an error
    //! joins the run's list. The next batch starts empty in every case.
    void CommitProvisao();
    void RollbackProvisao();
    //! Queues the deletion of the month's rows of the employees of the conditions (SQL over
    //! BDCODEMP and BDCODCOL, used as they are; empty: none).
    void DeleteProvisao(const std::string &prEmp, const std::string &prCol, int prRef);
    void DeleteProvisao(int prEmp, int prCol, int prRef);
    //! Deletes at once the employee's rows of the month.
    void DeleteApuracao(int prEmp, int prCol, int prRef);

    // --- re-posting ------------------------------------------------------------------------------
    //! Posts again the company's provision lines of the period from their split rows (creating split
    //! rows for lines that have none). The caller writes what the accounting manager collected.
    //! Answers the rows posted, or -1 when the split rows could not be created.
    int ReContabiliza(TDateTime prDataInicial, TDateTime prDataFinal, int prPlanoNovo, int prEmpresa,
                      TInconsistencias_JOV *prInconsistencia);
    //! The deletions of the period's link rows.
    std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataInicial, TDateTime prDataFinal,
                                                           int prPlanoNovo, int prEmpresa,
                                                           TInconsistencias_JOV *prInconsistencia);
    bool FoiCriadoProcessoRecontabiliza() { return true; }
    std::string GetDescricaoClasseRecontabiliza() { return "Provisão de férias"; }

    // --- selects ---------------------------------------------------------------------------------
    //! 0: the employee's first provision, last month provisioned, or a gap covered by a situation open
    //! or in force on the first day of last month; 1: a gap; 2: a gap with a complementary payroll of the
    //! month.
    static int GetTemProvisaoFeriasAnterior(TComponent *prSender, int prCodEmp, int prCodCol, int prAnoMesAtual);
    //! The same, given the employee's latest provision month before prAnoMesAtual (0: none), which a run
    //! reads for a page of employees at once.
    static int GetTemProvisaoFeriasAnterior(TComponent *prSender, int prCodEmp, int prCodCol, int prAnoMesAtual,
                                            int prUltimaAnterior);
    //! Last month's balance lines with any amount.
    std::string GetSqlPeriodosComSaldo(const std::string &prEmp, const std::string &prCol, int prAnoMes);
    void SelectPeriodosComSaldo(const std::string &prEmp, const std::string &prCol, int prAnoMes);
    //! Paid (line 11; with an override month also the payment adjustments, 8) before the month, summed
    //! per employee, period and line type.
    void SelectTotalPagoProvisoes(const std::string &prEmp, const std::string &prCol, const std::string &prWhereAux,
                                  int prReferencia, int prAnoMesAtual);
    void SelectTotalPagoProvisoesSemPA();
    //! The payment adjustments stored from the termination month up to the month before.
    void Select_AcertoPagtoAntesRescisao(int prEmp, int prCol, int prRef);
    void Select_SaldoProvisoes(const std::string &prEmp, const std::string &prCol, int prAnoMes, int prLinha,
                               bool prMensal);
    void Select_SaldoInicialProvisoes(const std::string &prEmp, const std::string &prCol, int prAnoMes);
    //! The provision accumulated until last month per employee, period and line type.
    void Select_SomaProvisoes(const std::string &prEmp, const std::string &prCol, int prAnoMes);
    void Select_ProvisaoFeriasNaoZeradaNoMes(int prEmp, int prCol, int prRef, const std::string &prIniPerAquis);
    //! The employees admitted by last month and not terminated by then with no row of last month.
    void Select_ProvisaoFeriasParaZeramento(const std::string &prEmp, const std::string &prCol, int prRef);
    //! The complementary payrolls of terminated employees paid in the month with vacation items.
    std::string GetSelect_ProvisaoFeriasRescFC(const std::string &prEmp, const std::string &prCol, int prAnoMes);
    void SelectConsulta(const std::string &prEmp, const std::string &prCol, int prAAAAMM);
    void Select_Relatorio_Provisao(const std::string &prEmp, const std::string &prCol, int prAAAAMM,
                                   const TParametrosRelatorio_RH &prParRel, bool prPorCC);

    // --- fields ----------------------------------------------------------------------------------
    bool FPodeGravar = false;
    TListaScript FListaExclusao;
    TInconsistencias_JOV *FInconsistencias = nullptr; //!< the run's list (not owned)
    std::set<std::string> FListaProvZerada;
    TQRHF_EMP_TPROVISAOFERIAS_DETMGR *FDaoGravaDet = nullptr; //!< owned (component)
    std::unique_ptr<TDAOFactory> FClientContabilizao;
    bool FRecarregaContabilizacao = false;
    int FAnoMesAtual = 0;                                        //!< names the saved commit script only
    TQEF_EMP_TCADEMPREENDIMENTOMGR *FDAOIncorporadora = nullptr; //!< owned (component); none for the sums
    bool FExibeInfColLan = false;
    int FEmpAuxExibeInfColLan = -1, FRefAuxExibeInfColLan = -1;
    //! The accounting manager (created by AddOnline or ReContabiliza when not handed over; not owned then).
    TContabilizacaoMGR *FContabilizacao = nullptr;
    TCONF_CONTAS_ONLINEMGR FConfiguracao;
    TfrStatusProcesso *FStatusRecontabilizacao = nullptr;
    std::function<void(TProvisaoFeriasMGR *)> FonExecuteContabilizacaoManual;

private:
    //! The successor company by (company, month, plan, cost centre): every employee's postings ask, the
    //! company's settings do not change during a run.
    std::map<std::tuple<int, int, int, int>, int> FEmpresasSucessoras;
    //! Posts one amount of the current posting row.
    void LancaValor(TControlaClientContabiliza &prObj, const std::string &prChave, const std::string &prDescricao,
                    const std::string &prComplemento, Currency prValor, TDateTime prData);
    //! Appends the header rows and split rows of an accepted provision.
    void AppendProvisao(const TDadosProvisaoFerias &prDados);
};

} // namespace folha
