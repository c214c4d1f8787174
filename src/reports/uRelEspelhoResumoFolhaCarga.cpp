// The loading of the payroll mirror: the field sets of the data sets, the key look-ups of each emission
// grouping, the set-up, the one walk over the payroll rows and the placing of each row in the two-column
// mirror lines.
#include "reports/uRelEspelhoResumoFolhaDBMGR.h"

#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uClassEmpFolha.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/ombrel/uUtil_RH.h"

#include <cmath>
#include <memory>

namespace folha {

namespace {

// Short names for the column tables below. Text columns state a length there; the other types pass
// 0.
constexpr VarType I = VarType::Integer, S = VarType::Text, F = VarType::Real, M = VarType::Money, D = VarType::Date,
                  B = VarType::Boolean;

// The name is a bare pointer, so an entry must be built from a string literal or other text that
// outlives the table.
struct Coluna {
    const char *nome;
    VarType tipo;
    int tamanho;
};

// Appends after whatever fields the set already has and keeps the order of the list. Callers rely
// on this to stack a common table and then their own columns, all before CreateDataSet.
void Adiciona(TClientDataSet *c, std::initializer_list<Coluna> colunas) {
    for (const Coluna &k : colunas)
        c->AddField(k.nome, k.tipo, k.tamanho);
}

// The columns of the mirror, in their order.
const std::initializer_list<Coluna> ColunasEspelho = {{"bdOrdem", I, 0},
                                                      {"xbdpro", I, 0},
                                                      {"xbddes", I, 0},
                                                      {"Codigo_Empresa", I, 0},
                                                      {"Codigo_Filial", I, 0},
                                                      {"Codigo_Colaborador", I, 0},
                                                      {"Colaborador", I, 0},
                                                      {"Codigo_CC", I, 0},
                                                      {"Cod_Tomador", I, 0},
                                                      {"ReferenciaAux", S, 20},
                                                      {"BDCODCONTTI", I, 0},
                                                      {"Tipo_Tomador", I, 0},
                                                      {"DescTomador", S, 80},
                                                      {"Tipo_Doc_Tomador", I, 0},
                                                      {"CNPJ_Tomador", S, 18},
                                                      {"Numero_Empresa", S, 11},
                                                      {"Referencia_Folha", I, 0},
                                                      {"Nome_Empresa", S, 80},
                                                      {"Endereco_Empresa", S, 41},
                                                      {"Bairro_Empresa", S, 21},
                                                      {"Cep_Empresa", S, 9},
                                                      {"Cnpj_Empresa", S, 18},
                                                      {"Nome_Colaborador", S, 70},
                                                      {"DATA_AD", S, 70},
                                                      {"INI_AQUI", D, 0},
                                                      {"FIM_AQUI", D, 0},
                                                      {"INI_FERIAS", D, 0},
                                                      {"FIM_FERIAS", D, 0},
                                                      {"DIAS_ABONO", I, 0},
                                                      {"DIAS_FER", I, 0},
                                                      {"Admissao_Colaborador", D, 0},
                                                      {"Rescisao_Colaborador", D, 0},
                                                      {"Motivo_Rescisao", S, 300},
                                                      {"Tipo_Rescisao", I, 0},
                                                      {"Salario_Familia", F, 0},
                                                      {"Funcao_Colaborador", S, 80},
                                                      {"Cpf_Colaborador", S, 14},
                                                      {"Pis_Colaborador", S, 14},
                                                      {"Salario_Base", F, 0},
                                                      {"bdcodenqfed", I, 0},
                                                      {"bdsimplesgps", I, 0},
                                                      {"BDCODFPAS", I, 0},
                                                      {"CTPS_Col", S, 11},
                                                      {"Data_Pagamento_Folha", D, 0},
                                                      {"Data_Pagamento_GRRF", D, 0},
                                                      {"Data_Pag_IR", D, 0},
                                                      {"CBO_Col", I, 0},
                                                      {"Horas_Mensais", F, 0},
                                                      {"Rat_Apo_Col", F, 0},
                                                      {"Inss_Folha", F, 0},
                                                      {"Base_Fgts", F, 0},
                                                      {"FGTS_Folha", F, 0},
                                                      {"IRRF_Folha", F, 0},
                                                      {"Base_Rais", F, 0},
                                                      {"BINSS_13", F, 0},
                                                      {"BIRRF_13", F, 0},
                                                      {"BFGTS_13", F, 0},
                                                      {"VFGTS13", F, 0},
                                                      {"Base_Inss_ferias", F, 0},
                                                      {"Valor_Inss_ferias", F, 0},
                                                      {"Base_Fgts_ferias", F, 0},
                                                      {"Valor_Fgts_ferias", F, 0},
                                                      {"DescCentroCusto", S, 80},
                                                      {"Cidade_Empresa", S, 80},
                                                      {"UF_Empresa", S, 2},
                                                      {"Compl_Empresa", S, 80},
                                                      {"Codigo_Verba", I, 0},
                                                      {"Codigo_Verba_Desc", I, 0},
                                                      {"Descricao_Red_Verba", S, 80},
                                                      {"Descricao_Red_Verba_Desc", S, 80},
                                                      {"Descricao_Verba", S, 80},
                                                      {"Descricao_Verba_Desc", S, 80},
                                                      {"Referencia_Verba", F, 0},
                                                      {"Referencia_Verba_Desc", F, 0},
                                                      {"Valor_Verba", F, 0},
                                                      {"Valor_Verba_Desc", F, 0},
                                                      {"Referencia_Verba_SUM", F, 0},
                                                      {"Referencia_Verba_SUM_Desc", F, 0},
                                                      {"Valor_Verba_SUM", F, 0},
                                                      {"Valor_Verba_SUM_Desc", F, 0},
                                                      {"BFGTS_MesAnt", F, 0},
                                                      {"FGTS_MesAnt", F, 0},
                                                      {"BFGTS_Mes", F, 0},
                                                      {"FGTS_Mes", F, 0},
                                                      {"FGTS_Ind_Mes", F, 0},
                                                      {"Base_FGTS_Sefip", F, 0},
                                                      {"FGTS_GRRF_Sefip", F, 0},
                                                      {"SaldoMultaResc", F, 0},
                                                      {"SaldoMultaRescTotal", F, 0},
                                                      {"Multa40", F, 0},
                                                      {"Mulat10", F, 0},
                                                      {"TotalGRRF", F, 0},
                                                      {"BDTEMGRRF", I, 0},
                                                      {"PercMulta40", M, 0},
                                                      {"PercMulta10", M, 0},
                                                      {"Base_Inss_MultVinc", F, 0},
                                                      {"Base_IR_MultVinc", F, 0},
                                                      {"Base_Inss13_MultVinc", F, 0},
                                                      {"Base_Ir13_MultVinc", F, 0},
                                                      {"Valor_Inss_MultVinc", F, 0},
                                                      {"Valor_Ir_MultVinc", F, 0},
                                                      {"Valor_Inss13_MultVinc", F, 0},
                                                      {"Valor_Ir13_MultVinc", F, 0},
                                                      {"Descricao_Tipo_Folha_Comp", S, 100},
                                                      {"Base_Inss_Folha_Normal", F, 0},
                                                      {"Valor_Inss_Folha_Normal", F, 0},
                                                      {"Base_Inss_13_Salario", F, 0},
                                                      {"Valor_Inss_13_Salario", F, 0},
                                                      {"Cidade_Tomador", S, 80},
                                                      {"UF_Tomador", S, 2},
                                                      {"Tipo_Referencia_Verba", I, 0},
                                                      {"Tipo_Ref_Horas", B, 0},
                                                      {"Tipo_Referencia_Verba_DESC", I, 0},
                                                      {"Tipo_Ref_Horas_DESC", B, 0},
                                                      {"OutrosProvDesc", B, 0},
                                                      {"OutrosProvDesc_DESC", B, 0},
                                                      {"Data_Pag_IR_Ad", D, 0},
                                                      {"Data_Pag_IR_Fer", D, 0},
                                                      {"BFGTS_MesPost", F, 0},
                                                      {"FGTS_MesPost", F, 0},
                                                      {"VInssFN", F, 0},
                                                      {"VInss13FN", F, 0},
                                                      {"BDBINSSAPFN", F, 0},
                                                      {"BDINSSAPFN", F, 0},
                                                      {"BDBINSS13APFN", F, 0},
                                                      {"BDINSS13APFN", F, 0},
                                                      {"BDDATAINISERVTI", D, 0},
                                                      {"BDDATAFIMSERVTI", D, 0},
                                                      {"BDDATAPAGTI", D, 0},
                                                      {"BDCODFE", I, 0},
                                                      {"BDCODTCA", I, 0},
                                                      {"BDCONVRESCTI", B, 0},
                                                      {"Classificacao_Verba", S, 20},
                                                      {"Classificacao_Verba_Desc", S, 20},
                                                      {"BDOPCAOESOCIAL", I, 0},
                                                      {"BDREFINIDCTFWEB", I, 0},
                                                      {"BDCATEGORIAESOCIAL", I, 0},
                                                      {"BDDESCCATESOCIAL", S, 300},
                                                      {"BDNAOAPLICAMP932", S, 5},
                                                      {"FGTS_Mes13", F, 0},
                                                      {"BDCREDTRABRESC", F, 0},
                                                      {"BDCREDTRAB", F, 0}};

// Common layout of the pay-item totals: the loading's work set and the total sets all start from
// it and then add columns of their own. A column added here therefore reaches each of them.
const std::initializer_list<Coluna> ColunasTotVerbas = {{"Nome_Empresa", S, 80},
                                                        {"DescCentroCusto", S, 80},
                                                        {"Codigo_Empresa", I, 0},
                                                        {"Tipo_Tomador", I, 0},
                                                        {"Codigo_CC", I, 0},
                                                        {"Cod_Tomador", I, 0},
                                                        {"DescTomador", S, 80},
                                                        {"Codigo_Verba", I, 0},
                                                        {"Descricao_Red_Verba", S, 80},
                                                        {"Descricao_Verba", S, 80},
                                                        {"Referencia_Verba", F, 0},
                                                        {"Valor_Verba", F, 0},
                                                        {"Provento", B, 0},
                                                        {"Tipo_Referencia_Verba", I, 0},
                                                        {"Tipo_Ref_Horas", B, 0},
                                                        {"Classificacao_Verba", S, 20},
                                                        {"Classificacao_Verba_Desc", S, 20},
                                                        {"Empresa_Concomitante", B, 0},
                                                        {"Tipo_Codigo_Verba", I, 0},
                                                        {"Tipo_Codigo_Verba_Desc", I, 0},
                                                        {"Tipo_Doc_Tomador", S, 80},
                                                        {"CNPJ_Tomador", S, 20},
                                                        {"UF_Tomador", S, 2},
                                                        {"Cidade_Tomador", S, 80}};

// Turns a totals row into a two-column line: a line number, the two "side taken" flags and the
// deduction half. The earnings half uses the unsuffixed columns of ColunasTotVerbas.
const std::initializer_list<Coluna> ColunasLinha = {{"BDORDEM", I, 0},
                                                    {"xbdpro", I, 0},
                                                    {"xbddes", I, 0},
                                                    {"Codigo_Verba_Desc", I, 0},
                                                    {"Descricao_Red_Verba_Desc", S, 80},
                                                    {"Descricao_Verba_Desc", S, 80},
                                                    {"Referencia_Verba_Desc", F, 0},
                                                    {"Valor_Verba_Desc", F, 0},
                                                    {"Tipo_Referencia_Verba_DESC", I, 0},
                                                    {"Tipo_Ref_Horas_DESC", B, 0}};

//! The detail sets: the employee's key columns every one of them starts with, then their own, two indexes
//! over the given fields, ordered by the first.
void DefineDetalhe(TClientDataSet *c, std::initializer_list<Coluna> colunas, const std::string &prFunc,
                   const std::string &prOrdem) {
    // Fields and indexes are cleared first, so defining the same set again does not pile up
    // columns. The indexes name fields, so the fields come first, and CreateDataSet closes the
    // definition.
    c->ClearFields();
    Adiciona(c, {{"bdOrdem", I, 0},
                 {"Codigo_Empresa", I, 0},
                 {"Codigo_Colaborador", I, 0},
                 {"Colaborador", I, 0},
                 {"Codigo_CC", I, 0},
                 {"Cod_Tomador", I, 0},
                 {"ReferenciaAux", S, 20}});
    Adiciona(c, colunas);
    c->ClearIndexes();
    c->AddIndex("iFUNC", prFunc);
    c->AddIndex("iOrdemCod", prOrdem);
    // Orders the set by the field list itself, the same fields that iFUNC covers.
    c->SetIndexFieldNames(prFunc);
    c->CreateDataSet();
}

// Null becomes an empty text, so a composed key can include columns a row leaves unfilled.
std::string ComoTexto(const Variant &v) { return v.IsNull() ? "" : v.AsString(); }

} // namespace

// Counting for rows that get no vacation or situation detail. The caller passes the same set of
// keys that the detailed branch uses, so a key counted by one branch is not counted again by the
// other.
void TRelEspelhoResumoFolhaMgr::pContaSemDetalhe(std::set<std::string> &prContados) {
    const std::string chave = ComoTexto(V("Codigo_Filial")) + "." + ComoTexto(V("Codigo_CC")) + "." +
                              ComoTexto(V("Cod_Tomador")) + "." + ComoTexto(V("Codigo_Colaborador")) + "." +
                              ComoTexto(V("Colaborador")) + "." + ComoTexto(V("ReferenciaAux"));
    // A person has one row per pay item, so only the first row with a given key goes further; the
    // later ones would multiply the head count.
    if (!prContados.insert(chave).second)
        return;
    // A service's date keys its rows: it is no admission, and the situations are the employees'.
    if (V("Colaborador").AsInteger() != 0) {
        wTotResumo->wAtivos += 1;
        return;
    }
    // The employee is counted before the situations are looked up, so someone without a situation
    // row, or a run without a situation source, still enters the head count.
    pContaColaborador(ComoTexto(V("ReferenciaAux")));
    if (!FDaoSituacao)
        return;
    const int emp = V("Codigo_Empresa").AsInteger(), col = V("Codigo_Colaborador").AsInteger();
    // The search and the walk below both need this order: SearchKey lands on the employee's first
    // row and the rest follow it directly.
    FDaoSituacao->SetIndexFieldNames("bdCODEMP;BDCODCOL");
    if (!FDaoSituacao->SearchKey("bdCODEMP;BDCODCOL", {Variant(emp), Variant(col)}))
        return;
    // Ends at the first row of another company or employee. An employee with two situations in the
    // month adds to two situation counts but only once to the head count.
    for (; !FDaoSituacao->Eof() && FDaoSituacao->FieldByName("bdcodemp").AsInteger() == emp &&
           FDaoSituacao->FieldByName("bdcodcol").AsInteger() == col;
         FDaoSituacao->Next())
        pContaSituacao(FDaoSituacao->FieldByName("bdgruposit").AsInteger());
}

// Defines the fields only. The data set is not created here, so the caller can still add columns
// and indexes.
void TRelEspelhoResumoFolhaMgr::pAddCampoProvDesc(TClientDataSet *prClient) {
    prClient->ClearFields();
    Adiciona(prClient, ColunasEspelho);
}

// As with the mirror's fields, the set is left uncreated so that each total can append its own
// columns first.
void TRelEspelhoResumoFolhaMgr::pAddCampoTotVerbas(TClientDataSet *prClient) {
    prClient->ClearFields();
    Adiciona(prClient, ColunasTotVerbas);
}

// wCodTomador and wCodigo_CC are either empty or a column name ending in ";", so one expression
// serves each grouping. By taker the key starts "Codigo_Empresa;Cod_Tomador;Colaborador"; by
// company it starts "Codigo_Empresa;Colaborador".
void TRelEspelhoResumoFolhaMgr::pAddCamposFerias() {
    const std::string chave =
        "Codigo_Empresa;" + wCodTomador + wCodigo_CC + "Colaborador;Codigo_Colaborador;ReferenciaAux;Inicio_Gozo";
    DefineDetalhe(FFerias,
                  {{"Inicio_PeriodoAquis", D, 0},
                   {"Fim_PeriodoAquis", D, 0},
                   {"Inicio_Gozo", D, 0},
                   {"Dias_Gozo", I, 0},
                   {"Fim_Gozo", D, 0},
                   {"Competencia_Abono", I, 0},
                   {"Dias_Abo", I, 0}},
                  chave, chave + ";bdOrdem");
}

// Same key as the vacations except for the last field: the start of the situation puts several
// situations of one employee in date order.
void TRelEspelhoResumoFolhaMgr::pAddCamposSituacao() {
    const std::string chave =
        "Codigo_Empresa;" + wCodTomador + wCodigo_CC + "Colaborador;Codigo_Colaborador;ReferenciaAux;Inicio_Sit";
    DefineDetalhe(FSituacao,
                  {{"Inicio_Sit", D, 0},
                   {"Inicio_Gfip", D, 0},
                   {"Fim_Sit", D, 0},
                   {"Cod_Sit", I, 0},
                   {"Desc_Sit", S, 300},
                   {"Benef_Deferido", B, 0},
                   {"Grupo_Sit", I, 0}},
                  chave, chave + ";bdOrdem");
}

// Here both indexes cover the same fields, as the key carries no date and bdOrdem is not used to
// break ties.
void TRelEspelhoResumoFolhaMgr::pAddCamposSalarioHoristaEspecial() {
    const std::string chave =
        "Codigo_Empresa;" + wCodTomador + wCodigo_CC + "Colaborador;Codigo_Colaborador;ReferenciaAux";
    DefineDetalhe(FDetalSalHorEsp,
                  {{"DESCR_VERBA", S, 80},
                   {"VALOR_HORA_VERBA", F, 0},
                   {"CLASSIF_VERBA", S, 30},
                   {"ColaboradorHoristaEspecial", B, 0}},
                  chave, chave);
}

// --- key look-ups --------------------------------------------------------------------------------------

bool TRelEspelhoResumoFolhaMgr::fFindKeyClient() {
    // The values are matched to index fields by position, so their order must follow the iFUNC
    // index of FDados: company, branch, then taker and cost centre when grouped, then the person.
    // Changing one without the other makes the search compare unrelated columns.
    std::vector<Variant> k{V("Codigo_Empresa"), V("Codigo_Filial")};
    if (fEmissao != 0)
        k.push_back(V("Cod_Tomador"));
    if (fEmissao == 2)
        k.push_back(V("Codigo_CC"));
    for (const char *c : {"Colaborador", "Codigo_Colaborador", "ReferenciaAux", "REFERENCIA_FOLHA", "BDCODCONTTI"})
        k.push_back(V(c));
    // The key stops before bdOrdem, the next field of the index, so it identifies a block and not
    // a particular line. pColocaLinhaEspelho walks on from there.
    return FDados->FindKey(k);
}

// Finds the work-set row of the current pay item within its grouping. The key must match the index
// active at that moment, which pAcumulaTotVerbas switches when the summary is the accounting one.
bool TRelEspelhoResumoFolhaMgr::fFindKeyTotVerbaClient() {
    std::vector<Variant> k{V("Codigo_Empresa")};
    if (fEmissao == 1 || fEmissao == 2)
        k.push_back(V("Cod_Tomador"));
    if (fEmissao == 2)
        k.push_back(V("Codigo_CC"));
    // The accounting summary keeps one row per employee and pay item; the others merge all
    // employees of the group into one row.
    if (FResumoContabil)
        k.push_back(V("Codigo_Colaborador"));
    k.push_back(V("Codigo_Verba"));
    return wClientAuxTotVerbas->FindKey(k);
}

// Builds a group key from a totals set instead of from the payroll row. The two switches let a
// caller stop at a coarser level than the emission asks for, and the order of the values follows
// the indexes of the total sets.
static std::vector<Variant> ChaveTot(TClientDataSet *w, int prEmissao, bool prTomador, bool prCC) {
    std::vector<Variant> k{w->ValorOuNulo("Codigo_Empresa")};
    if (prTomador && (prEmissao == 1 || prEmissao == 2))
        k.push_back(w->ValorOuNulo("Cod_Tomador"));
    if (prCC && prEmissao == 2)
        k.push_back(w->ValorOuNulo("Codigo_CC"));
    return k;
}

// Full grouping of the emission without a line number, so a hit is on the group and not on a given
// line.
bool TRelEspelhoResumoFolhaMgr::fFindKeyTotVerbas() {
    return FTotalVerba->FindKey(ChaveTot(wClientAuxTotVerbas, fEmissao, true, true));
}
// This total has no cost-centre level, so emission 2 is reduced to 1: its groups are company and
// taker in both cases.
bool TRelEspelhoResumoFolhaMgr::fFindKeyTotVerbasTomador() {
    return FTotalVerbaTomador->FindKey(ChaveTot(wClientAuxTotVerbas, fEmissao == 0 ? 0 : 1, true, false));
}
// One group per company whatever the emission, matching an index made of company and line number.
bool TRelEspelhoResumoFolhaMgr::fFindKeyTotVerbas150() {
    return FTotalVerba150->FindKey({wClientAuxTotVerbas->ValorOuNulo("Codigo_Empresa")});
}
bool TRelEspelhoResumoFolhaMgr::fFindKeyTotVerbasEmp() {
    return FTotalVerbaEmpresa->FindKey({wClientAuxTotVerbas->ValorOuNulo("Codigo_Empresa")});
}
// The payroll kind sits between company and taker because the index is declared in that order.
// When the emission is by company the key is the company alone. The second parameter is unnamed
// and has no effect.
bool TRelEspelhoResumoFolhaMgr::fFindKeyTotVerbasContab(int prTipoFolha, bool) {
    std::vector<Variant> k{wClientAuxTotVerbas->ValorOuNulo("Codigo_Empresa")};
    if (fEmissao == 1 || fEmissao == 2) {
        k.push_back(Variant(prTipoFolha));
        k.push_back(wClientAuxTotVerbas->ValorOuNulo("Cod_Tomador"));
        if (fEmissao == 2)
            k.push_back(wClientAuxTotVerbas->ValorOuNulo("Codigo_CC"));
    }
    return FTotalVerbasContab->FindKey(k);
}
// The key is read from the set the caller passes, which needs the company column and those of the
// current grouping.
bool TRelEspelhoResumoFolhaMgr::fFindKeyTotGeralContab(TClientDataSet *prClientDataSet) {
    return FTotalGeralContab->FindKey(ChaveTot(prClientDataSet, fEmissao, true, true));
}
// Taker and cost centre count only in the accounting summary with a grouped emission; otherwise
// those two arguments are ignored and the company alone is searched.
bool TRelEspelhoResumoFolhaMgr::fFindKeyGPSContab(int prCodEmp, int prCodTPCC, int prCodCC) {
    std::vector<Variant> k{Variant(prCodEmp)};
    if (FResumoContabil && fEmissao != 0) {
        k.push_back(Variant(prCodTPCC));
        if (fEmissao != 1)
            k.push_back(Variant(prCodCC));
    }
    return FGPSContab->FindKey(k);
}

// --- the loading ---------------------------------------------------------------------------------------

void TRelEspelhoResumoFolhaMgr::pCarregaClientDataSet() {
    // Set-up: the key prefixes, the mirror, the pay-item totals and the work set.
    wCodigo_CC.clear();
    // Both prefixes are emptied first, so the grouping of an earlier loading does not leak into
    // the indexes of this one.
    wCodTomador.clear();
    FTotalGRRF = Currency();
    const int tipo = Tipo();
    // Grouping applies to these kinds alone. Emission 1 sets the taker prefix, emission 2 both
    // prefixes; for any other kind the indexes are built without either.
    if (((tipo >= 1 && tipo <= 8) || tipo == 18) && fEmissao > 0) {
        if (fEmissao == 2)
            wCodigo_CC = "Codigo_CC;";
        wCodTomador = "Cod_Tomador;";
    }
    // In each index the taker comes before the cost centre, as the key look-ups push them in that
    // order.
    const std::string T = wCodTomador, C = wCodigo_CC;
    pAddCampoProvDesc(FDados);
    // Columns the loading needs beyond the mirror's common ones, among them the sort key
    // bdOrdemVerba and the flags for vacations and situations.
    Adiciona(FDados, {{"depsf", I, 0},
                      {"depir", I, 0},
                      {"bdOrdemVerba", S, 11},
                      {"bdOrdemVerbaP", S, 5},
                      {"bdOrdemVerbaD", S, 5},
                      {"bdTemFerias", I, 0},
                      {"bdTemSituacao", I, 0},
                      {"Aliquota_Efetiva_INSS", F, 0},
                      {"BDDTPGTOBRICONV", D, 0},
                      {"BDCODTIPOFC", I, 0},
                      {"BDCODACCONV", I, 0},
                      {"BDCREDTRABGUIAMENSAL", B, 0},
                      {"BDGRRFPRES", I, 0},
                      // ours: the IRRF withheld, beside its base IRRF_Folha, for the header of the block
                      {"Valor_Irrf_Folha", F, 0}});
    // One text for both indexes. It identifies the block first and ends in bdOrdem, so lines of a
    // block stay together and in line order.
    const std::string bloco = "Codigo_Empresa;Codigo_Filial;" + T + C +
                              "Colaborador;Codigo_Colaborador;ReferenciaAux;REFERENCIA_FOLHA;bdcodcontti;bdOrdem";
    FDados->ClearIndexes();
    // bdOrdemVerba comes after bdOrdem, so rewriting it when a second item joins a line does not
    // change the line's place in the block.
    FDados->AddIndex("iFUNC", bloco + ";bdOrdemVerba;Codigo_Verba");
    FDados->AddIndex("iOrdemCod", bloco);
    FDados->SetIndexName("iFUNC");
    FDados->SetMasterFields("Codigo_Empresa;Codigo_Filial;" + T + C +
                            "Colaborador;Codigo_Colaborador;ReferenciaAux;REFERENCIA_FOLHA;");
    FDados->CreateDataSet();
    // Describes one totals set: the set itself, whether it carries the BDTEMGPS column, and the
    // fields of its index.
    struct Tot {
        TClientDataSet *c;
        bool gps;
        std::string indice;
    };
    for (const Tot &t : {Tot{FTotalVerba, false, "Codigo_Empresa;" + T + C + "bdORDEM"},
                         Tot{FTotalVerba150, true, "Codigo_Empresa;bdORDEM"},
                         Tot{FTotalVerbaTomador, true, "Codigo_Empresa;" + T + "bdORDEM"},
                         Tot{FTotalVerbaEmpresa, false, "Codigo_Empresa;bdORDEM"}}) {
        // A total the caller did not supply is null and is skipped.
        if (!t.c)
            continue;
        pAddCampoTotVerbas(t.c);
        t.c->ClearIndexes();
        if (t.gps)
            t.c->AddField("BDTEMGPS", I);
        Adiciona(t.c, ColunasLinha);
        // Each of these indexes ends in the line number, so the lines of a group are read in the
        // order they were numbered.
        t.c->AddIndex("iVerba", t.indice);
        t.c->SetIndexName("iVerba");
        t.c->CreateDataSet();
    }
    // The pointer owns the work set for the duration of this method, while the member
    // wClientAuxTotVerbas only borrows it so that the look-up and accumulation methods can reach
    // it. The member must not be used once the method returns.
    std::unique_ptr<TClientDataSet> trabalho(new TClientDataSet(nullptr, "wClientAuxTotVerbas"));
    wClientAuxTotVerbas = trabalho.get();
    pAddCampoTotVerbas(wClientAuxTotVerbas);
    // The _Resc columns repeat the reference and amount for rows of people whose termination falls
    // in the month; the employee code is what allows a row per person in the accounting summary.
    Adiciona(wClientAuxTotVerbas, {{"Referencia_Verba_Resc", F, 0},
                                   {"Valor_Verba_Resc", F, 0},
                                   {"Codigo_Colaborador", I, 0},
                                   {"Grupo_Classe", I, 0}});
    // iVerba is the order of the accumulation: company, grouping, pay item. It has to agree with
    // the key fFindKeyTotVerbaClient builds when the summary is not the accounting one.
    wClientAuxTotVerbas->AddIndex("iVerba", "Codigo_Empresa;" + T + C + "Codigo_Verba");
    wClientAuxTotVerbas->AddIndex("iVerba2", "Codigo_Verba;Codigo_Empresa;" + T + C);
    wClientAuxTotVerbas->AddIndex("iVerba3", "Codigo_Empresa;Codigo_Colaborador;Codigo_Verba");
    wClientAuxTotVerbas->SetIndexName("iVerba");
    wClientAuxTotVerbas->SetMasterFields("Codigo_Empresa;" + T + C);
    wClientAuxTotVerbas->CreateDataSet();
    // The accounting totals are optional. They split each amount into four further columns on both
    // the earnings and the deductions side, stored as money instead of floating point.
    if (FTotalVerbasContab) {
        pAddCampoTotVerbas(FTotalVerbasContab);
        FTotalVerbasContab->ClearIndexes();
        Adiciona(FTotalVerbasContab, {{"Tipo_Folha", I, 0},
                                      {"Desc_Tipo_Folha", S, 30},
                                      {"BDORDEM", I, 0},
                                      {"xbdpro", I, 0},
                                      {"xbddes", I, 0},
                                      {"Valor_Verba_Col", M, 0},
                                      {"Valor_Verba_Emp", M, 0},
                                      {"Valor_Verba_Aut", M, 0},
                                      {"Valor_Verba_Est", M, 0},
                                      {"Codigo_Verba_Desc", I, 0},
                                      {"Descricao_Red_Verba_Desc", S, 80},
                                      {"Descricao_Verba_Desc", S, 80},
                                      {"Referencia_Verba_Desc", F, 0},
                                      {"Valor_Verba_Desc", F, 0},
                                      {"Tipo_Referencia_Verba_Desc", I, 0},
                                      {"Tipo_Ref_Horas_Desc", B, 0},
                                      {"Valor_Verba_Desc_Col", M, 0},
                                      {"Valor_Verba_Desc_Emp", M, 0},
                                      {"Valor_Verba_Desc_Aut", M, 0},
                                      {"Valor_Verba_Desc_Est", M, 0}});
        // The payroll kind follows the company here, the same position fFindKeyTotVerbasContab
        // gives it.
        FTotalVerbasContab->AddIndex("iVerba", "Codigo_Empresa;Tipo_Folha;" + T + C + "BDORDEM;Codigo_Verba");
        FTotalVerbasContab->SetIndexName("iVerba");
        FTotalVerbasContab->CreateDataSet();
    }
    // Progress: the bar starts at about one eleventh and reaches 100 at the last row.
    int wTotal = FDadosFolha->RecordCount();
    // With 200 rows the count starts at 20 and the total becomes 220: the first row shows 21 * 100
    // / 220 = 9 and the last 100. Under ten rows the integer division gives a start of 0.
    int wAtual = wTotal * 10 / 100;
    wTotal += wAtual;
    // Two pairs of keys. wListaFerias and wListaSituacao remember who was already looked up, and
    // the wListaTem pair who was found to have rows. The second pair later sets the flags on the
    // mirror lines.
    std::set<std::string> wListaFerias, wListaTemFerias, wListaSituacao, wListaTemSituacao;
    FDadosFolha->First();
    pIniciaTotais();
    // wUltEmp belongs to the company's INSS range query; wEmpAtual and wColAtual notice a change
    // of employee. They are kept apart because the query is repeated per company and the GRRF
    // total restarts per employee.
    int wUltEmp = 0, wEmpAtual = 0, wColAtual = 0;
    std::unique_ptr<TSQLMGR> wSQLMGR(new TSQLMGR(nullptr));
    std::string wSQL, wSQLMin, chave;
    // Kinds whose employees get vacation and situation detail. An employee of any other kind is at
    // most counted.
    const bool detalhes = InInteger(tipo, {1, 3, 4, 5, 7, 18});
    // The one-off and intermittent payrolls have no employee detail, but their summary counts the workers
    // they pay as the others do; so does the summary of the self-employed services alone.
    const bool contaSemDetalhe = InInteger(tipo, {8, 15, 16});

    // The walk: one pass over the payroll rows.
    while (!FDadosFolha->EOF_()) {
        const int emp = V("Codigo_Empresa").AsInteger(), col = V("Codigo_Colaborador").AsInteger();
        // The GRRF total belongs to one employee, so it restarts when company or employee changes.
        // This relies on the rows of one employee arriving together.
        if (emp != wEmpAtual || col != wColAtual) {
            FTotalGRRF = Currency();
            wEmpAtual = emp;
            wColAtual = col;
        }
        const std::string classificacao = ComoTexto(V("CLASSIFICA_VERBA"));
        // Compares the first nine characters only, so any classification beginning with this
        // prefix qualifies. A row without classification is an empty text and does not match.
        if (classificacao.compare(0, 9, "0.001.1.0") == 0) {
            FDetalSalHorEsp->Append();
            // The company column of this detail receives the branch code, as the vacation detail's
            // does; the situation detail takes Codigo_Empresa instead.
            FDetalSalHorEsp->FieldByName("Codigo_Empresa") = V("Codigo_Filial");
            for (const char *c : {"Codigo_CC", "Cod_Tomador", "Codigo_Colaborador", "Colaborador", "ReferenciaAux"})
                FDetalSalHorEsp->FieldByName(c) = V(c);
            // The table is searched only when it has rows. The result decides both the description
            // and the fallback for the hourly value below.
            const bool achou = !FDAOSalHorEsp->IsEmpty() &&
                               FDAOSalHorEsp->SearchKey("BDCODEMP;BDCODVER", {V("Codigo_Empresa"), V("Codigo_Verba")});
            FDetalSalHorEsp->FieldByName("DESCR_VERBA") =
                achou ? FDAOSalHorEsp->FieldByName("BDDESCSHE").Value() : V("Descricao_Verba");
            // A positive auxiliary reference of the row wins, then the value registered for the
            // pay item, then zero. With 25.5 on the row and 20 in the table, 25.5 is kept; with 0
            // on the row, 20.
            const double aux = V("REFERENCIA_AUXILIAR_VERBA").AsFloat();
            FDetalSalHorEsp->FieldByName("VALOR_HORA_VERBA") =
                aux > 0 ? Variant(aux)
                : achou ? Variant(FDAOSalHorEsp->FieldByName("BDSALSHE").AsFloat())
                        : Variant(0.0);
            FDetalSalHorEsp->FieldByName("CLASSIF_VERBA") = Variant(classificacao);
            FDetalSalHorEsp->FieldByName("ColaboradorHoristaEspecial") = Variant(true);
            FDetalSalHorEsp->Post();
        }
        MontaSQL_MAX_MIN(wSQL, wSQLMin);
        // The statement is built for each row but run only when the company changes. Rows of
        // companies A, A, B run it twice, and its result stays open for pColocaLinhaEspelho to
        // read the INSS ceiling.
        if (emp != wUltEmp) {
            wUltEmp = emp;
            wSQLMGR->CommandText(wSQL);
        }
        // Starts at 1 for each payroll row; pColocaLinhaEspelho advances it past the lines already
        // taken on the row's side.
        int wOrdem = 1;
        // Only rows with Colaborador 0 are employees; a service carries another value here and has
        // neither vacations nor situations.
        if (V("Colaborador").AsInteger() == 0 && detalhes) {
            // Must be composed of the same columns in the same order as in pContaSemDetalhe, since
            // both insert into wListaSituacao. It is declared outside the loop, so it still holds
            // the last employee's key when the rows of a service pass.
            chave = ComoTexto(V("Codigo_Filial")) + "." + ComoTexto(V("Codigo_CC")) + "." +
                    ComoTexto(V("Cod_Tomador")) + "." + ComoTexto(V("Codigo_Colaborador")) + "." +
                    ComoTexto(V("Colaborador")) + "." + ComoTexto(V("ReferenciaAux"));
            // The insertion comes first, so the key is marked as seen whether or not there is a
            // vacation source, and the search runs on the first pay item of the employee only.
            if (wListaFerias.insert(chave).second && FDaoFerias) {
                FDaoFerias->SetIndexFieldNames("bdCODEMP;BDCODCOL");
                // The branch code is searched as the company of the vacation rows, and the loop
                // below compares with the same column.
                if (FDaoFerias->SearchKey("bdCODEMP;BDCODCOL", {V("Codigo_Filial"), V("Codigo_Colaborador")})) {
                    // Remembered for the walk's later rows: the look-up is not repeated, yet each
                    // line of the employee gets its bdTemFerias flag from this set.
                    wListaTemFerias.insert(chave);
                    for (; !FDaoFerias->Eof() &&
                           FDaoFerias->FieldByName("bdcodemp").AsInteger() == V("Codigo_Filial").AsInteger() &&
                           FDaoFerias->FieldByName("bdcodcol").AsInteger() == col;
                         FDaoFerias->Next()) {
                        FFerias->Append();
                        FFerias->FieldByName("Codigo_Empresa") = V("Codigo_Filial");
                        // These columns identify the mirror block the vacation belongs to, so they
                        // come from the payroll row and not from the vacation row.
                        for (const char *c :
                             {"Codigo_CC", "Cod_Tomador", "Codigo_Colaborador", "Colaborador", "ReferenciaAux"})
                            FFerias->FieldByName(c) = V(c);
                        FFerias->FieldByName("Inicio_PeriodoAquis") =
                            FDaoFerias->FieldByName("BDINIPERAQUISFE").Value();
                        FFerias->FieldByName("Fim_PeriodoAquis") = FDaoFerias->FieldByName("BDFIMPERAQUISFE").Value();
                        FFerias->FieldByName("Inicio_Gozo") = FDaoFerias->FieldByName("BDINIPERGOZOFE").Value();
                        FFerias->FieldByName("Dias_Gozo") = FDaoFerias->FieldByName("bdqtdgozofe").Value();
                        FFerias->FieldByName("Fim_Gozo") = FDaoFerias->FieldByName("bdfimpergozofe").Value();
                        FFerias->FieldByName("Dias_Abo") = FDaoFerias->FieldByName("bdqtdabonofe").Value();
                        FFerias->FieldByName("Competencia_Abono") = FDaoFerias->FieldByName("bdrefpagabofe").Value();
                        FFerias->Post();
                    }
                }
            }
            // Runs for each row of an employee with detail, outside the once-per-key tests around
            // it.
            pCreditoTrabalhadorLinha();
            // Evaluated once and kept, because a second insertion of the same key would report it
            // as already known. It guards both the head count and the situation look-up.
            const bool novaSituacao = wListaSituacao.insert(chave).second;
            if (novaSituacao)
                pContaColaborador(ComoTexto(V("ReferenciaAux")));
            if (novaSituacao && FDaoSituacao) {
                FDaoSituacao->SetIndexFieldNames("bdCODEMP;BDCODCOL");
                if (FDaoSituacao->SearchKey("bdCODEMP;BDCODCOL", {V("Codigo_Empresa"), V("Codigo_Colaborador")})) {
                    wListaTemSituacao.insert(chave);
                    // The situation rows are in company and employee order, so the loop can stop
                    // at the first one that differs. Each row found becomes a detail row and also
                    // enters the summary's situation count.
                    for (; !FDaoSituacao->Eof() && FDaoSituacao->FieldByName("bdcodemp").AsInteger() == emp &&
                           FDaoSituacao->FieldByName("bdcodcol").AsInteger() == col;
                         FDaoSituacao->Next()) {
                        FSituacao->Append();
                        for (const char *c : {"Codigo_Empresa", "Codigo_CC", "Cod_Tomador", "Codigo_Colaborador",
                                              "Colaborador", "ReferenciaAux"})
                            FSituacao->FieldByName(c) = V(c);
                        FSituacao->FieldByName("Inicio_Sit") = FDaoSituacao->FieldByName("bddatainisit").Value();
                        FSituacao->FieldByName("Inicio_Gfip") = FDaoSituacao->FieldByName("bddatainisefip").Value();
                        FSituacao->FieldByName("Fim_Sit") = FDaoSituacao->FieldByName("bddatafimsit").Value();
                        FSituacao->FieldByName("Cod_Sit") = FDaoSituacao->FieldByName("bdcodsit").Value();
                        FSituacao->FieldByName("Desc_Sit") = FDaoSituacao->FieldByName("bddescsit").Value();
                        FSituacao->FieldByName("Benef_Deferido") =
                            Variant(FDaoSituacao->FieldByName("bdbenefdeferido").AsBoolean());
                        FSituacao->FieldByName("Grupo_Sit") = FDaoSituacao->FieldByName("bdgruposit").Value();
                        FSituacao->Post();
                        pContaSituacao(FDaoSituacao->FieldByName("bdgruposit").AsInteger());
                    }
                }
            }
        } else if ((contaSemDetalhe && V("Colaborador").AsInteger() == 0) ||
                   (FSemColaborador && V("Colaborador").AsInteger() == 1)) {
            // Reached by employees of the kinds without detail, and by the rows with Colaborador 1
            // when the run is without employees. It shares wListaSituacao with the branch above.
            pContaSemDetalhe(wListaSituacao);
        }
        // Codes 0 and 2 go to the earnings column, 1 and 3 to the deductions. Any other code
        // belongs to neither, and both flags stay false.
        const int tipoCod = V("BDTIPOCODVER").AsInteger();
        const bool colProvento = tipoCod == 0 || tipoCod == 2, colDesconto = tipoCod == 1 || tipoCod == 3;
        pTotalLinha();
        ++wAtual;
        // The bar is optional, and the test on the total keeps the division from running with
        // zero.
        if (FStatus && wTotal > 0)
            FStatus->SetPosicaoPrincipal(wAtual * 100 / wTotal);
        // The same payroll row feeds two results: the totals per pay item here and the employee's
        // mirror line in the next call.
        pAcumulaTotVerbas(colProvento, colDesconto);
        pColocaLinhaEspelho(wOrdem, wListaTemFerias, wListaTemSituacao, chave, wSQLMGR.get());
        FDadosFolha->Next();
    }
    // The totals are read with the pay item first, so the rows of one item in its various groups
    // become neighbours. The order changes only after the walk, whose look-ups need the
    // company-first index.
    wClientAuxTotVerbas->SetIndexFieldNames("Codigo_Verba;Codigo_Empresa;" + T + C);
    wClientAuxTotVerbas->First();
    pCarregaTotais();
    wClientAuxTotVerbas = nullptr; // the work set is the loading's own
}

//! A reference written in hours and minutes (8.30) as hours (8.5) when the company keeps them so.
static double ReferenciaDaLinha(const Variant &ref, const Variant &tipoRef, const Variant &refHoras) {
    // Both conditions are needed: the item's reference must be of type 1 and the company must keep
    // hours and minutes. A reference of another type passes through unchanged, whatever the flag
    // says.
    const double r = ref.AsFloat();
    return tipoRef.AsInteger() == 1 && refHoras.AsBoolean() ? HorasToValor(r, true) : r;
}

// Adds the current payroll row to the work-set row of its pay item, creating that row at zero on
// the first occurrence. Two rows of one item in the same group, 100.00 and 50.00, leave one row of
// 150.00. In the accounting summary they merge only when they are of the same employee.
void TRelEspelhoResumoFolhaMgr::pAcumulaTotVerbas(bool prColProvento, bool prColDesconto) {
    // Setting an index sorts the rows again: only when it changes, not for every payroll row.
    const std::string porColaborador = "Codigo_Empresa;" + wCodTomador + wCodigo_CC + "Codigo_Colaborador;Codigo_Verba";
    // The employee enters the order because the accounting key includes it; the fields must stay
    // in the sequence fFindKeyTotVerbaClient pushes them.
    if (FResumoContabil && wClientAuxTotVerbas->IndexFieldNames() != porColaborador)
        wClientAuxTotVerbas->SetIndexFieldNames(porColaborador);
    if (fFindKeyTotVerbaClient())
        wClientAuxTotVerbas->Edit();
    else {
        // Descriptions, classification and type come from the first row of the group; later rows
        // add to the amounts and leave these columns alone.
        wClientAuxTotVerbas->Append();
        for (const char *c :
             {"Codigo_Empresa", "Codigo_CC", "Cod_Tomador", "Tipo_Tomador", "DescTomador", "Cidade_Tomador",
              "UF_Tomador", "Tipo_Doc_Tomador", "CNPJ_Tomador", "Codigo_Verba", "Descricao_Red_Verba",
              "Descricao_Verba", "Nome_Empresa", "DescCentroCusto", "Codigo_Colaborador", "Grupo_Classe"})
            wClientAuxTotVerbas->FieldByName(c) = V(c);
        wClientAuxTotVerbas->FieldByName("Provento") = Variant(prColProvento);
        // Both amounts start at an explicit zero, so a row of neither column still leaves a
        // complete record with zero totals.
        wClientAuxTotVerbas->FieldByName("Referencia_Verba") = Variant(0.0);
        wClientAuxTotVerbas->FieldByName("Valor_Verba") = Variant(0.0);
        wClientAuxTotVerbas->FieldByName("Tipo_Referencia_Verba") = V("BDTIPOREFVER");
        wClientAuxTotVerbas->FieldByName("Tipo_Ref_Horas") = Variant(V("BDREFHOREMP").AsBoolean());
        wClientAuxTotVerbas->FieldByName("Classificacao_Verba") = V("CLASSIFICA_VERBA");
        wClientAuxTotVerbas->FieldByName("Classificacao_Verba_Desc") = V("CLASSIFICA_VERBA");
        wClientAuxTotVerbas->FieldByName("Empresa_Concomitante") = Variant(V("BDCCATVCONCOM").AsBoolean());
        wClientAuxTotVerbas->FieldByName("Tipo_Codigo_Verba") = V("BDTIPOCODVER");
        wClientAuxTotVerbas->FieldByName("Tipo_Codigo_Verba_Desc") = V("BDTIPOCODVER");
    }
    // The union's charges withheld go to the tax summary's union-dues guide (GRCS) of the company.
    const Variant cls = V("CLASSIFICA_VERBA");
    // Runs for each classified row, outside the test on columns below. The helper returns a kind
    // only for the union classifications, and the amount added is the deduction of the row.
    if (!cls.IsNull())
        if (const auto tipo = TipoResumoSindical(cls.AsString()))
            SomaResumoImposto(V("Codigo_Empresa").AsInteger(), *tipo, V("Descontos_Folha").AsCurrency());
    // Converted before it is added: two references of 8.30 are 8.5 + 8.5 = 17 hours, whereas
    // adding them as written would give 16.60.
    const double ref = ReferenciaDaLinha(V("Referencia_Verba"), V("BDTIPOREFVER"), V("BDREFHOREMP"));
    const Currency valor = prColProvento ? V("Proventos_Folha").AsCurrency() : V("Descontos_Folha").AsCurrency();
    if (prColProvento || prColDesconto) {
        // References are added as floating point; the amounts have their own helper below.
        auto soma = [&](const char *c, double v) {
            wClientAuxTotVerbas->FieldByName(c) = Variant(wClientAuxTotVerbas->FieldByName(c).AsFloat() + v);
        };
        // Amounts are added in exact cents.
        auto somaValor = [&](const char *c, Currency v) {
            wClientAuxTotVerbas->FieldByName(c) = Variant(wClientAuxTotVerbas->FieldByName(c).AsCurrency() + v);
        };
        soma("Referencia_Verba", ref);
        somaValor("Valor_Verba", valor);
        const Variant resc = V("RESCISAO_COLABORADOR");
        // fRef is the month as text, so a termination on 2024-03-15 matches "202403". The amount
        // has already entered the general total, so the _Resc columns are a part of it and must
        // not be added to it again.
        if (!resc.IsNull() && FormatDateTime("yyyymm", resc.AsDateTime()) == fRef) {
            soma("Referencia_Verba_Resc", ref);
            somaValor("Valor_Verba_Resc", valor);
        }
    }
    // Closes the Edit or the Append opened above, whichever path was taken.
    wClientAuxTotVerbas->Post();
}

void TRelEspelhoResumoFolhaMgr::pColocaLinhaEspelho(int &prOrdem, const std::set<std::string> &prTemFerias,
                                                    const std::set<std::string> &prTemSituacao,
                                                    const std::string &prChave, TSQLMGR *prFaixa) {
    const int tipoCod = V("BDTIPOCODVER").AsInteger();
    const bool colProvento = tipoCod == 0 || tipoCod == 2, colDesconto = tipoCod == 1 || tipoCod == 3;
    const std::string sufixo = colDesconto ? "_Desc" : "";
    // Picks the column of the row's own side: "Valor_Verba" for an earning, "Valor_Verba_Desc" for
    // a deduction. The other half of a shared line is not touched.
    auto campo = [&](const std::string &nome) { return FDados->FieldByName(nome + sufixo); };
    bool achou = false;
    // The search lands on the block and the loop stays in it while fIsColAtu holds. A row of
    // neither column skips the search and goes straight to a new line.
    if ((colProvento || colDesconto) && fFindKeyClient())
        for (; !FDados->Eof() && fIsColAtu(); FDados->Next()) {
            // A side is free while its flag reads 0, which includes a flag not yet written because
            // the line was opened by the other side.
            if ((colProvento && FDados->FieldByName("xbdpro").AsInteger() == 0) ||
                (colDesconto && FDados->FieldByName("xbddes").AsInteger() == 0)) {
                achou = true;
                break;
            }
            // Counts the lines already taken on this side. With three such lines and no free one
            // it ends at 4, the number the new line receives.
            ++prOrdem;
        }
    const int tipo = Tipo();
    if (achou)
        FDados->Edit();
    else {
        // A new line gets the complete header, while a line being completed keeps the header it
        // was opened with.
        FDados->Append();
        if (fTipoFolha == TTipoComboCalc::ccAdSalario)
            FDados->FieldByName("DATA_AD") = V("DATA_AD");
        if (fTipoFolha == TTipoComboCalc::ccFerias)
            for (const char *c : {"INI_AQUI", "FIM_AQUI", "INI_FERIAS", "FIM_FERIAS", "DIAS_ABONO", "DIAS_FER"})
                FDados->FieldByName(c) = V(c);
        // The payment date, type and agreement code exist for the complementary kinds, so the
        // other kinds leave these columns unfilled.
        if (tipo == 7 || tipo == 18)
            for (const char *c : {"BDDTPGTOBRICONV", "BDCODTIPOFC", "BDCODACCONV"})
                FDados->FieldByName(c) = V(c);
        // Copied by name, so each entry must exist both in the payroll statement and in FDados.
        // Since each line repeats the header, a reader can take it from the first line of the
        // block.
        for (const char *c : {"Tipo_Tomador",
                              "Codigo_Empresa",
                              "Codigo_Filial",
                              "Codigo_Colaborador",
                              "Codigo_CC",
                              "BDCODCONTTI",
                              "BDDATAINISERVTI",
                              "BDDATAFIMSERVTI",
                              "BDDATAPAGTI",
                              "Cod_Tomador",
                              "DescTomador",
                              "Tipo_Doc_Tomador",
                              "CNPJ_Tomador",
                              "ReferenciaAux",
                              "Colaborador",
                              "depir",
                              "Numero_Empresa",
                              "Referencia_Folha",
                              "Nome_Empresa",
                              "Endereco_Empresa",
                              "Bairro_Empresa",
                              "Cep_Empresa",
                              "Cnpj_Empresa",
                              "Nome_Colaborador",
                              "Admissao_Colaborador",
                              "Motivo_Rescisao",
                              "Salario_Familia",
                              "Rescisao_Colaborador",
                              "Tipo_Rescisao",
                              "Funcao_Colaborador",
                              "Cpf_Colaborador",
                              "Pis_Colaborador",
                              "Salario_Base",
                              "bdcodenqfed",
                              "bdsimplesgps",
                              "BDCODFPAS",
                              "CTPS_Col",
                              "CBO_Col",
                              "Horas_Mensais",
                              "Data_Pagamento_Folha",
                              "Data_Pagamento_GRRF",
                              "Data_Pag_IR",
                              "Data_Pag_IR_Ad",
                              "Data_Pag_IR_Fer",
                              "Descricao_Tipo_Folha_Comp",
                              "Rat_Apo_Col",
                              "Inss_Folha",
                              "Base_Fgts",
                              "FGTS_Folha",
                              "IRRF_Folha",
                              "Base_Rais",
                              "BINSS_13",
                              "BIRRF_13",
                              "BFGTS_13",
                              "VFGTS13",
                              "Base_Inss_Ferias",
                              "Valor_Inss_Ferias",
                              "Base_Fgts_Ferias",
                              "Valor_Fgts_Ferias",
                              "DescCentroCusto",
                              "Cidade_Empresa",
                              "UF_Empresa",
                              "Compl_Empresa",
                              "BFGTS_MesAnt",
                              "FGTS_MesAnt",
                              "BFGTS_Mes",
                              "FGTS_Mes",
                              "FGTS_Ind_Mes",
                              "Base_FGTS_Sefip",
                              "SaldoMultaResc",
                              "SaldoMultaRescTotal",
                              "Multa40",
                              "Mulat10",
                              "Base_Inss_MultVinc",
                              "Base_Ir_MultVinc",
                              "Base_Inss13_MultVinc",
                              "Base_Ir13_MultVinc",
                              "Valor_Inss_MultVinc",
                              "Valor_Ir_MultVinc",
                              "Valor_Inss13_MultVinc",
                              "Valor_Ir13_MultVinc",
                              "Base_Inss_Folha_Normal",
                              "Valor_Inss_Folha_Normal",
                              "Base_Inss_13_Salario",
                              "Valor_Inss_13_Salario",
                              "Cidade_Tomador",
                              "UF_Tomador",
                              "VInssFN",
                              "VInss13FN",
                              "BDBINSSAPFN",
                              "BDINSSAPFN",
                              "BDBINSS13APFN",
                              "BDINSS13APFN",
                              "BDCODFE",
                              "BDCODTCA",
                              "BDOPCAOESOCIAL",
                              "BDREFINIDCTFWEB",
                              "BDCATEGORIAESOCIAL",
                              "BDDESCCATESOCIAL",
                              "FGTS_Mes13",
                              "Valor_Irrf_Folha"})
            FDados->FieldByName(c) = V(c);
        FDados->FieldByName("BDCONVRESCTI") = Variant(V("BDCONVRESCTI").AsBoolean());
        FDados->FieldByName("bdOrdem") = Variant(prOrdem);
        // Two cases force zero dependants in this column, class group 3 or BDCONTRCOL equal to 1;
        // otherwise the row's own number is kept.
        FDados->FieldByName("depsf") =
            V("Grupo_Classe").AsInteger() == 3 || V("BDCONTRCOL").AsInteger() == 1 ? Variant(0) : V("depsf");
        // When both conditions hold, the amount is composed of the payroll, vacation and 13th
        // salary FGTS, added as exact money: 200.00, 50.00 and 30.00 give 280.00. Otherwise the
        // statement's own value is copied.
        if (fComplADCGeradoS1200() && fComplMotRescGRRF())
            FDados->FieldByName("FGTS_GRRF_Sefip") =
                Variant(V("FGTS_Folha").AsCurrency() + V("Valor_Fgts_Ferias").AsCurrency() + V("VFGTS13").AsCurrency());
        else
            FDados->FieldByName("FGTS_GRRF_Sefip") = V("FGTS_GRRF_Sefip");
        FDados->FieldByName("PercMulta40") = Variant(V("PercMulta40").AsCurrency());
        FDados->FieldByName("PercMulta10") = Variant(V("PercMulta10").AsCurrency());
        const Variant resc = V("RESCISAO_COLABORADOR");
        // One column or the other is written, never both for one line: without a termination date
        // the credit goes to BDCREDTRAB, with one to BDCREDTRABRESC.
        FDados->FieldByName(resc.IsNull() ? "BDCREDTRAB" : "BDCREDTRABRESC") =
            Variant(V("BDCREDTRAB").AsCurrency().ToDouble());
        FDados->FieldByName("TotalGRRF") = Variant(FTotalGRRF.ToDouble());
        // The flag is raised by either source: the payroll row's own indicator, or a running GRRF
        // total above zero for the employee.
        FDados->FieldByName("BDTEMGRRF") = Variant(V("BDTEMGRRF").AsInteger() | (FTotalGRRF > Currency() ? 1 : 0));
        // A null or blank value becomes "FALSE"; anything else is trimmed and put in capitals, so
        // readers can compare it with one spelling.
        const std::string mp = Trim(ComoTexto(V("BDNAOAPLICAMP932")));
        FDados->FieldByName("BDNAOAPLICAMP932") = Variant(mp.empty() ? std::string("FALSE") : UpperCase(mp));
        // These two columns are read for kind 1 only. For the other kinds the flag is set to false
        // explicitly and BDGRRFPRES stays unfilled.
        if (tipo == 1) {
            FDados->FieldByName("BDCREDTRABGUIAMENSAL") = Variant(V("BDCREDTRABGUIAMENSAL").AsBoolean());
            FDados->FieldByName("BDGRRFPRES") = V("BDGRRFPRES");
        } else
            FDados->FieldByName("BDCREDTRABGUIAMENSAL") = Variant(false);
    }
    // Set on a new line and on a completed one alike. This marks the side as taken, and the search
    // for the next row depends on it.
    if (colProvento)
        FDados->FieldByName("xbdpro") = Variant(1);
    if (colDesconto)
        FDados->FieldByName("xbddes") = Variant(1);
    // For a service prChave may still be the key of the employee before it, so the flags are
    // forced to 0 instead of being looked up.
    const bool pessoa = V("Colaborador").AsInteger() != 0;
    FDados->FieldByName("bdTemFerias") = Variant(!pessoa && prTemFerias.count(prChave) ? 1 : 0);
    FDados->FieldByName("bdTemSituacao") = Variant(!pessoa && prTemSituacao.count(prChave) ? 1 : 0);
    if (!colProvento && !colDesconto) {
        FDados->Post(); // a row of neither column takes a line of its own and writes no item
        return;
    }
    campo("Codigo_Verba") = V("Codigo_Verba");
    // Descriptions: instalment "n/N", the special hourly salary's own, one third at another percentage.
    std::string red = ComoTexto(V("Descricao_Red_Verba")), desc = ComoTexto(V("Descricao_Verba"));
    // The three special descriptions exclude one another in the order tested: an instalment plan
    // first, then the special hourly salary, then the one-third item.
    const std::string classificacao = ComoTexto(V("CLASSIFICA_VERBA"));
    const double aux = V("REFERENCIA_AUXILIAR_VERBA").AsFloat();
    if (!FDAOParc->IsEmpty() &&
        FDAOParc->SearchKey("BDCODEMP;BDCODCOL;BDCODVER",
                            {V("Codigo_Empresa"), V("Codigo_Colaborador"), V("Codigo_Verba")})) {
        // Instalment 3 of 10 appends " 3/10" to both the short and the long description.
        const std::string parcela = " " + FDAOParc->FieldByName("BDPARCELAPI").AsString() + "/" +
                                    FDAOParc->FieldByName("BDQTDMESESPAR").AsString();
        red += parcela;
        desc += parcela;
    } else if (!FDAOSalHorEsp->IsEmpty() &&
               FDAOSalHorEsp->SearchKey("BDCODEMP;BDCODVER", {V("Codigo_Empresa"), V("Codigo_Verba")})) {
        red = desc = FDAOSalHorEsp->FieldByName("BDDESCSHE").AsString();
    } else if (IsVerbaUmTerco(classificacao) && aux != 0 && std::abs(CortaJOV(aux, 2) - 33.33) > 1e-9) {
        // Compared at two decimals, 33.3333 counts as 33.33 and keeps "1/3"; 50 replaces it with
        // that percentage. A description that does not contain "1/3" stays as it is.
        const std::string perc = Trim(Currency::FromDouble(CortaJOV(aux, 2)).ToString(2)) + "%";
        red = StringReplace(red, "1/3", perc);
        desc = StringReplace(desc, "1/3", perc);
    }
    campo("Descricao_Red_Verba") = Variant(red);
    campo("Descricao_Verba") = Variant(desc);
    const double ref = ReferenciaDaLinha(V("Referencia_Verba"), V("BDTIPOREFVER"), V("BDREFHOREMP"));
    campo("Referencia_Verba") = Variant(ref);
    // The effective INSS rate of an INSS line: the contribution over the base, up to the ceiling.
    double aliquota = 0;
    // Needs a ceiling for the company and an item of the INSS classification. In any other case
    // the rate stays 0, a value that cannot win when BlocosDoEspelho takes the greatest.
    if (!prFaixa->IsEmpty() && !prFaixa->FieldByName("bdFAIXAINSS").IsNull() &&
        classificacao.compare(0, 7, "9.010.0") == 0) {
        const double teto = prFaixa->FieldByName("bdFAIXAINSS").AsFloat();
        const double descontos = V("Descontos_Folha").AsFloat();
        // The row's own reference is the rate for months before 202003, for a reference of exactly
        // 11, and when the auxiliary reference gives no base to divide by.
        if (V("Referencia_Folha").AsInteger() < 202003 || campo("Referencia_Verba").AsFloat() == 11 || aux <= 0)
            aliquota = V("Referencia_Verba").AsFloat();
        else if (aux > teto)
            aliquota = Divide(descontos, teto, 0.0) * 100;
        else {
            // Up to the ceiling the base is the auxiliary reference: 330.00 over 3000.00 is 11,
            // and 100.00 over 2000.00 is 5, raised to the minimum of 7.5. Above the ceiling the
            // branch before this one divides by the ceiling: 770.00 with a ceiling of 7000.00
            // gives 11, whatever the full base.
            const double r = Divide(descontos, aux, 0.0) * 100;
            aliquota = r > 7.5 ? r : 7.5;
        }
    }
    FDados->FieldByName("Aliquota_Efetiva_INSS") = Variant(aliquota);
    // Zero-padding makes text order agree with numeric order: "00012" sorts before "00100",
    // whereas "12" would sort after "100".
    const std::string ordem = StrZero(V("bdordemver").AsInteger(), 5);
    FDados->FieldByName(colProvento ? "bdOrdemVerbaP" : "bdOrdemVerbaD") = Variant(ordem);
    // Read back from the line after the write above, so the side filled by an earlier row is
    // included.
    const std::string p = FDados->FieldByName("bdOrdemVerbaP").AsString(),
                      d = FDados->FieldByName("bdOrdemVerbaD").AsString();
    // An empty side counts as "99999" and sorts last. An earning of order 12 alone gives
    // "00012.99999"; once a deduction of order 30 joins the line it becomes "00012.00030". The
    // eleven characters fill the column exactly.
    FDados->FieldByName("bdOrdemVerba") = Variant((p.empty() ? "99999" : p) + "." + (d.empty() ? "99999" : d));
    FDados->FieldByName(colDesconto ? "Tipo_Referencia_Verba_DESC" : "Tipo_Referencia_Verba") = V("BDTIPOREFVER");
    FDados->FieldByName(colDesconto ? "Tipo_Ref_Horas_DESC" : "Tipo_Ref_Horas") = Variant(V("BDREFHOREMP").AsBoolean());
    // The amount shown is written for all four item kinds; whether it also counts in the sums is
    // decided further down.
    campo("Valor_Verba") = colProvento ? V("Proventos_Folha") : V("Descontos_Folha");
    campo("Classificacao_Verba") = Variant(classificacao);
    const std::string outros = colDesconto ? "OutrosProvDesc_DESC" : "OutrosProvDesc";
    // Kinds 0 and 1 are earnings and deductions proper and feed the _SUM columns, from which
    // BlocosDoEspelho works out the net pay. Kinds 2 and 3 are shown in the same columns but must
    // not change the net.
    if (tipoCod == 0 || tipoCod == 1) {
        const int tipoRef = V("BDTIPOREFVER").AsInteger();
        // Only references of types 1 and 3 are offered for summing; for the others the column is
        // left unfilled.
        if (tipoRef == 1 || tipoRef == 3)
            campo("Referencia_Verba_SUM") = Variant(ref);
        campo("Valor_Verba_SUM") = tipoCod == 0 ? V("Proventos_Folha") : V("Descontos_Folha");
        FDados->FieldByName(outros) = Variant(false);
    } else {
        // Explicit zeros with the "other" flag raised: a kind 2 item of 500.00 appears on its line
        // with that amount and adds nothing to the earnings.
        campo("Referencia_Verba_SUM") = Variant(0.0);
        campo("Valor_Verba_SUM") = Variant(0.0);
        FDados->FieldByName(outros) = Variant(true);
    }
    // Saves the line, which must happen before the walk's next row searches the block for a free
    // side.
    FDados->Post();
}

} // namespace folha
