// The totals of the payroll summary: the totals record each payroll row adds to the totals tree, the
// accounting summary's FGTS and worker-credit columns, the payment-month look-ups, the totals phase that
// lays the pay items out in two columns and writes the general totals of every group, the tax-summary
// accumulator and the text getters the layouts read.
#include "reports/uRelEspelhoResumoFolhaDBMGR.h"

#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uClassEmpFolha.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/ombrel/uUtil_RH.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace folha {

namespace uRelEspelhoResumoFolhaTotais {

// Turns payroll rows into the totals the summary layouts print. pIniciaTotais opens an empty
// totals tree; pTotalLinha then fills the shared record wTotResumo from the current row and ends
// by adding it to the tree. pCarregaTotais later walks the pay items in wClientAuxTotVerbas, reads
// the tree once per group, writes the general totals and the two-column pay-item sets, and
// releases the tree. The Get functions read those finished sets, so the steps have to run in that
// order.
constexpr VarType I = VarType::Integer, M = VarType::Money;

//! The amount columns of one worker class in the general totals, in their order.
const char *const ColunasClasse[] = {
    "PROVENTOS",     "DESCONTOS", "LIQUIDO",          "LIQUIDORES", "LIQUIDOTRANS", "BASEINSS",  "BASEINSS13",
    "BASEINSS13IND", "BASEIRRF",  "VALORIRRF",        "BASEGFIP8",  "VALORGFIP8",   "BASEGRRF8", "VALORGRRF8",
    "BASEPIS",       "VALORPIS",  "BASEVERDEAMARELO", "BASEGFIP2",  "VALORGFIP2",   "BASEGRRF2", "VALORGRRF2"};
const char *const ColunasGRRF8[] = {"BaseGRRF8MesAnt", "ValorGRRF8MesAnt", "BaseGRRF8Saldo",
                                    "ValorGRRF810",    "ValorGRRF840",     "ValorGRRF8Total"};
const char *const ColunasGRRF2[] = {"BaseGRRF2MesAnt", "ValorGRRF2MesAnt", "BaseGRRF2Saldo",
                                    "ValorGRRF210",    "ValorGRRF240",     "ValorGRRF2Total"};
const char *const ColunasContagem[] = {"ATIVOS",         "ADMITIDOS",  "DEMITIDOS", "TRANSFERIDOS", "SITACTRAB",
                                       "SITMATERNIDADE", "SITMILITAR", "SITDOENCA", "SITOUTRAS"};
const char *const ColunasCredito[] = {"BDVALCREDTRAB", "BDVALCREDTRABCONT", "BDVALCREDTRABRESC"};

// Builds the structure shared by the four general totals sets. Each field named in prIndice has to
// be among those added here, so an index with the taker or the cost centre needs prTomadorCC. The
// same field list serves as index and as master fields.
void DefineTotalGeral(TClientDataSet *c, bool prTomadorCC, bool prTipoTomador, const std::string &prIndice) {
    c->ClearFields();
    c->AddField("Codigo_Empresa", I);
    if (prTomadorCC) {
        c->AddField("Cod_Tomador", I);
        c->AddField("Codigo_CC", I);
    }
    if (prTipoTomador)
        c->AddField("TIPO_TOMADOR", I);
    // The class number is glued to the column name, giving PROVENTOS0, PROVENTOS1 and so on.
    // AddValores and GetDadoTotalGeral build the names the same way, so a change of pattern has to
    // be made in all three places.
    for (int k = 0; k < ClassesTotais; ++k) {
        c->AddField("QUANTIDADE" + std::to_string(k), I);
        for (const char *n : ColunasClasse)
            c->AddField(n + std::to_string(k), M);
    }
    for (const char *n : ColunasGRRF8)
        c->AddField(n, M);
    for (const char *n : ColunasContagem)
        c->AddField(n, I);
    for (const char *n : ColunasGRRF2)
        c->AddField(n, M);
    for (const char *n : ColunasCredito)
        c->AddField(n, M);
    c->ClearIndexes();
    c->AddIndex("iVerba", prIndice);
    c->SetIndexName("iVerba");
    c->SetMasterFields(prIndice);
    c->CreateDataSet();
}

// A null field counts as zero, which lets the sums below start on a freshly appended row.
Currency Dinheiro(const Variant &v) { return v.IsNull() ? Currency() : v.AsCurrency(); }
// Text that does not parse as a number gives the caller's default. Most month comparisons here
// pass 0, so an unreadable month falls before any cut-off month.
int RefInt(const std::string &s, int padrao) {
    int64_t v = 0;
    return TextToInt64(Trim(s), v) ? int(v) : padrao;
}
//! An amount as the layouts print it: thousands dot, decimal comma ("1.234,56").
std::string Mascara(Currency v, int casas) {
    // Rounding comes before the text is made, and halves move away from zero on both sides: 2.345
    // becomes 2.35 and -2.345 becomes -2.35.
    const Currency r = RoundTo(v, casas, RoundingMode::HalfAwayFromZero);
    std::string t = r.ToString(casas);
    // The sign is taken off before the dots go in, because the loop counts characters. With the
    // sign left on, -123456 would come out as "-.123.456".
    const bool negativo = !t.empty() && t[0] == '-';
    if (negativo)
        t.erase(0, 1);
    const size_t ponto = t.find('.');
    std::string inteira = t.substr(0, ponto), resto = ponto == std::string::npos ? "" : "," + t.substr(ponto + 1);
    // Dots go in from the right, so the positions still to be visited do not shift: "1234567"
    // becomes "1234.567" and then "1.234.567". Three digits or fewer skip the loop.
    for (int i = int(inteira.size()) - 3; i > 0; i -= 3)
        inteira.insert(size_t(i), ".");
    return (negativo ? "-" : "") + inteira + resto;
}
// Adds to a column of the current row, so the caller must have the row in Append or Edit and must
// post it afterwards.
void Soma(TDAOFactory *c, const std::string &n, Currency v) {
    c->FieldByName(n) = Variant(Dinheiro(c->FieldByName(n).Value()) + v);
}
void SomaInt(TDAOFactory *c, const std::string &n, int v) {
    const Variant a = c->FieldByName(n).Value();
    c->FieldByName(n) = Variant((a.IsNull() ? 0 : a.AsInteger()) + v);
}

//! Class digit of the accounting columns: 2 -> 1, 3 -> 2, 5 -> 3, others 0.
int DigitoContab(int prGrupoClasse) {
    switch (prGrupoClasse) {
    case 2:
        return 1;
    case 3:
        return 2;
    case 5:
        return 3;
    default:
        return 0;
    }
}

//! One pay item placed in a half of a two-column totals row.
struct Meia {
    Variant tipoRef, refHoras, codigo, descRed, desc, tipoCod, classif;
    // Both start at zero, so the first item of a merged code can be added in the same way as the
    // later ones.
    Currency referencia, valor;
};
//! A row of a pay-item totals set: the group's identity and the two halves.
struct LinhaTot {
    Variant nomeEmpresa, codEmpresa, descCC, codCC, codTomador, descTomador;
    int temGPS = 0;
    // An empty half means that the row has no item on that side. The writer then sets xbdpro or
    // xbddes to 0 and leaves the fields of that half alone.
    std::optional<Meia> provento, desconto;
};
//! The rows of one group, with the next free row of each side and, when items of one code merge, the row of
//! each code: placing an item is a look-up, not a walk over the group's rows.
struct GrupoTot {
    std::vector<LinhaTot> linhas;
    // The two sides fill independently, and the further of the two counters equals the number of
    // rows. That is why a new item lands either in an existing row or exactly one past the end.
    size_t livreProv = 0, livreDesc = 0;
    // The key is the item code with its side, true for an earning. A code seen both as earning and
    // as deduction therefore keeps two separate slots.
    std::map<std::pair<int, bool>, size_t> linhaDaVerba;
};

} // namespace uRelEspelhoResumoFolhaTotais

using namespace uRelEspelhoResumoFolhaTotais;

// --- general totals data sets -------------------------------------------------------------------------

void TRelEspelhoResumoFolhaMgr::pCriaCampoTotalGeral() {
    // wCodTomador and wCodigo_CC are joined to the index text with no separator between them, so
    // each has to bring its own semicolon when it is not blank.
    if (FTotalGeral)
        DefineTotalGeral(FTotalGeral, true, false, "Codigo_Empresa;" + wCodTomador + wCodigo_CC);
}
void TRelEspelhoResumoFolhaMgr::pCriaCampoTotalGeralTomador() {
    if (FTotalGeralTomador)
        DefineTotalGeral(FTotalGeralTomador, true, true, "Codigo_Empresa;" + wCodTomador);
}
void TRelEspelhoResumoFolhaMgr::pCriaCampoTotalGeralEmpresa() {
    if (FTotalGeralEmpresa)
        DefineTotalGeral(FTotalGeralEmpresa, true, false, "Codigo_Empresa");
}
// Has no taker or cost-centre fields: there is one row per company, and code that fills it may set
// Codigo_Empresa but not Cod_Tomador or Codigo_CC.
void TRelEspelhoResumoFolhaMgr::pCriaCampoTotalGeral150() {
    if (FTotalGeral150)
        DefineTotalGeral(FTotalGeral150, false, false, "Codigo_Empresa");
}

void TRelEspelhoResumoFolhaMgr::pCriaCampoTotalGeralContab() {
    if (!FTotalGeralContab)
        return;
    TClientDataSet *c = FTotalGeralContab;
    c->ClearFields();
    for (const char *n : {"Codigo_Empresa", "Cod_Tomador", "Codigo_CC"})
        c->AddField(n, I);
    // Names here end in the class digit followed by the block number t: VALORGRRF8 of class 1 in
    // block 2 is VALORGRRF812. The guide columns have no class digit, so ValorGRRF810 in block 2
    // is ValorGRRF8102.
    for (int t = 1; t <= 5; ++t) {
        const std::string ts = std::to_string(t);
        for (int k = 0; k <= 3; ++k)
            for (const char *n : ColunasClasse)
                c->AddField(n + std::to_string(k) + ts, M);
        for (const char *n : ColunasGRRF8)
            c->AddField(n + ts, M);
        for (const char *n : ColunasGRRF2)
            c->AddField(n + ts, M);
        c->AddField("ValorCredTrab_Col" + ts, M);
        c->AddField("ValorCredTrab_Aut" + ts, M);
    }
    // The guide's FGTS per class: of the month (2) and of the 13th salary (5), and of the SEFIP (1).
    for (int k = 0; k <= 3; ++k)
        for (const char *n : {"BASEGRRF8", "VALORGRRF8"})
            for (int t : {2, 5})
                if (c->FindField(n + std::to_string(k) + std::to_string(t)) < 0)
                    c->AddField(n + std::to_string(k) + std::to_string(t), M);
    // The look-up keeps a name that is already defined from being added a second time.
    for (int k = 0; k <= 3; ++k)
        for (const char *n : {"BASEGFIP8", "VALORGFIP8"})
            if (c->FindField(n + std::to_string(k) + "1") < 0)
                c->AddField(n + std::to_string(k) + "1", M);
    for (const char *n : {"ValorCredTrab_Col1", "ValorCredTrab_Aut1", "ValorCredTrab_Col2", "ValorCredTrab_Aut2",
                          "ValorCredTrab_Col3", "ValorCredTrab_Aut3"})
        if (c->FindField(n) < 0)
            c->AddField(n, M);
    const std::string indice = "Codigo_Empresa;" + wCodTomador + wCodigo_CC;
    c->ClearIndexes();
    c->AddIndex("iVerba", indice);
    c->SetIndexName("iVerba");
    c->SetMasterFields(indice);
    c->CreateDataSet();
}

// --- the walk's share ------------------------------------------------------------------------------------

void TRelEspelhoResumoFolhaMgr::pIniciaTotais() {
    // Has to run before the rows are walked, since the row methods use wTotResumo without testing
    // it and pCarregaTotais releases it at the end. Clearing wLEmpCol lets each worker enter the
    // accounting FGTS again in the new run.
    wTotResumo = std::make_unique<TTotGeralEmp>();
    wListaFormaPag.clear();
    wLEmpCol.clear();
    wComplADCGeradoS2299 = wComplADCGeradoS1200 = wComplMotRescGRRF = false;
    wSalarioMinimo = Currency();
    pCriaCampoTotalGeralContab();
}

// Sets the row's amount instead of adding to it; the summing belongs to the tree. Category 721
// gets its own field because the totals keep it in a separate column, BDVALCREDTRABCONT.
void TRelEspelhoResumoFolhaMgr::ValidaCategoriaColaborador() {
    const Currency v = Dinheiro(V("DESCONTOS_FOLHA"));
    if (V("BDCATEGORIAESOCIAL").AsInteger() == 721)
        wTotResumo->wValorCreditoTrabalhadorCont = v;
    else
        wTotResumo->wValorCreditoTrabalhador = v;
}

// Handles a row whose classification, taken at level 4, is a worker-credit item. Other rows leave
// without touching the record.
void TRelEspelhoResumoFolhaMgr::pCreditoTrabalhadorLinha() {
    const Variant cls = V("CLASSIFICA_VERBA");
    if (!fVerbaCreditoTrabalhador(ClaVerNivel(cls.IsNull() ? "" : cls.AsString(), 4)))
        return;
    const Variant resc = V("RESCISAO_COLABORADOR");
    const int presumida = V("BDGRRFPRES").AsInteger();
    // The deduction goes to the termination total when the worker has a termination date, the
    // monthly-guide flag is off and BDGRRFPRES is neither 0 nor -1. A dated termination with
    // BDGRRFPRES 1 goes there; the same row with 0 is treated as a monthly deduction. The null
    // test stands first so that the date is not read from a null value.
    if (resc.IsNull() || resc.AsDateTime().IsNull() || V("BDCREDTRABGUIAMENSAL").AsBoolean() || presumida == 0 ||
        presumida == -1)
        ValidaCategoriaColaborador();
    else
        wTotResumo->wTotCredTrabResc = Dinheiro(V("DESCONTOS_FOLHA"));
}

void TRelEspelhoResumoFolhaMgr::pContaColaborador(const std::string &prReferenciaAux) {
    // Writes the month of a date as 18 digits with leading zeros, because the reference it is
    // compared with is text: 202403 becomes "000000000000202403".
    auto mesDe = [](const Variant &v) {
        char t[32];
        std::snprintf(t, sizeof t, "%018d", v.AsDateTime().Referencia());
        return std::string(t);
    };
    // Counts on every call, so the caller has to call once per calculation and not once per pay
    // item.
    wTotResumo->wAtivos += 1;
    // A calculation without a service reference (an employee's month: all zeros) is of the payroll's own
    // month: the admission and the termination are compared with that month then.
    std::string mes = prReferenciaAux;
    // An empty text passes this test too, and so also falls back to the month of the payroll.
    if (mes.find_first_not_of('0') == std::string::npos) {
        char t[32];
        std::snprintf(t, sizeof t, "%018d", V("REFERENCIA_FOLHA").AsInteger());
        mes = t;
    }
    const Variant adm = V("ADMISSAO_COLABORADOR");
    wDtAux = adm.IsNull() ? TDateTime() : adm.AsDateTime();
    if (!wDtAux.IsNull() && mesDe(adm) == mes)
        wTotResumo->wAdmitidos += 1;
    const Variant resc = V("RESCISAO_COLABORADOR");
    wDtAux = resc.IsNull() ? TDateTime() : resc.AsDateTime();
    if (!wDtAux.IsNull() && mesDe(resc) == mes) {
        // Termination type 1 is a transfer, the same reading that pTotalLinha uses for
        // wTransferencia. It is counted apart so that it does not inflate the dismissals.
        if (V("TIPO_RESCISAO").AsInteger() == 1)
            wTotResumo->wTransferidos += 1;
        else
            wTotResumo->wDemitidos += 1;
    }
}

void TRelEspelhoResumoFolhaMgr::pContaSituacao(int prGrupoSit) {
    // The remainder folds codes from 128 upwards onto the base groups: 130 gives 2 and is counted
    // in wSitAcTrab, while 128 gives 0 and is counted in wSitMaternidade. A group not listed below
    // falls into wSitOutras.
    const int g = prGrupoSit % 128;
    TTotGeralEmp &r = *wTotResumo;
    if (g == 0 || g == 4)
        r.wSitMaternidade += 1;
    else if (g == 1 || g == 6 || g == 8)
        r.wSitDoenca += 1;
    else if (g == 2 || g == 5)
        r.wSitAcTrab += 1;
    else if (g == 3)
        r.wSitMilitar += 1;
    else
        r.wSitOutras += 1;
}

// Looks up once per company how it pays and keeps the answer in wListaFormaPag. The entry is made
// before the query, so a company with no row keeps the default values and is not queried again.
const TRelEspelhoResumoFolhaMgr::TObjTipoPagCalc &TRelEspelhoResumoFolhaMgr::getObjFormaPagEmp(int prEmpresa) {
    const std::string chave = std::to_string(prEmpresa);
    if (auto it = wListaFormaPag.find(chave); it != wListaFormaPag.end())
        return it->second;
    TObjTipoPagCalc &o = wListaFormaPag[chave];
    o.wEmpresa = prEmpresa;
    std::unique_ptr<TSQLMGR> q(new TSQLMGR(nullptr));
    q->SetCompentencia(RefInt(fRef, 0));
    q->CommandText("select x.bdpagempcontr,x.bdpagemp from VW_QRHF_EMPRESAS_REF_ATUAL x where bdcodemp = " + chave);
    if (!q->IsEmpty()) {
        // Code 1 means paid in the month of the payroll itself; any other value is read as paid in
        // a later month.
        auto forma = [](const TField &f) { return f.AsInteger() == 1 ? TEmpPag::epCompetencia : TEmpPag::epPosterior; };
        o.wTipoPag = forma(q->FieldByName("bdpagemp"));
        o.wTipoPagPro = forma(q->FieldByName("bdpagempcontr"));
    }
    return o;
}

const TRelEspelhoResumoFolhaMgr::TObjTipoPagCalc &TRelEspelhoResumoFolhaMgr::getObjFormaPagRes(int prEmpresa,
                                                                                               int prColaborador) {
    // Company entries share this map. The dot keeps the keys apart: company 12 is "12", and worker
    // 345 of that company is "12.345".
    const std::string chave = std::to_string(prEmpresa) + "." + std::to_string(prColaborador);
    if (auto it = wListaFormaPag.find(chave); it != wListaFormaPag.end())
        return it->second;
    TObjTipoPagCalc &o = wListaFormaPag[chave];
    o.wEmpresa = prEmpresa;
    std::unique_ptr<TSQLMGR> q(new TSQLMGR(nullptr));
    q->SetCompentencia(RefInt(fRef, 0));
    q->CommandText("select * from QRH_EMP_TRESCISAO x where bdcodemp = " + std::to_string(prEmpresa) +
                   " and bdcodcol = " + std::to_string(prColaborador));
    if (!q->IsEmpty()) {
        const Variant pag = q->FieldByName("BDDATAPAGRESCISAO").Value();
        // A termination paid in the payroll's month or earlier counts as paid in that month. Both
        // fields are set, so the answer is the same whichever worker class GetPagoMesAtual asks
        // about. With no date, or a later one, the defaults stand.
        if (!pag.IsNull() && pag.AsDateTime().Referencia() <= RefInt(fRef, 0))
            o.wTipoPag = o.wTipoPagPro = TEmpPag::epCompetencia;
    }
    return o;
}

// Works on the current record, so wRescisao, wEmpresa, wColaborador and wClasseCol must already
// hold the row's values. Class 2 reads the separate payment form wTipoPagPro.
bool TRelEspelhoResumoFolhaMgr::GetPagoMesAtual() {
    const TTotGeralEmp &r = *wTotResumo;
    const TObjTipoPagCalc &o =
        r.wRescisao ? getObjFormaPagRes(r.wEmpresa, r.wColaborador) : getObjFormaPagEmp(r.wEmpresa);
    return (r.wClasseCol == 2 ? o.wTipoPagPro : o.wTipoPag) == TEmpPag::epCompetencia;
}

// Finds the wage in force by taking the newest entry not later than the month asked for: with
// entries for 202301 and 202401, month 202403 gets the one of 202401. Without an entry the result
// is zero. Each call runs a query.
Currency TRelEspelhoResumoFolhaMgr::SalarioMinimo(int prReferencia) {
    std::unique_ptr<TSQLMGR> q(new TSQLMGR(nullptr));
    q->SetCompentencia(prReferencia);
    q->CommandText("select bdrefsm, bdSalMin from QRHF_TABELAS_TSALMIN where bdrefsm <= " +
                   std::to_string(prReferencia) + " order by bdrefsm DESC ");
    return q->IsEmpty() ? Currency() : Dinheiro(q->FieldByName("BDSALMIN").Value());
}

// Fills the shared record from one row and hands it to the tree. Later steps read earlier ones:
// the payment date needs company, worker, class and termination flag; the guide and FGTS branches
// need the complement flags; and the Verde Amarelo split needs the INSS bases.
void TRelEspelhoResumoFolhaMgr::pTotalLinha() {
    TTotGeralEmp &r = *wTotResumo;
    const int tipo = Tipo();
    auto C = [&](const char *n) { return Dinheiro(V(n)); };
    auto data = [&](const char *n) {
        const Variant v = V(n);
        return v.IsNull() ? TDateTime() : v.AsDateTime();
    };
    const Variant resc = V("Rescisao_Colaborador");
    const bool temRescisao = !resc.IsNull() && !resc.AsDateTime().IsNull();
    // The record is reused from row to row, so a termination found on the previous row has to be
    // cleared first.
    r.wRescisao = r.wTransferencia = false;
    r.wPagamento = data("Data_Pag_IR");
    r.wPagamentoAd = data("Data_Pag_IR_Ad");
    r.wPagamentoFer = data("Data_Pag_IR_Fer");
    r.wTipoCalc = fTipoFolha;
    r.wReferencia = RefInt(tipo == 7 || tipo == 18 ? RefPagamentoOuCompetencia() : fRef, 0);
    r.wClasseCol = V("Grupo_Classe").AsInteger();
    // The termination date counts for a termination preview and for calculation types 1, 7 and 18.
    // Under other types a dated termination leaves both flags false. Type 1 of Tipo_Rescisao marks
    // a transfer, which is not treated as a termination.
    if ((FPreviaResc || tipo == 1 || tipo == 7 || tipo == 18) && temRescisao) {
        r.wRescisao = V("Tipo_Rescisao").AsInteger() != 1;
        r.wTransferencia = !r.wRescisao;
    }
    r.wCompetenciaCalculo = V("REFERENCIA_FOLHA").AsInteger();
    r.wEmpresa = V("Codigo_Empresa").AsInteger();
    r.wFilial = V("Codigo_Filial").AsInteger();
    r.wCentroCusto = V("Codigo_CC").AsInteger();
    r.wColaborador = V("Codigo_Colaborador").AsInteger();
    r.wCodServico = V("Codigo_Filial").AsString() + "." + V("ReferenciaAux").AsString();
    r.wCodContTI = V("BDCODCONTTI").AsInteger();
    r.wTomador = V("Cod_Tomador").AsInteger();
    r.wTipoTomador = V("TIPO_TOMADOR").AsInteger();
    r.wTipoCol = V("Colaborador").AsInteger();
    // A row without a tax payment date gets the last day of a month. Under types 1 and 5 that is
    // the reference month when the company pays in it, otherwise the next: reference 202401 paid
    // later gives 29 February 2024. Other types use the reference month.
    if (r.wPagamento.IsNull()) {
        if (tipo == 1 || tipo == 5)
            r.wPagamento =
                TDateTime_JOV::GetDataUltimoDia(GetPagoMesAtual() ? r.wReferencia : IncReferencia(r.wReferencia, 1));
        else
            r.wPagamento = TDateTime_JOV::GetDataUltimoDia(r.wReferencia);
    }
    const int tipoCod = V("BDTIPOCODVER").AsInteger();
    const bool provento = tipoCod == 0, desconto = tipoCod == 1;
    if (provento)
        r.wProventos = C("Proventos_Folha");
    if (desconto)
        r.wDescontos = C("Descontos_Folha");
    const int categoria = V("BDCATEGORIAESOCIAL").AsInteger();
    if (categoria != 731 && categoria != 734) {
        r.wBaseINSS = C("Inss_Folha") + C("Base_Inss_Ferias") - C("BDSALFAMFNGPS");
        r.wBaseINSS13 = C("BINSS_13") - C("BDSALFAM13GPS");
    }
    r.wBaseIRRF = C("IRRF_Folha") + C("BIRRF_13");
    // Each part is reduced on its own, and only when it has a base to reduce. With IRRF_Folha
    // 3000, Base_Ir_MultVinc 500 and BIRRF_13 zero, the result is 2500 and Base_Ir13_MultVinc is
    // ignored.
    if (tipo == 1) {
        if (C("IRRF_Folha") > Currency())
            r.wBaseIRRF -= C("Base_Ir_MultVinc");
        if (C("BIRRF_13") > Currency())
            r.wBaseIRRF -= C("Base_Ir13_MultVinc");
    }
    // The guide amounts are filled in some branches below and not in others. Without this reset, a
    // row that takes none of them would add the previous row's guide to the tree again.
    r.wBaseGRRF8MesAnt = r.wValorGRRF8MesAnt = r.wBaseGRRF8Saldo = r.wValorFGTSIndMes = r.wValorGRRF810 =
        r.wValorGRRF840 = r.wValorGRRF8Total = Currency();
    r.wBaseGRRF2MesAnt = r.wValorGRRF2MesAnt = r.wBaseGRRF2Saldo = r.wValorGRRF210 = r.wValorGRRF240 =
        r.wValorGRRF2Total = r.wValorGRRFMesPost = Currency();
    // The complement flags have to be settled here, before the guide branch and the FGTS split,
    // which both choose their case from them.
    pComplADC(wComplADCGeradoS2299, wComplADCGeradoS1200);
    wComplMotRescGRRF = fComplMotRescGRRF();
    const bool doisPorCento = categoria == 103 || categoria == 107 || categoria == 108;
    // From month 201510 on, FPAS code 868 skips both the guide and the FGTS split below; in 201509
    // it is still handled like the others.
    const bool corteDomestico = V("BDCODFPAS").AsInteger() == 868 && RefInt(fRef, 0) >= 201510;
    const bool temGRRF = V("BDTEMGRRF").AsInteger() == 1;
    // The termination guide: at 2 % for the apprentices and Verde Amarelo contracts, at 8 % for the others.
    auto guia = [&](Currency total) {
        // One family of columns is filled and the other keeps the zeros set above, so a worker
        // appears in the 2 % or in the 8 % guide but not in both.
        if (doisPorCento) {
            r.wBaseGRRF2MesAnt = C("BFGTS_MesAnt");
            r.wValorGRRF2MesAnt = C("FGTS_MesAnt");
            r.wBaseGRRF2Saldo = C("SaldoMultaResc");
            r.wValorGRRF240 = C("Multa40");
            r.wValorGRRF210 = C("Mulat10");
            r.wValorGRRF2Total = total;
        } else {
            r.wBaseGRRF8MesAnt = C("BFGTS_MesAnt");
            r.wValorGRRF8MesAnt = C("FGTS_MesAnt");
            // Types 7 and 18 take the fine balance from SaldoMultaRescTotal; the others take it
            // from SaldoMultaResc.
            r.wBaseGRRF8Saldo = C(tipo == 7 || tipo == 18 ? "SaldoMultaRescTotal" : "SaldoMultaResc");
            r.wValorGRRF840 = C("Multa40");
            r.wValorGRRF810 = C("Mulat10");
            r.wValorGRRF8Total = total;
        }
        FTotalGRRF = total;
    };
    // With a guide and no S1200 complement the whole guide is taken over. Otherwise just
    // FGTS_MesPost is kept, unless an S1200 complement comes with a termination reason for the
    // guide. The guide total is then the two fines alone: Multa40 of 400 and Mulat10 of 100 give
    // 500.
    if (!corteDomestico) {
        if (temGRRF && !wComplADCGeradoS1200) {
            guia(C("TotalGRRF"));
            r.wValorFGTSIndMes = C("Fgts_Ind_Mes");
            r.wValorGRRFMesPost = Currency();
            r.wPercMulta40 = C("PercMulta40");
            r.wPercMulta10 = C("PercMulta10");
        } else {
            r.wValorFGTSIndMes = r.wPercMulta40 = r.wPercMulta10 = Currency();
            r.wValorGRRFMesPost = C("FGTS_MesPost");
            if (wComplADCGeradoS1200 && wComplMotRescGRRF)
                guia(C("Multa40") + C("Mulat10"));
        }
    }
    pFGTSContab();
    r.wValorIRRF = r.wValorIRAd = r.wValorIRFer = r.wValorISS = Currency();
    const Variant clsV = V("CLASSIFICA_VERBA");
    const std::string cls = clsV.IsNull() ? "" : clsV.AsString();
    const Currency valorItem = provento ? C("Proventos_Folha") : desconto ? C("Descontos_Folha") : Currency();
    if (cls.compare(0, 7, "9.010.1") == 0) {
        const std::string n9 = cls.substr(0, 9);
        (n9 == "9.010.1.8"                        ? r.wValorIRAd
         : n9 == "9.010.1.2" || n9 == "9.010.1.1" ? r.wValorIRFer
                                                  : r.wValorIRRF) = valorItem;
    } else if (cls.compare(0, 9, "9.010.2.0") == 0)
        r.wValorISS = valorItem;
    // PIS: the company's rate from the tax data the host handed over.
    const int emp = r.wEmpresa;
    bool temEmp = false;
    // The cursor stays on the last company used, so consecutive rows of the same company need no
    // new search.
    if (FDadosImpEmp && !FDadosImpEmp->Eof() && FDadosImpEmp->FieldByName("bdCODEMP").AsInteger() != emp)
        FDadosImpEmp->SearchKey("bdCODEMP", {Variant(emp)});
    // The company is compared again after the search, because a miss may leave the cursor on
    // another company whose rate must not be applied.
    if (FDadosImpEmp && !FDadosImpEmp->Eof())
        temEmp = FDadosImpEmp->FieldByName("bdCODEMP").AsInteger() == emp;
    r.wPercPis = temEmp ? Dinheiro(FDadosImpEmp->FieldByName("BDPERCPIS").Value()) : Currency();
    const bool pisDaFolha = tipo == 1 || tipo == 4 || tipo == 5 || tipo == 7;
    // There is no PIS base without the company's tax data or a positive rate. Outside types 1, 4,
    // 5 and 7 the pay item must also be marked with PISVER.
    if (!temEmp || r.wPercPis <= Currency() || (!V("PISVER").AsBoolean() && !pisDaFolha))
        r.wBasePIS = Currency();
    else if (pisDaFolha && !FPreviaResc) {
        // The month and the 13th salary are floored separately, so a negative part does not eat
        // the other: a month of -100 with a 13th of 300 gives 300.
        const Currency mes = C("bdbasepis") + C("bdbasepisfe"), dec = C("bdbasepis13");
        r.wBasePIS = (mes > Currency() ? mes : Currency()) + (dec > Currency() ? dec : Currency());
    } else
        r.wBasePIS = provento ? C("Proventos_Folha") : desconto ? -C("Descontos_Folha") : Currency();
    r.wValorPis = r.wBaseGFIP = r.wValorGFIP = r.wBaseGRRF = r.wValorGRRF = Currency();
    r.wCategoriaeSocial = categoria;
    if (!corteDomestico) {
        const Currency B = C("Base_Fgts") + C("BFGTS_13") + C("Base_Fgts_Ferias");
        const Currency Vf = C("FGTS_Folha") + C("VFGTS13") + C("Valor_Fgts_Ferias");
        auto positivo = [](Currency c) { return c < Currency() ? Currency() : c; };
        // Splits the worker's FGTS between the guide and the SEFIP. With a total base of 2000 and
        // Base_Fgts_Sefip of 1500, the guide gets 500 and the SEFIP 1500. The difference is
        // floored at zero, so a SEFIP part larger than the total does not make the guide negative.
        if ((temGRRF && !wComplADCGeradoS1200) || (!temGRRF && wComplADCGeradoS2299)) {
            Currency &baseGRRF = doisPorCento ? r.wBaseGRRF2 : r.wBaseGRRF;
            Currency &valorGRRF = doisPorCento ? r.wValorGRRF2 : r.wValorGRRF;
            baseGRRF = positivo(B - C("Base_Fgts_Sefip"));
            valorGRRF = positivo(Vf - C("FGTS_GRRF_Sefip"));
            (doisPorCento ? r.wBaseGFIP2 : r.wBaseGFIP) = C("Base_Fgts_Sefip");
            (doisPorCento ? r.wValorGFIP2 : r.wValorGFIP) = C("FGTS_GRRF_Sefip");
            // Without a guide of its own, a worker with an S2299 complement has the remainder just
            // computed used as the guide total.
            if (!temGRRF && wComplADCGeradoS2299) {
                FTotalGRRF = valorGRRF;
                (doisPorCento ? r.wValorGRRF2Total : r.wValorGRRF8Total) += FTotalGRRF;
            }
        } else {
            (doisPorCento ? r.wBaseGFIP2 : r.wBaseGFIP) = B;
            (doisPorCento ? r.wValorGFIP2 : r.wValorGFIP) = Vf;
            if (wComplADCGeradoS1200 && wComplMotRescGRRF)
                r.wBaseGRRF2 = r.wValorGRRF2 = r.wBaseGRRF = r.wValorGRRF = Currency();
        }
    }
    if (categoria == 107 || categoria == 108) {
        wSalarioMinimo = SalarioMinimo(r.wReferencia);
        // The Verde Amarelo base is capped at one and a half minimum wages. With a wage of 1000
        // the cap is 1500: a total of 2000 splits into 1500 and 500, while a total of 1200 stays
        // whole and leaves an INSS base of zero. With no wage found the cap is zero and everything
        // remains in the INSS base.
        const Currency teto = wSalarioMinimo * 15 / 10, total = r.wBaseINSS + r.wBaseINSS13;
        r.wBaseVerdeAmarelo = teto < total ? teto : total;
        r.wBaseINSS = total - r.wBaseVerdeAmarelo;
        // The 13th salary is already inside the total that was split, so keeping it here would
        // count it twice.
        r.wBaseINSS13 = Currency();
    }
    // Has to stay last: the tree takes the record as it stands at this moment.
    r.pAdd();
}

// Adds a worker's FGTS to the row of its group in the accounting set. It runs for the normal
// payroll with the accounting summary switched on and does nothing otherwise.
void TRelEspelhoResumoFolhaMgr::pFGTSContab() {
    if (!FResumoContabil || fTipoFolha != TTipoComboCalc::ccFolhaNormal || !FTotalGeralContab)
        return;
    // pTotalLinha calls this for each row it handles, while the FGTS amounts belong to the worker.
    // The first row of a company and worker pair is counted and the later ones leave here.
    if (!wLEmpCol.insert(V("Codigo_Empresa").AsString() + "_" + V("Codigo_Colaborador").AsString()).second)
        return;
    TClientDataSet *c = FTotalGeralContab;
    // The key has to list the same fields, in the same order, as the index made in
    // pCriaCampoTotalGeralContab: the company, then the taker for fEmissao 1 and 2, then the cost
    // centre for 2.
    std::vector<Variant> chave{V("Codigo_Empresa")};
    if (fEmissao == 1 || fEmissao == 2)
        chave.push_back(V("Cod_Tomador"));
    if (fEmissao == 2)
        chave.push_back(V("Codigo_CC"));
    if (c->FindKey(chave))
        c->Edit();
    else {
        c->Append();
        c->FieldByName("Codigo_Empresa") = V("Codigo_Empresa");
        c->FieldByName("Cod_Tomador") = V("Cod_Tomador");
        c->FieldByName("Codigo_CC") = V("Codigo_CC");
    }
    // The cut-off skips the sums and not the Post below, so the group still gets its row.
    if (!(V("BDCODFPAS").AsInteger() == 868 && RefInt(fRef, 0) >= 201510)) {
        auto C = [&](const char *n) { return Dinheiro(V(n)); };
        auto L = [&](const std::string &n) { return Dinheiro(c->FieldByName(n).Value()); };
        const std::string k = std::to_string(DigitoContab(V("Grupo_Classe").AsInteger()));
        const bool antes2020 = RefInt(fRef, 0) < 202001;
        if (V("BDTEMGRRF").AsInteger() == 1) {
            Soma(c, "BaseGRRF8MesAnt2", C("BFGTS_MesAnt"));
            Soma(c, "ValorGRRF8MesAnt2", C("FGTS_MesAnt"));
            Soma(c, "BaseGRRF8Saldo2", C("SaldoMultaResc"));
            // The columns added here end in the class digit and then the block: for class digit 1
            // this is VALORGRRF812.
            Soma(c, "VALORGRRF8" + k + "2", C("FGTS_Folha") + C("Valor_Fgts_Ferias"));
            // Read back after this worker was added, so it covers all the workers of the group so
            // far. The loop visits digits 0 to 3, the full range DigitoContab can return.
            Currency s2 = L("BaseGRRF8Saldo2");
            for (const char *d : {"0", "1", "2", "3"})
                s2 += L(std::string("VALORGRRF8") + d + "2");
            // The 10 % fine of the guide ended in 2020; the other is worked on the running sums, each worker's
            // share at the rate of the termination (40 %, 20 % by agreement, CLT art. 484-A), cut to the cent.
            if (antes2020)
                c->FieldByName("ValorGRRF8102") = Variant(s2 / 10);
            const Currency multa = C("PercMulta40") / 100;
            // This one is added per worker, because the rate can differ between workers and each
            // share is cut on its own. A balance of 1000 with a month's FGTS of 80 at 40 % adds
            // 432.00.
            Soma(c, "ValorGRRF8402",
                 Corta((C("SaldoMultaResc") + C("FGTS_Folha") + C("Valor_Fgts_Ferias")) * multa, 2));
            // The balance is the base of the fines and is not itself paid in the guide, so it is
            // taken out again. For the worker above, before 202001: 108 + 432 + 1080 - 1000 = 620,
            // which is the two fines plus the 80 of the month.
            c->FieldByName("ValorGRRF8Total2") =
                Variant(L("ValorGRRF8102") + L("ValorGRRF8402") + s2 - L("BaseGRRF8Saldo2"));
            Soma(c, "BASEGRRF8" + k + "2", C("Base_Fgts") + C("Base_Fgts_Ferias"));
            // The 13th salary has its own block 5 with the same fines. No balance enters it, since
            // block 2 already carries the balance; the total is therefore the fines plus the
            // deposits.
            Soma(c, "VALORGRRF8" + k + "5", C("VFGTS13"));
            Soma(c, "BASEGRRF8" + k + "5", C("BFGTS_13"));
            Currency s5;
            for (const char *d : {"0", "1", "2", "3"})
                s5 += L(std::string("VALORGRRF8") + d + "5");
            if (antes2020)
                c->FieldByName("ValorGRRF8105") = Variant(s5 / 10);
            Soma(c, "ValorGRRF8405", Corta(C("VFGTS13") * multa, 2));
            c->FieldByName("ValorGRRF8Total5") = Variant(L("ValorGRRF8105") + L("ValorGRRF8405") + s5);
        } else {
            // Without a guide the deposit goes to the SEFIP block, where the month, the 13th
            // salary and the vacation share one column per class.
            Soma(c, "VALORGFIP8" + k + "1", C("FGTS_Folha") + C("VFGTS13") + C("Valor_Fgts_Ferias"));
            Soma(c, "BASEGFIP8" + k + "1", C("Base_Fgts") + C("BFGTS_13") + C("Base_Fgts_Ferias"));
        }
        const std::string quem = V("BDCATEGORIAESOCIAL").AsInteger() == 721 ? "Aut" : "Col";
        const Variant resc = V("RESCISAO_COLABORADOR");
        const bool semRescisao = resc.IsNull() || resc.AsDateTime().IsNull();
        // BDCREDTRABCONTAB goes to column 1 for a worker without a termination date and to column
        // 2 otherwise. BDCREDTRABFERIAS goes to column 3 in both cases.
        Soma(c, "ValorCredTrab_" + quem + (semRescisao ? "1" : "2"), C("BDCREDTRABCONTAB"));
        Soma(c, "ValorCredTrab_" + quem + "3", C("BDCREDTRABFERIAS"));
    }
    c->Post();
}

// --- group tests and row fillers -------------------------------------------------------------------------

namespace uRelEspelhoResumoFolhaTotais {
bool Iguais(TClientDataSet *a, TClientDataSet *b, const std::string &n) {
    return a->ValorOuNulo(n).AsInteger() == b->ValorOuNulo(n).AsInteger();
}
} // namespace uRelEspelhoResumoFolhaTotais

// Tells whether the current row of FTotalVerba belongs to the group of the current pay item. The
// company is compared in every mode, the taker when fEmissao is above 0, and the cost centre when
// it is 2. wCodigo_CC is an index fragment, so its semicolon has to go before it can name a field.
bool TRelEspelhoResumoFolhaMgr::fTotAtu() {
    TClientDataSet *w = wClientAuxTotVerbas, *t = FTotalVerba;
    return Iguais(t, w, "Codigo_Empresa") && (fEmissao != 2 || Iguais(t, w, CampoSemPontoVirgula(wCodigo_CC))) &&
           (fEmissao <= 0 || Iguais(t, w, "Cod_Tomador"));
}
bool TRelEspelhoResumoFolhaMgr::fTotEmpAtu() {
    TClientDataSet *w = wClientAuxTotVerbas, *t = FTotalVerbaEmpresa;
    if (!Iguais(t, w, "Codigo_Empresa"))
        return false;
    // The company set is grouped by company alone, except in the accounting summary, where it
    // follows the full group. pCarregaTotais builds the keys of gruposEmp by the same rule, and
    // the two have to stay in step.
    return !FResumoContabil || ((fEmissao != 2 || Iguais(t, w, CampoSemPontoVirgula(wCodigo_CC))) &&
                                (fEmissao <= 0 || Iguais(t, w, "Cod_Tomador")));
}
bool TRelEspelhoResumoFolhaMgr::fTotAtu150() { return Iguais(FTotalVerba150, wClientAuxTotVerbas, "Codigo_Empresa"); }
bool TRelEspelhoResumoFolhaMgr::fTotAtuTomador() {
    TClientDataSet *w = wClientAuxTotVerbas, *t = FTotalVerbaTomador;
    return Iguais(t, w, "Codigo_Empresa") && (fEmissao < 1 || Iguais(t, w, "Cod_Tomador"));
}
bool TRelEspelhoResumoFolhaMgr::fTotEmpAtuContab() {
    TClientDataSet *w = wClientAuxTotVerbas, *t = FTotalVerbasContab;
    return Iguais(t, w, "Codigo_Empresa") && (fEmissao != 2 || Iguais(t, w, CampoSemPontoVirgula(wCodigo_CC))) &&
           (fEmissao <= 0 || Iguais(t, w, "Cod_Tomador"));
}

namespace uRelEspelhoResumoFolhaTotais {
//! Adds one class of a totals record to the current row of a general totals set. The guide columns are
//! set (the last class wins: every class carries the group's guide) unless prSomaGuia, as code 150 sums
//! its takers.
void AddValores(TClientDataSet *c, const TTotalDados &d, int k, bool prContagens, bool prSomaGuia) {
    const std::string s = std::to_string(k);
    SomaInt(c, "QUANTIDADE" + s, d.wQuantidade);
    // Matched to ColunasClasse by position, not by name: a column inserted there needs its value
    // at the same place here, or every later amount lands under the wrong name. The income tax
    // column joins the three tax fields that pTotalLinha keeps apart.
    const Currency valores[] = {
        d.wProventos, d.wDescontos,        d.wLiquido,       d.wLiquidoRes, d.wLiquidoTrans,
        d.wBaseINSS,  d.wBaseINSS13,       d.wBaseInss13Ind, d.wBaseIRRF,   d.wValorIRRF + d.wValorIRAd + d.wValorIRFer,
        d.wBaseGFIP,  d.wValorGFIP,        d.wBaseGRRF,      d.wValorGRRF,  d.wBasePIS,
        d.wValorPis,  d.wBaseVerdeAmarelo, d.wBaseGFIP2,     d.wValorGFIP2, d.wBaseGRRF2,
        d.wValorGRRF2};
    for (size_t i = 0; i < std::size(ColunasClasse); ++i)
        Soma(c, ColunasClasse[i] + s, valores[i]);
    const Currency g8[] = {d.wBaseGRRF8MesAnt, d.wValorGRRF8MesAnt, d.wBaseGRRF8Saldo,
                           d.wValorGRRF810,    d.wValorGRRF840,     d.wValorGRRF8Total};
    const Currency g2[] = {d.wBaseGRRF2MesAnt, d.wValorGRRF2MesAnt, d.wBaseGRRF2Saldo,
                           d.wValorGRRF210,    d.wValorGRRF240,     d.wValorGRRF2Total};
    for (size_t i = 0; i < 6; ++i) {
        if (prSomaGuia) {
            Soma(c, ColunasGRRF8[i], g8[i]);
            Soma(c, ColunasGRRF2[i], g2[i]);
        } else {
            c->FieldByName(ColunasGRRF8[i]) = Variant(g8[i]);
            c->FieldByName(ColunasGRRF2[i]) = Variant(g2[i]);
        }
    }
    // The counts are left out for the code 150 set, which receives them once per company from
    // pAddTotalCol150.
    if (prContagens) {
        const int n[] = {d.wAtivos,         d.wAdmitidos,  d.wDemitidos, d.wTransferidos, d.wSitAcTrab,
                         d.wSitMaternidade, d.wSitMilitar, d.wSitDoenca, d.wSitOutras};
        for (size_t i = 0; i < std::size(ColunasContagem); ++i)
            SomaInt(c, ColunasContagem[i], n[i]);
    }
    Soma(c, "BDVALCREDTRAB", d.wValorCreditoTrabalhador);
    Soma(c, "BDVALCREDTRABCONT", d.wValorCreditoTrabalhadorCont);
    Soma(c, "BDVALCREDTRABRESC", d.wTotCredTrabResc);
}
} // namespace uRelEspelhoResumoFolhaTotais

// Fills FTotalGeral and feeds the tax summary as well. The company, taker and code 150 fillers do
// not feed it, since they present the same amounts in other groupings and would count the taxes
// again. The row must already carry Codigo_Empresa, because the company is read back from it.
void TRelEspelhoResumoFolhaMgr::pAddValores(int prClasse) {
    const TTotalDados &d = wDadosAtu;
    AddValores(FTotalGeral, d, prClasse, true, false);
    const int emp = FTotalGeral->FieldByName("Codigo_Empresa").AsInteger();
    // Every class carries the guide of the whole group, so it is taken from class 0 alone.
    // Otherwise a guide of 500 would enter the tax summary once per class.
    if (prClasse == 0 && (d.wValorGRRF2Total != Currency() || d.wValorGRRF8Total != Currency()))
        SomaResumoImposto(emp, TTipoDadoResumoImp::ttdriBDGRRF, d.wValorGRRF2Total + d.wValorGRRF8Total);
    if (prClasse == 0 && d.wValorGRRFMesPost > Currency())
        SomaResumoImposto(emp, TTipoDadoResumoImp::ttdriBDGRRFMesPost, d.wValorGRRFMesPost);
    SomaResumoImposto(emp, TTipoDadoResumoImp::ttdriBDVALCREDTRAB, d.wValorCreditoTrabalhador);
    SomaResumoImposto(emp, TTipoDadoResumoImp::ttdriBDVALCREDTRABCONT, d.wValorCreditoTrabalhadorCont);
    SomaResumoImposto(emp, TTipoDadoResumoImp::ttdriBDTOTALCREDTRABRESC, d.wTotCredTrabResc);
    if (d.wValorIRRF + d.wValorIRAd + d.wValorIRFer != Currency()) {
        // Class 2 has a single pair of destinations, one for the month and one for later, and both
        // its termination and its ordinary tax go there. Other classes keep the two apart.
        const bool aut = prClasse == 2;
        SomaResumoImposto(emp, aut ? TTipoDadoResumoImp::ttdriBDIRRFAUTPOS : TTipoDadoResumoImp::ttdriBDIRRFRESPOS, d.wValorIrResMesPos);
        SomaResumoImposto(emp, aut ? TTipoDadoResumoImp::ttdriBDIRRFAUT : TTipoDadoResumoImp::ttdriBDIRRFRES, d.wValorIrResMes);
        SomaResumoImposto(emp, aut ? TTipoDadoResumoImp::ttdriBDIRRFAUTPOS : TTipoDadoResumoImp::ttdriBDIRRFPOS, d.wValorIrMesPos);
        SomaResumoImposto(emp, aut ? TTipoDadoResumoImp::ttdriBDIRRFAUT : TTipoDadoResumoImp::ttdriBDIRRF, d.wValorIrMes);
        SomaResumoImposto(emp, TTipoDadoResumoImp::ttdriBDIRRFANT, d.wValorIrMesAnt);
    }
    // ISS enters the tax summary for class 2 alone; an amount under another class is not passed
    // on.
    if (d.wValorISS != Currency() && prClasse == 2)
        SomaResumoImposto(emp, TTipoDadoResumoImp::ttdriBDISS, d.wValorISS);
    if (d.wValorPis != Currency())
        SomaResumoImposto(emp, TTipoDadoResumoImp::ttdriBDPIS, d.wValorPis);
    if (d.wValorGFIP != Currency() || d.wValorGFIP2 != Currency())
        SomaResumoImposto(emp, TTipoDadoResumoImp::ttdriBDSEFIP, d.wValorGFIP + d.wValorGFIP2);
}
void TRelEspelhoResumoFolhaMgr::pAddValoresEmpresa(int prClasse) {
    AddValores(FTotalGeralEmpresa, wDadosAtu, prClasse, true, false);
}
void TRelEspelhoResumoFolhaMgr::pAddValoresTomador(int prClasse) {
    AddValores(FTotalGeralTomador, wDadosAtu, prClasse, true, false);
}
void TRelEspelhoResumoFolhaMgr::pAddValoresTotGeral150(int prClasse) {
    AddValores(FTotalGeral150, wDadosAtu, prClasse, false, true);
}
// Called when the company's row is first made and not for each taker, because the counts come from
// the tree for the company as a whole.
void TRelEspelhoResumoFolhaMgr::pAddTotalCol150() {
    const TTotalDados wDadosTot150 =
        wTotResumo->getTotalTomador150(wClientAuxTotVerbas->ValorOuNulo("Codigo_Empresa").AsInteger());
    const TTotalDados &t = wDadosTot150;
    const int n[] = {t.wAtivos,         t.wAdmitidos,  t.wDemitidos, t.wTransferidos, t.wSitAcTrab,
                     t.wSitMaternidade, t.wSitMilitar, t.wSitDoenca, t.wSitOutras};
    for (size_t i = 0; i < std::size(ColunasContagem); ++i)
        SomaInt(FTotalGeral150, ColunasContagem[i], n[i]);
}


// --- the totals phase ------------------------------------------------------------------------------------

void TRelEspelhoResumoFolhaMgr::pCarregaTotais() {
    pCriaCampoTotalGeral();
    pCriaCampoTotalGeralTomador();
    pCriaCampoTotalGeralEmpresa();
    pCriaCampoTotalGeral150();
    TClientDataSet *w = wClientAuxTotVerbas;
    // Remember the groups whose totals are already written. A group has many pay items in the
    // walk, and its totals row must be made just once.
    std::set<std::string> wListaAux, wListaAuxTom, wListaAuxEmp;
    std::string wAuxTotResumo;
    // The pay-item sets are laid out in memory and written at the end: each item finds its slot by a look-up.
    std::map<std::vector<int>, GrupoTot> grupos, gruposEmp, gruposTom, grupos150;
    const bool porGrupo = fEmissao >= 1;
    auto W = [&](const char *n) { return w->ValorOuNulo(n); };
    // Passes the classes one after another through wDadosAtu, which is where the filler reads its
    // amounts. The target row has to be open before the call.
    auto cinco = [&](auto total, auto filler) {
        for (int k = 0; k < ClassesTotais; ++k) {
            wDadosAtu = total(k);
            (this->*filler)(k);
        }
    };
    // Places the current item in its group. With soma, items of one code and side share a slot and
    // add up; without it, each item gets a slot of its own.
    auto coloca = [&](GrupoTot &g, bool soma, int temGPS) {
        const bool prov = W("Provento").AsBoolean();
        size_t i;
        const std::pair<int, bool> chaveVerba{W("Codigo_Verba").AsInteger(), prov};
        const auto achada = soma ? g.linhaDaVerba.find(chaveVerba) : g.linhaDaVerba.end();
        if (achada != g.linhaDaVerba.end())
            i = achada->second;
        else {
            // Each side takes its own next free row: two earnings followed by one deduction use
            // rows 0 and 1 on the left and row 0 on the right.
            i = prov ? g.livreProv++ : g.livreDesc++;
            if (soma)
                g.linhaDaVerba[chaveVerba] = i;
        }
        if (i == g.linhas.size()) {
            LinhaTot l;
            l.nomeEmpresa = W("Nome_Empresa");
            l.codEmpresa = W("Codigo_Empresa");
            // A merged row can gather items from several cost centres, so it names none of them.
            l.descCC = soma ? Variant(std::string()) : W("DescCentroCusto");
            l.codCC = soma ? Variant(0) : W("Codigo_CC");
            l.codTomador = W("Cod_Tomador");
            l.descTomador = W("DescTomador");
            l.temGPS = temGPS;
            g.linhas.push_back(std::move(l));
        }
        std::optional<Meia> &m = prov ? g.linhas[i].provento : g.linhas[i].desconto;
        if (!m)
            m.emplace();
        // The descriptive fields are overwritten by each item merged into the slot, so the last
        // one stands; just the reference and the value accumulate.
        m->tipoRef = W("Tipo_Referencia_Verba");
        m->refHoras = W("Tipo_Ref_Horas");
        m->codigo = W("Codigo_Verba");
        m->descRed = W("Descricao_Red_Verba");
        m->desc = W("Descricao_Verba");
        m->tipoCod = W("Tipo_Codigo_Verba");
        m->classif = W("Classificacao_Verba");
        const Currency ref = Currency::FromDouble(W("Referencia_Verba").AsFloat()), valor = Dinheiro(W("Valor_Verba"));
        m->referencia = soma ? m->referencia + ref : ref;
        m->valor = soma ? m->valor + valor : valor;
    };
    // Taker 0 matches both the company's own key and the key with taker 0, "12" or "12.0". Any
    // other taker needs its exact key, such as "12.7".
    auto temGPS = [&](int emp, int tom) {
        const std::string a = std::to_string(emp), b = a + "." + std::to_string(tom);
        for (const std::string &k : wListaGPS)
            if (k == b || (tom == 0 && k == a))
                return 1;
        return 0;
    };
    for (w->First(); !w->Eof(); w->Next()) {
        const int emp = W("Codigo_Empresa").AsInteger(), tom = W("Cod_Tomador").AsInteger(),
                  cc = W("Codigo_CC").AsInteger();
        const bool eh150 = W("Tipo_Tomador").AsInteger() == -1 && !W("Empresa_Concomitante").AsBoolean();
        // An exception in one item becomes a warning in wAvisos and the walk goes on with the next
        // item, so one bad row does not cost the whole report.
        try {
            if (!porGrupo) {
                wAuxTotResumo = std::to_string(emp);
                if (FTotalGeral && wListaAux.insert(wAuxTotResumo).second) {
                    FTotalGeral->Append();
                    FTotalGeral->FieldByName("Codigo_Empresa") = Variant(emp);
                    FTotalGeral->FieldByName("Cod_Tomador") = Variant(0);
                    FTotalGeral->FieldByName("Codigo_CC") = Variant(0);
                    cinco([&](int k) { return wTotResumo->getTotalEmpresa(emp, k); },
                          &TRelEspelhoResumoFolhaMgr::pAddValores);
                    FTotalGeral->Post();
                }
            } else {
                wAuxTotResumo = std::to_string(emp) + "." + std::to_string(cc) + "." + std::to_string(tom);
                if (FTotalGeral && wListaAux.insert(wAuxTotResumo).second) {
                    FTotalGeral->Append();
                    FTotalGeral->FieldByName("Codigo_Empresa") = Variant(emp);
                    FTotalGeral->FieldByName("Cod_Tomador") = Variant(tom);
                    FTotalGeral->FieldByName("Codigo_CC") = Variant(cc);
                    cinco([&](int k) { return wTotResumo->getTotalCentroCusto(emp, tom, cc, k, 0); },
                          &TRelEspelhoResumoFolhaMgr::pAddValores);
                    FTotalGeral->Post();
                }
                wAuxTotResumo = std::to_string(emp) + "." + std::to_string(tom);
                if (FTotalGeralTomador && wListaAuxTom.insert(wAuxTotResumo).second) {
                    FTotalGeralTomador->Append();
                    FTotalGeralTomador->FieldByName("Codigo_Empresa") = Variant(emp);
                    FTotalGeralTomador->FieldByName("Cod_Tomador") = Variant(tom);
                    FTotalGeralTomador->FieldByName("TIPO_TOMADOR") = W("Tipo_Tomador");
                    FTotalGeralTomador->FieldByName("Codigo_CC") = Variant(0);
                    // One loop serves both sets, since code 150 takes the same taker totals that
                    // were just read into wDadosAtu.
                    for (int k = 0; k < ClassesTotais; ++k) {
                        wDadosAtu = wTotResumo->getTotalTomador(emp, tom, k);
                        pAddValoresTomador(k);
                        if (eh150 && FTotalGeral150) {
                            // The company's row is opened at the first class, stays open through
                            // the others and is posted at the last. A second taker of the same
                            // company finds the row and adds to it.
                            if (k == 0) {
                                if (FTotalGeral150->FindKey({Variant(emp)}))
                                    FTotalGeral150->Edit();
                                else {
                                    FTotalGeral150->Append();
                                    FTotalGeral150->FieldByName("Codigo_Empresa") = Variant(emp);
                                    pAddTotalCol150();
                                }
                            }
                            pAddValoresTotGeral150(k);
                            if (k == ClassesTotais - 1)
                                FTotalGeral150->Post();
                        }
                    }
                    FTotalGeralTomador->Post();
                }
                wAuxTotResumo = std::to_string(emp);
                if (FTotalGeralEmpresa && wListaAuxEmp.insert(wAuxTotResumo).second) {
                    FTotalGeralEmpresa->Append();
                    FTotalGeralEmpresa->FieldByName("Codigo_Empresa") = Variant(emp);
                    FTotalGeralEmpresa->FieldByName("Cod_Tomador") = Variant(0);
                    FTotalGeralEmpresa->FieldByName("Codigo_CC") = Variant(0);
                    cinco([&](int k) { return wTotResumo->getTotalEmpresa(emp, k); },
                          &TRelEspelhoResumoFolhaMgr::pAddValoresEmpresa);
                    FTotalGeralEmpresa->Post();
                }
            }
            // The key grows with the grouping: company, then taker, then cost centre. The maps are
            // ordered by it, so the sets are later written in ascending order of those codes.
            std::vector<int> grupo{emp};
            if (fEmissao == 1 || fEmissao == 2)
                grupo.push_back(tom);
            if (fEmissao == 2)
                grupo.push_back(cc);
            coloca(grupos[grupo], false, 0);
            if (porGrupo || FResumoContabil) {
                std::vector<int> grupoEmp{emp};
                if (FResumoContabil && porGrupo)
                    grupoEmp = grupo;
                coloca(gruposEmp[grupoEmp], true, 0);
                // Without grouping by taker, all takers fall under 0 and their items merge. The
                // GPS flag is stored when a row is created, so it comes from the first item placed
                // in that row.
                coloca(gruposTom[{emp, porGrupo ? tom : 0}], true, temGPS(emp, tom));
                if (eh150)
                    coloca(grupos150[{emp}], true, temGPS(emp, tom));
                pResumoContabilVerba();
            }
        } catch (const std::exception &e) {
            wAvisos.push_back(std::string("erro: ") + e.what());
        }
    }
    // The pay-item sets, group by group, each row numbered from 1 in its group.
    auto escreve = [&](TClientDataSet *c, std::map<std::vector<int>, GrupoTot> &gs, bool comGPS) {
        if (!c)
            return;
        // Goes group by group and restarts bdOrdem at 1 in each, so a layout can print a group's
        // rows in the order in which they were laid out.
        for (auto &[chave, g] : gs) {
            int ordem = 0;
            for (const LinhaTot &l : g.linhas) {
                c->Append();
                c->FieldByName("Nome_Empresa") = l.nomeEmpresa;
                c->FieldByName("Codigo_Empresa") = l.codEmpresa;
                c->FieldByName("DescCentroCusto") = l.descCC;
                c->FieldByName("Codigo_CC") = l.codCC;
                c->FieldByName("Cod_Tomador") = l.codTomador;
                c->FieldByName("DescTomador") = l.descTomador;
                c->FieldByName("bdOrdem") = Variant(++ordem);
                if (comGPS)
                    c->FieldByName("BDTEMGPS") = Variant(l.temGPS);
                c->FieldByName("xbdpro") = Variant(l.provento ? 1 : 0);
                c->FieldByName("xbddes") = Variant(l.desconto ? 1 : 0);
                // The same fields are written twice, plain for the earning and with _Desc for the
                // deduction. A missing half is skipped, and its xbdpro or xbddes of 0 tells the
                // layout so.
                for (const auto &[m, suf] : {std::pair{&l.provento, ""}, std::pair{&l.desconto, "_Desc"}}) {
                    if (!*m)
                        continue;
                    const Meia &x = **m;
                    const std::string s = suf;
                    c->FieldByName("Tipo_Referencia_Verba" + s) = x.tipoRef;
                    c->FieldByName("Tipo_Ref_Horas" + s) = x.refHoras;
                    c->FieldByName("Codigo_Verba" + s) = x.codigo;
                    c->FieldByName("Descricao_Red_Verba" + s) = x.descRed;
                    c->FieldByName("Descricao_Verba" + s) = x.desc;
                    c->FieldByName("Referencia_Verba" + s) = Variant(x.referencia.ToDouble());
                    c->FieldByName("Valor_Verba" + s) = Variant(x.valor);
                    c->FieldByName("Tipo_Codigo_Verba" + s) = x.tipoCod;
                    c->FieldByName("Classificacao_Verba" + s) = x.classif;
                }
                c->Post();
            }
        }
        c->First();
    };
    escreve(FTotalVerba, grupos, false);
    escreve(FTotalVerbaEmpresa, gruposEmp, false);
    escreve(FTotalVerbaTomador, gruposTom, true);
    escreve(FTotalVerba150, grupos150, true);
    // Closes the accounting summary that pResumoContabilVerba fed during the walk, so it has to
    // come after the last item.
    pFechaResumoContabil();
    for (TClientDataSet *c : {FTotalGeral, FTotalGeralTomador, FTotalGeralEmpresa, FTotalGeral150})
        if (c)
            c->First();
    // The tree and the caches serve a single run. pIniciaTotais has to be called again before more
    // rows are totalled.
    wTotResumo.reset();
    wListaFormaPag.clear();
    wLEmpCol.clear();
}

// --- getters of the layouts ------------------------------------------------------------------------------

std::string TRelEspelhoResumoFolhaMgr::GetDadoTotalGeral(int prDados, const std::string &prCampo) {
    TClientDataSet *const sets[] = {FTotalGeral, FTotalGeralTomador, FTotalGeral150, FTotalGeralEmpresa};
    if (prDados < 0 || prDados > 3 || !sets[prDados])
        return "";
    TClientDataSet *c = sets[prDados];
    auto texto = [](Currency v, int casas) { return Mascara(v, casas); };
    if (const int i = c->FindField(prCampo); i >= 0) {
        const Variant v = c->ValorOuNulo(prCampo);
        if (c->FieldDef(i).type == VarType::Integer)
            return std::to_string(v.IsNull() ? 0 : v.AsInteger());
        if (c->FieldDef(i).type == VarType::Money)
            return texto(Dinheiro(v), 2);
        return "";
    }
    // A name without a class digit asks for the sum over the classes: PROVENTOS adds PROVENTOS0,
    // PROVENTOS1 and so on. Class 0 decides whether the name exists and which type it has.
    const int i0 = c->FindField(prCampo + "0");
    if (i0 < 0)
        return "";
    const bool inteiro = c->FieldDef(i0).type == VarType::Integer;
    Currency soma;
    for (int k = 0; k < ClassesTotais; ++k)
        if (c->FindField(prCampo + std::to_string(k)) >= 0)
            soma += Dinheiro(c->ValorOuNulo(prCampo + std::to_string(k)));
    // Counts go through the same mask with no decimals, so a sum of 1234 prints as "1.234", while
    // a plain integer field above prints as "1234".
    return texto(soma, inteiro ? 0 : 2);
}

// Reads one half of the current two-column row. Set numbers follow the same order as in
// GetDadoTotalGeral, and an unknown field gives an empty text.
std::string TRelEspelhoResumoFolhaMgr::GetDadoTotalVerbas(int prDados, const std::string &prCampo) {
    TClientDataSet *const sets[] = {FTotalVerba, FTotalVerbaTomador, FTotalVerba150, FTotalVerbaEmpresa};
    if (prDados < 0 || prDados > 3 || !sets[prDados])
        return "";
    TClientDataSet *c = sets[prDados];
    const std::string u = UpperCase(prCampo);
    // The ending picks the deduction half and is cut off before the field is recognised:
    // Descricao_Verba_Desc is tested as DESCRICAO_VERBA and read with _Desc added back.
    const std::string suf = u.size() > 5 && u.substr(u.size() - 5) == "_DESC" ? "_Desc" : "";
    const std::string base = suf.empty() ? u : u.substr(0, u.size() - 5);
    auto v = [&](const std::string &n) { return c->ValorOuNulo(n + suf); };
    if (base == "CODIGO_VERBA") {
        const int cod = v("Codigo_Verba").IsNull() ? 0 : v("Codigo_Verba").AsInteger();
        // A half without an item has no code, and printing nothing keeps a 0 out of the empty
        // column.
        return cod > 0 ? std::to_string(cod) : "";
    }
    if (base == "DESCRICAO_VERBA" || base == "TIPO_CODIGO_VERBA" || base == "CLASSIFICACAO_VERBA") {
        const Variant x = v(prCampo.substr(0, base.size()));
        return x.IsNull() ? "" : x.AsString();
    }
    if (base == "REFERENCIA_VERBA") {
        const int tipo = v("Tipo_Referencia_Verba").IsNull() ? 0 : v("Tipo_Referencia_Verba").AsInteger();
        const double ref = v("Referencia_Verba").IsNull() ? 0 : v("Referencia_Verba").AsFloat();
        // References are printed for types 1 and 3 when positive; other types give an empty text.
        // Type 1 with the hours flag uses the hour mask, and the rest print with two decimals.
        if ((tipo != 1 && tipo != 3) || ref <= 0)
            return "";
        if (tipo == 1 && v("Tipo_Ref_Horas").AsBoolean())
            return GetMascaraHora(ref);
        return Mascara(Currency::FromDouble(ref), 2);
    }
    if (base == "VALOR_VERBA") {
        const Currency valor = Dinheiro(v("Valor_Verba"));
        if (valor == Currency())
            return "";
        const std::string s2 = prCampo == "Valor_Verba_Desc" ? "_Desc" : "";
        const int tipoCod = c->ValorOuNulo("Tipo_Codigo_Verba" + s2).AsInteger();
        const Variant cls = c->ValorOuNulo("Classificacao_Verba" + s2);
        // Under classification 0.855.0, types 2 and 3 hold a quantity of hours in the value field,
        // so it is printed with the hour mask and not as money.
        if ((tipoCod == 2 || tipoCod == 3) && !cls.IsNull() && cls.AsString().compare(0, 7, "0.855.0") == 0)
            return GetMascaraHora(valor.ToDouble());
        return Mascara(valor, 2);
    }
    return "";
}

} // namespace folha
