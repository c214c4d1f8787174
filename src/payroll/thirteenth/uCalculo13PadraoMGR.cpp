/*
 * Turns one employee's 13th-salary result into accounting entries and stored rows, reloads stored
 * results for re-posting and deletes them by groups of employees. Posting works from two buffers,
 * FLinhaCalculo for the result and FClientVerbas for its pay items: AddOnline fills them from the
 * running calculation, CarregaLinhasOnline from the stored rows, and ContabilizaClient takes the
 * employee's data from them. PostaContabilizacao decides whether the employee may be stored;
 * AppendVerba and ParaCadaPensao then help fill the write sets, and ScriptGravacao places the
 * queued deletions ahead of the inserts. What differs between the calculations (tables, columns,
 * account keys, link to the stored record) comes from Contabil, Recontabil, Vinculo and
 * DataLancamento.
 */
#include "payroll/thirteenth/uCalculo13PadraoMGR.h"

#include "engine/uCalculo.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uArrayComplemento.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/jovcomp/uQEF_EMP_TCADEMPREENDIMENTOMGR.h"
#include "platform/jovcomp2/uEventosESocial.h"
#include "platform/jovconn/uErroContabilizacao.h"
#include "platform/jovconn/uProcessoTolvo.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }

//! Characters of a UTF-8 text (the bytes that do not continue a character).
size_t Caracteres(const std::string &texto) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and add nothing. "13º" takes four bytes, but the
    // last one (0xBA) masks to 0x80, so the count is 3.
    for (unsigned char b : texto)
        n += (b & 0xC0) != 0x80;
    return n;
}

} // namespace

// Deleting null does nothing, so a manager that never called CriaIncorporadora needs no test here.
TCalculo13PadraoMGR::~TCalculo13PadraoMGR() { delete FDAOIncorporadora; }

// Optional, and repeatable without creating a second instance. Without this call AddOnline leaves
// the row's development code at its initial value.
void TCalculo13PadraoMGR::CriaIncorporadora() {
    if (!FDAOIncorporadora)
        FDAOIncorporadora = TQEF_EMP_TCADEMPREENDIMENTOMGR::CreateMgr(this, false, false);
}

// Either source is enough: the flag carried by the result itself, or the fact that the process
// runs as the service.
bool TCalculo13PadraoMGR::FolhaAutomatica(const TResultado13Salario &r) {
    return r.FolhaAutomatica || TProcessoTolvo::IsServiceTolvo();
}

// Besides handing the accounting manager to the base class, installs a callback that tells it
// whether a batch is required. The callback captures this object, so it may only be called while
// this object exists. Null goes to the base class alone.
void TCalculo13PadraoMGR::SetContabiliza(TContabilizacaoMGR *prContabiliza) {
    TCalculoPadraoMGR::SetContabiliza(prContabiliza);
    if (prContabiliza)
        prContabiliza->FDeveExistirContabilizacaoLote = [this] { return DeveContabilizar(); };
}

// Answers for the calculation last given to PostaContabilizacao; before the first one FCalc is
// null and no batch is required.
bool TCalculo13PadraoMGR::DeveContabilizar() { return FCalc && FCalc->PrecisaContabilizar(); }

void TCalculo13PadraoMGR::SetToken(const std::string &prNome, const std::string &prValor) {
    DefineComplemento(FArrayComp, prNome, prValor);
}

// Must run before each employee is loaded: the result row is overwritten anyway, but pay items are
// appended, so those of the previous employee would otherwise be posted again.
void TCalculo13PadraoMGR::CriaEstruturaClientDataSetOnline() {
    FLinhaCalculo = TLinhaCalculo13Online();
    FClientVerbas.clear();
}

// Hands out the edit buffer, not the row that is posted from. Values written through the reference
// reach ContabilizaClient only after RC_PostContabilizacao copies them.
TLinhaCalculo13Online &TCalculo13PadraoMGR::RC_AppendContabilizacao() {
    FRCEdicao = TLinhaCalculo13Online();
    return FRCEdicao;
}

void TCalculo13PadraoMGR::RC_PostContabilizacao() { FLinhaCalculo = FRCEdicao; }

// There is a single edit buffer for all items, so a reference kept from an earlier append shows
// the new, blank item after this call. Each item must be posted before the next is appended.
TLinhaVerba13Online &TCalculo13PadraoMGR::RCV_AppendVerbaContabilizacao() {
    FRCVEdicao = TLinhaVerba13Online();
    return FRCVEdicao;
}

void TCalculo13PadraoMGR::RCV_PostVerbaContabilizacao() { FClientVerbas.push_back(FRCVEdicao); }

// Selects the configuration for the calculation's company, reference and cost-centre plan, then
// reads the plan from it. Unlike AddOnline it leaves calc.FBuscaConfiguracao untouched, so the
// next posting still passes that flag as it was.
int TCalculo13PadraoMGR::GetCodPlanoOnline(TCalculo &calc) {
    if (!FConfiguracao)
        FConfiguracao = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
    FConfiguracao->SelectPlanoConfigEmp(calc.GetCODEMP(), 2, calc.FReferencia, false, tcloPorCC,
                                        calc.GetCodPlanoCCOnline(), false);
    return FConfiguracao->GetCODPLANOONLINE();
}

// Copies the calculation's current employee into the buffers and posts from them at once. The
// amounts, the posting date and the 13th reference are given by the caller, because they differ
// from one kind of 13th calculation to another; the rest is read from calc.
void TCalculo13PadraoMGR::AddOnline(TCalculo &calc, Currency prLiquido, Currency prFGTS, TDateTime prData, int prRef13,
                                    bool prCalcFerias) {
    CriaEstruturaClientDataSetOnline();
    if (!FConfiguracao)
        FConfiguracao = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
    FConfiguracao->SelectPlanoConfigEmp(calc.GetCODEMP(), 2, calc.FReferencia, calc.FBuscaConfiguracao, tcloPorCC,
                                        calc.GetCodPlanoCCOnline(), false);
    // The flag serves one selection: further employees of the same calculation pass false until
    // something sets it again.
    calc.FBuscaConfiguracao = false;

    TLinhaCalculo13Online &rc = RC_AppendContabilizacao();
    rc.CodEmp = calc.GetCODEMP();
    rc.CodCol = calc.GetCODCOL();
    rc.Referencia = calc.FReferencia;
    rc.Ref13 = prRef13;
    rc.NomeCol = calc.GetNOMCOL();
    rc.Classe = calc.GetClasse();
    rc.PlanoCC = calc.GetCodPlanoCCOnline();
    rc.CodCC = calc.GetCodCCOnline();
    rc.ClassificacaoCC = calc.GetClassificacaoCC();
    rc.CalcFerias = prCalcFerias;
    rc.Liquido = prLiquido;
    rc.FGTS = prFGTS;
    rc.Data = prData;
    // The successor lookup uses the company, reference, centre and plan already placed in rc, so
    // it has to follow those assignments; the development lookup below depends on them too.
    rc.CodEmpSuc = calc.GetCodEmpSuc(rc.CodEmp, rc.Referencia, rc.CodCC, rc.PlanoCC);
    if (FDAOIncorporadora)
        rc.CodEmpreendimento =
            FDAOIncorporadora->EmpreendimentoDoCentro(rc.CodEmp, rc.Referencia, rc.PlanoCC, rc.CodCC);
    RC_PostContabilizacao();

    for (const auto &v : *calc.FVerbas) {
        if (v->wValor.IsZero())
            continue;
        TLinhaVerba13Online &linha = RCV_AppendVerbaContabilizacao();
        linha.CodVer = v->wVerba;
        linha.TipoVer = v->GetTipoCodVer();
        linha.Descricao = v->GetDescVer();
        linha.Classificacao = v->Dados().ClaVer;
        linha.Valor = v->wValor;
        RCV_PostVerbaContabilizacao();
    }
    // Reads the posted copies, so the row and all items must have gone through their Post methods
    // by now.
    ContabilizaClient();
}

// Posts the buffered employee in up to three kinds of entry, whose numbers go on to Vinculo and
// the grouping key: 1 net pay, 2 one pay item, 3 FGTS. Without an accounting manager or a selected
// configuration it returns without posting or reporting anything. Each history text is built from
// the tokens set so far, so a token must be set before the GetComplementoHistorico call that uses
// it.
void TCalculo13PadraoMGR::ContabilizaClient() {
    if (!FContabiliza || !FConfiguracao)
        return;
    const TContabil13 &k = Contabil();
    const TLinhaCalculo13Online &rc = FLinhaCalculo;
    // Starts the employee's own batch, so that the balance checked afterwards concerns this
    // employee.
    FContabiliza->CriaLoteVerificacao();
    FArrayComp.clear();
    SetToken("*TIPCALCULO", TokenTipoCalculo(rc));
    // References are year times 100 plus month, so 202411 / 100 gives 2024.
    if (k.TokenAno)
        SetToken("*ANO", S(rc.Referencia / 100));
    SetToken("*REF", TokenReferencia(rc));
    SetToken("*CODCOL", S(rc.CodCol));
    SetToken("*NOMECOL", rc.NomeCol);
    // Net pay: no posting and no message when its configuration has no accounts.
    if (!rc.Liquido.IsZero()) {
        const TConf_Online_Lista *conf = FConfiguracao->getConfiguracao(ChaveLiquido(rc), rc.Data, tcoSalario, "");
        if (conf && conf->TemConta())
            Lanca(
                *conf,
                GetComplementoHistorico(FArrayComp, conf->wCompHistProv, ttoLiquido_Calculo_RH, 0, GetExibeInfColLan()),
                1, 0, rc.Liquido);
    }
    // Pay items: earnings and deductions only; of an advance paid with a vacation, its 13th items.
    SetToken("*VERBA", "");
    SetToken("*DESCVERBA", "");
    for (const TLinhaVerba13Online &linha : FClientVerbas) {
        if (linha.Valor.IsZero() || linha.TipoVer >= 2)
            continue;
        // Looks at the first character alone: "4.01" passes and "1.02" does not. An empty
        // classification yields an empty prefix and is left out as well.
        if (rc.CalcFerias && linha.Classificacao.substr(0, 1) != "4")
            continue;
        // Last filter, asked only for items that passed the value, type and vacation tests.
        if (!ContabilizaLinhaVerba(linha))
            continue;
        SetToken("*VERBA", S(linha.CodVer));
        SetToken("*DESCVERBA", linha.Descricao);
        // Items are looked up by classification with an empty key, the reverse of the net pay,
        // which is looked up by key with an empty classification. Items with the same mapped
        // classification therefore share one configuration.
        const TConf_Online_Lista *cv = FConfiguracao->getConfiguracao(
            "", rc.Data, tcoVerbas, "02.004.000000001." + FConfiguracao->getClassificacaoVerba(linha.Classificacao));
        // No configuration at all is passed over in silence; the notice below is for one that was
        // found but names no account.
        if (!cv)
            continue;
        const std::string complemento =
            GetComplementoHistorico(FArrayComp, cv->wCompHistProv, ttoVerba_Calculo_RH, 0, GetExibeInfColLan());
        // A missing account never stops the employee by itself here. It produces a notice at most,
        // and only when this calculation asks for it, the run is not the automatic service and
        // there is a list to write to.
        if (cv->TemConta())
            Lanca(*cv, complemento, 2, linha.CodVer, linha.Valor);
        else if (k.AvisaVerbaSemConta && !FServicoAutomatico && FInconsistencias)
            FInconsistencias->Add_Informativo_Contabil("Valor da verba " + complemento + " não contabilizado!",
                                                       cv->wPlanoOnline, cv->wClassifBusca);
    }
    // FGTS: a configuration without accounts is an error of the employee.
    SetToken("*TIPOFGTSCALC", TokenTipoFGTS(rc));
    // As with the pay items, a missing configuration is silent. The message further down needs a
    // configuration without accounts and an FGTS amount other than zero.
    const TConf_Online_Lista *cf = FConfiguracao->getConfiguracao(k.ChaveFGTS, rc.Data, tcoFGTSSEFIP, "");
    if (cf && !rc.FGTS.IsZero()) {
        const std::string complemento =
            GetComplementoHistorico(FArrayComp, cf->wCompHistProv, ttoFGTS_Calculo_RH, 0, GetExibeInfColLan());
        if (cf->TemConta())
            Lanca(*cf, complemento, 3, 0, rc.FGTS);
        else if (FInconsistencias) {
            // The automatic service gets a notice where other runs get an error. The difference
            // matters because PostaContabilizacao refuses an employee whose posting raised the
            // error count.
            if (FServicoAutomatico)
                FInconsistencias->Add_Informativo("Valor de " + complemento + " não contabilizado!");
            else
                FInconsistencias->Add_Erro_Contabil("Valor de " + complemento + " não contabilizado!", cf->wPlanoOnline,
                                                    cf->wClassifBusca);
        }
    }
}

// The employee's class is part of the key, so each class can have its own net-pay accounts: a base
// key K and class 3 give "K(3)".
std::string TCalculo13PadraoMGR::ChaveLiquido(const TLinhaCalculo13Online &rc) const {
    return std::string(Contabil().ChaveLiquido) + "(" + S(rc.Classe) + ")";
}

std::string TCalculo13PadraoMGR::TokenTipoCalculo(const TLinhaCalculo13Online &) const {
    return TPreencheCombosJOV::GetDescTipoFolha(Contabil().TipoFolha);
}

std::string TCalculo13PadraoMGR::TokenReferencia(const TLinhaCalculo13Online &rc) const {
    return TDateTime_JOV::GetRefComBarras(rc.Referencia);
}

std::string TCalculo13PadraoMGR::TokenTipoFGTS(const TLinhaCalculo13Online &) const { return Contabil().TipoFGTS; }

// Builds one entry from the configuration found and the buffered row, then adds it to the current
// batch. prCodVer is 0 for net pay and FGTS, which belong to the result and not to a pay item.
void TCalculo13PadraoMGR::Lanca(const TConf_Online_Lista &prConf, const std::string &prComplemento, int prTipo,
                                int prCodVer, Currency prValor) {
    const TLinhaCalculo13Online &rc = FLinhaCalculo;
    TLancamentoContabil l;
    l.Tipo = 0;
    l.CodPlanoOnline = FConfiguracao->GetCODPLANOONLINE();
    l.Chave = prConf.wChave;
    l.ChaveConfig = prConf.wChaveConfig;
    l.CodEmp = rc.CodEmp;
    l.Data = rc.Data;
    l.PlanoPadrao = FConfiguracao->GetCODPLAPADRAO();
    l.PlanoCC = rc.PlanoCC;
    // Each side that has an account carries the employee's cost centre and, when that account is kept
    // per development, the development of the cost centre.
    if (prConf.wDebitoProv > 0) {
        // A configuration may name one side only. With debit account 150 and credit 0, just the
        // debit side is filled, and the balance has to come from other entries of the batch.
        l.ContaDebito = Variant(S(prConf.wDebitoProv));
        l.CCDebito = rc.CodCC;
        l.EmpreendimentoDebito = prConf.wContaEmpreendimentoD ? rc.CodEmpreendimento : 0;
    }
    if (prConf.wCreditoProv > 0) {
        l.ContaCredito = Variant(S(prConf.wCreditoProv));
        l.CCCredito = rc.CodCC;
        l.EmpreendimentoCredito = prConf.wContaEmpreendimentoC ? rc.CodEmpreendimento : 0;
    }
    l.Valor = prValor;
    l.HistoricoPadrao = FConfiguracao->GetCODTPHI();
    l.Historico = prConf.wHistoricoProv;
    l.Complemento = prComplemento;
    // Vinculo returns the SQL and fills its parameters through the second argument, so both must
    // come from the same call to match.
    l.SqlVinculo = Vinculo(prTipo, l.ParamsVinculo, prCodVer);
    l.ClassifBusca = prConf.wClassifBusca;
    l.ClassifTitulo = prConf.wClassifTitulo;
    l.ClassiCCBusca = prConf.wClassiCCBusca;
    l.ClassiCCTitulo = prConf.wClassiCCTitulo;
    l.Agrupamento = GetChaveOnlineAgrupaPar(prTipo, Contabil().GrupoCalculo, prConf.wClassifBusca);
    FContabiliza->AddLancamento(l);
}

// Posts the employee and answers whether the result may be stored. True leaves the batch in
// FContabiliza for the caller to write; false means the batch was discarded and the caller must
// store nothing for this employee.
bool TCalculo13PadraoMGR::PostaContabilizacao(TCalculo &calc, const std::string &prTipo, Currency prLiquido,
                                              Currency prFGTS, TDateTime prData, int prRef13, bool prCalcFerias) {
    // Set before posting because the callback installed by SetContabiliza reads FCalc to learn
    // whether a batch is required.
    FCalc = &calc;
    // The list belongs to the whole run and may already hold errors of other employees, so only
    // growth counts. With 2 errors before and 2 after, this employee passes; with 3 after, the
    // result is refused.
    const int erros = FInconsistencias ? FInconsistencias->CountErros() : 0;
    try {
        AddOnline(calc, prLiquido, prFGTS, prData, prRef13, prCalcFerias);
    } catch (const TErroContabilizacao &) {
        // A balanced batch may still be written; an unbalanced one stops the employee.
        if (!FContabiliza || !FContabiliza->Debito_Credito_Lote_OK(false))
            throw;
    }
    // With no list, no error can be counted and the balance test alone decides. With no accounting
    // manager either, the employee is accepted.
    const bool semErros = !FInconsistencias || FInconsistencias->CountErros() == erros;
    if (semErros && (!FContabiliza || FContabiliza->Debito_Credito_Lote_OK(false)))
        return true;
    // Postings that do not balance with no error of their own: the refusal is named all the same.
    if (semErros && FInconsistencias) {
        // FContabiliza cannot be null here: with no new errors, the test above fails only if an
        // accounting manager exists and reports an unbalanced batch.
        const std::string emp = S(calc.GetCODEMP()), col = S(calc.GetCODCOL());
        FInconsistencias->Add_Erro(
            "Empresa: " + emp + ", Colaborador: " + col + " - " + calc.GetNOMCOL() + ": " +
                TextoLoteNaoConfere(prTipo, FContabiliza->FValor_Debito_Lote, FContabiliza->FValor_Credito_Lote),
            TCategoriaInconsistencia{"Empresa: " + emp, "Colaborador: " + col});
    }
    // Drops the refused entries so that they cannot be written together with a later employee's
    // batch.
    if (FContabiliza)
        FContabiliza->ClearContabilizacaoLote();
    return false;
}

// The message tells the user that nothing was stored, which holds only as long as callers queue no
// rows after a refusal.
std::string TCalculo13PadraoMGR::TextoLoteNaoConfere(const std::string &prTipo, Currency prDebito,
                                                     Currency prCredito) const {
    return prTipo + ": os lançamentos contábeis não conferem (débito " + prDebito.ToString(2) + ", crédito " +
           prCredito.ToString(2) + "); nada foi gravado.";
}

// Totals for exactly one employee, to be added up by the caller. Debit and credit come from the
// current batch, so this must be called after the employee's posting and before the next one
// starts a new batch; without an accounting manager they keep their initial values.
TTotaisLote TCalculo13PadraoMGR::TotaisDoColaborador(Currency prLiquido, Currency prINSS, Currency prIRRF,
                                                     Currency prFGTS) const {
    TTotaisLote t;
    t.Colaboradores = 1;
    t.Liquido = prLiquido;
    t.INSS = prINSS;
    t.IRRF = prIRRF;
    t.FGTS = prFGTS;
    if (FContabiliza) {
        t.Debito = FContabiliza->FValor_Debito_Lote;
        t.Credito = FContabiliza->FValor_Credito_Lote;
    }
    return t;
}

// Fills one item row of any of the 13th item tables. Column names are completed with the suffix s:
// "A13" gives BDREFVA13, BDVALVA13 and BDORVERBAA13. The row must already be in insertion, and its
// key columns (company, employee, reference) are left to the caller.
void TCalculo13PadraoMGR::AppendVerba(TDAOFactory &g, const std::string &s, const TVerbaCalc &v) {
    // The item tables keep their amounts as floating-point columns.
    g.FieldByName("BDCODVER").SetValue(Variant(v.wVerba));
    g.FieldByName("BDREFV" + s).SetValue(Variant(v.wRef.ToDouble()));
    g.FieldByName("BDREFAUXV" + s).SetValue(Variant(v.wRefAux.ToDouble()));
    g.FieldByName("BDVALV" + s).SetValue(Variant(v.wValor.ToDouble()));
    // Flags are kept as the texts TRUE and FALSE, the same form the SQL conditions in this code
    // compare with.
    g.FieldByName("BDIGNREFAV" + s).SetValue(Variant(std::string(v.wIgFormRefAux ? "TRUE" : "FALSE")));
    g.FieldByName("BDIGNREFV" + s).SetValue(Variant(std::string(v.wIgFormRef ? "TRUE" : "FALSE")));
    g.FieldByName("BDIGNVALV" + s).SetValue(Variant(std::string(v.wIgFormVal ? "TRUE" : "FALSE")));
    g.FieldByName("BDORVERBA" + s).SetValue(Variant(int(v.wOrVerba)));
    g.FieldByName("BDCOMPESP").SetValue(Variant(v.wDescCompOrigemVerba));
    // An empty formula text is stored as null, not as an empty memo.
    const auto memo = [&](const char *campo, const std::string &texto) {
        g.FieldByName(campo).SetValue(texto.empty() ? Variant() : Variant(texto));
    };
    memo("BDFORMREFAUX", v.wDescFormRefAux);
    memo("BDFORMREF", v.wDescFormRef);
    memo("BDFORMVAL", v.wDescFormVal);
    g.FieldByName("BDALTINT").SetValue(Variant(std::string(v.FAlteracaoInterna ? "TRUE" : "FALSE")));
}

// Meant to run before any row is queued: it goes through all pay items and throws at the first
// origin text that does not fit, naming table, length and limit. Length is counted in characters,
// so with a limit of 300 a text of 299 letters and one "º" is accepted although it has 301 bytes.
void TCalculo13PadraoMGR::VerificaTextosVerbas(const TDAOFactory &prDao, const TCalculo &calc) {
    const int i = prDao.FindField("BDCOMPESP");
    // A table without this column has nothing to check; a column with no declared size is skipped
    // too, by the test in the loop.
    if (i < 0)
        return;
    const int tamanho = prDao.FieldDef(i).size;
    for (const auto &v : *calc.FVerbas)
        if (tamanho > 0 && Caracteres(v->wDescCompOrigemVerba) > size_t(tamanho))
            throw EDadosInvalidos(prDao.TableName() + ": o texto de BDCOMPESP tem " +
                                  std::to_string(Caracteres(v->wDescCompOrigemVerba)) +
                                  " caracteres; a coluna aceita " + std::to_string(tamanho) + ".");
}

// Calls prFaz for each alimony entry of the current employee, together with the pay item it was
// calculated under. The outer list has one entry per pay item and the inner one its dependants, so
// a dependant found under two items is reported twice, once with each code.
void TCalculo13PadraoMGR::ParaCadaPensao(TCalculo &calc,
                                         const std::function<void(int prCodVer, const TDependentesPensao &)> &prFaz) {
    if (!calc.FListaDepPensao)
        return;
    const int e = calc.GetCODEMP(), c = calc.GetCODCOL();
    const TListaDependentesPensao &listas = *calc.FListaDepPensao;
    for (int i = 0; i < listas.Count(); ++i) {
        const TListaVerbasDependentesPensao &lista = *listas.Items(i);
        for (int j = 0; j < lista.Count(); ++j) {
            const TDependentesPensao &dep = *lista.Items(j);
            // The lists can hold dependants of other employees, whose alimony must not be stored
            // with this one.
            if (dep.FCodEmp == e && dep.FCodCol == c)
                prFaz(lista.CodVer(), dep);
        }
    }
}

// Builds the whole batch as one script: queued deletions, then this manager's inserts, then those
// of the companion writers in the order given. Deletions must come first, because they select rows
// by the keys the new rows also carry and would otherwise remove what was just inserted. Null
// companions are skipped.
std::unique_ptr<TListaScript> TCalculo13PadraoMGR::ScriptGravacao(std::initializer_list<TDAOFactory *> prCompanheiros) {
    auto lista = std::make_unique<TListaScript>();
    lista->AddAll(FListaExclusao);
    // The deletions now exist only in the returned script, so a caller that drops it loses them; a
    // second call returns the inserts without them.
    FListaExclusao.Clear();
    lista->AddAll(*GetInsertListaScript({}));
    for (TDAOFactory *w : prCompanheiros)
        if (w)
            lista->AddAll(*w->GetInsertListaScript({}));
    return lista;
}

void TCalculo13PadraoMGR::ExecutaGravacao(std::unique_ptr<TListaScript> prLista, const std::string &prTipo) {
    // Deletions and inserts in one transaction: a failure must not leave the old result deleted
    // without the new one written.
    const std::string erro = Executa_Script(*prLista);
    // Executa_Script reports failure as a text, with empty meaning success. It is turned into an
    // exception so that the caller cannot go on as if the result were stored.
    if (!erro.empty())
        throw EDadosInvalidos("Erro ao gravar o " + prTipo + ": " + erro);
}

// Element 0 goes to the column of month 1 and element 11 to that of month 12. The column name is
// "BD" plus the upper-case month name, so the table's columns must follow the names GetMesExtenso
// gives.
void TCalculo13PadraoMGR::GravaMeses(const std::array<bool, 12> &prMeses) {
    for (int m = 0; m < 12; ++m)
        FieldByName("BD" + UpperCase(TDateTime_JOV::GetMesExtenso(m + 1, true)))
            .SetValue(Variant(std::string(prMeses[size_t(m)] ? "TRUE" : "FALSE")));
}

// Runs the queued deletions directly, one by one and in the order queued, for callers that do not
// go through a script. The queue is emptied only after the last one has run.
void TCalculo13PadraoMGR::ExecutaListaExclusao() {
    TDAOFactory executor(nullptr, "dmJOV", "tbTPCC", "CENTROS_TPCC");
    for (const TScriptItem &item : FListaExclusao) {
        // Script items may end in semicolons, which are removed before the statement is executed
        // alone: "delete from X ; ;" becomes "delete from X ;" and then "delete from X".
        std::string sql = Trim(item.sql);
        while (!sql.empty() && sql.back() == ';')
            sql = Trim(sql.substr(0, sql.size() - 1));
        executor.CommandText(sql, item.params, TExecuteAs::eaExecute);
    }
    FListaExclusao.Clear();
}

// --- re-posting -------------------------------------------------------------------------------------------

namespace {
// Drops the day: 20 November 2024 gives 2024 * 100 + 11 = 202411, the form in which references are
// stored.
int AnoMes(TDateTime d) { return d.Year() * 100 + d.Month(); }
} // namespace

// Select of the stored results to be re-posted, without its condition: the where text comes from
// the methods below, which rely on the alias calc. A null final date leaves the period open, so
// the start of a participation-account company is then not limited.
std::string TCalculo13PadraoMGR::GetSqlCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp) {
    const TRecontabil13 &k = Recontabil();
    const std::string ref = std::string("calc.") + k.ColunaRef;
    // The successor company: the participation-account company (SCP) of the company whose
    // identification is the tax number of the service taker the result is charged to, when the company
    // posts by SCP and one is in force in the period; else the company itself.
    const std::string fim = prDataFim.IsNull() ? "" : " and (SCP.BDDATAINICIAL is null or SCP.BDDATAINICIAL <= " +
                                                          SqlLiteral(Variant(prDataFim)) + ")";
    // The taker is asked for the row's own employee: the join keeps only that one, and the procedure then
    // reads one header per row instead of every header of the month.
    const std::string sucessora =
        "coalesce(case when coalesce(EMPREF.BDCONTABILIZASCP, 'FALSE') = 'TRUE' then (select first 1 "
        "SCP.BDCODEMPSCP from TEMPRESAS_SCP SCP where SCP.BDCODEMP = calc.BDCODEMP and SCP.BDIDENTIFICACAOSCP = "
        "(select first 1 TOM.BDCNPJTOM from QRH_BASE_TCUSTOM TOM where TOM.BDCODCENTRO = TOMA.BDCODCENTRO and "
        "TOM.BDCODTPCC = TOMA.BDCODTPCC)" +
        fim + " and (SCP.BDDATAFINAL is null or SCP.BDDATAFINAL >= " + SqlLiteral(Variant(prDataIni)) +
        ")) end, calc.BDCODEMP)";
    // The aliases are a contract with CarregaLinhasOnline, which reads the same names whatever the
    // table; a table without a 13th reference or vacation flag supplies 0 and 'FALSE' instead.
    // Left joins keep a result whose registration data is incomplete. The class is the group when
    // there is one: class 7 of group 2 gives 2, without a group 7. BDCODCENTRO is the cost-centre
    // plan and BDCODTPCC the centre itself, in spite of how the columns are named.
    return "select calc.BDCODEMP, calc.BDCODCOL, cad.BDNOMCOL, " + ref + " BDREF, calc.BDLIQUIDO, calc." +
           k.ColunaFGTS + " BDVALORFGTS, " + (k.ColunaRef13 ? std::string("calc.") + k.ColunaRef13 : "0") +
           " BDREF13ORIG, " + (k.Ferias ? "calc.BDCALCFERA13" : "'FALSE'") + " BDCALCFER, calc." + k.ColunaData +
           " BDDATAPGTO, coalesce(cla.BDGRUPOCLA, vinc.BDCODCLA) BDCLASSE, "
           "his.BDCODCENTRO BDPLANOCC, his.BDCODTPCC BDCODCC, cc.BDCTALON BDCLASSIFICACAOCC, " +
           sucessora + " BDCODEMPSUC, INCORP.BDCODEMPREENDIMENTO from " + k.Tabela +
           " calc left join VW_QRH_EMP_TCOLCON_CAD cad on cad.BDCODEMP = calc.BDCODEMP and cad.BDCODCOL = "
           "calc.BDCODCOL left join VW_QRH_EMP_TCOLCON_VINC vinc on vinc.BDCODEMP = calc.BDCODEMP and "
           "vinc.BDCODCOL = calc.BDCODCOL left join QRH_BASE_TCLASSE cla on cla.BDCODCLA = vinc.BDCODCLA left join "
           "QRH_EMP_TCOLCON_CC his on his.BDCODEMP = calc.BDCODEMP and his.BDCODCOL = calc.BDCODCOL and his.BDORDEM = "
           "calc.BDORDEM left join CENTROS_TPCC cc on cc.BDCODCENTRO = his.BDCODCENTRO and cc.BDCODTPCC = "
           "his.BDCODTPCC left join " +
           k.ProcTomador + "(" + SqlLiteral(Variant("BDCODEMP = " + S(prCodEmp))) + ", 'BDCODCOL = ' || calc.BDCODCOL, " +
           ref + ", " +
           SqlLiteral(Variant(prDataIni)) + ") TOMA on TOMA.BDCODEMP = calc.BDCODEMP and TOMA.BDCODCOL = "
           "calc.BDCODCOL and TOMA." + k.RefTomador + " = calc." + k.RefTomador +
           " and TOMA.BDORDEM = calc.BDORDEM left join SP_QRHF_CODEMPREENDIMENTO(calc.BDCODEMP, " + ref +
           ", his.BDCODTPCC, his.BDCODCENTRO) INCORP on INCORP.BDCODEMP = calc.BDCODEMP left join VW_TEMPRESAS_REF "
           "EMPREF on EMPREF.BDCODEMP = calc.BDCODEMP";
}

// The period and company arguments are not used here; the successor company is returned as a
// constant on each row. Inner joins leave out items whose code is not in the item tables.
std::string TCalculo13PadraoMGR::GetSqlVerbas_Online(TDateTime, TDateTime, int, int prCodEmpSucessora) {
    const TRecontabil13 &k = Recontabil();
    return std::string("select calc.BDCODEMP, calc.BDCODCOL, calc.") + k.ColunaRef + " BDREF, calc.BDCODVER, " +
           "ver.BDTIPOCODVER BDTIPVER, calc." + k.ColunaValor + " BDVALOR, v.BDDESCVER, v.BDCLAVER BDCLASSVER, " +
           S(prCodEmpSucessora) + " BDCODEMPSUC from " + k.TabelaVerbas +
           " calc join VW_QRH_BASE_TVERBAS_REF ver on ver.BDCODVER = calc.BDCODVER join QRH_BASE_TVERBAS v on "
           "v.BDCODVER = calc.BDCODVER";
}

std::string TCalculo13PadraoMGR::GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int,
                                                     TInconsistencias_JOV *) {
    // This filter replaces the whole condition, company and period included, so it has to bring
    // its own "where".
    if (!FFiltroMudaAlocacao.empty())
        return FFiltroMudaAlocacao;
    const std::string ref = std::string("calc.") + Recontabil().ColunaRef;
    // Compares whole months: a period from 15 March to 10 May 2024 takes references 202403 to
    // 202405. A null final date sets no upper limit.
    return " where calc.bdcodemp = " + S(prCodEmp) + " and " + ref + " >= " + S(AnoMes(prDataIni)) +
           (prDataFim.IsNull() ? "" : " and " + ref + " <= " + S(AnoMes(prDataFim)));
}

// Starts with "and", so it must be added after a where text. It narrows the query to the employee
// and reference of the current row of the result query.
std::string TCalculo13PadraoMGR::GetWhereColab_Online() {
    const TRecontabil13 &k = Recontabil();
    std::string w = " and calc.bdcodcol = " + S(RC_GetCodCol()) + " and calc." + k.ColunaRef + " = " + S(RC_GetRef());
    // An employee can have a regular advance and one paid with a vacation in the same month;
    // without this condition the items of both would be loaded for each. A null flag counts as
    // FALSE.
    if (k.Ferias)
        w += std::string(" and calc.BDCALCFERA13 = '") +
             (FRC->FN("BDCALCFER").AsString() == "TRUE" ? "TRUE" : "FALSE") + "'";
    return w;
}

// Counterpart of AddOnline for stored results: fills the same buffers from the current row of FRC
// and all rows of FRCV, but does not post. The successor company and the development come from the
// query, not from the calculation or FDAOIncorporadora.
void TCalculo13PadraoMGR::CarregaLinhasOnline() {
    TSQLMGR &q = *FRC;
    CriaEstruturaClientDataSetOnline();
    TLinhaCalculo13Online &rc = RC_AppendContabilizacao();
    rc.CodEmp = q.FN("BDCODEMP").AsInteger();
    rc.CodCol = q.FN("BDCODCOL").AsInteger();
    rc.NomeCol = q.FN("BDNOMCOL").AsString();
    rc.Referencia = q.FN("BDREF").AsInteger();
    rc.Ref13 = q.FN("BDREF13ORIG").AsInteger();
    rc.Classe = q.FN("BDCLASSE").AsInteger();
    rc.PlanoCC = q.FN("BDPLANOCC").AsInteger();
    rc.CodCC = q.FN("BDCODCC").AsInteger();
    rc.ClassificacaoCC = q.FN("BDCLASSIFICACAOCC").AsString();
    rc.CalcFerias = q.FN("BDCALCFER").AsString() == "TRUE";
    rc.Liquido = q.FN("BDLIQUIDO").AsCurrency();
    rc.FGTS = q.FN("BDVALORFGTS").AsCurrency();
    rc.CodEmpSuc = q.FN("BDCODEMPSUC").AsInteger();
    rc.CodEmpreendimento = q.FN("BDCODEMPREENDIMENTO").AsInteger();
    // The derived manager settles the posting date from the reference and the payment date; a row
    // with no payment date hands it an empty one.
    rc.Data =
        DataLancamento(rc.Referencia, q.FN("BDDATAPGTO").IsNull() ? TDateTime() : q.FN("BDDATAPGTO").AsDateTime());
    RC_PostContabilizacao();
    if (!FConfiguracao)
        FConfiguracao = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
    // Needed before ContabilizaClient, which takes the accounts and the plan from the selected
    // configuration and returns at once if FConfiguracao is null.
    FConfiguracao->SelectPlanoConfigEmp(rc.CodEmp, 2, rc.Referencia, true, tcloPorCC, rc.PlanoCC, false);
    TSQLMGR &v = *FRCV;
    for (v.First(); !v.Eof(); v.Next()) {
        if (v.FN("BDVALOR").AsCurrency().IsZero())
            continue;
        TLinhaVerba13Online &linha = RCV_AppendVerbaContabilizacao();
        linha.CodVer = v.FN("BDCODVER").AsInteger();
        linha.TipoVer = v.FN("BDTIPVER").AsInteger();
        linha.Descricao = v.FN("BDDESCVER").AsString();
        linha.Classificacao = v.FN("BDCLASSVER").AsString();
        linha.Valor = v.FN("BDVALOR").AsCurrency();
        RCV_PostVerbaContabilizacao();
    }
}

// --- selects and the deletion process --------------------------------------------------------------

std::string SelectCondicoes(const std::string &prTabela, const std::string &prEmp, const std::string &prCol,
                            const std::string &prColunaRef, int prRef) {
    // Conditions that come back empty are left out, and reference 0 means every reference. With
    // none of the three given, the select returns the whole table.
    std::vector<std::string> termos;
    const std::string emp = TFolhaNormalMGR::CondicaoCodigos(prEmp, "BDCODEMP");
    const std::string col = TFolhaNormalMGR::CondicaoCodigos(prCol, "BDCODCOL");
    if (!emp.empty())
        termos.push_back(emp);
    if (!col.empty())
        termos.push_back(col);
    if (prRef != 0)
        termos.push_back(prColunaRef + " = " + S(prRef));
    // GetWhere receives the text built so far because the first term needs a different joining
    // word from the ones after it.
    std::string where;
    for (const std::string &termo : termos)
        where += GetWhere(where) + termo;
    return "select * from " + prTabela + where;
}

std::string CondicaoProcedimento(const std::string &prCondicao, const std::string &prColuna,
                                 const std::string &prAlias) {
    // The condition travels as a text argument inside the SQL of a procedure call, hence the
    // literal. No condition becomes the bare word null, not an empty text.
    const std::string c = TFolhaNormalMGR::CondicaoCodigos(prCondicao, prColuna, prAlias);
    return c.empty() ? "null" : SqlLiteral(Variant(c));
}

Variant CondicaoParametro(const std::string &prCondicao, const std::string &prColuna, const std::string &prAlias) {
    // Same rule as CondicaoProcedimento for a bound parameter: the value is passed unquoted, and
    // no condition is a null Variant.
    std::string c = TFolhaNormalMGR::CondicaoCodigos(prCondicao, prColuna, prAlias);
    return c.empty() ? Variant() : Variant(std::move(c));
}

namespace {

//! The deletion of one reference's stored results, group by group.
class TProcesso13 {
public:
    // Keeps references to the manager, the table description and the filter, so all three must
    // outlive the object. The month's first and last day are prepared once as SQL literals, ready
    // to be joined into the conditions.
    TProcesso13(TDAOFactory &prMgr, const TExclusao13 &prTabela, int prRef, const TParCalculo &prFiltro)
        : mgr_(prMgr), t_(prTabela), ref_(prRef), filtro_(prFiltro), primeiro_(Dia(prRef, true)),
          ultimo_(Dia(prRef, false)) {}

    // Deletes group by group and adds up the counts. Ordinary employees are always included; the
    // other groups depend on the filter. Groups can overlap, but each deletion has finished before
    // the next group is selected, so a row is counted once.
    int Executa(const std::string &prEmp, const std::string &prCol) {
        const std::string escopo = Escopo(prEmp, prCol);
        // Left without its closing parenthesis on purpose: the uses below close it directly or
        // first add the preparation test inside the subquery.
        const std::string demitido =
            "exists (select 1 from QRH_EMP_TRESCISAO RES where " + Do("RES") + " and RES.BDDATARESCISAO <= " + ultimo_;
        int n = Exclui(escopo + " and " + Ordinarios());
        // When terminations and transfers are both wanted, one deletion covers them without
        // looking at the preparation, so a termination with no preparation record is reached too.
        // Otherwise BDTIPOMOV separates them, 0 for terminations and 1 for transfers, and at most
        // one of the two deletions below runs.
        if (filtro_.wFiltraRescisoes == 2 && !filtro_.wFiltraTransferencias)
            n += Exclui(escopo + " and " + demitido + ")");
        else {
            const std::string comPreparacao =
                " and exists (select 1 from QRH_BASE_TPREPRESC PRES where PRES.BDCODPRES = RES.BDCODPRES and "
                "PRES.BDTIPOMOV = ";
            if (filtro_.wFiltraRescisoes == 2)
                n += Exclui(escopo + " and " + demitido + comPreparacao + "0))");
            if (!filtro_.wFiltraTransferencias)
                n += Exclui(escopo + " and " + demitido + comPreparacao + "1))");
        }
        // Takes those away on the last day of the month. A leave from 10 November into December is
        // already deleted as ordinary, since it does not cover the whole month; one from October
        // into December is reached only here.
        if (!filtro_.wFiltraSituacoes)
            n += Exclui(escopo + " and exists (select 1 from QRH_EMP_TSITCOL SIT where " + Do("SIT") +
                        " and SIT.BDDATAINISIT <= " + ultimo_ +
                        " and (SIT.BDDATAFIMSIT is null or SIT.BDDATAFIMSIT >= " + ultimo_ + "))");
        if (!filtro_.wFiltraFerias)
            n += Exclui(escopo + " and exists (select 1 from QRH_EMP_TFERIASREF FER where " + Do("FER") +
                        " and FER.BDREFFE = " + S(ref_) + ")");
        return n;
    }

private:
    static std::string Dia(int prRef, bool prPrimeiro) {
        // Without a reference there is no month. Comparing a date with null is never true, so the
        // terminated and away groups match nothing, while the date tests in Ordinarios exclude
        // nobody.
        if (prRef == 0)
            return "null";
        return SqlLiteral(Variant(prPrimeiro ? PrimeiroDiaMes(prRef) : UltimoDiaMes(prRef)));
    }
    // Ties a subquery to the outer row, which is why the select and the delete must both call the
    // table FOL.
    static std::string Do(const std::string &a) {
        return a + ".BDCODEMP = FOL.BDCODEMP and " + a + ".BDCODCOL = FOL.BDCODCOL";
    }

    // Joins the conditions shared by all groups with "and"; empty ones are left out. The filter
    // texts are SQL conditions, put in parentheses so that an "or" inside them cannot widen the
    // rest, and they must fit the alias used here: PREP, VINC, CLA or FUNC.
    std::string Escopo(const std::string &prEmp, const std::string &prCol) const {
        std::vector<std::string> c;
        const std::string emp = TFolhaNormalMGR::CondicaoCodigos(prEmp, "BDCODEMP", "FOL");
        const std::string col = TFolhaNormalMGR::CondicaoCodigos(prCol, "BDCODCOL", "FOL");
        if (!emp.empty())
            c.push_back(emp);
        if (!col.empty())
            c.push_back(col);
        if (ref_ != 0)
            c.push_back(std::string("FOL.") + t_.ColunaRef + " = " + S(ref_));
        if (!Trim(filtro_.wCentrodeCusto).empty())
            c.push_back("exists (select 1 from QRHF_EMP_TPREPFN PREP where " + Do("PREP") +
                        " and PREP.BDORDEM = FOL.BDORDEM and (" + filtro_.wCentrodeCusto + "))");
        // Tests the condition on the latest record not after the limit. With records of 202401,
        // 202408 and 202412 and reference 202411, the one of 202408 is tested, so an employee who
        // changed later is judged by what applied at the time.
        const auto vinculo = [&](const char *tabela, const char *alias, const std::string &cond, const char *coluna,
                                 const std::string &limite) {
            const std::string a = alias;
            return std::string("exists (select 1 from ") + tabela + " " + a + " where " + Do(a) + " and (" + cond +
                   ") and " + a + "." + coluna + " = (select max(ULT." + coluna + ") from " + tabela +
                   " ULT where ULT.BDCODEMP = FOL.BDCODEMP and ULT.BDCODCOL = FOL.BDCODCOL and ULT." + coluna +
                   " <= " + limite + "))";
        };
        if (!Trim(filtro_.wSindicato).empty())
            c.push_back(vinculo("QRH_EMP_TCOL_VINC", "VINC", filtro_.wSindicato, "BDREFCOL", S(ref_)));
        if (!Trim(filtro_.wClasse).empty())
            c.push_back(vinculo("QRH_EMP_TCOLCON_VINC", "CLA", filtro_.wClasse, "BDREFCOL", S(ref_)));
        // Functions are dated by day, and the limit is the first of the month: a change made on
        // the 10th does not count for that month.
        if (!Trim(filtro_.wFuncao).empty())
            c.push_back(vinculo("QRH_EMP_TCOL_VINCDIA", "FUNC", filtro_.wFuncao, "BDDATACOL", primeiro_));
        // Without any condition the deletion would reach every stored result: refused.
        if (c.empty())
            throw EDadosInvalidos("A exclusão precisa de uma empresa, um colaborador, uma referência ou uma "
                                  "condição do filtro.");
        // Added after the check above because the table's fixed term does not count as a limit
        // chosen by the caller; added earlier, it would keep the refusal from ever happening.
        if (!t_.Termo.empty())
            c.push_back(t_.Termo);
        std::string escopo;
        for (const auto &cond : c)
            escopo += (escopo.empty() ? "" : " and ") + cond;
        return escopo;
    }

    //! Neither terminated in the month (unless before it), nor away the whole month, nor on vacation.
    std::string Ordinarios() const {
        // A termination charged to this reference but dated before the month still counts as
        // ordinary, for example one of 30 October charged to 202411. A leave excludes the employee
        // only if it began by the first day and lasts through the last one.
        return "(not exists (select 1 from QRH_EMP_TRESCISAO RES where " + Do("RES") +
               " and RES.BDREFRESCISAO = " + S(ref_) + ") or exists (select 1 from QRH_EMP_TRESCISAO RES where " +
               Do("RES") + " and RES.BDDATARESCISAO < " + primeiro_ +
               ")) and not exists (select 1 from QRH_EMP_TSITCOL SIT where " + Do("SIT") +
               " and SIT.BDDATAINISIT <= " + primeiro_ +
               " and (SIT.BDDATAFIMSIT is null or SIT.BDDATAFIMSIT >= " + ultimo_ +
               ")) and not exists (select 1 from QRH_EMP_TFERIASREF FER where " + Do("FER") +
               " and FER.BDREFFE = " + S(ref_) + ")";
    }

    // Selects the rows first, to count them and read their statement ids, then deletes with the
    // same condition. The number returned is the count of that select.
    int Exclui(const std::string &prWhere) {
        TSQLMGR::Emprestimo q;
        q->CommandText(std::string("select FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDIDDEMONSTRATIVO, FOL.") + t_.ColunaRef +
                       " from " + t_.Tabela + " FOL where " + prWhere + " order by FOL.BDCODEMP, FOL.BDCODCOL");
        const int linhas = q->RecordCount();
        if (linhas == 0)
            return 0;
        // Type 0 marks a table with no eSocial events. For the others the exclusions are issued
        // before the delete, while the rows holding the ids still exist.
        if (t_.TipoCalculoESocial != 0) {
            TevtPadraoJOV evento(&mgr_);
            int n = 0;
            for (q->First(); !q->Eof(); q->Next()) {
                ++n;
                const std::string id = q->FN("BDIDDEMONSTRATIVO").AsString();
                // A row with no statement id asks for no exclusion event, but is still deleted and
                // counted.
                if (Trim(id).empty())
                    continue;
                evento.FCodigoEmpresa = q->FN("BDCODEMP").AsInteger();
                evento.FCodigoColaborador = q->FN("BDCODCOL").AsInteger();
                evento.FMostrarMensagemFechamento = n == linhas;
                // Fields(3) is the reference: it is read by position because its column name
                // varies by table, so the order of the select list must not change.
                evento.ExecuteExclusaoRemun(id, t_.TipoCalculoESocial, q->Fields(3).AsInteger(), 0);
            }
        }
        // The alias is required here too, since prWhere refers to FOL throughout.
        mgr_.CommandText(std::string("delete from ") + t_.Tabela + " FOL " + " where " + prWhere,
                         TExecuteAs::eaExecute);
        return linhas;
    }

    TDAOFactory &mgr_;
    const TExclusao13 &t_;
    int ref_;
    const TParCalculo &filtro_;
    std::string primeiro_, ultimo_;
};

} // namespace

// Entry point for the managers: returns the rows deleted over all groups, and throws
// EDadosInvalidos before deleting anything if neither the arguments nor the filter set a limit.
int ProcessoExclusao13(TDAOFactory &prMgr, const TExclusao13 &prTabela, const std::string &prEmp,
                       const std::string &prCol, int prRef, const TParCalculo &prFiltro) {
    TProcesso13 p(prMgr, prTabela, prRef, prFiltro);
    return p.Executa(prEmp, prCol);
}

} // namespace folha
