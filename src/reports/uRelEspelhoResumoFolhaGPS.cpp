// The GPS data sets of the payroll summary: the rows of the GPS source (the database's GPS procedure or an
// outside GPS calculation) routed per company, taker, code 150, PBM revenue code, cost centre,
// establishment and accounting row, each output row the sum of the source rows routed to it, and the
// special-retirement RAT percentage consolidated in the old-GPS mode.
#include "reports/uRelEspelhoResumoFolhaDBMGR.h"

#include "foundation/uString_JOV.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uObjetosJOV.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace folha {
namespace uRelEspelhoResumoFolhaGPS {

// Rates share the money type M with the amounts. pControlaPercentual relies on this, because it
// compares and stores rates as Currency and marks conflicting ones with the amount -1.
constexpr VarType I = VarType::Integer, S = VarType::Text, M = VarType::Money, B = VarType::Boolean;

// One column of the shared head. tamanho counts only for text columns; for the other types it
// stays 0.
struct Campo {
    const char *nome;
    VarType tipo;
    int tamanho = 0;
};

// These 22 columns open both layouts, which is why the general layout starts at field 23.
// BDDATAINIPERIOD is an integer here although the source column is a date: pSomaTodosValores
// stores a year and month such as 202402 in it.
const Campo CamposCabeca[] = {
    {"bdTIPOFC", I},        {"bdGPSSEFIP", I},    {"Codigo_Empresa", I},      {"bdreffn", I},
    {"bdrefpag", I},        {"Cod_Tomador", I},   {"Codigo_CC", I},           {"BDMSGPBM", S, 3000},
    {"bdIMPLIQ", B},        {"BDCODFILIAL", I},   {"BDDESCEMPRESA", S, 3000}, {"Empresa_Concomitante", B},
    {"BDDESONTOMAEMP", B},  {"BDDESONOBRA", B},   {"BDDATAINIPERIOD", I},     {"BDOPCAOESOCIAL", I},
    {"BDREFINIDCTFWEB", I}, {"BDCNPJEMP", S, 18}, {"BDNOMEMP", S, 100},       {"BDCNPJTOM", S, 18},
    {"BDNOMETOM", S, 100},  {"BDCODFPAS", I},
};

//! The thirteen other entities' net amounts and rates, in the layout's order.
const char *const EntidadesLiq[] = {"bdliqsaledu", "bdliqincra",  "bdliqsenai",  "bdliqsesi",    "bdliqsenac",
                                    "bdliqsesc",   "bdliqsebrae", "bdliqdpc",    "bdliqfunaero", "bdliqsenar",
                                    "bdliqsest",   "bdliqsenat",  "bdliqsescoop"};
// Listed in the same entity order as EntidadesLiq. The two lists are walked separately and treated
// differently when rows are merged: the amounts are summed, while a non-zero rate replaces the one
// already stored.
const char *const EntidadesTaxa[] = {"bdsaledu", "bdincra",   "bdsenai", "bdsesi", "bdsenac", "bdsesc",   "bdsebrae",
                                     "bddpc",    "bdfunaero", "bdsenar", "bdsest", "bdsenat", "bdsescoop"};

// Adds one column per name, in list order, all of the same type and size. The suffix serves the
// accounting layout, where the same names come back once per numbered copy: bdtotseg with suffix 3
// becomes bdtotseg3.
void AddCampos(TClientDataSet *c, std::initializer_list<const char *> nomes, VarType tipo, int tamanho = 0,
               const std::string &sufixo = "") {
    for (const char *n : nomes)
        c->AddField(std::string(n) + sufixo, tipo, tamanho);
}

//! The general layout (fields 23 to 220).
void CamposGerais(TClientDataSet *c) {
    AddCampos(c, {"bdtotseg",     "bdtotbase",     "bdtotindevido", "bdsegfun",   "bdbasefun",    "bdpercfun",
                  "bdvalfunemp",  "bdsegpro",      "bdbasepro",     "bdpercpro",  "bdvalproemp",  "bdsegaut",
                  "bdbaseaut",    "bdpercaut",     "bdvalautemp",   "bdsalfam",   "bdcovid19",    "bdsalmaternidade",
                  "bdbaseratapo", "bdvalorratapo", "bdpercratapo",  "bdbasefpas", "bdpercfpas",   "bdvalorfpas",
                  "bdpercrat",    "bdpercratcad",  "bdpercfapcad",  "bdvalorrat", "bdvalorbruto", "bdvalorliquido",
                  "bdnfcoop"},
              M);
    // The key and carry columns are integers between blocks of money columns, so the block is
    // split here instead of being one list. Keep the sequence: it decides each field's position,
    // and Final copies rows from set to set by position.
    c->AddField("bdchave", I);
    AddCampos(c,
              {"bdvalcompensado", "bdvalacompensar", "bdvalreembolso", "bdvaloracumulado", "bdvaloracumuladousado",
               "bdvaloracumuterceiro", "bdvaloracuterceirosusado"},
              M);
    AddCampos(c, {"bdcodempant", "bdcodimpant", "bdcodperiodoant", "bdordemant", "bdreferenciaant", "bdquotaant"}, I);
    AddCampos(c, {"bddescacumdet", "bddescacu"}, S, 3000);
    AddCampos(c, {"bdvalorcampo6", "bdvalornotas", "bdtotvaloracumulado", "bdtotvaloracumuladoterc"}, M);
    AddCampos(c, {"bdinicomp", "bdfimcomp"}, I);
    AddCampos(c,
              {"bdtotcompensacao", "bddescnotas", "bdtotdesccomp", "bddescsalfam", "bddesccovid19", "bddescdedgps",
               "BDVALOUTENTIDADES", "bdvalindevido", "bdvalindevidosf"},
              M);
    c->AddField("BDTIPOEMPRESA", S, 100);
    AddCampos(c,
              {"BDBASECALCPBM",
               "BDBASECALCPBMCOL",
               "BDBASECALCPBMAUT",
               "BDBASECALCPBMPRO",
               "BDBASECALCPBMINTCOL",
               "BDBASECALCPBMINTAUT",
               "BDBASECALCPBMINTPRO",
               "BDBASECALCPBM13R",
               "BDVALPBM13R",
               "BDPERCPBM13R",
               "BDFATPBM13R",
               "BDbasePBM13R",
               "BDVALPBM",
               "BDVALPBMCOL",
               "BDVALPBMPRO",
               "BDVALPBMAUT",
               "BDVALPBMCOLINV",
               "BDVALPBMPROINV",
               "BDVALPBMAUTINV",
               "BDBASEPBM",
               "BDFATPBM",
               "BDPERCPBM",
               "BDPERCPBMINV"},
              M);
    // A revenue code, not an amount: it is part of the IndicePBM key, and pSomaTodosValores
    // overwrites it with the last source row's value instead of adding to it.
    c->AddField("BDCODRECPBM", I);
    AddCampos(c, {"BDVALACOMPENSARNF",   "BDVALACOMPENSARCOMP",
                  "BDVALACOMPENSARDED",  "BDVALACOMPENSARSF",
                  "BDVALACOMPENSARSM",   "BDVALAC",
                  "BDVALACDECONTADO",    "BDRECEITA1AC",
                  "BDRECEITA2AC",        "BDPERCAC",
                  "BDPERCACINV",         "BDVALAC13R",
                  "BDRECEITA1AC13R",     "BDRECEITA2AC13R",
                  "BDPERCAC13R",         "BDBASECALCAC",
                  "BDBASEFUNAC",         "BDBASEPROAC",
                  "BDBASEAUTAC",         "BDVALBASEACCOL",
                  "BDVALBASEACPRO",      "BDVALBASEACAUT",
                  "BDBASEPATCOL_AC",     "BDBASEPATRAT_AC",
                  "BDBASEPATPRO_AC",     "BDBASEPATAUT_AC",
                  "BDBASEPATRATAPO_AC",  "BDBASEFUNSN",
                  "BDBASEPROSN",         "BDBASEAUTSN",
                  "BDBASECALCAC_COL",    "BDBASECALCAC_AUT",
                  "BDBASECALCAC_PRO",    "BDBASECALCAC_RAT",
                  "BDBASECALCAC_RATAPO", "BDBASECALCACINV_COL",
                  "BDBASECALCACINV_AUT", "BDBASECALCACINV_PRO",
                  "BDBASECALCACINV_RAT", "BDBASECALCACINV_RATAPO",
                  "BDBASECALCAC13R"},
              M);
    for (const char *e : EntidadesLiq)
        c->AddField(e, M);
    for (const char *e : EntidadesTaxa)
        c->AddField(e, M);
    AddCampos(c, {"bdbaserat",       "bdbaseratsn",        "bdbaseratac",     "bdvalorratsn",    "bdvalorratac",
                  "BDVALACRAT",      "BDVALACRATAPO",      "BDVALACCOL",      "BDVALACPRO",      "BDVALACAUT",
                  "BDVALACRATINV",   "BDVALACRATAPOINV",   "BDVALACCOLINV",   "BDVALACPROINV",   "BDVALACAUTINV",
                  "BDVALRAT_PAT_AC", "BDVALRATAPO_PAT_AC", "BDVALCOL_PAT_AC", "BDVALPRO_PAT_AC", "BDVALAUT_PAT_AC"},
              M);
    // Flags that pSomaTodosValores merges with a logical or: once one source row sets them, later
    // rows cannot clear them.
    AddCampos(c, {"BDPARTICIPAAC", "BDPARTICIPAPBM"}, B);
    AddCampos(c, {"bdpercrat5011", "bdpercratcad5011", "bdpercfapcad5011"}, M);
    c->AddField("BDDCTFWEB", B);
    c->AddField("BDREFPAGTC", I);
    AddCampos(c,
              {"BDBASEPIS5011", "BDVALORPIS5011", "BDVALBASEPBMINTCOL13R", "BDVALBASEPBMCOL13R", "BDBASECOLDESONERADO",
               "BDbaseautdesonerado", "bdbaseprodesonerado", "BDBASECOLONERADO", "BDBASEAUTONERADO", "BDBASEPROONERADO",
               "BDVALREONERACAOCOL", "BDVALREONERACAOAUT", "BDVALREONERACAOPRO", "BDVALREONERACAO", "BDPERCREONERACAO",
               "BDVALPBMCOL13R", "BDPERCPBMR"},
              M);
}

//! The accounting layout: after the head and BDTIPOEMPRESA, five numbered copies of its value fields.
void CamposContabeis(TClientDataSet *c) {
    c->AddField("BDTIPOEMPRESA", S, 100);
    for (int n = 1; n <= 5; ++n) {
        const std::string k = std::to_string(n);
        // The explicit 0 is the text size, passed only so that the suffix can follow it. Each pass
        // of the loop repeats the whole block, so a column added here appears five times in the
        // set.
        AddCampos(c,
                  {"bdtotseg",     "bdtotbase",     "bdtotindevido", "bdsegfun",   "bdbasefun",    "bdpercfun",
                   "bdvalfunemp",  "bdsegpro",      "bdbasepro",     "bdpercpro",  "bdvalproemp",  "bdsegaut",
                   "bdbaseaut",    "bdpercaut",     "bdvalautemp",   "bdsalfam",   "bdcovid19",    "bdsalmaternidade",
                   "bdbaseratapo", "bdvalorratapo", "bdpercratapo",  "bdbasefpas", "bdpercfpas",   "bdvalorfpas",
                   "bdpercrat",    "bdpercratcad",  "bdpercfapcad",  "bdvalorrat", "bdvalorbruto", "bdvalorliquido",
                   "bdnfcoop"},
                  M, 0, k);
        c->AddField("bdchave" + k, I);
        AddCampos(c,
                  {"bdvalcompensado", "bdvalacompensar", "bdvalreembolso", "bdvaloracumulado", "bdvaloracumuladousado",
                   "bdvaloracumuterceiro", "bdvaloracuterceirosusado"},
                  M, 0, k);
        AddCampos(c, {"bdcodempant", "bdcodimpant", "bdcodperiodoant", "bdordemant", "bdreferenciaant", "bdquotaant"},
                  I, 0, k);
        AddCampos(c, {"bddescacumdet", "bddescacu"}, S, 3000, k);
        AddCampos(c, {"bdvalorcampo6", "bdvalornotas", "bdtotvaloracumulado", "bdtotvaloracumuladoterc"}, M, 0, k);
        AddCampos(c, {"bdinicomp", "bdfimcomp"}, I, 0, k);
        AddCampos(c,
                  {"bdtotcompensacao", "bddescnotas", "bdtotdesccomp", "bddescsalfam", "bddescovid19", "bddescdedgps",
                   "BDVALOUTENTIDADES", "bdvalindevido", "bdvalindevidosf", "BDBASECALCPBM", "BDVALPBM", "BDVALPBMCOL",
                   "BDVALPBMPRO", "BDVALPBMAUT", "BDBASEPBM", "BDFATPBM", "BDPERCPBM"},
                  M, 0, k);
        c->AddField("BDCODRECPBM" + k, I);
        AddCampos(c,
                  {"BDBASECALCAC", "BDVALAC",       "BDVALAC13r",       "bdliqsaledu",     "bdvalincra",   "bdvalsenai",
                   "bdvalsesi",    "bdvalsesc",     "bdvalsebrae",      "bdvaldpc",        "bdvalfunaero", "bdvalsenar",
                   "bdvalsest",    "bdvalsenat",    "bdvalsescoop",     "bdsaledu",        "bdincra",      "bdsenai",
                   "bdsesi",       "bdsesc",        "bdsebrae",         "bddpc",           "bdfunaero",    "bdsenar",
                   "bdsest",       "bdsenat",       "bdsescoop",        "BDVALACCOL",      "BDVALACPRO",   "BDVALACAUT",
                   "BDVALACRAT",   "bdpercrat5011", "bdpercratcad5011", "bdpercfapcad5011"},
                  M, 0, k);
        c->AddField("BDDCTFWEB" + k, B);
        c->AddField("BDREFPAGTC" + k, I);
    }
    // These columns have no suffix: they exist once per row, after the five copies.
    c->AddField("bdbaserat", M);
    AddCampos(c, {"BDPARTICIPAAC", "BDPARTICIPAPBM"}, B);
    AddCampos(c, {"BDBASEPIS5011", "BDVALORPIS5011"}, M);
}

//! Defines, indexes and opens an output set.
void Prepara(TClientDataSet *c, bool prContab, const std::string &prIndice, bool prEstabelecimento = false) {
    // The fields must exist before the index that names them, and both before CreateDataSet opens
    // the set. The three establishment columns are appended after the common layout, so the
    // positions of the common fields stay the same in every set built with the same prContab.
    TRelEspelhoResumoFolhaMgr::pCriaCamposGPS(c, prContab);
    if (prEstabelecimento) {
        c->AddField("Codigo_Matriz", I);
        c->AddField("Inscricao_Estabelecimento", S, 18);
        c->AddField("Codigo_SCP", I);
    }
    // The set comes from the caller and may still carry an index from an earlier load. The new
    // index is also made the active one, since the FindKey calls in this unit give their values in
    // its field order.
    c->ClearIndexes();
    c->AddIndex("iGPS", prIndice);
    c->SetIndexFieldNames(prIndice);
    c->CreateDataSet();
}

// The order of these fields is a contract with the callers of Chave and FindKey: company, branch,
// GPS type, SEFIP flag, then BDREFPAGTC. Changing an index means changing each key built for it,
// or the look-ups compare values with the wrong columns.
const char *const IndiceAgrupada = "Codigo_Empresa;BDCODFILIAL;bdTIPOFC;bdGPSSEFIP;BDREFPAGTC";
// Same as IndiceAgrupada with the taker in second place. The cost-centre set uses it too, and
// there the Cod_Tomador slot holds the cost-centre code.
const char *const IndiceTomador = "Codigo_Empresa;Cod_Tomador;BDCODFILIAL;bdTIPOFC;bdGPSSEFIP;BDREFPAGTC";
const char *const IndicePBM = "Codigo_Empresa;BDCODRECPBM";

//! One call of the loading: its working lists and the nested routines of the loading.
class CargaGPS {
public:
    // Dereferences the manager's source set, so FDAOGPS must not be null; CarregaGPS checks that
    // before building the object. The old-GPS switch is read once, so the whole load runs in a
    // single mode.
    explicit CargaGPS(TRelEspelhoResumoFolhaMgr &prB) : b(prB), g(*prB.FDAOGPS), antiga(prB.getUtilizaGPSAntiga()) {}
    //! The working set goes with the call, also when a statement fails half way.
    ~CargaGPS() { b.wTotalTomador = nullptr; }
    // A copy would clear the manager's wTotalTomador when it died, while the first object was
    // still using it.
    CargaGPS(const CargaGPS &) = delete;
    CargaGPS &operator=(const CargaGPS &) = delete;

    // Runs the load from start to end: prepares the output sets, routes each source row and then
    // calls Final. The working lists are not emptied at the start, so one object serves one load.
    void Executa();

    // nested routines
    void pSomaTodosValores(TClientDataSet *prClient, bool prControlaPercentual);
    void pControlaPercentual(TClientDataSet *prClient, const std::string &prCampo);
    Currency RetornaCampoAux(const std::string &prCampo, const std::string &prCampoAux);
    int GetCodTomador(int prPlanoCC, int prCodCC);
    void AddDadosListaPercRatApo();
    void AlterarPercRatAposentadoria();
    void AlterarPercRatAposentadoriaClient(TClientDataSet *prClient, int prCondicao);

private:
    // The manager is borrowed, not owned. It holds the output sets, the emission mode and wEmpAux,
    // which RotaAtual sets for the current source row and pSomaTodosValores reads.
    TRelEspelhoResumoFolhaMgr &b;
    TClientDataSet &g; //!< the source rows
    const bool antiga;
    // Keys already routed. The wAuxLista keys guard the taker and company rows of RotaAntiga, and
    // the PBM keys guard LinhaPBM in both modes, so that a repeated source row is not summed
    // twice.
    std::set<std::string> wListaTomador, wListaEmpresa, wListaTomadorPBM, wListaEmpresaPBM;
    // A multimap, because one taker can have several carried months under the same key and each of
    // them must reach the description text.
    std::multimap<std::string, TAcumulado> wListaAcumulado;
    // Here the takers are merged: one entry per GPS type, SEFIP flag, company and month, with the
    // amounts summed.
    std::map<std::string, TAcumulado> wListaAcumuladoEmp;
    // Cache of GetCodTomador, keyed by plan and cost centre, which saves a query for each repeated
    // source row.
    std::map<std::string, TCodTomador> wListaTomadorCC;
    std::map<std::string, TControlePercRatApo> wListaPercRatApo;
    // The keys seen once. A second insertion of the same key fails, and that is what moves the key
    // into wListaGPSDuplicadaE for Final to handle.
    std::set<std::string> wListaGPSDuplicada;
    std::vector<std::string> wListaGPSDuplicadaE;
    //! The takers summed into each code-150 row (key of the row): the compensation entries that row takes.
    std::map<std::string, std::set<std::pair<int, int>>> wTomadores150;
    // Key of the current source row: company, taker, GPS type, SEFIP flag and, except for
    // ccCompetenciaeSocial, BDREFPAGTC. Executa rebuilds it before the row is routed.
    std::string wAuxLista;
    // The BDTIPOREG value that feeds the code-150 set for the current row: 8 when the row is
    // flagged for DCTFWeb, otherwise 0. RotaAtual compares the row's own type with it.
    int wTipoReg = 0;
    // Owned here; the manager only sees it through the raw pointer wTotalTomador, which the
    // destructor sets back to null before this member is destroyed.
    std::unique_ptr<TClientDataSet> totalTomador;

    // source values (a column the source lacks fails with the data set's error)
    Currency SC(std::string_view n) { return g.FieldByName(n).AsCurrency(); }
    int SI(std::string_view n) { return g.FieldByName(n).AsInteger(); }
    bool SB(std::string_view n) { return g.FieldByName(n).AsBoolean(); }
    std::string SS(std::string_view n) { return g.FieldByName(n).AsString(); }
    static Currency C(TClientDataSet *c, std::string_view n) { return c->FieldByName(n).AsCurrency(); }
    // The set must be in edit or insert state, so each call belongs between Procura or Edit and
    // the matching Post.
    static void Put(TClientDataSet *c, std::string_view n, const Variant &v) { c->FieldByName(n) = v; }
    //! Output += source, column of the same name.
    void Soma(TClientDataSet *c, std::string_view n) { Put(c, n, Variant(C(c, n) + SC(n))); }
    void SomaValor(TClientDataSet *c, std::string_view n, Currency v) { Put(c, n, Variant(C(c, n) + v)); }
    //! The source's net other-entity amounts.
    Currency LiquidoEntidades() {
        Currency t;
        for (const char *e : EntidadesLiq)
            t += SC(e);
        return t;
    }
    // Positions the set on the row with this key and opens it for editing, or appends a blank one.
    // It returns true when the row existed. The key columns of a new row are not filled here: the
    // caller must write values equal to the key it searched for, or the next source row will not
    // find the row again. The caller also posts.
    bool Procura(TClientDataSet *c, const std::vector<Variant> &k) {
        if (c->FindKey(k)) {
            c->Edit();
            return true;
        }
        c->Append();
        return false;
    }
    // Copies the names and registrations of the source row. Most callers do this only for a new
    // row, so the first source row decides what the output row shows.
    void Identidade(TClientDataSet *c) {
        for (const char *n : {"BDCNPJEMP", "BDNOMEMP", "BDCNPJTOM", "BDNOMETOM"})
            Put(c, n, Variant(SS(n)));
        Put(c, "BDCODFPAS", Variant(SI("BDCODFPAS")));
    }
    void CopiaDesoneracao(TClientDataSet *c) {
        Put(c, "BDDESONTOMAEMP", Variant(SB("BDDESONTOMAEMP")));
        Put(c, "BDDESONOBRA", Variant(SB("BDDESONOBRA")));
    }
    // Builds a FindKey key in index order. BDREFPAGTC goes last because it closes IndiceAgrupada
    // and IndiceTomador; pass false for a set whose index lacks it, such as totalTomador.
    std::vector<Variant> Chave(std::initializer_list<int> prInts, bool prRefPag = true) {
        std::vector<Variant> k;
        for (int v : prInts)
            k.emplace_back(v);
        if (prRefPag)
            k.emplace_back(SI("BDREFPAGTC"));
        return k;
    }
    void LinhaCentroCusto(int prEmp, bool prAntiga);
    void LinhaPBM(int prEmp);
    void LinhaEstabelecimento(bool prAtual);
    void RotaAntiga();
    void RotaAtual();
    void Final();
    static void DescricaoAcumulada(TClientDataSet *c, const TAcumulado &a);
    // Says which compensation entries belong to a row in Compensa: all of the company's, one
    // taker's, an establishment's share, or those of the takers recorded in wTomadores150.
    enum class ChaveCompensacao { Empresa, Tomador, Estabelecimento, Codigo150 };
    void Compensa(TClientDataSet *c, ChaveCompensacao prChave);
    //! The key of a code-150 row in wTomadores150.
    static std::string Chave150(int prEmp, int prTipoFC, int prGPSSEFIP, int prRefPag) {
        return std::to_string(prEmp) + "." + std::to_string(prTipoFC) + "." + std::to_string(prGPSSEFIP) + "." +
               std::to_string(prRefPag);
    }
    // Records which company and taker went into a code-150 row, since the row itself keeps only
    // the last taker. prEmpLinha is the company of the output row and prEmp that of the source
    // row, which differ when a branch is merged into its head office. Negative takers are recorded
    // as 0, and the set drops repeats, so no entry is taken twice.
    void Anota150(int prEmpLinha, int prTipoFC, int prGPSSEFIP, int prEmp, int prTomador) {
        wTomadores150[Chave150(prEmpLinha, prTipoFC, prGPSSEFIP, SI("BDREFPAGTC"))].insert(
            {prEmp, std::max(prTomador, 0)});
    }
    void Acumula();
    //! The GPS type of the compensation and carry look-ups: 0 normal payroll, 2 the 13th salary, -1 none.
    int TipoGpsCompensavel() const;
};

// Keeps a rate only while the merged source rows agree on it. A new row or a stored zero takes the
// source rate, and a zero source rate is ignored. Rows with 20, 0 and 20 leave 20; a following 23
// gives -1, the mark for mixed rates. The mark holds, since a later 20 differs from -1 and writes
// -1 again.
void CargaGPS::pControlaPercentual(TClientDataSet *prClient, const std::string &prCampo) {
    const Currency atual = C(prClient, prCampo), fonte = SC(prCampo);
    if (prClient->State() == TDataSetState::dsInsert || atual.IsZero())
        Put(prClient, prCampo, Variant(fonte));
    else if (!fonte.IsZero() && fonte != atual)
        Put(prClient, prCampo, Variant(Currency::FromUnits(-1)));
}

// The two possible sources of GPS rows name some columns differently. The first name is used when
// the source has it; otherwise the second must exist, or the read fails.
Currency CargaGPS::RetornaCampoAux(const std::string &prCampo, const std::string &prCampoAux) {
    return g.FindField(prCampo) >= 0 ? SC(prCampo) : SC(prCampoAux);
}

// Turns a cost centre into its taker through QRHF_SP_TOMADOR. Without a plan or a cost centre
// there is nothing to look up and the given code comes back unchanged; a query without rows gives
// taker 0, and that answer is cached too.
int CargaGPS::GetCodTomador(int prPlanoCC, int prCodCC) {
    if (prPlanoCC == 0 || prCodCC == 0)
        return prCodCC;
    const std::string chave = std::to_string(prPlanoCC) + "." + std::to_string(prCodCC);
    if (auto i = wListaTomadorCC.find(chave); i != wListaTomadorCC.end())
        return i->second.wCodTomador;
    TCodTomador &t = wListaTomadorCC[chave];
    // The query belongs to this local component and is released with it when the method ends.
    TComponent dono(nullptr);
    auto *q = new TSQLMGR(&dono);
    q->CommandText("select bdcodtpcc from QRHF_SP_TOMADOR(" + std::to_string(prCodCC) + "," +
                   std::to_string(prPlanoCC) + ")");
    q->First();
    t.wCodTomador = q->Eof() ? 0 : q->FieldByName("BDCODTPCC").AsInteger();
    return t.wCodTomador;
}

// Adds the current source row to the output row that Procura opened. Amounts are summed, rates go
// through pControlaPercentual, and some values are simply taken over. prControla false leaves the
// rates handled through the lambda p untouched. It also writes bdIMPLIQ, the company and the taker
// from the source, so a caller that needs other values there must write them after this call and
// before Post.
void CargaGPS::pSomaTodosValores(TClientDataSet *c, bool prControla) {
    Put(c, "bdIMPLIQ", Variant(true));
    Put(c, "bdTIPOFC", Variant(SI("bdTIPOFC")));
    Put(c, "BDGPSSEFIP", Variant(SI("bdgpssefip")));
    // In the current mode the row belongs to wEmpAux, which may be the head office instead of the
    // source row's company. It must equal the company in the key given to Procura.
    Put(c, "Codigo_Empresa", Variant(antiga ? SI("bdcodemp") : b.wEmpAux));
    Put(c, "bdreffn", Variant(SI("bdreffn")));
    Put(c, "bdrefpag", Variant(SI("bdrefpag")));
    Put(c, "Cod_Tomador", Variant(SI("bdCODTPCC")));
    const TField ini = g.FieldByName("BDDATAINIPERIOD");
    // Stores year and month of the start date plus three months, rolling over the year. For 15
    // November 2023, ymd is 20231115 and the month is 11 + 3 = 14, which becomes 2 of 2024 and is
    // stored as 202402. A null date leaves the column as it was.
    if (!ini.IsNull()) {
        const int ymd = ini.AsDateTime().YYYYMMDD();
        int ano = ymd / 10000, mes = ymd / 100 % 100 + 3;
        if (mes > 12) {
            mes -= 12;
            ++ano;
        }
        Put(c, "BDDATAINIPERIOD", Variant(ano * 100 + mes));
    }
    Put(c, "BDOPCAOESOCIAL", Variant(SI("BDOPCAOESOCIAL")));
    Put(c, "BDREFINIDCTFWEB", Variant(SI("BDREFINIDCTFWEB")));
    // With an emission above 0 the last source row's message wins; with emission 0 the first
    // non-empty one stays.
    if (b.fEmissao > 0 || (b.fEmissao == 0 && c->FieldByName("BDMSGPBM").AsString().empty()))
        Put(c, "BDMSGPBM", Variant(SS("BDMENSSAGEPBM")));
    // 7: the employees', pro-labore and self-employed parts with their rates, special retirement, third parties
    auto p = [&](const char *n) {
        if (prControla)
            pControlaPercentual(c, n);
    };
    for (const char *n : {"bdtotseg", "bdtotbase", "bdtotindevido", "bdsegfun", "bdbasefun"})
        Soma(c, n);
    p("bdpercfun");
    for (const char *n : {"BDVALACOMPENSARNF", "BDVALACOMPENSARCOMP", "BDVALACOMPENSARDED", "BDVALACOMPENSARSF",
                          "BDVALACOMPENSARSM", "bdvalfunemp", "bdsegpro", "bdbasepro"})
        Soma(c, n);
    p("bdpercpro");
    for (const char *n : {"bdvalproemp", "bdsegaut", "bdbaseaut"})
        Soma(c, n);
    p("bdpercaut");
    for (const char *n : {"bdvalautemp", "bdsalfam", "bdcovid19", "bdsalmaternidade", "bdbaseratapo", "bdvalorratapo"})
        Soma(c, n);
    p("bdpercratapo");
    Soma(c, "bdbasefpas");
    p("bdpercfpas");
    Soma(c, "bdvalorfpas");
    for (const char *e : EntidadesLiq)
        Soma(c, e);
    // 8: the other entities' rates are taken over
    for (const char *n : EntidadesTaxa) {
        // The last non-zero rate wins, with no mark for a conflict. A zero is skipped so that a
        // row without the entity does not erase the rate.
        if (!SC(n).IsZero())
            Put(c, n, Variant(SC(n)));
    }
    // 9, 10: RAT rates, PIS of the S-5011, RAT base
    for (const char *n :
         {"bdpercrat", "bdpercratcad", "bdpercfapcad", "bdpercrat5011", "bdpercratcad5011", "bdpercfapcad5011"})
        p(n);
    for (const char *n : {"BDBASEPIS5011", "BDVALORPIS5011", "bdbaserat"})
        Soma(c, n);
    // 11 to 13: RAT base and value split by the company's regime
    const Currency baseAcCol = SC("BDVALBASEACCOL");
    // Three outcomes: a positive employee base for concomitant activities sends the RAT base to
    // bdbaseratac; no such base and no employer value on the source row sends it to bdbaseratsn;
    // otherwise it stays in bdbaserat alone.
    if (baseAcCol <= Currency() && SC("bdvalfunemp").IsZero())
        SomaValor(c, "bdbaseratsn", SC("bdbaserat"));
    else if (baseAcCol > Currency())
        SomaValor(c, "bdbaseratac", SC("bdbaserat"));
    // The total comes first, then its split. Unlike the base above, the test below reads
    // bdvalfunemp from the output row, so it sees the total of the rows merged so far, this one
    // included. The sum of bdvalfunemp must therefore stay ahead of this step.
    Soma(c, "bdvalorrat");
    if (baseAcCol <= Currency() && C(c, "bdvalfunemp").IsZero())
        SomaValor(c, "bdvalorratsn", SC("bdvalorrat"));
    else if (baseAcCol > Currency())
        SomaValor(c, "bdvalorratac", SC("bdvalorrat"));
    // 14: gross, net, compensations, accumulations and deductions
    for (const char *n : {"bdvalorbruto", "bdvalorliquido", "bdnfcoop", "bdvalcompensado", "bdvalacompensar",
                          "bdvalreembolso", "bdvaloracumulado", "bdvaloracumuladousado"})
        Soma(c, n);
    SomaValor(c, "bdvaloracumuterceiro", RetornaCampoAux("bdvaloracuterceiros", "bdvaloracumuterceiro"));
    Soma(c, "bdvaloracuterceirosusado");
    Soma(c, "bdvalorcampo6");
    SomaValor(c, "bdvalornotas", RetornaCampoAux("bdvalnotas", "bdvalornotas"));
    for (const char *n : {"bdtotvaloracumulado", "bdtotvaloracumuladoterc", "bdtotcompensacao", "bddescnotas",
                          "bdtotdesccomp", "bddescsalfam", "bddesccovid19", "bddescdedgps"})
        Soma(c, n);
    SomaValor(c, "BDVALOUTENTIDADES", RetornaCampoAux("bdvaloutentidade", "BDVALOUTENTIDADES"));
    Soma(c, "bdvalindevido");
    Soma(c, "bdvalindevidosf");
    // 15: payroll-tax relief (PBM) bases and values
    SomaValor(c, "BDBASECALCPBM13R", SC("bdvalfunemp13fn") + SC("bdvalfunemp13fc"));
    SomaValor(c, "BDBASECALCPBM", SC("BDVALBASEPBMCOL") + SC("BDVALBASEPBMPRO") + SC("BDVALBASEPBMAUT"));
    SomaValor(c, "BDBASECALCPBMCOL", SC("BDVALBASEPBMCOL"));
    SomaValor(c, "BDBASECALCPBMAUT", SC("BDVALBASEPBMAUT"));
    SomaValor(c, "BDBASECALCPBMPRO", SC("BDVALBASEPBMPRO"));
    Soma(c, "BDVALBASEPBMCOL13R");
    SomaValor(c, "BDBASECALCPBMINTCOL", SC("BDVALBASEPBMINTCOL"));
    SomaValor(c, "BDBASECALCPBMINTAUT", SC("BDVALBASEPBMINTAUT"));
    SomaValor(c, "BDBASECALCPBMINTPRO", SC("BDVALBASEPBMINTPRO"));
    Soma(c, "BDVALBASEPBMINTCOL13R");
    SomaValor(c, "BDVALPBM13R", SC("BDCOMPPBM13R"));
    for (const char *n : {"BDVALPBMCOL", "BDVALPBMPRO", "BDVALPBMAUT", "BDVALPBMCOL13R", "BDVALPBMCOLINV",
                          "BDVALPBMPROINV", "BDVALPBMAUTINV"})
        Soma(c, n);
    // Relief for the three worker groups plus the 13th salary part, less what was burdened again.
    // With 100, 50, 0 and 20 of relief and 10 of re-burdening, this row adds 160.
    SomaValor(c, "BDVALPBM",
              SC("BDVALPBMCOL") + SC("BDVALPBMPRO") + SC("BDVALPBMAUT") + SC("BDVALPBMCOL13R") -
                  (SC("BDVALREONERACAOCOL") + SC("BDVALREONERACAOAUT") + SC("BDVALREONERACAOPRO")));
    // 16: relieved and burdened bases, re-burdening (the two rates always controlled)
    for (const char *n :
         {"BDBASECOLDESONERADO", "bdbaseautdesonerado", "bdbaseprodesonerado", "BDBASECOLONERADO", "BDBASEAUTONERADO",
          "BDBASEPROONERADO", "BDVALREONERACAOCOL", "BDVALREONERACAOAUT", "BDVALREONERACAOPRO"})
        Soma(c, n);
    pControlaPercentual(c, "BDPERCREONERACAO");
    Soma(c, "BDVALREONERACAO");
    pControlaPercentual(c, "BDPERCPBMR");
    // 17
    Put(c, "BDPARTICIPAAC", Variant(c->FieldByName("BDPARTICIPAAC").AsBoolean() || SB("BDPARTICIPAAC")));
    Put(c, "BDPARTICIPAPBM", Variant(c->FieldByName("BDPARTICIPAPBM").AsBoolean() || SB("BDPARTICIPAPBM")));
    // 18, 19: concomitant activities
    for (const char *n : {"BDVALACCOL", "BDVALACPRO", "BDVALACAUT", "BDVALACRAT", "BDVALACRATAPO", "BDVALACCOLINV",
                          "BDVALACPROINV", "BDVALACAUTINV", "BDVALACRATINV", "BDVALACRATAPOINV"})
        Soma(c, n);
    // saida is the output column, teste the source column that must be non-zero for anything to be
    // added, and antiga and atual the source column added in each GPS mode.
    struct Pat {
        const char *saida, *teste, *antiga, *atual;
    };
    for (const Pat &x : {Pat{"BDVALCOL_PAT_AC", "BDVALAC_COL_ESC", "bdvalfunemp", "BDVALBASEACCOL"},
                         Pat{"BDVALPRO_PAT_AC", "BDVALAC_PRO_ESC", "bdvalproemp", "BDVALBASEACPRO"},
                         Pat{"BDVALAUT_PAT_AC", "BDVALAC_AUT_ESC", "bdvalautemp", "BDVALBASEACAUT"},
                         Pat{"BDVALRATAPO_PAT_AC", "BDVALAC_RATAPO_ESC", "bdvalorratapo", "BDVALBASEACRATAPO"},
                         Pat{"BDVALRAT_PAT_AC", "BDVALAC_RAT_ESC", "bdvalorrat", "BDVALBASEACRAT"}})
        if (!SC(x.teste).IsZero())
            SomaValor(c, x.saida, SC(antiga ? x.antiga : x.atual));
    // These figures are taken over, not summed: two source rows that both carry 1000 leave 1000. A
    // zero or negative source value keeps what is already there.
    for (const char *n : {"BDBASEPBM", "BDBASEPBM13R", "BDFATPBM", "BDFATPBM13R"})
        if (SC(n) > Currency())
            Put(c, n, Variant(SC(n)));
    pControlaPercentual(c, "BDPERCPBM");
    pControlaPercentual(c, "BDPERCPBM13R");
    Put(c, "BDCODRECPBM", Variant(SI("BDCODRECPBM")));
    // 20 to 23
    SomaValor(c, "BDBASECALCAC13R", SC("bdvalacfunemp13fn") + SC("bdvalacfunemp13fc"));
    // The total of the five bases. The three worker bases are also summed one by one further down,
    // but only when positive.
    SomaValor(c, "BDBASECALCAC",
              SC("BDVALBASEACCOL") + SC("BDVALBASEACPRO") + SC("BDVALBASEACAUT") + SC("BDVALBASEACRAT") +
                  SC("BDVALBASEACRATAPO"));
    struct Regime {
        const char *teste, *valor, *base, *sn, *ac;
    };
    // The same three-way choice as for the RAT base, made for each worker group with its own
    // columns. A group with neither a positive concomitant base nor a zero employer value adds to
    // neither split column.
    for (const Regime &r : {Regime{"BDVALBASEACCOL", "bdvalfunemp", "bdbasefun", "BDBASEFUNSN", "BDBASEFUNAC"},
                            Regime{"BDVALBASEACPRO", "bdvalproemp", "bdbasepro", "BDBASEPROSN", "BDBASEPROAC"},
                            Regime{"BDVALBASEACAUT", "bdvalautemp", "bdbaseaut", "BDBASEAUTSN", "BDBASEAUTAC"}}) {
        if (SC(r.teste) <= Currency() && SC(r.valor).IsZero())
            SomaValor(c, r.sn, SC(r.base));
        else if (SC(r.teste) > Currency()) {
            SomaValor(c, r.ac, SC(r.base));
            Soma(c, r.teste);
        }
    }
    for (const char *x : {"COL", "AUT", "PRO", "RAT", "RATAPO"}) {
        const std::string s = x;
        SomaValor(c, "BDBASECALCAC_" + s, SC("BDBASEAC_" + s + "_ESC_RED"));
    }
    SomaValor(c, "BDVALAC13R", SC("BDCOMPAC13R"));
    SomaValor(c, "BDVALAC", SC("BDCOMPAC"));
    for (const char *x : {"COL", "PRO", "AUT", "RAT", "RATAPO"}) {
        const std::string s = x;
        SomaValor(c, "BDBASEPAT" + s + "_AC", SC("BDBASEAC_" + s + "_ESC"));
    }
    for (const char *n : {"BDRECEITA1AC", "BDRECEITA1AC13R", "BDRECEITA2AC", "BDRECEITA2AC13R"})
        if (SC(n) > Currency())
            Put(c, n, Variant(SC(n)));
    pControlaPercentual(c, "BDPERCAC");
    pControlaPercentual(c, "BDPERCAC13R");
    // 24: inverse concomitant-activity bases
    if (SB("BDPARTICIPAAC"))
        for (const char *x : {"COL", "AUT", "PRO", "RAT", "RATAPO"}) {
            // The inverse base is what the reduction left out: with a base of 1000 and a reduced
            // base of 400 it adds 600. When BDPERCAC is zero the whole 1000 is added.
            const std::string s = x;
            const Currency esc = SC("BDBASEAC_" + s + "_ESC");
            SomaValor(c, "BDBASECALCACINV_" + s,
                      SC("BDPERCAC").IsZero() ? esc : esc - SC("BDBASEAC_" + s + "_ESC_RED"));
        }
}

// Collects special-retirement rates from the type-9 rows, one entry per key given by GetStr. Two
// different rates under one key turn the entry to zero, and it stays so: 6 then 9 gives 0, and a
// later 6 differs from 0 and writes 0 again. Final uses the list only in the old-GPS mode.
void CargaGPS::AddDadosListaPercRatApo() {
    if (SI("BDTIPOREG") != 9)
        return;
    TControlePercRatApo novo;
    novo.wTipoFC = SI("bdTIPOFC");
    novo.wGPSSEFIP = SI("bdGPSSEFIP");
    novo.wEmpresa = SI("bdcodemp");
    novo.wTomador = GetCodTomador(SI("bdcodcentro"), SI("bdCODCC"));
    novo.wCodCC = SI("bdCODCC");
    novo.wPerc = SC("bdpercratapo");
    // Rows without a rate are left out, so a zero found in the list later means a conflict and not
    // a missing rate.
    if (novo.wPerc.IsZero())
        return;
    auto [i, inserido] = wListaPercRatApo.emplace(novo.GetStr(), novo);
    if (!inserido && i->second.wPerc != novo.wPerc)
        i->second.wPerc = Currency();
}

// Rewrites the special-retirement rate of each row in the set from the collected entries. Two
// matching entries with different non-zero rates, say 6 and 9, give -1 and end the search, and the
// -1 is stored as 0. A row without a match also gets 0, so the rate left by pSomaTodosValores is
// replaced in any case.
void CargaGPS::AlterarPercRatAposentadoriaClient(TClientDataSet *prClient, int prCondicao) {
    auto GetCondicaoRatApo = [&](const TControlePercRatApo &e) {
        const bool base = prClient->FieldByName("BDTIPOFC").AsInteger() == e.wTipoFC &&
                          prClient->FieldByName("bdGPSSEFIP").AsInteger() == e.wGPSSEFIP &&
                          prClient->FieldByName("Codigo_Empresa").AsInteger() == e.wEmpresa;
        const int tomador = prClient->FieldByName("Cod_Tomador").AsInteger();
        // Condition 0 matches on type, SEFIP flag and company alone, for the grouped set.
        // Conditions 1 and 2 also need the taker. Condition 3 compares with the cost centre,
        // because LinhaCentroCusto stores that code in Cod_Tomador.
        switch (prCondicao) {
        case 0:
            return base;
        case 1:
        case 2:
            return base && tomador == e.wTomador;
        case 3:
            return base && tomador == e.wCodCC;
        default:
            return false;
        }
    };
    for (prClient->First(); !prClient->Eof(); prClient->Next()) {
        Currency wPerc;
        for (const auto &[chave, e] : wListaPercRatApo) {
            if (!GetCondicaoRatApo(e))
                continue;
            if (!wPerc.IsZero() && !e.wPerc.IsZero() && wPerc != e.wPerc) {
                wPerc = Currency::FromUnits(-1);
                break;
            }
            wPerc = e.wPerc;
        }
        if (wPerc < Currency())
            wPerc = Currency();
        // The rate is in none of the indexes, so posting does not move the row and the walk with
        // Next stays in order.
        prClient->Edit();
        Put(prClient, "BDPERCRATAPO", Variant(wPerc));
        prClient->Post();
    }
}

// With emission 0 only the grouped set is rewritten, since the routes fill the taker, code-150 and
// cost-centre sets only for other emissions.
void CargaGPS::AlterarPercRatAposentadoria() {
    AlterarPercRatAposentadoriaClient(b.FGPSAgrupada, 0);
    if (b.fEmissao != 0) {
        AlterarPercRatAposentadoriaClient(b.FGPSTomador, 1);
        AlterarPercRatAposentadoriaClient(b.FGPS150, 2);
        AlterarPercRatAposentadoriaClient(b.FGPSCC, 3);
    }
}

//! A cost-centre row: the cost-centre set (emission 2) and the working set of taker totals.
void CargaGPS::LinhaCentroCusto(int prEmp, bool prAntiga) {
    const bool dctf = SB("bdDCTFWEB");
    // In the old mode the gross amount also takes the FPAS value and the net amounts of the other
    // entities. It must run after pSomaTodosValores, which adds the source's own bdvalorbruto to
    // the same column.
    auto brutoComEntidades = [&](TClientDataSet *c) {
        if (prAntiga)
            Put(c, "bdvalorbruto", Variant(C(c, "bdvalorbruto") + SC("bdvalorfpas") + LiquidoEntidades()));
    };
    // Only emission 2 details the cost centres; the totals per taker further down are built for
    // each row routed here.
    if (b.fEmissao == 2) {
        TClientDataSet *c = b.FGPSCC;
        if (!Procura(c, Chave({prEmp, SI("bdCODCC"), 0, SI("bdtipofc"), SI("bdGPSSEFIP")}))) {
            Identidade(c);
            Put(c, "BDREFPAGTC", Variant(SI("BDREFPAGTC")));
            if (!prAntiga)
                Put(c, "BDDCTFWEB", Variant(dctf));
            b.pDescricaoEmpresa(c, false, "");
        }
        pSomaTodosValores(c, true);
        brutoComEntidades(c);
        // pSomaTodosValores has just written the source's taker and bdIMPLIQ true. Both are
        // replaced before Post: the cost centre has to stand in Cod_Tomador, because the key
        // searched above has it in that place.
        Put(c, "COD_Tomador", Variant(SI("bdCODCC")));
        Put(c, "BDCODFILIAL", Variant(0));
        Put(c, "bdIMPLIQ", Variant(false));
        c->Post();
    }
    // Several cost centres can lead to the same taker, so their rows meet in one working row.
    // Final copies it to the taker set if that set has no row of its own for the key.
    const int wCodTomadorAux = GetCodTomador(SI("bdcodcentro"), SI("bdCODCC"));
    TClientDataSet *t = totalTomador.get();
    // The index of the working set ends at the SEFIP flag, so the key is built without BDREFPAGTC
    // and different payment references are summed together.
    if (!Procura(t, Chave({prEmp, wCodTomadorAux, 0, SI("bdtipofc"), SI("bdGPSSEFIP")}, false))) {
        Put(t, "BDCODFPAS", Variant(SI("BDCODFPAS")));
        if (!prAntiga)
            Put(t, "BDDCTFWEB", Variant(dctf));
        b.pDescricaoEmpresa(t, false, "");
    }
    CopiaDesoneracao(t);
    pSomaTodosValores(t, true);
    brutoComEntidades(t);
    // Written after pSomaTodosValores for the same reason as in the cost-centre set: the row must
    // carry the taker it was searched by.
    Put(t, "COD_Tomador", Variant(wCodTomadorAux));
    Put(t, "BDCODFILIAL", Variant(0));
    Put(t, "Empresa_Concomitante", Variant(SB("BDCCATVCONCOM")));
    for (const char *n : {"BDCNPJEMP", "BDNOMEMP", "BDCNPJTOM", "BDNOMETOM"})
        Put(t, n, Variant(SS(n)));
    t->Post();
}

//! A PBM row: the first source row of each company and revenue code.
void CargaGPS::LinhaPBM(int prEmp) {
    // The key uses the source row's own company, not prEmp. When branches are merged, each branch
    // therefore contributes its first row once to the head office's PBM row.
    const std::string chave = std::to_string(SI("bdCODEMP")) + "." + std::to_string(SI("BDCODRECPBM"));
    auto soma = [&](TClientDataSet *c) {
        if (!Procura(c, {Variant(prEmp), Variant(SI("BDCODRECPBM"))})) {
            Identidade(c);
            if (!antiga)
                Put(c, "BDDCTFWEB", Variant(SB("bdDCTFWEB")));
            b.pDescricaoEmpresa(c, false, "");
        }
        pSomaTodosValores(c, true);
        c->Post();
    };
    // The key is recorded only when all conditions hold, so a skipped row, for instance one with a
    // taker, does not use up the company's turn for a later row with taker 0.
    if (b.fEmissao != 0 && !SB("BDCCATVCONCOM") && !wListaTomadorPBM.count(chave) && SI("bdCODTPCC") == 0) {
        wListaTomadorPBM.insert(chave);
        soma(b.FGPSPBM150);
    }
    // Filled for all emissions and from whichever row of the key comes first, whatever its taker.
    if (wListaEmpresaPBM.insert(chave).second)
        soma(b.FGPSPBM);
}

// Sums a source row into the establishment identified by the registration number that getINSCESTAB
// returns in wNrInscricao. The sums are taken from each row that arrives, but the rates only from
// the row that creates the establishment.
void CargaGPS::LinhaEstabelecimento(bool prAtual) {
    TClientDataSet *c = b.FEstabelecimento;
    std::string wNrInscricao;
    b.getINSCESTAB(SI("bdCODEMP"), SI("BDCODTPCC"), wNrInscricao, SS("BDCNPJEMP"));
    if (!Procura(c, {Variant(SI("bdCODEMP")), Variant(wNrInscricao)})) {
        Put(c, "Codigo_Matriz", Variant(SI("BDCODMATRIZ")));
        Put(c, "Inscricao_Estabelecimento", Variant(wNrInscricao));
        Identidade(c);
        // The set is in insert state here, so pControlaPercentual simply stores the source rates.
        // The later call to pSomaTodosValores passes false, which keeps these first rates and does
        // not mark differences between takers as -1.
        std::vector<std::string> percs{"BDPERCFUN",  "BDPERCPRO", "BDPERCAUT",    "BDPERCRATAPO",
                                       "BDPERCFPAS", "BDPERCRAT", "BDPERCRATCAD", "BDPERCFAPCAD"};
        if (prAtual)
            percs.insert(percs.end(), {"BDPERCRAT5011", "BDPERCRATCAD5011", "BDPERCFAPCAD5011"});
        for (const std::string &n : percs)
            pControlaPercentual(c, n);
        if (prAtual)
            Put(c, "BDDCTFWEB", Variant(SB("bdDCTFWEB")));
        b.VerificaSCP(c);
        b.pDescricaoEmpresa(c, false, "");
    }
    if (SB("BDPARTICIPAAC"))
        Put(c, "BDPARTICIPAAC", Variant(true));
    if (SB("BDPARTICIPAPBM"))
        Put(c, "BDPARTICIPAPBM", Variant(true));
    CopiaDesoneracao(c);
    pSomaTodosValores(c, false);
    // A registration equal to the company's CNPJ is the company's own establishment and gets taker
    // 0. Compensa depends on this: a taker above 0 counts as an establishment of its own, and its
    // entries are taken off the company's share.
    if (wNrInscricao == SS("BDCNPJEMP"))
        Put(c, "Cod_Tomador", Variant(0));
    // The branch column holds the company code only for a real branch. Company 5 under head office
    // 1 gives 5; company 1 under head office 1, or one without a head office, gives 0.
    if (prAtual) {
        const int emp = SI("BDCODEMP"), matriz = SI("BDCODMATRIZ");
        Put(c, "BDCODFILIAL", Variant(emp));
        if (matriz <= 0 || (emp >= 1 && matriz == emp))
            Put(c, "BDCODFILIAL", Variant(0));
    }
    c->Post();
}

// Routes one source row in the old-GPS mode. Type 9 feeds the cost centres and stops, type 10
// without the SEFIP flag feeds the PBM sets and stops, and what remains of types 0 and 10 goes to
// the taker, code-150, grouped, accounting and establishment sets.
void CargaGPS::RotaAntiga() {
    const int tipo = SI("BDTIPOREG"), emp = SI("bdCODEMP"), gpssefip = SI("bdGPSSEFIP");
    if (b.fEmissao != 0 && tipo == 9 && gpssefip == 0)
        LinhaCentroCusto(emp, true);
    if (tipo != 0 && tipo != 10)
        return;
    if (tipo == 10 && gpssefip == 0) {
        LinhaPBM(emp);
        return;
    }
    const int tomador = SI("bdCODTPCC"), tipofc = SI("bdtipofc");
    // Only the first source row of each wAuxLista key is summed into the taker and code-150 sets.
    // The key is also handed to the manager through wListaGPS.
    if (b.fEmissao != 0 && !wListaTomador.count(wAuxLista)) {
        b.wListaGPS.push_back(wAuxLista);
        wListaTomador.insert(wAuxLista);
        TClientDataSet *c = b.FGPSTomador;
        if (!Procura(c, Chave({emp, tomador, 0, tipofc, gpssefip}))) {
            Identidade(c);
            Put(c, "BDREFPAGTC", Variant(SI("BDREFPAGTC")));
            b.pDescricaoEmpresa(c, false, "");
            CopiaDesoneracao(c);
        }
        // The key leaves out the SEFIP flag on purpose of comparison: a normal guide and its SEFIP
        // copy with the same amount give the same text. The amount stands last, because Final
        // splits the text at the dots and reads only company, taker and type, so separators inside
        // the amount do no harm.
        const std::string wAuxGPSDupl =
            std::to_string(emp) + "." + std::to_string(tomador) + ".0." + std::to_string(tipofc) + "." +
            Trim(TString_JOV::GetMascara(SC("bdvalorliquido") + SC("BDVALOUTENTIDADE"), 15, 2));
        if (!wListaGPSDuplicada.insert(wAuxGPSDupl).second)
            wListaGPSDuplicadaE.push_back(wAuxGPSDupl);
        pSomaTodosValores(c, true);
        Put(c, "BDCODFILIAL", Variant(0));
        c->Post();
        // The code-150 total takes the company's own row (taker 0), negative takers and takers
        // with bdtipotom 1. Being inside the taker guard, it too counts each key once.
        if (tomador == 0 || SI("bdtipotom") == 1 || tomador < 0) {
            TClientDataSet *d = b.FGPS150;
            if (!Procura(d, Chave({emp, 0, tipofc, gpssefip}))) {
                Identidade(d);
                Put(d, "BDREFPAGTC", Variant(SI("BDREFPAGTC")));
                b.pDescricaoEmpresa(d, false, "");
            }
            CopiaDesoneracao(d);
            pSomaTodosValores(d, true);
            Put(d, "BDCODFILIAL", Variant(0));
            d->Post();
            Anota150(emp, tipofc, gpssefip, emp, tomador);
        }
    }
    // A guard of its own, because the grouped set is filled for all emissions while the taker
    // guard is used only when the emission is not 0. The key contains the taker, so each taker's
    // guide enters the company total once.
    if (wListaEmpresa.insert(wAuxLista).second) {
        TClientDataSet *c = b.FGPSAgrupada;
        if (!Procura(c, Chave({emp, 0, tipofc, gpssefip}))) {
            Identidade(c);
            Put(c, "BDREFPAGTC", Variant(SI("BDREFPAGTC")));
            b.pDescricaoEmpresa(c, false, "");
        }
        CopiaDesoneracao(c);
        pSomaTodosValores(c, true);
        Put(c, "BDCODFILIAL", Variant(0));
        c->Post();
        // The old mode only makes sure that the company has an accounting row; no amounts are
        // written to it here. The key gives just the first of the three index fields.
        if (gpssefip == 0) {
            if (!Procura(b.FGPSContab, {Variant(emp)}))
                b.pDescricaoEmpresa(b.FGPSContab, false, "");
            Put(b.FGPSContab, "Codigo_Empresa", Variant(emp));
            b.FGPSContab->Post();
        }
    }
    // Stands outside both guards, so each row that gets this far is summed into its establishment.
    // The set is optional and may be null.
    if (b.FEstabelecimento)
        LinhaEstabelecimento(false);
}

// Routes one source row in the current mode. wEmpAux is set first because the rows built below,
// and pSomaTodosValores itself, use it as company. Unlike the old route there is no once-per-key
// guard apart from that of LinhaPBM, and no taker row is written directly: those come from
// totalTomador in Final.
void CargaGPS::RotaAtual() {
    const int tipo = SI("BDTIPOREG"), emp = SI("bdCODEMP"), gpssefip = SI("bdGPSSEFIP");
    const bool dctf = SB("bdDCTFWEB");
    // A DCTFWeb branch is summed into its head office when FPuxaFiliais is on. Company 5 with head
    // office 1 then gives 1; without the option, or outside DCTFWeb, it stays 5.
    b.wEmpAux = (b.FPuxaFiliais && dctf && emp > 0 && emp != SI("bdCODMATRIZ")) ? SI("bdCODMATRIZ") : emp;
    // Besides the type-9 rows, this takes type-0 rows outside DCTFWeb that have a taker, bdtipotom
    // 0 and a positive amount of notes.
    if (b.fEmissao != 0 &&
        ((tipo == 9 && gpssefip == 0) || (!dctf && tipo == 0 && gpssefip == 0 && SI("BDCODTPCC") > 0 &&
                                          SI("BDTIPOTOM") == 0 && SC("BDVALNOTAS") > Currency())))
        LinhaCentroCusto(b.wEmpAux, false);
    if (tipo != 0 && tipo != 8 && tipo != 10)
        return;
    if (tipo == 10 && gpssefip == 0) {
        LinhaPBM(b.wEmpAux);
        return;
    }
    const int tomador = SI("bdCODTPCC"), tipofc = SI("bdtipofc"), tipotom = SI("bdtipotom");
    auto novaLinha = [&](TClientDataSet *c) {
        Identidade(c);
        Put(c, "BDDCTFWEB", Variant(dctf));
        Put(c, "BDREFPAGTC", Variant(SI("BDREFPAGTC")));
        b.pDescricaoEmpresa(c, false, "");
    };
    // wTipoReg picks type 8 under DCTFWeb and type 0 otherwise, so a company with rows of both
    // types enters the code-150 total through one of them only. Outside DCTFWeb just the takers
    // with bdtipotom 1 count.
    if (b.fEmissao != 0 && tipo == wTipoReg &&
        ((dctf && (tomador == 0 || tipotom == 1 || tomador < 0)) || (!dctf && tipotom == 1))) {
        TClientDataSet *c = b.FGPS150;
        // Finding the row means that a second source row is being merged into it, so its
        // description changes to that of a total.
        if (Procura(c, Chave({b.wEmpAux, 0, tipofc, gpssefip})))
            b.pDescricaoEmpresa(c, true, "Total tomadores de serviço");
        else
            novaLinha(c);
        CopiaDesoneracao(c);
        pSomaTodosValores(c, true);
        Put(c, "BDCODFILIAL", Variant(0));
        c->Post();
        Anota150(b.wEmpAux, tipofc, gpssefip, emp, tomador);
    }
    // The grouped set is built from type-0 rows in both cases, DCTFWeb or not; type-8 rows go only
    // to the code-150 and establishment sets.
    if (tipo == 0) {
        TClientDataSet *c = b.FGPSAgrupada;
        if (Procura(c, Chave({b.wEmpAux, 0, tipofc, gpssefip})))
            b.pDescricaoEmpresa(c, true, "Total geral");
        else
            novaLinha(c);
        CopiaDesoneracao(c);
        pSomaTodosValores(c, true);
        Put(c, "BDCODFILIAL", Variant(0));
        c->Post();
        if (gpssefip == 0) {
            // The manager's method prepares the accounting row for this company, taker and cost
            // centre, and the Post here completes it.
            b.pInsertUpdateGPSContab(emp, tomador, SI("bdCODCC"));
            b.FGPSContab->Post();
        }
    }
    if (b.FEstabelecimento && tipo == 8)
        LinhaEstabelecimento(true);
}

// Appends one carried month to the row's description. The first month follows the opening text and
// the next ones follow a semicolon; each amount is shown only when positive. The caller must have
// placed the set on the row and posted its own changes, because this does its own Edit and Post.
void CargaGPS::DescricaoAcumulada(TClientDataSet *c, const TAcumulado &a) {
    std::string d = c->FieldByName("bddescacu").AsString();
    d = d.empty() ? "GPS Acumulada ->" : d + ";";
    d += " " + a.wAnoMes;
    if (a.wValor > Currency())
        d += " R$ " + Trim(TString_JOV::GetMascara(a.wValor, 15, 2)) + "(INSS)";
    if (a.wTerc > Currency())
        d += " R$ " + Trim(TString_JOV::GetMascara(a.wTerc, 15, 2)) + "(Terc.)";
    c->Edit();
    Put(c, "bddescacu", Variant(d));
    c->Post();
}

int CargaGPS::TipoGpsCompensavel() const {
    using T = TTipoComboCalc;
    // atoi gives 0 for a reference that is empty or not a number, so these cases also return -1,
    // and both Compensa and Acumula then leave the guides alone.
    if (b.FPreviaResc || std::atoi(b.fRef.c_str()) <= 0)
        return -1;
    return b.fTipoFolha == T::ccFolhaNormal ? 0 : b.fTipoFolha == T::cc13Salario ? 2 : -1;
}

//! The month's compensation entries (QRHF_EMP_TCOMPGPS) come off each guide's social-security amount: all
//! the company's entries on its grouped guide, a taker's own entries on that taker's guide (taker 0: the
//! entries naming none), on the code-150 total the entries of the takers summed into it, and on the
//! company's establishment all its entries but those of the takers with an establishment of their own. The
//! guide never goes below zero; what it cannot take stays to be compensated. The third parties' share is not
//! compensated here: it belongs to other entities. Only the normal payroll and the 13th salary (entries of
//! month 13) take them, as the SEFIP does: a complementary payroll or the 13th's complement would take the
//! month's entries a second time. The accounting rows are left as they are: they hold the INSS withheld per
//! accounting group, and each entry is posted to accounting on its own when it is recorded.
void CargaGPS::Compensa(TClientDataSet *c, ChaveCompensacao prChave) {
    const int tipoGps = TipoGpsCompensavel();
    const int ref = std::atoi(b.fRef.c_str());
    // The establishment set may be null, so Final can call this for each set without testing
    // first.
    if (!c || tipoGps < 0)
        return;
    TComponent dono(nullptr);
    auto *q = new TSQLMGR(&dono);
    // PTIPO 2: the month's compensation alone.
    auto lancada = [&](int prEmp, const std::string &prTomador) {
        // The taker goes in as text so that the caller can pass null for the whole company. No row
        // in the answer counts as zero.
        q->CommandText("select bdcompensacao from SP_COMP_ACUMULADO_GPS(" + std::to_string(prEmp) + ",2," + prTomador +
                       "," + std::to_string(ref) + ",null," + std::to_string(tipoGps) + ",0)");
        return q->IsEmpty() ? Currency() : q->FN("bdcompensacao").AsCurrency();
    };
    auto emp = [&] { return c->FieldByName("Codigo_Empresa").AsInteger(); };
    auto tomador = [&] { return std::max(c->FieldByName("Cod_Tomador").AsInteger(), 0); };
    std::map<int, std::set<int>> proprios; // company -> takers with an establishment of their own
    // A first pass over the whole set is needed: the company's own row may come before those of
    // its takers, and its share can only be worked out once they are all known.
    if (prChave == ChaveCompensacao::Estabelecimento)
        for (c->First(); !c->Eof(); c->Next())
            if (tomador() > 0)
                proprios[emp()].insert(tomador());
    // Rows with the SEFIP flag are skipped. They would otherwise take the same entries a second
    // time.
    for (c->First(); !c->Eof(); c->Next()) {
        if (c->FieldByName("bdGPSSEFIP").AsInteger() != 0)
            continue;
        Currency l;
        if (prChave == ChaveCompensacao::Empresa)
            l = lancada(emp(), "null");
        else if (prChave == ChaveCompensacao::Codigo150) {
            // The SEFIP part of the key is 0 because flagged rows were skipped above. The other
            // parts must be those Anota150 used when the row was summed; without a match nothing
            // is compensated.
            const auto t = wTomadores150.find(
                Chave150(emp(), c->FieldByName("bdTIPOFC").AsInteger(), 0, c->FieldByName("BDREFPAGTC").AsInteger()));
            if (t != wTomadores150.end())
                for (const auto &[e, tom] : t->second)
                    l += lancada(e, std::to_string(tom));
        } else if (prChave == ChaveCompensacao::Tomador || tomador() > 0)
            l = lancada(emp(), std::to_string(tomador()));
        else {
            // All the company's entries less those of takers with their own establishment row.
            // With 1000 in the company and 300 for taker 7, which has its own row, 700 is left for
            // this one.
            l = lancada(emp(), "null");
            for (const int t : proprios[emp()])
                l -= lancada(emp(), std::to_string(t));
        }
        if (l <= Currency())
            continue;
        // Entries of 500 against a net amount of 300 use 300, bring the guide to zero and leave
        // 200 to be compensated. A net amount that is already negative counts as 0, so nothing is
        // used and the whole 500 is left over.
        const Currency devido = std::max(C(c, "bdvalorliquido"), Currency());
        const Currency usada = std::min(l, devido), resto = l - usada;
        c->Edit();
        SomaValor(c, "bdtotdesccomp", usada);
        SomaValor(c, "bdvalorliquido", -usada);
        SomaValor(c, "BDVALACOMPENSARCOMP", resto);
        SomaValor(c, "bdvalacompensar", resto);
        c->Post();
    }
}

//! A GPS below R$ 10,00 is not paid: its amount goes into the next competence's guide (IN RFB 971/2009, art.
//! 398). The company's grouped guide of the normal payroll takes what the months just before it carried
//! (SP_COMP_ACUMULADO_GPS: INSS and other entities, each into its own share of the guide) and names the month
//! it comes from.
void CargaGPS::Acumula() {
    const int ref = std::atoi(b.fRef.c_str());
    TClientDataSet *c = b.FGPSAgrupada;
    // Only type 0, the normal payroll, passes. The 13th salary, which Compensa accepts with type
    // 2, carries nothing.
    if (!c || TipoGpsCompensavel() != 0)
        return;
    TComponent dono(nullptr);
    auto *q = new TSQLMGR(&dono);
    for (c->First(); !c->Eof(); c->Next()) {
        if (c->FieldByName("bdGPSSEFIP").AsInteger() != 0 || c->FieldByName("bdTIPOFC").AsInteger() != 0)
            continue;
        q->CommandText("select bdacumulado, bdacumuladoterc, bdrefacumulado from SP_COMP_ACUMULADO_GPS(" +
                       std::to_string(c->FieldByName("Codigo_Empresa").AsInteger()) + ",1,null," + std::to_string(ref) +
                       ",null,0,0,0)");
        if (q->IsEmpty())
            continue;
        TAcumulado a;
        a.wValor = q->FN("bdacumulado").AsCurrency();
        a.wTerc = q->FN("bdacumuladoterc").AsCurrency();
        if (a.wValor <= Currency() && a.wTerc <= Currency())
            continue;
        a.wAnoMes = TDateTime_JOV::GetRefComBarras(q->FN("bdrefacumulado").AsInteger());
        c->Edit();
        // Each share is written to its own carry column, to the carry total and to the amount to
        // pay. A carry of 6,00 for the INSS and 3,00 for the other entities raises bdvalorliquido
        // by 6,00 and BDVALOUTENTIDADES by 3,00.
        SomaValor(c, "bdvaloracumulado", a.wValor);
        SomaValor(c, "bdvaloracumuterceiro", a.wTerc);
        SomaValor(c, "bdtotvaloracumulado", a.wValor);
        SomaValor(c, "bdtotvaloracumuladoterc", a.wTerc);
        SomaValor(c, "bdvalorliquido", a.wValor);
        SomaValor(c, "BDVALOUTENTIDADES", a.wTerc);
        c->Post();
        // Called after Post, since it opens the row again for its own change.
        DescricaoAcumulada(c, a);
    }
}

// Finishes the sets once all source rows are routed. The order counts: taker rows are completed
// first, then descriptions and carried amounts, then compensations, which work on the net amount
// with the carry included, and last the company exchange, the old-mode rates and the tax summary.
void CargaGPS::Final() {
    if (b.fEmissao != 0) {
        // The taker row of a GPS given twice with the same amount (the SEFIP copy) goes.
        for (const std::string &k : wListaGPSDuplicadaE) {
            // The parts are company, taker, a fixed 0, GPS type and amount. The fifth key value
            // below is the SEFIP flag 1, so the copy is deleted and the normal guide stays.
            const auto partes = SplitString(k, '.');
            if (partes.size() < 4)
                continue;
            if (b.FGPSTomador->FindKey({Variant(std::stoi(partes[0])), Variant(std::stoi(partes[1])), Variant(0),
                                        Variant(std::stoi(partes[3])), Variant(1)}))
                b.FGPSTomador->Delete();
        }
        // The taker totals built from the cost-centre rows.
        for (totalTomador->First(); !totalTomador->Eof(); totalTomador->Next()) {
            // A taker row that came directly from the source wins; the total built from cost
            // centres only fills the gap. In the current mode the routes write no taker rows, so
            // this loop is what fills the set.
            TClientDataSet *t = totalTomador.get();
            if (b.FGPSTomador->FindKey({t->FieldByName("Codigo_Empresa").Value(), t->FieldByName("Cod_Tomador").Value(),
                                        t->FieldByName("BDCODFILIAL").Value(), t->FieldByName("bdtipofc").Value(),
                                        t->FieldByName("BDGPSSEFIP").Value()}))
                continue;
            b.FGPSTomador->Append();
            // Copying by position works because Prepara gave both sets the same general layout. A
            // column added to only one of them would shift the values.
            for (int i = 0; i < t->FieldCount(); ++i)
                b.FGPSTomador->Fields(i) = t->Fields(i).Value();
            Put(b.FGPSTomador, "bdIMPLIQ", Variant(false));
            b.FGPSTomador->Post();
        }
    }
    // These lists only add text to the description, and the amounts are not summed into the row
    // here. The entries come from the type-7 source rows, which neither route sums.
    for (const auto &[k, a] : wListaAcumuladoEmp)
        if (b.FGPSAgrupada->FindKey({Variant(a.wEmpresa), Variant(0), Variant(a.wTipoFC), Variant(a.wGPSSEFIP)}) &&
            (a.wValor > Currency() || a.wTerc > Currency()))
            DescricaoAcumulada(b.FGPSAgrupada, a);
    for (const auto &[k, a] : wListaAcumulado)
        if (b.FGPSTomador->FindKey(
                {Variant(a.wEmpresa), Variant(a.wTomador), Variant(0), Variant(a.wTipoFC), Variant(a.wGPSSEFIP)}) &&
            (a.wValor > Currency() || a.wTerc > Currency()))
            DescricaoAcumulada(b.FGPSTomador, a);
    // The carry must come before the compensation: it raises the grouped guide's net amount, and
    // Compensa takes no more than that amount.
    Acumula();
    Compensa(b.FGPSAgrupada, ChaveCompensacao::Empresa);
    if (b.fEmissao != 0) {
        Compensa(b.FGPSTomador, ChaveCompensacao::Tomador);
        Compensa(b.FGPSCC, ChaveCompensacao::Tomador);
        Compensa(b.FGPS150, ChaveCompensacao::Codigo150);
    }
    Compensa(b.FEstabelecimento, ChaveCompensacao::Estabelecimento);
    if (b.FPuxaFiliais) {
        // The company table is read once and shared by the four sets.
        TComponent dono(nullptr);
        auto *empresas = new TSQLMGR(&dono);
        empresas->CommandText("select * from tempresas");
        for (TClientDataSet *c : {b.FGPSTomador, b.FGPSAgrupada, b.FGPS150, b.FEstabelecimento})
            if (c)
                b.TrocaCodEmpFiliais(c, empresas);
    }
    // Runs after the cost-centre totals were copied to the taker set, so the copied rows get their
    // rate as well.
    if (antiga)
        AlterarPercRatAposentadoria();
    // The tax summary shows the GPS to pay: a guide below R$ 10,00 is paid with the next month's.
    if (b.FResumoImposto)
        for (b.FGPSAgrupada->First(); !b.FGPSAgrupada->Eof(); b.FGPSAgrupada->Next())
            if (b.FGPSAgrupada->FieldByName("bdGPSSEFIP").AsInteger() == 0) {
                // A total of 9,99 is left out and 10,00 is passed on. Zero and negative totals are
                // passed on too, since they are not small guides waiting for the next month.
                const Currency total = C(b.FGPSAgrupada, "bdvalorliquido") + C(b.FGPSAgrupada, "BDVALOUTENTIDADES") +
                                       C(b.FGPSAgrupada, "bdvalindevido");
                if (total >= Currency::FromUnits(10) || total <= Currency())
                    b.SomaResumoImposto(b.FGPSAgrupada->FieldByName("Codigo_Empresa").AsInteger(),
                                        TTipoDadoResumoImp::ttdriBDGPS, total);
            }
}

// Prepares all output sets before it looks at the payroll type, so the caller gets open, empty
// sets even when the type has no GPS to load. After that, each source row is keyed and routed
// once, and Final completes the result.
void CargaGPS::Executa() {
    b.wCacheIncEstab.clear();
    g.First();
    Prepara(b.FGPSAgrupada, false, IndiceAgrupada);
    Prepara(b.FGPSPBM, false, IndicePBM);
    Prepara(b.FGPS150, false, IndiceAgrupada);
    Prepara(b.FGPSPBM150, false, IndicePBM);
    Prepara(b.FGPSTomador, false, IndiceTomador);
    Prepara(b.FGPSPBMTomador, false, "Codigo_Empresa;Cod_Tomador;BDCODRECPBM");
    Prepara(b.FGPSContab, true, "Codigo_Empresa;Cod_Tomador;Codigo_CC");
    totalTomador = std::make_unique<TClientDataSet>(nullptr);
    Prepara(totalTomador.get(), false, "Codigo_Empresa;Cod_Tomador;BDCODFILIAL;bdTIPOFC;bdGPSSEFIP");
    // Lets the manager's own methods reach the working set during the load. The pointer is valid
    // only while this object lives.
    b.wTotalTomador = totalTomador.get();
    Prepara(b.FGPSCC, false, IndiceTomador);
    if (b.FEstabelecimento)
        Prepara(b.FEstabelecimento, false, "Codigo_Matriz; Inscricao_Estabelecimento", true);
    using T = TTipoComboCalc;
    const T k = b.fTipoFolha;
    if (k != T::ccFolhaNormal && k != T::cc13Salario && k != T::ccComp13Salario && k != T::ccFolhaComplementar &&
        k != T::ccCompetenciaeSocial)
        return;
    for (g.First(); !g.Eof(); g.Next()) {
        // Worked out for each row, because companies with and without DCTFWeb can stand in the
        // same source.
        wTipoReg = SB("bdDCTFWEB") ? 8 : 0;
        AddDadosListaPercRatApo();
        wAuxLista = std::to_string(SI("bdCODEMP")) + "." + std::to_string(SI("bdCODTPCC")) + "." +
                    std::to_string(SI("bdtipofc")) + "." + std::to_string(SI("bdGPSSEFIP"));
        // For ccCompetenciaeSocial the payment reference is left out, so in the old mode rows that
        // differ only in it share one key and just the first of them is summed.
        if (k != T::ccCompetenciaeSocial)
            wAuxLista += "." + std::to_string(SI("BDREFPAGTC"));
        // Type-7 rows bring carried amounts and are only noted here for the descriptions. They
        // still go through the route below, which leaves them out of all sums because of their
        // type.
        if (SI("BDTIPOREG") == 7) {
            TAcumulado a;
            a.wValor = SC("bdtotvaloracumulado");
            a.wTerc = SC("bdtotvaloracumuladoTerc");
            a.wAnoMes = TDateTime_JOV::GetRefComBarras(SI("bdreferenciaant"));
            a.wEmpresa = SI("bdCODEMP");
            a.wTomador = SI("bdCODTPCC");
            a.wTipoFC = SI("BDTIPOFC");
            a.wGPSSEFIP = SI("bdGPSSEFIP");
            wListaAcumulado.emplace(wAuxLista, a);
            // The key has no taker, so the company's entry adds up its takers: 5,00 for one and
            // 2,00 for another in the same month make 7,00. The month is part of the key, which
            // keeps one description item per month.
            const std::string chave = std::to_string(a.wTipoFC) + "." + std::to_string(a.wGPSSEFIP) + "." +
                                      std::to_string(a.wEmpresa) + "." + a.wAnoMes;
            auto [i, novo] = wListaAcumuladoEmp.emplace(chave, a);
            if (!novo) {
                i->second.wValor += a.wValor;
                i->second.wTerc += a.wTerc;
            }
        }
        if (antiga)
            RotaAntiga();
        else
            RotaAtual();
    }
    Final();
}

} // namespace uRelEspelhoResumoFolhaGPS

// Clears the old fields first, so a set that was used before can be given the layout again. The
// head goes first in both cases, followed by the accounting or the general columns.
void TRelEspelhoResumoFolhaMgr::pCriaCamposGPS(TClientDataSet *prClient, bool prContab) {
    using namespace uRelEspelhoResumoFolhaGPS;
    prClient->ClearFields();
    for (const Campo &c : CamposCabeca)
        prClient->AddField(c.nome, c.tipo, c.tamanho);
    if (prContab)
        CamposContabeis(prClient);
    else
        CamposGerais(prClient);
}

void TRelEspelhoResumoFolhaMgr::CarregaGPS(TClientDataSet *prGPSTomador, TClientDataSet *prGPSAgrupada,
                                           TClientDataSet *prGps150, TClientDataSet *prGPSPBM,
                                           TClientDataSet *prGPSPBMTomador, TClientDataSet *prGPSPBM150,
                                           TClientDataSet *prGPSContab, TClientDataSet *prGPSCC,
                                           TClientDataSet *prEstabelecimento) {
    // Without a source nothing is loaded, and the output sets and the manager's pointers stay as
    // they were.
    if (!FDAOGPS)
        return;
    FGPSTomador = prGPSTomador;
    FGPSAgrupada = prGPSAgrupada;
    FGPS150 = prGps150;
    FGPSPBM = prGPSPBM;
    FGPSPBMTomador = prGPSPBMTomador;
    FGPSPBM150 = prGPSPBM150;
    FGPSContab = prGPSContab;
    FGPSCC = prGPSCC;
    // The only set that may be null: the load tests it before use, while it opens the others
    // without a test.
    FEstabelecimento = prEstabelecimento;
    // The temporary object ends with this statement, and its destructor takes the working set away
    // from the manager. The pointers to the output sets stay in the manager after the load, so the
    // caller must keep those sets alive for as long as the manager uses them.
    uRelEspelhoResumoFolhaGPS::CargaGPS(*this).Executa();
}

} // namespace folha
