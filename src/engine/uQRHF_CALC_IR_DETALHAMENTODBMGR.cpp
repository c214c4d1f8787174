// The IR detail report: which rows of QRHF_CALC_IR_DETALHAMENTO a payment reference shows, filtered by
// the companies and employees picked, their situation in the agreement's effect period, class, union
// and job function.
#include "engine/uQRHF_CALC_IR_DETALHAMENTODBMGR.h"

#include "platform/Referencia.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/ombrel/uEditColCon.h"
#include "platform/ombrel/uUtil_RH.h"

namespace folha {

namespace {

//! The month a payment reference falls in: YYYYMM as it stands, a payment-date key YYYYMMDD cut to
//! its month.
int MesDaReferencia(int prRef) { return prRef > 999999 ? prRef / 100 : prRef; }

//! The selection of an edit as a condition on prColuna; empty without an edit or a selection.
std::string CondicaoEdit(const TEdit_Codigo_Search_JOV *prEdit, const std::string &prColuna) {
    if (prEdit == nullptr || prEdit->GetSQLMultiSelectInteger().empty())
        return "";
    return prEdit->GetSQLMultiSelectString(prColuna);
}

} // namespace

void TQRHF_CALC_IR_DETALHAMENTOMGR::pSetFiltros(TSituacaoFuncionario prSitColaborador, const std::string &prTomador,
                                                const std::string &prClasse, const std::string &prSindicato,
                                                const std::string &prFuncao) {
    FSitColaborador = prSitColaborador;
    FTomador = prTomador;
    FClasse = prClasse;
    FSindicato = prSindicato;
    FFuncao = prFuncao;
}

std::string TQRHF_CALC_IR_DETALHAMENTOMGR::fBuscaFiltros(const std::string &prEmp, const std::string &prCol,
                                                          int prRef) {
    // Conditions from the host are read back to codes of their column before they reach the text.
    std::string where;
    AddCondWhere(where, CondicaoCodigos(prEmp, "BDCODEMP", "IRD"));
    AddCondWhere(where, CondicaoCodigos(prCol, "BDCODCOL", "IRD"));
    AddCondWhere(where, "IRD.BDREFERENCIA = " + std::to_string(prRef));
    TDateTime inicio, fim;
    {
        TSQLMGR::Emprestimo q;
        q->CommandText("select first 1 ACCONV.BDDTEFACCONV, ACCONV.BDDTEFACCONVFIM from QRHF_CALC_IR_DETALHAMENTO IRD "
                       "left join QRH_EMP_TACCONV ACCONV on (ACCONV.BDCODEMP = IRD.BDCODEMP) and "
                       "(ACCONV.BDCODACCONV = IRD.BDCODACD)" +
                       where);
        if (!q->IsEmpty()) {
            inicio = q->FN("BDDTEFACCONV").AsDateTime();
            fim = q->FN("BDDTEFACCONVFIM").AsDateTime();
        }
    }
    // Without an agreement's effect period the month of the payment reference is the period: a
    // procedure called with no dates would list nobody.
    const int mes = MesDaReferencia(prRef);
    if (inicio.IsNull() && ReferenciaValida(mes))
        inicio = PrimeiroDiaMes(mes);
    if (fim.IsNull() && ReferenciaValida(mes))
        fim = UltimoDiaMes(mes);
    return GetFiltroColaboradores(FSitColaborador, inicio, fim);
}

void TQRHF_CALC_IR_DETALHAMENTOMGR::pFiltraDadosRelatorio(const TEdit_Codigo_Search_JOV *prEditEmpresa,
                                                          const TEdit_ColCon *prEditColaborador, int prTipoCalc,
                                                          int prRef) {
    const std::string empresas = CondicaoEdit(prEditEmpresa, "IRD.BDCODEMP");
    const std::string colaboradores = CondicaoEdit(prEditColaborador, "IRD.BDCODCOL");
    const std::string filtro = fBuscaFiltros(empresas, colaboradores, prRef);
    const bool comFuncao = !FFuncao.empty();
    std::string sql =
        "select COLCONCAD.BDCODEMP, COLCONCAD.BDCODCOL, COLCONCAD.BDCPFCOL, "
        "coalesce(COLCONCAD2.BDNOMCOL, COLCONCAD.BDNOMCOL) BDNOMCOL, COLCONCAD.BDDATAADMCOL, IRD.BDTIPOCALC, "
        "IRD.BDREFINICIAL, IRD.BDREFFIM, IRD.BDCODACD, IRD.BDREFERENCIA, IRD.BDORDEM, IRD.BDTIPOCALCIR, "
        "IRD.BDBASEBRUTA, IRD.BDINSS, IRD.BDPENSAO, IRD.BDDEPENDENTES, IRD.BDSIMPLIFICADO, IRD.BDBASELIQUIDA, "
        "IRD.BDPERCIRRF, IRD.BDVALPARCDED, IRD.BDMESESRRA, IRD.BDVALORIRRF, IRD.BDREFINIPEREFEITO, VINC.BDCODCLA, "
        "SIND.BDCODSINTRAB" +
        std::string(comFuncao ? ", VINCDIA.BDCODTFUC " : " ") +
        "from QRHF_CALC_IR_DETALHAMENTO IRD "
        "left join QRH_EMP_TACCONV ACCONV on (ACCONV.BDCODEMP = IRD.BDCODEMP) and (ACCONV.BDCODACCONV = IRD.BDCODACD) "
        "left join QRH_EMP_TCOLCON COLCONCAD on (COLCONCAD.BDCODEMP = IRD.BDCODEMP) and "
        "(COLCONCAD.BDCODCOL = IRD.BDCODCOL) "
        // The name of the latest version of the register, the contract's when it has none.
        "left join QRH_EMP_TCOLCON_CAD COLCONCAD2 on (COLCONCAD2.BDCODEMP = IRD.BDCODEMP) and "
        "(COLCONCAD2.BDCODCOL = IRD.BDCODCOL) and COLCONCAD2.BDREFCOL = (select max(C2.BDREFCOL) from "
        "QRH_EMP_TCOLCON_CAD C2 where C2.BDCODEMP = IRD.BDCODEMP and C2.BDCODCOL = IRD.BDCODCOL) "
        "left join QRH_EMP_TCOLCON_REF COLREF on (COLREF.BDCODEMP = IRD.BDCODEMP) and "
        "(COLREF.BDCODCOL = IRD.BDCODCOL) and COLREF.BDREFCOL = (select max(R2.BDREFCOL) from QRH_EMP_TCOLCON_REF R2 "
        "where R2.BDCODEMP = IRD.BDCODEMP and R2.BDCODCOL = IRD.BDCODCOL and R2.BDREFCOL <= IRD.BDREFINICIAL) "
        // Class and union: the links in force at the first reference taxed.
        "left join QRH_EMP_TCOLCON_VINC VINC on (VINC.BDCODEMP = IRD.BDCODEMP) and (VINC.BDCODCOL = IRD.BDCODCOL) "
        "and VINC.BDREFCOL = (select max(V2.BDREFCOL) from QRH_EMP_TCOLCON_VINC V2 where V2.BDCODEMP = IRD.BDCODEMP "
        "and V2.BDCODCOL = IRD.BDCODCOL and V2.BDREFCOL <= IRD.BDREFINICIAL) "
        "left join QRH_EMP_TCOL_VINC SIND on (SIND.BDCODEMP = IRD.BDCODEMP) and (SIND.BDCODCOL = IRD.BDCODCOL) "
        "and SIND.BDREFCOL = (select max(S2.BDREFCOL) from QRH_EMP_TCOL_VINC S2 where S2.BDCODEMP = IRD.BDCODEMP "
        "and S2.BDCODCOL = IRD.BDCODCOL and S2.BDREFCOL <= IRD.BDREFINICIAL) ";
    if (comFuncao)
        sql += "left join VW_QRH_EMP_TCOL_VINCDIA VINCDIA on (VINCDIA.BDCODEMP = IRD.BDCODEMP) and "
               "(VINCDIA.BDCODCOL = IRD.BDCODCOL) ";
    if (!filtro.empty())
        sql += "join" + filtro + " filtro on (filtro.bdcodemp = ird.bdcodemp) and (filtro.bdcodcol = ird.bdcodcol) ";
    std::string where;
    AddCondWhere(where, empresas);
    AddCondWhere(where, colaboradores);
    AddCondWhere(where, "(IRD.BDTIPOCALC = " + std::to_string(prTipoCalc) + ") and (IRD.BDREFERENCIA = " +
                            std::to_string(prRef) + ") and (IRD.BDTIPOCALCIR in (0,1))");
    AddCondWhere(where, CondicaoCodigos(FClasse, "BDCODCLA", "VINC"));
    AddCondWhere(where, CondicaoCodigos(FSindicato, "BDCODSINTRAB", "SIND"));
    AddCondWhere(where, CondicaoCodigos(FFuncao, "BDCODTFUC", "VINCDIA"));
    CommandText(sql + where + " order by COLCONCAD.BDCODCOL, ird.bdcodacd, ird.bdrefinicial");
}

} // namespace folha
