// The statements of the payroll mirror and summary: the dispatcher by payroll kind, the pieces the
// statements share (company code, taker columns, dependants, filters) and the statement of the normal
// payroll. Integers go into the text as they stand; conditions come from the host already quoted.
#include "reports/uRelEspelhoResumoFolhaDBMGR.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uReferencia_JOV.h"

#include <sstream>

namespace folha {

// The first form needs the alias empfil, which GetSqlFolhaNormal joins under the same FPuxaFiliais
// condition. A company without a head office keeps its own code through the coalesce.
std::string TRelEspelhoResumoFolhaMgr::GetCodEmp() {
    return FPuxaFiliais ? "coalesce(empfil.bdcodmatriz,colcon.BDCODEMP)" : "colcon.BDCODEMP";
}

// Rewrites the employee join for another alias. Upper-casing first makes the match independent of
// spelling: "join x on x.cod = colcon.bdcodcol" for t becomes "JOIN X ON X.COD = t.BDCODCOL", with
// a blank on either side so it can be glued between other pieces.
std::string TRelEspelhoResumoFolhaMgr::GetJoinFiltroCol(const std::string &prAp) {
    if (FJoinColab.empty())
        return "";
    return " " + StringReplace(UpperCase(FJoinColab), "COLCON.", prAp + ".") + " ";
}

// When the company condition is null, the inner join to tmp_empresas_select does the restricting
// instead. Otherwise the result is empty. The piece takes the alias a, so a statement using it
// must not give that alias to another table.
std::string TRelEspelhoResumoFolhaMgr::GetJoinTabelaTemp(bool prOutroJoin, const std::string &prApelido) {
    const std::string a = prApelido.empty() ? "COLCON" : prApelido;
    if (UpperCase(Trim(fEmpresas)) != "NULL")
        return "";
    // prOutroJoin serves statements whose source calls the company column CODIGO_empresa instead
    // of bdcodemp.
    return " join tmp_empresas_select a" +
           (prOutroJoin ? " on " + a + ".CODIGO_empresa=a.bdcodemp " : " on " + a + ".bdcodemp=a.bdcodemp ");
}

// Gives the last day of the month as a quoted, month-first literal that can go straight into a
// statement. The two kinds tested here take their month from RefPagamentoOuCompetencia, the others
// from fRef.
std::string TRelEspelhoResumoFolhaMgr::GetUltimoDiaPelaRef() {
    const bool pag =
        fTipoFolha == TTipoComboCalc::ccFolhaComplementar || fTipoFolha == TTipoComboCalc::ccCompetenciaeSocial;
    int64_t ref = 0;
    TextToInt64(Trim(pag ? RefPagamentoOuCompetencia() : fRef), ref);
    TReferencia_JOV r;
    r.SetReferencia(int(ref));
    return QuotedStr(r.GetUltDiaToStr(TTypeFormatoData::MMDDYYYY_SEP));
}

// Both variants return the same columns in the same order, so readers need not know the emission.
// The text ends in a comma, so another column must follow it.
std::string TRelEspelhoResumoFolhaMgr::GetSQLTipoEmissao() {
    // This variant relies on the aliases tom, cc, TOM_CID and TOM_UF being joined. Tipo_Tomador
    // becomes 1 for a stored 2, while other values turn negative: 1 gives -1, 3 gives -3, and null
    // gives -1.
    if (fEmissao > 0)
        return " tom.bdcodtpcc Cod_Tomador,  tom.BDNOMCTA DescTomador,  tom.BDCNPJTOM CNPJ_Tomador, tom.BDTIPODOCTOM "
               "Tipo_Doc_Tomador, coalesce(cc.bdcodtpcc,0) Codigo_CC,  cc.bdnomcta DescCentroCusto,  case when "
               "tom.bdtipotom = 2 then 1 else coalesce(tom.bdtipotom, 1) * -1 end Tipo_Tomador,  TOM_CID.BDNOMCID "
               "Cidade_Tomador,  TOM_UF.BDSIGLAUF UF_Tomador, ";
    // The casts give the empty columns a type and width, which a bare null would not have.
    return " CAST(null as INTEGER) Cod_Tomador,  CAST(null as VARCHAR(80)) DescTomador,  CAST(null as VARCHAR(18)) "
           "CNPJ_Tomador, CAST(null as INTEGER) Tipo_Doc_Tomador, 0 Codigo_CC,  CAST(null as VARCHAR(100)) "
           "DescCentroCusto,  -1 Tipo_Tomador,  CAST(null as VARCHAR(40)) Cidade_Tomador,  CAST(null as VARCHAR(2)) "
           "UF_Tomador, ";
}

// The dependants of the month: the dependants registered for the month (DEPCOL) and, for employees without
// any, the counts kept on the employee's calculation data (DEPCOLCAD).
std::string TRelEspelhoResumoFolhaMgr::GetCamposAuxiliarTodos(bool) {
    // The choice looks at both counts together, so the two figures come from one source: a person
    // with 0 and 2 in DEPCOL shows 0 and 2. The text starts with a comma and needs the joins of
    // GetJoinAuxiliarTodos.
    return ", case when coalesce(DEPCOL.DEPSF, 0) + coalesce(DEPCOL.DEPIR, 0) > 0 then coalesce(DEPCOL.DEPSF, 0) "
           "else coalesce(DEPCOLCAD.DEPSF, 0) end DEPSF,   case when coalesce(DEPCOL.DEPSF, 0) + "
           "coalesce(DEPCOL.DEPIR, 0) > 0 then coalesce(DEPCOL.DEPIR, 0) else coalesce(DEPCOLCAD.DEPIR, 0) end DEPIR ";
}

// The trailing "and" is added only to a condition that exists, so a caller can put its own
// condition right behind the result.
std::string TRelEspelhoResumoFolhaMgr::GetWhereColAux(bool prAnd) {
    const std::string c = fWhereEmpCol(false);
    return prAnd && !c.empty() ? c + " and " : c;
}

// Meant for the ON part of an outer join, hence the trailing "and". Rows of type 1 stay in the
// result but match no dependants, even if their company and person codes equal those of an
// employee.
std::string TRelEspelhoResumoFolhaMgr::GetCondTipoCol(bool prExisteAut) {
    return prExisteAut ? " colcon.BDTIPO_COL <> 1 and " : "";
}

std::string TRelEspelhoResumoFolhaMgr::GetJoinAuxiliarTodos(bool prExisteAut) {
    const std::string ref = fRef;
    const std::string tipo = GetCondTipoCol(prExisteAut);
    std::string c = GetWhereColAux(false);
    // The condition is moved to the alias D and applied inside the subselect, so only the
    // dependants of the chosen people are grouped.
    c = c.empty() ? "" : " where " + StringReplace(c, "COLCON.", "D.", true);
    // A dependant counts for income tax while its limit month is empty or not yet past: for
    // 202404, a limit of 202404 counts and 202403 does not. Grouping by company and person leaves
    // one row each, so the join cannot multiply the payroll rows.
    return " left outer join (select D.BDCODEMP, D.BDCODCOL, sum(case when upper(D.BDSALFAMDPN) = 'TRUE' then 1 "
           "else 0 end) DEPSF, sum(case when upper(D.BDDEPIRDPN) = 'TRUE' and (D.BDREFIRDPN is null or D.BDREFIRDPN "
           "<= " +
           ref + ") then 1 else 0 end) DEPIR from QRH_EMP_TDEP D" + c +
           " group by D.BDCODEMP, D.BDCODCOL) DEPCOL on (" + tipo +
           " DEPCOL.bdcodemp = colcon.bdcodemp and DEPCOL.bdcodcol = colcon.bdcodcol) "
           " left outer join (select C.BDCODEMP, C.BDCODCOL, 0 DEPSF, 0 DEPIR from QRH_EMP_TCOLCON C where 1 = 0) "
           "depcolcad on (" +
           tipo + " depcolcad.bdcodemp = colcon.bdcodemp and depcolcad.bdcodcol = colcon.bdcodcol) ";
}

//! The part of a quoted condition that starts at its column, quoted again ('' when there is none): the
//! condition on the bare column for procedures that read their tables without the alias.
static std::string CondicaoSemAlias(const std::string &prCond, const std::string &prCampo) {
    // prCampo must be in upper case, as it is sought in upper-cased text. In 'COLCON.BDCODEMP in
    // (1,2)' the column starts at position 8. Everything before it goes, the opening quote is put
    // back, and the result is 'BDCODEMP in (1,2)'.
    const size_t p = UpperCase(prCond).find(prCampo);
    // A condition that does not name the column, such as null, becomes an empty literal, so the
    // procedure still receives an argument in that place.
    if (p == std::string::npos || prCond.size() < 9)
        return "''";
    return QuotedStr(TRelEspelhoResumoFolhaMgr::fRetiraAspas("'" + prCond.substr(p)).substr(0));
}

// Builds the statement from top to bottom: columns, the procedure under the alias colcon, the
// joins that add to its rows, and the filters. Both column lists share the same joins and filters.
// There is no ORDER BY here, since getSQLResumoNovo appends it.
std::string TRelEspelhoResumoFolhaMgr::GetSqlFolhaNormal(bool prApenasColConTer, bool prRoboEspelho) {
    std::ostringstream s;
    auto linha = [&](const std::string &l) { s << l << "\n"; };
    linha(" SELECT");
    // DISTINCT reduces the many payroll item rows of a person to one, which works only because no
    // item column is in this list.
    if (prApenasColConTer)
        linha(" DISTINCT COLCON.BDCODEMP, COLCON.BDTIPO_COL, COLCON.BDCODCOL, COLCON.BDCPFCOL, COLCON.BDNOMCOL");
    else {
        // CODIGO_EMPRESA is the head office when branches are pulled in, while Codigo_Filial keeps
        // the company that the row really belongs to.
        linha(" COLCON.BDGRUPOCLA Grupo_Classe, TOM.BDCODTPCC Cod_Tomador, TOM.BDNOMCTA DescTomador, TOM.BDCNPJTOM "
              "CNPJ_Tomador, TOM.BDTIPODOCTOM Tipo_Doc_Tomador, COLCON.BDTIPO_COL Colaborador, " +
              UpperCase(GetCodEmp()) +
              " CODIGO_EMPRESA, COLCON.BDCODEMP Codigo_Filial, COLCON.BDNOMEMP Nome_Empresa, "
              "COLCON.BDCNPJEMP Cnpj_Empresa, COLCON.BDCODCOL Codigo_Colaborador, COLCON.BDNOMCOL Nome_Colaborador,");
        // Cpf_Colaborador, like Cod_Tomador above, is also a sort name in getSQLResumoNovo.
        // Renaming either alias breaks the order by CPF.
        linha(" COLCON.BDDATAADMCOL Admissao_Colaborador, COLCON.BDDESCTFUC Funcao_Colaborador, COLCON.BDCPFCOL "
              "Cpf_Colaborador, COLCON.BDPISCOL Pis_Colaborador, COLCON.BDCODVER Codigo_Verba, COLCON.BDDESCVER "
              "Descricao_Verba, COLCON.BDREFV Referencia_Verba, COLCON.BDPROVENTO Proventos_Folha, COLCON.BDDESCONTO "
              "Descontos_Folha, COLCON.BDSALBASE Salario_Base, COLCON.BDCODENQFED BDCODENQFED, COLCON.BDSIMPLESGPS "
              "BDSIMPLESGPS, COLCON.BDCTPSCOL CTPS_Col, COLCON.BDCODCBO CBO_Col,");
        linha(" COLCON.BDHORASMENSAISCOL Horas_Mensais, COLCON.BDPERCRATCOL Rat_Apo_Col, COLCON.BDREFFN "
              "Referencia_Folha, COLCON.BDREFAUXV Referencia_Auxiliar_Verba, COLCON.BDBINSS Inss_Folha, COLCON.BDBFGTS "
              "Base_Fgts, COLCON.BDFGTS FGTS_Folha, COLCON.BDBIRRF IRRF_Folha, COLCON.BDIRRFFN Valor_Irrf_Folha, "
              "COLCON.BDBINSSFEFOL Base_Inss_Ferias, COLCON.BDVINSSFEFOL Valor_Inss_Ferias, COLCON.BDBFGTSFEFOL "
              "Base_Fgts_Ferias, COLCON.BDVFGTSFEFOL Valor_Fgts_Ferias, COLCON.BDCODTPCC Codigo_CC, COLCON.BDBRAIS "
              "Base_Rais,");
        // ReferenciaAux is 18 characters wide in both cases. For type 1, an admission on
        // 2024-03-15 with service 7 gives 202403150000000007. For the others the service code
        // alone is padded, giving 000000000000000007.
        linha(
            " case when COLCON.BDTIPO_COL = 1 then lpad(REPLACE(REPLACE(CAST(COLCON.BDDATAADMCOL AS VARCHAR(10)), "
            "'-', ''), '/', ''), 8, '0')||lpad(COLCON.BDCODSERV, 10, '0') else lpad(COLCON.BDCODSERV, 18, '0') end "
            "ReferenciaAux, COLCON.BDDESCREDVER Descricao_Red_Verba, COLCON.BDDESCCC DescCentroCusto, COLCON.BDNOMCID "
            "Cidade_Empresa, COLCON.BDSIGLAUF UF_Empresa, COLCON.BDCOMPLEMP Compl_Empresa, COLCON.BDCATEGORIAESOCIAL "
            "BDCATEGORIAESOCIAL, CAST(null as VARCHAR(300)) BDDESCCATESOCIAL, MP932.BDNAOAPLICAMP932 "
            "BDNAOAPLICAMP932,");
        // Negative bases of the 13th salary are shown as 0. A null base meets neither condition
        // and stays null.
        linha(
            " CASE WHEN BDBINSS13 < 0 THEN 0 WHEN BDBINSS13 >= 0 THEN BDBINSS13 END BINSS_13, CASE WHEN BDBIRRF13 < 0 "
            "THEN 0 WHEN BDBIRRF13 >= 0 THEN BDBIRRF13 END BIRRF_13, CASE WHEN BDBFGTS13 < 0 THEN 0 WHEN BDBFGTS13 >= "
            "0 "
            "THEN BDBFGTS13 END BFGTS_13, COLCON.BDPISVER PISVER, COLCON.BDCLAVER CLASSIFICA_VERBA, COLCON.BDVFGTS13 "
            "VFGTS13, COLCON.BDDATARESCISAO Rescisao_Colaborador, COLCON.BDTIPOMOV Tipo_Rescisao, "
            "COLCON.BDDESCRICAOMOTRES Motivo_Rescisao, COLCON.BDBSALFAM Salario_Familia,");
        // The constant zeros and typed nulls hold the place of columns for which this statement
        // has no source, so the column layout remains complete.
        linha(" COLCON.BDBFGTSMESANT BFGTS_MesAnt, COLCON.BDFGTSMESANT FGTS_MesAnt, COLCON.BDBFGTSMES BFGTS_Mes, "
              "COLCON.BDFGTSMES FGTS_Mes, COLCON.BDFGTSIND FGTS_Ind_Mes, 0 Base_FGTS_Sefip, 0 FGTS_GRRF_Sefip, "
              "COLCON.BDSALDO SaldoMultaResc, 0 SaldoMultaRescTotal, COLCON.BDFGTS40 Multa40, COLCON.BDFGTS10 Mulat10, "
              "COLCON.BDTOTALGRRF TotalGRRF, COLCON.BDPERCMULTA40 PercMulta40, COLCON.BDPERCMULTA10 PercMulta10, "
              "CAST(null as DATE) Data_Pagamento_Folha, COLCON.BDDATAGRRF Data_Pagamento_GRRF, COLCON.BDDATAPGTO "
              "Data_Pag_IR, ADSAL.BDDATAAD Data_Pag_IR_Ad, FERREF.BDDATAPAGFE Data_Pag_IR_Fer,");
        linha(" CAST(null as VARCHAR(100)) Descricao_Tipo_Folha_Comp, COLCON.BDTEMGRRF BDTEMGRRF, COLCON.BDORDEMVER "
              "BDORDEMVER, COLCON.BDORDEMTIPOCODVER BDORDEMTIPOCODVER, COLCON.BDTIPOCODVER BDTIPOCODVER,");
        // Rows of type 1 get 0 instead of figures from other employments. For the rest the value
        // may be null, because mvinc is an outer join.
        linha(
            " CASE WHEN COLCON.BDTIPO_COL = 1 THEN 0 ELSE MVINC.BDBASEINSSNCOL END Base_Inss_MultVinc, 0 "
            "Base_Ir_MultVinc, CASE WHEN COLCON.BDTIPO_COL = 1 THEN 0 ELSE MVINC.BDBASEINSS13COL END "
            "Base_Inss13_MultVinc, 0 Base_Ir13_MultVinc, CASE WHEN COLCON.BDTIPO_COL = 1 THEN 0 ELSE "
            "MVINC.BDVALORINSSNCOL END Valor_Inss_MultVinc, 0 Valor_Ir_MultVinc, CASE WHEN COLCON.BDTIPO_COL = 1 THEN "
            "0 ELSE MVINC.BDVALORINSS13COL END Valor_Inss13_MultVinc, 0 Valor_Ir13_MultVinc,");
        linha(" 0 Base_Inss_Folha_Normal, 0 Valor_Inss_Folha_Normal, 0 Base_Inss_13_Salario, 0 Valor_Inss_13_Salario,");
        // A row that found no taker has a null BDTIPOTOM and gets -1 through the COALESCE, the
        // same rule as in GetSQLTipoEmissao.
        linha(" CASE");
        linha("   WHEN TOM.BDTIPOTOM = 2 THEN 1");
        linha("   ELSE COALESCE(TOM.BDTIPOTOM, 1) * -1");
        linha(" END Tipo_Tomador, TOM_CID.BDNOMCID Cidade_Tomador, TOM_UF.BDSIGLAUF UF_Tomador, COLCON.BDTIPOREFVER "
              "BDTIPOREFVER, COLCON.BDREFHOREMP BDREFHOREMP, COLCON.BDBFGTSMESPOST BFGTS_MesPost, COLCON.BDFGTSMESPOST "
              "FGTS_MesPost, COLCON.BDINSSFN VInssFN, COLCON.BDINSS13FN VInss13FN, COLCON.BDBINSSAPFN BDBINSSAPFN, "
              "COLCON.BDINSSAPFN BDINSSAPFN, COLCON.BDBINSS13APFN BDBINSS13APFN, COLCON.BDINSS13APFN BDINSS13APFN,");
        // GetCamposAuxiliarTodos brings its own leading comma, so none may stand after BDCONTRCOL.
        // Its aliases are joined further down by GetJoinAuxiliarTodos.
        linha(" COLCON.BDCCATVCONCOM BDCCATVCONCOM, COLCON.BDCONTRCOL BDCONTRCOL" + GetCamposAuxiliarTodos(true) +
              ", COLCON.BDCODCONTTI BDCODCONTTI, CINT.BDDATAINISERVTI BDDATAINISERVTI, "
              "CINT.BDDATAFIMSERVTI BDDATAFIMSERVTI, COLCON.BDDATAPGTO BDDATAPAGTI, 0 BDCODFE, 0 BDCODTCA, "
              "CINT.BDCONVRESCTI BDCONVRESCTI, CAST(null as INTEGER) BDOPCAOESOCIAL, FASEMP.BDREFINIDCTFWEB "
              "BDREFINIDCTFWEB, COLCON.BDCODSERVB BDCODSERVB, COLCON.BDCODSERV BDCODSERV,");
        // The last column carries no comma, because FROM comes next. New columns have to go before
        // it or bring their own separator.
        linha(" COALESCE(COLCON.BDSALFAMFNGPS, 0) BDSALFAMFNGPS, COALESCE(COLCON.BDSALFAM13GPS, 0) BDSALFAM13GPS, "
              "COLCON.BDFGTSMES13 FGTS_Mes13, COLCON.BDCREDTRAB BDCREDTRAB, COLCON.BDCREDTRABCONTAB BDCREDTRABCONTAB, "
              "COLCON.BDCREDTRABFERIAS BDCREDTRABFERIAS, COLCON.BDCREDTRABGUIAMENSAL BDCREDTRABGUIAMENSAL, "
              "coalesce(COLCON.BDGRRFPRES, 0) BDGRRFPRES, COLCON.BDBASEPISFN BDBASEPIS, COLCON.BDBASEPISFEFN "
              "BDBASEPISFE, COLCON.BDBASEPIS13FN BDBASEPIS13, FASEMP.BDDATAFGTSDIGITAL BDDATAFGTSDIGITAL");
    }
    // The situation filter travels into the procedure as a join over its header alias t.
    const std::string sit = fSP_FiltroSituacao();
    std::string argSit;
    // With prRoboEspelho the argument is always null, so neither the situation filter nor the
    // employee join applies. Otherwise the two are combined, or the join goes alone when there is
    // no situation filter.
    if (!sit.empty() && !prRoboEspelho)
        argSit = QuotedStr(GetJoinFiltroCol("t") + "\r  JOIN " + sit +
                           " filtro on (filtro.bdcodemp = t.bdcodemp and filtro.bdcodcol = t.bdcodcol)");
    else if (FJoinColab.empty() || prRoboEspelho)
        argSit = "null";
    else
        argSit = QuotedStr(GetJoinFiltroCol("t"));
    // The conditions for companies, employees, self-employed and takers go in as they stand,
    // already quoted, whereas FFiliais is quoted here or sent as null. The alias colcon is the one
    // that all later pieces and the sort orders refer to.
    linha(" FROM QRHF_SP_VERBAS_FOL_NORMAL_AUT(" + fEmpresas + "," + fColaboradores + "," + fAutonomos + "," +
          std::to_string(FTipoCol) + "," + fRef + "," + fRef + "," + std::to_string(fAgrupador) + "," + argSit + "," +
          fTomadores + "," + (FPuxaFiliais ? "1" : "0") + "," + (FFiliais.empty() ? "null" : QuotedStr(FFiliais)) +
          "," + (FFucDetalhada ? "1" : "0") + ",0) colcon");
    // Supplies empfil for the head office code of GetCodEmp, and is needed exactly when that
    // method names the alias.
    if (FPuxaFiliais)
        linha(" join tempresas empfil on (colcon.bdcodemp = empfil.bdcodemp) ");
    linha(GetJoinTabelaTemp(false, ""));
    linha(" LEFT OUTER JOIN QRHF_SP_TOMADOR(COLCON.BDCODTPCC,COLCON.BDCODCENTRO) TOM ON (COLCON.BDCODCENTRO = "
          "TOM.BDCODCENTRO AND COLCON.BDCODTPCC = TOM.BDCODCENCUS )");
    // Finds the newest address of each taker that is not later than the payroll month. With
    // addresses from 202201, 202306 and 202405, the month 202403 uses 202306.
    linha(" LEFT OUTER JOIN (select BDCODCENTRO, BDCODTPCC, max(BDREFCUSTO) BDREFCUSTO from QRH_BASE_TCUSTOM_END");
    linha(" where BDREFCUSTO <= " + fRef +
          " group by BDCODCENTRO, BDCODTPCC) TOM_END2 ON (TOM_END2.BDCODCENTRO = COLCON.BDCODCENTRO AND "
          "TOM_END2.BDCODTPCC = COLCON.BDCODTPCC) ");
    // The grouped select above yields only the month, so the table is joined again to get the
    // address row itself. As both are outer joins, a payroll row without an address survives.
    linha(" LEFT OUTER JOIN QRH_BASE_TCUSTOM_END TOM_END ON (TOM_END.BDCODCENTRO = COLCON.BDCODCENTRO AND "
          "TOM_END.BDCODTPCC = COLCON.BDCODTPCC and TOM_END.BDREFCUSTO = TOM_END2.BDREFCUSTO) ");
    // Other employments of the person, summed (the database's procedure answers INSS bases and values).
    linha(" left outer join (select BDCODEMP, BDCODCOL, SUM(BDBASEINSSNCOL)BDBASEINSSNCOL, "
          "SUM(BDVALORINSSNCOL)BDVALORINSSNCOL, SUM(BDBASEINSS13COL)BDBASEINSS13COL, "
          "SUM(BDVALORINSS13COL)BDVALORINSS13COL from SP_QRHF_EMP_TCOLCON_MVINC(" +
          CondicaoSemAlias(fEmpresas, "BDCODEMP") + "," + CondicaoSemAlias(fColaboradores, "BDCODCOL") + "," + fRef +
          ") group by BDCODEMP, BDCODCOL) mvinc on (colcon.bdcodemp = mvinc.bdcodemp and colcon.bdcodcol = "
          "mvinc.bdcodcol)");
    // The city is reached through the address and the state through the city, so these joins must
    // stay behind TOM_END and in this order.
    linha(" LEFT OUTER JOIN TCIDADE TOM_CID ON (TOM_CID.BDCODCID = TOM_END.BDCODCID)");
    linha(" LEFT OUTER JOIN TUF TOM_UF ON (TOM_UF.BDCODUF = TOM_CID.BDCODUF)");
    // Here the conditions become part of the statement's own text instead of procedure arguments,
    // so their outer quotes have to come off.
    const std::string emp = fRetiraAspas(fEmpresas), col = fRetiraAspas(fColaboradores);
    // Used by the two subselects below. Both call their main table COLCON, so conditions written
    // for the report's alias fit without change.
    auto condicoes = [&] {
        std::string c;
        // A condition that is empty or contains NULL adds nothing. The subselect then reads more
        // people, and the outer join still picks only those of the payroll.
        if (!Trim(emp).empty() && UpperCase(emp).find("NULL") == std::string::npos)
            c += " AND " + emp;
        if (!Trim(col).empty() && UpperCase(col).find("NULL") == std::string::npos)
            c += " AND " + col;
        return c;
    };
    // Gives one row per person for the month, with the latest payment date. HAVING drops advances
    // whose BDVALORIRAD adds up to 0, so Data_Pag_IR_Ad stays null for them.
    linha(" LEFT OUTER JOIN (SELECT COLCON.BDCODEMP, COLCON.BDCODCOL, COLCON.BDREFAD, MAX(COLCON.BDDATAAD) BDDATAAD "
          "FROM QRHF_EMP_TADSAL COLCON WHERE COLCON.BDREFAD = " +
          fRef + condicoes() +
          " GROUP BY COLCON.BDCODEMP, COLCON.BDCODCOL, COLCON.BDREFAD HAVING SUM(BDVALORIRAD) <> 0) ADSAL ON "
          "(ADSAL.BDCODEMP = COLCON.BDCODEMP AND ADSAL.BDCODCOL = COLCON.BDCODCOL)");
    // Looks for vacations that belong to the payroll month but were paid in a different one.
    // BDREFFE holds the month, and the payment date comes from the joined TFERIAS row.
    linha(" left outer join ( SELECT COLCON.BDCODEMP, COLCON.BDCODCOL, COLCON.BDREFFE, MAX(FER.BDDATAPAGFE) "
          "BDDATAPAGFE FROM QRH_EMP_TFERIASREF COLCON JOIN QRH_EMP_TFERIAS FER ON (FER.BDCODEMP = COLCON.BDCODEMP AND "
          "FER.BDCODCOL = COLCON.BDCODCOL AND FER.BDINIPERAQUISFE = COLCON.BDINIPERAQUISFE AND FER.BDCODFE = "
          "COLCON.BDCODFE ) WHERE COLCON.BDREFFE = " +
          fRef + " and");
    // Characters 1 to 4 and 6 to 7 of the date text form the payment month: 2024-03-28 becomes
    // 202403. For payroll 202404 that vacation is kept, while for 202403 it is dropped.
    linha("CAST((SUBSTRING(CAST(FER.BDDATAPAGFE AS VARCHAR(10)) FROM 1 FOR 4)||");
    linha("SUBSTRING(CAST(FER.BDDATAPAGFE AS VARCHAR(10)) FROM 6 FOR 2 )) AS INTEGER) <> " + fRef + condicoes() +
          " GROUP BY COLCON.BDCODEMP, COLCON.BDCODCOL, COLCON.BDREFFE HAVING SUM(COLCON.BDVALORIRRFE) <> 0) FERREF on "
          "(FERREF.BDCODEMP = COLCON.BDCODEMP and FERREF.BDCODCOL = COLCON.BDCODCOL )");
    // Passing true keeps rows of type 1 from matching dependants. Their counts then come out as 0
    // through the coalesce in GetCamposAuxiliarTodos.
    linha(GetJoinAuxiliarTodos(true));
    linha(" left outer join QRH_EMP_TINTERMITENTE cint on (cint.BDCODEMP = COLCON.BDCODEMP AND cint.BDCODCOL = "
          "COLCON.BDCODCOL AND cint.BDCODCONTTI = COLCON.BDCODCONTTI )");
    linha(" left outer join QRH_ESOCIAL_TFASEAMENTO FASEMP on (FASEMP.BDCODEMP = COLCON.BDCODEMP)");
    linha(" left outer join QRHF_BASE_TEMPMP932 MP932 on (MP932.BDCODEMP = COLCON.BDCODEMP)");
    // The three filters are bare conditions without "where" or a leading "and". The connecting
    // words are added here, and with all three empty there is no WHERE at all.
    std::string w = FFiltroClasse;
    for (const std::string *f : {&FFiltroSindicato, &FFiltroFuncao})
        if (!f->empty())
            w += (w.empty() ? "" : " and ") + *f;
    linha(w.empty() ? "" : " where " + w);
    return s.str();
}

// Picks the statement for the payroll kind and adds its sort order. When only the people are asked
// for, no order is added, because the sort columns are missing from that DISTINCT list.
std::string TRelEspelhoResumoFolhaMgr::getSQLResumoNovo(bool prApenasColConTer, bool prRoboEspelho) {
    // Every kind but the normal payroll reads its rows from a procedure of its stored tables in the normal
    // payroll's columns; the kinds without one have no statement here.
    const std::string ordem = " order by colcon.bdcodemp, BDTIPO_COL, colcon.bdcodcol, bddatapgto, "
                              "bdordemtipocodver, bdordemver, BDCODVER";
    // Each branch by kind first rules out FPreviaResc, so a termination preview reaches its own
    // statement below whatever kind is set.
    if (!FPreviaResc && fTipoFolha == TTipoComboCalc::ccFerias)
        return GetSqlCalcFerias(prApenasColConTer, prRoboEspelho) + (prApenasColConTer ? "" : ordem);
    // The complementary payrolls (of the months complemented or paid in the month) and the one-off payrolls:
    // a person's payrolls kept apart by their payment.
    if (!FPreviaResc && (fTipoFolha == TTipoComboCalc::ccFolhaComplementar ||
                         fTipoFolha == TTipoComboCalc::ccCompetenciaeSocial || fTipoFolha == TTipoComboCalc::ccPLR))
        return (fTipoFolha == TTipoComboCalc::ccPLR ? GetSqlFolhaAvulsa(prApenasColConTer, prRoboEspelho)
                                                    : GetSqlFolhaComplementar(prApenasColConTer, prRoboEspelho)) +
               (prApenasColConTer ? ""
                                  : " order by colcon.bdcodemp, BDTIPO_COL, colcon.bdcodcol, Referencia_Folha, "
                                    "ReferenciaAux, bdordemtipocodver, bdordemver, BDCODVER");
    // Both intermittent kinds share one statement and the common order, in which the payment date
    // separates several payments of a person.
    if (!FPreviaResc && (fTipoFolha == TTipoComboCalc::ccFolhaIntermitente ||
                         fTipoFolha == TTipoComboCalc::ccFolhaIntermitenteComplementar))
        return GetSqlFolhaIntermitente(prApenasColConTer, prRoboEspelho) + (prApenasColConTer ? "" : ordem);
    // FSemColaborador turns the normal payroll into the statement for the self-employed alone.
    // This test has to come before the general normal payroll at the end.
    if (!FPreviaResc && fTipoFolha == TTipoComboCalc::ccFolhaNormal && FSemColaborador)
        return GetSqlAutonomos(prApenasColConTer, prRoboEspelho) + (prApenasColConTer ? "" : ordem);
    if (!FPreviaResc && fTipoFolha == TTipoComboCalc::ccAdSalario)
        return GetSqlAdSalario(prApenasColConTer, prRoboEspelho) + (prApenasColConTer ? "" : ordem);
    // The three 13th salary kinds differ in their statement but share an order without the payment
    // date, so a person's items follow one another by item type and item order.
    if (!FPreviaResc && (fTipoFolha == TTipoComboCalc::cc13Salario || fTipoFolha == TTipoComboCalc::ccAd13Salario ||
                         fTipoFolha == TTipoComboCalc::ccComp13Salario))
        return (fTipoFolha == TTipoComboCalc::cc13Salario     ? GetSql13Sal(prApenasColConTer, prRoboEspelho)
                : fTipoFolha == TTipoComboCalc::ccAd13Salario ? GetSqlAd13Sal(prApenasColConTer, prRoboEspelho)
                                                              : GetSqlComp13Sal(prApenasColConTer, prRoboEspelho)) +
               (prApenasColConTer ? ""
                                  : " order by colcon.bdcodemp, BDTIPO_COL, colcon.bdcodcol, bdordemtipocodver, "
                                    "bdordemver, BDCODVER");
    // The preview also sorts by admission date and service code, which keeps apart several
    // contracts of the same person code.
    if (FPreviaResc && !prApenasColConTer)
        return GetSqlPreviaRescisao(false, prRoboEspelho) +
               " order by colcon.bdcodemp, BDTIPO_COL, colcon.bdcodcol, colcon.bddataadmcol, bdCODSERV, "
               "bdordemtipocodver, bdordemver, BDCODVER";
    if (FPreviaResc)
        return GetSqlPreviaRescisao(true, prRoboEspelho);
    // Past this point only the normal payroll remains. A kind without a branch above raises an
    // error instead of silently getting the normal payroll's rows.
    if (fTipoFolha != TTipoComboCalc::ccFolhaNormal)
        throw EDadosInvalidos("O espelho da folha não tem consulta para o tipo de folha " + std::to_string(Tipo()));
    std::string sql = GetSqlFolhaNormal(prApenasColConTer, prRoboEspelho);
    if (prApenasColConTer)
        return sql;
    // Ordering by CPF replaces only the middle of the sort, so company and person type still lead.
    // In emission 2 the centre comes before the CPF and in emission 1 the taker does, which keeps
    // the rows of each group together.
    const bool cpf = fOrdemImpressao == TTipoComboOrdenacao::coCPF;
    const std::string meio = !cpf            ? "colcon.bdcodcol"
                             : fEmissao == 2 ? "COLCON.BDCODCENTRO, CPF_COLABORADOR"
                             : fEmissao == 1 ? "COD_TOMADOR, CPF_COLABORADOR"
                                             : "CPF_COLABORADOR";
    // Admission date and service code follow the person, so two contracts under one CPF do not mix
    // their items. The item order comes last.
    return sql + " order by colcon.bdcodemp, BDTIPO_COL, " + meio +
           ", colcon.bddataadmcol, bdCODSERV, bdordemtipocodver, bdordemver, BDCODVER";
}

} // namespace folha
