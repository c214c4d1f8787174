#include "screens/consultations/uConsultaFolhaNormal_Treeview.h"

#include "platform/StringUtils.h"
#include "platform/ombrel/uUtil_RH.h"

namespace folha {

namespace {

std::string ComAlias(const std::string &prCondicao, const std::string &prCampo, const std::string &prAlias) {
    return prCondicao.empty() ? "" : " and " + StringReplace(prCondicao, prCampo, prAlias + "." + prCampo);
}

//! The months of the tree: the reference's, its year's or every month (a reference 0: every month).
std::string CondicaoPeriodo(int prAnoMes, TReferenciaConsultaCalculo prFiltro, const std::string &prColuna) {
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
    AItems.Clear();
    AItems.Add("BDCODEMP", VarType::Integer, "BDNOMEMP", "e");
    AItems.Add("BDCODCOL", VarType::Integer, "BDNOMCOL", "c");
    AItems.Add("BDREF", VarType::Integer, "", "");
    AGroupSQL.clear();
}

std::string TDadosConsultaFolhaNormal::SelectListaObj(const std::string &prEmpresas, const std::string &prColaboradores,
                                                      int prAnoMes, TReferenciaConsultaCalculo prFiltroConsulta,
                                                      TSituacaoFuncionario prSituacaoCol,
                                                      TTipoComboOrdenacao prOrdemCol) {
    FCondicoes = ComAlias(prEmpresas, "BDCODEMP", "F") + ComAlias(prColaboradores, "BDCODCOL", "F") +
                 CondicaoPeriodo(prAnoMes, prFiltroConsulta, "F.BDREFFN");
    FJoinSituacao = prAnoMes > 0 ? GetJoinFiltroMesColaboradores(prSituacaoCol, prAnoMes, "SIT", "F") : "";
    return "select F.BDCODEMP, E.BDNOMEMP, F.BDCODCOL, C.BDNOMCOL, F.BDREFFN BDREF from QRHF_EMP_TFOLHANORMAL F "
           "join QRH_EMP_TCOLCON C on (C.BDCODEMP = F.BDCODEMP and C.BDCODCOL = F.BDCODCOL) left join "
           "VW_TEMPRESAS_REF E on (E.BDCODEMP = F.BDCODEMP)" +
           FJoinSituacao + " where F.BDTAGFN is null" + FCondicoes + " order by F.BDCODEMP, " +
           (prOrdemCol == TTipoComboOrdenacao::coAlfabetica ? "C.BDNOMCOL, " : "") + "F.BDCODCOL, F.BDREFFN";
}

std::string TDadosConsultaFolhaNormal::SelectSetGroupSQL(const TGroups &prGroup,
                                                         TfrConsulta_Padrao_Calculos_Treeview &) {
    std::string onde = FCondicoes;
    for (const char *campo : {"BDCODEMP", "BDCODCOL", "BDREF"}) {
        const Variant v = prGroup.Valor(campo);
        if (!v.IsNull())
            onde += std::string(" and F.") + (std::string(campo) == "BDREF" ? "BDREFFN" : campo) + " = " +
                    std::to_string(v.AsInt64());
    }
    // Each item with the register's kind and incidences in force in its month.
    return "select I.BDCODVER, V.BDDESCVER, I.BDREFVFN BDREFV, I.BDREFAUXVFN BDREFAUXV, case when R.BDTIPOCODVER = 0 "
           "then I.BDVALVFN else 0 end BDPROVENTO, case when R.BDTIPOCODVER = 1 then I.BDVALVFN else 0 end "
           "BDDESCONTO, I.BDIGNREFVFN BDIGNREFV, I.BDIGNVALVFN BDIGNVALV, coalesce(R.BDTIPOCODVER, 2) BDTIPOCODVER, "
           "R.BDFGTSVER, R.BDINSSVER, R.BDIRVER, R.BDTIPOREFVER, R.BDBASESFVER, R.BDPISVER, V.BDBASEHEVER, "
           "V.BDBASEMAIORVER, R.BDRAISVER, V.BDBASEGPSVER, V.BDCLAVER, F.BDREFFN BDREF, F.BDCODEMP, F.BDCODCOL, "
           "F.BDSALBASEFN BDSALBASE, F.BDDEPFN BDDEP, F.BDINSSFN BDINSS, F.BDIRRFFN BDIRRF, F.BDFGTSFN BDFGTS "
           "from QRHF_EMP_TFOLHANORMAL F join QRHF_EMP_TVERBAFN I on (I.BDCODEMP = F.BDCODEMP and I.BDCODCOL = "
           "F.BDCODCOL and I.BDREFFN = F.BDREFFN) join QRH_BASE_TVERBAS V on (V.BDCODVER = I.BDCODVER) left join "
           "QRH_BASE_TVERBAS_REF R on (R.BDCODVER = I.BDCODVER and R.BDREFVER = (select max(Q.BDREFVER) from "
           "QRH_BASE_TVERBAS_REF Q where Q.BDCODVER = I.BDCODVER and Q.BDREFVER <= I.BDREFFN))" +
           FJoinSituacao + " where F.BDTAGFN is null" + onde +
           " order by F.BDCODEMP, F.BDCODCOL, F.BDREFFN, V.BDORDEMVER, I.BDCODVER";
}

TfrConsultaFolhaNormal_Treeview::TfrConsultaFolhaNormal_Treeview(TComponent *prOwner)
    : TfrConsulta_Padrao_Calculos_Treeview(prOwner) {
    Caption = "Consulta de cálculos da folha normal";
    spFiltrar.Visible = spRetirarFiltro.Visible = spOrdem.Visible = true;
}

void TfrConsultaFolhaNormal_Treeview::fOnFieldDisplay(TGroups &, const TGroupItem &prGroupItem, std::string &prDisplay,
                                                      TDAOFactory &prDAO) {
    if (prGroupItem.Campo != "BDREF")
        return;
    const int r = prDAO.FN("BDREF").AsInteger();
    char s[16];
    std::snprintf(s, sizeof s, "%02d/%04d", r % 100, r / 100);
    prDisplay = s;
}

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
