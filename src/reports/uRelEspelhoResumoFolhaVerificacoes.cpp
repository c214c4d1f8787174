// The checks before the summary is emitted: other payroll kinds of the month, 13th-salary advances paid with
// vacation, employees and self-employed workers without a calculation and companies with two main GPS.
// Each finding is a warning of the builder (and an entry of its inconsistency list); none stops the run.
#include "reports/uRelEspelhoResumoFolhaDBMGR.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uInconsistencias.h"

#include <cstdio>
#include <memory>

namespace folha {

namespace uRelEspelhoResumoFolhaVerificacoes {

int RefInt(const std::string &s) {
    int64_t v = 0;
    return TextToInt64(Trim(s), v) ? int(v) : 0;
}

//! The builder's employee condition on another alias, with " and " before it when there is one.
std::string CondicaoCom(const std::string &prCond, const std::string &prAlias) {
    const std::string c = StringReplace(UpperCase(prCond), "COLCON.", prAlias);
    return Trim(c).empty() ? "" : " and " + c;
}

std::unique_ptr<TSQLMGR> Consulta(const std::string &prRef, const std::string &prSql) {
    std::unique_ptr<TSQLMGR> q(new TSQLMGR(nullptr));
    q->SetCompentencia(RefInt(prRef));
    q->CommandText(prSql);
    return q;
}

//! Puts the situation of every employee to the active ones while a condition is built.
struct SoAtivos {
    TSituacaoFuncionario &sit, antes;
    explicit SoAtivos(TSituacaoFuncionario &s) : sit(s), antes(s) {
        if (sit == TSituacaoFuncionario::tcTodosFuncionarios)
            sit = TSituacaoFuncionario::tcSomenteAtivos;
    }
    ~SoAtivos() { sit = antes; }
};

} // namespace uRelEspelhoResumoFolhaVerificacoes

using namespace uRelEspelhoResumoFolhaVerificacoes;

namespace {
void Informa(TRelEspelhoResumoFolhaMgr &b, const std::string &prMsg, bool prErro = false) {
    // A worker met through several joined rows (contracts, transfers) is told once.
    for (const std::string &a : b.wAvisos)
        if (a == prMsg)
            return;
    b.wAvisos.push_back(prMsg);
    if (b.Finconsistencia) {
        if (prErro)
            b.Finconsistencia->Add_Erro(prMsg);
        else
            b.Finconsistencia->Add_Informativo(prMsg);
    }
}
} // namespace

void TRelEspelhoResumoFolhaMgr::VerificaCalculosAnteriores() {
    if (FPreviaResc || fTipoFolha != TTipoComboCalc::ccFolhaNormal || int(FSitFuncionario) >= 2)
        return;
    struct Tipo {
        std::vector<std::pair<const char *, const char *>> tabelas;
        const char *mensagem;
    } tipos[] = {
        {{{"QRHF_EMP_TA13SAL", "BDREFA13"}}, " possui adiantamento de 13 salário"},
        {{{"QRHF_EMP_T13SAL", "BDREF13"}}, " possui cálculos de 13° salário"},
        {{{"QRHF_EMP_TC13SAL", "BDREFC13"}}, " possui complementos do 13º salário"},
        {{{"QRHF_EMP_TFOLHACOMP", "BDREFCOMP"}, {"QRHF_EMP_TFOLTOMCOMP", "BDREFCOMP"}},
         " possui folhas complementares"},
    };
    const std::string cond = CondicaoCom(fWhereEmpCol(false), "FC.");
    for (const Tipo &t : tipos) {
        std::string sql;
        for (const auto &[tabela, coluna] : t.tabelas)
            sql += std::string(sql.empty() ? "" : "union all ") +
                   "select FC.bdcodemp, EMP.bdnomemp, COUNT(*) BDTOT from " + tabela + " FC " +
                   "join VW_TEMPRESAS_REF_ATUAL EMP on (EMP.BDCODEMP = FC.bdcodemp) where FC." + coluna + " = " + fRef +
                   cond + " group by FC.bdcodemp, EMP.bdnomemp having COUNT(*) > 0 ";
        auto q = Consulta(fRef, sql);
        for (q->First(); !q->Eof(); q->Next())
            Informa(*this, "Empresa " + q->FieldByName("bdcodemp").AsString() + " - " +
                               q->FieldByName("bdnomemp").AsString() + t.mensagem + " nesta competência");
    }
}

void TRelEspelhoResumoFolhaMgr::VerificaAd13EmFerias() {
    const int tipo = Tipo();
    if (FPreviaResc || int(FSitFuncionario) >= 2 || (tipo != 1 && tipo != 3 && tipo != 4))
        return;
    std::string cond;
    {
        SoAtivos ativos(FSitFuncionario);
        cond = CondicaoCom(fWhereEmpCol(false), "col.");
    }
    auto q = Consulta(fRef, "select col.bdcodemp,col.bdcodcol,colcad.bdnomcol, col.bddataadmcol from "
                            " qrh_emp_tcolcon col "
                            " left outer join VW_QRH_EMP_TCOLCON_CAD colcad on colcad.BDCODEMP = col.BDCODEMP and "
                            "colcad.BDCODCOL = col.BDCODCOL "
                            " join QRHF_EMP_TA13SAL tcol on (tcol.bdcodemp = col.bdcodemp and tcol.bdcodcol = "
                            "col.bdcodcol) "
                            " where (col.bdcodemp is not null) " +
                                cond + " and upper(tcol.BDCALCFERA13) = 'TRUE' and tcol.BDREFA13 = " + fRef);
    for (q->First(); !q->Eof(); q->Next())
        Informa(*this, "Colaborador com adiantamento de 13º salário pago nas férias. Empresa: " +
                           q->FieldByName("bdcodemp").AsString() + " Colaborador: " +
                           q->FieldByName("bdcodcol").AsString() + " - " + q->FieldByName("bdnomcol").AsString());
}

void TRelEspelhoResumoFolhaMgr::VerificaColaboradoresSemCalculo() {
    if (FPreviaResc)
        return;
    const int tipo = Tipo();
    if (int(FSitFuncionario) < 2 && (tipo == 1 || tipo == 3 || tipo == 4)) {
        const int ref = RefInt(fRef), ano = ref / 100, mes = ref % 100;
        const TDateTime fim = TDateTime::EncodeDate(mes == 12 ? ano + 1 : ano, mes == 12 ? 1 : mes + 1, 1) - 1;
        char primeiro[32], ultimo[32];
        std::snprintf(primeiro, sizeof primeiro, "01.%02d.%04d", mes, ano);
        std::snprintf(ultimo, sizeof ultimo, "%02d.%02d.%04d", fim.Day(), mes, ano);
        std::string sit, cond, condColcon;
        {
            SoAtivos ativos(FSitFuncionario);
            sit = fSP_FiltroSituacao();
            cond = CondicaoCom(fWhereEmpCol(false), "col.");
            condColcon = CondicaoCom(fWhereEmpCol(false), "colcon.");
        }
        if (Trim(sit).empty())
            sit = " qrh_emp_tcolcon";
        std::string sql = "select f.bdcodemp,f.bdcodcol,colcad.bdnomcol, col.bddataadmcol, tcol.bddatatrf from " + sit +
                          " f " + GetJoinFiltroCol("f") +
                          " join qrh_emp_tcolcon col on (col.bdcodemp = f.bdcodemp and col.bdcodcol = f.bdcodcol) " +
                          GetJoinTabelaTemp(false, "COL") +
                          " left outer join VW_QRH_EMP_TCOLCON_CAD colcad on colcad.BDCODEMP = col.BDCODEMP and "
                          "colcad.BDCODCOL = col.BDCODCOL "
                          " left outer join qrh_emp_ttranscol tcol on (tcol.bdcodempdest = f.bdcodemp and "
                          "tcol.bdcodcoldest = f.bdcodcol) "
                          " left outer join VW_QRHF_EMP_TCOLCON_FGTSGPS FGTS on (FGTS.BDCODEMP = COLCAD.BDCODEMP and "
                          "FGTS.BDCODCOL = COLCAD.BDCODCOL) "
                          " left outer join QRH_EMP_TINTERMITENTE CONTRATO on (CONTRATO.BDCODEMP = COLCAD.BDCODEMP AND "
                          "CONTRATO.BDCODCOL = COLCAD.BDCODCOL) "
                          " where (col.bdcodemp is not null) " +
                          cond;
        if (tipo == 3 || tipo == 4)
            sql += " and col.BDCONTRCOL = 0 ";
        const std::string fonte =
            tipo == 1   ? " VWRH_UNION_FN_FT_MES_BASES colcon where (colcon.bdcodemp = f.bdcodemp and colcon.bdcodcol "
                          "= f.bdcodcol) and colcon.bdreffn = "
            : tipo == 3 ? " qrhf_emp_ta13sal colcon where (colcon.bdcodemp = f.bdcodemp and colcon.bdcodcol = "
                          "f.bdcodcol) and colcon.bdrefa13 = "
                        : " qrhf_emp_t13sal  colcon where (colcon.bdcodemp = f.bdcodemp and colcon.bdcodcol = "
                          "f.bdcodcol) and colcon.bdref13 = ";
        sql += " and not exists( select colcon.bdcodemp,colcon.bdcodcol from " + fonte + fRef + condColcon + " )";
        if (tipo == 1)
            // An employee split among takers has his month stored per share, without a normal header.
            sql += " and not exists( select colcon.bdcodemp,colcon.bdcodcol from QRHF_EMP_TFOLHATOMADOR colcon where "
                   "(colcon.bdcodemp = f.bdcodemp and colcon.bdcodcol = f.bdcodcol) and colcon.bdreftomador = " +
                   fRef + condColcon + " and colcon.BDTAGFT is null )";
        if (tipo == 1)
            sql += " and not exists( select colcon.bdcodemp,colcon.bdcodcol from  VWRH_UNION_FI_FTI_MES_BASES colcon "
                   "where (colcon.bdcodemp = f.bdcodemp and colcon.bdcodcol = f.bdcodcol) and colcon.bdreffn = " +
                   fRef + condColcon +
                   // Intermittent workers (eSocial category 111) are missed only in a month of service.
                   " ) and  ((coalesce(col.BDCATEGORIACOL, 101) <> 111 and "
                   "CONTRATO.BDDATAINISERVTI is null) or (CONTRATO.BDDATAINISERVTI BETWEEN '" +
                   primeiro + "'and'" + ultimo + "'))";
        auto q = Consulta(fRef, sql);
        for (q->First(); !q->Eof(); q->Next()) {
            const Variant trf = q->FieldByName("bddatatrf").Value();
            if (!trf.IsNull() && !trf.AsDateTime().IsNull() && trf.AsDateTime().Referencia() > ref)
                continue;
            Informa(*this, "Colaborador sem cálculo. Empresa: " + q->FieldByName("bdcodemp").AsString() +
                               " Colaborador: " + q->FieldByName("bdcodcol").AsString() + " - " +
                               q->FieldByName("bdnomcol").AsString());
        }
        auto t = Consulta(
            fRef,
            "select COLCON.BDCODEMP, COLCON.BDCODTER, Z.BDNOMETER BDNOMTER from QRH_BASE_TSERVTERC COLCON join "
            "TTERCEIRO_REF Z on Z.BDCODTER = COLCON.BDCODTER and Z.BDREFEMP = (select first 1 BDREFEMP from "
            "TTERCEIRO_REF where BDCODTER = Z.BDCODTER and BDREFEMP <= " +
                fRef +
                " order by BDREFEMP desc) join TTERCEIRO TERC on TERC.BDCODTER = Z.BDCODTER join TTERCEIRO_RH RH "
                "on RH.BDCODTER = TERC.BDCODTER  where colcon.BDREFSERV = " +
                fRef +
                " and (((TERC.BDCGCTER is null) or (char_length(TERC.BDCGCTER) <= 14) or (trim(TERC.BDCGCTER) = "
                "'.   .   -')) or ((char_length(RH.BDCPFMEITER) = 14) and (Z.BDENQSIMPLESFEDTER = 3))) and not "
                "exists (select Y.BDCODEMP, Y.BDCODTER, Y.BDCODSERV from QRHF_BASE_CALC_TERC Y where Y.BDCODEMP = "
                "colcon.BDCODEMP and Y.BDCODTER = colcon.BDCODTER and Y.BDCODSERV = colcon.BDCODSERV) " +
                CondicaoCom(fWhereEmpTerc(false), "colcon."));
        for (t->First(); !t->Eof(); t->Next())
            Informa(*this, "Autônomo/participante sem cálculo. Empresa: " + t->FieldByName("bdcodemp").AsString() +
                               " Participante: " + t->FieldByName("bdcodter").AsString() + " - " +
                               t->FieldByName("bdnomter").AsString());
    }
    auto g =
        Consulta(fRef, "select * from (select ei.bdcodemp,emp.bdnomemp, count(*) bdcount  from tempresaimposto ei  "
                       "join timposto i on (ei.bdcodimp = i.bdcodimp)  join vw_tempresas_ref_join emp on "
                       "(emp.bdcodemp = ei.bdcodemp)  where ((upper(i.bdgpsprincipal) = 'TRUE') or "
                       "(upper(i.bdgpsprincipal) = 'T'))  and ei.bdrefemp <= " +
                           fRef + " and ((ei.bdreffimimp >= " + fRef + ") or (coalesce(ei.bdreffimimp,0) = 0)) " +
                           (fEmpresas2.empty() ? "" : " and ei.bdcodemp in (" + fEmpresas2 + ") ") +
                           " group by ei.bdcodemp,emp.bdnomemp ) where bdcount > 1 ");
    for (g->First(); !g->Eof(); g->Next())
        Informa(*this,
                "Empresa: " + g->FieldByName("bdcodemp").AsString() +
                    " com mais de uma GPS principal para a competência!",
                true);
}

} // namespace folha
