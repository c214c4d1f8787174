/*
 * Stores the calculation of a self-employed worker's service, posts it to accounting and the tax
 * books, and answers what the worker's earlier services already contributed to INSS and income
 * tax. Posting a service only queues statements in several lists; a commit method then runs them
 * or hands them over as a script, and the rollback drops them. The sums of earlier services come
 * from rows a selection loaded beforehand and are cached until ZeraDadosAnt. Accounting has two
 * entrances, a fresh calculation and a stored one read back by query, and both fill the same
 * service and item rows that ContabilizaClient turns into entries.
 */
#include "payroll/other/selfemployed/uCalculoAutonomoDBMGR.h"

#include "engine/uCalculo.h"
#include "payroll/other/selfemployed/uCalculo_Autonomo.h"
#include "payroll/other/selfemployed/uQRHF_EMP_MV_AUT_CALCDBMGR.h"

#include "payroll/other/selfemployed/uVerbasCalculoAutonomoDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uArrayComplemento.h"
#include "platform/jovcomp/uConfContasOnline.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uQEF_EMP_TCADEMPREENDIMENTOMGR.h"
#include "platform/jovcomp/uStrings_Padrao_JOV_Unificado.h"
#include "platform/jovcomp/uTOL_QEF_EMP_TSERAUTOFOLHAMGR.h"
#include "platform/jovconn/uConexao.h"
#include "platform/jovconn/uProcessoTolvo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }

//! Seconds since midnight as "HH:MM:SS".
std::string HoraTexto(int prSegundos) {
    // The hour wraps at 24, so the text is a valid time for the cast in the insert: 3661 gives
    // 01:01:01 and 90000 gives 01:00:00.
    char t[16];
    std::snprintf(t, sizeof t, "%02d:%02d:%02d", prSegundos / 3600 % 24, prSegundos / 60 % 60, prSegundos % 60);
    return t;
}

//! A date as the statements compare it.
std::string D(TDateTime d) { return SqlLiteral(Variant(d)); }

//! The services of the company rendered from prDataIni (to prDataFim when it is not null), alias s.
std::string ServicosDoPeriodo(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp) {
    // The values are written in as literals because the deletion script that uses this condition
    // is plain text without parameters. The condition relies on the alias s for the service
    // register.
    return "s.bdcodemp = " + S(prCodEmp) + " and s.bddataserv >= " + D(prDataIni) +
           (prDataFim.IsNull() ? "" : " and s.bddataserv <= " + D(prDataFim));
}

} // namespace

// The manager for writing: besides the record it creates the manager of the service's items and
// prepares it to receive rows. PostCalcAutonomo, both commits, the rollback and
// SetCalculoLancamento go through that items manager.
TCalculoAutonomoMGR::TCalculoAutonomoMGR()
    : TCalculoAutonomo(nullptr, "dmRHConsulta", "tbCalcServTercGravacao", "QRHF_BASE_CALC_TERC"),
      FDAOVerbasGravacao(TVerbasCalculoAutonomoMGR::CreateMgr(this, true)) {
    FTipoCalculoRecontabiliza = TTipoCalculoRecontabiliza::tcrAutonomos;
    FDAOVerbasGravacao->PrepareGravacao();
}

// This constructor sets up no items manager, so an instance from CreateMgr serves to select and
// read calculations; queueing and committing need the default constructor.
TCalculoAutonomoMGR::TCalculoAutonomoMGR(TComponent *prOwner, const std::string &prDataModule,
                                         const std::string &prDataSet)
    : TCalculoAutonomo(prOwner, prDataModule, prDataSet, "QRHF_BASE_CALC_TERC") {
    FTipoCalculoRecontabiliza = TTipoCalculoRecontabiliza::tcrAutonomos;
}

std::unique_ptr<TCalculoAutonomoMGR> TCalculoAutonomoMGR::CreateMgr(TComponent *prOwner, bool prCad) {
    return std::unique_ptr<TCalculoAutonomoMGR>(
        new TCalculoAutonomoMGR(prOwner, prCad ? "dmRHCadastro" : "dmRHConsulta", "tbCalcServTerc"));
}

int TCalculoAutonomo::GetHORASERV() {
    // The selections built on kColunasCalc bring the hour already in seconds as BDHORASEG; the
    // time column is decoded just when the loaded rows lack it. A null hour counts as midnight in
    // both ways.
    if (FindField("BDHORASEG") >= 0)
        return FN("BDHORASEG").IsNull() ? 0 : FN("BDHORASEG").AsInteger();
    const TField h = FN("BDHORASERV");
    if (h.IsNull())
        return 0;
    // The fraction of the day is the time: 0.5 gives 43200 seconds. Rounding removes the error of
    // the binary fraction, and the final remainder turns a value rounded up to 86400 into 0, so
    // the result stays from 0 to 86399.
    const double dia = h.AsDateTime().Days();
    return static_cast<int>(std::lround((dia - std::floor(dia)) * 86400.0)) % 86400;
}

TCalculoAutonomoMGR::~TCalculoAutonomoMGR() = default;

// Accounting comes first because it can refuse the service: on false nothing has been queued and
// FMotivoRecusa holds the reason. On true the deletion, the record, the items and the tax-book
// statements wait in their lists for a commit, and s carries the posted totals and the tax-book
// key back to the caller.
bool TCalculoAutonomoMGR::PostCalcAutonomo(TServicoCalculado &s, const TDadosLivroFiscal &prLivro) {
    FMotivoRecusa.clear();
    if (!FInconsistencias)
        FErrosProprios.Clear(); // the manager's own list holds one service's messages
    if (FContabiliza) {
        TInconsistencias_JOV &erros = Inconsistencias();
        // The list may be the caller's and hold errors of earlier services, so a refusal depends
        // on the errors added by this one.
        const int antes = erros.CountErros();
        AddOnline(s);
        const bool semErros = erros.CountErros() == antes;
        // There are two ways to be refused: AddOnline reported an error, or the lot's debit and
        // credit do not match. The second leaves no entry in the list, so its message is put
        // together here from the two totals.
        if (!semErros || !FContabiliza->Debito_Credito_Lote_OK(false)) {
            // Nothing of the service is queued: its record, items and tax-book rows wait for a posting
            // that balances.
            for (int i = antes; i < erros.Count(); ++i)
                if (erros.GetItem(i).Tipo == TTipoInconsistencia::tiErro)
                    FMotivoRecusa += (FMotivoRecusa.empty() ? "" : " ") + erros.GetItem(i).Texto;
            if (semErros)
                FMotivoRecusa =
                    "O valor para contabilização não confere. Débito: " + FContabiliza->FValor_Debito_Lote.ToString() +
                    ", crédito: " + FContabiliza->FValor_Credito_Lote.ToString() + ".";
            FContabiliza->ClearContabilizacaoLote();
            return false;
        }
        s.Credito = FContabiliza->FValor_Credito_Lote;
        s.Debito = FContabiliza->FValor_Debito_Lote;
        FContabiliza->ContabilizaLoteVerificacao();
    }
    // CommitCalcAutonomo and the script run this list before the inserts, so calculating a service
    // again replaces its record instead of colliding with it.
    FListaExclusao.Add("delete from QRHF_BASE_CALC_TERC where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?",
                       {Variant(s.CodEmp), Variant(s.CodTer), Variant(s.CodServ)});
    // Values match columns by position: 28 parameters, then the literal 1 for the last column.
    // Later services read some of these columns back as earlier amounts: BDBINSSCALC and
    // BDVALORINSS for INSS, BDBASEIR, BDVALORINSS and BDVALORIR for income tax. BDBASEIRTOT is the
    // part of the value outside the tax base and never negative: 1000 less 800 gives 200, 800 less
    // 1000 gives 0.
    FInsertCalc.Add(
        "insert into QRHF_BASE_CALC_TERC (BDCODEMP, BDCODTER, BDCODSERV, BDDATASERV, BDDATAPAGSERV, BDREFIRSERV, "
        "BDREFINSSSERV, BDCREDITOSERV, BDDEBITOSERV, BDBINSSCALC, BDBASEINSS, BDVALORINSS, BDFAIXAINSS, "
        "BDBASEINSSNMVNOVO, BDVALORINSSNMVNOVO, BDBASEIR, BDBASEIRTOT, BDBASEIRCALC, BDVALORDEP, BDVALORIR, BDFAIXAIR, "
        "BDTIPODEDUCAOFOLHA, BDVALORDESCONTOSIMPLIFICADO, BDVALORRED, BDVALOUTENTIDADES, BDLIQUIDO, BDHORASERV, "
        "BDFOLHAAUTOMATICA, BDVERSAOCALC) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, cast(? as time), ?, 1)",
        {Variant(s.CodEmp), Variant(s.CodTer), Variant(s.CodServ), Variant(s.DataServ), Variant(s.DataPag),
         Variant(s.RefIr), Variant(s.RefInss),
         // the service's earnings and deductions: its consultation and the export to the other HR system read
         // the first as the gross income (a batch posting each amount on both sides totals twice the gross)
         Variant(s.Proventos), Variant(s.Descontos), Variant(s.BaseInssServico), Variant(s.BaseInss), Variant(s.Inss),
         Variant(s.AliqInss), Variant(s.BaseInssOutros), Variant(s.InssOutros), Variant(s.BaseIrrf),
         Variant(std::max(Currency(), s.Valor - s.BaseIrrf)), Variant(s.BaseIrrfCalculo), Variant(s.DeducaoDependentes),
         Variant(s.Irrf), Variant(s.AliqIr), Variant(s.TipoDeducao), Variant(s.DescontoSimplificado),
         Variant(s.Reducao), Variant(s.Sest + s.Senat), Variant(s.Liquido),
         // the service's hour, which orders the services of a date
         Variant(HoraTexto(s.Hora)), Variant(TProcessoTolvo::IsServiceTolvo() ? "TRUE" : "FALSE")});
    FDAOVerbasGravacao->PostVerbas(s);
    // AddOnlineEF chooses its path by this key: another value than 0 means the service already has
    // a movement to update.
    s.ChaveLivro = prLivro.ChaveAntiga;
    AddOnlineEF(s, prLivro);
    return true;
}

// Queues the service's movement in the tax books, with its item, withholdings and link to the
// payroll service. A known key updates the old movement, LanNovo creates one, and otherwise
// nothing is written and the key becomes 0. The key and nature used are left in s.
void TCalculoAutonomoMGR::AddOnlineEF(TServicoCalculado &s, const TDadosLivroFiscal &prLivro) {
    TConexao &con = *ConexaoAtual();
    int ordem = 1, origem = 1;
    bool novo = false;
    std::string natureza;
    if (s.ChaveLivro != 0) {
        // The movement already linked to the service keeps its key, order, origin and nature.
        const TQueryResult e = con.Query(
            "select tol.BDORIGEM, ef.BDORDEM, ef.BDCODNAT from TOL_QEF_EMP_TSERAUTOFOLHA tol join QEF_EMP_TMOVSERITENS "
            "ef on (ef.BDCODEMP = tol.BDCODEMP and ef.BDCHAVE = tol.BDCHAVEEF and ef.BDORDEM = tol.BDORDEMEF) where "
            "tol.BDCODEMP = ? and tol.BDCODTERRH = ? and tol.BDCHAVERH = ?",
            {Variant(s.CodEmp), Variant(s.CodTer), Variant(s.CodServ)});
        // A key whose link row is not found keeps the defaults, order 1 and origin 1, and gets its
        // nature from the states below.
        if (!e.rows.empty()) {
            origem = e.rows[0][0].IsNull() ? 1 : e.rows[0][0].AsInteger();
            ordem = e.rows[0][1].AsInteger();
            natureza = e.rows[0][2].IsNull() ? "" : e.rows[0][2].AsString();
        }
    } else if (prLivro.LanNovo) {
        novo = true;
        // The key is obtained now, while the statements that use it are only queued, because all
        // of them and s need the same value.
        s.ChaveLivro = TTOL_QEF_EMP_TSERAUTOFOLHAMGR::getChaveEF(s.CodEmp, 1);
        // A document the worker already invoiced through another service keeps that service's origin.
        const TQueryResult o = con.Query(
            "select first 1 TOL.BDORIGEM from QRH_BASE_TSERVTERC RH join TOL_QEF_EMP_TSERAUTOFOLHA TOL on "
            "(RH.BDCODTER = TOL.BDCODTERRH and RH.BDCODEMP = TOL.BDCODEMP and RH.BDCODSERV = TOL.BDCHAVERH) where "
            "RH.BDNRDOC = ? and RH.BDCODEMP = ? and RH.BDCODTER = ?",
            {Variant(s.Documento), Variant(s.CodEmp), Variant(s.CodTer)});
        if (!o.rows.empty() && !o.rows[0][0].IsNull())
            origem = o.rows[0][0].AsInteger();
    } else {
        // A service not launched by the payroll and without a movement of its own writes nothing there.
        s.ChaveLivro = 0;
        return;
    }
    // A nature read from the stored movement wins; otherwise it depends on whether the service was
    // rendered in the company's own state. With both states SP it is 1933000, with SP and RJ it is
    // 2933000.
    if (natureza.empty())
        natureza = prLivro.UfServico == prLivro.UfEmpresa ? "1933000" : "2933000";
    s.Natureza = natureza;
    const Variant emp(s.CodEmp), chave(s.ChaveLivro);
    // Amounts are written into the statements as number text; the document number, typed by a clerk,
    // stays a parameter.
    auto valor = [](Currency v) { return TStrings_Padrao_JOV_Unificado::GetFloatToStrBD(v); };
    // A city code of 0 or less stays a null variant, so the column receives null and not a code
    // that does not exist.
    Variant cid;
    if (prLivro.CodCid > 0)
        cid = Variant(prLivro.CodCid);
    // The matching clause makes the statement repeatable: the first calculation inserts the
    // movement and later ones update the row with the same company and key. The item, withholding
    // and link statements below work the same way.
    FListaOnlineEF.Add(
        "update or insert into QEF_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDCODCID, BDCODTER, BDTIPLAN, BDCODTIPO, "
        "BDNUMDOCINI, BDNUMDOCFIM, BDDATAEMISSAO, BDDT_EXE_SERV, BDREFLAN, BDCODSITNF, BDVALORNOTA) values (?, "
        "?, ?, ?, 1, 200, ?, ?, ?, ?, ?, 0, " +
            valor(s.Valor) + ") matching (BDCODEMP, BDCHAVE)",
        {emp, chave, cid, Variant(s.CodTer), Variant(s.Documento), Variant(s.Documento), Variant(s.DataServ),
         Variant(s.DataServ), Variant(s.RefInss)});
    // The status is written for a new movement alone; a recalculation leaves the status the
    // movement has reached meanwhile.
    if (novo) {
        // An incomplete invoice the tax books complete later, launched by the user of the run.
        FListaOnlineEF.Add("update QEF_EMP_TMOVSER set BDCODSTATUSLAN = 3 where BDCODEMP = ? and BDCHAVE = ?",
                           {emp, chave});
        FListaOnlineEF.Add(
            "update or insert into QEF_EMP_TMOVSERSTATUS (BDCODEMP, BDCHAVE, BDORDEMSTATUS, BDCODUSU, "
            "BDCODTIPO, BDCODSTATUSLAN, BDJUSTIFICATIVA, BDDATASTATUS, BDHORA, BDREADONLY, BDCODORISTATUS, "
            "BDCODJUS) values (?, ?, 1, ?, 200, 3, 'Nota incompleta lançada pela folha de pagamento', "
            "current_date, substring(cast(current_time as varchar(20)) from 1 for 8), 'TRUE', 6, 25) "
            "matching (BDCODEMP, BDCHAVE, BDORDEMSTATUS)",
            {emp, chave, Variant(WP_CODIGOUSUARIO())});
    }
    // The activity goes into the statement as text, so a missing one has to be the word null and
    // not an empty string.
    const std::string atvm = prLivro.CodAtvm >= 1 ? S(prLivro.CodAtvm) : "null";
    // ISS: base × rate / 100 to the cent when both are given, else 0 — what the service withheld (none when
    // the worker's ISS item is excluded, and the withholding row must say so).
    const bool comIss = s.PercIss > Currency() && s.BaseIss > Currency();
    // Base, rate and tax are zeroed together, so the item row stays consistent: a rate of 5 with a
    // base of 0 writes 0 in all three.
    const Currency baseIss = comIss ? s.BaseIss : Currency(), percIss = comIss ? s.PercIss : Currency();
    const Currency iss = comIss ? s.Iss : Currency();
    FListaOnlineEF.Add("update or insert into QEF_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDVLRCONTAB, BDCODNAT, "
                       "BDCODATVM, BDBCISSSER, BDALIQREDISSSER, BDVLRISSSER) values (?, ?, ?, " +
                           valor(s.Valor) + ", ?, " + atvm + ", " + valor(baseIss) + ", " + valor(percIss) + ", " +
                           valor(iss) + ") matching (BDCODEMP, BDCHAVE, BDORDEM)",
                       {emp, chave, Variant(ordem), Variant(natureza)});
    FListaOnlineEF.Add("update or insert into QEF_EMP_TMOVSERRET (BDCODEMP, BDCHAVE, BDVLRINSS, BDVLRIR, BDISSRET) "
                       "values (?, ?, " +
                           valor(s.Inss) + ", " + valor(s.Irrf) + ", " + valor(iss) + ") matching (BDCODEMP, BDCHAVE)",
                       {emp, chave});
    // This link is what the next calculation reads at the top of the method to find the movement's
    // order and origin. The origin is not in the matching clause, so it is updated on a row that
    // already exists.
    FListaOnlineEF.Add("update or insert into TOL_QEF_EMP_TSERAUTOFOLHA (BDORIGEM, BDCODEMP, BDCHAVEEF, BDORDEMEF, "
                       "BDCODTERRH, BDCHAVERH) values (?, ?, ?, ?, ?, ?) matching (BDCODEMP, BDCHAVEEF, BDORDEMEF, "
                       "BDCODTERRH, BDCHAVERH)",
                       {Variant(origem), emp, chave, Variant(ordem), Variant(s.CodTer), Variant(s.CodServ)});
}

// Hands the queued statements to the caller instead of running them, in the order they must run:
// deletion, record, items, tax books. In launch mode each one is rewritten as text that carries
// kChaveCodServ where the service code was 0.
TListaScript TCalculoAutonomoMGR::CommitCalcAutonomoScript() {
    TListaScript r;
    r.AddAll(std::move(FListaExclusao));
    r.AddAll(std::move(FInsertCalc));
    r.AddAll(FDAOVerbasGravacao->CommitVerbasAutonomo());
    r.AddAll(std::move(FListaOnlineEF));
    // The queued records change what counts as earlier for the next service, so the cached sums
    // must not outlive the commit.
    ZeraDadosAnt();
    if (!FDAOVerbasGravacao->CalculoLancamento())
        return r;
    TListaScript lancamento;
    // ComChaveDoServico returns items without parameters on each of its paths, so taking the text
    // alone loses nothing.
    for (const TScriptItem &i : r)
        lancamento.Add(ComChaveDoServico(i).sql);
    return lancamento;
}

void TCalculoAutonomoMGR::SetCalculoLancamento(bool prValor) { FDAOVerbasGravacao->SetCalculoLancamento(prValor); }

namespace {

//! The parts of a list between commas outside parentheses and quotes.
std::vector<std::string> Partes(const std::string &prLista) {
    // The list starts with one empty part, so an empty text still gives one part. A comma inside a
    // call or a literal does not split: "?, cast(? as time), 'a,b'" gives three parts.
    std::vector<std::string> r(1);
    int nivel = 0;
    char aspas = 0;
    for (char c : prLista) {
        // Inside quotes everything up to the same quote is copied. A doubled quote closes and
        // reopens the literal at once, so 'it''s' stays in one part.
        if (aspas) {
            aspas = c == aspas ? 0 : aspas;
        } else if (c == '\'' || c == '"') {
            aspas = c;
        } else if (c == '(') {
            ++nivel;
        } else if (c == ')') {
            --nivel;
        } else if (c == ',' && nivel == 0) {
            r.emplace_back();
            continue;
        }
        r.back() += c;
    }
    // Trimming lets the caller compare column names and the value 0 exactly.
    for (std::string &p : r)
        p = Trim(p);
    return r;
}

} // namespace

// Writes a statement's parameters into its text and replaces a service code of 0 by kChaveCodServ
// in the columns BDCODSERV, BDCODCONTRATO and BDCHAVERH. An insert is taken apart into columns and
// values; if the two do not pair up, or parameters are lacking, its plain text is returned without
// the replacement.
TScriptItem TCalculoAutonomoMGR::ComChaveDoServico(const TScriptItem &prItem) {
    // "insert into T (c1, ..., cn) values (v1, ..., vn)": the key column's value, a parameter or a literal 0.
    const std::string sql = UpperCase(prItem.sql);
    // Positions are searched in the upper-case copy but used to cut the original text, so both
    // must have the same length.
    const size_t abre = sql.find('('), valores = sql.find(" VALUES (");
    if (sql.rfind("INSERT INTO", 0) != 0 || abre == std::string::npos || valores == std::string::npos) {
        // Another statement names the service in its conditions.
        static const std::regex chave(R"(\b(BDCODSERV|BDCODCONTRATO|BDCHAVERH)(\s*=\s*)0\b)", std::regex::icase);
        // The search runs on the text with parameters filled in, so a bound 0 is found too. The
        // word boundary after the 0 protects longer numbers: "BDCODSERV = 0" is replaced,
        // "BDCODSERV = 05" and "BDCODSERV = 10" are not.
        return {std::regex_replace(prItem.Text(), chave, std::string("$1$2") + kChaveCodServ), {}};
    }
    // The column list ends at the last closing parenthesis before the values.
    const size_t fecha = prItem.sql.rfind(')', valores);
    const std::vector<std::string> colunas = Partes(prItem.sql.substr(abre + 1, fecha - abre - 1));
    // 9 is the length of " VALUES (", so the position falls on the first character of the first
    // value. The list then ends at the last closing parenthesis of the statement, which keeps
    // calls such as cast(...) whole.
    const size_t inicioValores = valores + 9;
    std::vector<std::string> expressoes =
        Partes(prItem.sql.substr(inicioValores, prItem.sql.rfind(')') - inicioValores));
    if (colunas.size() != expressoes.size())
        return {prItem.Text(), {}};
    std::string texto;
    // This index moves through the parameters in step with the question marks: "?" uses one,
    // "cast(? as time)" one, the literal 1 none. Each value thus gets exactly the parameters that
    // belong to it.
    size_t parametro = 0;
    for (size_t i = 0; i < colunas.size(); ++i) {
        // The expression with its own parameters written in.
        const size_t n = size_t(std::count(expressoes[i].begin(), expressoes[i].end(), '?'));
        if (parametro + n > prItem.params.size())
            return {prItem.Text(), {}};
        std::string valor =
            TScriptItem{expressoes[i],
                        {prItem.params.begin() + long(parametro), prItem.params.begin() + long(parametro + n)}}
                .Text();
        parametro += n;
        const std::string coluna = UpperCase(colunas[i]);
        // The test needs both the column name and the value, so an amount of 0 in another column
        // remains 0.
        if ((coluna == "BDCODSERV" || coluna == "BDCODCONTRATO" || coluna == "BDCHAVERH") && valor == "0")
            valor = kChaveCodServ;
        texto += (i == 0 ? "" : ", ") + valor;
    }
    // The start of the statement is kept as written up to the opening parenthesis of the values.
    // No parameters are passed on, because they are all in the text by now.
    return {prItem.sql.substr(0, inicioValores) + texto + ")", {}};
}

// Runs the queued deletion, records and items on the current connection, in this order because the
// old record must go before the new one enters. The tax-book statements are cleared without being
// run; CommitCalcAutonomoScript is the method that passes them on.
void TCalculoAutonomoMGR::CommitCalcAutonomo() {
    TConexao &con = *ConexaoAtual();
    TListaScript r;
    r.AddAll(std::move(FListaExclusao));
    r.AddAll(std::move(FInsertCalc));
    r.AddAll(FDAOVerbasGravacao->CommitVerbasAutonomo());
    for (const TScriptItem &i : r)
        con.Execute(i.sql, i.params);
    FListaOnlineEF.Clear();
    ZeraDadosAnt();
}

// Drops what was queued since the last commit. The cached sums may stay, since they come from
// loaded rows and nothing has been written.
void TCalculoAutonomoMGR::RollbackCalcAutonomo() {
    FListaExclusao.Clear();
    FInsertCalc.Clear();
    FDAOVerbasGravacao->RollbackVerbasAutonomo();
    FListaOnlineEF.Clear();
}

// Looks in the stored items of the service, not in the loaded rows or the queue. One item with one
// of the three flags set is enough, and upper() accepts the flag in either case.
bool TCalculoAutonomoMGR::TemVerbaCongelada(int prEmp, int prTer, int prServ) {
    return !ConexaoAtual()
                ->Query("select first 1 1 from QRHF_BASE_ITEMS_CALCTERC where BDCODEMP = ? and BDCODTER = ? and "
                        "BDCODSERV = ? and (upper(BDIGNFORREFA) = 'TRUE' or upper(BDIGNFORREF) = 'TRUE' or "
                        "upper(BDIGNFORVAL) = 'TRUE')",
                        {Variant(prEmp), Variant(prTer), Variant(prServ)})
                .rows.empty();
}

namespace {

//! The columns the selections load: the record and its hour in seconds.
const char *const kColunasCalc =
    "select calc.*, coalesce(extract(hour from calc.BDHORASERV) * 3600 + extract(minute from calc.BDHORASERV) * 60 + "
    "cast(extract(second from calc.BDHORASERV) as integer), 0) as BDHORASEG from QRHF_BASE_CALC_TERC calc";

//! A condition on the third party written on BDCODCOL is taken for BDCODTER.
std::string CondicaoTerceiro(const std::string &prAut) {
    // The whole condition is put in upper case so that the column is found however it was typed,
    // which also affects text literals in it. Both names have 8 characters, so the replacement
    // moves nothing: "calc.bdcodcol = 7" becomes "CALC.BDCODTER = 7".
    std::string c = UpperCase(prAut);
    for (size_t p = c.find("BDCODCOL"); p != std::string::npos; p = c.find("BDCODCOL", p))
        c.replace(p, 8, "BDCODTER");
    return c;
}

// A blank condition is skipped; the first real one opens the clause with where and the following
// ones join with and, so the caller need not know which conditions are filled.
void Junta(std::string &prWhere, const std::string &prCondicao) {
    if (Trim(prCondicao).empty())
        return;
    prWhere += (prWhere.empty() ? " where " : " and ") + prCondicao;
}

//! A row's date, hour and code come before the service's (a service code 0 comes after its date and hour).
bool Antes(TDateTime prData, int prHora, int prCod, TDateTime prDataServ, int prHoraServ, int prCodServ) {
    // The date decides first, then the hour, then the code. With equal date and hour, code 4 comes
    // before code 5; against code 0, which a service has before it gets its own, each row of that
    // date and hour counts as earlier.
    if (prData != prDataServ)
        return prData < prDataServ;
    if (prHora != prHoraServ)
        return prHora < prHoraServ;
    return prCodServ == 0 || prCod < prCodServ;
}

} // namespace

// Invalidates the sums of earlier services, so that the next request walks the rows again. The
// selections Select_Calc, Select_Calc_MVINSS and Select_Calc_MVIRRF, both commits and the
// deletions call it, because each of them changes the rows the sums stand for.
void TCalculoAutonomoMGR::ZeraDadosAnt() {
    FBuscouINSS = FBuscouIR = false;
    FBaseINSSAnt = FValorINSSAnt = FBaseIRAnt = FTotInssAntIR = FValorIRAnt = Currency();
    FCodAutAntB = FCodServAntB = FCodAutAntV = FCodServAntV = 0;
    FCodAutAntIRRFB = FCodServAntIRRFB = FCodAutAntIRRFV = FCodServAntIRRFV = 0;
}

// The three conditions are SQL text on the alias calc or on plain column names; blank ones are
// left out, and with all of them blank the whole table is read.
void TCalculoAutonomoMGR::Select_Calc(const std::string &prEmp, const std::string &prAut,
                                      const std::string &prServico) {
    ZeraDadosAnt();
    std::string where;
    Junta(where, prEmp);
    Junta(where, CondicaoTerceiro(prAut));
    Junta(where, prServico);
    CommandText(kColunasCalc + where + " order by calc.BDCODEMP, calc.BDCODTER, calc.BDCODSERV");
}

// Loads the worker's calculations of all companies into a second row set, FDAOMVAut, and tells
// whether more than one company appears. On true the rows stay loaded for AtualizaINSSAnterior; on
// false they are emptied. The reference window applies when both ends are given.
bool TCalculoAutonomoMGR::Select_TercPossuiMVAut(int prAut, int prRefIni, int prRefFim) {
    if (!FDAOMVAut)
        FDAOMVAut = std::make_unique<TDAOFactory>(this, "dmRHConsulta", "tbMVAut", "QRHF_BASE_CALC_TERC");
    std::string sql = std::string(kColunasCalc) + " where calc.BDCODTER = ?";
    std::vector<Variant> params{Variant(prAut)};
    if (prRefIni != 0 && prRefFim != 0) {
        sql += " and calc.BDREFINSSSERV between ? and ?";
        params.emplace_back(prRefIni);
        params.emplace_back(prRefFim);
    }
    FDAOMVAut->CommandText(sql + " order by calc.BDCODTER, calc.BDDATASERV, calc.BDHORASERV, calc.BDCODSERV", params);
    // Several links: services to more than one company in the window.
    int primeira = -1;
    // The loop stops at the first row whose company differs from the row before: companies 1, 1, 2
    // answer true at the third row, 1, 1 runs to the end. The cursor may be left in the middle, so
    // readers search for the worker first.
    for (FDAOMVAut->First(); !FDAOMVAut->Eof(); FDAOMVAut->Next()) {
        const int emp = FDAOMVAut->FN("BDCODEMP").AsInteger();
        if (primeira >= 0 && emp != primeira)
            return true;
        primeira = emp;
    }
    // The impossible condition empties the second row set, so that services of an earlier worker
    // or window are not added to the INSS sums.
    FDAOMVAut->CommandText(sql + " and 1 = 0", params);
    return false;
}

// Loads the calculations that count towards the INSS of a period. The company condition is dropped
// when the worker served several companies, since their contributions count together;
// Select_TercPossuiMVAut must run first to decide this and to fill the second row set.
void TCalculoAutonomoMGR::Select_Calc_MVINSS(int prEmp, int prAut, int prRefIni, int prRefFim, int prCodServ) {
    ZeraDadosAnt();
    const bool variasEmpresas = Select_TercPossuiMVAut(prAut, prRefIni, prRefFim);
    std::string sql = std::string(kColunasCalc) + " where calc.BDCODTER = ?";
    std::vector<Variant> params{Variant(prAut)};
    if (!variasEmpresas) {
        sql += " and calc.BDCODEMP = ?";
        params.emplace_back(prEmp);
    }
    if (prRefIni != 0 && prRefFim != 0) {
        sql += " and calc.BDREFINSSSERV between ? and ?";
        params.emplace_back(prRefIni);
        params.emplace_back(prRefFim);
    }
    // A service code identifies a service only within its company, so the row is excluded when
    // both code and company match: leaving out service 5 of company 1 keeps service 5 of company
    // 2.
    if (prCodServ != 0) {
        sql += " and ((calc.BDCODSERV <> ?) or (calc.BDCODEMP <> ?))";
        params.emplace_back(prCodServ);
        params.emplace_back(prEmp);
    }
    // Company and worker must lead the order, because AtualizaINSSAnterior walks from the first
    // match until one of them changes.
    CommandText(sql + " order by calc.BDCODEMP, calc.BDCODTER, calc.BDDATASERV desc, calc.BDHORASERV desc, "
                      "calc.BDCODSERV desc",
                params);
}

// The counterpart for income tax: one company alone, with the window on the income tax reference
// and the order on the payment date. As the company is fixed, the service code is enough to leave
// a service out.
void TCalculoAutonomoMGR::Select_Calc_MVIRRF(int prEmp, int prAut, int prRefIni, int prRefFim, int prCodServ) {
    ZeraDadosAnt();
    std::string sql = std::string(kColunasCalc) + " where calc.BDCODEMP = ? and calc.BDCODTER = ?";
    std::vector<Variant> params{Variant(prEmp), Variant(prAut)};
    if (prRefIni != 0 && prRefFim != 0) {
        sql += " and calc.BDREFIRSERV between ? and ?";
        params.emplace_back(prRefIni);
        params.emplace_back(prRefFim);
    }
    if (prCodServ != 0) {
        sql += " and calc.BDCODSERV <> ?";
        params.emplace_back(prCodServ);
    }
    CommandText(sql + " order by calc.BDCODEMP, calc.BDCODTER, calc.BDDATAPAGSERV desc, calc.BDHORASERV desc, "
                      "calc.BDCODSERV",
                params);
}

// The conditions are appended directly after the last join, so their text must bring its own
// leading space and where. They may use the aliases s for the service, rh for the third party and
// calc for the calculation; the left join keeps services without an rh row.
void TCalculoAutonomoMGR::Select_Calc(const TSqlParametrizado &prCondicoes) {
    ZeraDadosAnt();
    CommandText("select calc.*, coalesce(extract(hour from calc.BDHORASERV) * 3600 + extract(minute from "
                "calc.BDHORASERV) * 60 + cast(extract(second from calc.BDHORASERV) as integer), 0) as BDHORASEG from "
                "QRH_BASE_TSERVTERC s left join TTERCEIRO_RH rh on rh.BDCODTER = s.BDCODTER join QRHF_BASE_CALC_TERC "
                "calc on calc.BDCODEMP = s.BDCODEMP and calc.BDCODTER = s.BDCODTER and calc.BDCODSERV = s.BDCODSERV" +
                    prCondicoes.Sql + " order by calc.BDCODEMP, calc.BDCODTER, calc.BDCODSERV",
                prCondicoes.Params);
}

// Looks just in the rows already loaded and runs no query. A hit leaves the cursor on the record,
// ready for the getters.
bool TCalculoAutonomoMGR::CalculoCarregado(int prEmp, int prAut, int prServico) {
    return !IsEmpty() && SearchKey("BDCODEMP;BDCODTER;BDCODSERV", {Variant(prEmp), Variant(prAut), Variant(prServico)});
}

// A record among the loaded rows is used as it is, without a query. On a miss the loaded rows are
// replaced by this one record, or by none, so a caller that is walking the rows must not call this
// in between.
bool TCalculoAutonomoMGR::SearchCalculo(int prEmp, int prAut, int prServico) {
    const std::vector<Variant> chave{Variant(prEmp), Variant(prAut), Variant(prServico)};
    if (!IsEmpty() && SearchKey("BDCODEMP;BDCODTER;BDCODSERV", chave))
        return true;
    CommandText(std::string(kColunasCalc) + " where calc.BDCODEMP = ? and calc.BDCODTER = ? and calc.BDCODSERV = ?",
                chave);
    return !IsEmpty();
}

// Goes to the database each time and replaces the loaded rows. Just the company and third-party
// columns are read, so the amounts are not available afterwards; SearchCalculo is the call for
// those.
bool TCalculoAutonomoMGR::TemCalculo(int prEmp, int prAut, int prServico) {
    CommandText("select BDCODEMP, BDCODTER from QRHF_BASE_CALC_TERC where BDCODEMP = ? and BDCODTER = ? and "
                "BDCODSERV = ?",
                {Variant(prEmp), Variant(prAut), Variant(prServico)});
    return !IsEmpty();
}

// Sums the INSS base and value of the services before the given one. The company's own services
// come from the manager's rows, those of other companies from FDAOMVAut, so Select_Calc_MVINSS has
// to run first.
void TCalculoAutonomoMGR::AtualizaINSSAnterior(int prEmp, int prAut, TDateTime prDataServ, int prHoraServ,
                                               int prCodServ) {
    FBaseINSSAnt = FValorINSSAnt = Currency();
    // Relies on the rows of one company and worker lying together: the walk ends at the first row
    // of another company or worker.
    if (!IsEmpty() && SearchKey("BDCODEMP;BDCODTER", {Variant(prEmp), Variant(prAut)}))
        for (; !Eof() && GetCODEMP() == prEmp && GetCODTER() == prAut; Next())
            if (Antes(GetDATASERV(), GetHORASERV(), GetCODSERV(), prDataServ, prHoraServ, prCodServ)) {
                FBaseINSSAnt += GetBINSSCALC();
                FValorINSSAnt += GetVALORINSS();
            }
    // Other companies' services: those strictly earlier by date and hour.
    if (FDAOMVAut && !FDAOMVAut->IsEmpty() && FDAOMVAut->SearchKey("BDCODTER", {Variant(prAut)}))
        for (; !FDAOMVAut->Eof() && FDAOMVAut->FN("BDCODTER").AsInteger() == prAut; FDAOMVAut->Next()) {
            // The second row set also contains this company, whose services were added above;
            // counting them here would double them.
            if (FDAOMVAut->FN("BDCODEMP").AsInteger() == prEmp)
                continue;
            const TDateTime data = FDAOMVAut->FN("BDDATASERV").AsDateTime();
            const int hora = FDAOMVAut->FN("BDHORASEG").AsInteger();
            // No service code breaks a tie here, since codes of two companies have no common
            // order. If both services are on the same date at 10:00, the other company's is not
            // counted.
            if (data < prDataServ || (data == prDataServ && hora < prHoraServ)) {
                FBaseINSSAnt += FDAOMVAut->FN("BDBINSSCALC").AsCurrency();
                FValorINSSAnt += FDAOMVAut->FN("BDVALORINSS").AsCurrency();
            }
        }
    // One walk fills the base and the value, so both pairs of markers are set and the second
    // getter finds its sum ready.
    FBuscouINSS = true;
    FCodAutAntB = FCodAutAntV = prAut;
    FCodServAntB = FCodServAntV = prCodServ;
}

// The sum is cached by worker and service code. Company, date and hour are not part of that key,
// so a change of those needs a new selection, which resets the cache.
Currency TCalculoAutonomoMGR::GetBaseINSSAnterior(int prEmp, int prAut, TDateTime prDataServ, int prHoraServ,
                                                  int prCodServ) {
    if (FCodAutAntB != prAut) {
        FCodServAntB = 0;
        FBaseINSSAnt = Currency();
    }
    if (!FBuscouINSS || FCodAutAntB != prAut || FCodServAntB != prCodServ)
        AtualizaINSSAnterior(prEmp, prAut, prDataServ, prHoraServ, prCodServ);
    return FBaseINSSAnt;
}

// Normally called after GetBaseINSSAnterior for the same service, in which case no second walk is
// needed; called alone it fills both sums itself.
Currency TCalculoAutonomoMGR::GetValorINSSAnterior(int prEmp, int prAut, TDateTime prDataServ, int prHoraServ,
                                                   int prCodServ) {
    if (FCodAutAntV != prAut) {
        FCodServAntV = 0;
        FValorINSSAnt = Currency();
    }
    if (!FBuscouINSS || FCodAutAntV != prAut || FCodServAntV != prCodServ)
        AtualizaINSSAnterior(prEmp, prAut, prDataServ, prHoraServ, prCodServ);
    return FValorINSSAnt;
}

// Adds up the earlier income tax amounts of one company and worker. prConta receives no argument:
// it is called with the cursor on a row and judges that row through the getters, so it must not
// move the cursor.
template <class F> void TCalculoAutonomoMGR::PercorreIR(int prEmp, int prAut, F prConta) {
    FBaseIRAnt = FTotInssAntIR = FValorIRAnt = Currency();
    if (!IsEmpty() && SearchKey("BDCODEMP;BDCODTER", {Variant(prEmp), Variant(prAut)}))
        for (; !Eof() && GetCODEMP() == prEmp && GetCODTER() == prAut; Next())
            if (prConta()) {
                // The record's IR base is the service's gross base; its INSS is the deduction the month
                // already took.
                FBaseIRAnt += GetBASEIR();
                FTotInssAntIR += GetVALORINSS();
                FValorIRAnt += GetVALORIR();
            }
    FBuscouIR = true;
}

// Answers the base of the earlier services paid in the month or, with prRetornaDeducoes, the INSS
// deducted on them. It also keeps the simplified discount for fSomaDiferencaDescontoSimplificao,
// before the cache is tested, so that a cached call refreshes it as well.
Currency TCalculoAutonomoMGR::GetBaseIRAnterior(int prEmp, int prAut, TDateTime prDataPagServ, TDateTime,
                                                int prHoraServ, int prCodServ, bool prUtilizaDescontoSimplificado,
                                                Currency prValorDescontoSimplificado, Currency prDeducoesAtuais,
                                                bool prRetornaDeducoes) {
    (void)prHoraServ;
    FUsaDescontoSimplificado = prUtilizaDescontoSimplificado;
    FValorDescSimplificado = prValorDescontoSimplificado;
    (void)prDeducoesAtuais;
    if (FCodAutAntIRRFB != prAut) {
        FCodServAntIRRFB = 0;
        FBaseIRAnt = FTotInssAntIR = Currency();
    }
    if (!FBuscouIR || FCodAutAntIRRFB != prAut || FCodServAntIRRFB != prCodServ) {
        // An earlier payment counts within the same month and year: for a service paid on 20
        // March, one paid on 5 March counts and one paid on 28 February does not. On the same day
        // the lower service code counts, and with code 0 all of that day.
        PercorreIR(prEmp, prAut, [&] {
            const TDateTime pag = GetDATAPAGSERV();
            if (pag < prDataPagServ)
                return pag.Year() == prDataPagServ.Year() && pag.Month() == prDataPagServ.Month();
            return pag == prDataPagServ && (prCodServ == 0 || GetCODSERV() < prCodServ);
        });
        // The walk has filled the base, the deductions and the tax, so the markers of both getters
        // are set.
        FCodAutAntIRRFB = FCodAutAntIRRFV = prAut;
        FCodServAntIRRFB = FCodServAntIRRFV = prCodServ;
    }
    return prRetornaDeducoes ? FTotInssAntIR : FBaseIRAnt;
}

// Answers the income tax already withheld in the payment month, from the same cached walk that
// serves the base when worker and service are unchanged.
Currency TCalculoAutonomoMGR::GetValorIRAnterior(int prEmp, int prAut, TDateTime prDataPagServ, TDateTime,
                                                 int prHoraServ, int prCodServ) {
    if (FCodAutAntIRRFV != prAut) {
        FCodServAntIRRFV = 0;
        FValorIRAnt = FTotInssAntIR = Currency();
    }
    if (!FBuscouIR || FCodAutAntIRRFV != prAut || FCodServAntIRRFV != prCodServ) {
        PercorreIR(prEmp, prAut, [&] {
            const TDateTime pag = GetDATAPAGSERV();
            if (pag < prDataPagServ)
                return pag.Year() == prDataPagServ.Year() && pag.Month() == prDataPagServ.Month();
            // The dates are equal at this point, so Antes decides by hour and then by code: a
            // service at 09:00 counts for one at 10:00 whatever their codes are.
            return pag == prDataPagServ &&
                   Antes(pag, GetHORASERV(), GetCODSERV(), prDataPagServ, prHoraServ, prCodServ);
        });
        FCodAutAntIRRFB = FCodAutAntIRRFV = prAut;
        FCodServAntIRRFB = FCodServAntIRRFV = prCodServ;
    }
    return FValorIRAnt;
}

namespace {
Currency SomaInss(int prEmp, int prTer, int prServ, TDateTime prRef, const char *prComparacao) {
    // The comparison is put into the statement as text, so it has to be a fixed operator from the
    // callers below. The reference is year times 100 plus month: March 2024 gives 202403. The sum
    // without a group always yields one row, and coalesce makes it 0 when no record matches, so
    // reading the first field is possible.
    const TQueryResult r = ConexaoAtual()->Query(
        std::string("select coalesce(sum(CALC.BDVALORINSS), 0) as BDSOMADEDUCOESCONTRATOS from QRHF_BASE_CALC_TERC "
                    "CALC where (CALC.BDCODEMP = ?) and (CALC.BDCODTER = ?) and (CALC.BDCODSERV ") +
            prComparacao + " ?) and (CALC.BDREFIRSERV = ?)",
        {Variant(prEmp), Variant(prTer), Variant(prServ), Variant(prRef.Year() * 100 + prRef.Month())});
    return r.rows.at(0).at(0).AsCurrency();
}
} // namespace

Currency TCalculoAutonomoMGR::fGetSomaDeducoesContratoAtual(int prEmpresa, int prTerceiro, int prCodServico,
                                                            TDateTime prReferencia) {
    // Equality takes the INSS of this one service.
    return SomaInss(prEmpresa, prTerceiro, prCodServico, prReferencia, "=");
}

Currency TCalculoAutonomoMGR::fGetSomaDeducoesContratosAnteriores(int prEmpresa, int prTerceiro, int prCodServico,
                                                                  TDateTime prReferencia) {
    // Earlier means a lower service code within the same reference; dates and hours play no part
    // here, unlike in Antes.
    return SomaInss(prEmpresa, prTerceiro, prCodServico, prReferencia, "<");
}

// Answers how much the simplified discount adds over the current deductions, or 0 when the month's
// deductions already reach it. With a discount of 500, earlier deductions of 100 and current ones
// of 150, 500 exceeds 250 and the result is 500 - 150 = 350; with earlier deductions of 400, 500
// does not exceed 550 and it is 0. GetBaseIRAnterior must have supplied the discount before.
Currency TCalculoAutonomoMGR::fSomaDiferencaDescontoSimplificao(Currency prDeducoesAnteriores,
                                                                Currency prDeducoesAtuais,
                                                                bool prUsaDescontoSimplificado) {
    FValorDiferencaDescSimplificado = Currency();
    if (!prUsaDescontoSimplificado || FValorDescSimplificado <= prDeducoesAnteriores + prDeducoesAtuais)
        return Currency();
    FValorDiferencaDescSimplificado = FValorDescSimplificado - prDeducoesAtuais;
    return FValorDiferencaDescSimplificado;
}

// Deletes at once instead of queueing, so RollbackCalcAutonomo does not undo it.
void TCalculoAutonomoMGR::ExcluiCalc(int prEmp, int prAut, int prServico) {
    ConexaoAtual()->Execute("delete from QRHF_BASE_CALC_TERC where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?",
                            {Variant(prEmp), Variant(prAut), Variant(prServico)});
    ZeraDadosAnt();
}

// Deletes calculations directly and answers how many there were. The company is required; worker,
// service and period are optional, and with none of them given all calculations of the company are
// deleted.
int TCalculoAutonomoMGR::ProcessoExclusao(int prEmp, int prAut, int prServico, TDateTime prDataInicial,
                                          TDateTime prDataFinal) {
    ZeraDadosAnt();
    if (prEmp <= 0)
        throw EDadosInvalidos("A exclusão de cálculos de autônomos precisa da empresa");
    // The text begins with the alias because it is appended to the table name in both the count
    // and the deletion.
    std::string where = " calc where calc.BDCODEMP = ?";
    std::vector<Variant> params{Variant(prEmp)};
    if (prAut > 0) {
        where += " and calc.BDCODTER = ?";
        params.emplace_back(prAut);
    }
    // A service code takes precedence and the period is then ignored. The period applies when both
    // dates are set; with just one of them no date condition is added.
    if (prServico > 0) {
        where += " and calc.BDCODSERV = ?";
        params.emplace_back(prServico);
    } else if (prDataInicial.Days() != 0 && prDataFinal.Days() != 0) {
        // The calculations whose service key (empautserv) is one of the services rendered in the period.
        where += " and ((select e1.bdempautserv from empautserv(calc.bdcodemp,calc.bdcodter,calc.bdcodserv) e1) in "
                 " (select (select e2.bdempautserv from empautserv(serv.bdcodemp,serv.bdcodter,serv.bdcodserv) e2) "
                 "from qrh_base_tservterc serv where serv.bddataserv >= ? and serv.bddataserv <= ? ))";
        params.emplace_back(prDataInicial);
        params.emplace_back(prDataFinal);
    }
    TConexao &con = *ConexaoAtual();
    // The count is taken before the deletion, with the same conditions and parameters, because
    // afterwards the rows are gone.
    const int n = con.Query("select count(*) from QRHF_BASE_CALC_TERC" + where, params).rows.at(0).at(0).AsInteger();
    con.Execute("delete from QRHF_BASE_CALC_TERC" + where, params);
    return n;
}

} // namespace folha

namespace folha {

// --- re-posting ------------------------------------------------------------------------------------------------

std::string TCalculoAutonomoMGR::GetSqlCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp) {
    // The successor company, as when the service was stored: the participation-account company (SCP) whose
    // identification is the tax number of the service's taker, when the company posts by SCP and one is in
    // force in the period; else the company itself.
    const std::string fim =
        prDataFim.IsNull() ? "" : " and (SCP.BDDATAINICIAL is null or SCP.BDDATAINICIAL <= " + D(prDataFim) + ")";
    // The case has no else and the inner select may find no row; both give null, and coalesce then
    // falls back to the company itself. Without an end date the start of the participation account
    // is not tested.
    const std::string sucessora =
        "coalesce(case when coalesce(EMPREF.BDCONTABILIZASCP, 'FALSE') = 'TRUE' then (select first 1 "
        "SCP.BDCODEMPSCP from TEMPRESAS_SCP SCP where SCP.BDCODEMP = calc.BDCODEMP and SCP.BDIDENTIFICACAOSCP = "
        "TOMA.BDCNPJTOM" +
        fim + " and (SCP.BDDATAFINAL is null or SCP.BDDATAFINAL >= " + D(prDataIni) + ")) end, calc.BDCODEMP)";
    const std::string mes = "(select bdaaaamm from aaaamm(ser.bddataserv))";
    // The column aliases are a contract with CarregaLinhasOnline, which reads the fields by these
    // names. The cost centre, taker, class and development are left joins, so a service lacking
    // them is still posted, with their nulls turned into 0 or empty text there. The text ends
    // before the where clause, which GetWhereCalc_Online adds on the alias ser.
    return "select calc.BDCODEMP, calc.BDCODTER bdcodcol, calc.BDCODSERV, cad.BDNOMTER bdnomcol, calc.BDDATASERV "
           "bddata, calc.BDLIQUIDO, ser.BDCODCENTRO bdplanoCC, ser.BDCODTPCC bdcodcc, cc.BDCTALON bdClassificacaoCC, "
           "'Serviço: ' || calc.BDCODSERV || ', Data: ' || lpad(cast(extract(day from ser.BDDATASERV) as varchar(2)), "
           "2, '0') || '/' || "
           "lpad(cast(extract(month from ser.BDDATASERV) as varchar(2)), 2, '0') || '/' || extract(year from "
           "ser.BDDATASERV) BDDESCAUX, "
           "coalesce(CLASSE.BDGRUPOCLA, 0) BDCLASSE, INCORP.BDCODEMPREENDIMENTO, " +
           sucessora + " BDCODEMPSUC, SER.BDDATACONTABILIZACAO, " + mes +
           " BDREF from QRHF_BASE_CALC_TERC calc join VW_QRH_BASE_TTERC cad on (calc.bdcodter = cad.bdcodter) join "
           "qrh_base_tservterc ser on (ser.bdcodter = calc.bdcodter and ser.bdcodemp = calc.bdcodemp and "
           "ser.bdcodserv = calc.bdcodserv) left join CENTROS_TPCC cc on (cc.bdcodcentro = ser.bdcodcentro and "
           "cc.bdcodtpcc = ser.bdcodtpcc) left join SP_QRHF_RETORNA_TOMADOR_AUT(" +
           SqlLiteral(Variant("BDCODEMP = " + S(prCodEmp))) + ", null, " + mes + ", " + D(prDataIni) +
           ") TOMA on (TOMA.BDCODEMP = calc.BDCODEMP and TOMA.BDCODTER = calc.BDCODTER and TOMA.BDCODSERV = "
           "calc.BDCODSERV) left join VW_QRH_BASE_TTERC_VINC TERCVINC on (TERCVINC.BDCODCOL = calc.bdcodter) left "
           "join QRH_BASE_TCLASSE CLASSE on (CLASSE.BDCODCLA = TERCVINC.BDCODCLA) left join "
           "SP_QRHF_CODEMPREENDIMENTO(calc.BDCODEMP, " +
           mes +
           ", TOMA.BDCODTPCC, cc.BDCODCENTRO) INCORP on (INCORP.BDCODEMP = calc.BDCODEMP) left join VW_TEMPRESAS_REF "
           "EMPREF on (EMPREF.BDCODEMP = CALC.BDCODEMP) ";
}

std::string TCalculoAutonomoMGR::GetSqlVerbas_Online(TDateTime, TDateTime, int, int prCodEmpSucessora) {
    // Uses the same alias ser as the service query, so the same where clause fits both. The item
    // type comes by left join and may be null, which CarregaLinhasOnline reads as 0. The successor
    // company is written into the text as a constant, the same for each item row.
    return "select vcalc.bdcodemp, vcalc.bdcodter bdcodcol, vcalc.bdcodserv, vcalc.bdcodver, ver.bdtipocodver "
           "bdtipver, vcalc.bdvalor bdvalor, v.bddescver BDDESCVER, v.bdclaver BDCLASSVER, " +
           S(prCodEmpSucessora) +
           " as BDCODEMPSUC from QRHF_BASE_ITEMS_CALCTERC vcalc join QRHF_BASE_CALC_TERC calc on (calc.bdcodemp = "
           "vcalc.bdcodemp and calc.bdcodter = vcalc.bdcodter and calc.bdcodserv = vcalc.bdcodserv) join "
           "qrh_base_tservterc ser on (ser.bdcodter = calc.bdcodter and ser.bdcodemp = calc.bdcodemp and "
           "ser.bdcodserv = calc.bdcodserv) join VW_QRH_BASE_TTERC cad on (calc.bdcodter = cad.bdcodter) left join "
           "vw_qrh_base_tverbas_ref ver on (ver.bdcodver = vcalc.bdcodver) join qrh_base_tverbas v on (v.bdcodver = "
           "vcalc.bdcodver) ";
}

std::string TCalculoAutonomoMGR::GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int,
                                                     TInconsistencias_JOV *) {
    // Opens the where clause for both queries; GetWhereColab_Online continues it with and, so it
    // has to come after this one. A null end date leaves the period open.
    return " where ser.bdcodemp = " + S(prCodEmp) + " and ser.bddataserv >= " + D(prDataIni) +
           (prDataFim.IsNull() ? "" : " and ser.bddataserv <= " + D(prDataFim));
}

std::string TCalculoAutonomoMGR::GetWhereColab_Online() {
    // Narrows the items to the service on which the FRC cursor stands, so the result changes with
    // each row and must be built after the cursor has moved.
    return " and ser.bdcodter = " + S(RC_GetCodCol()) + " and ser.bdcodserv = " + S(FRC->FN("BDCODSERV").AsInteger());
}

std::vector<std::string> TCalculoAutonomoMGR::GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim,
                                                                            int prCodEmp, int, TInconsistencias_JOV *) {
    std::vector<std::string> r;
    // These are the two link tables that Lanca fills, one for the net pay and one for the items.
    // Each link is deleted when its service lies in the period, and the statements end with a
    // semicolon because they run as a script.
    for (const char *t : {"TOL_QRHF_EMP_TCALC_AUT", "TOL_QRHF_EMP_TVERBA_AUT"})
        r.push_back(std::string("delete from ") + t +
                    " x where exists (select * from qrh_base_tservterc s where x.bdcodemp = s.bdcodemp and x.bdcodter "
                    "= s.bdcodter and x.bdcodserv = s.bdcodserv and " +
                    ServicosDoPeriodo(prDataIni, prDataFim, prCodEmp) + ");");
    return r;
}

// --- posting ---------------------------------------------------------------------------------------------------

namespace {

//! The cost centre a service is charged to, from its register row.
struct TCentroCustoServico {
    int PlanoCC = 0; //!< the cost-centre register (BDCODCENTRO)
    int CodTPCC = 0; //!< the cost-centre type (BDCODTPCC)
    std::string ClassificacaoCC;
    int getCodTPCC() const { return CodTPCC; }
};

TCentroCustoServico CentroDoServico(int prEmp, int prTer, int prServ) {
    const TQueryResult r = ConexaoAtual()->Query(
        "select s.BDCODCENTRO, s.BDCODTPCC, cc.BDCTALON from QRH_BASE_TSERVTERC s left join CENTROS_TPCC cc on "
        "(cc.BDCODCENTRO = s.BDCODCENTRO and cc.BDCODTPCC = s.BDCODTPCC) where s.BDCODEMP = ? and s.BDCODTER = ? "
        "and s.BDCODSERV = ?",
        {Variant(prEmp), Variant(prTer), Variant(prServ)});
    // A service that is not in the register, or has no cost centre, yields zeros and an empty
    // classification instead of an error.
    TCentroCustoServico c;
    if (!r.rows.empty()) {
        c.PlanoCC = r.rows[0][0].IsNull() ? 0 : r.rows[0][0].AsInteger();
        c.CodTPCC = r.rows[0][1].IsNull() ? 0 : r.rows[0][1].AsInteger();
        c.ClassificacaoCC = r.rows[0][2].IsNull() ? "" : r.rows[0][2].AsString();
    }
    return c;
}

std::string DoisDigitos(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

} // namespace

// Keeps the accounting configuration of the last company and reference, so consecutive services of
// one month share a single load. Null means that company has no configuration loaded, and this
// answer is kept as well. The object belongs to FConfOnline and is replaced when company or
// reference changes, so the pointer must not be stored.
TCONF_CONTAS_ONLINEMGR *TCalculoAutonomoMGR::Configuracao(int prCodEmp, int prRef) {
    if (!FConfOnline || FEmpConfOnline != prCodEmp || FRefConfOnline != prRef) {
        FConfOnline = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
        FConfOnline->SelectPlanoConfigEmp(prCodEmp, 2, prRef, true, 1, 0, true);
        FEmpConfOnline = prCodEmp;
        FRefConfOnline = prRef;
    }
    return FConfOnline->Carregado() ? FConfOnline.get() : nullptr;
}

// Posts a freshly calculated service: fills the service row, adds one row per item with a value
// and calls ContabilizaClient. The values come from s, except the cost centre, accounting date and
// successor company, which depend on the calculation object when one is attached.
void TCalculoAutonomoMGR::AddOnline(TServicoCalculado &s) {
    CriaEstruturaClientDataSetOnline();
    // The service's cost centre and accounting date: its calculation's row when the calculation is on it,
    // else its register row.
    auto *servico = dynamic_cast<TCalculo_Autonomo *>(FCalculo);
    // The end of the rows is tested before the getters, which need a current row. If the
    // calculation stands on another service it is set aside, since its cost centre and accounting
    // date would belong to that other service.
    if (servico && (servico->Eof() || servico->GetCODEMP() != s.CodEmp || servico->getCodTerc() != s.CodTer ||
                    servico->getCodServ() != s.CodServ))
        servico = nullptr;
    const TCentroCustoServico cc = servico ? TCentroCustoServico{servico->GetCodPlanoCCOnline(), servico->getCodTPCC(),
                                                                 servico->GetClassificacaoCC()}
                                           : CentroDoServico(s.CodEmp, s.CodTer, s.CodServ);
    // Year times 100 plus month: a service of 15 March 2024 gets 202403.
    const int ref = s.DataServ.Year() * 100 + s.DataServ.Month();
    RC_AppendContabilizacao();
    RC_SetCodEmp(s.CodEmp);
    // The postings go to the participation-account company of the service's taker when the company posts
    // by them (as the calculation answers it), else to the company.
    auto *calculo = dynamic_cast<TCalculo *>(FCalculo);
    // Here any calculation object will do, even one that stands on another service, because the
    // company, month and cost centre are passed as arguments.
    RC_SetCodEmpSuc(calculo ? calculo->GetCodEmpSuc(s.CodEmp, ref, cc.getCodTPCC(), cc.PlanoCC) : s.CodEmp);
    RC_SetCodCol(s.CodTer);
    RC_SetNomeCol(s.Nome);
    RC_SETSERVICO(s.CodServ);
    RC_SetRef(ref);
    RC_SetData(s.DataServ);
    RC_SetDataCont(servico ? servico->getDataContab() : s.getDataContab());
    RC_SetLiquido(s.Liquido);
    RC_SetPlanoCC(cc.PlanoCC);
    RC_SetClasse(s.Classe);
    RC_SetCodCC(cc.getCodTPCC());
    RC_SetClassificaCC(cc.ClassificacaoCC);
    if (!FDAOIncorporadora)
        FDAOIncorporadora.reset(TQEF_EMP_TCADEMPREENDIMENTOMGR::CreateMgr(nullptr));
    RC_SetCodEmpreendimento(FDAOIncorporadora->EmpreendimentoDoCentro(s.CodEmp, ref, cc.PlanoCC, cc.getCodTPCC()));
    RC_PostContabilizacao();
    for (const TItemServicoAutonomo &i : s.Itens) {
        if (i.Valor.IsZero())
            continue;
        RCV_AppendVerbaContabilizacao();
        RCV_SetCodEmp(s.CodEmp);
        // Taken from the service row, which is why that row has to be filled before the items.
        RCV_SetCodEmpSuc(FLinhaRC.CodEmpSuc);
        RCV_SetCodCol(s.CodTer);
        RCV_SETSERVICO(s.CodServ);
        RCV_SETDATA(s.DataServ);
        RCV_SetCodVer(i.Verba);
        RCV_SetClassVer(i.Classificacao);
        RCV_SetDescVer(i.Descricao);
        RCV_SetTipVer(i.Tipo);
        RCV_SetValor(i.Valor);
        RCV_PostVerbaContabilizacao();
    }
    // Must be known before ContabilizaClient, which posts nothing when the tax books account for
    // the service.
    FContabilizaNoFiscal = TCalculoServicoAutonomo::ContabilizaNoFiscal(s.CodEmp, s.CodTer, s.CodServ);
    s.ContabilizaNoFiscal = FContabilizaNoFiscal;
    ContabilizaClient();
}

// The re-posting counterpart of AddOnline: it fills the same service and item rows from the
// current record of the FRC query and from the whole FRCV query. It does not call
// ContabilizaClient itself.
void TCalculoAutonomoMGR::CarregaLinhasOnline() {
    CriaEstruturaClientDataSetOnline();
    const int emp = RC_GetCodEmp(), ter = RC_GetCodCol(), serv = FRC->FN("BDCODSERV").AsInteger();
    const TDateTime data = FRC->FN("BDDATA").AsDateTime();
    const Variant contab = FRC->FN("BDDATACONTABILIZACAO").Value();
    const Variant sucessora = FRC->FN("BDCODEMPSUC").Value();
    RC_AppendContabilizacao();
    RC_SetCodEmp(emp);
    // Without a successor the company posts for itself, and further down a missing accounting date
    // falls back to the service date.
    RC_SetCodEmpSuc(sucessora.IsNull() ? emp : sucessora.AsInteger());
    RC_SetCodCol(ter);
    RC_SetNomeCol(FRC->FN("BDNOMCOL").AsString());
    RC_SETSERVICO(serv);
    RC_SetRef(RC_GetRef());
    RC_SetData(data);
    RC_SetDataCont(contab.IsNull() ? data : contab.AsDateTime());
    RC_SetLiquido(FRC->FN("BDLIQUIDO").AsCurrency());
    auto inteiro = [&](const char *c) { return FRC->FN(c).IsNull() ? 0 : FRC->FN(c).AsInteger(); };
    RC_SetPlanoCC(inteiro("BDPLANOCC"));
    RC_SetClasse(inteiro("BDCLASSE"));
    RC_SetCodCC(inteiro("BDCODCC"));
    RC_SetClassificaCC(FRC->FN("BDCLASSIFICACAOCC").IsNull() ? "" : FRC->FN("BDCLASSIFICACAOCC").AsString());
    RC_SetCodEmpreendimento(inteiro("BDCODEMPREENDIMENTO"));
    RC_PostContabilizacao();
    // Items with a value of zero are taken over here, unlike in AddOnline; ContabilizaClient
    // passes over them later.
    for (FRCV->First(); !FRCV->Eof(); FRCV->Next()) {
        RCV_AppendVerbaContabilizacao();
        RCV_SetCodEmp(emp);
        RCV_SetCodEmpSuc(FLinhaRC.CodEmpSuc);
        RCV_SetCodCol(ter);
        RCV_SETSERVICO(serv);
        RCV_SETDATA(data);
        RCV_SetCodVer(FRCV->FN("BDCODVER").AsInteger());
        RCV_SetClassVer(FRCV->FN("BDCLASSVER").IsNull() ? "" : FRCV->FN("BDCLASSVER").AsString());
        RCV_SetDescVer(FRCV->FN("BDDESCVER").AsString());
        RCV_SetTipVer(FRCV->FN("BDTIPVER").IsNull() ? 0 : FRCV->FN("BDTIPVER").AsInteger());
        RCV_SetValor(FRCV->FN("BDVALOR").IsNull() ? Currency() : FRCV->FN("BDVALOR").AsCurrency());
        RCV_PostVerbaContabilizacao();
    }
    // The tax books post the service of a micro-entrepreneur they account for.
    FContabilizaNoFiscal = TCalculoServicoAutonomo::ContabilizaNoFiscal(emp, ter, serv);
    if (FContabilizaNoFiscal)
        ++FNaoContabilizados;
}

// Turns the current service row and its items into accounting entries of one lot. It first
// prepares the variables for the entry texts, then posts the net pay and after it the items, each
// on the account its configuration names.
void TCalculoAutonomoMGR::ContabilizaClient() {
    const TLinhaRCOnline &rc = FLinhaRC;
    // Variables of the previous service must not appear in the texts of this one. They are defined
    // even when there is no FContabiliza and nothing is posted.
    FArrayComp.clear();
    DefineComplemento(FArrayComp, "*TIPCALCULO", "Serviço autonomo");
    // A service of 5 March 2024 gives "03/2024" here and "05/03/2024" for the date below.
    DefineComplemento(FArrayComp, "*REF", DoisDigitos(rc.Data.Month()) + "/" + std::to_string(rc.Data.Year()));
    DefineComplemento(FArrayComp, "*DATASERV",
                      DoisDigitos(rc.Data.Day()) + "/" + DoisDigitos(rc.Data.Month()) + "/" +
                          std::to_string(rc.Data.Year()));
    DefineComplemento(FArrayComp, "*CODCOL", std::to_string(rc.CodCol));
    DefineComplemento(FArrayComp, "*NOMECOL", rc.NomeCol);
    if (!FContabiliza)
        return;
    FContabiliza->FTipoFol = "serviço de autônomo";
    // The lot is created ahead of the early returns, so the balance test in PostCalcAutonomo
    // concerns this service even when nothing is posted for it.
    FContabiliza->CriaLoteVerificacao();
    // Services the tax books account for are posted there: no posting and no message here.
    if (FContabilizaNoFiscal)
        return;
    TCONF_CONTAS_ONLINEMGR *conf = Configuracao(rc.CodEmp, rc.Referencia);
    if (!conf)
        return; // a company without online accounting posts nothing
    // The accounting date is used when it is set, otherwise the service date; it selects the
    // configuration valid on that day.
    const TDateTime data = rc.DataCont.Days() != 0 && rc.DataCont != rc.Data ? rc.DataCont : rc.Data;
    // The net pay, on the entry of the worker's class.
    if (const TConf_Online_Lista *c =
            conf->getConfiguracao("LIQFN(" + std::to_string(rc.Classe) + ")", data, tcoSalario, "")) {
        const std::string complemento =
            GetComplementoHistorico(FArrayComp, c->wCompHistProv, ttoLiquido_Calculo_RH, 0, GetExibeInfColLan());
        // A net pay of zero is passed over silently. One with a value but no account is reported
        // as an error, and an error makes PostCalcAutonomo refuse the service; an item without an
        // account gets just an informative entry below.
        if (!rc.Liquido.IsZero()) {
            if (c->TemConta())
                Lanca(*c, complemento, 1, rc.Liquido, 0);
            else
                Inconsistencias().Add_Erro_Contabil("Valor do " + complemento + " não contabilizado!", c->wPlanoOnline,
                                                    c->wClassifBusca);
        }
    }
    // Each earning and deduction with a value, on the entry of its classification.
    DefineComplemento(FArrayComp, "*VERBA", "");
    DefineComplemento(FArrayComp, "*DESCVERBA", "");
    for (const TLinhaRCVOnline &v : FClientVerbas) {
        // FClientVerbas can hold items of other services, so company, worker and service must all
        // match. Item types from 2 upwards are not posted.
        if (v.CodEmp != rc.CodEmp || v.CodCol != rc.CodCol || v.Servico != rc.Servico || v.Valor.IsZero() ||
            v.TipoVer >= 2)
            continue;
        const TConf_Online_Lista *c = conf->getConfiguracao(
            "", data, tcoVerbas, "02.004.000000001." + conf->getClassificacaoVerba(v.Classificacao));
        // Code and description must be set before the text is built, because
        // GetComplementoHistorico fills them into the history.
        DefineComplemento(FArrayComp, "*VERBA", std::to_string(v.CodVer));
        DefineComplemento(FArrayComp, "*DESCVERBA", v.Descricao);
        // An item whose classification has no entry in the configuration is passed over without a
        // message.
        if (!c)
            continue;
        const std::string complemento =
            GetComplementoHistorico(FArrayComp, c->wCompHistProv, ttoVerba_Calculo_RH, 0, GetExibeInfColLan());
        if (c->TemConta())
            Lanca(*c, complemento, 2, v.Valor, v.CodVer);
        else
            Inconsistencias().Add_Informativo_Contabil("Valor da verba " + complemento + " não contabilizado!",
                                                       c->wPlanoOnline, c->wClassifBusca);
    }
}

// Builds one entry from the configuration and the current service row and adds it to the lot.
// prCodVer tells what is posted: 0 means the net pay, another value the item with that code.
// FConfOnline is used directly, so Configuracao must have loaded it before.
void TCalculoAutonomoMGR::Lanca(const TConf_Online_Lista &prConf, const std::string &prComplemento, int prAgrupamento,
                                Currency prValor, int prCodVer) {
    const TLinhaRCOnline &rc = FLinhaRC;
    TLancamentoContabil l;
    l.Tipo = 0;
    l.CodPlanoOnline = FConfOnline->GetCODPLANOONLINE();
    l.Chave = prConf.wChave;
    l.ChaveConfig = prConf.wChaveConfig;
    l.CodEmp = rc.CodEmp;
    // The same choice of date as in ContabilizaClient, so the entry falls on the day for which its
    // configuration was looked up.
    l.Data = rc.DataCont.Days() != 0 && rc.DataCont != rc.Data ? rc.DataCont : rc.Data;
    l.PlanoPadrao = FConfOnline->GetCODPLAPADRAO();
    l.PlanoCC = rc.PlanoCC;
    // Each side that has an account carries the service's cost centre and, when that account is kept per
    // development, the development of the cost centre.
    if (prConf.wDebitoProv > 0) {
        l.ContaDebito = Variant(std::to_string(prConf.wDebitoProv));
        l.CCDebito = rc.CodCC;
        l.EmpreendimentoDebito = prConf.wContaEmpreendimentoD ? rc.CodEmpreendimento : 0;
    }
    // A side without an account keeps its defaults, so an entry may have a debit or a credit
    // alone; whether the sides match is tested over the whole lot in PostCalcAutonomo.
    if (prConf.wCreditoProv > 0) {
        l.ContaCredito = Variant(std::to_string(prConf.wCreditoProv));
        l.CCCredito = rc.CodCC;
        l.EmpreendimentoCredito = prConf.wContaEmpreendimentoC ? rc.CodEmpreendimento : 0;
    }
    l.Valor = prValor;
    l.HistoricoPadrao = FConfOnline->GetCODTPHI();
    l.Historico = prConf.wHistoricoProv;
    l.Complemento = prComplemento;
    // The link ties the entry to the service or to the item. ParamsVinculo holds one value fewer
    // than the statement has placeholders, 4 for 5 and 5 for 6: the entry's key for BDCHAVE is not
    // known here and has to be supplied later, so that column must stay last.
    if (prCodVer == 0) {
        l.SqlVinculo =
            "insert into TOL_QRHF_EMP_TCALC_AUT (BDCODTER, BDCODSERV, BDCODEMP, BDCODEMPSUC, BDCHAVE) values "
            "(?, ?, ?, ?, ?)";
        l.ParamsVinculo = {Variant(rc.CodCol), Variant(rc.Servico), Variant(rc.CodEmp), Variant(rc.CodEmpSuc)};
    } else {
        l.SqlVinculo = "insert into TOL_QRHF_EMP_TVERBA_AUT (BDCODVER, BDCODTER, BDCODSERV, BDCODEMP, BDCODEMPSUC, "
                       "BDCHAVE) values (?, ?, ?, ?, ?, ?)";
        l.ParamsVinculo = {Variant(prCodVer), Variant(rc.CodCol), Variant(rc.Servico), Variant(rc.CodEmp),
                           Variant(rc.CodEmpSuc)};
    }
    l.ClassifBusca = prConf.wClassifBusca;
    l.ClassifTitulo = prConf.wClassifTitulo;
    l.ClassiCCBusca = prConf.wClassiCCBusca;
    l.ClassiCCTitulo = prConf.wClassiCCTitulo;
    // grouping of the self-employed services (calculation kind 3)
    l.Agrupamento = GetChaveOnlineAgrupaPar(prAgrupamento, 3, prConf.wClassifBusca);
    FContabiliza->AddLancamento(l);
}

} // namespace folha
