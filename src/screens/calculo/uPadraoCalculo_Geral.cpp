/*
 * Gives the general calculation screens their checks before a run, their warnings for each row and
 * the reopening of a closed eSocial month. PodeIniciarProcesso clears the state kept per run and
 * checks the accounting lock, OnBeforeProcesso may stop a run that would unfreeze pay items, and
 * Processo works on the current row of FDados, relying on the cleared state to tell one company
 * from the next. Findings gather in the shared Inconsistencia list, which spAvisoClick shows and
 * InconsistenciaExecuteItem follows to the matching screen.
 */
#include "screens/calculo/uPadraoCalculo_Geral.h"

#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uProcessoConciliado.h"
#include "platform/jovcomp/uUsuarioMGR.h"
#include "platform/jovcomp2/uEventosESocial.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uRHF_COLCON_MVINCMGR.h"
#include "platform/ombrel/uRH_COLCON.h"
#include "screens/calculo/uPadraoCalculo_Individual.h"
#include "screens/calculo/uProdutorRural.h"

#include <cstdio>

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }

const std::vector<TBotaoDialogo> &SimNaoCancela() {
    static const std::vector<TBotaoDialogo> b{{"Sim", mrYes}, {"Não", mrNo}, {"Cancelar", mrCancel}};
    return b;
}

// Pads the month to two digits, so 3 becomes "03" in the audit text.
std::string Mes2(int prMes) {
    char s[8];
    std::snprintf(s, sizeof s, "%02d", prMes);
    return s;
}

} // namespace

void TTarefaUtil::setGPSNormal(TComponent *, int prCodEmp, TDateTime prDataCalculo) {
    // One mark per company and calculation date: a later run of the same date marks it again.
    ConexaoAtual()->Execute("update or insert into QRHF_EMP_TTAREFA_GPS (BDCODEMP, BDDATACALC, BDTIPO, BDPENDENTE, "
                            "BDDATAHORA) values (?, ?, 'NORMAL', 'TRUE', current_timestamp) matching (BDCODEMP, "
                            "BDDATACALC, BDTIPO)",
                            {Variant(prCodEmp), Variant(prDataCalculo)});
}

TfrPadraoCalculo_Geral::TfrPadraoCalculo_Geral(TComponent *prOwner)
    : TfrProcesso_Colaborador_Padrao_Filtro_Folha_Excluir(prOwner), FMVincDao(TRHF_COLCON_MVINCMGR::CreateMgr(nullptr)),
      wDaoBloqueio(std::make_unique<TSQLMGR>(nullptr)), FDAORural(std::make_unique<TSQLMGR>(nullptr)),
      FDAOColab(TRH_COLCONMGR::CreateMgr(nullptr)) {
    // The handlers capture this, so they may not be called once the screen is gone. The index
    // given to OnExecuteItem is a position in Inconsistencia.
    spAviso.Name = "spAviso";
    spAviso.Hint = "Inconsistências";
    spAviso.Visible = false;
    spAviso.OnClick = [this] { spAvisoClick(); };
    edCODCOL.OnExit = [this] { edCODCOLExit(); };
    OnExecuteItem = [this](int i) { InconsistenciaExecuteItem(i); };
    // On by default; it governs both the check before the run and the one on leaving the
    // collaborator field.
    FVerificaIntermitente = true;
    GravarLog(false);
}

TfrPadraoCalculo_Geral::~TfrPadraoCalculo_Geral() = default;

// Serves the accounting lock and is also the reference Processo uses for its warnings, so a change
// here moves both.
int TfrPadraoCalculo_Geral::GetReferenciaBloqueio() { return GetRefMicro(); }

TDateTime TfrPadraoCalculo_Geral::GetDataBloqueio() { return TDateTime::Today(); }

std::string TfrPadraoCalculo_Geral::GetMsgBloqueioCalculo() {
    return WP_NOMEUSUARIO() + ", você não tem permissão para fazer " + Caption + " para esta data. " +
           " Verifique o bloqueio de " + Caption + "; ou encerramentos de exercício (zeramentos).";
}

// An empty text means free; PodeIniciarProcesso shows any other text and refuses to start.
std::string TfrPadraoCalculo_Geral::VerificaBloqueioReferencia(int prCodEmp) {
    return TSQLMGR::TemBloqueioContabil_E_Lancamentos(prCodEmp, GetReferenciaBloqueio(), GetFormularioBloqueio(), 2, 0)
               ? GetMsgBloqueioCalculo()
               : "";
}

std::string TfrPadraoCalculo_Geral::VerificaBloqueioData(int prCodEmp) {
    return TSQLMGR::TemBloqueioContabil_E_Lancamentos(prCodEmp, GetDataBloqueio(), GetFormularioBloqueio(), 2, 0)
               ? GetMsgBloqueioCalculo()
               : "";
}

// True if a row with BDCODAUTOTHREAD = 1 exists for the company, collaborator and reference; the
// unnamed fourth argument plays no part. The query comes from a pool and has to go back on both
// paths, hence the catch that returns it and rethrows.
bool TfrPadraoCalculo_Geral::CalculoJaFeitoKavro(int prCodEmp, int prCodCol, int, int prReferencia) {
    TSQLMGR *q = TSQLMGR::getSQLMgr_do_Pool();
    try {
        q->CommandText("select * from QSH_EMP_TCONFERENCIA_FOLHA where BDCODEMP = " + S(prCodEmp) +
                       " and       BDCODCOL = " + S(prCodCol) + " and       BDREFPROC = " + S(prReferencia) +
                       " and       BDCODAUTOTHREAD = 1");
        // Read before the query goes back to the pool, where another user may take it over.
        const bool feito = !q->Eof();
        TSQLMGR::devolveSQLMgr_Pool(q);
        return feito;
    } catch (...) {
        TSQLMGR::devolveSQLMgr_Pool(q);
        throw;
    }
}

bool TfrPadraoCalculo_Geral::PodeIniciarProcesso() {
    // Processo warns once per company through this set and compares companies through
    // FCODEMPTarefas, so both must be emptied or a second run would skip its marks and warnings.
    FEmpsRural.clear();
    bool pode = true;
    FCODEMPTarefas = 0;
    if (edCODEMP.HasValue()) {
        const int emp = edCODEMP.AsInteger();
        const std::string m = GetVerificaPorReferencia() ? VerificaBloqueioReferencia(emp) : VerificaBloqueioData(emp);
        if (!m.empty()) {
            DlgInfOk(m);
            pode = false;
        }
    }
    if (FVerificaIntermitente && Name != "frCalculoGeralFerias") {
        // Intermittent workers are told of and the run goes on: their own model calculates them.
        std::vector<std::string> textos;
        const auto aviso = FDAOColab->VerificaIntermitente(this, edCODEMP.AsInteger(), edCODCOL.AsInteger(),
                                                           TRH_COLCONMGR::TfaCalculo, true, "", textos);
        // Texts become information when the check answers TfaVarias and warnings otherwise.
        // Neither changes pode, so only the lock can refuse the start here.
        for (const std::string &t : textos)
            if (aviso == TRH_COLCONMGR::TfaVarias)
                Inconsistencia.Add_Informativo(t);
            else
                Inconsistencia.Add_Atencao(t);
    }
    return pode;
}

void TfrPadraoCalculo_Geral::OnBeforeProcesso(bool &prDeveRodar) {
    TfrProcesso_Colaborador_Padrao_Filtro_Folha_Excluir::OnBeforeProcesso(prDeveRodar);
    // Permission matters only if the run would unfreeze something: a refusal by the base class,
    // the choice to keep frozen items, or having none ends the check here.
    if (!prDeveRodar || ManterVerbasCongeladas() || !TemVerbasCongeladas())
        return;
    const std::string form = GetClassNameFormCalculoIndividual();
    // The right is looked up under the individual calculation form. A screen that names no such
    // form runs without this check.
    if (form.empty() || TPermissaoUtil::getParamBool(form, "Descongelar verbas", true))
        return;
    prDeveRodar = false;
    Inconsistencia.Add_Atencao("^" + WP_NOMEUSUARIO() + ", você não tem permissão para descongelar verbas do cálculo" +
                               GetComplementoMensagemPermissao() + ". Verifique as permissões do ^Grupo de usuários");
}

void TfrPadraoCalculo_Geral::Processo() {
    TfrProcesso_Colaborador_Padrao_Filtro_Folha_Excluir::Processo();
    TDAOFactory &d = *FDados;
    const int emp = d.FN("BDCODEMP").AsInteger();
    const int ref = GetReferenciaBloqueio();
    // insert().second is true only the first time a company appears, and the && then skips the
    // query for its later rows: rows of companies 3, 3 and 5 cause two lookups.
    if (FEmpsRural.insert(emp).second && ProdutorRuralComBaixa(*FDAORural, emp, ref))
        Inconsistencia.Add_Atencao(MensagemProdutorRural(S(emp)));
    // As yyyymm numbers sort by date, this starts with March 2020: 202002 is left out, 202003 is
    // in.
    if (ref > 202002) {
        // A row that carries a collaborator narrows the search to that one; otherwise the
        // selection made on screen is used.
        const std::string filtro = d.FindField("BDCODCOL") >= 0 ? "BDCODCOL = " + S(d.FN("BDCODCOL").AsInteger())
                                                                : SelecaoColaborador("BDCODCOL");
        FMVincDao->Select_Lanc_INSS_Ignorado("BDCODEMP = " + S(emp), filtro, ref);
        for (FMVincDao->First(); !FMVincDao->Eof(); FMVincDao->Next()) {
            // Travels with the warning, so that InconsistenciaExecuteItem can recognise its type
            // and open the screen for this very entry.
            TDadosInconsMV dados{FMVincDao->FN("BDCODEMP").AsInteger(), FMVincDao->FN("BDCODCOL").AsInteger(),
                                 FMVincDao->FN("BDCODMV").AsInteger()};
            Inconsistencia.Add_Atencao(
                "O colaborador possui lançamento de múltiplos vínculos com categoria eSocial de "
                "contribuinte/autônomo, este lançamento não é mais necessário devido alterações do eSocial. Informe a "
                "data fim neste lançamento. Empresa: " +
                    S(dados.CodEmp) + ". Colaborador: " + S(dados.CodCol) + ".",
                true, dados, {}, "", "");
        }
    }
    // The mark is set when the company differs from that of the previous row. Should a company
    // come back later in the run, it is marked again, which updates the same record for the same
    // date.
    if (emp != FCODEMPTarefas && d.FindField("BDDATACALC") >= 0)
        TTarefaUtil::setGPSNormal(this, emp, d.FN("BDDATACALC").AsDateTime());
    FCODEMPTarefas = emp;
}

bool TfrPadraoCalculo_Geral::GeraEvtReabertura(const std::string &prDescricao, int prCodEmp, int prReferencia) {
    // (No report sequence runs in this host: the reopening is always asked.)
    ConexaoAtual()->SetContext("W_ANOMES", Variant(prReferencia));
    int empEvento = prCodEmp;
    std::string nome;
    {
        TSQLMGR::Emprestimo q;
        q->CommandText("select E.BDCODMATRIZ, EMP.BDNOMEMP, SCP.BDCODEMP BDCODEMP_SO from TEMPRESAS E left outer join "
                       "VW_TEMPRESAS_REF EMP on (E.BDCODEMP = EMP.BDCODEMP) left join TEMPRESAS_SCP SCP on "
                       "(SCP.BDCODEMPSCP = EMP.BDCODEMP) where E.BDCODEMP = " +
                       S(prCodEmp));
        if (!q->Eof()) {
            const int matriz = q->FN("BDCODMATRIZ").AsInteger(), dono = q->FN("BDCODEMP_SO").AsInteger();
            // The event goes to the head office if there is one, then to the owner of the SCP,
            // then to the company itself: matriz 0 and dono 5 give 5.
            empEvento = matriz >= 1 ? matriz : dono >= 1 ? dono : prCodEmp;
            nome = q->FN("BDNOMEMP").AsString();
        }
    }
    const int r = Dialogs().Pergunta(
        "Empresa: " + S(prCodEmp) + " - " + nome +
            ".\r\rEste período encontra-se fechado no eSocial, ao executar o "
            "cálculo geral será gerado automaticamente o evento\rS-1298 de reabertura e após deverá ser realizado o "
            "processo de fechamento dos eventos periódicos do eSocial.\r\rDeseja continuar?",
        TTipoMensagem::tmConfirmacao, SimNaoCancela());
    // The authorisation is requested only after a Sim. False tells the caller that no event was
    // generated and the month is still closed.
    if (r != mrYes || !TUsuarioMGR::ShowSegurancaProcesso("Autorização para alterar um período fechado no eSocial"))
        return false;
    const int ano = prReferencia / 100, mes = prReferencia % 100;
    // The kind of period hangs on this exact text: a caller that words the 13th salary differently
    // gets a monthly event.
    const bool anual = prDescricao == "13º salário";
    {
        TevtReabreEvPerTolvo evento(this);
        evento.FCodigoEmpresa = empEvento;
        evento.FDataEvento = TDateTime::EncodeDate(ano, mes, 1);
        evento.SetForcarInclusao(true);
        evento.FAnual = anual;
        evento.Execute();
    }
    // Clears what an earlier entry left behind. The entry is filed under the company being
    // calculated, even when the event went to another one.
    FLogEvent.ResetaVariaveis();
    FLogEvent.SetTipoAcao(logProcesso);
    FLogEvent.SetDadosPrincipais("BDCODEMP", S(prCodEmp));
    FLogEvent.AddAcao("Evento gerado pela alteração da folha na referência fechada.(Cálculo geral - " + prDescricao +
                      ")");
    FLogEvent.AddAcao(anual ? "Apuração: Anual" : "Apuração: Mensal");
    FLogEvent.AddAcao("Referência: " + Mes2(mes) + "/" + S(ano));
    FLogEvent.AddAcao(empEvento == prCodEmp ? "S-1298 Reabertura dos eventos periódicos"
                                            : "S-1298 Reabertura dos eventos periódicos(Matriz)");
    FLogEvent.Logger();
    GravaLogNoBanco(FLogEvent.Atual(), ClassName(), ContextoHost().CodUsuario);
    return true;
}

std::string TfrPadraoCalculo_Geral::GetDescricaoEdit(const TCampoTela &prEdit) {
    if (prEdit.HasValue())
        return Trim(prEdit.Text) + " - " + prEdit.Descricao;
    return "Todos";
}

void TfrPadraoCalculo_Geral::edCODCOLExit() {
    if (edCODCOL.HasValue() && FVerificaIntermitente &&
        FDAOColab->IsIntermitente(edCODEMP.AsInteger(), edCODCOL.AsInteger(), 0, 0)) {
        DlgInfOk("Este colaborador possui contrato intermitente,\rportanto deverá ser utilizado o modelo de cálculo "
                 "específico de intermitente!");
        // Sends the user back to the field; the code typed there is not erased.
        Foco = edCODCOL.Name;
    }
}

void TfrPadraoCalculo_Geral::InconsistenciaExecuteItem(int prIndice) {
    // The index comes from the list on display, so one outside the current list is ignored.
    if (prIndice < 0 || prIndice >= Inconsistencia.Count())
        return;
    const std::any &o = Inconsistencia.GetItem(prIndice).Objeto;
    // The comparison asks for the exact type stored in the std::any. Warnings without an object,
    // or with one of another type, open nothing.
    if (o.type() == typeid(TDadosInconsMV)) {
        // The assignment copies the object and drops what an earlier click left in the list.
        FListaObj = {o};
        TPackagesUtil::CarregaFormParamsObj("TfrLancamentoMultiplosVinculos", this, FListaObj);
    } else if (o.type() == typeid(TDadosInconsOrgMV)) {
        FListaObj = {o};
        TPackagesUtil::CarregaFormParamsObj("TfrOrganizaMultiplosVinculosTreeView", this, FListaObj);
    }
}

void TfrPadraoCalculo_Geral::spAvisoClick() { Dialogs().ShowInconsistencias(Inconsistencia, Caption); }

} // namespace folha
