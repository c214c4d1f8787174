// The employees of a complementary payroll: the contracts of the complemented month with what the
// calculation reads of each, filtered by termination, transfer, leave, 13th salary, vacation, admission,
// company, employee, union, class, job, cost centre and worker category.
#include "payroll/complementary/uCalculo_FolhaComplementar.h"

#include "engine/uFolhaIntDBMGR.h"
#include "engine/uVerbaFNDBMGR.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uFiltroColaboradores.h"

#include <cstdio>

namespace folha {

namespace selecao_folha_complementar {

//! A date quoted as the statement compares it: 'MM/DD/YYYY' (or 'DD/MM/YYYY' with prDiaPrimeiro).
std::string Data(TDateTime d, bool prDiaPrimeiro = false) {
    char texto[40];
    if (prDiaPrimeiro)
        std::snprintf(texto, sizeof texto, "'%02d/%02d/%04d'", d.Day(), d.Month(), d.Year());
    else
        std::snprintf(texto, sizeof texto, "'%02d/%02d/%04d'", d.Month(), d.Day(), d.Year());
    return texto;
}

//! A caller's condition with its column qualified ("BDCODCOL in (1,2)" -> "X.BDCODCOL in (1,2)").
std::string Qualifica(const std::string &prCond, const std::string &prColuna, const std::string &prAlias) {
    return StringReplace(prCond, prColuna, prAlias + "." + prColuna);
}

//! The joins of the columns the engine reads under the register's names (termination, its kind, union and
//! job descriptions, cost centre in force at the month's end).
std::string ColunasDoContrato() {
    return "C.*, R.BDDATARESCISAO, R.BDREFRESCISAO, R.BDCODPRES, R.BDDATANOTIF, R.BDDATAPAGRESCISAO, "
           "R.BDPROJECAOAVISO, R.BDREFPROJECAOAVISO, R.BDSALDOFGTS, R.BDBASEMULTAFGTS, R.BDPERFGTSRESC, "
           "R.BDCALCFGTSMESANT, PRES.BDTIPOMOV, PRES.BDPERCMULTAFGTSCS, S.BDDESCSINTRAB, TFUC.BDDESCTFUC, "
           "TFUC.BDCODCBO, CC.BDCODCENTRO, CC.BDCODTPCC, X.BDCODCLA, ";
}

} // namespace selecao_folha_complementar

using selecao_folha_complementar::Data;
using selecao_folha_complementar::Qualifica;

std::string TCalculo_FolhaComplementar::SqlSelecaoComplementar(const std::string &prCondEmpresa,
                                                               const std::string &prCondColaborador,
                                                               const TParCalculo &prFiltro, int prRef,
                                                               TDateTime prInicio) {
    const std::string ini = Data(PrimeiroDiaMes(prRef)), fim = Data(UltimoDiaMes(prRef));
    const bool comEmpresa = !Trim(prCondEmpresa).empty(), comColaborador = !Trim(prCondColaborador).empty();
    const std::string centroCusto = UpperCase(Trim(prFiltro.wCentrodeCusto));

    // The register's own columns come once, as the engine names them (C.*); those of the admission,
    // salary history, schedule and company come beside them.
    std::string sql =
        "select " + selecao_folha_complementar::ColunasDoContrato() +
        "case when HAUM.BDDATAEFEITOHAUM is null then D.BDSALBASECOL else HAUM.BDSALBASEHAUM end BDSALBASECOL, "
        "PREVID.BDVALORPREVPRIVNCOL, PREVID.BDVALORPREVPRIV13COL, "
        "A.BDFICHAREGCOL,A.BDTIPOADMCOL,A.BDNATUOCUPCOL,A.BDDATAINIAQUICOL, P.BDSALINICOL,"
        "A.BDDIASPRAZO1COL,";
    sql += FAdiantamentoSalarialGeral ? "A.BDDATAFIMPRAZO1COL"
                                      : "COALESCE(SPES.BDDATAFIMPRAZO1COL,A.BDDATAFIMPRAZO1COL) "
                                        "BDDATAFIMPRAZO1COL";
    sql += ",A.BDDIASPRAZO2COL,";
    sql += FAdiantamentoSalarialGeral ? "A.BDDATAFIMPRAZO2COL"
                                      : "COALESCE(SPES.BDDATAFIMPRAZO2COL,A.BDDATAFIMPRAZO2COL) "
                                        "BDDATAFIMPRAZO2COL";
    sql += ", A.BDDESCCONTSINCOL,ADMREF.BDVINCEMPCOL,ADMREF.BDALVARACOL, A.BDDESCCONTASSCOL, "
           "coalesce(T.BDDATATRF, P.BDDATATRFCOL) BDDATATRF, D.BDDATAEFEITO BDDATAALTSAL, COL.BDINATIVO, "
           "COALESCE(EMP.BDCODWEB, EMP.BDCODEMP) BDCODEMPZUBRA, T.BDCODPTRAN, " +
           Data(UltimoDiaMes(prRef), true) + " as BDDATACALC ";
    if (prFiltro.wFiltraEmpComp1312)
        sql += ", EMPPAR.BDCALCC13NAFNEMP ";
    sql += ", EMPR.BDCODCENTROS ";
    // The schedule and first day off come with C.*; the schedule's days off beside them.
    sql += ", tqho.bdfolgasalternadas, tqho.bddomingofa, tqho.bdsegundafa, tqho.bdtercafa, "
           "tqho.bdquartafa, tqho.bdquintafa, tqho.bdsextafa, tqho.bdsabadofa ";

    // Source: the employees of the situation in the month, with the register in the month.
    if (FSituacaoSelecao == TSituacaoFuncionario::tcTodosFuncionarios)
        sql += " from VW_COLABORADORES_REF_ATUAL X ";
    else
        sql += " from (" +
               GetFiltroFromColaboradores(FSituacaoSelecao, PrimeiroDiaMes(prRef), UltimoDiaMes(prRef), prCondEmpresa) +
               ") PRINC join VW_COLABORADORES_REF_ATUAL X on (X.BDCODEMP = PRINC.BDCODEMP and X.BDCODCOL = "
               "PRINC.BDCODCOL) ";
    sql += "join QRH_EMP_TCOLCON C on (C.BDCODEMP = X.BDCODEMP and C.BDCODCOL = X.BDCODCOL) ";
    sql += "join TEMPRESAS EMP on (EMP.BDCODEMP = X.BDCODEMP) ";

    // Cost centre: the employee's latest entry up to the month's end whose type passes the filter, with no
    // later entry that fails it.
    if (!centroCusto.empty()) {
        std::string condH;
        if (comEmpresa)
            condH = Qualifica(UpperCase(prCondEmpresa), "BDCODEMP", "H") + " and ";
        sql += " join (select H.BDCODEMP,H.BDCODCOL,H.BDCODCENTRO,H.BDCODTPCC from QRHF_EMP_TPREPFN H where " + condH +
               Qualifica(centroCusto, "BDCODTPCC", "H") + " and H.BDDATAENTRADA <= " + fim +
               " and not exists (SELECT 1 FROM QRHF_EMP_TPREPFN H2 WHERE H2.BDCODEMP = H.BDCODEMP AND H2.BDCODCOL = "
               "H.BDCODCOL AND H2.bddataentrada <= " +
               fim + " AND H2.BDDATAENTRADA > H.BDDATAENTRADA AND not " + Qualifica(centroCusto, "BDCODTPCC", "H2") +
               ")) H on (H.BDCODEMP = X.bdcodemp and H.BDCODCOL = X.BDCODCOL and " +
               Qualifica(centroCusto, "BDCODTPCC", "H") +
               ") join VW_TEMPRESAS_REF EMPR on (EMPR.BDCODEMP = X.BDCODEMP and EMPR.BDCODCENTROS = H.BDCODCENTRO) ";
    } else
        sql += "join VW_TEMPRESAS_REF EMPR on (EMPR.BDCODEMP = X.BDCODEMP) ";

    // 13th complement in the normal payroll: the companies that pay it there, or the others.
    if (prFiltro.wFiltraEmpComp1312)
        sql += "join vw_qrhf_base_temppar emppar on (emppar.bdcodemp = X.bdcodemp and EMPPAR.BDCALCC13NAFNEMP = "
               "'TRUE') ";
    else if (prFiltro.wFiltraComp13Geral)
        sql += "join vw_qrhf_base_temppar emppar on (emppar.bdcodemp = X.bdcodemp and EMPPAR.BDCALCC13NAFNEMP <> "
               "'TRUE') ";

    // The experience terms extended by the leaves within them; the procedure is called with the row's own
    // keys, so that no condition text travels into the database as a string.
    if (!FAdiantamentoSalarialGeral)
        sql += "left outer join SP_PRAZO_EXPERIENCIA_SITUACAO(X.BDCODEMP, X.BDCODCOL, null, null) SPES on "
               "(SPES.BDCODEMP = X.BDCODEMP and SPES.BDCODCOL = X.BDCODCOL) ";

    // Daily contract data as of the first day of the month. Without a company or employee condition the
    // inner statement simply has fewer conditions.
    std::string condDia;
    if (comEmpresa)
        condDia += prCondEmpresa + " and ";
    if (comColaborador)
        condDia += prCondColaborador + " and ";
    sql += "left outer join(select DAUX.*, max(DX.BDDATAEFEITO) BDDATAEFEITO from (select BDCODEMP, BDCODCOL, "
           "max(BDDATACOL) BDDATACOL from QRH_EMP_TCOLCON_CALCDIA where " +
           condDia + "(BDDATACOL <= " + ini + " or BDDATAEFEITO <= " + ini +
           ") group by BDCODEMP, BDCODCOL order by BDCODEMP, BDCODCOL, BDDATACOL desc) DAUX "
           " join QRH_EMP_TCOLCON_CALCDIA DX on DX.BDCODEMP = DAUX.BDCODEMP and DX.BDCODCOL = DAUX.BDCODCOL and "
           "DX.BDDATACOL = DAUX.BDDATACOL where DX.BDDATAEFEITO <= " +
           ini +
           " group by DAUX.BDCODEMP, DAUX.BDCODCOL, DAUX.BDDATACOL) DIA on (DIA.BDCODEMP = X.BDCODEMP and "
           "DIA.BDCODCOL = X.BDCODCOL) "
           "left outer join QRH_EMP_TCOLCON_CALCDIA D on (D.BDCODEMP = X.BDCODEMP and D.BDCODCOL = X.BDCODCOL and "
           "D.BDDATACOL = DIA.BDDATACOL and D.BDDATAEFEITO = DIA.BDDATAEFEITO) ";

    sql += "left outer join vw_QRH_EMP_TCOL_VINCDIA V on (V.BDCODEMP = X.BDCODEMP and V.BDCODCOL = X.BDCODCOL) "
           "left outer join QRH_EMP_TCOL_ADM A  on (A.BDCODEMP = X.BDCODEMP and A.BDCODCOL = X.BDCODCOL) "
           "left outer join VW_QRH_EMP_TCOL_ADMREF ADMREF on (ADMREF.BDCODEMP = X.BDCODEMP and ADMREF.BDCODCOL = "
           "X.BDCODCOL) "
           "left outer join QRH_EMP_TCOLCON_PARTIDA P  on (P.BDCODEMP = X.BDCODEMP and P.BDCODCOL = X.BDCODCOL) "
           "left outer join qrh_emp_ttranscol T on (X.bdcodemp = T.bdcodempdest and X.bdcodcol = T.bdcodcoldest) "
           "left outer join VW_QRHF_BASE_TEMPGPS G on (G.BDCODEMP = X.BDCODEMP) "
           "left outer join VW_QRH_EMP_TCOLCON_REF COL on (COL.BDCODEMP = X.BDCODEMP and COL.BDCODCOL = X.BDCODCOL) "
           "left outer join QRH_FUNCOES_TFUC TFUC on TFUC.BDCODPLAFUC = V.BDCODPLAFUC and TFUC.BDCODTFUC = "
           "V.BDCODTFUC "
           "left outer join QRH_BASE_TQH TQHO on (V.BDCODPQUA = TQHO.BDCODPQUA) and (V.BDCODQH = TQHO.BDCODQH) ";
    // Private pension of the month.
    const std::string ref = std::to_string(prRef);
    sql += "left outer join(select PREVC.BDCODEMP, PREVC.BDCODCOL, sum(PREVC.BDVALMENSAL) BDVALORPREVPRIVNCOL, "
           "sum(PREVC.BDVAL13SAL) BDVALORPREVPRIV13COL from QRH_EMP_TLANCPREVCOMP PREVC where (PREVC.BDREFINI <= " +
           ref + ") and (PREVC.BDREFFIN is null or PREVC.BDREFFIN = 0 or PREVC.BDREFFIN >= " + ref +
           ") group by BDCODEMP, BDCODCOL) PREVID on (PREVID.BDCODEMP = COL.BDCODEMP and PREVID.BDCODCOL = "
           "COL.BDCODCOL) ";
    // The latest salary increase up to the month's end.
    sql += "left outer join(select HAUM.BDCODEMP, HAUM.BDCODCOL, HAUM.BDDATAEFEITOHAUM, max(HAUM.BDSALBASEHAUM) "
           "BDSALBASEHAUM from QRH_EMP_THIST_AUM HAUM where HAUM.BDDATAEFEITOHAUM = (select max(BDDATAEFEITOHAUM) "
           "BDDATAEFEITOHAUM from QRH_EMP_THIST_AUM where BDCODEMP = HAUM.BDCODEMP and BDCODCOL = HAUM.BDCODCOL and "
           "BDDATAEFEITOHAUM <= " +
           fim +
           " group by BDCODEMP, BDCODCOL) group by HAUM.BDCODEMP, HAUM.BDCODCOL, HAUM.BDDATAEFEITOHAUM) HAUM on "
           "(HAUM.BDCODEMP = COL.BDCODEMP and HAUM.BDCODCOL = COL.BDCODCOL) ";
    // What the engine reads of the termination, its kind, the union and the cost centre.
    sql += "left join QRH_EMP_TRESCISAO R on (R.BDCODEMP = X.BDCODEMP and R.BDCODCOL = X.BDCODCOL) "
           "left join QRH_BASE_TPREPRESC PRES on (PRES.BDCODPRES = R.BDCODPRES) "
           "left join QRH_BASE_TSINDTRAB S on (S.BDCODSINTRAB = C.BDCODSINTRAB) "
           "left join SP_QRH_CC_DATA(X.BDCODEMP, X.BDCODCOL, " +
           fim + ") CC on (1 = 1) ";

    std::string where;
    // Terminations (movement 0): a termination whose kind is not registered is a dismissal all the same.
    if (prFiltro.wFiltraRescisoes != 99 && !FCarregaTodos) {
        std::string teste;
        switch (prFiltro.wFiltraRescisoes) {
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
        TDAOFactory::AddCondWhere(
            where, "((not exists (select Z.BDCODEMP from QRH_EMP_TRESCISAO Z left join QRH_BASE_TPREPRESC P ON "
                   "(P.BDCODPRES = Z.BDCODPRES) where Z.BDCODEMP = X.BDCODEMP and Z.BDCODCOL = X.BDCODCOL and " +
                       teste + ")) " +
                       GetDeveGerarFuncionariosDemitidosProvisao(prCondEmpresa, prCondColaborador, prRef) + ")");
    }
    // Transfers out (movement 1).
    const uint8_t transferencias = FFiltraTransferencias            ? FFiltraTransferencias
                                   : prFiltro.wFiltraTransferencias ? 99
                                                                    : 0;
    if (transferencias != 99) {
        if (transferencias == 3 || transferencias == 2) {
            const bool ateOFim = transferencias == 3;
            TDAOFactory::AddCondWhere(
                where, "(not exists (select T.BDCODEMPORIG from QRH_EMP_TTRANSCOL T join QRH_BASE_TPREPRESC P on "
                       "(P.BDCODPRES = T.BDCODPTRAN)  where T.BDCODEMPORIG = X.BDCODEMP and T.BDCODCOLORIG = "
                       "X.BDCODCOL and P.BDTIPOMOV = 1 and T.BDDATATRF " +
                           std::string(ateOFim ? "<= " + fim : "< " + ini) + ")) ");
            TDAOFactory::AddCondWhere(
                where, "(not exists (select R.BDCODEMP from QRH_EMP_TRESCISAO R join QRH_BASE_TPREPRESC P on "
                       "(R.BDCODPRES = P.BDCODPRES)  where R.BDCODEMP = X.BDCODEMP and R.BDCODCOL = X.BDCODCOL and "
                       "P.BDTIPOMOV = 1 and R.BDDATARESCISAO " +
                           std::string(ateOFim ? "<= " + fim : "< " + ini) + ")) ");
        } else
            TDAOFactory::AddCondWhere(
                where, "(not exists (select T.BDCODEMP from QRH_EMP_TRESCISAO T join QRH_BASE_TPREPRESC P on "
                       "(P.BDCODPRES = T.BDCODPRES)  where T.BDCODEMP = X.BDCODEMP and T.BDCODCOL = X.BDCODCOL  and "
                       "P.BDTIPOMOV = 1 and T.BDDATARESCISAO < " +
                           ini + ")) ");
    }
    if (prFiltro.wFiltraSituacoes) {
        const std::string inicio = Data(prInicio.IsNull() ? PrimeiroDiaMes(prRef) : prInicio);
        TDAOFactory::AddCondWhere(where, " not exists (select W.BDCODEMP from QRH_EMP_TSITCOL W where W.BDCODEMP = "
                                         "X.BDCODEMP and W.BDCODCOL = X.BDCODCOL and W.BDDATAINISIT <= " +
                                             inicio + " and ((W.BDDATAFIMSIT is null) or (W.BDDATAFIMSIT >= " + inicio +
                                             "))) ");
    }
    if (prFiltro.wFiltra13Salario)
        TDAOFactory::AddCondWhere(where, " exists(select T13SAL.BDCODEMP from qrhf_emp_t13sal T13SAL  where "
                                         "T13SAL.BDCODEMP = X.BDCODEMP and T13SAL.BDCODCOL = X.BDCODCOL and "
                                         "(substring(cast(T13SAL.BDREF13 as integer) from 1 for 4)) = '" +
                                             std::to_string(prRef / 100) + "' ) ");
    if (prFiltro.wFiltraFerias)
        TDAOFactory::AddCondWhere(where, " not exists (select F.BDCODEMP from QRH_EMP_TFERIASREF F where F.BDCODEMP = "
                                         "X.BDCODEMP and F.BDCODCOL = X.BDCODCOL and F.BDREFFE = " +
                                             ref + ") ");
    // Admitted by the month's end, or arrived by a transfer by then; a starting record's transfer date
    // not after the month's end.
    TDAOFactory::AddCondWhere(where, " ((X.BDDATAADMCOL <= " + fim +
                                         ") and ((T.bddatatrf is null)) or (T.bddatatrf <= " + fim + "))");
    TDAOFactory::AddCondWhere(where, " ((P.BDDATATRFCOL is null) or (P.BDDATATRFCOL <= " + fim + "))");
    if (comEmpresa)
        TDAOFactory::AddCondWhere(where, Qualifica(prCondEmpresa, "BDCODEMP", "X"));
    if (comColaborador)
        TDAOFactory::AddCondWhere(where, Qualifica(prCondColaborador, "BDCODCOL", "X"));
    if (!Trim(prFiltro.wClasse).empty())
        TDAOFactory::AddCondWhere(where, Qualifica(Qualifica(prFiltro.wClasse, "BDCODCLA", "X"), "BDCLASSECOL", "X"));
    if (!Trim(prFiltro.wSindicato).empty())
        TDAOFactory::AddCondWhere(where, Qualifica(prFiltro.wSindicato, "BDCODSINTRAB", "X"));
    if (!Trim(prFiltro.wFuncao).empty())
        TDAOFactory::AddCondWhere(where, Qualifica(prFiltro.wFuncao, "BDCODTFUC", "V"));
    if (FSomenteEmpregados)
        TDAOFactory::AddCondWhere(where, "COALESCE(x.bdcontrcol,0) = 0");
    if (!centroCusto.empty())
        TDAOFactory::AddCondWhere(where, Qualifica(centroCusto, "BDCODTPCC", "H"));
    // An intermittent contract: GPS category 4 and eSocial category 111.
    if (prFiltro.wIntermitentes)
        TDAOFactory::AddCondWhere(where, SqlCondicaoIntermitente(prRef));
    return sql + where;
}

void TCalculo_FolhaComplementar::Select_Sp_ColCon(const std::string &prCondEmpresa,
                                                  const std::string &prCondColaborador, const TParCalculo &prFiltro,
                                                  TDateTime prDataIni, TDateTime prDataFim) {
    // The complemented month whatever period is asked.
    const int ref = FRefFolhaNormal ? FRefFolhaNormal : (prDataFim.IsNull() ? FReferencia : prDataFim.Referencia());
    if (FRefFolhaNormal) {
        prDataIni = PrimeiroDiaMes(FRefFolhaNormal);
        prDataFim = UltimoDiaMes(FRefFolhaNormal);
    }
    const std::string sql = SqlSelecaoComplementar(prCondEmpresa, prCondColaborador, prFiltro, ref, prDataIni);
    SalvaTextoArquivoProjeto("SqlCalculo.sql", sql);
    // The register's views read the month of the session.
    Conexao().SetContext("W_ANOMES", Variant(ref));
    CommandText(sql + " order by X.BDCODEMP,X.BDCODCOL");
    SetIndexFieldNames("BDCODEMP;BDCODCOL");
    FSelectCount = "select COUNT(*) BDTOTAL from (" + sql + ")";

    // The month's earlier payrolls of the selection (paid before this one), unless the host handed them over.
    if (!FDAOVerbaFN && FRefFolhaNormal && !FDataPagFolhaComp.IsNull()) {
        auto *anteriores = TVerbaFNMGR::CreateMgr(nullptr, false);
        SetDAOVerbasFN(anteriores);
        // A payroll recalculated under a new payment date is not one of the earlier payrolls.
        const int inicial = FDataPagFolhaCompIni.IsNull() ? 0 : AnoMesDia(FDataPagFolhaCompIni);
        anteriores->Select_Calc_Folha_Norma_Comp(prCondEmpresa, prCondColaborador, FRefFolhaNormal,
                                                 FRefFolhaComp ? FRefFolhaComp : AnoMesDia(FDataPagFolhaComp), 0, 0,
                                                 inicial, FCodigoAcConv);
        // Kept by employee (the rows of each in the order read): an employee's rows are found by a
        // search, not by walking the page's for every item calculated.
        anteriores->SetIndexFieldNames("BDCODEMP;BDCODCOL");
    }
}

} // namespace folha
