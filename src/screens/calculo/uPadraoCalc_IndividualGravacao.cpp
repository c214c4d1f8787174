// Storing and deleting the calculation on screen: the entry locks of the company, the eSocial closure of
// the month (changed only with an authorisation, and then reopened by the S-1298 event), the rights of
// the user, the audit entries, the accounting check and the caches of the accounting plan and the
// pay-item register.
#include "engine/uCalculo.h"
#include "payroll/complementary/uCalculo_FolhaComplementarAgrupado.h"
#include "payroll/other/selfemployed/uCalculo_Autonomo.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uUsuarioMGR.h"
#include "platform/jovcomp2/uEventosESocial.h"
#include "platform/jovconn/uConexao.h"
#include "screens/calculo/uPadraoCalc_Individual.h"
#include "screens/calculo/uProdutorRural.h"

#include <cstdint>

namespace folha {

namespace {

// The list is built once and handed out by reference. Callers test the answer against mrYes alone,
// so Não and Cancelar lead to the same outcome.
const std::vector<TBotaoDialogo> &SimNaoCancela() {
    static const std::vector<TBotaoDialogo> b{{"Sim", mrYes}, {"Não", mrNo}, {"Cancelar", mrCancel}};
    return b;
}

// Splits a yyyymm reference by division: 202403 gives month 202403 % 100 = 3 and year 202403 / 100
// = 2024, printed as "03/2024".
std::string MesBarraAno(int prRef) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d/%04d", prRef % 100, prRef / 100);
    return s;
}

// Reads one integer column from the first row of a query. No row counts as 0, so a caller can't
// tell a missing record from a stored zero.
int Contador(const char *prSql, const char *prColuna) {
    TSQLMGR::Emprestimo q;
    q->CommandText(prSql);
    return q->Eof() ? 0 : q->FN(prColuna).AsInteger();
}

} // namespace

// --- locks and the eSocial closure --------------------------------------------------------------------------

bool TfrPadraoCalc_Individual::ExecuteBloqueioCalculo(TTypeMessageBloq prTipoMensage, bool prExecuteInconsistencia,
                                                      bool prPrevia) {
    // A true result means the calculation may not be changed. The entry locks are asked first; the
    // eSocial closure comes into play only when they are free and prExecuteInconsistencia is set.
    // With false the caller gets the lock result alone, and spOKClick then puts its own question
    // about a closed month.
    BloqueioCalculo.TipoMessages = prTipoMensage;
    BloqueioCalculo.Formulario = ClassName();
    bool bloqueado = BloqueioCalculo.Execute(GetCodEmpBloqueioCalc(), GetDataInicioBloqCalc(), GetDataFimBloqCalc());
    if (bloqueado && prTipoMensage == TTypeMessageBloq::tmbInconsistencia && prExecuteInconsistencia)
        BloqueioCalculo.ShowInconsistencias();
    if (!bloqueado && prExecuteInconsistencia) {
        const TDateTime fecha = GetDataFechamento();
        // The null test comes first because the reference is taken from this date. The last
        // argument of EstaFechado is the same 13th salary test that sets FAnual in
        // GeraEvtReabertura, so the closure check and the reopening speak of the same kind of
        // period. A preview is never asked about.
        if (!fecha.IsNull() &&
            TevtFechaEvPerTolvo::EstaFechado(this, GetCodEmpBloqueioCalc(), fecha.Referencia(),
                                             GetTipoCalculo() == TTipoCalculoRH::tcalc13Salario) &&
            !prPrevia) {
            const int r = MessageDlgJOV(
                "Este período encontra-se fechado no eSocial, para retificar/excluir o cálculo é necessário realizar o "
                "processo de reabertura do eSocial.\r\n\r\nSe deseja recalcular/alterar/excluir o cálculo da folha "
                "selecione “Sim” \rSe deseja consultar o cálculo da folha selecione “Não” ",
                TTipoMensagem::tmConfirmacao, SimNaoCancela());
            // Any answer but Sim means the calculation is only to be consulted, so the result
            // turns to blocked although no entry lock exists.
            if (r != mrYes)
                bloqueado = true;
            else if (!TUsuarioMGR::ShowSegurancaProcesso("Autorização para alterar um período fechado no eSocial")) {
                // A refused authorisation blocks like a Não, but also raises the flag that
                // spExcluirClick reads and clears.
                bloqueado = true;
                FSenhaErradaOuCancelou = true;
            }
        }
    }
    return bloqueado;
}

std::string TfrPadraoCalc_Individual::GetMsgBloqueioCalculo() {
    return WP_NOMEUSUARIO() + ", você não tem permissão para fazer " + Caption + " para esta data. " +
           " Verifique o bloqueio de " + Caption + "; ou encerramentos de exercício (zeramentos).";
}

// An empty text means free and a filled one is the message to show; VerificaBloqueios relies on
// this for both the reference and the date variant.
std::string TfrPadraoCalc_Individual::VerificaBloqueioReferencia(int prCodEmp) {
    return TSQLMGR::TemBloqueioContabil_E_Lancamentos(prCodEmp, GetReferenciaBloqueio(), GetFormularioBloqueio(), 2, 0)
               ? GetMsgBloqueioCalculo()
               : "";
}

std::string TfrPadraoCalc_Individual::VerificaBloqueioData(int prCodEmp) {
    bool bloqueado =
        TSQLMGR::TemBloqueioContabil_E_Lancamentos(prCodEmp, GetDataBloqueio(), GetFormularioBloqueio(), 2, 0);
    // The second date is optional. It is looked up only when the first one is free, so a lock on
    // either date is enough to refuse.
    const TDateTime aux = GetDataBloqueioAux();
    if (!bloqueado && !aux.IsNull())
        bloqueado = TSQLMGR::TemBloqueioContabil_E_Lancamentos(prCodEmp, aux, GetFormularioBloqueio(), 2, 0);
    return bloqueado ? GetMsgBloqueioCalculo() : "";
}

bool TfrPadraoCalc_Individual::VerificaBloqueios() {
    if (!edCODEMP.HasValue())
        return false;
    const int emp = edCODEMP.AsInteger();
    const std::string m = GetVerificaPorReferencia() ? VerificaBloqueioReferencia(emp) : VerificaBloqueioData(emp);
    if (m.empty())
        return false;
    DlgInfOk(m);
    return true;
}

// --- what changed -------------------------------------------------------------------------------------------

bool TfrPadraoCalc_Individual::AlterouVerbas() {
    // Compares the positive lines of the grid with the rows held by FDAOVerbas, in any order,
    // matching them by pay-item code. spOKClick uses the result to reopen a closed month only when
    // something differs, so FDAOVerbas must hold the rows of the calculation on screen.
    TDAOFactory &d = *FDAOVerbas;
    bool alterou = false;
    int positivos = 0;
    for (const auto &v : sgVerbas->GetListaVerbasGrid()) {
        if (v->FValorVerba <= 0)
            continue;
        ++positivos;
        if (alterou)
            continue;
        bool achou = false;
        for (d.First(); !d.Eof() && !achou; d.Next())
            if (d.FN("BDCODVER").AsInteger() == v->FCodVerba) {
                achou = true;
                // The grid keeps a double and the table a Currency. Converting before the
                // comparison keeps the binary rounding of an amount such as 0.10 from counting as
                // a change.
                alterou = d.FN("BDVALV").AsCurrency() != Currency::FromDouble(v->FValorVerba);
            }
        if (!achou)
            alterou = true;
    }
    // Catches pay items taken out of the grid: with three stored rows and two positive lines that
    // both match, the loop finds no difference, but 3 != 2 does.
    if (!alterou && d.RecordCount() != positivos)
        alterou = true;
    return alterou;
}

// --- leases ----------------------------------------------------------------------------------------------

TChaveArrendamento TfrPadraoCalc_Individual::ChaveArrendamento() {
    // The class name is part of the key, so screens of different classes on the same collaborator
    // and month hold separate leases.
    return {edCODEMP.AsInteger(), edCODCOL.AsInteger(), fReferenciaCalculo(), ClassName()};
}

// The holder's name is settled on first use and then kept. Without a session the address of the
// screen serves, which no two live screens of the process share.
std::string TfrPadraoCalc_Individual::ArrendadoPor() {
    if (FTitular.empty())
        FTitular = !ContextoHost().Sessao.empty() ? ContextoHost().Sessao
                                                  : "tela-" + std::to_string(reinterpret_cast<uintptr_t>(this));
    return TArrendamentos::Processo().Outro(ChaveArrendamento(), FTitular);
}

bool TfrPadraoCalc_Individual::TomaArrendamento() {
    // Called for its side effect of filling FTitular; otherwise the lease would be taken under an
    // empty holder.
    if (FTitular.empty())
        ArrendadoPor();
    std::string outro;
    const std::string nome = WP_NOMEUSUARIO().empty() ? "outra tela" : WP_NOMEUSUARIO();
    return TArrendamentos::Processo().Toma(ChaveArrendamento(), FTitular, nome, outro);
}

// Releases by holder and not by key, so it doesn't depend on the company, collaborator or
// reference now in the fields. An empty FTitular means this screen never asked for a lease.
void TfrPadraoCalc_Individual::LiberaArrendamento() {
    if (!FTitular.empty())
        TArrendamentos::Processo().LiberaTodos(FTitular);
}

// --- storing and deleting ---------------------------------------------------------------------------------

void TfrPadraoCalc_Individual::DadosPrincipaisLog() {
    FLogEvent.SetDadosPrincipais("BDCODEMP", Trim(edCODEMP.Text));
    // The code comes from edCODCOL in both cases; only the field name in the audit entry changes
    // for the self-employed.
    FLogEvent.AddDadosPrincipais(FEhAutonomo ? "BDCODTER" : "BDCODCOL", Trim(edCODCOL.Text));
}

// Expects the action type, main data and action lines to be in FLogEvent already. Storing and
// deleting call it before their commit, so an exception here reaches their rollback.
void TfrPadraoCalc_Individual::GravaLog() {
    FLogEvent.Logger();
    GravaLogNoBanco(FLogEvent.Atual(), ClassName(), ContextoHost().CodUsuario);
}

// Stores the calculation with its audit entry and, if asked, the reopening of the month. It begins
// a transaction only when none is open; otherwise it joins the open one and leaves commit and
// rollback to whoever began it. Exceptions are rethrown in both cases.
void TfrPadraoCalc_Individual::GravaNaTransacao(bool prReabre) {
    TConexao &c = *ConexaoAtual();
    const bool propria = !c.InTransaction();
    if (propria)
        c.StartTransaction();
    try {
        // Must come after the start of the transaction, so that a failure in storing can take the
        // reopening back too. It fills FLogEvent for an entry of its own, which is why the log is
        // initialised again below.
        if (prReabre)
            GeraEvtReabertura();
        const int direitos = TPermissaoUtil::getPermissions(ClassName());
        ExecuteBalloonPermissions(direitos);
        if ((direitos & tpInsert) || (direitos & tpUpdate)) {
            GravaFolha(sgVerbas->GetListaVerbasGrid());
            FInseriuAlterouCalcRel = true;
            FTextoLog.clear();
            FTextoLog.push_back("Cálculo individual " + GetDescricaoTipoFolha() +
                                (FEstaInserindo ? "(Novo)" : "(Alteração)"));
            // The screen may change the lines of FTextoLog here, so the list is copied into the
            // event only afterwards.
            SetDadosLogGrava(FTextoLog);
            FLogEvent.InicializaVariaveis(0);
            FLogEvent.SetTipoAcao(logProcesso);
            DadosPrincipaisLog();
            for (const std::string &l : FTextoLog)
                FLogEvent.AddAcao(l);
            if (const std::string comp = GetComplementoLogGrava(); !comp.empty())
                FLogEvent.AddAcao(comp);
            GravaLog();
            // Optional hook, run as the last step before the commit: an exception from it still
            // undoes an own transaction.
            if (AntesDeConfirmarGravacao)
                AntesDeConfirmarGravacao();
        } else if (propria) {
            // Nothing stored: a closed month is not reopened for nothing.
            c.Rollback();
            return;
        }
        if (propria)
            c.Commit();
    } catch (...) {
        // The transaction may already have ended when the exception arrives, so it is tested again
        // before the rollback. GravacaoDesfeita follows only a rollback made here, not one left to
        // an outer transaction.
        if (propria && c.InTransaction()) {
            c.Rollback();
            GravacaoDesfeita();
        }
        throw;
    }
}

// Stores the grid if it was changed, then clears the screen for the next entry; with no change it
// goes straight to the clearing. A lock or a declined question returns early and leaves the grid
// and its changed mark as they were.
void TfrPadraoCalc_Individual::spOKClick() {
    Habilita();
    if (sgVerbas->AlterouCalculo()) {
        if (ExecuteBloqueioCalculo(TTypeMessageBloq::tmbMessageDlg, false, FPrevia) || VerificaBloqueios())
            return;
        const TDateTime fecha = GetDataFechamento();
        bool reabre = false;
        // AlterouVerbas stands last, so the stored rows are walked only for a closed month.
        // Storing equal amounts in a closed month goes on without the question and without the
        // S-1298.
        if (!fecha.IsNull() && !FPrevia &&
            TevtFechaEvPerTolvo::EstaFechado(this, GetCodEmpBloqueioCalc(), fecha.Referencia(),
                                             GetTipoCalculo() == TTipoCalculoRH::tcalc13Salario) &&
            AlterouVerbas()) {
            if (MessageDlgJOV(
                    "Este período encontra-se fechado no eSocial, ao gravar este cálculo será gerado "
                    "automaticamente o evento\rS-1298 de reabertura e após deverá ser realizado o processo de "
                    "fechamento dos eventos periódicos do eSocial.\r\n\r\nDeseja continuar?",
                    TTipoMensagem::tmConfirmacao, SimNaoCancela()) != mrYes)
                return;
            reabre = true;
        }
        // Only the conflict with another host is handled here, and the screen is then cleared as
        // after a normal store. Other exceptions leave the method before the clearing, with the
        // grid, its changed mark and the lease still in place.
        try {
            GravaNaTransacao(reabre);
        } catch (const ECalculoAlteradoPorOutro &e) {
            // Another host stored or deleted the month since it was loaded: nothing of this one is kept.
            DlgWarOk(e.what());
            RollbackCalculo();
        }
        sgVerbas->SetAlterouCalculo(false);
        LiberaArrendamento();
    }
    sgVerbas->LimpaGrid();
    ZeraBases();
    StatusZerado();
    FocoColaboradorOuEmpresa();
}

// The state of the button is tested by hand, so a call that doesn't come from a click obeys it
// too.
void TfrPadraoCalc_Individual::spExcluirClick() {
    if (!spExcluir.Enabled || !spExcluir.Visible || !ExisteFolha())
        return;
    if (ExecuteBloqueioCalculo(TTypeMessageBloq::tmbMessageDlg, false, FPrevia)) {
        // Turns the refused authorisation into a block on entering the grid, and clears the flag
        // so that it counts once.
        if (FSenhaErradaOuCancelou) {
            FBloqueiaEntradaGridQuandoErraSenha = true;
            FSenhaErradaOuCancelou = false;
        }
        return;
    }
    if (VerificaBloqueios())
        return;
    if (MessageDlgJOV(FPerguntaExcluir, TTipoMensagem::tmConfirmacao, SimNaoCancela()) == mrYes) {
        const int direitos = TPermissaoUtil::getPermissions(ClassName());
        ExecuteBalloonPermissions(direitos);
        // Without the delete right nothing is deleted, yet the grid is cleared below all the same.
        if (direitos & tpDelete) {
            TConexao &c = *ConexaoAtual();
            const bool propria = !c.InTransaction();
            if (propria)
                c.StartTransaction();
            try {
                ExcluiFolha();
                // This step and the audit entry come before the commit, so a failure in either one
                // brings the calculation back when the transaction is our own.
                AfterExcluiFolha();
                FTextoLog.clear();
                FTextoLog.push_back("Cálculo individual " + GetDescricaoTipoFolha() + " (Exclusão)");
                SetDadosLogExclui(FTextoLog);
                FLogEvent.InicializaVariaveis(0);
                FLogEvent.SetTipoAcao(logDelete);
                DadosPrincipaisLog();
                for (const std::string &l : FTextoLog)
                    FLogEvent.AddAcao(l);
                if (const std::string comp = GetComplementoLogExclui(); !comp.empty())
                    FLogEvent.AddAcao(comp);
                GravaLog();
                if (propria)
                    c.Commit();
            } catch (...) {
                if (propria && c.InTransaction())
                    c.Rollback();
                throw;
            }
            LiberaArrendamento();
        }
        sgVerbas->LimpaGrid();
        ZeraBases();
    }
    sgVerbas->SetAlterouCalculo(false);
    FocoColaboradorOuEmpresa();
    StatusZerado();
}

// --- eSocial reopening ------------------------------------------------------------------------------------

void TfrPadraoCalc_Individual::GeraEvtReabertura() {
    const int emp = edCODEMP.AsInteger();
    int empEvento = emp;
    {
        TSQLMGR::Emprestimo q;
        q->CommandText("select E.BDCODMATRIZ, SCP.BDCODEMP BDCODEMP_SO from TEMPRESAS E left join TEMPRESAS_SCP SCP on "
                       "(SCP.BDCODEMPSCP = E.BDCODEMP) where E.BDCODEMP = " +
                       std::to_string(emp));
        if (!q->Eof()) {
            const int matriz = q->FN("BDCODMATRIZ").AsInteger(), dono = q->FN("BDCODEMP_SO").AsInteger();
            // The head office wins, then the owner of the SCP, then the company itself. For
            // company 7, matriz 3 gives 3; matriz 0 with dono 5 gives 5; both 0 gives 7.
            empEvento = matriz >= 1 ? matriz : dono > 0 ? dono : emp;
        }
    }
    const int ref = fReferenciaCalculo();
    const bool anual = GetTipoCalculo() == TTipoCalculoRH::tcalc13Salario;
    // Without a reference field, or for the self-employed, the event is dated the first day of the
    // reference: 202403 gives 1 March 2024. Otherwise the closing date of the screen is used.
    const bool semEdit = !FEditReferencia || FEhAutonomo;
    {
        TevtReabreEvPerTolvo evento(this);
        evento.FCodigoEmpresa = empEvento;
        if (semEdit || !FEditReferencia)
            evento.FDataEvento = TDateTime::EncodeDate(ref / 100, ref % 100, 1);
        else
            evento.FDataEvento = GetDataFechamento();
        evento.SetForcarInclusao(true);
        evento.FAnual = anual;
        evento.Execute();
    }
    FLogEvent.ResetaVariaveis();
    FLogEvent.SetTipoAcao(logProcesso);
    DadosPrincipaisLog();
    FLogEvent.AddAcao(FEhAutonomo
                          ? "Evento gerado pela alteração da folha na referência fechada.(Cálculo individual - "
                            "Autônomo)"
                          : "Evento gerado pela alteração da folha na referência fechada.(Cálculo individual - " +
                                GetDescricaoTipoFolha() + ")");
    FLogEvent.AddAcao(anual ? "Apuração: Anual" : "Apuração: Mensal");
    FLogEvent.AddAcao(semEdit ? "Referência: " + MesBarraAno(ref) : "Referência: " + FEditReferencia->Text);
    // The suffix marks an event sent for another company, the owner of an SCP included. The main
    // data of the entry still name the company on screen.
    FLogEvent.AddAcao(empEvento == emp ? "S-1298 Reabertura dos eventos periódicos"
                                       : "S-1298 Reabertura dos eventos periódicos(Matriz)");
    GravaLog();
}

// --- the default calculation bodies: the rural producer warning -----------------------------------------

void TfrPadraoCalc_Individual::CalculaFolha(TListaVerbasGrid &) {
    // This base body calculates no pay item and leaves the list alone; it can only add the
    // warning.
    if (ProdutorRuralComBaixa(*FDAORural, edCODEMP.AsInteger(), fReferenciaCalculo()))
        InconsistenciasCalc.Add_Atencao(MensagemProdutorRural(Trim(edCODEMP.Text)));
}

void TfrPadraoCalc_Individual::RecalculaFolha(TListaVerbasGrid &prLista) {
    // The qualified name runs the base body even where a screen overrides CalculaFolha, so a
    // default recalculation never starts that screen's full calculation.
    TfrPadraoCalc_Individual::CalculaFolha(prLista);
}

// --- accounting -------------------------------------------------------------------------------------------

void TfrPadraoCalc_Individual::pInicioContabilizacao() {
    // Decides whether the cached accounting plan and pay-item register must be read again, by
    // comparing change counters with the values seen last time. The answers are left in
    // FBuscaContab and FBuscaVerbas.
    const int ref = getReferenciaTela();
    const std::string emp = Trim(edCODEMP.Text);
    int plano = 0;
    // Takes the newest company record not later than the reference: with records of 202301 and
    // 202401, reference 202312 uses 202301. Without a company the plan stays 0.
    if (!emp.empty() && edCODEMP.AsInteger())
        plano = Contador(("select first 1 BDCODPLANOONLINE from TEMPRESAS_REF where BDCODEMP = " +
                          std::to_string(edCODEMP.AsInteger()) + " and BDREFEMP <= " + std::to_string(ref) +
                          " order by BDREFEMP desc")
                             .c_str(),
                         "BDCODPLANOONLINE");
    // In Firebird, GEN_ID with step 0 reads the generator without advancing it, so looking at the
    // counter doesn't itself count as a change.
    const int cont =
        Contador("SELECT first 1 GEN_ID(GEN_ALT_PLANOONLINE, 0) as BDULTALTCONT FROM RDB$DATABASE", "BDULTALTCONT");
    // With the same plan, a counter still at 17 keeps the cache and one now at 18 asks for a new
    // read. Another plan asks for it whatever the counter says.
    if (plano == FPlanoAtu) {
        FBuscaContab = cont != FUltAltCont;
        FUltAltCont = cont;
    } else {
        FPlanoAtu = plano;
        FUltAltCont = cont;
        FBuscaContab = true;
    }
    const int verbas =
        Contador("SELECT first 1 GEN_ID(GEN_ALTVERBAS, 0) as BDULTALTVER FROM RDB$DATABASE", "BDULTALTVER");
    // Must run before the next two lines overwrite the remembered values. Another reference asks
    // for a new read even if the counter stood still.
    FBuscaVerbas = ref == FUltRefVerbas ? verbas != FUltAltVerbas : true;
    FUltAltVerbas = verbas;
    FUltRefVerbas = ref;
}

void TfrPadraoCalc_Individual::pVerificaContabilizacao(TCalculo &prCalculo, bool prPodeConfirmar) {
    // Starts from the caller's wish. Any error in the list, including one added below, turns it to
    // false, while mere warnings leave it as given.
    FPodeConfirmar = prPodeConfirmar;
    if (InconsistenciasCalc.CountErros() == 0) {
        Currency debito, credito;
        // The grouped calculation carries its own totals, so its type is tested before the general
        // FContabilizacao. If neither applies, both sums stay at zero.
        if (auto *agrupado = dynamic_cast<TCalculo_FolhaComplementarAgrupado *>(&prCalculo)) {
            debito = agrupado->GetValor_Debito() + agrupado->GetValor_Debito_Lote();
            credito = agrupado->GetValor_Credito() + agrupado->GetValor_Credito_Lote();
        } else if (prCalculo.FContabilizacao) {
            debito = prCalculo.FContabilizacao->FValor_Debito + prCalculo.FContabilizacao->FValor_Debito_Lote;
            credito = prCalculo.FContabilizacao->FValor_Credito + prCalculo.FContabilizacao->FValor_Credito_Lote;
        }
        const auto *autonomo = dynamic_cast<TCalculo_Autonomo *>(&prCalculo);
        const bool noFiscal = autonomo && autonomo->FContabilizaNoFiscal;
        // Debit 1000 against credit 990 is an error. Zero on both sides balances, and is an error
        // only if the calculation had to be posted. A self-employed calculation with
        // FContabilizaNoFiscal is exempt from both tests.
        if (!noFiscal &&
            (credito != debito || (debito == Currency() && credito == Currency() && prCalculo.PrecisaContabilizar()))) {
            std::string texto = prCalculo.FContabilizacao ? prCalculo.FContabilizacao->fMensagemDiferenca() : "";
            if (texto.empty())
                texto = "Débito " + Mascara(debito) + " e crédito " + Mascara(credito) + " da contabilização diferem.";
            InconsistenciasCalc.Add_Erro_Contabil(texto, FPlanoAtu, "");
        }
    }
    if (InconsistenciasCalc.Count() > 0) {
        imContabilizacao = "mtAviso";
        imContabilizacaoClicavel = true;
    }
    if (InconsistenciasCalc.CountErros() > 0) {
        Dialogs().ShowInconsistencias(InconsistenciasCalc, Caption);
        FPodeConfirmar = false;
    } else if (InconsistenciasCalc.CountAtencao() > 0)
        Dialogs().ShowInconsistencias(InconsistenciasCalc, Caption);
}

void TfrPadraoCalc_Individual::imContabilizacaoClick() {
    if (InconsistenciasCalc.Count() > 0)
        Dialogs().ShowInconsistencias(InconsistenciasCalc, Caption);
}

} // namespace folha
