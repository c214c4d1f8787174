/*
 * Writes the SQL that feeds the tree of stored normal payrolls and the grid of its selected node,
 * and adapts the base screen to it. SelectListaObj keeps the filters it is given and returns the
 * tree's rows; SelectSetGroupSQL builds on those kept filters, so it has to run after the tree's
 * select. Both merge two storage forms, whole months and months split in shares, under the same
 * column names, so the base screen never sees the difference. The screen class adds the month's
 * display text and the dictionary that names those columns.
 */
#include "screens/consultations/uConsultaFolhaNormal_Treeview.h"

#include "platform/StringUtils.h"
#include "platform/ombrel/uUtil_RH.h"

namespace folha {

namespace {

// Turns a condition such as "BDCODEMP = 5" into " and F.BDCODEMP = 5". An empty condition gives
// empty text, so an unused filter leaves the where clause untouched.
std::string ComAlias(const std::string &prCondicao, const std::string &prCampo, const std::string &prAlias) {
    return prCondicao.empty() ? "" : " and " + StringReplace(prCondicao, prCampo, prAlias + "." + prCampo);
}

//! The months of the tree: the reference's, its year's or every month (a reference 0: every month).
std::string CondicaoPeriodo(int prAnoMes, TReferenciaConsultaCalculo prFiltro, const std::string &prColuna) {
    // The month is a YYYYMM number: for 202403 the year filter computes 202403 / 100 * 100 =
    // 202400 and asks for 202401 to 202412.
    if (prAnoMes <= 0 || prFiltro == TReferenciaConsultaCalculo::rccTodosOsMeses ||
        prFiltro == TReferenciaConsultaCalculo::rccNenhum)
        return "";
    if (prFiltro == TReferenciaConsultaCalculo::rccAnoAtual)
        return " and " + prColuna + " between " + std::to_string(prAnoMes / 100 * 100 + 1) + " and " +
               std::to_string(prAnoMes / 100 * 100 + 12);
    return " and " + prColuna + " = " + std::to_string(prAnoMes);
}

} // namespace

void TDadosConsultaFolhaNormal::SetGroups(TGroups &AItems, std::string &AGroupSQL) {
    // The levels have to follow the sort of SelectListaObj (company, employee, month), and each
    // field named here must be a column of that select.
    AItems.Clear();
    AItems.Add("BDCODEMP", VarType::Integer, "BDNOMEMP", "e");
    AItems.Add("BDCODCOL", VarType::Integer, "BDNOMCOL", "c");
    AItems.Add("BDREF", VarType::Integer, "", "");
    AGroupSQL.clear();
}

// Every piece starts with " and ", so the caller must already have opened a where clause with a
// condition of its own.
std::string TDadosConsultaFolhaNormal::Condicoes(const std::string &a, const std::string &mes) const {
    std::string c = ComAlias(FEmpresas, "BDCODEMP", a) + ComAlias(FColaboradores, "BDCODCOL", a) +
                    CondicaoPeriodo(FAnoMes, FFiltro, a + "." + mes);
    // The employees of the situation chosen, in the tree's month.
    const std::string situacao = FAnoMes > 0 ? GetFiltroMesColaboradores(FSituacao, FAnoMes) : "";
    // An exists test keeps one row per header even if the situation's list repeats an employee,
    // which a join would not. The filter's text is glued straight after "from", so it must bring
    // its own separator. Without a month there is no situation filter.
    if (!situacao.empty())
        c += " and exists (select 1 from" + situacao + " SIT where SIT.BDCODEMP = " + a +
             ".BDCODEMP and SIT.BDCODCOL = " + a + ".BDCODCOL)";
    return c;
}

std::string TDadosConsultaFolhaNormal::SelectListaObj(const std::string &prEmpresas, const std::string &prColaboradores,
                                                      int prAnoMes, TReferenciaConsultaCalculo prFiltroConsulta,
                                                      TSituacaoFuncionario prSituacaoCol,
                                                      TTipoComboOrdenacao prOrdemCol) {
    // The filters are stored first because Condicoes reads the fields, both here and later when a
    // node's rows are selected.
    FEmpresas = prEmpresas;
    FColaboradores = prColaboradores;
    FAnoMes = prAnoMes;
    FFiltro = prFiltroConsulta;
    FSituacao = prSituacaoCol;
    // Headers whose tag column is filled are left out. The left join keeps a header whose company
    // has no row in the view, while an employee missing from QRH_EMP_TCOLCON drops it. When
    // sorting by name, the code still follows the name, so two employees of the same name do not
    // mix their months.
    const auto cabecalhos = [&](const std::string &tabela, const std::string &mes, const std::string &tag) {
        return "select F.BDCODEMP, E.BDNOMEMP, F.BDCODCOL, C.BDNOMCOL, F." + mes + " BDREF from " + tabela +
               " F join QRH_EMP_TCOLCON C on (C.BDCODEMP = F.BDCODEMP and C.BDCODCOL = F.BDCODCOL) left join "
               "VW_TEMPRESAS_REF E on (E.BDCODEMP = F.BDCODEMP) where F." +
               tag + " is null" + Condicoes("F", mes);
    };
    // A month stored in shares has a header per share: the union keeps one row of it.
    return "select * from (" + cabecalhos("QRHF_EMP_TFOLHANORMAL", "BDREFFN", "BDTAGFN") + " union " +
           cabecalhos("QRHF_EMP_TFOLHATOMADOR", "BDREFTOMADOR", "BDTAGFT") + ") X order by X.BDCODEMP, " +
           (prOrdemCol == TTipoComboOrdenacao::coAlfabetica ? "X.BDNOMCOL, " : "") + "X.BDCODCOL, X.BDREF";
}

// Joins the items of both storage forms to their headers. For the shares, the headers are first
// collapsed to one row per month: base salary and dependents by max, INSS, IRRF and FGTS by sum.
// Joining the items to uncollapsed headers would multiply each item by the number of shares.
std::string TDadosConsultaFolhaNormal::SelectSetGroupSQL(const TGroups &prGroup,
                                                         TfrConsulta_Padrao_Calculos_Treeview &) {
    const auto grupo = [&](const std::string &a, const std::string &mes) {
        std::string onde = Condicoes(a, mes);
        // A level the node does not fix is null and adds no condition, so a company's node covers
        // all its employees and months. BDREF is only an output alias, so the table's real month
        // column takes its place in the where clause.
        for (const char *campo : {"BDCODEMP", "BDCODCOL", "BDREF"}) {
            const Variant v = prGroup.Valor(campo);
            if (!v.IsNull())
                onde += " and " + a + "." + (std::string(campo) == "BDREF" ? mes : std::string(campo)) + " = " +
                        std::to_string(v.AsInt64());
        }
        return onde;
    };
    // Each item with the register's kind and incidences in force in its month.
    const auto cadastro = [](const std::string &mes) {
        // With register versions 202301 and 202401, an item of 202312 takes the one of 202301. The
        // left join keeps an item that has no version yet.
        return " join QRH_BASE_TVERBAS V on (V.BDCODVER = I.BDCODVER) left join QRH_BASE_TVERBAS_REF R on "
               "(R.BDCODVER = I.BDCODVER and R.BDREFVER = (select max(Q.BDREFVER) from QRH_BASE_TVERBAS_REF Q where "
               "Q.BDCODVER = I.BDCODVER and Q.BDREFVER <= I." +
               mes + "))";
    };
    // An item without a version gets kind 2, which the base screen's totals count neither as
    // earning nor as deduction.
    const std::string colunasVerba = "coalesce(R.BDTIPOCODVER, 2) BDTIPOCODVER, R.BDFGTSVER, R.BDINSSVER, R.BDIRVER, "
                                     "R.BDTIPOREFVER, R.BDBASESFVER, R.BDPISVER, V.BDBASEHEVER, V.BDBASEMAIORVER, "
                                     "R.BDRAISVER, V.BDBASEGPSVER, V.BDCLAVER, V.BDORDEMVER";
    // The header's values repeat on every item row, and the base screen adds them once per
    // calculation. The column order must match the share select's, since a union pairs columns by
    // position.
    const std::string normal =
        "select I.BDCODVER, V.BDDESCVER, I.BDREFVFN BDREFV, I.BDREFAUXVFN BDREFAUXV, case when R.BDTIPOCODVER = 0 "
        "then I.BDVALVFN else 0 end BDPROVENTO, case when R.BDTIPOCODVER = 1 then I.BDVALVFN else 0 end BDDESCONTO, "
        "I.BDIGNREFVFN BDIGNREFV, I.BDIGNVALVFN BDIGNVALV, " +
        colunasVerba +
        ", F.BDREFFN BDREF, F.BDCODEMP, F.BDCODCOL, F.BDSALBASEFN BDSALBASE, F.BDDEPFN BDDEP, F.BDINSSFN BDINSS, "
        "F.BDIRRFFN BDIRRF, F.BDFGTSFN BDFGTS from QRHF_EMP_TFOLHANORMAL F join QRHF_EMP_TVERBAFN I on (I.BDCODEMP = "
        "F.BDCODEMP and I.BDCODCOL = F.BDCODCOL and I.BDREFFN = F.BDREFFN)" +
        cadastro("BDREFFN") + " where F.BDTAGFN is null" + grupo("F", "BDREFFN");
    // The shares of a month stored per service taker: each item and each value summed over the shares.
    const std::string tomadores =
        "select I.BDCODVER, V.BDDESCVER, sum(I.BDREFVFT) BDREFV, sum(I.BDREFAUXVFT) BDREFAUXV, sum(case when "
        "R.BDTIPOCODVER = 0 then I.BDVALVFT else 0 end) BDPROVENTO, sum(case when R.BDTIPOCODVER = 1 then "
        "I.BDVALVFT else 0 end) BDDESCONTO, max(I.BDIGNREFVFT) BDIGNREFV, max(I.BDIGNVALVFT) BDIGNVALV, " +
        colunasVerba +
        ", F.BDREFTOMADOR BDREF, F.BDCODEMP, F.BDCODCOL, F.BDSALBASE, F.BDDEP, F.BDINSS, F.BDIRRF, F.BDFGTS from "
        "(select T.BDCODEMP, T.BDCODCOL, T.BDREFTOMADOR, max(T.BDSALBASEFT) BDSALBASE, max(T.BDDEPFT) BDDEP, "
        "sum(T.BDINSSFT) BDINSS, sum(T.BDIRRFFT) BDIRRF, sum(T.BDFGTSFT) BDFGTS from QRHF_EMP_TFOLHATOMADOR T "
        "where T.BDTAGFT is null" +
        grupo("T", "BDREFTOMADOR") +
        " group by T.BDCODEMP, T.BDCODCOL, T.BDREFTOMADOR) F join QRHF_EMP_TVERBATOMADOR I on (I.BDCODEMP = "
        "F.BDCODEMP and I.BDCODCOL = F.BDCODCOL and I.BDREFTOMADOR = F.BDREFTOMADOR)" +
        cadastro("BDREFTOMADOR") +
        " group by I.BDCODVER, V.BDDESCVER, R.BDTIPOCODVER, R.BDFGTSVER, R.BDINSSVER, R.BDIRVER, R.BDTIPOREFVER, "
        "R.BDBASESFVER, R.BDPISVER, "
        "V.BDBASEHEVER, V.BDBASEMAIORVER, R.BDRAISVER, V.BDBASEGPSVER, V.BDCLAVER, V.BDORDEMVER, F.BDREFTOMADOR, "
        "F.BDCODEMP, F.BDCODCOL, F.BDSALBASE, F.BDDEP, F.BDINSS, F.BDIRRF, F.BDFGTS";
    // "union all" keeps rows that happen to be equal. Sorting by company, employee and month keeps
    // a calculation's rows together, which pMontaBasesTotais needs to count each header once.
    return "select * from (" + normal + " union all " + tomadores +
           ") X order by X.BDCODEMP, X.BDCODCOL, X.BDREF, X.BDORDEMVER, X.BDCODVER";
}

TfrConsultaFolhaNormal_Treeview::TfrConsultaFolhaNormal_Treeview(TComponent *prOwner)
    : TfrConsulta_Padrao_Calculos_Treeview(prOwner) {
    Caption = "Consulta de cálculos da folha normal";
    // The base constructor has already hidden these buttons, so they are switched on here, after
    // it ran.
    spFiltrar.Visible = spRetirarFiltro.Visible = spOrdem.Visible = true;
}

void TfrConsultaFolhaNormal_Treeview::fOnFieldDisplay(TGroups &, const TGroupItem &prGroupItem, std::string &prDisplay,
                                                      TDAOFactory &prDAO) {
    // The other levels keep the text they came with.
    if (prGroupItem.Campo != "BDREF")
        return;
    const int r = prDAO.FN("BDREF").AsInteger();
    char s[16];
    // 202403 gives 202403 % 100 = 3 and 202403 / 100 = 2024, shown as "03/2024".
    std::snprintf(s, sizeof s, "%02d/%04d", r % 100, r / 100);
    prDisplay = s;
}

// The caller takes ownership of the list. The values on the right are the column aliases of
// SelectSetGroupSQL, so renaming an alias there means changing it here too; TestaDicionario throws
// if one of these keys is missing.
std::vector<std::string> *TfrConsultaFolhaNormal_Treeview::GetDicionario() {
    return new std::vector<std::string>{"DATAMODULE=dmFolhaEmpresaConsulta",
                                        "TABLE=tbConsultaFolhaNormal",
                                        "PHYSICTABLE=QRHF_EMP_TVERBAFN",
                                        "BDIGNREFV=BDIGNREFV",
                                        "BDIGNVALV=BDIGNVALV",
                                        "BDREFV=BDREFV",
                                        "BDREFAUXV=BDREFAUXV",
                                        "BDPROVENTO=BDPROVENTO",
                                        "BDDESCONTO=BDDESCONTO",
                                        "BDREF=BDREF"};
}

} // namespace folha
