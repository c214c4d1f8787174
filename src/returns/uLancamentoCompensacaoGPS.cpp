/*
 * Keeps the compensation entries of a company in step with their accounting postings. The manager
 * builds the queries and turns the current row into a posting held in FContabilizacao; the free
 * functions at the end check the input, drive the manager and write the result. What OnLine or
 * ReContabiliza builds is handed on for writing by a later Contabilizar, so the callers look at
 * FErroContabil or at the error list before that call. TOL_QRHF_EMP_TCOMPGP ties an entry to its
 * posting, and the deletions find the postings through it, so its rows go after them.
 */
#include "returns/uLancamentoCompensacaoGPS.h"

#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uConfContasOnline.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "platform/jovconn/uMetodosClient.h"

#include <cstdio>

namespace folha {

namespace {

std::string S(long long n) { return std::to_string(n); }

//! The grouping data of a posting: its kind and month.
struct TDadosChaveOnline {
    int wTipoLan = 0;
    int wRefDataInt = 0;
};

//! The grouping key of a posting of its kind and month.
std::string GetChaveOnlineAgrupa(const TDadosChaveOnline &prDados) {
    // Only kind and month vary, the other two arguments being fixed, so entries of the same
    // reference month get the same key whatever their company or cost centre.
    return GetChaveOnlineAgrupaPar(prDados.wTipoLan, 0, "", prDados.wRefDataInt);
}

//! What an entry has used: compensated in issued guides, their reimbursements, and the reimbursements
//! of the entry itself (alias compgps).
const char *kUsado =
    "(select coalesce(sum(h.bdvalcompensado), 0) from qrhf_emp_thistcomp h join tdarfpadrao d on (d.bdcodemp = "
    "h.bdcodemp and d.bdchavedarf = h.bdchavedarf) where h.bdcodempcompgps = compgps.bdcodemp and h.bdchave = "
    "compgps.bdchave) + (select coalesce(sum(r.bdvalor), 0) from qrh_emp_hrcomp r join qrhf_emp_thistcomp h on "
    "(h.bdcodemp = r.bdcodemp and h.bdchavedarfhistcomp = r.bdchavedarfhistcomp) join tdarfpadrao d on (d.bdcodemp = "
    "h.bdcodemp and d.bdchavedarf = h.bdchavedarf) where h.bdcodempcompgps = compgps.bdcodemp and h.bdchave = "
    "compgps.bdchave) + (select coalesce(sum(rc.bdvalor), 0) from qrh_emp_rcomp rc where rc.bdcodemp = "
    "compgps.bdcodemp and rc.bdchave = compgps.bdchave)";

//! A bound of a partnership period as YYYYMM: "DD/MM/YYYY", or YYYYMM... without "/"; 0 when open.
int AnoMesDoLimite(const std::string &prData) {
    // Only year and month survive: "15/03/2024" gives "2024" + "03", so 202403, and "20240315"
    // gives 202403 as well. A text too short or not numeric also answers 0, which the caller reads
    // as no bound.
    const std::string t = Trim(prData);
    if (t.empty() || t == "00/00/0000")
        return 0;
    int64_t n = 0;
    if (t.find('/') != std::string::npos)
        return t.size() >= 10 && TextToInt64(t.substr(6, 4) + t.substr(3, 2), n) ? int(n) : 0;
    return t.size() >= 6 && TextToInt64(t.substr(0, 6), n) ? int(n) : 0;
}

// A null date becomes "", which AnoMesDoLimite turns into 0, an open bound. Other dates take the
// DD/MM/YYYY form it cuts by position, so the padding with zeros matters.
std::string TextoData(const Variant &v) {
    if (v.IsNull())
        return "";
    const TDateTime d = v.AsDateTime();
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", d.Day(), d.Month(), d.Year());
    return b;
}

} // namespace

bool TLancamentoCompensacaoGPSMGR::Inicializa() {
    // FErroContabil and the postings gathered in FContabilizacao are not reset here; OnLine clears
    // the error flag itself.
    FValidaOnline = false;
    FInconsistencias = nullptr;
    TMgr::Inicializa();
    return true;
}

int TLancamentoCompensacaoGPSMGR::RefContabil(int prREFCGPS) {
    // 202413 leaves 13 as remainder, so 202413 / 100 * 100 + 12 gives 202412; 202405 comes back
    // unchanged. The posting needs a real calendar month for its date and its chart of accounts.
    return prREFCGPS % 100 == 13 ? prREFCGPS / 100 * 100 + 12 : prREFCGPS;
}

// BDDISPONIVEL is worked out in the query as the entry's value less the three sums of kUsado: an
// entry of 1000 with 300 compensated and 50 reimbursed shows 650. The left join keeps entries that
// have no taker, with a null name.
void TLancamentoCompensacaoGPSMGR::GetConsulta(const std::string &prWhere) {
    // The condition brings its own "where" and bare column names: " where BDCODEMP = 5" becomes "
    // WHERE compgps.BDCODEMP = 5". A name already qualified would be prefixed twice, and text
    // literals in the condition are turned to upper case too.
    std::string condicao = UpperCase(prWhere);
    condicao = StringReplace(condicao, "BDCODEMP", "compgps.BDCODEMP");
    condicao = StringReplace(condicao, "BDCHAVE", "compgps.BDCHAVE");
    CommandText(std::string("select compgps.bdCODEMP, compgps.bdCHAVE, compgps.bdREFCGPS, compgps.bdCODTPCC, "
                            "compgps.bdCODCENTRO, custom.bdNOMETOM, compgps.bdREFINICGPS, compgps.bdREFFIMCGPS, "
                            "compgps.bdPERCGPS, compgps.bdVALDESCCGPS, compgps.bdVALDESCCGPS - (") +
                kUsado +
                ") BDDISPONIVEL, compgps.bdOBSCGPS from QRHF_EMP_TCOMPGPS compgps left outer join QRH_BASE_TCUSTOM "
                "custom on (custom.bdcodcentro = compgps.bdcodcentro and custom.bdcodtpcc = compgps.bdcodtpcc) " +
                condicao + " order by compgps.bdCODEMP, compgps.bdCHAVE");
}

// Three sources are stacked by "union all", each filling one amount column and putting 0 in the
// other, then summed by month. 300 compensated and 50 reimbursed in 202403 come out as one row
// with 300, 50 and 350. The third source, the reimbursements of the entry itself, has no guide to
// take a month from, so it counts in the entry's own reference month.
void TLancamentoCompensacaoGPSMGR::SelectHistorico(int prEmpresa, int prCompensacao) {
    const std::string e = S(prEmpresa), c = S(prCompensacao);
    CommandText("select bdreferencia, sum(bdvalcompensado) bdvalcompensado, sum(bdvalorreeembolso) bdvalorreeembolso, "
                "sum(coalesce(bdvalcompensado, 0) + coalesce(bdvalorreeembolso, 0)) bdtotal from (select "
                "d.bdreferencia, h.bdvalcompensado, cast(0 as numeric(18,4)) bdvalorreeembolso from qrhf_emp_thistcomp "
                "h join tdarfpadrao d on (d.bdcodemp = h.bdcodemp and d.bdchavedarf = h.bdchavedarf) where "
                "h.bdcodempcompgps = " +
                e + " and h.bdchave = " + c +
                " union all select d.bdreferencia, cast(0 as numeric(18,4)), r.bdvalor from qrh_emp_hrcomp r join "
                "qrhf_emp_thistcomp h on (h.bdcodemp = r.bdcodemp and h.bdchavedarfhistcomp = r.bdchavedarfhistcomp) "
                "join tdarfpadrao d on (d.bdcodemp = h.bdcodemp and d.bdchavedarf = h.bdchavedarf) where "
                "h.bdcodempcompgps = " +
                e + " and h.bdchave = " + c +
                " union all select comp.bdrefcgps, cast(0 as numeric(18,4)), rc.bdvalor from qrh_emp_rcomp rc join "
                "qrhf_emp_tcompgps comp on (comp.bdcodemp = rc.bdcodemp and comp.bdchave = rc.bdchave) where "
                "rc.bdcodemp = " +
                e + " and rc.bdchave = " + c + ") group by bdreferencia order by bdreferencia");
}

bool TLancamentoCompensacaoGPSMGR::ExisteUnique(int prCODEMP, int prREFCGPS, const Variant &prCHAVE) {
    // The search runs on a manager of its own, so the query and current row of this object stay as
    // they are.
    std::unique_ptr<TLancamentoCompensacaoGPSMGR> dao(CreateMgr(nullptr, false));
    std::string sql = "select bdCODEMP, bdREFCGPS from QRHF_EMP_TCOMPGPS where bdCODEMP = " + S(prCODEMP) +
                      " and  bdREFCGPS = " + S(prREFCGPS);
    // An entry being changed passes its key so that its own row does not count as a duplicate;
    // with a null key any row of the month counts.
    if (!prCHAVE.IsNull())
        sql += " and bdCHAVE <> " + S(prCHAVE.AsInteger());
    dao->CommandText(sql);
    return !dao->IsEmpty();
}

// Works on the current row through the getters, so the row must be filled or positioned first. It
// finds the chart in force for the posting month and the class of the entry's cost centre, then
// leaves the posting itself to ContabilizaDados. Failure is told by FErroContabil, cleared here at
// the start, and not by an exception of its own.
void TLancamentoCompensacaoGPSMGR::OnLine() {
    FErroContabil = false;
    TCONF_CONTAS_ONLINEMGR conf;
    FPlanoOnline = conf.GetCodPlanoOnlineEmp(GetCODEMP(), RefContabil(GetREFCGPS()));
    conf.SelectPlanoConfigClassificacao(FPlanoOnline, {"02.005"}, tcloPorCC);
    std::string classe;
    // Without a cost centre the class stays empty, and the accounts are looked up without one.
    if (GetCODTPCC() > 0) {
        TSQLMGR cc(nullptr);
        cc.CommandText("select cc.BDCTALON from CENTROS_TPCC cc  where cc.bdcodcentro = " + S(GetCODCENTRO()) +
                       " and cc.bdcodtpcc = " + S(GetCODTPCC()));
        if (!cc.IsEmpty())
            classe = cc.FN("BDCTALON").AsString();
    }
    ContabilizaDados(FPlanoOnline, classe);
    // In a validation pass only the account check and its error matter; clearing here also drops
    // postings gathered before this row.
    if (FValidaOnline)
        FContabilizacao.ClearContabilizacao();
}

// Adds one posting to FContabilizacao for the current row: debit and credit accounts from the
// configuration, the whole value of the entry, and the last day of the posting month. A row of
// 202413 is dated 31/12/2024 and shows 12/2024 in its history, yet its grouping key keeps 202413,
// so the 13th-salary month is not grouped with the ordinary December one.
void TLancamentoCompensacaoGPSMGR::ContabilizaDados(int prPlanoOnline, const std::string &prClasseCC) {
    const int emp = GetCODEMP(), chave = GetCHAVE(), ref = GetREFCGPS(), centro = GetCODCENTRO(), tpcc = GetCODTPCC();
    const int refContabil = RefContabil(ref);
    const TDateTime data = UltimoDiaMes(refContabil);
    char mesAno[16];
    std::snprintf(mesAno, sizeof mesAno, "%02d/%04d", refContabil % 100, refContabil / 100);
    const TArrayComplemento variaveis{{"*REF", mesAno}};
    TDadosChaveOnline agrupa;
    agrupa.wTipoLan = tloaLanNF;
    agrupa.wRefDataInt = ref;
    // The company's standard chart and history, and the entries of the plan posted with.
    TCONF_CONTAS_ONLINEMGR conf;
    // The returned plan is not used, since the caller has chosen prPlanoOnline; the call comes
    // before the two getters below, which give the standard chart and history for this company and
    // month.
    conf.GetCodPlanoOnlineEmp(emp, refContabil);
    const int wPlanoContas = conf.GetCODPLAPADRAO(), wPlanoHist = conf.GetCODTPHI();
    if (prPlanoOnline != 0)
        conf.SelectPlanoConfigClassificacao(prPlanoOnline, {"02.005"}, tcloPorCC);
    const TConf_Online_Lista *c =
        prPlanoOnline != 0 ? conf.getConfiguracao("COMPGPS", data, tcoNenhum, "", centro, prClasseCC, false) : nullptr;
    // Both accounts are required: a missing configuration, a plan of 0 or one account equal to 0
    // all end here. The exit comes before anything is added to FContabilizacao, so a refused entry
    // leaves no half-built posting or link there.
    if (!c || c->wDebitoProv == 0 || c->wCreditoProv == 0) {
        FErroContabil = true;
        const std::string texto = "Verifique as contas para contabilização do lançamento de compensação!";
        if (FInconsistencias)
            FInconsistencias->Add_Erro(texto);
        else
            MessageDlgJOV(texto, TTipoMensagem::tmInformacao, {});
        return;
    }
    const int empSuc = GetCodEmpSuc(emp, ref, centro, tpcc);
    // Drops the links this entry already has, by its own company and key, so that after a
    // re-posting it is tied to the new posting and not to the old one as well.
    FContabilizacao.AddInsert_Adicional("delete from TOL_QRHF_EMP_TCOMPGP where BDCODEMP = " + S(emp) +
                                        " and  BDCHAVECOMP = " + S(chave) + ";");
    TLancamentoContabil l;
    l.Tipo = tcProvisao;
    l.CodPlanoOnline = prPlanoOnline;
    l.Chave = c->wChave;
    l.ChaveConfig = c->wChaveConfig;
    // The posting may belong to a partnership company, while the link keeps both: BDCODEMP is the
    // company of the entry and BDCODEMPSUC the one posted under. Lookups and deletions by entry
    // use the former.
    l.CodEmp = empSuc;
    l.Data = data;
    l.PlanoPadrao = wPlanoContas;
    l.PlanoCC = centro;
    l.ContaDebito = Variant(S(c->wDebitoProv));
    l.ContaCredito = Variant(S(c->wCreditoProv));
    l.CCDebito = tpcc;
    l.CCCredito = tpcc;
    l.Valor = GetVALDESCCGPS();
    l.HistoricoPadrao = wPlanoHist;
    l.Historico = c->wHistoricoProv;
    l.Complemento = GetComplementoHistorico(variaveis, c->wCompHistProv, ttoCompensacaoGPS, thvNenhum, true);
    // The posting has no key yet when this text is built; "<GetChave>" stands where the key
    // belongs, in BDCHAVELAN.
    l.SqlVinculo = "insert into TOL_QRHF_EMP_TCOMPGP(BDCODEMP,BDCHAVECOMP,BDCHAVELAN,BDCODEMPSUC) values(" + S(emp) +
                   "," + S(chave) + "," + "<GetChave>" + "," + S(empSuc) + ");";
    l.ClassifBusca = c->wClassifBusca;
    l.ClassifTitulo = c->wClassifTitulo;
    l.ClassiCCBusca = c->wClassiCCBusca;
    l.ClassiCCTitulo = c->wClassiCCTitulo;
    l.Agrupamento = GetChaveOnlineAgrupa(agrupa);
    FContabilizacao.CriaLoteVerificacao();
    FContabilizacao.AddLancamento(l);
    FContabilizacao.ContabilizaLoteVerificacao();
}

// Goes from the company's registration to the cost centre, from there to a taker, then to its CNPJ
// and at last to a partnership company with that CNPJ. Wherever a step finds nothing the answer is
// prEmp, so the result can always be used as a company code.
int TLancamentoCompensacaoGPSMGR::GetCodEmpSuc(int prEmp, int prRef, int prPlanoCC, int prCodTpcc) {
    TSQLMGR q(nullptr);
    // The registration is kept by month: the newest row not later than prRef is the one in force.
    // With rows of 202301 and 202401, a posting of 202312 reads the first.
    q.CommandText("select first 1 BDCONTABILIZASCP, BDCODCENTROS from TEMPRESAS_REF where BDCODEMP = " + S(prEmp) +
                  " and BDREFEMP <= " + S(prRef) + " order by BDREFEMP DESC");
    if (q.IsEmpty() || UpperCase(Trim(q.FN("BDCONTABILIZASCP").AsString())) != "TRUE")
        return prEmp;
    int tpcc = prCodTpcc, plano = prPlanoCC;
    // An entry without a chart of cost centres falls back on the one in the registration; if that
    // is null too, the search for a taker is skipped.
    if (plano == 0)
        plano = q.FN("BDCODCENTROS").IsNull() ? 0 : q.FN("BDCODCENTROS").AsInteger();
    if (plano != 0 && tpcc != 0) {
        // Up the cost-centre tree to the first centre of a taker (type and code above 0).
        TSQLMGR cc(nullptr);
        cc.CommandText("select BDCTALON, BDTIPO from CENTROS_TPCC where BDCODCENTRO = ? and BDCODTPCC = ?",
                       {Variant(plano), Variant(tpcc)});
        std::string classe = cc.IsEmpty() ? std::string() : Trim(cc.FN("BDCTALON").AsString());
        int tipo = cc.IsEmpty() || cc.FN("BDTIPO").IsNull() ? 0 : cc.FN("BDTIPO").AsInteger();
        // Each turn cuts the last level off the class, so "1.02.003" is followed by "1.02" and
        // then "1", where no dot is left and the loop ends. A centre whose own type is not 0 never
        // enters the loop and is used as it is.
        while (!classe.empty() && tipo == 0) {
            const size_t ponto = classe.rfind('.');
            if (ponto == std::string::npos)
                break;
            classe = classe.substr(0, ponto);
            cc.CommandText("select BDCODTPCC, BDTIPO from CENTROS_TPCC where BDCODCENTRO = ? and BDCTALON = ?",
                           {Variant(plano), Variant(classe)});
            // A level with no row of its own does not stop the climb; the class is already
            // shortened, so the next turn tries the level above.
            if (cc.IsEmpty())
                continue;
            tipo = cc.FN("BDTIPO").IsNull() ? 0 : cc.FN("BDTIPO").AsInteger();
            const int codigo = cc.FN("BDCODTPCC").IsNull() ? 0 : cc.FN("BDCODTPCC").AsInteger();
            if (tipo > 0 && codigo > 0) {
                tpcc = codigo;
                break;
            }
        }
    }
    // When the climb found no taker, tpcc is still the entry's own centre, and the CNPJ is looked
    // up with that.
    if (plano != 0 && tpcc != 0) {
        TSQLMGR tom(nullptr);
        tom.CommandText("select BDCNPJTOM from QRH_BASE_TCUSTOM where BDCODCENTRO = ? and BDCODTPCC = ?",
                        {Variant(plano), Variant(tpcc)});
        const std::string cnpj = tom.IsEmpty() ? std::string() : Trim(tom.FN("BDCNPJTOM").AsString());
        if (!cnpj.empty()) {
            TSQLMGR scp(nullptr);
            scp.CommandText("select BDCODEMPSCP, BDDATAINICIAL, BDDATAFINAL from TEMPRESAS_SCP where "
                            "BDIDENTIFICACAOSCP = ? and BDCODEMP = ? order by BDCODEMPSCP",
                            {Variant(cnpj), Variant(prEmp)});
            for (scp.First(); !scp.Eof(); scp.Next()) {
                const int ini = AnoMesDoLimite(TextoData(scp.FN("BDDATAINICIAL").Value()));
                const int fim = AnoMesDoLimite(TextoData(scp.FN("BDDATAFINAL").Value()));
                // A bound of 0 is open. With a period from 202401 to 202406, 202403 is accepted
                // and 202407 passed over. Rows come in order of company code, so the lowest code
                // whose period fits wins.
                if ((ini != 0 && prRef < ini) || (fim != 0 && prRef > fim))
                    continue;
                return scp.FN("BDCODEMPSCP").AsInteger();
            }
        }
    }
    return prEmp;
}

int TLancamentoCompensacaoGPSMGR::GetChaveServidor() {
    TContabilidadeMetodosClient servidor(*ConexaoAtual());
    const int chave =
        servidor.GetChaveLancamentoContabil(GetCODEMP(), 1, "TLancamentoCompensacaoGPSMGR.GetChaveServidor");
    // The new key is also registered under the same company, with the same quantity of 1 that was
    // asked of the server.
    TControleChavesTLAN::AddChaves(nullptr, GetCODEMP(), chave, 1);
    return chave;
}

std::unique_ptr<std::vector<std::string>>
TLancamentoCompensacaoGPSMGR::GetScriptDeleteIntermediarios(TDateTime prDataInicial, TDateTime, int, int prEmpresa) {
    // Only the links are deleted by this statement, not the postings they lead to, so the caller
    // has to delete the postings first. Just the year and month of the start date count:
    // 15/03/2024 selects entries from 202403 on, with no upper limit.
    auto lista = std::make_unique<std::vector<std::string>>();
    lista->push_back(" delete from TOL_QRHF_EMP_TCOMPGP tol  where exists(select * from qrhf_emp_tcompgps comp where "
                     "comp.bdcodemp = tol.bdcodemp and tol.BDCHAVECOMP = comp.BDCHAVE  and comp.bdcodemp = " +
                     S(prEmpresa) + " and comp.BDREFCGPS >= " + S(prDataInicial.Year() * 100 + prDataInicial.Month()) +
                     ")" + ";");
    return lista;
}

void TLancamentoCompensacaoGPSMGR::ReContabiliza(TDateTime prDataInicial, TDateTime, int prPlanoNovo, int prEmpresa,
                                                 TInconsistencias_JOV *prInconsistencia) {
    // The pointer is kept after the call, so the list must live as long as this manager may still
    // post. With it set, errors are collected and no dialog interrupts the run.
    FInconsistencias = prInconsistencia;
    CommandText("select comp.*, cc.bdctalon bdclasscc, comp.bdcodemp as BDCODEMPSUC from qrhf_emp_tcompgps comp  left "
                "outer join centros_tpcc cc on (comp.bdcodcentro = cc.bdcodcentro and comp.bdcodtpcc = cc.bdcodtpcc) "
                "where comp.bdcodemp = " +
                S(prEmpresa) + " and comp.BDREFCGPS >= " + S(prDataInicial.Year() * 100 + prDataInicial.Month()));
    // A row without accounts adds an error and the loop goes on, so one run gathers the errors of
    // the whole selection. The postings pile up in FContabilizacao until the caller decides
    // whether to write them.
    for (First(); !Eof(); Next())
        ContabilizaDados(prPlanoNovo, FN("bdCLASSCC").AsString());
}

// --- the host's operations ----------------------------------------------------------------------------

namespace {

// Expects a row of GetConsulta, the query that supplies BDDISPONIVEL and BDNOMETOM. Null period
// bounds and a null taker become 0.
TCompensacaoGPS DaLinha(TDAOFactory &d) {
    TCompensacaoGPS c;
    c.empresa = d.FN("BDCODEMP").AsInteger();
    c.chave = d.FN("BDCHAVE").AsInteger();
    c.competencia = d.FN("BDREFCGPS").AsInteger();
    c.de = d.FN("BDREFINICGPS").IsNull() ? 0 : d.FN("BDREFINICGPS").AsInteger();
    c.ate = d.FN("BDREFFIMCGPS").IsNull() ? 0 : d.FN("BDREFFIMCGPS").AsInteger();
    c.tomador = d.FN("BDCODTPCC").IsNull() ? 0 : d.FN("BDCODTPCC").AsInteger();
    c.valor = d.FN("BDVALDESCCGPS").AsCurrency();
    c.disponivel = d.FN("BDDISPONIVEL").AsCurrency();
    c.nome_tomador = d.FN("BDNOMETOM").AsString();
    c.obs = d.FN("BDOBSCGPS").AsString();
    return c;
}

//! A competence YYYYMM (month 13 allowed for the 13th salary).
bool CompetenciaValida(int prRef, bool prMes13) {
    // 202413 splits into year 2024 and month 13 and passes only with prMes13; 202400 and 198912
    // are refused either way.
    const int mes = prRef % 100;
    return prRef / 100 >= 1990 && prRef / 100 <= 2100 && mes >= 1 && (mes <= 12 || (prMes13 && mes == 13));
}

} // namespace

TResultadoCompensacaoGPS IncluiCompensacaoGPS(const TNovaCompensacaoGPS &n) {
    TConexao &con = *ConexaoAtual();
    if (con.Query("select 1 from TEMPRESAS where BDCODEMP = ?", {Variant(n.empresa)}).rows.empty())
        throw EDadosInvalidos("A empresa " + S(n.empresa) + " não existe.");
    // Only the reference month may be a 13th-salary one; both ends of the compensated period must
    // be calendar months.
    if (!CompetenciaValida(n.competencia, true) || !CompetenciaValida(n.de, false) || !CompetenciaValida(n.ate, false))
        throw EDadosInvalidos("Competência inválida: use AAAAMM (AAAA13 para o 13º salário).");
    if (n.ate < n.de)
        throw EDadosInvalidos("O período compensado termina antes de começar: --de " + S(n.de) + " é depois de --ate " +
                              S(n.ate) + ".");
    // Currency() is zero, so this refuses zero as well as negative values.
    if (!(Currency() < n.valor))
        throw EDadosInvalidos("O valor a compensar deve ser maior que zero.");
    int centro = n.centro;
    if (n.tomador != 0) {
        // A given centre must match the taker; without one the lowest centre that has this taker
        // is taken. The second placeholder and its parameter appear together, under the same test.
        // With no taker, the centre goes through as it was given.
        const TQueryResult t =
            con.Query("select first 1 BDCODCENTRO from QRH_BASE_TCUSTOM where BDCODTPCC = ?" +
                          std::string(centro ? " and BDCODCENTRO = ?" : "") + " order by BDCODCENTRO",
                      centro ? std::vector<Variant>{Variant(n.tomador), Variant(centro)}
                             : std::vector<Variant>{Variant(n.tomador)});
        if (t.rows.empty())
            throw EDadosInvalidos("O tomador " + S(n.tomador) + " não está cadastrado.");
        centro = t.rows[0][0].AsInteger();
    }
    std::unique_ptr<TLancamentoCompensacaoGPSMGR> m(TLancamentoCompensacaoGPSMGR::CreateMgr(nullptr, true));
    if (m->ExisteUnique(n.empresa, n.competencia, Variant()))
        throw EDadosInvalidos("Já existe lançamento de compensação da empresa " + S(n.empresa) + " na competência " +
                              S(n.competencia) + ".");
    // The key is taken before the accounts are checked, so a refusal further down leaves a gap in
    // the numbering.
    const int chave = int(con.GenId("GEN_QRHF_EMP_TCOMPGPS", 1));
    m->PrepareGravacao();
    // The row is filled because OnLine reads the entry through the getters. The insert further
    // down repeats the same values, so a new column has to be added in both places.
    m->Append();
    m->SetCODEMP(n.empresa);
    m->SetCHAVE(chave);
    m->SetCODCENTRO(centro);
    m->SetCODTPCC(n.tomador);
    m->SetREFCGPS(n.competencia);
    m->SetREFINICGPS(n.de);
    m->SetREFFIMCGPS(n.ate);
    m->SetVALDESCCGPS(n.valor);
    m->SetOBSCGPS(n.obs);
    m->SetPERCGPS(Currency());
    m->Post();
    // With this list set, ContabilizaDados adds its message here instead of opening a dialog, and
    // the first message becomes the text of the exception.
    TInconsistencias_JOV erros;
    m->FInconsistencias = &erros;
    m->OnLine();
    if (m->FErroContabil)
        throw EDadosInvalidos(erros.Count() ? erros.Itens().front().Texto
                                            : "Verifique as contas para contabilização do lançamento de compensação!");
    // The entry and its posting in one transaction.
    TListaScript script;
    // No observation is stored as null, while no taker is stored as 0. The percentage is fixed at
    // 0, as in the row above.
    script.Add("insert into QRHF_EMP_TCOMPGPS (BDCODEMP, BDCHAVE, BDCODCENTRO, BDCODTPCC, BDREFCGPS, BDREFINICGPS, "
               "BDREFFIMCGPS, BDVALDESCCGPS, BDOBSCGPS, BDPERCGPS) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
               {Variant(n.empresa), Variant(chave), Variant(centro), Variant(n.tomador), Variant(n.competencia),
                Variant(n.de), Variant(n.ate), Variant(n.valor), n.obs.empty() ? Variant() : Variant(n.obs)});
    m->FContabilizacao.Contabilizar(script);
    TResultadoCompensacaoGPS r;
    // Reads the entry back through the consultation, since the amount available and the taker's
    // name exist only there.
    for (const TCompensacaoGPS &c : ConsultaCompensacoesGPS(n.empresa))
        if (c.chave == chave)
            r.entrada = c;
    std::tie(r.debito, r.credito) = ContabilizacaoCompensacaoGPS(n.empresa, chave);
    return r;
}

std::vector<TCompensacaoGPS> ConsultaCompensacoesGPS(int prEmpresa) {
    std::unique_ptr<TLancamentoCompensacaoGPSMGR> m(TLancamentoCompensacaoGPSMGR::CreateMgr(nullptr, false));
    // Company 0 gives an empty condition and so the entries of all companies.
    m->GetConsulta(prEmpresa ? " where BDCODEMP = " + S(prEmpresa) : std::string());
    std::vector<TCompensacaoGPS> r;
    for (m->First(); !m->Eof(); m->Next())
        r.push_back(DaLinha(*m));
    return r;
}

std::vector<TUsoCompensacaoGPS> HistoricoCompensacaoGPS(int prEmpresa, int prChave) {
    std::unique_ptr<TLancamentoCompensacaoGPSMGR> m(TLancamentoCompensacaoGPSMGR::CreateMgr(nullptr, false));
    // Checked first because an unknown entry and an entry not yet used would both give an empty
    // history.
    m->CommandText("select BDCHAVE from QRHF_EMP_TCOMPGPS where BDCODEMP = ? and BDCHAVE = ?",
                   {Variant(prEmpresa), Variant(prChave)});
    if (m->IsEmpty())
        throw EDadosInvalidos("O lançamento de compensação " + S(prChave) + " da empresa " + S(prEmpresa) +
                              " não existe.");
    m->SelectHistorico(prEmpresa, prChave);
    std::vector<TUsoCompensacaoGPS> r;
    for (m->First(); !m->Eof(); m->Next())
        r.push_back({m->FN("bdreferencia").AsInteger(), m->FN("bdvalcompensado").AsCurrency(),
                     m->FN("bdvalorreeembolso").AsCurrency(), m->FN("bdtotal").AsCurrency()});
    return r;
}

void ExcluiCompensacaoGPS(int prEmpresa, int prChave) {
    TConexao &con = *ConexaoAtual();
    if (con.Query("select 1 from QRHF_EMP_TCOMPGPS where BDCODEMP = ? and BDCHAVE = ?",
                  {Variant(prEmpresa), Variant(prChave)})
            .rows.empty())
        throw EDadosInvalidos("O lançamento de compensação " + S(prChave) + " da empresa " + S(prEmpresa) +
                              " não existe.");
    // One row in the compensation history is enough to refuse, whatever its amount.
    if (!con.Query("select first 1 1 from QRHF_EMP_THISTCOMP where BDCODEMPCOMPGPS = ? and BDCHAVE = ?",
                   {Variant(prEmpresa), Variant(prChave)})
             .rows.empty())
        throw EDadosInvalidos("O lançamento de compensação " + S(prChave) +
                              " já foi compensado em guia emitida e não pode ser excluído.");
    TListaScript script;
    // The order matters: the postings are found through the links, so they go before the links,
    // and the entry itself goes last, after its reimbursements.
    script.Add("delete from QSUC_EMPRESAS_TLAN where BDCHAVE in (select BDCHAVELAN from TOL_QRHF_EMP_TCOMPGP where "
               "BDCODEMP = ? and BDCHAVECOMP = ?)",
               {Variant(prEmpresa), Variant(prChave)});
    script.Add("delete from TOL_QRHF_EMP_TCOMPGP where BDCODEMP = ? and BDCHAVECOMP = ?",
               {Variant(prEmpresa), Variant(prChave)});
    script.Add("delete from QRH_EMP_RCOMP where BDCODEMP = ? and BDCHAVE = ?", {Variant(prEmpresa), Variant(prChave)});
    script.Add("delete from QRHF_EMP_TCOMPGPS where BDCODEMP = ? and BDCHAVE = ?",
               {Variant(prEmpresa), Variant(prChave)});
    const std::string erro = TDAOFactory::Executa_Script(std::move(script));
    if (!erro.empty())
        throw EDadosInvalidos("O lançamento de compensação não foi excluído: " + erro);
}

// Builds all the new postings in memory first and writes only if no error was added. Answers the
// number of entries selected, or -1 when an error was added and nothing was written.
int RecontabilizaCompensacoesGPS(int prEmpresa, int prDe, TInconsistencias_JOV &prErros) {
    std::unique_ptr<TLancamentoCompensacaoGPSMGR> m(TLancamentoCompensacaoGPSMGR::CreateMgr(nullptr, false));
    // A date has no month 13, so 202413 starts at 1 December 2024.
    const TDateTime inicio = TDateTime::EncodeDate(prDe / 100, prDe % 100 == 13 ? 12 : prDe % 100, 1);
    TCONF_CONTAS_ONLINEMGR conf;
    const int plano = conf.GetCodPlanoOnlineEmp(prEmpresa, TLancamentoCompensacaoGPSMGR::RefContabil(prDe));
    // The caller's list may already hold messages, so success is judged by whether it grew and not
    // by whether it is empty.
    const size_t errosAntes = prErros.Itens().size();
    m->ReContabiliza(inicio, inicio, plano, prEmpresa, &prErros);
    const int entradas = m->RecordCount();
    if (prErros.Itens().size() != errosAntes)
        return -1;
    // The old postings go with their links, in the transaction of the new ones.
    TListaScript script;
    // Has to come before the deletion of the links, because the subselect reads them to find the
    // old postings.
    script.Add("delete from QSUC_EMPRESAS_TLAN where BDCHAVE in (select tol.BDCHAVELAN from TOL_QRHF_EMP_TCOMPGP tol "
               "join QRHF_EMP_TCOMPGPS comp on (comp.BDCODEMP = tol.BDCODEMP and comp.BDCHAVE = tol.BDCHAVECOMP) where "
               "comp.BDCODEMP = ? and comp.BDREFCGPS >= ?)",
               {Variant(prEmpresa), Variant(prDe)});
    const auto intermediarios = m->GetScriptDeleteIntermediarios(inicio, inicio, plano, prEmpresa);
    // The hook ends its statement with ";", which is cut here along with trailing blanks, so it
    // joins the script in the same form as the statement above.
    for (const std::string &sql : *intermediarios)
        script.Add(sql.substr(0, sql.find_last_not_of("; ") + 1));
    m->FContabilizacao.Contabilizar(script);
    return entradas;
}

int EmpresaDaCompensacaoGPS(int prChave) {
    // Searches by the key alone, for callers that do not know the company yet.
    const TQueryResult r =
        ConexaoAtual()->Query("select first 1 BDCODEMP from QRHF_EMP_TCOMPGPS where BDCHAVE = ?", {Variant(prChave)});
    if (r.rows.empty())
        throw EDadosInvalidos("O lançamento de compensação " + S(prChave) + " não existe.");
    return r.rows[0][0].AsInteger();
}

std::pair<Currency, Currency> ContabilizacaoCompensacaoGPS(int prEmpresa, int prChave) {
    // Sums without a "group by" give exactly one row even when nothing matches, and coalesce makes
    // it 0 and 0, so rows[0] can be read without a test. An entry with no posting therefore
    // answers zeros and not an error.
    const TQueryResult r = ConexaoAtual()->Query(
        "select coalesce(sum(l.BDDEBITO), 0), coalesce(sum(l.BDCREDITO), 0) from QSUC_EMPRESAS_TLAN l join "
        "TOL_QRHF_EMP_TCOMPGP t on (t.BDCHAVELAN = l.BDCHAVE) where t.BDCODEMP = ?" +
            std::string(prChave ? " and t.BDCHAVECOMP = ?" : ""),
        prChave ? std::vector<Variant>{Variant(prEmpresa), Variant(prChave)}
                : std::vector<Variant>{Variant(prEmpresa)});
    return {r.rows[0][0].AsCurrency(), r.rows[0][1].AsCurrency()};
}

} // namespace folha
