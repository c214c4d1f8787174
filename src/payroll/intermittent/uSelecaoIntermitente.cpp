// The rows of an intermittent payroll: one per answered convocation of an intermittent worker whose
// service overlaps the month, with the contract's columns the calculation reads, filtered by termination,
// transfer, leave, 13th salary, vacation, admission, company, employee, union, class, job and cost centre.
#include "payroll/intermittent/uCalculo_Intermitente.h"

#include "engine/uFolhaIntDBMGR.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uFiltroColaboradores.h"

#include <cstdio>

namespace folha {

namespace {

//! A date quoted as the statement compares it: 'MM/DD/YYYY' (or 'DD/MM/YYYY' with prDiaPrimeiro).
std::string Data(TDateTime d, bool prDiaPrimeiro = false) {
    char texto[40];
    if (prDiaPrimeiro)
        std::snprintf(texto, sizeof texto, "'%02d/%02d/%04d'", d.Day(), d.Month(), d.Year());
    else
        std::snprintf(texto, sizeof texto, "'%02d/%02d/%04d'", d.Month(), d.Day(), d.Year());
    return texto;
}

//! A caller's condition with its bare column qualified ("BDCODCOL in (1,2)" -> "X.BDCODCOL in (1,2)").
std::string Qualifica(const std::string &prCond, const std::string &prColuna, const std::string &prAlias) {
    return StringReplace(prCond, prColuna, prAlias + "." + prColuna);
}

} // namespace

std::string TCalculo_Intermitente::SqlSelecaoIntermitente(
    int prRef, const std::string &prCodEmp, const std::string &prCodCol, const std::string &prCodSin,
    const std::string &prCodCla, const std::string &prCodFuc, const std::string &prCodCusto,
    const TParCalculo &prFiltroCalc, TSituacaoFuncionario prSituacao, bool prApenasColaboradores,
    bool prAdiantSalarialGeral, TDateTime prDataIni, std::vector<Variant> &prParams) {
    // A general salary advance changes nothing here: the experience terms always count the leaves.
    (void)prAdiantSalarialGeral;
    const TDateTime primeiro = PrimeiroDiaMes(prRef), ultimo = UltimoDiaMes(prRef);
    const std::string ini = Data(primeiro), fim = Data(ultimo), ref = std::to_string(prRef);
    const std::string centroCusto = UpperCase(Trim(prCodCusto));

    // The convocation's columns come first: the contract's own columns of the same names (a default
    // convocation and service start) are found after them. The register's columns come once, as the
    // engine names them (C.*), those of the admission, schedule and company beside them.
    std::string sql =
        "select CINT.BDCODCONTTI as BDCODCONTRATO, CINT.BDCODCONTTI, CINT.BDDATAPAGTI, CINT.BDDATAINISERVTI, "
        "CINT.BDDATAFIMSERVTI, COALESCE(CINT_ACEITE.BDSTATUSACEITETI, 0) BDSTATUSACEITETI, "
        "(select max(H.BDDATAEFEITOHAUM) from QRH_EMP_THIST_AUM H where H.BDCODEMP = X.BDCODEMP and H.BDCODCOL = "
        "X.BDCODCOL and H.BDDATAEFEITOHAUM <= " +
        fim +
        ") BDDATAALTSAL, C.*, R.BDDATARESCISAO, R.BDREFRESCISAO, R.BDCODPRES, R.BDDATANOTIF, R.BDDATAPAGRESCISAO, "
        "R.BDPROJECAOAVISO, R.BDREFPROJECAOAVISO, R.BDSALDOFGTS, R.BDBASEMULTAFGTS, R.BDPERFGTSRESC, "
        "R.BDCALCFGTSMESANT, PRES.BDTIPOMOV, PRES.BDPERCMULTAFGTSCS, S.BDDESCSINTRAB, TFUC.BDDESCTFUC, "
        "TFUC.BDCODCBO, CC.BDCODCENTRO, CC.BDCODTPCC, X.BDCODCLA, D.BDSALBASECOL, PREVID.BDVALORPREVPRIVNCOL, "
        "PREVID.BDVALORPREVPRIV13COL, A.BDFICHAREGCOL, A.BDTIPOADMCOL, A.BDNATUOCUPCOL, A.BDDATAINIAQUICOL, P.BDSALINICOL, "
        "A.BDDIASPRAZO1COL, COALESCE(SPES.BDDATAFIMPRAZO1COL,A.BDDATAFIMPRAZO1COL) BDDATAFIMPRAZO1COL, "
        "A.BDDIASPRAZO2COL, COALESCE(SPES.BDDATAFIMPRAZO2COL,A.BDDATAFIMPRAZO2COL) BDDATAFIMPRAZO2COL, "
        "A.BDDESCCONTSINCOL, ADMREF.BDVINCEMPCOL, ADMREF.BDALVARACOL, A.BDDESCCONTASSCOL, "
        "coalesce(T.BDDATATRF, P.BDDATATRFCOL) BDDATATRF, COL.BDINATIVO, "
        "COALESCE(EMP.BDCODWEB, EMP.BDCODEMP) BDCODEMPZUBRA, T.BDCODPTRAN, " +
        Data(ultimo, true) + " as BDDATACALC ";
    if (prFiltroCalc.wFiltraEmpComp1312)
        sql += ", EMPPAR.BDCALCC13NAFNEMP ";
    sql += ", EMPR.BDCODCENTROS, tqho.bdfolgasalternadas, tqho.bddomingofa, tqho.bdsegundafa, tqho.bdtercafa, "
           "tqho.bdquartafa, tqho.bdquintafa, tqho.bdsextafa, tqho.bdsabadofa ";

    // Source: the employees of the situation in the month.
    if (prSituacao == TSituacaoFuncionario::tcTodosFuncionarios)
        sql += "from VW_COLABORADORES_REF_ATUAL X ";
    else
        sql += " from (" + GetFiltroFromColaboradores(prSituacao, primeiro, ultimo, prCodEmp) +
               ") PRINC  join VW_COLABORADORES_REF_ATUAL X on (X.BDCODEMP = PRINC.BDCODEMP and X.BDCODCOL = "
               "PRINC.BDCODCOL) ";
    sql += "join QRH_EMP_TCOLCON C on (C.BDCODEMP = X.BDCODEMP and C.BDCODCOL = X.BDCODCOL) "
           "join TEMPRESAS EMP on (EMP.BDCODEMP = X.BDCODEMP) ";

    // Cost centre: the employee's allocations of the month. The procedure is asked for every employee and
    // joined on the row's keys, so that no condition text travels into the database as a string.
    if (!centroCusto.empty()) {
        sql += "join (select BDCODEMP, BDCODCOL, BDCODCENTRO, BDCODTPCC from QRHF_SP_TPREPFN_REF(" + ref +
               ", null, null, " + ini + ", " + fim +
               ") ) H on (H.BDCODEMP = X.BDCODEMP and H.BDCODCOL = X.BDCODCOL) join VW_TEMPRESAS_REF EMPR on "
               "(EMPR.BDCODEMP = X.BDCODEMP and EMPR.BDCODCENTROS = H.BDCODCENTRO) ";
    } else
        sql += "join VW_TEMPRESAS_REF EMPR on (EMPR.BDCODEMP = X.BDCODEMP) ";

    // 13th complement in the normal payroll: the companies that pay it there, or the others.
    if (prFiltroCalc.wFiltraEmpComp1312)
        sql += "join vw_qrhf_base_temppar emppar on (emppar.bdcodemp = X.bdcodemp and EMPPAR.BDCALCC13NAFNEMP = "
               "'TRUE') ";
    else if (prFiltroCalc.wFiltraComp13Geral)
        sql += "join vw_qrhf_base_temppar emppar on (emppar.bdcodemp = X.bdcodemp and EMPPAR.BDCALCC13NAFNEMP <> "
               "'TRUE') ";

    // The convocations, their answers and the experience terms as the leaves up to the month's end move
    // them (the procedure is called with the row's own keys).
    sql += "left outer join QRH_EMP_TINTERMITENTE CINT on (CINT.BDCODEMP = X.BDCODEMP and CINT.BDCODCOL = "
           "X.BDCODCOL) "
           "left outer join QRH_EMP_TINTERMITENTE_ACEI CINT_ACEITE on (CINT_ACEITE.BDCODEMP = CINT.BDCODEMP and "
           "CINT_ACEITE.BDCODCOL = CINT.BDCODCOL and CINT_ACEITE.BDCODCONTTI = CINT.BDCODCONTTI) "
           "left outer join SP_PRAZO_EXPERIENCIA_SITUACAO(X.BDCODEMP, X.BDCODCOL, null, null, " +
           fim + ") SPES on (SPES.BDCODEMP = X.BDCODEMP and SPES.BDCODCOL = X.BDCODCOL) ";
    sql += "left outer join VW_QRH_EMP_TCOLCON_CALCDIA D on (D.BDCODEMP = X.BDCODEMP and D.BDCODCOL = X.BDCODCOL) "
           "left outer join vw_QRH_EMP_TCOL_VINCDIA V on (V.BDCODEMP = X.BDCODEMP and V.BDCODCOL = X.BDCODCOL) "
           "left outer join VW_QRH_EMP_TCOL_ADM A on (A.BDCODEMP = X.BDCODEMP and A.BDCODCOL = X.BDCODCOL) "
           "left outer join VW_QRH_EMP_TCOL_ADMREF ADMREF on (ADMREF.BDCODEMP = X.BDCODEMP and ADMREF.BDCODCOL = "
           "X.BDCODCOL) "
           "left outer join QRH_EMP_TCOLCON_PARTIDA P on (P.BDCODEMP = X.BDCODEMP and P.BDCODCOL = X.BDCODCOL) "
           "left outer join qrh_emp_ttranscol T on (X.bdcodemp = T.bdcodempdest and X.bdcodcol = T.bdcodcoldest) "
           "left outer join VW_QRHF_BASE_TEMPGPS G on (G.BDCODEMP = X.BDCODEMP) "
           "left outer join VW_QRH_EMP_TCOLCON_REF COL on (COL.BDCODEMP = X.BDCODEMP and COL.BDCODCOL = X.BDCODCOL) "
           "left outer join QRH_FUNCOES_TFUC TFUC on TFUC.BDCODPLAFUC = V.BDCODPLAFUC and TFUC.BDCODTFUC = "
           "V.BDCODTFUC "
           "left outer join QRH_BASE_TQH TQHO on (V.bdcodpqua = tqho.bdcodpqua) and (v.bdcodqh = tqho.bdcodqh) ";
    sql += "left outer join(select PREVC.BDCODEMP, PREVC.BDCODCOL, sum(PREVC.BDVALMENSAL) BDVALORPREVPRIVNCOL, "
           "sum(PREVC.BDVAL13SAL) BDVALORPREVPRIV13COL from QRH_EMP_TLANCPREVCOMP PREVC where (PREVC.BDREFINI <= " +
           ref + ") and (PREVC.BDREFFIN is null or PREVC.BDREFFIN = 0 or PREVC.BDREFFIN >= " + ref +
           ") group by BDCODEMP, BDCODCOL) PREVID on (PREVID.BDCODEMP = COL.BDCODEMP and PREVID.BDCODCOL = "
           "COL.BDCODCOL) ";
    // What the engine reads of the termination, its kind, the union and the cost centre at the month's end.
    sql += "left join QRH_EMP_TRESCISAO R on (R.BDCODEMP = X.BDCODEMP and R.BDCODCOL = X.BDCODCOL) "
           "left join QRH_BASE_TPREPRESC PRES on (PRES.BDCODPRES = R.BDCODPRES) "
           "left join QRH_BASE_TSINDTRAB S on (S.BDCODSINTRAB = C.BDCODSINTRAB) "
           "left join SP_QRH_CC_DATA(X.BDCODEMP, X.BDCODCOL, " +
           fim + ") CC on (1 = 1) ";

    // An answered convocation whose service overlaps the month (accepted ones only when asked).
    std::string where = " where CINT.BDDATAINISERVTI <= " + fim +
                        " and coalesce(CINT.BDDATAFIMSERVTI, CINT.BDDATAINISERVTI) >= " + ini +
                        " and CINT_ACEITE.BDCODACEITETI is not null ";
    if (FSomenteAceitas)
        where += " and COALESCE(CINT_ACEITE.BDSTATUSACEITETI, 0) = 2 ";
    if (FFiltroContrato != 0)
        where += " and CINT.BDCODCONTTI = " + std::to_string(FFiltroContrato);

    // Terminations (movement 0): a termination whose kind is not registered is a dismissal all the same.
    if (prFiltroCalc.wFiltraRescisoes != 99 && !FCarregaTodos) {
        std::string teste;
        switch (prFiltroCalc.wFiltraRescisoes) {
        case 5:
            teste = " COALESCE(P.BDTIPOMOV, 0) = 0 and COALESCE(Z.BDPROJECAOAVISO,Z.BDDATARESCISAO) < " + ini;
            break;
        case 3:
            teste = " COALESCE(P.BDTIPOMOV, 0) = 0 and Z.BDDATARESCISAO <= " + fim;
            break;
        case 100: {
            char dia20[32];
            std::snprintf(dia20, sizeof dia20, "'%02d/20/%04d'", prRef % 100, prRef / 100);
            teste = " COALESCE(P.BDTIPOMOV, 0) = 0 and Z.BDDATARESCISAO < " + std::string(dia20);
            break;
        }
        default:
            teste = " COALESCE(P.BDTIPOMOV, 0) = 0 and Z.BDDATARESCISAO < " + ini;
        }
        TDAOFactory::AddCondWhere(where, "((not exists (select Z.BDCODEMP from QRH_EMP_TRESCISAO Z left join "
                                         "QRH_BASE_TPREPRESC P ON (P.BDCODPRES = Z.BDCODPRES) where Z.BDCODEMP = "
                                         "X.BDCODEMP and Z.BDCODCOL = X.BDCODCOL and " +
                                             teste + ")))");
    }
    // Transfers out (movement 1) before the month, unless the filter keeps them.
    if (!prFiltroCalc.wFiltraTransferencias)
        TDAOFactory::AddCondWhere(where, "(not exists (select T.BDCODEMP from QRH_EMP_TRESCISAO T join "
                                         "QRH_BASE_TPREPRESC P on (P.BDCODPRES = T.BDCODPRES)  where T.BDCODEMP = "
                                         "X.BDCODEMP and T.BDCODCOL = X.BDCODCOL  and P.BDTIPOMOV = 1 and "
                                         "T.BDDATARESCISAO < " +
                                             ini + ")) ");
    if (prFiltroCalc.wFiltraSituacoes) {
        const std::string inicio = Data(prDataIni.IsNull() ? primeiro : prDataIni);
        TDAOFactory::AddCondWhere(where, " not exists (select W.BDCODEMP from QRH_EMP_TSITCOL W where W.BDCODEMP = "
                                         "X.BDCODEMP and W.BDCODCOL = X.BDCODCOL and W.BDDATAINISIT <= " +
                                             inicio + " and ((W.BDDATAFIMSIT is null) or (W.BDDATAFIMSIT >= " + inicio +
                                             "))) ");
    }
    if (prFiltroCalc.wFiltra13Salario)
        TDAOFactory::AddCondWhere(where, " exists(select T13SAL.BDCODEMP from qrhf_emp_t13sal T13SAL  where "
                                         "T13SAL.BDCODEMP = X.BDCODEMP and T13SAL.BDCODCOL = X.BDCODCOL and "
                                         "(substring(cast(T13SAL.BDREF13 as integer) from 1 for 4)) = '" +
                                             std::to_string(prRef / 100) + "' ) ");
    if (prFiltroCalc.wFiltraFerias)
        TDAOFactory::AddCondWhere(where, " not exists (select F.BDCODEMP from QRH_EMP_TFERIASREF F where F.BDCODEMP = "
                                         "X.BDCODEMP and F.BDCODCOL = X.BDCODCOL and F.BDREFFE = " +
                                             ref + ") ");
    // Admitted by the month's end, or arrived by a transfer by then; a starting record's transfer date
    // not after the month's end.
    TDAOFactory::AddCondWhere(where, " ((X.BDDATAADMCOL <= " + fim +
                                         ") and ((T.bddatatrf is null)) or (T.bddatatrf <= " + fim + "))");
    TDAOFactory::AddCondWhere(where, " ((P.BDDATATRFCOL is null) or (P.BDDATATRFCOL <= " + fim + "))");
    // The host's conditions on the bare columns (built from codes, never from typed text).
    if (!Trim(prCodEmp).empty())
        TDAOFactory::AddCondWhere(where, Qualifica(prCodEmp, "BDCODEMP", "X"));
    if (!Trim(prCodCol).empty())
        TDAOFactory::AddCondWhere(where, Qualifica(prCodCol, "BDCODCOL", "X"));
    if (!Trim(prCodCla).empty())
        TDAOFactory::AddCondWhere(where, Qualifica(Qualifica(prCodCla, "BDCODCLA", "X"), "BDCLASSECOL", "X"));
    if (!Trim(prCodSin).empty())
        TDAOFactory::AddCondWhere(where, Qualifica(prCodSin, "BDCODSINTRAB", "X"));
    if (!Trim(prCodFuc).empty())
        TDAOFactory::AddCondWhere(where, Qualifica(prCodFuc, "BDCODTFUC", "V"));
    if (prApenasColaboradores)
        TDAOFactory::AddCondWhere(where, "COALESCE(x.bdcontrcol,0) = 0");
    if (!centroCusto.empty())
        TDAOFactory::AddCondWhere(where, Qualifica(centroCusto, "BDCODTPCC", "H"));
    // A convocation crossing into the next month is paid once: where it is already stored under another
    // month, whole or split among its service takers, that month's payroll is its payroll.
    TDAOFactory::AddCondWhere(where, "not exists (select 1 from QRHF_EMP_TFOLHAINT F where F.BDCODEMP = "
                                     "CINT.BDCODEMP and F.BDCODCOL = CINT.BDCODCOL and F.BDCODCONTTI = CINT.BDCODCONTTI "
                                     "and F.BDREFFN <> " +
                                         ref + " and F.BDTAGFN is null)");
    TDAOFactory::AddCondWhere(where, "not exists (select 1 from QRHF_EMP_TFOLHATOMINT FT where FT.BDCODEMP = "
                                     "CINT.BDCODEMP and FT.BDCODCOL = CINT.BDCODCOL and FT.BDCODCONTTI = "
                                     "CINT.BDCODCONTTI and FT.BDREFTOMADOR <> " +
                                         ref + " and FT.BDTAGFT is null)");
    // Intermittent workers only: GPS category 4 and eSocial category 111.
    TDAOFactory::AddCondWhere(where, SqlCondicaoIntermitente(prRef));
    return sql + where + CondicaoConvocacoes(prParams);
}

void TCalculo_Intermitente::Select_Sp_ColCon(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                             const TParCalculo &prFiltro, TDateTime prDataIni, TDateTime prDataFim) {
    const int ref = prDataFim.IsNull() ? FReferencia : prDataFim.Referencia();
    std::vector<Variant> params;
    const std::string sql = SqlSelecaoIntermitente(
        ref, prCondEmpresa, prCondColaborador, prFiltro.wSindicato, prFiltro.wClasse, prFiltro.wFuncao,
        prFiltro.wCentrodeCusto, prFiltro, FSituacaoSelecao, FApenasColaboradores, false, prDataIni, params);
    FSelectCount = "select COUNT(*) BDTOTAL from (" + sql + ")";
    const std::string ordenado = sql + " order by X.BDCODEMP,X.BDCODCOL, CINT.BDDATAPAGTI, CINT.BDCODCONTTI ";
    SalvaTextoArquivoProjeto(ArquivoSelecao(), ordenado);
    // The register's views read the month of the session.
    Conexao().SetContext("W_ANOMES", Variant(ref));
    CommandText(ordenado, params);
    SetIndexFieldNames("BDCODEMP;BDCODCOL;BDDATAPAGTI;BDCODCONTTI");
}

} // namespace folha
