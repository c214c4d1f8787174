/*
 * Shows pay-item, FGTS and IR cards as a tree of companies with a grid of rows for the chosen
 * node. Each screen sets its columns and total fields in the constructor, lists the companies in
 * pSetGroupsInTreeview and opens the rows of a node in setGroupSQL. Within a screen both queries
 * take their filter from the same Condicoes, so the tree offers just the companies that have rows
 * in the period. Column names, total fields and SQL aliases are tied by their text and must be
 * changed together.
 */
#include "screens/consultations/uConsultaFichas_Treeview.h"

namespace folha {

namespace {
// Codes and references reach the SQL through this conversion of an int, so they need no quoting.
std::string Num(int v) { return std::to_string(v); }
} // namespace

// --- pay-item cards ----------------------------------------------------------------------------------------

TfrConsultaFichaVerbaTreeview::TfrConsultaFichaVerbaTreeview(TComponent *prOwner, std::string prClasse,
                                                             std::string prTabela, std::string prSufixo,
                                                             const std::string &prCaption)
    : TfrConsulta_Padrao_Fichas_Treeview(prOwner), FClasse(std::move(prClasse)), FTabela(std::move(prTabela)),
      FSufixo(std::move(prSufixo)) {
    Caption = prCaption;
    // These names must match the aliases that setGroupSQL selects; BDREFTEXTO, BDQUANTIDADE and
    // BDVALOR exist only there and not as columns of the table.
    grGrid.Columns = {{"BDCODCOL", "Colaborador", 80, true, 0},   {"BDNOMCOL", "Nome", 260, false, 0},
                      {"BDREFTEXTO", "Referência", 80, false, 0}, {"BDCODVER", "Cód. Verba", 70, true, 1},
                      {"BDDESCVER", "Descrição", 220, false, 0},  {"BDQUANTIDADE", "Quantidade", 100, true, 0},
                      {"BDVALOR", "Valor", 110, true, 0}};
    FCampos.Add("BDQUANTIDADE", TTipoFieldFolha::tfFloat);
    FCampos.Add("BDVALOR", TTipoFieldFolha::tfFloat);
    FCampos.Add("BDCODVER", TTipoFieldFolha::tfInteger);
    pnBottomVisible = true;
    // The totals use the same data source as the grid, so they belong to the group that is open.
    SetDAOFactory_Totais(FDAOFactory);
    // The container is handed over by address, so it has to stay a member that lives as long as
    // the screen.
    SetFieldsContainer_Totais(&FCampos);
}

// Builds the filter for the table alias given in a. With alias F, suffix X, period 202501 to
// 202503, company 2 and no employee it yields "where F.BDREFX between 202501 and 202503 and
// F.BDCODEMP = 2". The where is always present, so callers can append further "and" conditions.
std::string TfrConsultaFichaVerbaTreeview::Condicoes(const std::string &a) const {
    std::string c = " where " + a + ".BDREF" + FSufixo + " between " + Num(FRefInicial) + " and " + Num(FRefFinal);
    if (FCodEmp > 0)
        c += " and " + a + ".BDCODEMP = " + Num(FCodEmp);
    if (FCodCol > 0)
        c += " and " + a + ".BDCODCOL = " + Num(FCodCol);
    return c;
}

// Takes the distinct companies from the cards themselves. The left join keeps a company that the
// view does not know, with an empty name.
void TfrConsultaFichaVerbaTreeview::pSetGroupsInTreeview() {
    MontaArvore("select distinct F.BDCODEMP, E.BDNOMEMP from " + FTabela +
                " F left join VW_TEMPRESAS_REF E on (E.BDCODEMP = F.BDCODEMP)" + Condicoes("F") +
                " order by F.BDCODEMP");
}

void TfrConsultaFichaVerbaTreeview::setGroupSQL(const TGroups &g) {
    const std::string s = FSufixo;
    std::string sql = "select F.BDCODEMP, F.BDCODCOL, C.BDNOMCOL, F.BDREF" + s + " BDREF, lpad(cast(mod(F.BDREF" + s +
                      ", 100) as varchar(2)), 2, '0') || '/' || cast(F.BDREF" + s +
                      " / 100 as varchar(4)) BDREFTEXTO, F.BDCODVER, V.BDDESCVER, cast(sum(F.BDVREF" + s +
                      ") as numeric(18,4)) BDQUANTIDADE, sum(F.BDVVAL" + s + ") BDVALOR from " + FTabela +
                      " F left join QRH_EMP_TCOLCON C on (C.BDCODEMP = F.BDCODEMP and C.BDCODCOL = F.BDCODCOL) left "
                      "join QRH_BASE_TVERBAS V on (V.BDCODVER = F.BDCODVER)" +
                      Condicoes("F");
    // A node without a company adds no condition, so it shows all the companies that the general
    // filter lets through.
    if (!g.Valor("BDCODEMP").IsNull())
        sql += " and F.BDCODEMP = " + Num(g.Valor("BDCODEMP").AsInteger());
    // Each selected column that is not a sum must appear here; BDREFTEXTO may stay out because it
    // is computed from the reference, which is grouped.
    sql += " group by F.BDCODEMP, F.BDCODCOL, C.BDNOMCOL, F.BDREF" + s +
           ", F.BDCODVER, V.BDDESCVER order by "
           "F.BDCODCOL, F.BDREF" +
           s + ", F.BDCODVER";
    FDAOFactory->AbreGrupo(sql);
}

// --- FGTS card ---------------------------------------------------------------------------------------------

TfrConsultaFichaFGTSTreeview::TfrConsultaFichaFGTSTreeview(TComponent *prOwner)
    : TfrConsulta_Padrao_Fichas_Treeview(prOwner),
      FNormais(std::make_unique<TDAOFactory>(nullptr, "dmFolhaEmpresaConsulta", "tbFichaFGTSNormais", "")),
      F13(std::make_unique<TDAOFactory>(nullptr, "dmFolhaEmpresaConsulta", "tbFichaFGTS13", "")) {
    Caption = "Consulta ficha de FGTS";
    grGrid.Columns = {{"BDCODCOL", "Colaborador", 80, true, 0},     {"BDNOMCOL", "Nome", 260, false, 0},
                      {"BDREFTEXTO", "Referência", 80, false, 0},   {"BDDESCTIPO_FFGTS", "Folha", 200, false, 0},
                      {"BDBFGTS_FFGTS", "Base FGTS", 120, true, 0}, {"BDFGTS_FFGTS", "FGTS", 110, true, 0}};
    FCampos.Add("BDBFGTS_FFGTS", TTipoFieldFolha::tfFloat);
    FCampos.Add("BDFGTS_FFGTS", TTipoFieldFolha::tfFloat);
    pnBottomVisible = sgeTotais13Visible = true;
    // Monthly and 13th-salary totals have separate data sources, because the grid shows both kinds
    // mixed and its own source could not tell them apart. One field container serves both, as the
    // columns are the same.
    SetDAOFactory_Totais(FNormais.get());
    SetFieldsContainer_Totais(&FCampos);
    SetDAOFactory_Totais13(F13.get());
    SetFieldsContainer_Totais13(&FCampos);
}

// The alias FICHA is fixed in the text, so each query that appends this filter must give the card
// table that name.
std::string TfrConsultaFichaFGTSTreeview::Condicoes() const {
    std::string c = " where FICHA.BDREF_FFGTS between " + Num(FRefInicial) + " and " + Num(FRefFinal);
    if (FCodEmp > 0)
        c += " and FICHA.BDCODEMP = " + Num(FCodEmp);
    if (FCodCol > 0)
        c += " and FICHA.BDCODCOL = " + Num(FCodCol);
    return c;
}

void TfrConsultaFichaFGTSTreeview::pSetGroupsInTreeview() {
    MontaArvore("select distinct FICHA.BDCODEMP, E.BDNOMEMP from QRHF_EMP_TFICHAFGTS FICHA left join VW_TEMPRESAS_REF "
                "E on (E.BDCODEMP = FICHA.BDCODEMP)" +
                Condicoes() + " order by FICHA.BDCODEMP");
}

// Runs one query in three variants that differ just in the types they accept, so grid and totals
// cannot drift apart in period, company or employee.
void TfrConsultaFichaFGTSTreeview::setGroupSQL(const TGroups &g) {
    const std::string emp =
        g.Valor("BDCODEMP").IsNull() ? "" : " and FICHA.BDCODEMP = " + Num(g.Valor("BDCODEMP").AsInteger());
    // A type outside the five described ones keeps its row but gets a null description.
    const auto sql = [&](const std::string &tipos) {
        return "select FICHA.BDCODEMP, FICHA.BDCODCOL, C.BDNOMCOL, FICHA.BDREF_FFGTS BDREF, "
               "lpad(cast(mod(FICHA.BDREF_FFGTS, 100) as varchar(2)), 2, '0') || '/' || cast(FICHA.BDREF_FFGTS / 100 "
               "as varchar(4)) BDREFTEXTO, "
               "FICHA.BDTIPO_FFGTS, case when FICHA.BDTIPO_FFGTS = 1 then 'Folha normal' when FICHA.BDTIPO_FFGTS = 3 "
               "then 'Adiantamento 13° salário' when FICHA.BDTIPO_FFGTS = 4 then '13° salário' when "
               "FICHA.BDTIPO_FFGTS = 5 then 'Complemento 13° salário' when FICHA.BDTIPO_FFGTS = 7 then 'Folha "
               "complementar' end BDDESCTIPO_FFGTS, cast(FICHA.BDBFGTS_FFGTS as numeric(18,2)) BDBFGTS_FFGTS, "
               "cast(FICHA.BDFGTS_FFGTS as numeric(18,2)) BDFGTS_FFGTS from QRHF_EMP_TFICHAFGTS FICHA left join "
               "QRH_EMP_TCOLCON C on (C.BDCODEMP = FICHA.BDCODEMP and C.BDCODCOL = FICHA.BDCODCOL)" +
               Condicoes() + emp + tipos + " order by FICHA.BDCODCOL, FICHA.BDREF_FFGTS, FICHA.BDTIPO_FFGTS";
    };
    // Types 3, 4 and 5 are the 13th-salary ones: a card of type 1 or 7 is totalled in FNormais,
    // one of type 4 in F13, and the grid below receives them all.
    FNormais->CommandText(sql(" and FICHA.BDTIPO_FFGTS not in (3, 4, 5)"));
    F13->CommandText(sql(" and FICHA.BDTIPO_FFGTS in (3, 4, 5)"));
    FDAOFactory->AbreGrupo(sql(""));
}

// --- IR card -----------------------------------------------------------------------------------------------

TfrConsultaFichaIRTreeview::TfrConsultaFichaIRTreeview(TComponent *prOwner)
    : TfrConsulta_Padrao_Fichas_Treeview(prOwner) {
    Caption = "Consulta ficha de IR";
    grGrid.Columns = {{"BDCODCOL", "Colaborador", 80, true, 0},     {"BDNOMCOL", "Nome", 240, false, 0},
                      {"BDREFTEXTO", "Referência", 80, false, 0},   {"BDTIPOCALCFIR", "Tipo", 50, true, 1},
                      {"BDBASEIRFIR", "Base IR", 110, true, 0},     {"BDVALINSSFIR", "INSS", 100, true, 0},
                      {"BDVALDEPFIR", "Dependentes", 100, true, 0}, {"BDVALIRFIR", "IR", 100, true, 0}};
    // The same four names are repeated in setGroupSQL, which selects them; a value added to one
    // list and not to the other would be totalled without being read, or read without being
    // totalled.
    for (const char *c : {"BDBASEIRFIR", "BDVALINSSFIR", "BDVALDEPFIR", "BDVALIRFIR"})
        FCampos.Add(c, TTipoFieldFolha::tfFloat);
    pnBottomVisible = true;
    SetDAOFactory_Totais(FDAOFactory);
    SetFieldsContainer_Totais(&FCampos);
}

// Expects the alias F for the card table; a company or employee code of zero or less adds no
// condition.
std::string TfrConsultaFichaIRTreeview::Condicoes() const {
    std::string c = " where F.BDREFFIR between " + Num(FRefInicial) + " and " + Num(FRefFinal);
    if (FCodEmp > 0)
        c += " and F.BDCODEMP = " + Num(FCodEmp);
    if (FCodCol > 0)
        c += " and F.BDCODCOL = " + Num(FCodCol);
    return c;
}

void TfrConsultaFichaIRTreeview::pSetGroupsInTreeview() {
    MontaArvore("select distinct F.BDCODEMP, E.BDNOMEMP from QRHF_EMP_TFICHAIR F left join VW_TEMPRESAS_REF E on "
                "(E.BDCODEMP = F.BDCODEMP)" +
                Condicoes() + " order by F.BDCODEMP");
}

// Unlike the pay-item card this query does not group: an employee with two calculation types in a
// month gets two rows, told apart by BDTIPOCALCFIR.
void TfrConsultaFichaIRTreeview::setGroupSQL(const TGroups &g) {
    std::string sql = "select F.BDCODEMP, F.BDCODCOL, C.BDNOMCOL, F.BDREFFIR BDREF, lpad(cast(mod(F.BDREFFIR, 100) as "
                      "varchar(2)), 2, '0') || '/' || cast(F.BDREFFIR / 100 as varchar(4)) BDREFTEXTO, F.BDTIPOCALCFIR";
    // Each turn adds one column, such as ", cast(F.BDVALIRFIR as numeric(18,2)) BDVALIRFIR". The
    // alias restores the name that the cast would lose and that the grid and the totals look for.
    for (const char *c : {"BDBASEIRFIR", "BDVALINSSFIR", "BDVALDEPFIR", "BDVALIRFIR"})
        sql += std::string(", cast(F.") + c + " as numeric(18,2)) " + c;
    sql += " from QRHF_EMP_TFICHAIR F left join QRH_EMP_TCOLCON C on (C.BDCODEMP = F.BDCODEMP and C.BDCODCOL = "
           "F.BDCODCOL)" +
           Condicoes();
    if (!g.Valor("BDCODEMP").IsNull())
        sql += " and F.BDCODEMP = " + Num(g.Valor("BDCODEMP").AsInteger());
    // The ordering is appended last, after the optional company condition, which would otherwise
    // land behind the order by and break the statement.
    FDAOFactory->AbreGrupo(sql + " order by F.BDCODCOL, F.BDREFFIR, F.BDTIPOCALCFIR");
}

} // namespace folha
