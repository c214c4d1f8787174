/*
 * Assembles and starts the selections that give the benefit exports their rows. The card-provider
 * and meal-voucher Select methods set the competence and pass the text from their static Sql
 * counterparts to SalvaTextoArquivoProjeto and then to CommandText; those counterparts use no
 * object state, so a statement can be had without running it. The text grows piece by piece: the
 * benefit kind or the option flags decide which columns and joins go in. A column therefore
 * depends on a join that is added further down under the same condition, and both have to change
 * together.
 */
#include "interchange/benefits/uRH_COLCONBENEFICIOSDBMgr.h"

#include "foundation/uClasses_Folha.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uControlesPadraoJOV.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/ombrel/uEditColCon.h"
#include "platform/ombrel/uUtil_RH.h"

namespace folha {

// Creation takes two steps, construction and then Inicializa, so an object made with new alone
// lacks the second one. The caller receives a plain pointer and prOwner is passed on as the owner.
TRH_COLCONBENEFICIOSMGR *TRH_COLCONBENEFICIOSMGR::CreateMgr(TComponent *prOwner, bool prCad, bool prIntegracao) {
    auto *m = new TRH_COLCONBENEFICIOSMGR(prOwner, tabela::RHEmpresa.Modulo(prCad), "tbColCon_RH", "QRH_EMP_TCOLCON",
                                          TDataBaseType::dtFireBird,
                                          prIntegracao ? TPostType::tpIntegracao : TPostType::tpTable, "");
    m->Inicializa();
    // Set after Inicializa, so the set ends up as tcColCon whatever that call did with the field.
    m->FTipoCadCol = TTipoCadCol::tcColCon;
    return m;
}

namespace {

//! The meal-voucher value of a record of the month: its quantity times the unit value of its agreement at
//! the agreement's latest reference. It reads the record joined as REF, so that an employee with two
//! records in the month (two agreements or two counting periods) gets one row and one value for each.
std::string ValorValeRefeicao() {
    // The alias REF exists only in the meal-voucher statement, which joins it near its end. The
    // inner max is not limited to the month, so an export of an earlier month also uses the
    // agreement's newest price: 22 vouchers at a latest unit value of 25.50 give 561.00. An
    // agreement without any reference gives a null value.
    return " (REF.BDQUANTIDADE * (select BDVALUNI "
           "from QRHF_BASE_TCONVREFEICAO_REF "
           "where (BDCODCONVREF = REF.BDCODCONVREF) and "
           "(BDREF = (select max(BDREF) "
           "from QRHF_BASE_TCONVREFEICAO_REF "
           "where BDCODCONVREF = REF.BDCODCONVREF)))) as BDVALOR, ";
}

std::string ColunasTransporte(const std::string &prRef) {
    // Both columns are scalar subselects, which fail in Firebird when they return more than one
    // row; first 1 prevents that for an employee with several records in the month. An employee
    // without a record gets null, and the row itself stays.
    return " (select first 1 BDQUANTIDADE from QRHF_EMP_TAPVALTRANS "
           " where BDCODEMP = COLCAD.BDCODEMP and "
           " BDCODCOL = COLCAD.BDCODCOL and "
           " BDCOMPETENCIA = " +
           prRef +
           ") as BDQTD, "
           "(select first 1 BDCARTAOVT "
           " from QRHF_EMP_TITICOL "
           " where BDCODEMP = COLCAD.BDCODEMP and "
           "BDCODCOL = COLCAD.BDCODCOL and "
           "BDREFITF = " +
           prRef + ") as BDNUMEROCARTAO, ";
}

//! The card launches of kind prTipoCartao in force in the month (BDREFFIN 0: with no end).
std::string JoinCartao(int prTipoCartao, const std::string &prRef) {
    // This is an inner join, so employees without a launch in force drop out and an employee with
    // two launches gets two rows. For the month 202403, a launch from 202401 with end 0 or 202403
    // counts, while one that ended in 202402 does not. The join needs the contract alias C before
    // it.
    return " join QRHF_EMP_TLANC_SODEXO SODEXO on (SODEXO.BDCODEMP = C.BDCODEMP) and (SODEXO.BDCODCOL = C.BDCODCOL) "
           "and (SODEXO.BDTIPO = " +
           std::to_string(prTipoCartao) + ") AND (SODEXO.BDREFINI <= " + prRef + ") and ((SODEXO.BDREFFIN >= " + prRef +
           ") or (SODEXO.BDREFFIN = 0)) ";
}

} // namespace

std::string TRH_COLCONBENEFICIOSMGR::SqlExportacaoSODEXO(const std::string &prEmp, const std::string &prCol,
                                                         TSituacaoFuncionario prSituacao, int prRef, int prTipo) {
    // An empty text is the signal for "no statement", and SelectExportacaoSODEXO tests for it
    // before running anything. The range test relies on the kinds being consecutive, from
    // tbValeRefeicao to tbCartao3.
    if (prRef == 0 || prTipo < tbValeRefeicao || prTipo > tbCartao3)
        return "";
    const std::string ref = std::to_string(prRef);
    // The employee condition counts only beside a company condition.
    std::string filtro;
    if (!Trim(prEmp).empty()) {
        filtro = prEmp;
        if (!Trim(prCol).empty())
            filtro += " and " + prCol;
    }
    // From here on filtro is either empty or starts with its own where. The voucher flag test
    // further down relies on this to choose between where and and.
    if (!filtro.empty())
        filtro = " where " + filtro;
    // The situation filter arrives as join text built for the contract alias c and the alias s, so
    // it can only be placed after the from clause, and no other join here may take the name s.
    const std::string situacao = GetJoinFiltroMesColaboradores(prSituacao, prRef, "s", "c");

    // The column list ends with the bare kind number; each branch below begins with AS BDTIPO to
    // name it, so nothing may be inserted between the two.
    std::string sql =
        "select c.BDCODEMP, e2.BDNOMEMP, c.BDCODCOL, c.BDCPFCOL, COLCAD.BDNOMCOL, c.BDDATANASCCOL, p.BDNOMMAECOL, "
        "COLCAD.BDCODCID,  u.BDSIGLAUF BDUF, COLCAD.BDLOGRCOL, COLCAD.BDENDCOL, COLCAD.BDNUMCOL, COLCAD.BDCOMPLCOL, "
        "COLCAD.BDBAICOL, cid.BDNOMCID, COLCAD.BDCEPCOL, d.BDRGCOL, a.BDFICHAREGCOL,  COLCAD.BDSEXOCOL, "
        "d.BDORGEMIRGCOL, "
        "d.BDCODUFRG, d.BDDATAEMIRGCOL, e2.BDLOGREMP, e2.BDENDEMP, e2.BDNUMEMP, e2.BDCOMPLEMP, e2.BDBAIEMP, "
        "e2.BDCEPEMP, "
        "COLCAD.BDESTCIVCOL,  COLCAD.BDEMAILCOL, COLCAD.BDDDDCOL, COLCAD.BDFONECOL, FUC.BDDESCTFUC, " +
        std::to_string(prTipo);
    // The three branches deliver the same column names, with '' or 0 where a kind has no such
    // value, so a reader finds each name whatever the kind. Their order differs between branches,
    // which makes reading by position unsuitable. For meal vouchers BDQTD stays 0, because the
    // quantity is already contained in BDVALOR.
    if (prTipo == tbValeRefeicao)
        sql += " AS BDTIPO, " + ValorValeRefeicao() +
               "'' AS BDNUMEROCARTAO, 0 as BDQTD, '' as BDCODOPER, '' as BDCODLINHA, ";
    else if (prTipo == tbValeTransporte)
        sql += " AS BDTIPO, 0 AS BDVALOR, " + ColunasTransporte(ref) + " ITI.BDCODOPER, ITI.BDCODLINHA, ";
    else
        sql += " AS BDTIPO,  SODEXO.BDVALOR, '' as BDNUMEROCARTAO, 0 as BDQTD, '' as BDCODOPER, '' as BDCODLINHA, ";
    sql +=
        "(select first 1 BDNOMSOC from VWGR_JOV_EMPRESAS_SOCIOS where BDCODEMP = c.BDCODEMP) BDNOMSOC, "
        " ESCRIT.BDCODESC, ESCRIT.BDNOMESC, CONT.BDNOMECONT, ESCRIT.BDLOGRESC, ESCRIT.BDENDESC, ESCRIT.BDNUMESC, "
        "ESCRIT.BDBAIESC, ESCRIT.BDCEPESC, ESCRIT.BDCOMPLESC, cid2.BDNOMCID as BDNOMCIDESC, u2.BDSIGLAUF as BDUFESC ";
    // CALC is the calculation row in force in the month, the one with the highest BDREFCOL not
    // after it. With rows for 202301 and 202406, the month 202403 takes the one of 202301. The
    // outer join keeps employees without such a row, whose columns are then null and let the flag
    // test below fall back on the contract.
    sql += " from QRH_EMP_TCOLCON c "
           " left outer join VW_QRH_EMP_TCOLCON_CAD COLCAD on (COLCAD.BDCODEMP = C.BDCODEMP and COLCAD.BDCODCOL = "
           "C.BDCODCOL) "
           "left outer join QRHF_EMP_TCOL_CALC CALC on (CALC.BDCODEMP = COLCAD.BDCODEMP and CALC.BDCODCOL = "
           "COLCAD.BDCODCOL and CALC.BDREFCOL = "
           "(select max(BDREFCOL) "
           "from QRHF_EMP_TCOL_CALC "
           "where BDCODEMP = CALC.BDCODEMP and "
           "BDCODCOL = CALC.BDCODCOL and "
           "BDREFCOL <= " +
           ref + ")) ";
    // The enum value is turned into the stored launch kind by its distance from tbCartao1: 3
    // becomes 0, 4 becomes 1 and 5 becomes 2. Renumbering the enum would select other launches.
    if (prTipo >= tbCartao1)
        sql += JoinCartao(prTipo - tbCartao1, ref);
    sql += " left outer join TEMPRESAS e on (e.BDCODEMP = c.BDCODEMP) "
           " left outer join VW_TEMPRESAS_REF e2 on (e2.BDCODEMP = e.BDCODEMP) " +
           situacao +
           " left outer join QRH_EMP_TCOL_PARENT p on (p.BDCODEMP = c.BDCODEMP and p.BDCODCOL = c.BDCODCOL) "
           " left outer join VW_QRH_EMP_TCOLCON_DOCREF d on (d.BDCODEMP = c.BDCODEMP and d.BDCODCOL = c.BDCODCOL) "
           " left outer join QRH_EMP_TCOL_ADM a on (a.BDCODEMP = c.BDCODEMP and a.BDCODCOL = c.BDCODCOL)"
           " left outer join TCIDADE cid on (cid.BDCODCID = COLCAD.BDCODCID) "
           " left outer join TUF u on (u.BDCODUF = cid.BDCODUF) "
           " left outer join VW_QRH_EMP_TCOL_VINCDIA VINCDIA on (VINCDIA.BDCODEMP = C.BDCODEMP and VINCDIA.BDCODCOL = "
           "C.BDCODCOL) ";
    // An inner join on the itinerary of a transport record of the month: employees without one are
    // left out, and first 1 keeps one itinerary per employee. It also supplies the operator and
    // line columns chosen above.
    if (prTipo == tbValeTransporte)
        sql += " join QRHF_BASE_TITINERARIOS ITI on (ITI.BDCODITI = (select first 1 BDCODITI from QRHF_EMP_TAPVALTRANS "
               "where BDCODEMP = C.BDCODEMP and BDCODCOL = C.BDCODCOL and BDCOMPETENCIA = " +
               ref + ")) ";
    sql += " left outer join TCONTADOR_PADRAO CONT on (CONT.BDCODCONT = e2.BDCODCONTRH) "
           " left outer join TESCRITORIO ESCRIT on (ESCRIT.BDCODESC = CONT.BDCODESC) "
           " left outer join TCIDADE cid2 on (cid2.BDCODCID = ESCRIT.BDCODCID) "
           " left outer join TUF u2 on (u2.BDCODUF = cid2.BDCODUF) ";
    // Inner on purpose of the result: only employees with a meal-voucher record in the month
    // remain, one row per record. It provides the alias REF that ValorValeRefeicao reads in the
    // column list.
    if (prTipo == tbValeRefeicao)
        sql += " inner join QRHF_EMP_TAPVALREF REF on (REF.BDCODEMP = C.BDCODEMP and REF.BDCODCOL = C.BDCODCOL and "
               "REF.BDCOMPETENCIA = " +
               ref + ") ";
    // The job title is found through VINCDIA, so this join has to come after that one.
    sql += " left outer join QRH_FUNCOES_TFUC FUC on (FUC.BDCODPLAFUC = VINCDIA.BDCODPLAFUC AND FUC.BDCODTFUC = "
           "VINCDIA.BDCODTFUC) ";
    // The conditions follow the last join, which puts every alias of the statement within reach of
    // the caller's text.
    sql += filtro;
    // The card kinds need no flag test, since their joined launches already decide who is
    // selected.
    if (prTipo == tbValeRefeicao || prTipo == tbValeTransporte) {
        sql += filtro.empty() ? " where " : " and ";
        // The flag of the calculation data in force, else the contract's own, as the voucher counting reads it.
        sql += prTipo == tbValeRefeicao ? "(coalesce(CALC.BDCALCVALREFCOL, c.BDCALCVALEREFEICAO) = 'TRUE')"
                                        : "(coalesce(CALC.BDCALCVALTRANSCOL, c.BDCALCVALETRANSP) = 'TRUE')";
    }
    // Keeps the rows of one employee together when the joins yield several.
    sql += " order by c.BDCODEMP, c.BDCODCOL";
    return sql;
}

void TRH_COLCONBENEFICIOSMGR::SelectExportacaoSODEXO(const std::string &prEmp, const std::string &prCol,
                                                     TSituacaoFuncionario prSituacao, int prRef, int prTipo) {
    // Leaves before the competence is touched, so a call with month 0 changes nothing in the set.
    if (prRef == 0)
        return;
    const std::string sql = SqlExportacaoSODEXO(prEmp, prCol, prSituacao, prRef, prTipo);
    // The competence changes even when the kind turns out to have no statement; the earlier
    // selection then stays under the new competence.
    SetCompentencia(prRef);
    if (sql.empty()) // a kind outside 1 to 5 has no statement
        return;
    SalvaTextoArquivoProjeto("SelectExp_Sodexo.sql", sql);
    CommandText(sql);
}

std::string TRH_COLCONBENEFICIOSMGR::SqlExportacaoValeRefeicao(const TParametrosSelectBeneficios &prParametros,
                                                               bool prUsaDadosEmpresa, bool prUsaCentroCusto) {
    // The month of the final date serves only the cost-centre procedure. The records themselves
    // are chosen by days, through the overlap of periods, so one selection can hold records of
    // more than one competence.
    const int ref = prParametros.FDataFinal->GetData_AnoMesBD();
    // A null edit gives no condition, just as an edit whose condition text is empty. Both date
    // parameters, in contrast, are used without a test and have to be present.
    const std::string condEmpresa =
        prParametros.FEdEmpresa ? prParametros.FEdEmpresa->GetSQLMultiSelectString("VR.BDCODEMP") : "";
    const std::string condColaborador =
        prParametros.FEdColcon ? prParametros.FEdColcon->GetSQLMultiSelectString("VR.BDCODCOL") : "";

    // BDVALAPURACAO is the unit value times the quantity, so 20 vouchers at 25.00 give 500.00. It
    // is null when the agreement has no reference, because APUVR is joined as outer.
    std::string sql =
        "select VR.BDCODEMP,EMP.BDNOMEMP,EMP.BDCNPJEMP,VR.BDCODCOL,VR.BDCODCONVREF,VR.BDCOMPETENCIA,VR.BDQUANTIDADE,"
        "VR.BDTPAPURACAO,VR.BDPERIODO,VR.BDINICIOAPURACAO,VR.BDFINALAPURACAO, COLCALC.BDCALCVALREFCOL, "
        "COLCALC.BDCARTAOVA, COLCALC.BDCARTAOVR, COLCAD.BDNOMCOL, COLCAD.BDEMAILCOL, COLCAD.BDDDDCOL, "
        "COLCAD.BDFONECOL, "
        "COLCAD.BDDDDCELCOL, COLCAD.BDCELCOL, COLCAD.BDLOGRCOL, COLCAD.BDENDCOL, COLCAD.BDNUMCOL, COLCAD.BDCOMPLCOL, "
        "COLCAD.BDBAICOL, COLCAD.BDCEPCOL, COLCAD.BDSEXOCOL, CID.BDNOMCID, UF.BDDESCUF, UF.BDSIGLAUF, COL.BDCPFCOL, "
        "COL.BDEMAIL2COL, COL.BDDATAADMCOL, COL.BDDATANASCCOL, COLDOC.BDRGCOL, COLDOC.BDPISCOL, APUVR.BDVALUNI, "
        "APUVR.BDVALUNI * VR.BDQUANTIDADE BDVALAPURACAO, EMP.BDNUMEMP, EMPINT.BDCODALELO ";
    // These columns use the aliases CIDEMP and UFEMP, which exist only through the joins added
    // under the same flag below.
    if (prUsaDadosEmpresa)
        sql +=
            ", EMP.BDLOGREMP, EMP.BDENDEMP, EMP.BDCOMPLEMP, EMP.BDBAIEMP, CIDEMP.BDNOMCID BDNOMCIDEMP, UFEMP.BDSIGLAUF "
            "BDUFEMP, EMP.BDCEPEMP ";
    if (prUsaCentroCusto)
        sql += ", CC.BDCODTPCC ";
    // VR leads the statement, and the inner join on the contract drops records whose employee has
    // none. The derived table APUVR first finds the newest reference of each agreement and then
    // its price; joining the price table directly would repeat a record for each past price. With
    // 20.00 in 202301 and 25.00 in 202401, only 25.00 is joined.
    sql += " from QRHF_EMP_TAPVALREF VR "
           "join QRH_EMP_TCOLCON COL on (COL.BDCODEMP = VR.BDCODEMP and COL.BDCODCOL = VR.BDCODCOL) "
           "left outer join ("
           "select MAXVR.BDCODCONVREF, APVR.BDVALUNI from ("
           "select BDCODCONVREF, max(BDREF) BDREF "
           "from QRHF_BASE_TCONVREFEICAO_REF "
           "group by BDCODCONVREF"
           ") MAXVR "
           "join QRHF_BASE_TCONVREFEICAO_REF APVR on (APVR.BDCODCONVREF = MAXVR.BDCODCONVREF AND APVR.BDREF = "
           "MAXVR.BDREF) "
           ") APUVR on (APUVR.BDCODCONVREF = VR.BDCODCONVREF) "
           "left outer join VW_QRHF_EMP_TCOL_CALC COLCALC on (COLCALC.BDCODEMP = VR.BDCODEMP and COLCALC.BDCODCOL = "
           "VR.BDCODCOL) "
           "left outer join VW_QRH_EMP_TCOLCON_CAD COLCAD on (COLCAD.BDCODEMP = VR.BDCODEMP and COLCAD.BDCODCOL = "
           "VR.BDCODCOL) "
           "left outer join VW_QRH_EMP_TCOLCON_DOCREF COLDOC on (COLDOC.BDCODEMP = VR.BDCODEMP and COLDOC.BDCODCOL = "
           "VR.BDCODCOL) "
           "left outer join TCIDADE CID on (CID.BDCODCID = COLCAD.BDCODCID) "
           "left outer join TUF UF on (UF.BDCODUF = CID.BDCODUF) "
           "LEFT OUTER JOIN VW_TEMPRESAS_REF EMP ON (COL.BDCODEMP = EMP.BDCODEMP) "
           "LEFT OUTER JOIN TEMPRESAS_INTEGRA EMPINT ON (EMP.BDCODEMP = EMPINT.BDCODEMP) ";
    if (prUsaDadosEmpresa)
        sql += " LEFT OUTER JOIN TCIDADE CIDEMP ON (CIDEMP.BDCODCID = EMP.BDCODCID) "
               " LEFT OUTER JOIN TUF UFEMP ON (CIDEMP.BDCODUF = UFEMP.BDCODUF) ";
    if (prUsaCentroCusto) {
        // The cost centre of each employee in the month, from the allocation procedure.
        const std::string empresa = prParametros.FEdEmpresa ? prParametros.FEdEmpresa->GetSQLMultiSelectInteger() : "";
        // The procedure receives its conditions as quoted strings written on the alias COLCON, so
        // the employee condition is requested again instead of reusing the one on VR. A non-empty
        // condColaborador proves that FEdColcon is not null. Without employees the argument is an
        // unquoted SQL NULL. The company argument ends in the selected codes, so prUsaCentroCusto
        // requires a company selection.
        const std::string colaborador =
            condColaborador.empty() ? std::string("NULL")
                                    : QuotedStr(prParametros.FEdColcon->GetSQLMultiSelectString("colcon.bdcodcol"));
        sql += " LEFT JOIN QRHF_SP_TPREPFN_CC_REF(" + std::to_string(ref) + ", " +
               QuotedStr("COLCON.BDCODEMP = " + empresa) + ", " + colaborador + ", 1, NULL, NULL, 0, " +
               QuotedStr("FALSE") + ") " + " CC ON (CC.BDCODEMP = COLCAD.BDCODEMP AND CC.BDCODCOL = COLCAD.BDCODCOL) ";
    }
    // The records whose counting period overlaps the selected period.
    sql += "where VR.BDINICIOAPURACAO <= " + QuotedStr(prParametros.FDataFinal->GetData_Americano()) +
           " and VR.BDFINALAPURACAO >= " + QuotedStr(prParametros.FDataInicial->GetData_Americano());
    // An employee code identifies a person only together with the company code, as the joins show,
    // so the employee condition is dropped when no company is chosen.
    if (!condEmpresa.empty()) {
        sql += " and " + condEmpresa;
        if (!condColaborador.empty())
            sql += " and " + condColaborador;
    }
    // In the order of the employees, so that a provider's file comes out the same each time.
    sql += " order by VR.BDCODEMP, VR.BDCODCOL, VR.BDCOMPETENCIA, VR.BDCODCONVREF, VR.BDPERIODO";
    return sql;
}

void TRH_COLCONBENEFICIOSMGR::SelectExportacaoValeRefeicao(const TParametrosSelectBeneficios &prParametros,
                                                           bool prUsaDadosEmpresa, bool prUsaCentroCusto) {
    // The competence is the month of the final date: a period from 20 February to 19 March counts
    // as March.
    SetCompentencia(prParametros.FDataFinal->GetData_AnoMesBD());
    const std::string sql = SqlExportacaoValeRefeicao(prParametros, prUsaDadosEmpresa, prUsaCentroCusto);
    SalvaTextoArquivoProjeto("ExportacaoVR.sql", sql);
    CommandText(sql);
}

// Neither the competence nor the statement changes here, so rows read after this call belong to
// whatever was selected before.
void TRH_COLCONBENEFICIOSMGR::SelectExportacaoValeTransporte(const TParametrosSelectBeneficios & /*prParametros*/) {}

} // namespace folha
