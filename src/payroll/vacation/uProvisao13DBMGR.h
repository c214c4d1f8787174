#pragma once
// The storage and accounting side of the monthly 13th-salary provision. The provision calculation hands
// it one employee's month at a time (TDadosProvisao13: the typed lines and the same lines split by cost
// centre); the manager posts the adjustment lines per cost-centre share and, only when every posting
// found its accounts and the employee's postings balance, appends the lines and their split rows. On
// commit the queued deletions, the rows and the accounting entries with their links run as one script.
// It also posts a period again from the stored split rows, and answers the calculation's and the
// host's questions about stored provisions (previous month, paid totals, balances, consultation, report).
#include "foundation/uClasses_Folha_Provisao.h"
#include "payroll/vacation/uContabilizaProvisao.h"
#include "payroll/vacation/uProvisao13DB.h"
#include "payroll/vacation/uQRHF_EMP_TPROVISAO13_DETDBMGR.h"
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

//! Typed access to the one-row posting data set (a provision share being posted, or a row of the
//! re-posting select, whose columns carry the same names): the shared columns and the 13th salary.
class TControlaClientContabiliza13 : public TControlaClientProvisao {
public:
    using TControlaClientProvisao::TControlaClientProvisao;
    std::string ClassName() const override { return "TControlaClientContabiliza13"; }

    Currency GetDT() { return Valor("BDDT"); }
    void setDT(Currency v) { Set("BDDT", Variant(v)); }
};

//! What TProvisao13MGR::GetTemProvisao13Anterior answers, read at once for the employees of a selection:
//! the last month of the year before the working month with a provision of each employee, and the
//! employees with a complementary payroll in the working month.
struct TProvisoesAnteriores13 {
    std::map<std::pair<int, int>, int> FUltima;
    std::set<std::pair<int, int>> FComplementar;
    //! GetTemProvisao13Anterior's answer for an employee of the selection.
    int Tem(int prEmp, int prCol, int prAnoMesAtual) const;
};

class TProvisao13MGR : public tabela::TMgr<TProvisao13MGR, TProvisao13DB> {
    FOLHA_MGR(TProvisao13MGR, "QRHF_EMP_TPROVISAO13", "tbProvisao13", tabela::FolhaEmpresa)

public:
    ~TProvisao13MGR() override;

    //! The manager of the provision rows (in the registration module when prCad), with its writer of
    //! the split rows and the register of developments.
    static TProvisao13MGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    //! The same on the data set "tbProvisao13Soma" of the consultation module, without the register.
    static TProvisao13MGR *CreateMgrSoma(TComponent *prOwner);
    bool Inicializa() override;
    //! A new statement forgets the order the report left on the rows (its columns may be gone).
    void CommandText(const std::string &sql, TExecuteAs mode = TExecuteAs::eaNone, bool unused = false) override {
        SetIndexFieldNames("");
        TDAOFactory::CommandText(sql, mode, unused);
    }
    using TDAOFactory::CommandText;

    // --- storing ---------------------------------------------------------------------------------
    //! Opens the empty write sets and clears the queued deletions, the zeroed keys and the postings.
    void PrepareGravacao();
    //! Posts and appends one employee's provision of one month (nothing of it when a posting lacks
    //! its accounts or the postings do not balance). FInconsistencias must be set before.
    void PostProvisao(TDadosProvisao13 &prDadosProvisao13);
    //! The second half of PostProvisao, after AddOnline: appends the rows and accepts the employee's
    //! postings when they could all be made and they balance; otherwise drops them (with the error
    //! "Existe diferença entre débito e crédito nos valores contabilizados." when they do not balance).
    void GravaProvisaoContabilizada(TDadosProvisao13 &prDadosProvisao13);
    //! Stores once per batch the zeroed row (line type 20) of an employee's month, queuing the
    //! deletion of that month's rows.
    void PostProvisaoZerada(int prEmp, int prCol, int prRef);
    //! The insert of the zeroed row for the company, employee and month of the current row; empty when
    //! that month was already zeroed in this batch.
    std::string GetPostProvisaoZerada();
    //! The postings of one provision's adjustment shares, in a new batch of the employee.
    void AddOnline(TDadosProvisao13 &prDadosProvisao13);
    //! The postings of the current row of the posting data set.
    void ContabilizaObjAtu(TControlaClientContabiliza13 &prObj);
    //! Creates the posting data set on first use, or empties it.
    void CriaEstruturaContabilizacao();
    //! The company whose books receive a posting of the cost centre (a partnership company of the
    //! cost centre's service taker when the company books them, else the company).
    int GetCodEmpSuc(int prEmp, int prRef, int prPlanoCC, int prCodTpcc);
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
    //! rows for lines that have none). With the manager's own accounting manager unset, one is created
    //! and the company's configuration of each month loaded; the caller writes what it collected.
    //! Answers the rows posted, or -1 when the split rows could not be created.
    int ReContabiliza(TDateTime prDataInicial, TDateTime prDataFinal, int prPlanoNovo, int prEmpresa,
                      TInconsistencias_JOV *prInconsistencia);
    //! The deletions of the period's link rows.
    std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataInicial, TDateTime prDataFinal,
                                                           int prPlanoNovo, int prEmpresa,
                                                           TInconsistencias_JOV *prInconsistencia);
    bool FoiCriadoProcessoRecontabiliza() { return true; }
    std::string GetDescricaoClasseRecontabiliza() { return "Provisão de 13º salário"; }

    // --- selects ---------------------------------------------------------------------------------
    //! 0: the employee's provision of the previous month exists (or this is the year's first and no
    //! complementary payroll is paid in the month); 1: an earlier month of the year lacks it; 2: a
    //! complementary payroll of the month exists.
    static int GetTemProvisao13Anterior(TComponent *prSender, int prCodEmp, int prCodCol, int prAnoMesAtual);
    //! The same for every employee of the conditions (on BDCODEMP and BDCODCOL), in two reads.
    static TProvisoesAnteriores13 LeProvisoesAnteriores13(const std::string &prCondEmp, const std::string &prCondCol,
                                                          int prAnoMesAtual);
    std::string GetSqlPeriodosComSaldo(const std::string &prEmp, const std::string &prCol, int prAnoMes);
    void SelectPeriodosComSaldo(const std::string &prEmp, const std::string &prCol, int prAnoMes);
    void SelectTotalPago(const std::string &prEmp, const std::string &prCol, int prRef, int prAnoMes,
                         bool prApenasAnoRef);
    void SelectTotalPagoAntes(const std::string &prEmp, const std::string &prCol, int prAnoMes);
    void Select_SaldoProvisoes(const std::string &prEmp, const std::string &prCol, int prAnoMes, int prLinha,
                               bool prAd13, bool prMensal);
    void Select_SaldoProvisoesInicial(const std::string &prEmp, const std::string &prCol, int prAnoMes, bool prAd13);
    void Select_SomaProvisoes(const std::string &prEmp, const std::string &prCol, int prAnoMes);
    void Select_Provisao13ParaZeramento(const std::string &prEmp, const std::string &prCol, int prRef);
    std::string GetSelect_Provisao13RescFC(const std::string &prEmp, const std::string &prCol, int prAnoMes);
    //! The stored lines for consultation (opening balances left out), with the names; the vacation
    //! calculation opens it to warn when a vacation pays the 13th advance and a provision exists.
    void SelectConsulta(const std::string &prEmp, const std::string &prCol, int prAAAAMM);
    void Select_Relatorio_Provisao(const std::string &prEmp, const std::string &prCol, int prAAAAMM,
                                   const TParametrosRelatorio_RH &prParRel, bool prDesconsiderarAd13, bool prPorCC,
                                   const std::string &prOrder);

    // --- fields ----------------------------------------------------------------------------------
    std::unique_ptr<TDAOFactory> FClientContabilizacao;
    TListaScript FListaExclusao;
    TInconsistencias_JOV *FInconsistencias = nullptr; //!< the run's list (not owned)
    bool FPodeGravar = false;
    TQRHF_EMP_TPROVISAO13_DETMGR *FDAOGravaDet = nullptr; //!< owned (component)
    bool FRecarregaContabilizacao = false;
    std::set<std::string> FListaProvZerada;
    TQEF_EMP_TCADEMPREENDIMENTOMGR *FDAOIncorporadora = nullptr; //!< owned (component); none for the sums
    bool FExibeInfColLan = false;
    int FEmpAuxExibeInfColLan = -1, FRefAuxExibeInfColLan = -1;
    std::string FFiltroMudaAlocacao;
    //! The accounting manager (created by AddOnline or ReContabiliza when not handed over; not owned then).
    TContabilizacaoMGR *FContabilizacao = nullptr;
    TCONF_CONTAS_ONLINEMGR FConfiguracao;
    TfrStatusProcesso *FStatusRecontabilizacao = nullptr;
    std::function<void(TProvisao13MGR *)> FonExecuteContabilizacaoManual;

private:
    //! GetCodEmpSuc's answers by (company, month, plan, cost centre): every posting asks, the company's
    //! settings do not change during a run.
    std::map<std::tuple<int, int, int, int>, int> FEmpresasSucessoras;
    int LeCodEmpSuc(int prEmp, int prRef, int prPlanoCC, int prCodTpcc);
    //! Posts one amount of the current posting row.
    void LancaValor(TControlaClientContabiliza13 &prObj, const std::string &prChave, const std::string &prDescricao,
                    const std::string &prComplemento, Currency prValor, TDateTime prData);
    //! The key "company.employee.month" of a zeroed month.
    static std::string ChaveZerada(int prEmp, int prCol, int prRef);
    //! Appends the zeroed row of an employee's month (after the deletion queued by the caller).
    void AppendZerada(int prEmp, int prCol, int prRef);
};

} // namespace folha
